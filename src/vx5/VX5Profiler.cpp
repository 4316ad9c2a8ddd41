// VX5Profiler: the section tree, the frame state machine, the counters and the report writers.
#include "vx5/VX5Profiler.h"

#include "platform/PlatformClock.h"
#include "platform/PlatformComputerName.h"
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformFiles.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <ctime>
#include <sstream>
#include <utility>

namespace
{
// A CSV field: as it is unless it holds a separator, a quote or a line break; then in double
// quotes with each quote doubled.
std::string QuoteCsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (const char c : text)
    {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// The computer name as a file-name part: characters that could name another folder or upset a
// file system become "_".
std::string FileNamePart(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        if (!plain)
            c = '_';
    }
    return out;
}

// The local time as "yy-mm-dd--HH-MM-SS".
std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    char buffer[32] = {};
    if (!local || std::strftime(buffer, sizeof(buffer), "%y-%m-%d--%H-%M-%S", local) == 0)
        return std::string();
    return buffer;
}

} // namespace

VX5Profiler& VX5Profiler::Instance()
{
    static VX5Profiler profiler(PlatformSystemClock());
    return profiler;
}

VX5Profiler::VX5Profiler(PlatformClock& source) : m_source(&source)
{
    m_root.name = "Main";
    m_openSections.push_back(&m_root);
    int64_t frequency = 0;
    if (m_source->QueryCounterFrequency(frequency) && frequency > 0)
        m_frequency = frequency;
}

void VX5Profiler::SetEnabled(bool on)
{
    // The latest request wins. Turning recording back on before a requested stop took effect
    // keeps it running: going back to "start requested" would stop recording in the middle of
    // the open frame and leave that frame open for ever.
    if (on)
    {
        if (m_state == StateOff)
            m_state = StateStartRequested;
        else if (m_state == StateStopRequested)
            m_state = StateRunning;
    }
    else
    {
        if (m_state == StateRunning)
            m_state = StateStopRequested;
        else if (m_state == StateStartRequested)
            m_state = StateOff;
    }
}

void VX5Profiler::NextFrame()
{
    if (IsActive())
    {
        EndSection();
        if (m_currentFrame)
            m_currentFrame->counters = m_counters;
        ResetCounters();
    }
    if (m_state == StateStartRequested)
        m_state = StateRunning;
    else if (m_state == StateStopRequested)
        m_state = StateOff;
    if (IsActive())
    {
        // The new section is tagged, not the root's last child: they differ when a section of
        // the last frame was left open and the new frame opens inside it.
        VX5ProfilerSection& frame = OpenSection("frame", 0);
        frame.frameTag = m_frameNumber;
        m_currentFrame = &frame;
    }
    ++m_frameNumber;
}

VX5ProfilerSection& VX5Profiler::NewSection(std::string_view name, uint32_t line)
{
    // Once an unbalanced close has taken even the root off the stack, new sections still
    // belong to the tree: they go under the root.
    VX5ProfilerSection& parent = m_openSections.empty() ? m_root : *m_openSections.back();
    VX5ProfilerSection& section = parent.children.emplace_back();
    section.startCount = m_source->QueryCounter();
    section.name = name;
    section.line = line;
    return section;
}

VX5ProfilerSection& VX5Profiler::OpenSection(std::string_view name, uint32_t line)
{
    VX5ProfilerSection& section = NewSection(name, line);
    m_openSections.push_back(&section);
    return section;
}

void VX5Profiler::CloseSection()
{
    if (m_openSections.empty())
        return;
    m_openSections.back()->endCount = m_source->QueryCounter();
    m_openSections.pop_back();
}

void VX5Profiler::AddSectionNote(std::string_view text)
{
    if (!IsActive() || m_openSections.empty())
        return;
    std::string& note = m_openSections.back()->note;
    note += text;
    note += "; ";
}

void VX5Profiler::AppendNote(std::string_view text)
{
    if (!IsActive() || !m_currentFrame)
        return;
    m_currentFrame->note += text;
    m_currentFrame->note += "; ";
}

void VX5Profiler::RegisterCounter(int32_t id, std::string_view name)
{
    if (m_counters.count(id) != 0)
        VX5_THROW(VX5Exception,
                  VX5FormatWString(L"Error initializing profiler counter. ID (%d) already used.", id));
    VX5ProfilerCounter& counter = m_counters[id];
    counter.id = id;
    counter.name = name;
    counter.count = 0;
}

uint32_t& VX5Profiler::IncrementCounter(int32_t id)
{
    const auto found = m_counters.find(id);
    if (found == m_counters.end())
        VX5_THROW(VX5Exception, VX5FormatWString(L"Profiler counter (%d) not found.", id));
    return ++found->second.count;
}

void VX5Profiler::ResetCounters()
{
    for (auto& entry : m_counters)
        entry.second.count = 0;
}

uint64_t VX5Profiler::GetDuration(const VX5ProfilerSection& section) const
{
    if (section.endCount <= section.startCount || m_frequency <= 0)
        return 0;
    // Whole seconds and the remainder apart, so that long sections cannot overflow; the result
    // is the same truncated quotient as ticks * 1000000 / frequency.
    const uint64_t ticks =
        static_cast<uint64_t>(section.endCount) - static_cast<uint64_t>(section.startCount);
    const uint64_t frequency = static_cast<uint64_t>(m_frequency);
    return ticks / frequency * 1000000u + ticks % frequency * 1000000u / frequency;
}

void VX5Profiler::WriteSection(std::string& out, const VX5ProfilerSection& section,
                               const VX5ProfilerSection& parent, const std::string& indent) const
{
    std::string name = section.name;
    std::replace(name.begin(), name.end(), ':', '_');
    out += indent;
    out += '<';
    out += name;
    if (section.frameTag != 0)
        out += " frame=\"" + std::to_string(section.frameTag) + '"';
    const uint64_t duration = GetDuration(section);
    out += " time=\"" + std::to_string(duration) + "us\"";
    if (duration != 0 && parent.endCount > parent.startCount)
    {
        // A parent shorter than a microsecond has no duration to divide by.
        const uint64_t parentDuration = GetDuration(parent);
        if (parentDuration != 0)
            out += " percent=\"" + std::to_string(duration * 100 / parentDuration) + "%\"";
    }
    if (section.line != 0)
        out += " line=\"" + std::to_string(section.line) + '"';
    if (!section.note.empty())
        out += " tag=\"" + VX5EscapeXMLMarkup(section.note) + '"';
    if (section.children.empty())
    {
        out += "/>\n";
        return;
    }
    out += ">\n";
    const std::string childIndent = indent + '\t';
    for (const VX5ProfilerSection& child : section.children)
        WriteSection(out, child, section, childIndent);
    out += indent + "</" + name + ">\n";
}

void VX5Profiler::WriteTimingReport(std::ostream& out) const
{
    std::string text;
    for (const VX5ProfilerSection& frame : m_root.children)
        WriteSection(text, frame, m_root, std::string());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void VX5Profiler::WriteCounterReport(std::ostream& out) const
{
    // Every fixed part ends with ", " before the counters' own ", ", so the third column stays
    // empty when there are counters; the notes column has no header.
    std::string text = "frame, duration, ";
    for (const auto& entry : m_counters)
        text += ", " + entry.second.name;
    text += '\n';
    for (const VX5ProfilerSection& frame : m_root.children)
    {
        text += std::to_string(frame.frameTag) + ", " + std::to_string(GetDuration(frame)) + ", ";
        for (const auto& entry : frame.counters)
            text += ", " + std::to_string(entry.second.count);
        text += ", " + QuoteCsvField(frame.note) + '\n';
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void VX5Profiler::WriteReportFiles(const std::string& basePath) const
{
    const std::pair<std::string, void (VX5Profiler::*)(std::ostream&) const> reports[] = {
        {basePath + "_timing.xml", &VX5Profiler::WriteTimingReport},
        {basePath + "_counters.csv", &VX5Profiler::WriteCounterReport},
    };
    for (const auto& report : reports)
    {
        // A report replaces an older one of the same name only once it is complete.
        std::ostringstream text;
        (this->*report.second)(text);
        if (!PlatformReplaceFile(report.first, text.str()))
            PlatformDebugOutput("Profiler report could not be written: " + report.first + "\n");
    }
}

void VX5Profiler::WriteReports(const std::string& prefix)
{
    if (m_root.children.empty())
        return;
    std::string folder = prefix;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    WriteReportFiles(folder + FileNamePart(PlatformGetComputerName()) + "_" + LocalTimeStamp());
}
