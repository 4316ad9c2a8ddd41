// RMSoundDesigner: construction, loading of the sound design, the group index, the curves and the GUI sounds.
#include "game/sound/RMSoundDesigner.h"

#include "game/app/RMApp.h"
#include "game/sound/RMObjectSoundLayer.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

// Loads the sound design from its definition files, keeps the results and answers look-ups by
// name, type or index. Init runs the loaders in a fixed order: composer, rolloff curves, shared
// groups, then object, environment and GUI sounds, which all read their files through
// ReadDefinitionFile. Curves and shared groups are optional, while a missing file of the other
// kinds makes Init return 0. Shared groups are held in one list with an index by name; sounds
// refer to them, so a reload refills a group in place and the groups are destroyed after the
// sounds. The static curve functions reach the designer through s_instance.
RMSoundDesigner* RMSoundDesigner::s_instance = nullptr;

namespace
{
void WriteStandardOutput(const char* line)
{
    std::fputs(line, stdout);
    // Flushed at once, so that the line is not left in the buffer if the process ends soon after a
    // failed load.
    std::fflush(stdout);
}
} // namespace

// Interpolates linearly between the two points around the distance, starting from an implied point
// (0, 0). With the points (10, -6) and (20, -12), distance 5 gives -3, distance 15 gives -6 + (-6
// * 5 / 10) = -9, and distance 25 keeps the last value, -12. The points must be in order of
// distance, since the walk stops at the first one beyond it.
float RolloffCurve::Evaluate(const std::vector<std::pair<float, float>>& points, float distance)
{
    if (points.empty())
        return 0.0f;
    float x0 = 0.0f;
    float y0 = 0.0f;
    for (const auto& [x, y] : points)
    {
        // The test x > x0 prevents a division by zero when the first point lies at 0 and the
        // distance is negative. Of two points at the same distance, the later one counts from that
        // distance on, which makes a step in the curve.
        if (x > distance)
            return x > x0 ? y0 + (y - y0) * (distance - x0) / (x - x0) : y0;
        x0 = x;
        y0 = y;
    }
    return y0;
}

RMSoundDesigner::RMSoundDesigner(RMApp* application)
    : m_application(application), m_cachingCursor(m_soundGroups.end())
{
    // The designer built last serves the static curve functions.
    s_instance = this;
}

// The order matters: Shutdown drops the sounds that refer to shared groups, then the index drops
// its links, and only then are the groups themselves destroyed.
RMSoundDesigner::~RMSoundDesigner()
{
    Shutdown();
    // An older designer that is destroyed after a newer one was built must not unhook the newer
    // one.
    if (s_instance == this)
        s_instance = nullptr;
    m_groupIndex.clear();
    m_soundGroups.clear();
}

// Drops everything loaded except the shared groups and their index, which stay until the
// destructor. Calling it again does no harm, as each step only empties what it finds, and the
// destructor relies on that.
int32_t RMSoundDesigner::Shutdown()
{
    ClearRolloffCurves();
    m_composer.reset();
    ClearObjectSounds();
    ClearEnvironmentSounds();
    ClearGUISounds();
    return 1;
}

int32_t RMSoundDesigner::Init()
{
    m_composer = std::make_unique<RMMusicComposer>(this);
    VX5ConfigNode composer(m_application, "composer");
    if (!ReadDefinitionFile(RMMusicComposer::File, "composer", composer, true))
    {
        WriteStandardOutput("Error Loading Composer File\n");
        return 0;
    }
    if (!m_composer->Parse(&composer))
        return 0;
    // Curves come before the groups and sounds, so that a curve name looked up through
    // CurveIndexOf during the later loads finds a filled table. Neither of these two calls reports
    // a missing file, but a bad value in them raises an exception that leaves Init.
    LoadRolloffCurves();
    LoadSoundGroups(false);
    // The first loader that fails stops the rest. What was loaded before it stays in place until
    // Shutdown.
    if (LoadObjectSounds(false) == 0 || LoadEnvironmentSounds(false) == 0 || LoadGUISounds(false) == 0)
        return 0;
    return 1;
}

// Returns true only when the document was loaded into the node. A VX5Exception raised while
// reading the file ends here as a log line and false; errors raised later, while a caller picks
// values out of the node, are not caught here. logMissing silences only the case of a file that
// can't be opened, so a damaged optional file is still logged.
bool RMSoundDesigner::ReadDefinitionFile(const wchar_t* file, const std::string& root, VX5ConfigNode& into,
                                         bool logMissing) const
{
    constexpr uint32_t ReadFlags = VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary;
    VX5FileManager* files = m_application != nullptr ? m_application->GetFileManager() : nullptr;
    if (files == nullptr)
        return false;
    const VX5ConfigFilePtr stream(files->LoadFile(VX5FileReference(file), ReadFlags));
    if (stream == nullptr)
    {
        if (logMissing)
            VX5WriteLog("Sound design: " + VX5ToNarrow(file) + " could not be opened.");
        return false;
    }
    try
    {
        if (into.Load(stream.get(), root, 0) != 0)
            return true;
        VX5WriteLog("Sound design: " + VX5ToNarrow(file) + " holds no '" + root + "' document.");
    }
    catch (const VX5Exception& error)
    {
        VX5WriteLog("Sound design: " + VX5ToNarrow(file) + " could not be read: " + VX5ToNarrow(error.GetMessage()));
    }
    return false;
}

// ---- Rolloff curves ----

void RMSoundDesigner::LoadRolloffCurves()
{
    constexpr uint32_t ReadFlags = VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary;
    VX5FileManager* files = m_application != nullptr ? m_application->GetFileManager() : nullptr;
    if (files == nullptr)
        return;
    {
        // A file that cannot be opened keeps the table as it is.
        const VX5ConfigFilePtr probe(files->LoadFile(VX5FileReference(RolloffCurveFile), ReadFlags));
        if (probe == nullptr)
            return;
    }
    // From here on the old table is gone. If the document can't be read or a point is refused, the
    // table stays empty rather than keeping the old curves.
    ClearRolloffCurves();
    VX5ConfigNode root(m_application, "rolloffcurves");
    if (!ReadDefinitionFile(RolloffCurveFile, "rolloffcurves", root, false))
        return;
    // Collected apart and moved into the table at the end, so an error in a later curve never
    // leaves a half-filled table.
    std::vector<std::unique_ptr<RolloffCurve>> curves;
    root.Rewind();
    while (root.NextChild("rolloffcurve"))
    {
        VX5ConfigNode& entry = *root.CurrentChild();
        auto curve = std::make_unique<RolloffCurve>();
        curve->name = entry.GetAttribute("name");
        // Starting at 0 also refuses a negative first distance. Equal distances pass: 0, 10, 10,
        // 20 is accepted, while 0, 10, 5 raises.
        float previous = 0.0f;
        entry.Rewind();
        while (entry.NextChild("pt"))
        {
            float point[2] = {0.0f, 0.0f};
            entry.ReadChildFloats(point, 2);
            if (!std::isfinite(point[0]) || !std::isfinite(point[1]))
                VX5_THROW(VX5Exception, VX5FormatString("Rolloff curve '%s': the value of 'pt' is not a finite number.",
                                                        curve->name.c_str()));
            // The evaluation walks the points from the implicit (0, 0) outwards.
            if (point[0] < previous)
                VX5_THROW(VX5Exception,
                          VX5FormatString("Rolloff curve '%s': distances must rise.", curve->name.c_str()));
            previous = point[0];
            curve->points.emplace_back(point[0], point[1]);
        }
        curves.push_back(std::move(curve));
    }
    m_rolloffCurves = std::move(curves);
}

// The index is the curve's position in the file, so it holds only until the curves are loaded
// again. Names are compared with case, and the first of two equal names wins.
int32_t RMSoundDesigner::CurveIndex(const std::string& name) const
{
    for (size_t i = 0; i < m_rolloffCurves.size(); ++i)
        if (m_rolloffCurves[i]->name == name)
            return static_cast<int32_t>(i);
    VX5_THROW(VX5Exception, VX5FormatString("Unknown rolloff curve: %s.", name.c_str()));
}

float RMSoundDesigner::EvaluateCurve(int32_t index, float distance) const
{
    // The sign is tested before the cast, which would turn a negative index into a huge one. After
    // the curves are cleared the count is 0, so an index kept from before raises here.
    if (index < 0 || static_cast<size_t>(index) >= m_rolloffCurves.size())
        VX5_THROW(VX5Exception, VX5FormatString("CurveIndex %d exceeds number of curves %d.", index,
                                                static_cast<int32_t>(m_rolloffCurves.size())));
    return RolloffCurve::Evaluate(m_rolloffCurves[static_cast<size_t>(index)]->points, distance);
}

void RMSoundDesigner::ClearRolloffCurves()
{
    m_rolloffCurves.clear();
}

int32_t RMSoundDesigner::CurveIndexOf(const std::string& name)
{
    // Without a designer there are no curves, so the caller gets the same error as for an unknown
    // name.
    if (s_instance == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Unknown rolloff curve: %s.", name.c_str()));
    return s_instance->CurveIndex(name);
}

float RMSoundDesigner::EvaluateCurveOf(int32_t index, float distance)
{
    if (s_instance == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("CurveIndex %d exceeds number of curves %d.", index, 0));
    return s_instance->EvaluateCurve(index, distance);
}

// ---- Shared sound groups ----

void RMSoundDesigner::LoadSoundGroups(bool reload)
{
    constexpr uint32_t ReadFlags = VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary;
    VX5FileManager* files = m_application != nullptr ? m_application->GetFileManager() : nullptr;
    if (files == nullptr)
        return;
    {
        const VX5ConfigFilePtr probe(files->LoadFile(VX5FileReference(SoundGroupFile), ReadFlags));
        // Without the file, the groups and the state of background caching stay untouched.
        if (probe == nullptr)
            return;
    }
    VX5ConfigNode root(m_application, "soundgroupcache");
    if (ReadDefinitionFile(SoundGroupFile, "soundgroupcache", root, false))
        LoadSoundGroups(root, reload);
    // Groups are only appended or reloaded in place, so the caching cursor stays valid.
    m_pendingSound = -1;
    // Reached whenever the file could be opened, even if its content could not be read.
    m_backgroundCaching = true;
}

// Adds new groups and, on a reload, refills known ones at their old address, so that pointers held
// by sound layers stay good. Without reload a repeated name raises, and the groups read before it
// remain in the list. Groups that a reloaded file no longer names are kept.
void RMSoundDesigner::LoadSoundGroups(VX5ConfigNode& root, bool reload)
{
    VX5SoundManager* sounds = m_application != nullptr ? m_application->GetSoundManager() : nullptr;
    root.Rewind();
    while (root.NextChild("soundgroup"))
    {
        VX5ConfigNode& entry = *root.CurrentChild();
        const std::string name = entry.GetAttribute("name");
        if (RMSoundGroup* known = FindSoundGroup(name).Get())
        {
            if (!reload)
                VX5_THROW(VX5Exception, VX5FormatString("Sound group already defined: %s", name.c_str()));
            known->Clear();
            known->Load(entry);
            continue;
        }
        auto group = std::make_unique<RMSoundGroup>(sounds);
        // Loaded before it joins the list, so a group whose loading raises is freed and never
        // becomes visible to look-ups.
        group->Load(entry);
        AddSharedGroup(std::move(group));
    }
}

RMSoundDesigner::SoundGroupLink RMSoundDesigner::AddSharedGroup(std::unique_ptr<RMSoundGroup> group)
{
    if (group == nullptr || group->GetName().empty())
        VX5_THROW(VX5Exception, "Error adding sound group. Shared sound groups must have names.");
    // Copied first, because release() leaves the pointer null and the index still needs the name
    // afterwards. From the push_back on, the list owns the group.
    const std::string name = group->GetName();
    SoundGroupLink link(m_soundGroups.push_back(group.release()));
    m_groupIndex.emplace(name, link);
    return link;
}

// Resolves a reference to a shared group by the node's name and raises if there is none, so the
// returned link is valid. With reload, the referring node's own content replaces that of the
// shared group, which every other user of the group then hears too.
RMSoundDesigner::SoundGroupLink RMSoundDesigner::FindSoundGroup(VX5ConfigNode& node, bool reload)
{
    const std::string name = node.GetAttribute("name");
    SoundGroupLink found = FindSoundGroup(name);
    if (!found.IsValid())
        VX5_THROW(VX5Exception, VX5FormatString("Sound Group not found: %s", name.c_str()));
    if (reload)
    {
        found->Clear();
        if (found->Load(node) != 1)
            VX5_THROW(VX5Exception, VX5FormatString("Parsing Error: Error re-loading sound group: %s", name.c_str()));
    }
    return found;
}

RMSoundDesigner::SoundGroupLink RMSoundDesigner::FindSoundGroup(const std::string& name) const
{
    const auto it = m_groupIndex.find(name);
    // An entry whose group has gone counts as not found. The result is then an empty link, which
    // callers must test before use.
    return it != m_groupIndex.end() && it->second.IsValid() ? it->second : SoundGroupLink();
}

// Writes the whole cache to a temporary file beside the target and moves it over the target only
// when complete, so a failed write leaves the old cache readable.
void RMSoundDesigner::SaveSoundGroupCache()
{
    VX5FileManager* files = m_application != nullptr ? m_application->GetFileManager() : nullptr;
    if (files == nullptr)
        return;
    std::string text = "<soundgroupcache>\n";
    for (auto it = m_soundGroups.begin(); it != m_soundGroups.end(); ++it)
        it->Save(text);
    text += "</soundgroupcache>";

    const std::wstring target = SoundGroupFile;
    const std::wstring temporary = target + L".tmp";
    VX5File* file = files->LoadFile(VX5FileReference(temporary),
                                    VX5FileSystem::OpenWrite | VX5FileSystem::OpenBinary);
    if (file == nullptr)
    {
        VX5WriteLog("Sound group cache: " + VX5ToNarrow(target) + " could not be written.");
        return;
    }
    const bool written = file->WriteRaw(static_cast<uint32_t>(text.size()), text.data()) == text.size();
    // The file system is fetched while the file object still exists, since the move needs it after
    // the file is deleted. It is null when the file does not belong to a Win32 file system, and
    // the move is then skipped.
    auto* folder = dynamic_cast<VX5Win32FileSystem*>(file->GetOwner());
    // Closed before the move, as Windows normally refuses to rename a file that is still open for
    // writing.
    file->Close();
    delete file;
    // Evaluated from left to right: a short write never reaches Move, so an incomplete file can't
    // replace the good one.
    if (!written || folder == nullptr || !folder->Move(temporary, target))
    {
        if (folder != nullptr)
            folder->Delete(temporary);
        VX5WriteLog("Sound group cache: " + VX5ToNarrow(target) + " could not be written; the old file stays.");
    }
}

// ---- Definition loaders ----

int32_t RMSoundDesigner::LoadObjectSounds(bool reload)
{
    // The slots are not emptied first, so a type that the file does not define keeps the sound it
    // had.
    return LoadRecords(ObjectSoundFile, "Error Loading Object Sound File\n", "objectsound",
                       [this, reload](VX5ConfigNode& node) {
                           auto sound = std::make_unique<RMObjectSound>(m_application);
                           // An entry of an unknown type is skipped; a later entry of a type
                           // replaces the earlier one.
                           if (sound->Load(&node, reload) == 1)
                               m_objectSounds[static_cast<size_t>(sound->GetType())] = std::move(sound);
                       });
}

// Shared walk of the object, environment and GUI files: calls read once for each matching record.
// It returns 0 only when the file can't be read; a record that read turns down does not change the
// result. An exception from read ends the walk and leaves the records stored so far.
int32_t RMSoundDesigner::LoadRecords(const wchar_t* file, const char* missing, const std::string& element,
                                     const std::function<void(VX5ConfigNode&)>& read)
{
    VX5ConfigNode root(m_application, "");
    if (!ReadDefinitionFile(file, "", root, true))
    {
        WriteStandardOutput(missing);
        return 0;
    }
    // Any root: the records are the children of the document's element, whatever its name, in
    // file order.
    root.Rewind();
    while (root.NextChild(""))
    {
        VX5ConfigNode& document = *root.CurrentChild();
        document.Rewind();
        while (document.NextChild(element))
            read(*document.CurrentChild());
    }
    return 1;
}

int32_t RMSoundDesigner::LoadEnvironmentSounds(bool reload)
{
    // The map's regions name the sounds by their position in the file.
    return LoadRecords(EnvSoundFile, "Error Loading environment Sound File\n", "envsound",
                       [this, reload](VX5ConfigNode& node) {
                           auto sound = std::make_unique<RMEnvSound>(m_application);
                           if (sound->Parse(&node, reload))
                               m_envSounds.push_back(std::move(sound));
                       });
}

// The reload flag makes no difference here, because each accepted record replaces the one in its
// type's slot as a whole.
int32_t RMSoundDesigner::LoadGUISounds(bool)
{
    return LoadRecords(GUISoundFile, "Error Loading GUI Sound File\n", "guisound", [this](VX5ConfigNode& node) {
        auto record = std::make_unique<RMGUISound>(m_application);
        if (record->Load(&node))
            m_guiSounds[static_cast<size_t>(record->GetType())] = std::move(record);
    });
}

void RMSoundDesigner::ClearObjectSounds()
{
    for (std::unique_ptr<RMObjectSound>& sound : m_objectSounds)
        sound.reset();
}

RMObjectSound* RMSoundDesigner::GetObjectSound(int32_t type) const
{
    // Null both for a type outside the slots and for one without a definition, so callers need a
    // single test.
    return type >= 0 && static_cast<uint32_t>(type) < ObjectSoundSlots ? m_objectSounds[static_cast<size_t>(type)].get()
                                                                       : nullptr;
}

// Sets the mute state of each layer whose name, or class with byClass, is in the list, compared
// with case. An empty list means all layers, so passing one with muted false unmutes everything.
void RMSoundDesigner::MuteObjectLayers(const std::vector<std::string>& names, bool byClass, bool muted)
{
    for (const std::unique_ptr<RMObjectSound>& sound : m_objectSounds)
        if (sound != nullptr)
            for (const std::unique_ptr<RMObjectSoundLayerBase>& layer : sound->GetLayers())
            {
                const std::string& key = byClass ? layer->GetClass() : layer->GetName();
                if (names.empty() || std::find(names.begin(), names.end(), key) != names.end())
                    layer->SetMuted(muted);
            }
}

void RMSoundDesigner::SoloObjectLayers(const std::vector<std::string>& names, bool byClass)
{
    MuteObjectLayers({}, byClass, true);
    // Without this test an empty list would unmute all layers again. Soloing "wind" among "wind"
    // and "rain" leaves only "rain" muted; soloing nothing leaves both muted.
    if (!names.empty())
        MuteObjectLayers(names, byClass, false);
}

void RMSoundDesigner::ClearEnvironmentSounds()
{
    // The regions belong to the running game; the sounds only refer to them.
    m_envSounds.clear();
}

void RMSoundDesigner::ClearGUISounds()
{
    for (std::unique_ptr<RMGUISound>& sound : m_guiSounds)
        sound.reset();
}

const RMGUISound* RMSoundDesigner::GetGUISound(int32_t type) const
{
    return type >= 0 && static_cast<uint32_t>(type) < GUISoundSlots ? m_guiSounds[static_cast<size_t>(type)].get()
                                                                    : nullptr;
}

// Does nothing for NoType or while advanced sound detail is off, and these tests come before the
// look-up, so an undefined type raises only when sound is on. A record without a group, or a group
// that picks no sound, stays silent without an error.
void RMSoundDesigner::PlayGUISound(int32_t type)
{
    if (type == RMGUISound::NoType || m_application == nullptr)
        return;
    const RMSettings& settings = m_application->GetSettings();
    if (settings.advancedSoundDetail == RMSettings::AdvancedSoundDetail::Off)
        return;
    const RMGUISound* record = GetGUISound(type);
    if (record == nullptr)
        VX5_THROW(VX5Exception, "Error playing gui sound. Invalid sound type, or sound type node defined.");
    const RMSoundGroup* group = record->GetSoundGroup();
    VX5SoundManager* sounds = m_application->GetSoundManager();
    if (group == nullptr || sounds == nullptr)
        return;
    const int32_t sound = group->PickSound();
    if (sound < 0)
        return;
    // The four parts are added, not multiplied, so 0 leaves the level unchanged: -6, -3, 0 and -1
    // give -10.
    const float volume = settings.masterVolume + settings.guiVolume + m_guiLevel + record->GetVolume();
    sounds->PlaySound(static_cast<uint32_t>(sound), volume, nullptr, nullptr, L"");
}
