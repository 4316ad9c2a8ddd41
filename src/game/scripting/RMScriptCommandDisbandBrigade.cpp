// RMScriptCommandDisbandBrigade: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDisbandBrigade.h"

#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

namespace
{
// Keeps the parameter as text and finds the brigade only when the command runs, so the line can be
// read before the object exists. Both checks on the object come before the first change, and a
// failed one raises with the game untouched.
const std::wstring Syntax = L"Invalid syntax: disbandbrigade [id|tag]";
} // namespace

uint32_t RMScriptCommandDisbandBrigade::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMCmdObject* object = RMScriptFindObjectByDigitRule(*game, m_object);
    if (object == nullptr)
        VX5_THROW(VX5ScriptException, L"Object ID not found (" + m_object + L")");
    // The kind test guards the cast, and a failure of either gives null, so the single check below
    // covers both.
    auto* brigade = object->IsKindOf(RMWorldObject::KindBrigade) ? dynamic_cast<RMBrigade*>(object) : nullptr;
    if (brigade == nullptr)
        VX5_THROW(VX5ScriptException, L"Object is not a brigade.");
    brigade->Disband();
    game->ClearSelection();
    // Comes last so that the panels are updated after the disbanding and the cleared selection. A
    // game without a scene still has its brigade disbanded.
    if (RMEntityGameScene* scene = game->GetGameScene())
        scene->UpdateGUI();
    return Done;
}

void RMScriptCommandDisbandBrigade::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(VX5ReadCommandParam(list, m_object), Syntax);
}

void RMScriptCommandDisbandBrigade::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_object);
}
