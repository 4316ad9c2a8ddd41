// RMScriptCommandMusicSetSection: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandMusicSetSection.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/sound/RMMusicComposer.h"

// Forwards the section name to the composer and returns Done without looking at the outcome. The
// name is not checked here or while reading, and its empty default lets a line without an argument
// read and be passed on as an empty name.
uint32_t RMScriptCommandMusicSetSection::Execute(float, float, VX5Script& script)
{
    RMMusicComposer* composer = RMScriptComposerOf(script);
    if (composer == nullptr)
        return CannotAct;
    composer->SetSection(m_section);
    return Done;
}

void RMScriptCommandMusicSetSection::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_section, std::string());
}

void RMScriptCommandMusicSetSection::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_section, std::string());
}
