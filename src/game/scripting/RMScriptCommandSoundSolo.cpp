// RMScriptCommandSoundSolo: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSoundSolo.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/sound/RMSoundDesigner.h"

// Has the sound designer rewrite the mute flags of the object layers, the same flags "mute
// objects" sets, so a solo replaces earlier mutes. "mute objects off" without names makes every
// layer audible again.
uint32_t RMScriptCommandSoundSolo::Execute(float, float, VX5Script& script)
{
    RMSoundDesigner* designer = RMScriptSoundDesignerOf(script);
    if (designer == nullptr)
        return CannotAct;
    if (m_engine == SoundScripts::SoundEngine::All || m_engine == SoundScripts::SoundEngine::Objects)
        designer->SoloObjectLayers(m_names, m_match == RMNameClass::Class);
    return Done;
}

void RMScriptCommandSoundSolo::ReadParams(SerializerKeyList& list)
{
    m_names.clear();
    // No default is given here, unlike in "mute". Errors from this method, those of the name list
    // included, go straight to the caller.
    VX5ReadCommandParam(list, m_engine);
    VX5ReadCommandParam(list, m_match, RMNameClass::Name);
    RMReadSoundNames(list, m_names);
}

void RMScriptCommandSoundSolo::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_engine);
    VX5AppendCommandParam(line, m_match, RMNameClass::Name);
    RMAppendSoundNames(line, m_names);
}
