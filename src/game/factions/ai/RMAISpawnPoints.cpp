// RMAISpawnPoints: the marking props, the saved places' regions and the clearance test of the spawning goals.
#include "game/factions/ai/RMAISpawnPoints.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>

namespace
{
// Helpers shared by goals that spawn at fixed places: they create marking props and brigades
// through the entity manager, check that a place lies on open land and is unoccupied, and read and
// write the prop type names. The class keeps no state, so everything works on the game, lists and
// elements passed in. Both creating methods follow one pattern: a unique_ptr holds the new entity
// until its class is confirmed, then ownership passes to the game and an id is assigned.
constexpr const char* PropClass = "terrainprop";
constexpr const wchar_t* PropTypeKey = L"proptype";
} // namespace

RMAISpawnPoints::PropLink RMAISpawnPoints::PlaceTerrainProp(RMGame& game, const std::string& typeName,
                                                            const VX5Vector& position)
{
    RMApp* application = game.GetApp();
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    VX5EntityBaseType* type =
        entities != nullptr ? entities->FindType(VX5EntitySpec{.className = PropClass, .typeName = typeName},
                                                 RMEntityTerrainPropType::ClassId)
                            : nullptr;
    // If the cast below fails, this pointer deletes the entity on return, and nothing has been
    // entered in the game yet.
    std::unique_ptr<VX5EntityBase> made(type != nullptr ? entities->CreateFromType(type) : nullptr);
    auto* prop = dynamic_cast<RMEntityTerrainProp*>(made.get());
    if (prop == nullptr)
        return PropLink();
    // Released before the adoption, since two owners would delete the prop twice. The raw pointer
    // stays usable because the game now keeps the prop.
    made.release();
    game.AdoptMapObject(std::unique_ptr<RMWorldObject>(prop));
    prop->AssignID(IdAndMask, IdOrMask);
    prop->SetPosition(position);
    game.GetTerrainProps().Add(prop, true);
    return prop->GetListLink();
}

// Land alone passes; land with city, water or closed fails, and so does a region with none of
// these flags. Other flags have no influence.
bool RMAISpawnPoints::IsOpenLand(uint32_t flags)
{
    return (flags & RMPathRegion::FlagLand) != 0 &&
           (flags & (RMPathRegion::FlagWater | RMPathRegion::FlagCity | RMPathRegion::FlagClosed)) == 0;
}

RMPathRegion* RMAISpawnPoints::FindSpawnRegion(const RMGame& game, uint32_t savedId,
                                               const VX5Vector& position, const char* kind)
{
    // The saved id is only checked for existence; the result comes from the position. With saved
    // id 7 and a position inside region 9, region 9 is returned as long as region 7 exists.
    if (savedId != 0 && game.FindPathRegionById(savedId) == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error loading %s spawn point. Region not found. (%d)", kind,
                                                static_cast<int32_t>(savedId)));
    RMPathRegion* region = game.FindPathRegionAt(position);
    if (region == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading %s spawn point. Region not found. (%.2f, %.2f)", kind,
                                  static_cast<double>(position.x), static_cast<double>(position.y)));
    if (!IsOpenLand(region->GetFlags()))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading %s spawn point. Region is blocked. (%.2f, %.2f)", kind,
                                  static_cast<double>(position.x), static_cast<double>(position.y)));
    return region;
}

// An empty list counts as clear, and dead links are passed over, so the caller need not tidy the
// list first.
bool RMAISpawnPoints::IsAreaClear(const std::list<BrigadeLink>& brigades, const VX5Vector& position)
{
    for (const BrigadeLink& link : brigades)
    {
        const RMBrigade* brigade = link.Get();
        if (brigade == nullptr || brigade->IsInContainer())
            continue;
        // The limit itself is clear: a brigade 3 away in x and 4 in y gives 25, which is not below
        // 25, while 3 and 3.5 give 21.25 and block the place.
        if (VX5Vector::DistanceSquared(brigade->pos, position) < ClearDistanceSquared)
            return false;
    }
    return true;
}

RMBrigade* RMAISpawnPoints::AddBrigade(RMGame* game, const char* typeName)
{
    RMApp* application = game != nullptr ? game->GetApp() : nullptr;
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return nullptr;
    // Held here until the cast succeeds, so an entity of another class is deleted when null is
    // returned.
    std::unique_ptr<VX5EntityBase> made(entities->AddEntity(
        VX5EntitySpec{.className = "brigade", .typeName = typeName}, RMBrigadeType::ClassId));
    auto* brigade = dynamic_cast<RMBrigade*>(made.get());
    if (brigade == nullptr)
        return nullptr;
    // The game's brigade list holds it from its making and deletes it with the world.
    made.release();
    brigade->AssignID(IdAndMask, IdOrMask);
    return brigade;
}

VX5XMLTree& RMAISpawnPoints::AddChild(const wchar_t* name, VX5XMLTree& element)
{
    // The returned reference points at the element inside the tree, so it is good only as long as
    // the parent keeps that child.
    auto* child = new VX5XMLTree(name);
    element.AddChild(child);
    return *child;
}

void RMAISpawnPoints::SavePropTypes(const std::list<std::string>& propTypes, VX5XMLTree& element)
{
    for (std::string name : propTypes)
        VX5Serializer<std::string>().Bind(name)->SaveChild(PropTypeKey, element);
}

void RMAISpawnPoints::LoadPropTypes(const VX5XMLTree& element, std::list<std::string>& propTypes)
{
    // Emptied before reading, so an element without prop types gives an empty list, and a failure
    // midway leaves a partial one; LoadGoal keeps a copy to restore for that reason. Order and
    // duplicates are kept.
    propTypes.clear();
    for (VX5XMLChildIterator child(element, PropTypeKey); !child.AtEnd(); child.Next())
    {
        std::string name;
        VX5Serializer<std::string>().Bind(name)->LoadFrom(child.Current());
        propTypes.push_back(name);
    }
}

// Defined here because the header only declares RMEntityFaction, while the LoadGoal template there
// needs to remove a goal.
void RMAISpawnPoints::RemoveGoal(RMEntityFaction* faction,
                                 const VX5PtrListIterTypes::tracked_iterator<RMAIGoal>& goal)
{
    faction->RemoveGoal(goal);
}
