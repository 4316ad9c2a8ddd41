// VX5ScriptCommandFileExists: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandFileExists.h"

#include "platform/PlatformFiles.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5GamePath.h"
#include "vx5/VX5UTF8Strings.h"

// Turns the existence of a path into the script's condition, Yes or No, which a later "if" can
// compare with its own value.
uint32_t VX5ScriptCommandFileExists::Execute(float, float, VX5Script& script)
{
    script.SetCondition(PlatformPathExists(VX5ToNarrow(m_path)) ? MsgBox::Yes : MsgBox::No);
    return Done;
}

void VX5ScriptCommandFileExists::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_path);
}

void VX5ScriptCommandFileExists::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_path);
}

bool VX5ScriptCommandFileExists::IsAllowedInSavedGame() const
{
    // The base class's rule still applies; the path test only narrows it, so both must hold.
    return VX5ScriptCommand::IsAllowedInSavedGame() && VX5IsGamePath(m_path);
}
