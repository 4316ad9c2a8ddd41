// RMGame: the look-ups of the world objects by id, tag, kind, faction and region, the cargo piles, the reset before a load and the terrain cell.
#include "game/world/RMGame.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMRaidNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldObject.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
using VX5PtrListIterTypes::tracked_iterator;

// The id space that missiles, cargo piles and turrets share.
constexpr uint32_t SmallObjectAndMask = 0xFFFF;
constexpr uint32_t SmallObjectOrMask = 0x80000000u;

// A handle of the first element of the list, in list order, for which the test holds, as a
// handle of Result; empty when none does.
template <class Result, class List, class Test> tracked_iterator<Result> FindIn(const List& list, Test test)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (test(*it))
            return tracked_iterator<Result>(it);
    return tracked_iterator<Result>();
}

template <class Result, class List> tracked_iterator<Result> FindId(const List& list, uint32_t id)
{
    return FindIn<Result>(list, [id](const RMWorldObject* object) { return object->GetID() == id; });
}

template <class Result, class List> tracked_iterator<Result> FindTag(const List& list, const std::wstring& tag)
{
    return FindIn<Result>(list, [&tag](const RMCmdObject* object) { return object->GetScriptTag() == tag; });
}

template <class Result, class List> tracked_iterator<Result> FindObject(const List& list, const RMWorldObject* target)
{
    return FindIn<Result>(list, [target](const RMWorldObject* object) { return object == target; });
}

// Same length and the same characters after lower-casing each.
bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// floor(offset / width), 0 below the patch and divisions - 1 beyond it.
uint32_t CellIndex(float offset, float width, uint32_t divisions)
{
    const float cell = std::floor(offset / width);
    if (!(cell > 0.0f))
        return 0;
    const float last = static_cast<float>(divisions - 1);
    return cell >= last ? divisions - 1 : static_cast<uint32_t>(cell);
}
} // namespace

RMTradeNode* RMGame::FindTradeNode(uint32_t id) const
{
    const auto found = m_tradeNodes.find(id);
    return found != m_tradeNodes.end() ? found->second : nullptr;
}

void RMGame::AdoptTradeRoute(std::unique_ptr<RMTradeRoute> route)
{
    if (route != nullptr)
        m_ownedTradeRoutes.push_back(std::move(route));
}

namespace
{
// The entry that a brigade, city, building or death pile keeps of itself in its game list; empty for
// every other object, and while it stands in no list.
RMCmdObject::Link OwnListEntry(RMWorldObject* object)
{
    // The object's own way down from the virtual base, and the kind test before the brigade's own
    // entry: a load looks up every raid node's targets here.
    RMCmdObject* listed = object->AsCmdObject();
    if (listed == nullptr)
        return {};
    if (listed->IsKindOf(RMWorldObject::KindBrigade))
        return listed->GetGameListLink();
    return listed->GetListLink();
}
} // namespace

tracked_iterator<RMCmdObject> RMGame::FindCmdObjectById(uint32_t id) const
{
    // The objects that keep their own entries are found through the id registry, without a walk of
    // the lists: a load that looks up every brigade's home would otherwise grow with the square of
    // the brigades.
    if (const auto registered = m_idRegistry.find(id); registered != m_idRegistry.end())
        if (RMCmdObject::Link own = OwnListEntry(registered->second); own.IsValid() && own.Get() == registered->second)
            return own;
    if (auto found = FindId<RMCmdObject>(m_brigades, id); found.IsValid())
        return found;
    if (auto found = FindId<RMCmdObject>(m_cities.GetList(), id); found.IsValid())
        return found;
    if (auto found = FindId<RMCmdObject>(m_buildings.GetList(), id); found.IsValid())
        return found;
    if (auto found = FindId<RMCmdObject>(m_deathPiles.GetList(), id); found.IsValid())
        return found;
    if (auto found = FindId<RMCmdObject>(m_cargoPiles, id); found.IsValid())
        return found;
    return FindId<RMCmdObject>(m_raidNodes, id);
}

tracked_iterator<RMCmdObject> RMGame::FindTaggedObject(const std::wstring& tag) const
{
    if (auto found = FindTag<RMCmdObject>(m_brigades, tag); found.IsValid())
        return found;
    if (auto found = FindTag<RMCmdObject>(m_cities.GetList(), tag); found.IsValid())
        return found;
    if (auto found = FindTag<RMCmdObject>(m_buildings.GetList(), tag); found.IsValid())
        return found;
    return FindTag<RMCmdObject>(m_cargoPiles, tag);
}

tracked_iterator<RMEntityBuilding> RMGame::FindBuildingByTag(const std::wstring& tag) const
{
    return FindTag<RMEntityBuilding>(m_buildings.GetList(), tag);
}

RMBrigade* RMGame::FindBrigadeById(uint32_t id) const
{
    return FindBrigadeLink(id).Get();
}

RMCity* RMGame::FindCityByName(const std::wstring& name) const
{
    for (RMCity* city : m_cities.GetList())
        if (city->GetName() == name)
            return city;
    return nullptr;
}

RMBrigade* RMGame::FindBrigadeByTag(const std::wstring& tag) const
{
    for (RMBrigade* brigade : m_brigades)
        if (brigade->GetScriptTag() == tag)
            return brigade;
    return nullptr;
}

tracked_iterator<RMBrigade> RMGame::FindBrigadeLink(uint32_t id) const
{
    return FindId<RMBrigade>(m_brigades, id);
}

tracked_iterator<RMEntityUnit> RMGame::AddUnit(RMEntityUnit* unit)
{
    if (unit == nullptr)
        return {};
    unit->AssignID(RMEntityUnit::IdMask, RMEntityUnit::IdBits);
    return tracked_iterator<RMEntityUnit>(m_units.push_back(unit));
}

void RMGame::ClearUnits()
{
    while (!m_units.empty())
        m_units.erase(m_units.begin());
}

void RMGame::UpdateFreeUnits()
{
    for (auto it = m_freeUnits.begin(); it != m_freeUnits.end();)
    {
        RMEntityUnit* unit = it->IsValid() ? it->Get() : nullptr;
        if (unit == nullptr)
        {
            it = m_freeUnits.erase(it);
            continue;
        }
        unit->Update();
        unit->StampUpdateTime();
        // A body that has sunk away is gone: without this the unit list would grow with every
        // battle.
        if (unit->HasFlag(RMEntityUnit::FlagRemovable) && unit->decay >= 1.0f)
        {
            const tracked_iterator<RMEntityUnit> node = *it;
            it = m_freeUnits.erase(it);
            m_units.erase(node);
            continue;
        }
        ++it;
    }
}

tracked_iterator<RMWorldObject> RMGame::AddMissile(RMWorldObject* missile)
{
    if (missile == nullptr)
        return {};
    missile->AssignID(SmallObjectAndMask, SmallObjectOrMask);
    return tracked_iterator<RMWorldObject>(m_missiles.push_back(missile));
}

tracked_iterator<RMEntityTurret> RMGame::AddTurret(RMEntityTurret* turret)
{
    if (turret == nullptr)
        return {};
    turret->AssignID(SmallObjectAndMask, SmallObjectOrMask);
    tracked_iterator<RMEntityTurret> entry(m_turrets.push_back(turret));
    turret->listLink = entry;
    return entry;
}

void RMGame::RemoveTurret(const tracked_iterator<RMEntityTurret>& turret)
{
    if (turret.IsValid())
        m_turrets.erase(turret);
}

tracked_iterator<RMWorldObject> RMGame::FindWorldObjectLink(const RMWorldObject* object) const
{
    if (object == nullptr)
        return {};
    if (object->IsKindOf(RMWorldObject::KindBrigade))
        return FindObject<RMWorldObject>(m_brigades, object);
    if (object->IsKindOf(RMWorldObject::KindUnit))
        return FindObject<RMWorldObject>(m_units, object);
    if (object->IsKindOf(RMWorldObject::KindCity))
        return FindObject<RMWorldObject>(m_cities.GetList(), object);
    if (object->IsKindOf(RMWorldObject::KindBuilding))
        return FindObject<RMWorldObject>(m_buildings.GetList(), object);
    if (object->IsKindOf(RMWorldObject::KindCargoPile))
        return FindObject<RMWorldObject>(m_cargoPiles, object);
    if (object->IsKindOf(RMWorldObject::KindTerrainProp))
        return FindObject<RMWorldObject>(m_terrainProps.GetList(), object);
    return {};
}

RMWorldObject* RMGame::GetObjectById(uint32_t id) const
{
    const auto found = m_idRegistry.find(id);
    if (found == m_idRegistry.end())
        VX5_THROW(VX5Exception, "Could not find object!");
    return found->second;
}

RMEntityFaction* RMGame::GetFaction(uint32_t index) const
{
    return index < m_factions.size() ? m_factions[index].get() : nullptr;
}

bool RMGame::FindFactionIndexByName(const std::string& name, uint32_t& index) const
{
    for (size_t k = 0; k < m_factions.size(); ++k)
        if (EqualIgnoringCase(m_factions[k]->GetTypeName(), name))
        {
            index = static_cast<uint32_t>(k);
            return true;
        }
    return false;
}

RMEntityFaction* RMGame::FindFactionByName(const std::string& name) const
{
    uint32_t index = 0;
    return FindFactionIndexByName(name, index) ? m_factions[index].get() : nullptr;
}

void RMGame::AddObjectToFaction(uint32_t factionIndex, RMCmdObject* object) const
{
    RMEntityFaction* faction = GetFaction(factionIndex);
    if (faction == nullptr || object == nullptr)
        return;
    const tracked_iterator<RMCmdObject> handle = FindCmdObjectById(object->GetID());
    if (handle.IsValid())
        faction->AddObject(handle);
}

RMMapRegion* RMGame::FindFirstAnswering(const VX5Vector& point) const
{
    for (const std::unique_ptr<RMMapRegion>& region : m_mapRegions)
        if (region->outline.ContainsPoint(point))
            return region.get();
    return nullptr;
}

RMMapRegion* RMGame::FindMapRegionByName(const std::string& name) const
{
    for (const std::unique_ptr<RMMapRegion>& region : m_mapRegions)
        if (region->name == name)
            return region.get();
    return nullptr;
}

RMMapRegion* RMGame::FindMapRegionByWideName(const std::wstring& name) const
{
    for (const std::unique_ptr<RMMapRegion>& region : m_mapRegions)
        if (region->wideName == name)
            return region.get();
    return nullptr;
}

tracked_iterator<RMEntityCargoPile> RMGame::AddCargoPile(RMEntityCargoPile* pile)
{
    if (pile == nullptr)
        return {};
    pile->AssignID(SmallObjectAndMask, SmallObjectOrMask);
    return tracked_iterator<RMEntityCargoPile>(m_cargoPiles.push_back(pile));
}

tracked_iterator<RMEntityCargoPile> RMGame::AddCargoPile(RMEntityCargoPile* pile, bool indexIt)
{
    if (pile == nullptr)
        return {};
    tracked_iterator<RMEntityCargoPile> entry(m_cargoPiles.push_back(pile));
    if (indexIt)
    {
        m_deathPiles.Add(pile, true);
        pile->SetInPileIndex(true);
    }
    return entry;
}

tracked_iterator<RMEntityTerrainProp> RMGame::AddTerrainProp(RMEntityTerrainProp* prop, bool indexIt)
{
    if (prop == nullptr)
        return {};
    m_mapObjects.emplace_back(prop);
    return m_terrainProps.Add(prop, indexIt);
}

void RMGame::ResetWorldLists()
{
    for (const std::unique_ptr<RMPathRegion>& region : m_pathRegions)
    {
        region->GetPlates().clear();
        region->GetBrigadeObjects().clear();
    }
    m_discoveredMinimum = VX5Vector(5000.0f, 5000.0f);
    m_discoveredMaximum = VX5Vector(-5000.0f, -5000.0f);
    for (const std::unique_ptr<RMMapRegion>& region : m_mapRegions)
    {
        region->objectives.clear();
        region->discovered = false;
    }
    for (RMRaidNode* node : m_raidNodes)
        node->ResetUpdateState();
    m_resetList.clear();
    m_cities.ResetForLoad();
    m_buildings.ResetForLoad();
    m_deathPiles.Clear();
    m_terrainProps.ResetForLoad();
    for (SelectGroup& group : m_quickSelect)
    {
        group.objects.clear();
        group.flags[0] = false;
        group.flags[1] = false;
    }
    for (auto& [key, patch] : m_worldPatches)
        patch->ResetFog();
}

void RMGame::GetTerrainCell(float x, float y, uint32_t& column, uint32_t& row, uint32_t& cell,
                            uint32_t divisions) const
{
    column = 0;
    row = 0;
    cell = 0;
    if (m_terrainEngine == nullptr || divisions == 0 || m_terrainEngine->GetSamplesV() < 2 ||
        m_terrainEngine->GetSamplesU() < 2)
        return;
    // A position before the map lies in its first patch (the engine's unsigned grid arithmetic
    // would name a patch far beyond the map instead).
    m_terrainEngine->GetGridCell(std::max(x, 0.0f), std::max(y, 0.0f), column, row);
    // The patch's columns run along the engine's u (map x), its rows along v (map y).
    const float width = m_terrainEngine->GetPatchSizeU();
    const float depth = m_terrainEngine->GetPatchSizeV();
    if (!(width > 0.0f) || !(depth > 0.0f))
        return;
    // Clamped at both ends: a position on a patch's far edge, or beyond the last patch, would
    // otherwise address cells past the patch's tables.
    const float n = static_cast<float>(divisions);
    const uint32_t cx = CellIndex(x - static_cast<float>(column) * width, width / n, divisions);
    const uint32_t cz = CellIndex(y - static_cast<float>(row) * depth, depth / n, divisions);
    cell = cz * divisions + cx;
}
