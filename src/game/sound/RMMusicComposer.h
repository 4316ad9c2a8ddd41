// RMMusicComposer: music built while the game runs from theme, percussion and fill segments, by intensity and section.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RMMusicComposer;
class RMMusicSection;
class RMSoundDesigner;
class VX5ConfigNode;
class VX5SoundHandleBase;
class VX5SoundManager;

// Music intensities; the designer's own choice is always Low, Mid or High.
enum RMMusicIntensity : int32_t
{
    RMMusicIntensityOff = 0,
    RMMusicIntensityCalm = 1,
    RMMusicIntensityLow = 2,
    RMMusicIntensityMid = 3,
    RMMusicIntensityHigh = 4,
    RMMusicIntensityCount = 5,
    // Every intensity, where a section's operations take one.
    RMMusicIntensityAll = 6,
};

enum RMMusicSegmentKind : int32_t
{
    RMMusicSegmentTheme = 0,
    RMMusicSegmentPercussion = 1,
    RMMusicSegmentFill = 2,
    RMMusicSegmentKindCount = 3,
    // Every kind, where PickSegment takes one.
    RMMusicSegmentAll = 4,
};

/*
 One recorded segment of a section: its kind and intensity, its sound file and duration, its
 place on the composer's grid and one 2-D handle, made when it is cached and kept for all its
 plays (the segment holds one reference on it).
*/
class RMMusicSegment
{
public:
    RMMusicSegment(RMMusicSection* section, int32_t kind, int32_t intensity) :
        m_section(section), m_kind(kind), m_intensity(intensity)
    {
    }
    RMMusicSegment(const RMMusicSegment&) = delete;
    RMMusicSegment& operator=(const RMMusicSegment&) = delete;
    ~RMMusicSegment();

    // Reads "file", "duration" and "weight"; raises VX5Exception naming the section, the file and
    // the key for a negative duration or a weight that is not a finite number.
    void Load(VX5ConfigNode& node);
    // Registers and loads the sound in memory and, when wanted, makes the handle; a duration of 0
    // becomes the sound's length in whole seconds. False without a published sound manager or when
    // the sound cannot be loaded (with a log line). A wanted handle the device cannot give leaves
    // the segment voiceless, with a log line, and is not asked for again.
    bool Cache(bool wantHandle);
    // The grid time at or after t (a boundary passed less than 51 ms ago counts as now) and the
    // one at or before t, counted from the composer's loop start; t itself for a duration of 0.
    uint32_t GetNextStart(uint32_t t) const;
    uint32_t GetPreviousStart(uint32_t t) const;

    int32_t GetKind() const { return m_kind; }
    int32_t GetIntensity() const { return m_intensity; }
    RMMusicSection* GetSection() const { return m_section; }
    uint32_t GetDuration() const { return m_duration; }
    void SetDuration(uint32_t duration) { m_duration = duration; }
    float GetWeight() const { return m_weight; }
    const std::string& GetFile() const { return m_file; }
    VX5SoundHandleBase* GetHandle() const { return m_handle; }
    // Its sound loaded but the sound device gave it no voice: it stays silent.
    bool IsVoiceless() const { return m_voiceless; }
    uint32_t startTime = 0;
    uint32_t lastActive = 0;

private:
    RMMusicSection* m_section;
    int32_t m_kind;
    int32_t m_intensity;
    uint32_t m_duration = 0;
    float m_weight = 0.0f;
    std::string m_file;
    VX5SoundHandleBase* m_handle = nullptr;
    bool m_voiceless = false;
};

// A set of segments, one list for each kind and intensity, with its own loop length.
class RMMusicSection
{
public:
    explicit RMMusicSection(RMMusicComposer* composer) : m_composer(composer) {}
    RMMusicSection(const RMMusicSection&) = delete;
    RMMusicSection& operator=(const RMMusicSection&) = delete;

    // Reads one "section" (or "universal") node; raises VX5Exception naming the section and the
    // key for a negative loop length or a change time that is not a finite number.
    void Load(VX5ConfigNode& node);
    // Caches every segment of the intensity (RMMusicIntensityAll: of every one) with its handle.
    void CacheSegments(int32_t intensity);
    // Caches the first segment without a handle (by intensity, kind, order), voiceless ones left
    // out, and answers true; false when none is left. Raises VX5Exception "Error caching music
    // segment." for a segment whose sound cannot be loaded.
    bool CacheNextSegment();
    // The segment of the kind (RMMusicSegmentAll: any) and intensity (RMMusicIntensityAll: any)
    // from this section and the universal one whose score r x (clock - last active) x max(weight,
    // 1) is greatest, the first kept on ties; busy ones only when allowed. Null when none.
    RMMusicSegment* PickSegment(int32_t kind, int32_t intensity, bool allowBusy) const;

    RMMusicComposer* GetComposer() const { return m_composer; }
    const std::string& GetName() const { return m_name; }
    uint32_t GetLoopLength() const { return m_loopLength; }
    float GetAverageThemeChangeTime() const { return m_averageThemeChangeTime; }
    float GetAveragePercussionChangeTime() const { return m_averagePercussionChangeTime; }
    const std::vector<std::unique_ptr<RMMusicSegment>>& GetSegments(int32_t kind, int32_t intensity) const
    {
        return m_segments[static_cast<size_t>(kind)][static_cast<size_t>(intensity)];
    }

private:
    RMMusicComposer* m_composer;
    std::string m_name;
    uint32_t m_loopLength = 32000;
    float m_averageThemeChangeTime = 64.0f;
    float m_averagePercussionChangeTime = 32.0f;
    std::array<std::array<std::vector<std::unique_ptr<RMMusicSegment>>, RMMusicIntensityCount>, RMMusicSegmentKindCount>
        m_segments;
};

// How many theme and percussion layers of each segment intensity an intensity combines, by
// chance, and how often it inserts fills.
class RMMusicComposition
{
public:
    // Reads one "composition" node and makes its odds cumulative; raises VX5Exception naming the
    // composition and the key for a value that is not a finite number or a "filltiming" whose
    // maximum is not above its minimum.
    void Load(VX5ConfigNode& node);
    // The number of layers of the kind (theme or percussion) and segment intensity wanted now.
    uint32_t GetLayerCount(int32_t kind, int32_t intensity) const;
    // Relative chances [1, 2, 1] become [0.25, 0.75, 1.0]; all zero, (i + 1) / n.
    static void MakeCumulative(std::vector<float>& odds);

    const std::vector<float>& GetOdds(int32_t kind, int32_t intensity) const
    {
        return (kind == RMMusicSegmentTheme ? m_themeOdds : m_percussionOdds)[static_cast<size_t>(intensity)];
    }
    int32_t GetFillIntensity() const { return m_fillIntensity; }
    float GetFillMinTime() const { return m_fillMinTime; }
    float GetFillMaxTime() const { return m_fillMaxTime; }

private:
    std::array<std::vector<float>, RMMusicIntensityCount> m_themeOdds;
    std::array<std::vector<float>, RMMusicIntensityCount> m_percussionOdds;
    int32_t m_fillIntensity = RMMusicIntensityOff;
    float m_fillMinTime = 16.0f;
    float m_fillMaxTime = 128.0f;
};

/*
 The music: a current section and intensity, a loop and a time grid from its loop start, the
 percussion layers faded in at intensity changes (the managed segments) and the one-shot themes,
 percussion and fills scheduled on the grid. Sections change at a loop's end. Its trace lines go
 to the debugger output. Owned by the sound designer; main thread only.
*/
class RMMusicComposer
{
public:
    static constexpr const wchar_t* File = L"resources\\sounds\\composer.xnt";
    static constexpr uint32_t BarLength = 8000;

    explicit RMMusicComposer(RMSoundDesigner* designer);
    RMMusicComposer(const RMMusicComposer&) = delete;
    RMMusicComposer& operator=(const RMMusicComposer&) = delete;
    ~RMMusicComposer();

    // "Calm" 1 to "High" 4, ignoring case; anything else 0.
    static int32_t IntensityFromName(std::string_view name);

    // Reads the "composer" root; false without one. Publishes the sound manager to the segments
    // and starts the loop at the sound clock. Raises what the sections and compositions raise.
    bool Parse(VX5ConfigNode* root);
    // The frame update (frame milliseconds); true.
    bool Think(float frameTime);
    void SetIntensity(int32_t intensity);
    void OverrideIntensity(int32_t intensity);
    void ClearIntensityOverride() { m_intensityOverridden = false; }
    RMMusicSection* FindSection(const std::string& name) const;
    // The section becomes pending until the loop ends; false when unknown or already current.
    bool SetSection(const std::string& name);
    void ChooseRandomSection();
    // Moves the loop start so that the loop is at position now; refused while a segment is
    // managed or beyond the clock.
    bool SetLoopTime(uint32_t position);
    uint32_t GetTimeInSection() const;
    void StopManagedSegments();
    // Withdraws the sound manager, stops the managed segments, deletes sections and compositions.
    void Reset();
    std::string GetDebugText() const;
    // The music volume callback (the composer as context).
    static float GetMusicVolume(void* context, VX5SoundHandleBase* handle);

    // Starts a segment at t: percussion off the grid fades in at once and is managed, anything
    // else is scheduled at its next grid point. False when it cannot be cached.
    bool StartSegment(RMMusicSegment* segment, uint32_t t, bool onGrid);
    // Fades out (or cancels) the managed segment of the kind and intensity that has played
    // longest by chance toward the grid point at or after t, which t becomes.
    bool RetireSegment(int32_t kind, int32_t intensity, uint32_t& t);

    VX5SoundManager* GetSoundManager() const { return m_soundManager; }
    uint32_t GetTime() const;
    RMSoundDesigner* GetDesigner() const { return m_designer; }
    RMMusicSection* GetCurrentSection() const { return m_currentSection; }
    RMMusicSection* GetPendingSection() const { return m_pendingSection; }
    RMMusicSection* GetUniversalSection() const { return m_universalSection.get(); }
    const std::vector<std::unique_ptr<RMMusicSection>>& GetSections() const { return m_sections; }
    const RMMusicComposition* GetComposition(int32_t intensity) const
    {
        return intensity >= 0 && intensity < RMMusicIntensityCount ? m_compositions[static_cast<size_t>(intensity)].get()
                                                                   : nullptr;
    }
    const std::vector<RMMusicSegment*>& GetManagedSegments() const { return m_managedSegments; }
    int32_t GetIntensity() const { return m_intensity; }
    bool IsIntensityOverridden() const { return m_intensityOverridden; }
    void SetIntensityChanged() { m_intensityChanged = true; }
    bool IsIntensityChanged() const { return m_intensityChanged; }
    uint32_t GetLoopStart() const { return m_loopStart; }
    uint32_t GetLoopLength() const { return m_loopLength; }
    float GetFillTimer() const { return m_fillTimer; }
    void SetFillTimer(float seconds) { m_fillTimer = seconds; }

private:
    // The settings value "AdvancedSoundDetail".
    int32_t SoundDetail() const;
    // Step 4 of Think: layers wanted against layers managed, for each kind and intensity.
    void EvaluateLayers();
    // Step 5 of Think: perhaps a fill on a bar change.
    void TryFill(bool barChange, float frameTime);

    RMSoundDesigner* m_designer;
    VX5SoundManager* m_soundManager = nullptr;
    RMMusicSection* m_currentSection = nullptr;
    RMMusicSection* m_pendingSection = nullptr;
    uint32_t m_sectionStartTime = 0;
    bool m_intensityChanged = false;
    bool m_evaluatedThisLoop = false;
    bool m_intensityOverridden = false;
    uint32_t m_lastLoopPosition = 0;
    uint32_t m_loopStart = 0;
    uint32_t m_loopLength = 32000;
    float m_fillTimer = 0.0f;
    std::array<std::unique_ptr<RMMusicComposition>, RMMusicIntensityCount> m_compositions;
    std::vector<std::unique_ptr<RMMusicSection>> m_sections;
    std::unique_ptr<RMMusicSection> m_universalSection;
    std::vector<RMMusicSegment*> m_managedSegments;
    int32_t m_intensity = RMMusicIntensityOff;
};
