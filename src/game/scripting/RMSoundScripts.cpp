// RMSoundScripts: the sound channel and match word tables, their binders and the channels' volume sources.
#include "game/scripting/RMSoundScripts.h"

#include "game/sound/RMSoundDesigner.h"
#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <array>

namespace
{
// Translates between the words of sound command lines and their enum values, and picks the volume
// callback for a channel. One table serves both directions for channels, searched from the front.
// The bound serializers wrap these lookups, converting between the wide text of a line and the
// table's narrow names.
struct EngineEntry
{
    const char* name;
    SoundScripts::SoundEngine engine;
};

// Reading order; "master" is another name of "all", which is what a channel is written as.
constexpr std::array<EngineEntry, 7> EngineNames = {{
    {"all", SoundScripts::SoundEngine::All},
    {"master", SoundScripts::SoundEngine::All},
    {"music", SoundScripts::SoundEngine::Music},
    {"objects", SoundScripts::SoundEngine::Objects},
    {"atmos", SoundScripts::SoundEngine::Atmos},
    {"gui", SoundScripts::SoundEngine::GUI},
    {"cutscene", SoundScripts::SoundEngine::Cutscene},
}};

// The one answer to a channel outside the table, spelt as scripts have always seen it.
constexpr const char* UnknownEngine = "Unnown Sound Engine";
} // namespace

SoundScripts::SoundEngine SoundScripts::EngineFromName(const std::string& name)
{
    for (const EngineEntry& entry : EngineNames)
        if (name == entry.name)
            return entry.engine;
    VX5_THROW(VX5ScriptException, UnknownEngine);
}

// The first entry with the value wins, so the order of the table matters: All is written as "all"
// because that row stands before "master". The returned pointer refers to a string literal and
// stays valid.
const char* SoundScripts::EngineName(SoundEngine engine)
{
    for (const EngineEntry& entry : EngineNames)
        if (entry.engine == engine)
            return entry.name;
    VX5_THROW(VX5ScriptException, UnknownEngine);
}

VX5SoundVolumeCallback SoundScripts::EngineVolumeSource(SoundEngine engine)
{
    switch (engine)
    {
    case SoundEngine::Objects:
        return &RMSoundDesigner::ObjectSoundVolume;
    case SoundEngine::Atmos:
        return &RMSoundDesigner::AtmosSoundVolume;
    case SoundEngine::GUI:
        return &RMSoundDesigner::GUISoundVolume;
    case SoundEngine::Cutscene:
        return &RMSoundDesigner::CutsceneSoundVolume;
    // These channels leave the switch for the master source below, which also answers a value
    // outside the enum; unlike EngineName, this method does not throw.
    case SoundEngine::All:
    case SoundEngine::Music:
        break;
    }
    return &RMSoundDesigner::MasterSoundVolume;
}

void VX5BoundSerializer<SoundScripts::SoundEngine>::DoToText(std::wstring& text)
{
    text = VX5ToWide(SoundScripts::EngineName(Object()));
}

void VX5BoundSerializer<SoundScripts::SoundEngine>::DoFromText(const std::wstring& text)
{
    // The lookup runs before the assignment, so an unknown word raises its error and leaves the
    // bound value as it was.
    Object() = SoundScripts::EngineFromName(VX5ToNarrow(text));
}

void VX5BoundSerializer<RMNameClass>::DoToText(std::wstring& text)
{
    // Any value other than Class is written as "name"; writing never raises an error here.
    text = Object() == RMNameClass::Class ? L"class" : L"name";
}

void VX5BoundSerializer<RMNameClass>::DoFromText(const std::wstring& text)
{
    if (text == L"name")
        Object() = RMNameClass::Name;
    else if (text == L"class")
        Object() = RMNameClass::Class;
    else
        VX5_THROW(VX5Exception, "Neither name nor class specified.");
}

void RMReadSoundNames(SerializerKeyList& list, std::vector<std::string>& names)
{
    // Consumes every word that is left, so parameters with a place of their own must be read
    // before this call. Names already in the vector are kept, and an empty rest adds nothing.
    while (!list.AtEnd())
    {
        std::string name;
        VX5ReadCommandParam(list, name);
        names.push_back(name);
    }
}

void RMAppendSoundNames(std::wstring& line, const std::vector<std::string>& names)
{
    // Each name is copied, which gives the append call a modifiable string while the caller's list
    // stays const.
    for (std::string name : names)
        VX5AppendCommandParam(line, name);
}
