// RMSoundGroup: loading, saving, picking and the caching marks of a group.
#include "game/sound/RMSoundGroup.h"

#include "game/app/RMApp.h"
#include "game/sound/RMObjectSound.h"
#include "game/sound/RMSoundDesigner.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace
{
// The strings of the node's current child (a string list); empty without one.
std::vector<std::string> ChildStrings(const VX5ConfigNode& node)
{
    std::vector<std::string> strings;
    const VX5ConfigNode* child = node.CurrentChild();
    if (child == nullptr)
        return strings;
    for (uint32_t i = 0; i < child->GetValueCount(); ++i)
    {
        std::string text;
        if (child->ReadValueAt(i, &text, VX5ValueKindString, 0))
            strings.push_back(text);
    }
    return strings;
}

// The names of the set bits, lowest first, joined by ", ".
template <class NameOf> std::string BitNames(uint32_t bits, NameOf nameOf)
{
    std::string names;
    // The mask becomes 0 once bit 31 is shifted out, which ends the loop. Bits 0x5 call nameOf
    // with 1 and then with 4.
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
        if ((bits & bit) != 0)
            names += (names.empty() ? "" : ", ") + nameOf(bit);
    return names;
}

// A path compared ignoring case, either separator counting as one.
std::string PathKey(const std::string& path)
{
    std::string key = path;
    VX5StringToLower(key);
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

// The ceiling as a 32-bit count; a negative one (a lod point's default y) reads as a huge unsigned
// count, which keeps every entry.
uint32_t PlayCountFrom(float wanted)
{
    // Clamped as a double because a float cannot hold 4294967295 exactly, and converting a value
    // outside the integer's range is undefined. So 2.1 gives 3, and -1 goes through int32_t to
    // 4294967295.
    const double count = std::clamp(std::ceil(static_cast<double>(wanted)), -2147483648.0, 4294967295.0);
    return count < 0.0 ? static_cast<uint32_t>(static_cast<int32_t>(count)) : static_cast<uint32_t>(count);
}

// The text is passed as an argument, so a percent sign in a name or path is copied as it stands.
// The format has to hold exactly one %s.
void AppendFormat(std::string& out, const char* format, const std::string& text)
{
    out += VX5FormatString(format, text.c_str());
}
} // namespace

RMSoundGroup::RMSoundGroup(VX5SoundManager* soundManager) : m_soundManager(soundManager)
{
}

uint32_t RMSoundGroup::Load(VX5ConfigNode& node)
{
    if (!m_sounds.empty())
        VX5_THROW(VX5Exception, "Error initializing sound group. Sound group already has sounds.");
    m_name = node.GetAttribute("name");
    LoadKeys(node);
    node.Rewind();
    while (node.NextChild("sound"))
        LoadSound(*node.CurrentChild());
    // Save writes "false" here, which keeps the stored weights; with another value the weights
    // read from the sounds are replaced.
    if (node.GetAttribute("normalize") != "false")
        Normalize();
    // Compared after the wildcards are expanded, so files count, not "sound" children. The minimum
    // starts at 1, so a group that ends up without entries is refused unless "mintocache" has set
    // it to 0.
    if (m_minToCache > m_sounds.size())
        VX5_THROW(VX5Exception, VX5FormatString("Error initializing sound group: %s. Min sounds to cache exceeds "
                                                "number of defined soudns.",
                                                m_name.c_str()));
    UpdatePlayCount();
    return 1;
}

void RMSoundGroup::LoadKeys(VX5ConfigNode& node)
{
    if (node.FirstChild("mintocache"))
    {
        int32_t count = 0;
        if (node.ReadChildInts(&count, 1))
            m_minToCache = static_cast<uint32_t>(count);
    }
    if (node.FirstChild("streamonly"))
        node.ReadChildBool(m_streamOnly);
    if (node.FirstChild("minsize"))
        ReadFinite(node, "minsize", &m_minSize, 1);
    if (node.FirstChild("maxsize"))
        ReadFinite(node, "maxsize", &m_maxSize, 1);
    if (node.FirstChild("probability"))
        ReadFinite(node, "probability", &m_probability, 1);
    if (node.FirstChild("flags"))
        m_flags |= RMReadConditionBits(node);
    if (node.FirstChild("notflags"))
        m_notFlags |= RMReadConditionBits(node);
    node.Rewind();
    while (node.NextChild("lod"))
    {
        // A point with one value keeps the default y, which reads as "all entries".
        float point[2] = {0.0f, -1.0f};
        ReadFinite(node, "lod", point, std::min<uint32_t>(2, node.CurrentChild()->GetValueCount()));
        m_lodPoints.emplace_back(point[0], point[1]);
    }
    if (node.FirstChild("volume"))
        ReadFinite(node, "volume", &m_volume, 1);
    if (node.FirstChild("rollofftype"))
    {
        std::string curve;
        node.ReadChildString(curve);
        m_rolloffCurve = RMSoundDesigner::CurveIndexOf(curve);
    }
    // One point here is enough to make VolumeAt ignore the curve chosen by "rollofftype".
    node.Rewind();
    while (node.NextChild("custrolloff"))
    {
        float point[2] = {0.0f, 0.0f};
        ReadFinite(node, "custrolloff", point, 2);
        m_customRolloff.emplace_back(point[0], point[1]);
    }
}

// All count floats are checked after the read, so out has to come in initialised; the callers pass
// their defaults. A NaN weight must not get through: PickEntry tests !(weight < r), which is true
// for NaN, so such an entry would match every draw.
void RMSoundGroup::ReadFinite(const VX5ConfigNode& node, const char* key, float* out, uint32_t count) const
{
    node.ReadChildFloats(out, count);
    for (uint32_t i = 0; i < count; ++i)
        if (!std::isfinite(out[i]))
            VX5_THROW(VX5Exception, VX5FormatString("Error initializing sound group: %s. The value of '%s' is not a "
                                                    "finite number.",
                                                    m_name.c_str(), key));
}

// One "sound" child can add no entry, one or many, all with the same weight and channels. The
// wildcard is on unless the attribute says "false", so a plain file name goes through the listing
// too and adds nothing when no file matches.
void RMSoundGroup::LoadSound(VX5ConfigNode& sound)
{
    const bool wildcard = sound.GetAttribute("wildcard") != "false";
    std::string file;
    if (sound.FirstChild("file"))
        sound.ReadChildString(file);
    float weight = 0.0f;
    if (sound.FirstChild("weight"))
        ReadFinite(sound, "weight", &weight, 1);
    uint32_t channels = 0;
    if (sound.FirstChild("channels"))
        for (const std::string& speaker : ChildStrings(sound))
            channels |= VX5SoundManager::SpeakerMaskFromName(speaker);
    if (file.empty())
    {
        VX5WriteLog("Sound group '" + m_name + "': a sound without a file is left out.");
        return;
    }
    VX5App* application = m_soundManager != nullptr ? m_soundManager->GetApplication() : nullptr;
    if (wildcard && application != nullptr && application->GetFileManager() != nullptr)
    {
        for (const std::string& path : ListMatches(file))
            AddEntry(path, weight, channels);
        return;
    }
    // Reached with the wildcard off, or when there is no file manager to list with; the text is
    // then taken as one literal path.
    AddEntry(file, weight, channels);
}

// Relies on LoadSound having checked the sound manager, its application and the file manager,
// since all three are used here without a test.
std::vector<std::string> RMSoundGroup::ListMatches(const std::string& pattern) const
{
    const std::wstring widePattern = VX5ToWide(pattern);
    std::list<VX5FileReference> found;
    m_soundManager->GetApplication()->GetFileManager()->List(widePattern, L"", false, found);
    VX5Win32FileSystem cache(m_soundManager->GetSoundCacheFolder());
    VX5FileSystem::FileNameInserter<std::list<VX5FileReference>> inserter(&found);
    cache.List(widePattern, L"", false, inserter);

    std::vector<std::string> paths;
    for (const VX5FileReference& reference : found)
        paths.push_back(VX5ToNarrow(reference.path));
    // Sorting brings equal keys side by side, as std::unique only drops neighbours. The stable
    // sort leaves equal keys in the order found, so the spelling found first is kept: a file
    // present both in the mounted systems and in the cache folder gives one entry.
    std::stable_sort(paths.begin(), paths.end(),
                     [](const std::string& a, const std::string& b) { return PathKey(a) < PathKey(b); });
    paths.erase(std::unique(paths.begin(), paths.end(),
                            [](const std::string& a, const std::string& b) { return PathKey(a) == PathKey(b); }),
                paths.end());
    return paths;
}

void RMSoundGroup::AddEntry(const std::string& path, float weight, uint32_t channels)
{
    if (m_soundManager == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error initializing sound group: %s. There is no sound manager for "
                                                "its sounds.",
                                                m_name.c_str()));
    SoundGroupEntry entry;
    entry.soundId = m_soundManager->RegisterSound(path, true);
    entry.file = path;
    entry.weight = weight;
    entry.channels = channels;
    // A sound that is already loaded starts out playable. m_cachedCount has to equal the number of
    // entries marked cached, here as in MarkCached, ReleaseSurplus and Clear.
    const VX5Sound* sound = m_soundManager->GetSoundByIndex(entry.soundId, true);
    entry.cached = sound != nullptr && sound->IsCached();
    if (entry.cached)
        ++m_cachedCount;
    m_sounds.push_back(std::move(entry));
}

uint32_t RMSoundGroup::Clear()
{
    // Values left untouched here, such as the volume and the minimum to cache, carry over into the
    // next Load when its node does not name them.
    m_sounds.clear();
    m_minSize = m_maxSize = 1.0f;
    m_cachedCount = 0;
    m_flags = m_notFlags = 0;
    m_probability = 1.0f;
    m_lodPoints.clear();
    m_customRolloff.clear();
    return 1;
}

void RMSoundGroup::Save(std::string& out) const
{
    // normalize="false" here and wildcard="false" on each sound make Load take the weights and
    // paths as written, without recomputing shares or listing files again.
    AppendFormat(out, "\t<soundgroup name=\"%s\" normalize=\"false\">\n", VX5EscapeXMLMarkup(m_name));
    out += VX5FormatString("\t\t<minsize>%.2f</minsize>\n", m_minSize);
    out += VX5FormatString("\t\t<maxsize>%.2f</maxsize>\n", m_maxSize);
    out += VX5FormatString("\t\t<probability>%.2f</probability>\n", m_probability);
    const auto layerName = [](uint32_t bit) { return RMObjectSound::LayerTypeToName(bit); };
    if (m_flags != 0)
        AppendFormat(out, "\t\t<flags type=\"stringlist\">%s</flags>\n", BitNames(m_flags, layerName));
    if (m_notFlags != 0)
        AppendFormat(out, "\t\t<notflags type=\"stringlist\">%s</notflags>\n", BitNames(m_notFlags, layerName));
    for (const Point& point : m_lodPoints)
        out += VX5FormatString("\t\t<lod type=\"vector2d\">%.2f, %.2f</lod>\n", point.first, point.second);
    // The cache format has always gone on without a line break here.
    out += VX5FormatString("\t\t<volume>%.2f</volume>", m_volume);
    for (const Point& point : m_customRolloff)
        out += VX5FormatString("\t\t<custrolloff type=\"vector2d\">%.2f, %.2f</custrolloff>\n", point.first,
                               point.second);
    for (const SoundGroupEntry& entry : m_sounds)
    {
        out += "\t\t<sound wildcard=\"false\">\n";
        AppendFormat(out, "\t\t\t<file>%s</file>\n", VX5EscapeXMLMarkup(entry.file));
        out += VX5FormatString("\t\t\t<weight>%.2f</weight>\n", entry.weight);
        if (entry.channels != 0)
            AppendFormat(out, "\t\t\t<channels type=\"stringlist\">%s</channels>\n",
                         BitNames(entry.channels, VX5SoundManager::SpeakerNameFromMask));
        out += "\t\t</sound>\n";
    }
    out += "\t</soundgroup>\n";
}

const SoundGroupEntry* RMSoundGroup::PickEntry() const
{
    // r runs from 0 to 0.999 in steps of a thousandth, and the first playable entry whose weight
    // is at least r wins, so the choice depends on list order. With four playable entries at 0.25,
    // 0.5, 0.75 and 1, r = 0.6 picks the third.
    const float r = static_cast<float>(VX5Rand() % 1000) / 1000.0f;
    for (const SoundGroupEntry& entry : m_sounds)
        if (IsPlayable(entry) && !(entry.weight < r))
            return &entry;
    return nullptr;
}

int32_t RMSoundGroup::PickSound() const
{
    const SoundGroupEntry* entry = PickEntry();
    return entry != nullptr ? static_cast<int32_t>(entry->soundId) : -1;
}

float RMSoundGroup::VolumeAt(float distance) const
{
    // Both terms are decibels, so they add: a rolloff of -12 with a volume of 3 gives -9, while 0
    // with 3 is cut to 0.
    const float rolloff = !m_customRolloff.empty() ? RolloffCurve::Evaluate(m_customRolloff, distance)
                                                   : RMSoundDesigner::EvaluateCurveOf(m_rolloffCurve, distance);
    return std::min(rolloff + m_volume, 0.0f);
}

int32_t RMSoundGroup::NextUncachedSound(bool skipFailed) const
{
    for (const SoundGroupEntry& entry : m_sounds)
    {
        if (entry.cached)
            continue;
        // The sound stays null without skipFailed or without a manager; the entry is then answered
        // without looking at a cache error.
        const VX5Sound* sound = skipFailed && m_soundManager != nullptr
                                    ? m_soundManager->GetSoundByIndex(entry.soundId, true)
                                    : nullptr;
        if (sound != nullptr && !sound->GetCacheError().empty())
            continue;
        return static_cast<int32_t>(entry.soundId);
    }
    return -1;
}

void RMSoundGroup::MarkCached(uint32_t soundId)
{
    SoundGroupEntry& entry = FindEntry(soundId);
    if (!entry.cached)
    {
        entry.cached = true;
        ++m_cachedCount;
    }
    Normalize();
}

void RMSoundGroup::ReleaseSurplus()
{
    if (m_sounds.empty())
        return;
    // Compared first because the unsigned difference would wrap when fewer are cached than wanted.
    // With 5 cached and a play count of 3, the last two marked entries lose their mark.
    // NextUncachedSound searches from the front, so both favour the leading entries.
    uint32_t excess = m_cachedCount > m_playCount ? m_cachedCount - m_playCount : 0;
    uint32_t cleared = 0;
    for (auto it = m_sounds.rbegin(); it != m_sounds.rend() && excess >= 1; ++it)
        if (it->cached)
        {
            it->cached = false;
            --excess;
            ++cleared;
        }
    m_cachedCount = m_cachedCount > cleared ? m_cachedCount - cleared : 0;
    Normalize();
}

void RMSoundGroup::Normalize()
{
    // Without a playable entry the step is 0, which avoids the division and leaves the weights at
    // 0. Otherwise the last playable entry stands at position n or later, so its weight is about 1
    // or more and PickEntry's largest r, 0.999, still finds a match.
    const size_t playable = static_cast<size_t>(
        std::count_if(m_sounds.begin(), m_sounds.end(), [this](const SoundGroupEntry& e) { return IsPlayable(e); }));
    const float step = playable == 0 ? 0.0f : 1.0f / static_cast<float>(playable);
    float weight = 0.0f;
    for (SoundGroupEntry& entry : m_sounds)
    {
        weight += step;
        entry.weight = weight;
    }
}

void RMSoundGroup::UpdatePlayCount()
{
    const auto* application =
        m_soundManager != nullptr ? dynamic_cast<const RMApp*>(m_soundManager->GetApplication()) : nullptr;
    const float variations =
        application != nullptr ? application->GetSettings().soundVariations : RMSettings().soundVariations;
    const auto entries = static_cast<uint32_t>(m_sounds.size());
    float wanted = 0.0f;
    // Ten entries at a setting of 0.25 want 2.5, which PlayCountFrom rounds up to 3.
    if (m_lodPoints.empty())
        wanted = static_cast<float>(entries) * variations;
    else
    {
        // The first point is the fallback; after that the last point in list order whose x is not
        // below the setting wins. With (1, 8), (0.5, 4), (0.25, 2) and a setting of 0.4, wanted
        // goes from 8 to 4 and stays there.
        wanted = m_lodPoints.front().second;
        for (const Point& point : m_lodPoints)
            if (!(point.first < variations))
                wanted = point.second;
    }
    // The cap gives "all entries" its number: a y of -1 becomes 4294967295 and is then cut to the
    // entry count.
    m_playCount = std::min(PlayCountFrom(wanted), entries);
}

SoundGroupEntry& RMSoundGroup::FindEntry(uint32_t soundId)
{
    for (SoundGroupEntry& entry : m_sounds)
        if (entry.soundId == soundId)
            return entry;
    VX5_THROW(VX5Exception, "Sound id not found in sound group.");
}

uint32_t RMSoundGroup::CacheAll()
{
    if (m_soundManager == nullptr)
        return 0;
    // Stops at the first failure without undoing the sounds already loaded. As the marks are not
    // touched, entries of a group that does not stream become pickable only once they are marked
    // cached.
    for (const SoundGroupEntry& entry : m_sounds)
    {
        VX5Sound* sound = m_soundManager->GetSoundByIndex(entry.soundId, true);
        if (sound == nullptr)
            return 0;
        sound->SetInMemory(true);
        try
        {
            if (!sound->Cache())
                return 0;
        }
        catch (const VX5Exception& error)
        {
            VX5WriteLog("Sound group '" + m_name + "': " + entry.file + " could not be loaded: " +
                        VX5ToNarrow(error.GetMessage()));
            return 0;
        }
    }
    return 1;
}

uint32_t RMReadConditionBits(const VX5ConfigNode& node)
{
    uint32_t bits = 0;
    for (const std::string& name : ChildStrings(node))
        bits |= RMObjectSound::LayerTypeFromName(name);
    return bits;
}
