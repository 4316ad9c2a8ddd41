// RMGame: clearing the world the map filled and the game a campaign or saved game filled.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMVectorMap.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMRaidNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/sound/RMEnvSoundRegion.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/VX5ResourceManager.h"

#include <vector>

void RMGame::ClearWorld()
{
    m_mapName.clear();
    m_deathPiles.Clear();
    // The trees and the patches point at the regions: they go with them.
    m_secondPolygonRegions.Clear();
    m_flaggedRegions.Clear();
    m_sceneRegions.Clear();
    m_pathRegionsById.clear();
    m_pathRegions.clear();
    m_mapRegions.clear();
    ClearEnvSoundRegions();
    m_raidNodes.clear();
    m_cities.Clear();
    m_controlLayers.clear();
    m_worldTrackedList.clear();
    m_buildings.Clear();
    m_residentialClusters.clear();
    m_terrainProps.Clear();
    m_worldPatches.clear();
    // The patches listed the stains; the stains belong to the world that goes.
    m_bloodDecals.clear();
    // Nothing refers to the map's objects any more.
    m_mapObjects.clear();
}

void RMGame::ClearEnvSoundRegions()
{
    RMSoundDesigner* designer = m_app != nullptr ? m_app->GetSoundDesigner() : nullptr;
    if (designer != nullptr)
        for (const std::unique_ptr<RMEnvSoundRegion>& region : m_envSoundRegions)
            if (VX5LooseQuadTree* tree = designer->GetEnvSoundRegions(region->GetSoundIndex()))
                tree->Remove(region.get());
    m_envSoundRegions.clear();
}

uint32_t RMGame::ClearGame(bool all)
{
    // 1. Selection, hover and the combat list; the entries go without touching their objects,
    // which may be going too. The quests go at the end, once nothing that points at their
    // subtasks is left.
    m_selection.clear();
    m_hover.clear();
    m_questRefresh = false;
    m_combatList.clear();
    // 2.
    ClearBrigades(all);
    // 3. Plates, units, the cities' links and the piles that clear themselves away.
    m_pressurePlates.Clear();
    ClearUnits();
    m_cityLinks.clear();
    for (auto entry = m_cargoPiles.begin(); entry != m_cargoPiles.end();)
    {
        RMEntityCargoPile* pile = *entry;
        const RMEntityCargoPileType* type = pile != nullptr ? pile->GetPileType() : nullptr;
        if (type != nullptr && type->IsAutoDestruct())
        {
            entry = m_cargoPiles.erase(entry);
            delete pile;
        }
        else
            ++entry;
    }
    // 4. The plotted routes go first: each takes its own entry out of the route list.
    m_ownedTradeRoutes.clear();
    m_tradeRoutes.clear();
    m_factions.clear();
    // The defence managers' token and offensives belong to the factions that just went: a new or
    // loaded game shares them afresh.
    RMAIGoalDefenseManager::ResetSharedState();
    m_missiles.clear();
    // The turrets' owners keep links only, which go dead with them.
    m_turrets.clear();
    // 5.
    if (m_gameScene != nullptr)
    {
        m_gameScene->ClearGameLists();
        m_gameScene->GetDialogManager().CloseAll();
        m_gameScene->GetAlertManager().Reset();
    }
    // 6.
    for (PatchQueue* queue : {&m_patchRefreshQueue, &m_dirtyPatchQueue})
        *queue = PatchQueue();
    if (m_vectorMap != nullptr)
        m_vectorMap->ClearOverlayTexture();
    // 7.
    m_boundary.reset();
    m_boundaryMessage = 0;
    // 8.
    if (all)
        ResetWorldLists();
    else
        ClearWorld();
    // 9.
    if (VX5ResourceManager* resources = m_app != nullptr ? m_app->GetResourceManager() : nullptr)
        resources->FlushResources();
    // 10.
    m_secondsSinceAutosave = 0.0;
    // The regions that stay keep no objective that is about to go.
    for (const std::unique_ptr<RMMapRegion>& region : m_mapRegions)
        region->objectives.clear();
    m_questManager.Clear();
    return 1;
}

void RMGame::ClearBrigades(bool all)
{
    if (!all)
    {
        m_brigades.clear();
        m_brigadeScheduler.Clear();
        return;
    }
    std::vector<RMBrigade*> doomed;
    for (auto entry = m_brigades.begin(); entry != m_brigades.end();)
    {
        RMBrigade* brigade = *entry;
        if (brigade->dummy && brigade->IsMadeForObject())
        {
            brigade->ResetUpdateState();
            ++entry;
            continue;
        }
        if (brigade->schedulerPriority != RMBrigade::NoUpdateLevel &&
            m_brigadeScheduler.GetBin(brigade->schedulerPriority) != nullptr)
            m_brigadeScheduler.Remove(brigade->schedulerPriority, brigade->GetID());
        entry = m_brigades.erase(entry);
        doomed.push_back(brigade);
    }
    // Deleted once their entries are gone, so that no walk meets a half-destroyed brigade.
    for (RMBrigade* brigade : doomed)
        delete brigade;
}
