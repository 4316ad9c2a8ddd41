// RMScriptCommandGeneralPool: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandGeneralPool.h"

#include "game/frontend/RMDialogManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

namespace
{
using BuildingLink = VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>;

// The window keeps a tracked link, so that a building that goes while it is open leaves it
// empty: the link of the first building of that id in the building list, or an empty one.
BuildingLink FindBuildingLink(RMGame& game, uint32_t id)
{
    auto& buildings = game.GetBuildings().GetList();
    for (auto it = buildings.begin(); it != buildings.end(); ++it)
        if ((*it)->GetID() == id)
            return BuildingLink(it);
    return BuildingLink();
}
} // namespace

uint32_t RMScriptCommandGeneralPool::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityGameScene& scene = RMScriptSceneOf(*game);
    BuildingLink villa;
    if (m_buildingId != 0)
    {
        villa = FindBuildingLink(*game, m_buildingId);
        if (!villa.IsValid())
            VX5_THROW(VX5ScriptException,
                      "Building " + std::to_string(static_cast<int32_t>(m_buildingId)) + " not found");
    }
    scene.GetDialogManager().OpenGeneralPool(villa);
    return Done;
}

void RMScriptCommandGeneralPool::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(VX5ReadCommandParam(list, m_buildingId, 0u), "Syntax: generalpool [villa id]");
}

void RMScriptCommandGeneralPool::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_buildingId, 0u);
}
