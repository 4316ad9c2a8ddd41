// RMMusicComposer: reading the composer file, the segment grid, choosing, starting and retiring layers, the frame update.
#include "game/sound/RMMusicComposer.h"

#include "game/app/RMApp.h"
#include "game/sound/RMSoundDefinitionValues.h"
#include "game/sound/RMSoundDesigner.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/Sound/VX5SoundActionFade.h"
#include "vx5/Sound/VX5SoundActionPlay.h"
#include "vx5/Sound/VX5SoundActionStop.h"
#include "vx5/Sound/VX5SoundHandle2D.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace
{
// Plays layered music built from short segments laid on a time grid that counts from m_loopStart.
// Parse fills the sections, which own the segments, and the compositions, which hold the odds for
// layers and fills at an intensity. SetIntensity and SetSection only record a request; Think acts
// on it, changing section when a loop ends and calling EvaluateLayers and TryFill to pick and
// start segments. m_managedSegments holds plain pointers to looping segments owned by the
// sections, so it has to be emptied before a section is destroyed. Segment and loop times are
// milliseconds of the sound manager's clock.
constexpr const char* IntensityNames[RMMusicIntensityCount] = {"Off", "Calm", "Low", "Mid", "High"};
constexpr const char* KindKeys[RMMusicSegmentKindCount] = {"theme", "percussion", "fill"};
// How late a scheduled play may still start, and how long a faded-in layer takes.
constexpr uint32_t LateWindow = 200;
constexpr uint32_t FadeInTime = 2000;
// A grid point passed less than this long ago counts as now.
constexpr uint32_t GridTolerance = 51;
constexpr float Silence = -80.0f;

// A chance in thousandths, as the sound design draws them.
float DrawChance()
{
    // For a non-negative draw this yields 0.000 to 0.999 and never 1, so under a strict comparison
    // a chance of 0 never succeeds and a chance of 1 always does.
    return static_cast<float>(VX5Rand() % 1000) / 1000.0f;
}

void Trace(const std::string& line)
{
    PlatformDebugOutput(line);
}

// Every value of the node's current child as text, joined by spaces.
std::string ChildValues(const VX5ConfigNode& node)
{
    std::string text;
    const VX5ConfigNode* child = node.CurrentChild();
    for (uint32_t i = 0; child != nullptr && i < child->GetValueCount(); ++i)
    {
        std::string value;
        if (child->ReadValueAt(i, &value, VX5ValueKindString, 0))
            text += (text.empty() ? "" : " ") + value;
    }
    return text;
}

// The node's current child as floats, each a finite number; raises naming what and the key.
std::vector<float> ChildFloats(const VX5ConfigNode& node, const std::string& what, const char* key)
{
    std::vector<float> values;
    const VX5ConfigNode* child = node.CurrentChild();
    if (child != nullptr && child->GetValueKind() == VX5ValueKindString)
    {
        // Text ("1, 2, 1"): numbers apart by commas or spaces.
        std::string text = ChildValues(node);
        // With commas turned into spaces, "1, 2, 1" and "1 2 1" read alike, and "1,5" gives two
        // numbers, not one and a half.
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream numbers(text);
        std::string word;
        while (numbers >> word)
        {
            char* end = nullptr;
            const float value = std::strtof(word.c_str(), &end);
            // strtof stops at the first character it cannot use, so requiring the end of the word
            // refuses "2x". It also accepts "inf" and "nan", which only the isfinite test catches.
            if (end == word.c_str() || *end != '\0' || !std::isfinite(value))
                VX5_THROW(VX5Exception, VX5FormatString("Music composer: %s: the value of '%s' is not a finite number.",
                                                        what.c_str(), key));
            values.push_back(value);
        }
        return values;
    }
    for (uint32_t i = 0; child != nullptr && i < child->GetValueCount(); ++i)
    {
        float value = 0.0f;
        child->ReadValueAt(i, &value, VX5ValueKindFloat, 0);
        if (!std::isfinite(value))
            VX5_THROW(VX5Exception, VX5FormatString("Music composer: %s: the value of '%s' is not a finite number.",
                                                    what.c_str(), key));
        values.push_back(value);
    }
    return values;
}

float ChildFloat(const VX5ConfigNode& node, const std::string& what, const char* key, float fallback)
{
    const std::vector<float> values = ChildFloats(node, what, key);
    return values.empty() ? fallback : values.front();
}

// The owner named in the errors of the file's keys.
std::string OwnerOf(const std::string& what)
{
    return "Music composer: " + what;
}

bool IsBusy(const VX5SoundHandleBase* handle)
{
    // A handle with a queued action counts as busy even while silent, which keeps a segment
    // scheduled for a later grid point from being picked a second time.
    return handle != nullptr && (handle->IsPlaying(true) || handle->HasActions());
}

std::string HandleName(VX5SoundHandleBase* handle)
{
    std::string name;
    handle->GetName(name);
    return name;
}
} // namespace

// ---- Segments ----

RMMusicSegment::~RMMusicSegment()
{
    if (m_handle == nullptr)
        return;
    m_handle->ClearActions();
    m_handle->Stop();
    // The callback was registered with the composer as its context, so it is detached before the
    // handle is released; the composer may itself be in the middle of its destruction here.
    m_handle->ClearVolumeCallback();
    m_handle->Release();
}

void RMMusicSegment::Load(VX5ConfigNode& node)
{
    // The file name is read first because the errors for the other keys quote it.
    if (node.FirstChild("file"))
        node.ReadChildString(m_file);
    const std::string what = "section '" + m_section->GetName() + "', segment '" + m_file + "'";
    if (node.FirstChild("duration"))
        m_duration = RMReadMilliseconds(node, OwnerOf(what), "duration", 0);
    if (node.FirstChild("weight"))
        m_weight = ChildFloat(node, what, "weight", 0.0f);
}

// Loads the sound and, when asked, makes the handle once; later calls keep it. True means that the
// sound is loaded, not that it can be heard: a voiceless segment also returns true, so a caller
// that wants to play has to check GetHandle, as StartSegment does.
bool RMMusicSegment::Cache(bool wantHandle)
{
    RMMusicComposer* composer = m_section->GetComposer();
    VX5SoundManager* sounds = composer->GetSoundManager();
    if (sounds == nullptr)
        return false;
    const uint32_t index = sounds->RegisterSound(m_file, true);
    VX5Sound* sound = sounds->GetSoundByIndex(index, true);
    if (sound == nullptr)
    {
        VX5WriteLog("Music segment " + m_file + " is not a sound of the sound manager.");
        return false;
    }
    // A refused load and an exception end alike, in a log line and false, so the caller decides
    // how serious it is: CacheSegments carries on, CacheNextSegment raises.
    try
    {
        if (!sound->Cache())
        {
            VX5WriteLog("Music segment " + m_file + " could not be loaded: " + sound->GetCacheError());
            return false;
        }
    }
    catch (const VX5Exception& error)
    {
        VX5WriteLog("Music segment " + m_file + " could not be loaded: " + VX5ToNarrow(error.GetMessage()));
        return false;
    }
    if (wantHandle && m_handle == nullptr && !m_voiceless)
    {
        m_handle = sounds->CreateHandle2D(index, &RMMusicComposer::GetMusicVolume, composer, 0, L"");
        // A sound device that gives no voice (none there, or all taken) leaves the music silent;
        // the game goes on without it.
        if (m_handle == nullptr)
        {
            // Remembered so that later calls do not ask the device again; CacheNextSegment relies
            // on it to move on to the next segment.
            m_voiceless = true;
            VX5WriteLog("Music segment " + m_file + " has no voice on the sound device; it stays silent.");
        }
    }
    // A duration from the file wins. Otherwise the length is rounded to whole seconds, so 12.4 s
    // gives 12000 and 12.6 s gives 13000; a sound under half a second gives 0, which the two grid
    // functions below treat as no grid.
    if (m_duration == 0 && m_handle != nullptr)
        m_duration = static_cast<uint32_t>(std::floor(sound->GetDurationSeconds() + 0.5f)) * 1000;
    return true;
}

// Rounds up to the segment's grid, whose points lie a whole number of durations after the loop
// start. With a loop start of 10000 and a duration of 8000, t = 27000 is 17000 into the loop and
// gives 10000 + 3 * 8000 = 34000, while t = 26030 is only 30 past a point and is returned
// unchanged. The subtraction is unsigned, so t must not lie before the loop start.
uint32_t RMMusicSegment::GetNextStart(uint32_t t) const
{
    if (m_duration == 0)
        return t;
    const uint32_t start = m_section->GetComposer()->GetLoopStart();
    const uint32_t x = t - start;
    if (x % m_duration < GridTolerance)
        return t;
    return start + (x / m_duration + 1) * m_duration;
}

// Rounds down on the same grid: with those numbers t = 27000 gives 26000. StartSegment uses it to
// find how far into the segment playback has to begin.
uint32_t RMMusicSegment::GetPreviousStart(uint32_t t) const
{
    if (m_duration == 0)
        return t;
    const uint32_t start = m_section->GetComposer()->GetLoopStart();
    return start + ((t - start) / m_duration) * m_duration;
}

// ---- Sections ----

void RMMusicSection::Load(VX5ConfigNode& node)
{
    m_name = node.GetAttribute("name");
    const std::string what = "section '" + m_name + "'";
    if (node.FirstChild("looplength"))
        m_loopLength = RMReadMilliseconds(node, OwnerOf(what), "looplength", m_loopLength);
    if (node.FirstChild("avgthemechangetime"))
        m_averageThemeChangeTime = ChildFloat(node, what, "avgthemechangetime", m_averageThemeChangeTime);
    if (node.FirstChild("avgpercchangetime"))
        m_averagePercussionChangeTime = ChildFloat(node, what, "avgpercchangetime", m_averagePercussionChangeTime);
    // The look-ups above move the node's current child, so the walk over the levels starts again
    // from the first one.
    node.Rewind();
    while (node.NextChild("intensity"))
    {
        VX5ConfigNode& level = *node.CurrentChild();
        const int32_t intensity = RMMusicComposer::IntensityFromName(level.GetAttribute("name"));
        // An unknown name also reads as Off, so such a level is skipped and the Off lists stay
        // empty.
        if (intensity == RMMusicIntensityOff)
            continue;
        for (int32_t kind = 0; kind < RMMusicSegmentKindCount; ++kind)
        {
            level.Rewind();
            while (level.NextChild(KindKeys[kind]))
            {
                // The segment keeps a plain pointer to this section. The pointer holds while the
                // composer's list grows, because the sections are held by unique_ptr and do not
                // move.
                auto segment = std::make_unique<RMMusicSegment>(this, kind, intensity);
                segment->Load(*level.CurrentChild());
                m_segments[static_cast<size_t>(kind)][static_cast<size_t>(intensity)].push_back(std::move(segment));
            }
        }
    }
}

// Segments that already have a handle are skipped, and a failed load is not reported to the
// caller. The universal section is not covered when Think calls this on the current one; its
// segments load at the latest when StartSegment needs them.
void RMMusicSection::CacheSegments(int32_t intensity)
{
    for (int32_t i = 0; i < RMMusicIntensityCount; ++i)
    {
        if (intensity != RMMusicIntensityAll && intensity != i)
            continue;
        for (int32_t kind = 0; kind < RMMusicSegmentKindCount; ++kind)
            for (const std::unique_ptr<RMMusicSegment>& segment : GetSegments(kind, i))
                if (segment->GetHandle() == nullptr)
                    segment->Cache(true);
    }
}

// Loads at most one segment per call, so a caller can spread the work by repeating the call until
// it returns false. Segments with a handle or known to be voiceless are passed over, which is what
// brings the walk to its end.
bool RMMusicSection::CacheNextSegment()
{
    for (int32_t i = 0; i < RMMusicIntensityCount; ++i)
        for (int32_t kind = 0; kind < RMMusicSegmentKindCount; ++kind)
            for (const std::unique_ptr<RMMusicSegment>& segment : GetSegments(kind, i))
            {
                if (segment->GetHandle() != nullptr || segment->IsVoiceless())
                    continue;
                if (!segment->Cache(true))
                    VX5_THROW(VX5Exception, L"Error caching music segment.");
                return true;
            }
    return false;
}

// Scores each candidate from this section and the universal one by chance times idle milliseconds
// times weight, and the highest wins. A draw of 0.5 on a segment idle for 20000 with weight 2
// scores 20000; a draw of 0.9 on one idle for 4000 with weight 1 scores 3600. Long silence favours
// a segment without settling the choice. Null means that there was no candidate.
RMMusicSegment* RMMusicSection::PickSegment(int32_t kind, int32_t intensity, bool allowBusy) const
{
    const uint32_t clock = m_composer->GetTime();
    const RMMusicSection* universal = m_composer->GetUniversalSection();
    RMMusicSegment* best = nullptr;
    float bestScore = 0.0f;
    for (int32_t k = 0; k < RMMusicSegmentKindCount; ++k)
    {
        if (kind != RMMusicSegmentAll && kind != k)
            continue;
        for (int32_t i = 0; i < RMMusicIntensityCount; ++i)
        {
            if (intensity != RMMusicIntensityAll && intensity != i)
                continue;
            for (const RMMusicSection* section : {this, universal})
            {
                // When this is the universal section itself, its segments would otherwise be drawn
                // twice.
                if (section == nullptr || (section == universal && section == this))
                    continue;
                for (const std::unique_ptr<RMMusicSegment>& segment : section->GetSegments(k, i))
                {
                    if (!allowBusy && IsBusy(segment->GetHandle()))
                        continue;
                    // A scheduled segment can have a lastActive ahead of the clock, which would
                    // make this unsigned difference huge; the busy test above keeps it out unless
                    // allowBusy is set. Weights below 1 count as 1.
                    const float score = DrawChance() * static_cast<float>(clock - segment->lastActive) *
                                        std::max(segment->GetWeight(), 1.0f);
                    // The null test lets the first candidate in even with a score of 0, so a zero
                    // draw cannot leave the result empty.
                    if (best == nullptr || score > bestScore)
                    {
                        best = segment.get();
                        bestScore = score;
                    }
                }
            }
        }
    }
    return best;
}

// ---- Compositions ----

void RMMusicComposition::Load(VX5ConfigNode& node)
{
    const std::string what = "composition '" + node.GetAttribute("intensity") + "'";
    for (int32_t kind = 0; kind < 2; ++kind)
    {
        const char* key = kind == RMMusicSegmentTheme ? "numthemelayers" : "numpercussionlayers";
        auto& odds = kind == RMMusicSegmentTheme ? m_themeOdds : m_percussionOdds;
        node.Rewind();
        while (node.NextChild(key))
        {
            const int32_t intensity = RMMusicComposer::IntensityFromName(node.CurrentChild()->GetAttribute("intensity"));
            // The values are the odds for 0, 1, 2 and so on layers at that intensity; a later
            // entry for the same intensity replaces the earlier one.
            if (intensity != RMMusicIntensityOff)
                odds[static_cast<size_t>(intensity)] = ChildFloats(node, what, key);
        }
    }
    node.Rewind();
    while (node.NextChild("filltiming"))
    {
        m_fillIntensity = RMMusicComposer::IntensityFromName(node.CurrentChild()->GetAttribute("intensity"));
        float minimum = m_fillMinTime;
        float maximum = m_fillMaxTime;
        // sscanf writes only what it could read, so a missing number keeps the value set before.
        std::sscanf(ChildValues(node).c_str(), "%f %f", &minimum, &maximum);
        if (!std::isfinite(minimum) || !std::isfinite(maximum))
            VX5_THROW(VX5Exception, VX5FormatString("Music composer: %s: the value of 'filltiming' is not a finite "
                                                    "number.",
                                                    what.c_str()));
        // The fill chance divides by the difference.
        if (!(maximum > minimum))
            VX5_THROW(VX5Exception, VX5FormatString("Music composer: %s: the maximum of 'filltiming' must lie above "
                                                    "its minimum.",
                                                    what.c_str()));
        m_fillMinTime = minimum;
        m_fillMaxTime = maximum;
    }
    // Done once, after all lists are read: a second pass would take the running sums for odds.
    for (auto* lists : {&m_themeOdds, &m_percussionOdds})
        for (std::vector<float>& odds : *lists)
            MakeCumulative(odds);
}

// Turns relative odds into running sums that end at about 1: 1, 2, 1 becomes 0.25, 0.75, 1. Odds
// with a sum of 0 cannot be divided by it and are spread evenly instead; three zeros become 1/3,
// 2/3, 1.
void RMMusicComposition::MakeCumulative(std::vector<float>& odds)
{
    float sum = 0.0f;
    for (const float value : odds)
        sum += value;
    const size_t n = odds.size();
    float previous = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        odds[i] = sum != 0.0f ? odds[i] / sum + previous : static_cast<float>(i + 1) / static_cast<float>(n);
        previous = odds[i];
    }
}

// The index of the first running sum above the draw is the layer count. With 0.25, 0.75, 1 a draw
// of 0.1 gives no layer, 0.5 gives one and 0.8 gives two. An empty list falls through the loop and
// gives 0.
uint32_t RMMusicComposition::GetLayerCount(int32_t kind, int32_t intensity) const
{
    const float r = DrawChance();
    const std::vector<float>& odds = GetOdds(kind, intensity);
    for (size_t k = 0; k < odds.size(); ++k)
        if (odds[k] > r)
            return static_cast<uint32_t>(k);
    return static_cast<uint32_t>(odds.size());
}

// ---- The composer ----

RMMusicComposer::RMMusicComposer(RMSoundDesigner* designer) : m_designer(designer) {}

RMMusicComposer::~RMMusicComposer()
{
    Reset();
}

// The search starts at Calm, so "Off", an empty name and an unknown one all give Off, which the
// readers of levels and layer odds take as a sign to skip the entry.
int32_t RMMusicComposer::IntensityFromName(std::string_view name)
{
    for (int32_t i = RMMusicIntensityCalm; i < RMMusicIntensityCount; ++i)
        if (VX5StringEqualsNoCase(name, IntensityNames[i]))
            return i;
    return RMMusicIntensityOff;
}

uint32_t RMMusicComposer::GetTime() const
{
    return m_soundManager != nullptr ? m_soundManager->GetTime() : 0;
}

// Without a designer or an application the detail is 0, which Think takes as music switched off.
int32_t RMMusicComposer::SoundDetail() const
{
    const RMApp* application = m_designer != nullptr ? m_designer->GetApplication() : nullptr;
    return application != nullptr ? static_cast<int32_t>(application->GetSettings().advancedSoundDetail) : 0;
}

// Sections are appended and a filled composition slot is kept, so Reset has to come between two
// files if the first is not to linger.
bool RMMusicComposer::Parse(VX5ConfigNode* root)
{
    if (root == nullptr)
        return false;
    RMApp* application = m_designer != nullptr ? m_designer->GetApplication() : nullptr;
    m_soundManager = application != nullptr ? application->GetSoundManager() : VX5SoundManager::GetInstance();
    // Needs the manager set just above, since GetTime gives 0 without one.
    m_loopStart = GetTime();
    root->Rewind();
    while (root->NextChild("section"))
    {
        auto section = std::make_unique<RMMusicSection>(this);
        section->Load(*root->CurrentChild());
        m_sections.push_back(std::move(section));
    }
    if (root->FirstChild("universal"))
    {
        // Kept apart from m_sections, so neither FindSection nor ChooseRandomSection can choose
        // it; it only adds candidates in PickSegment.
        m_universalSection = std::make_unique<RMMusicSection>(this);
        m_universalSection->Load(*root->CurrentChild());
    }
    root->Rewind();
    while (root->NextChild("composition"))
    {
        const int32_t intensity = IntensityFromName(root->CurrentChild()->GetAttribute("intensity"));
        std::unique_ptr<RMMusicComposition>& slot = m_compositions[static_cast<size_t>(intensity)];
        // Only the first composition of an intensity counts.
        if (slot != nullptr)
            continue;
        slot = std::make_unique<RMMusicComposition>();
        slot->Load(*root->CurrentChild());
    }
    return true;
}

// Records the change for Think, which then evaluates the layers without waiting for the end of the
// loop. The same value again, a value out of range and any call under an override are ignored.
void RMMusicComposer::SetIntensity(int32_t intensity)
{
    if (m_intensityOverridden || intensity == m_intensity || intensity < 0 || intensity >= RMMusicIntensityCount)
        return;
    m_intensityChanged = true;
    m_intensity = intensity;
    Trace(VX5FormatString("*** Changing Intensity: %s\n", IntensityNames[intensity]));
}

void RMMusicComposer::OverrideIntensity(int32_t intensity)
{
    // The lock is lifted so that SetIntensity accepts the value, then set so that later plain
    // SetIntensity calls are ignored. A new override still gets through.
    m_intensityOverridden = false;
    SetIntensity(intensity);
    m_intensityOverridden = true;
}

RMMusicSection* RMMusicComposer::FindSection(const std::string& name) const
{
    for (const std::unique_ptr<RMMusicSection>& section : m_sections)
        if (VX5StringEqualsNoCase(section->GetName(), name))
            return section.get();
    return nullptr;
}

bool RMMusicComposer::SetSection(const std::string& name)
{
    RMMusicSection* section = FindSection(name);
    if (section == nullptr || section == m_currentSection)
        return false;
    // Think makes the switch when the running loop ends; until then EvaluateLayers asks for no
    // layers, so managed ones are faded out.
    m_pendingSection = section;
    Trace(VX5FormatString("Changing Section: %s\n", section->GetName().c_str()));
    return true;
}

void RMMusicComposer::ChooseRandomSection()
{
    // The draw below repeats until the choice differs from the current section, so it needs a
    // second section to be sure of ending.
    if (m_sections.size() <= 1)
        return;
    RMMusicSection* chosen = nullptr;
    do
        chosen = m_sections[static_cast<size_t>(VX5Rand()) % m_sections.size()].get();
    while (chosen == m_currentSection);
    SetSection(chosen->GetName());
}

bool RMMusicComposer::SetLoopTime(uint32_t position)
{
    // Moving the grid under managed segments would put them out of step with it, so that is
    // refused. A position beyond the clock would make the unsigned loop start wrap below zero.
    if (!m_managedSegments.empty() || m_soundManager == nullptr || position > GetTime())
        return false;
    m_soundManager->UpdateClock();
    const uint32_t clock = GetTime();
    // With the clock at 50000, a position of 12000 puts the start at 38000, so the loop counts as
    // already 12 seconds in.
    m_loopStart = clock - position;
    Trace(VX5FormatString("Setting loop time. Cur Time: %d, Loop Start: %d, Loop Time: %d\n", clock, m_loopStart,
                          clock - m_loopStart));
    return true;
}

uint32_t RMMusicComposer::GetTimeInSection() const
{
    return GetTime() - m_sectionStartTime;
}

void RMMusicComposer::StopManagedSegments()
{
    for (RMMusicSegment* segment : m_managedSegments)
    {
        if (segment->GetHandle() != nullptr)
            segment->GetHandle()->Stop();
        Trace(VX5FormatString("Segment Stopped: %s\n", segment->GetFile().c_str()));
    }
    // Only the list is emptied; the segments and their handles live on in their sections and can
    // be started again.
    m_managedSegments.clear();
}

void RMMusicComposer::Reset()
{
    m_soundManager = nullptr;
    // The list points into the sections, so it is emptied before they are destroyed. Their
    // destruction then releases the handles through the segment destructor.
    StopManagedSegments();
    for (std::unique_ptr<RMMusicComposition>& composition : m_compositions)
        composition.reset();
    m_currentSection = m_pendingSection = nullptr;
    m_sections.clear();
    m_universalSection.reset();
}

// Lists the managed segments that are playing, then the time of each one's front action in whole
// seconds from the loop start. Plays that StartSegment queued for a grid point are not managed and
// do not appear.
std::string RMMusicComposer::GetDebugText() const
{
    const uint32_t clock = GetTime();
    std::string text = VX5FormatString("Time: %d, Loop Time: %d\n\n", clock, (clock - m_loopStart) / 1000);
    for (RMMusicSegment* segment : m_managedSegments)
        if (segment->GetHandle() != nullptr && segment->GetHandle()->IsPlaying(true))
            text += HandleName(segment->GetHandle()) + "\n";
    text += "\n";
    for (RMMusicSegment* segment : m_managedSegments)
        if (const VX5SoundActionBase* front = segment->GetHandle() != nullptr ? segment->GetHandle()->GetFrontAction()
                                                                              : nullptr)
            text += VX5FormatString("%d - %s\n", (front->GetTime() - m_loopStart) / 1000,
                                    HandleName(segment->GetHandle()).c_str());
    return text;
}

// Cache gives this callback to the handles it creates, with the composer as context. The levels
// are added together, and a missing designer or application adds nothing.
float RMMusicComposer::GetMusicVolume(void* context, VX5SoundHandleBase*)
{
    const auto* composer = static_cast<const RMMusicComposer*>(context);
    const RMSoundDesigner* designer = composer->m_designer;
    const RMApp* application = designer != nullptr ? designer->GetApplication() : nullptr;
    float level = designer != nullptr ? designer->GetMusicLevel() : 0.0f;
    if (application != nullptr)
        level += application->GetSettings().musicVolume + application->GetSettings().masterVolume;
    return level;
}

// Cache has to run first: it creates the handle tested after it and may fill in the duration that
// the grid functions need. onGrid matters to percussion alone; themes and fills wait for their
// grid point either way.
bool RMMusicComposer::StartSegment(RMMusicSegment* segment, uint32_t t, bool onGrid)
{
    // A voiceless segment is not started: the music it belongs to stays silent.
    if (segment == nullptr || !segment->Cache(true) || segment->GetHandle() == nullptr)
        return false;
    VX5SoundHandleBase* handle = segment->GetHandle();
    if (segment->GetKind() == RMMusicSegmentPercussion && !onGrid)
    {
        // Joins the music at once, in time with the grid, and fades in.
        if (!handle->IsPlaying(true))
            handle->SetVolume(Silence);
        // With a grid point at 26000 and t = 27000 the segment starts 1.0 s in, as if it had begun
        // on the grid point, and fades up until 29000.
        segment->startTime = segment->GetPreviousStart(t);
        segment->lastActive = t;
        handle->SetPlayPosition(static_cast<float>(t - segment->startTime) / 1000.0f);
        handle->Loop();
        handle->AddAction(new VX5SoundActionFade(handle, 0.0f, t, t + FadeInTime));
        // This puts the segment under management; the play queued further down is not, so
        // EvaluateLayers does not count it as a layer.
        m_managedSegments.push_back(segment);
        return true;
    }
    segment->startTime = segment->lastActive = segment->GetNextStart(t);
    handle->AddAction(new VX5SoundActionPlay(handle, false, segment->startTime, LateWindow, true));
    return true;
}

// Picks one managed segment of the kind and intensity, favouring those started longer ago, and
// ends it at the first grid point from t on. That end is passed back in t so that the caller can
// stagger the next one. False means that none matched, and t is then unchanged.
bool RMMusicComposer::RetireSegment(int32_t kind, int32_t intensity, uint32_t& t)
{
    const uint32_t clock = GetTime();
    auto best = m_managedSegments.end();
    float bestScore = 0.0f;
    for (auto it = m_managedSegments.begin(); it != m_managedSegments.end(); ++it)
    {
        if ((*it)->GetKind() != kind || (*it)->GetIntensity() != intensity)
            continue;
        const float score = DrawChance() * static_cast<float>(clock - (*it)->startTime);
        if (best == m_managedSegments.end() || score > bestScore)
        {
            best = it;
            bestScore = score;
        }
    }
    if (best == m_managedSegments.end())
        return false;
    RMMusicSegment* segment = *best;
    VX5SoundHandleBase* handle = segment->GetHandle();
    const uint32_t end = segment->GetNextStart(t);
    if (handle->IsPlaying(true))
    {
        // The fade reaches silence just as the stop falls due. The segment leaves the list at
        // once, but its queued actions keep it busy and so out of the choice for new layers.
        handle->AddAction(new VX5SoundActionFade(handle, Silence, clock, end));
        handle->AddAction(new VX5SoundActionStop(handle, end));
        Trace(VX5FormatString("Fading Segment from %d till %d, %s\n", clock, end, segment->GetFile().c_str()));
    }
    else
    {
        handle->Stop();
        handle->ClearActions();
        Trace(VX5FormatString("Cancelling Segment %s\n", segment->GetFile().c_str()));
    }
    m_managedSegments.erase(best);
    t = end;
    return true;
}

bool RMMusicComposer::Think(float frameTime)
{
    const VX5ProfilerScope thinking("RMMusicComposer::Think", __LINE__);
    const uint32_t clock = GetTime();
    const uint32_t position = clock - m_loopStart;
    // Integer division numbers the bars. This is worked out before the loop start moves, because
    // m_lastLoopPosition was measured from the same start.
    const bool barChange = position / BarLength != m_lastLoopPosition / BarLength;
    if (barChange)
        Trace(VX5FormatString("Loop Time: %d, Sound Time: %d\n", position, clock));
    if (position >= m_loopLength)
    {
        m_evaluatedThisLoop = false;
        // Adding the length, instead of taking the clock, keeps late frames from shifting the
        // grid: a start of 10000 and a length of 64000 give 74000 even when the frame comes at
        // 74016.
        m_loopStart += m_loopLength;
        if (m_pendingSection != m_currentSection)
        {
            StopManagedSegments();
            m_currentSection = m_pendingSection;
            m_sectionStartTime = clock;
            if (m_currentSection != nullptr)
                m_loopLength = m_currentSection->GetLoopLength();
        }
    }
    {
        const VX5ProfilerScope updating("updatesegments", __LINE__);
        if (SoundDetail() == 0)
            StopManagedSegments();
        for (auto it = m_managedSegments.begin(); it != m_managedSegments.end();)
        {
            RMMusicSegment* segment = *it;
            VX5SoundHandleBase* handle = segment->GetHandle();
            // Refreshed while the segment is managed, so its idle time in PickSegment counts from
            // when it left the list.
            segment->lastActive = clock;
            if (handle->IsFinished())
            {
                handle->ClearActions();
                handle->SkipAction();
                it = m_managedSegments.erase(it);
            }
            else if (IsBusy(handle))
            {
                handle->RefreshVolume();
                ++it;
            }
            else
                it = m_managedSegments.erase(it);
        }
        // A one-shot play dropped as late leaves its handle finished with the play queued; reset
        // like a managed one, the segment returns to the candidates instead of leaving the music.
        for (const RMMusicSection* section : {m_currentSection, m_universalSection.get()})
            for (int32_t kind = 0; section != nullptr && kind < RMMusicSegmentKindCount; ++kind)
                for (int32_t i = 0; i < RMMusicIntensityCount; ++i)
                    for (const std::unique_ptr<RMMusicSegment>& segment : section->GetSegments(kind, i))
                        if (segment->GetHandle() != nullptr && segment->GetHandle()->IsFinished())
                        {
                            segment->GetHandle()->ClearActions();
                            segment->GetHandle()->SkipAction();
                        }
    }
    const RMMusicComposition* composition = GetComposition(m_intensity);
    if (m_currentSection != nullptr && composition != nullptr && SoundDetail() != 0)
    {
        const VX5ProfilerScope updating("updatesection", __LINE__);
        m_currentSection->CacheSegments(m_intensity);
        // Unsigned: a loop shorter than a bar never reaches its last eight seconds.
        if (m_intensityChanged || (!m_evaluatedThisLoop && clock - m_loopStart > m_loopLength - BarLength))
            EvaluateLayers();
    }
    TryFill(barChange, frameTime);
    // Measured from the loop start as it now stands, which may have moved in this call.
    m_lastLoopPosition = clock - m_loopStart;
    return true;
}

// Think has checked that there is a current section and a composition; neither is tested here. For
// each kind and intensity a layer count is drawn and the managed segments are brought toward it:
// with 3 managed and 1 wanted, two are retired.
void RMMusicComposer::EvaluateLayers()
{
    const RMMusicComposition* composition = GetComposition(m_intensity);
    const uint32_t clock = GetTime();
    for (const int32_t kind : {RMMusicSegmentTheme, RMMusicSegmentPercussion})
        for (int32_t i = RMMusicIntensityCalm; i < RMMusicIntensityCount; ++i)
        {
            const uint32_t wanted =
                m_pendingSection != m_currentSection ? 0 : composition->GetLayerCount(kind, i);
            const auto have = static_cast<uint32_t>(
                std::count_if(m_managedSegments.begin(), m_managedSegments.end(), [kind, i](const RMMusicSegment* s) {
                    return s->GetKind() == kind && s->GetIntensity() == i;
                }));
            for (uint32_t n = have; n < wanted; ++n)
            {
                RMMusicSegment* segment = m_currentSection->PickSegment(kind, i, false);
                if (segment == nullptr)
                    break;
                // After an intensity change percussion joins at once; at the end of a loop it
                // waits for the grid. A started segment is busy, so the next pass picks another.
                StartSegment(segment, clock, !m_intensityChanged);
            }
            // Spreads the endings out. With the clock at 27000, a loop start of 10000 and
            // durations of 8000, the first ends at 34000, the grid point after 31000, and the
            // second at 42000, the one after 36000.
            uint32_t t = clock + 4000;
            for (uint32_t n = wanted; n < have; ++n)
            {
                RetireSegment(kind, i, t);
                t += 2000;
            }
        }
    m_evaluatedThisLoop = true;
    // Cleared last because the StartSegment calls above read it.
    m_intensityChanged = false;
}

void RMMusicComposer::TryFill(bool barChange, float frameTime)
{
    // Comes before the early return, so time without music also counts toward the next fill.
    m_fillTimer += frameTime / 1000.0f;
    const RMMusicComposition* composition = GetComposition(m_intensity);
    if (!barChange || m_currentSection == nullptr || composition == nullptr || SoundDetail() == 0)
        return;
    // The chance rises evenly from 0 at the minimum to 1 at the maximum: with 20 and 60, a timer
    // of 30 gives 0.25. Below the minimum it is negative and no fill starts. Only a bar change
    // gets this far, so the draw does not depend on the frame rate.
    const float chance = (m_fillTimer - composition->GetFillMinTime()) /
                         (composition->GetFillMaxTime() - composition->GetFillMinTime());
    if (!(chance > DrawChance()))
        return;
    RMMusicSegment* fill = m_currentSection->PickSegment(RMMusicSegmentFill, composition->GetFillIntensity(), false);
    // The timer restarts only when a fill was started; otherwise the chance keeps growing until
    // the next bar.
    if (fill != nullptr && StartSegment(fill, GetTime(), true))
        m_fillTimer = 0.0f;
}
