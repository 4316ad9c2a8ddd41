// VX5Profiler: the frame profiler with its section tree, counters and two report files.
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

class PlatformClock;

// A named counter; the profiler keeps the running frame's counts and a copy per recorded frame.
struct VX5ProfilerCounter
{
    int32_t id = 0;
    std::string name;
    uint32_t count = 0;
};

// One timed section. Children are held by value in a list, so a section's address never moves
// while the tree grows. Counts are ticks of the profiler's counter; an open section has end 0.
struct VX5ProfilerSection
{
    // Frame number of a frame section; 0 for every other section.
    uint64_t frameTag = 0;
    int64_t startCount = 0;
    int64_t endCount = 0;
    std::string name;
    // Source line given by the opener; 0 for frame sections.
    uint32_t line = 0;
    // Every note appended while this section was current, each followed by "; ".
    std::string note;
    std::list<VX5ProfilerSection> children;
    // Frame sections only: the counter values of that frame.
    std::map<int32_t, VX5ProfilerCounter> counters;
};

// Records, frame by frame, a tree of named, timed sections with notes and counters, and writes
// it at the end of the run as a timing report ("_timing.xml": one element per section, nested as
// the sections were) and a per-frame counter report ("_counters.csv"). Recording is off until
// asked for; requests to start or stop take effect at the next frame boundary, and while
// recording is off every recording call costs one state test. The tree is never pruned: every
// recorded frame stays in memory until the reports are written. Counters count whether or not
// recording is on. Main thread only.
// The process uses the one profiler of Instance(); separate profilers over a test clock exist
// for tests. Nothing but counter misuse throws.
class VX5Profiler
{
public:
    enum State : uint32_t
    {
        StateOff = 0,
        StateStartRequested = 1,
        StateRunning = 2,
        StateStopRequested = 3,
    };

    // The process-wide profiler over the machine's clock, made on first use, destroyed at exit.
    static VX5Profiler& Instance();

    // A profiler of its own over the given counter, which must outlive it.
    explicit VX5Profiler(PlatformClock& source);
    VX5Profiler(const VX5Profiler&) = delete;
    VX5Profiler& operator=(const VX5Profiler&) = delete;

    // Recording happens while running and while a stop is requested but not yet carried out.
    bool IsActive() const { return m_state == StateRunning || m_state == StateStopRequested; }
    uint32_t GetState() const { return m_state; }
    // Asks for recording to start or to stop at the next boundary; a later request replaces an
    // earlier one that has not taken effect yet.
    void SetEnabled(bool on);
    // The frame boundary: closes the running frame with its counters, carries out a start or stop
    // request, opens the next frame while recording, and counts the frame.
    void NextFrame();

    // Appends a section under the innermost open one without opening it.
    void AddSection(std::string_view name, uint32_t line)
    {
        if (IsActive())
            NewSection(name, line);
    }
    // Appends a section under the innermost open one and opens it.
    void BeginSection(std::string_view name, uint32_t line)
    {
        if (IsActive())
            OpenSection(name, line);
    }
    // Closes the innermost open section (once only the root is open, the root itself).
    void EndSection()
    {
        if (IsActive())
            CloseSection();
    }
    // Appends text and "; " to the note of the innermost open section.
    void AddSectionNote(std::string_view text);
    // Appends text and "; " to the note of the current frame.
    void AppendNote(std::string_view text);

    // Raises VX5Exception when the id is already registered.
    void RegisterCounter(int32_t id, std::string_view name);
    // Raises VX5Exception when no counter has the id.
    uint32_t& IncrementCounter(int32_t id);
    void ResetCounters();

    // Microseconds from start to end, truncated; 0 for a section that is open or did not advance.
    uint64_t GetDuration(const VX5ProfilerSection& section) const;

    // Writes both reports as prefix + computer name + "_" + local time stamp + the report's
    // ending. "\" in the prefix separates folders, as "/" does; the folder is not made. Writes
    // nothing when no section was ever recorded. A report that cannot be written is skipped
    // (with a line on the debugger output); an older file of the same name stays as it was.
    void WriteReports(const std::string& prefix);
    // Writes basePath + "_timing.xml" and basePath + "_counters.csv", each replacing its file at
    // once when complete.
    void WriteReportFiles(const std::string& basePath) const;
    void WriteTimingReport(std::ostream& out) const;
    void WriteCounterReport(std::ostream& out) const;

    const VX5ProfilerSection& GetRoot() const { return m_root; }
    const std::map<int32_t, VX5ProfilerCounter>& GetCounters() const { return m_counters; }
    uint64_t GetFrameNumber() const { return m_frameNumber; }
    size_t GetOpenSectionCount() const { return m_openSections.size(); }

private:
    VX5ProfilerSection& NewSection(std::string_view name, uint32_t line);
    VX5ProfilerSection& OpenSection(std::string_view name, uint32_t line);
    void CloseSection();
    void WriteSection(std::string& out, const VX5ProfilerSection& section, const VX5ProfilerSection& parent,
                      const std::string& indent) const;

    PlatformClock* m_source;
    VX5ProfilerSection m_root;
    std::deque<VX5ProfilerSection*> m_openSections;
    std::map<int32_t, VX5ProfilerCounter> m_counters;
    uint32_t m_state = StateOff;
    int64_t m_frequency = 0;
    uint64_t m_frameNumber = 0;
    // The frame section opened at the last boundary while recording; null before the first.
    VX5ProfilerSection* m_currentFrame = nullptr;
};

// Closes the innermost section of the process-wide profiler.
inline void VX5ProfilerEnd()
{
    VX5Profiler::Instance().EndSection();
}

// Opens a section of the process-wide profiler for the life of the scope. Opening and closing
// each test the recording state themselves; it changes only at frame boundaries.
class VX5ProfilerScope
{
public:
    VX5ProfilerScope(std::string_view name, uint32_t line)
    {
        VX5Profiler::Instance().BeginSection(name, line);
    }
    ~VX5ProfilerScope() { VX5ProfilerEnd(); }
    VX5ProfilerScope(const VX5ProfilerScope&) = delete;
    VX5ProfilerScope& operator=(const VX5ProfilerScope&) = delete;
};
