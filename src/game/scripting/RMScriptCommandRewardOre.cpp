// RMScriptCommandRewardOre: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandRewardOre.h"

#include "game/objects/RMCmdObjectObservers.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

// Looks a building up by its tag, adds the amount to its ore and then refreshes its observers.
// ReadParams and AppendParams both take the tag before the amount, since neither has an option
// name to tell them apart.
uint32_t RMScriptCommandRewardOre::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityBuilding* building = game->FindBuildingByTag(m_buildingTag).Get();
    if (building == nullptr)
        VX5_THROW(VX5ScriptException, L"Building not found: " + m_buildingTag);
    // With 50 ore in store, an amount of 25 gives 75; a negative amount takes ore away.
    building->cargo[RMCmdObject::CargoOre].amount += m_amount;
    // Comes after the addition, so that observers refresh with the new amount.
    RMRefreshObservers(*building);
    return Done;
}

void RMScriptCommandRewardOre::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(
        {
            VX5ReadCommandParam(list, m_buildingTag);
            VX5ReadCommandParam(list, m_amount);
        },
        "Syntax: rewardore <building tag> <amount>");
}

void RMScriptCommandRewardOre::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_buildingTag);
    VX5AppendCommandParam(line, m_amount);
}
