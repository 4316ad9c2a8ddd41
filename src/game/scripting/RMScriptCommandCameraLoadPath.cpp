// RMScriptCommandCameraLoadPath: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandCameraLoadPath.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/VX5GamePath.h"
#include "vx5/xml/VX5XMLTree.h"

// Loads an XML document from the named file and gives it to the strategy camera.
// IsAllowedInSavedGame tests the same file name that Execute later opens.
uint32_t RMScriptCommandCameraLoadPath::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    VX5XMLTree document;
    // Must come before the camera is touched, so that a failed load leaves by exception with the
    // camera unchanged.
    document.LoadFile(m_file);
    game->GetStrategyCamera().LoadCameraPath(document);
    return Done;
}

bool RMScriptCommandCameraLoadPath::IsAllowedInSavedGame() const
{
    // The path test only narrows the base class's answer; it cannot allow what the base refuses.
    return VX5ScriptCommand::IsAllowedInSavedGame() && VX5IsGamePath(m_file);
}

void RMScriptCommandCameraLoadPath::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_file);
}

void RMScriptCommandCameraLoadPath::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_file);
}
