// RMBrigade: its units: the entries and their entities, recruitment from the composition, caching, the formation slots they take and their places.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMCollisionSystem.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMCommandKeys.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <numbers>

namespace
{
// How far behind the last rank a recruit appears.
constexpr float RecruitGap = 1.0f;
// The unit modes a brigade's units start in.
constexpr int32_t HorsebackMode = 1;

// The unit that an entity manager made, or null.
RMEntityUnit* UnitOf(VX5EntityBase* entity)
{
    // A null entity and an entity of another class both come out as null, so callers need one test
    // for either failure.
    return dynamic_cast<RMEntityUnit*>(entity);
}

} // namespace

// Ends a unit by exactly one of two ways: erased through the game's unit list when it is listed
// there, deleted directly when it is not. Null is accepted and does nothing.
void RMBrigade::DestroyUnitEntity(RMEntityUnit* unit)
{
    if (unit == nullptr)
        return;
    RMGame* game = unit->GetGame();
    // The link must lead back to this very unit before it serves as the erase position; otherwise
    // the erase could hit another entry.
    if (game != nullptr && unit->unitListLink.IsValid() && unit->unitListLink.Get() == unit)
        game->GetUnits().erase(unit->unitListLink);
    else
        delete unit;
}

// Keeps the pointer and a copy of the unit's list link in step. Whether the unit is listed is read
// at this moment, so one that joins the list later needs another call. Null clears the unit, the
// flag and the link together.
void RMBrigade::UnitEntry::SetUnit(RMEntityUnit* entity)
{
    unit = entity;
    listed = entity != nullptr && entity->unitListLink.IsValid();
    if (listed)
        listLink = entity->unitListLink;
    else
        listLink.Reset();
}

// Makes the entity for an entry from its unit type and throws if there is no entity manager or the
// type yields no unit. The new unit stands at the brigade's position and faces its way until the
// caller moves it.
void RMBrigade::CreateUnitEntity(UnitEntry& entry)
{
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    RMEntityUnit* unit =
        entities != nullptr ? UnitOf(entities->CreateFromType(entry.unitType)) : nullptr;
    if (unit == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error creating unit entity. Unit type not found. (%d, %s)",
                                                static_cast<int32_t>(GetID()), GetTypeName().c_str()));
    // The entry does not hold the unit yet, so a failure here would leave the unit with no entry
    // to release it through. It is destroyed before the exception goes on.
    try
    {
        unit->SetBrigade(this);
        unit->position = pos;
        unit->facing = dir;
    }
    catch (...)
    {
        DestroyUnitEntity(unit);
        throw;
    }
    entry.SetUnit(unit);
    const RMEntityUnitType* type = unit->GetType();
    // A rider mounts in a cavalry brigade; the other modes are the unit's own business.
    if (m_type->GetMoveStyle() == RMBrigadeType::MoveCavalry && type->GetMode(HorsebackMode) != nullptr)
        unit->modeIndex = HorsebackMode;
}

// Stores a new entry with the given type and live unit, and returns a reference to the stored one
// inside units, not to the argument.
RMBrigade::UnitEntry& RMBrigade::AddUnit(const UnitEntry& entry, bool atFront)
{
    UnitEntry copy;
    copy.unitType = entry.unitType;
    copy.SetUnit(entry.Live());
    // A cached brigade has an entity for each entry, while an uncached one may hold types alone.
    // Creating it before the insertion means that a throw leaves units unchanged.
    if (IsCached() && copy.Live() == nullptr)
        CreateUnitEntity(copy);
    if (atFront)
        return *units.insert(units.begin(), copy);
    units.push_back(copy);
    return units.back();
}

// Picks each recruit by walking the composition in order. For example, let A have minimum 1 and
// share 0.25, and B come last, neither with a maximum. An empty brigade recruiting six gets A, B,
// B, B, B, A: with one A among four units the share is just met, among five it is 0.2 and A is due
// again.
std::vector<RMBrigade::UnitEntry> RMBrigade::RecruitUnits(uint32_t count)
{
    std::vector<UnitEntry> made;
    const std::vector<RMBrigadeType::CompositionEntry>& composition = m_type->unit;
    for (uint32_t n = 0; n < count; ++n)
    {
        // The entries as they stand: units made earlier in this call count.
        const RMBrigadeType::CompositionEntry* chosen = nullptr;
        for (size_t index = 0; index < composition.size() && chosen == nullptr; ++index)
        {
            const RMBrigadeType::CompositionEntry& candidate = composition[index];
            const auto have = static_cast<int32_t>(std::count_if(
                units.begin(), units.end(), [&](const UnitEntry& e) { return e.unitType == candidate.unitType; }));
            // A maximum of 0 means no limit. The test also binds the last composition entry, so a
            // full composition yields no candidate.
            if (candidate.maximum != 0 && have >= candidate.maximum)
                continue;
            const bool last = index + 1 == composition.size();
            // The last entry takes whatever the earlier ones turn down, whatever its own minimum
            // and share. The test for empty units guards the division below.
            if (!last && have >= candidate.minimum && !units.empty() &&
                static_cast<float>(have) / static_cast<float>(units.size()) >= candidate.share)
                continue;
            chosen = &candidate;
        }
        // Nothing can be recruited this round, so the result may hold fewer entries than count.
        if (chosen == nullptr)
            continue;
        UnitEntry entry;
        entry.unitType = chosen->unitType;
        UnitEntry& stored = AddUnit(entry, false);
        // An uncached brigade has no entity to place here. Sheep stay at the brigade's position,
        // where they were created.
        if (RMEntityUnit* unit = stored.Live(); unit != nullptr && GetSubclass() != RMBrigadeType::SubclassSheep)
        {
            // With a formation 6 long the recruit appears 7 times dir behind the brigade's
            // position.
            VX5Vector place = pos - dir * (GetFormation()->GetLength() + RecruitGap);
            const RMGame* game = GetGame();
            if (game != nullptr && game->IsPositionBlocked(place, nullptr, GetMovementFlags()))
                place = pos;
            unit->SetPosition(place);
        }
        // The result holds copies: they name the same entities as the stored entries, but a later
        // change to one entry does not reach the other.
        made.push_back(stored);
    }
    return made;
}

// Empties the brigade before choosing the type's default formation. The lookup comes first because
// ChangeFormation throws on a kind the type does not define.
void RMBrigade::InitUnits()
{
    ReleaseUnits();
    if (!dummy && GetFormationTypeFor(static_cast<uint32_t>(m_type->defaultformation)) != nullptr)
        ChangeFormation(static_cast<uint32_t>(m_type->defaultformation));
}

// The formation must be there before recruiting, since placing a recruit in a cached brigade reads
// the formation's length. Arranging comes last, when the number of units is known.
void RMBrigade::SetUpUnits(uint32_t count)
{
    InitUnits();
    RecruitUnits(count);
    ArrangeFormation(false);
}

void RMBrigade::ChangeFormation(uint32_t kind)
{
    RMEntityFormationType* type = GetFormationTypeFor(kind);
    // A group leader keeps no formation of its own.
    if (dummy)
    {
        // This happens whatever the kind, so an undefined kind does not throw for a leader.
        SetTargetFormation(nullptr);
        return;
    }
    if (type == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Attempted to change to an undefined formation type: %s  (%d, %s)",
                                                RMFormationName(static_cast<int32_t>(kind)),
                                                static_cast<int32_t>(GetID()), GetTypeName().c_str()));
    SetTargetFormation(std::unique_ptr<RMEntityFormation>(type->CreateFormation(GetFormationSize())));
}

void RMBrigade::SetTargetFormation(std::unique_ptr<RMEntityFormation> formation)
{
    // In a group the formation belongs to the member's place there, and width fitting later takes
    // its narrowed local copies from it. Outside a group it is the local target itself.
    const uint32_t slot = IsInGroup(0) ? RMFormationManager::GroupTarget : RMFormationManager::LocalTarget;
    formationManager.SetFormation(slot, std::move(formation));
    UpdateFormationPositions();
}

// Hands out slots greedily: each formation place in index order takes one unit from those still
// waiting, so early places choose first and the total distance walked is not minimised. Without
// cached entities there is nothing to assign.
void RMBrigade::UpdateFormationPositions()
{
    if (!IsCached())
        return;
    const RMEntityFormation* formation = GetFormation();
    // More places than units is fine, as the scan stops once no unit is waiting; fewer would leave
    // units without a slot.
    if (formation->GetSize() < GetUnitCount())
        VX5_THROW(VX5Exception, VX5FormatString("Formation does not have enough positions for brigade. ID: %d (%d/%d)",
                                                static_cast<int32_t>(GetID()), static_cast<int32_t>(GetUnitCount()),
                                                static_cast<int32_t>(formation->GetSize())));
    // The candidates in list order, with what the scan reads of each kept at hand.
    struct Candidate
    {
        RMEntityUnit* unit;
        VX5Vector position;
        bool general;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(units.size());
    for (const UnitEntry& entry : units)
        if (RMEntityUnit* unit = entry.Live())
        {
            // A unit that the scan gives no place keeps slot 0 rather than an index from an
            // earlier formation.
            unit->formationSlot = 0;
            candidates.push_back({unit, unit->position, unit->GetType()->general});
        }
    const std::vector<RMEntityFormation::FormationPos> positions = formation->GetPositions();
    for (uint32_t index = 0; index < positions.size() && !candidates.empty(); ++index)
    {
        const VX5Vector& offset = positions[index].offset;
        VX5Vector centre;
        VX5Vector side;
        // The point is built in two steps: the centre at the place's depth, then offset.x along
        // the side vector taken at that same depth.
        GetFormationPos(centre, RMFormationManager::Current, 0, offset.y, 0.0f, nullptr, nullptr);
        GetFormationSide(side, RMFormationManager::Current, 0, offset.y, 0.0f, nullptr);
        const VX5Vector point = centre + side * offset.x;
        size_t best = 0;
        float bestDistance = VX5Vector::DistanceSquared(candidates[0].position, point);
        // A general takes a place before any other unit; among equals the strictly nearer one does,
        // so ties stay with the earlier unit; one standing on the point ends the search.
        for (size_t k = 1; k < candidates.size() && bestDistance != 0.0f; ++k)
        {
            const float distance = VX5Vector::DistanceSquared(candidates[k].position, point);
            const bool general = candidates[k].general;
            // Take squared distances in list order: soldier 4, general 9, general 9, soldier 1.
            // The first general displaces the soldier despite being farther, the second is not
            // strictly nearer, and the last soldier cannot displace a general, so the first
            // general gets the place.
            if (general == candidates[best].general ? distance < bestDistance : general)
            {
                best = k;
                bestDistance = distance;
            }
        }
        candidates[best].unit->formationSlot = index;
        // Erasing keeps the others in list order, on which the rule for ties depends; swapping in
        // the last one would break it.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(best));
    }
    // A formation with no positions also fails here, because even slot 0 is then out of range.
    for (const UnitEntry& entry : units)
        if (const RMEntityUnit* unit = entry.Live(); unit != nullptr && unit->formationSlot >= positions.size())
            VX5_THROW(VX5Exception, "Formation index exceeds formation size.");
}

// Gives the brigade its live entities. A group leader passes the call to the members, an attached
// general passes it to its holder, and any other brigade creates its own units and then links the
// generals it contains.
void RMBrigade::Cache()
{
    // Set ahead of every early return, so a repeated call on a cached brigade still renews the
    // day.
    if (const RMGame* game = GetGame())
        cacheTime = game->GetGameTime().GetDay();
    if (dummy)
    {
        for (RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr && member != this;
             member = member->GetNextGroupMember(0, 0))
            member->Cache();
        return;
    }
    if (IsAttachedGeneral())
    {
        // The general's entity belongs to the holder, so the two must be cached or uncached
        // together. Caching the holder also fills the general's entry and sets its flag.
        RMBrigade* holder = GetCarrierBrigade();
        if (holder->IsCached() != IsCached())
            VX5_THROW(VX5Exception, L"Error caching merged general. Cache status of general and container don't match.");
        holder->Cache();
        return;
    }
    if (IsCached())
        return;
    std::list<UnitEntry*> generalUnits;
    const RMCollisionSystem* collision = collisionObject.Get();
    uint32_t index = 0;
    for (UnitEntry& entry : units)
    {
        if (entry.Live() == nullptr)
            CreateUnitEntity(entry);
        RMEntityUnit* unit = entry.Live();
        // An uncached brigade stands in the world through its collision objects, one per entry:
        // its units appear where those stand.
        if (collision != nullptr)
        {
            // Objects are matched to entries by position, so the index must advance once per
            // entry, in the order of units.
            const RMCollisionObject* object = collision->GetUnitObject(index);
            if (object == nullptr)
                VX5_THROW(VX5Exception,
                          VX5FormatWString(L"Error caching brigade (%d). Unit %d does not have a collision obj.",
                                           static_cast<int32_t>(GetID()), static_cast<int32_t>(index)));
            unit->position = object->position;
        }
        ++index;
        if (unit->GetType()->general)
            generalUnits.push_back(&entry);
        // Comes after the unit's position is set, because linked units copy it.
        CreateLinkedUnits(*unit);
    }
    for (const RMCmdObject::Link& held : contents)
    {
        auto* brigade = held.IsValid() ? dynamic_cast<RMBrigade*>(held.Get()) : nullptr;
        if (brigade == nullptr || brigade == this)
            continue;
        if (!brigade->IsAttachedGeneral())
        {
            brigade->Cache();
            continue;
        }
        if (brigade->GetUnitCount() != 1)
            VX5_THROW(VX5Exception, VX5FormatWString(L"General brigade size != 1. ID:%d, Units:%d",
                                                    static_cast<int32_t>(brigade->GetID()),
                                                    static_cast<int32_t>(brigade->GetUnitCount())));
        UnitEntry& own = brigade->units.front();
        // Matched by unit type, among the holder's general units that no contained brigade has
        // claimed yet.
        auto found = std::find_if(generalUnits.begin(), generalUnits.end(),
                                  [&](const UnitEntry* e) { return e->Live()->GetType() == own.unitType; });
        if (found == generalUnits.end())
            VX5_THROW(VX5Exception, L"Unable to cache merged general. Unit not found.");
        // The general and its holder share the one unit entity.
        own.SetUnit((*found)->Live());
        // Once claimed, the unit is out of the running, so two generals of the same type get two
        // different entities.
        generalUnits.erase(found);
        // Set directly, since calling Cache on an attached general would lead back to this holder.
        brigade->SetFlag(FlagCached, true);
    }
    // Must precede the placing: PlaceUnits and UpdateFormationPositions both return at once while
    // the flag is unset.
    SetFlag(FlagCached, true);
    ArrangeFormation(true);
    PlaceUnits();
    // A footprint of slots gives way to one of the units, where they now stand.
    if (collisionObject.Get() != nullptr)
    {
        ReleaseCollisionSystem();
        UpdateFormationFootprint();
    }
}

// Creates one companion unit for each link in the unit's type and ties it to its carrier and to
// this brigade. It starts at the carrier's position; PlaceUnits settles it later.
void RMBrigade::CreateLinkedUnits(RMEntityUnit& unit)
{
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    const std::vector<std::unique_ptr<RMUnitLink>>& links = unit.GetType()->linkedunits;
    // Sized up front so that linkedUnits[j] always answers to links[j].
    unit.linkedUnits.resize(links.size());
    for (size_t j = 0; j < links.size(); ++j)
    {
        RMUnitLink& link = *links[j];
        // Looked up once per specification and kept there for every later unit of the type.
        if (link.foundType == nullptr && entities != nullptr)
            link.foundType =
                entities->FindType({.className = link.unitClass, .typeName = link.unitType}, RMEntityUnitType::ClassId);
        RMEntityUnit* linked = entities != nullptr ? UnitOf(entities->CreateFromType(link.foundType)) : nullptr;
        if (linked == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Unable to created linked unit. Unknown entity: %s, %s",
                                                    link.unitClass.c_str(), link.unitType.c_str()));
        linked->carrierLink = unit.unitListLink;
        linked->brigadeLink = gameListLink;
        linked->position = unit.position;
        // Points at the specification in the unit type, which all units of that type share.
        unit.linkedUnits[j].definition = &link;
        unit.linkedUnits[j].unit = linked->unitListLink;
    }
}

// Moves the units straight to their slots, so the slots must have been handed out before.
void RMBrigade::PlaceUnits()
{
    if (!IsCached())
        return;
    const RMGame* game = GetGame();
    for (UnitEntry& entry : units)
    {
        RMEntityUnit* unit = entry.Live();
        if (unit == nullptr)
            continue;
        VX5Vector place = unit->GetFormationSlotWorldPos();
        // Several blocked units may end up together on the brigade's own position.
        if (game != nullptr && game->IsPositionBlocked(place, nullptr, GetMovementFlags()))
            place = pos;
        unit->SetPosition(place);
        if (GetSubclass() == RMBrigadeType::SubclassSheep)
        {
            // Picks one of 1000 even steps round the circle. A remainder of 250 gives a quarter
            // turn, so the facing is about (1, 0).
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(VX5Rand() % 1000) / 1000.0f;
            unit->facing = VX5Vector(std::sin(angle), std::cos(angle));
        }
        else
        {
            const VX5Vector offset = unit->GetSlotOffset();
            GetFormationDir(unit->facing, RMFormationManager::Current, 0, offset.y, offset.x, nullptr);
        }
        unit->RefreshDisplayState();
        for (RMLinkedUnit& linked : unit->linkedUnits)
            if (RMEntityUnit* linkedUnit = linked.unit.Get())
            {
                // The carrier has its new position and facing by now, so the linked unit is placed
                // after it.
                unit->PlaceLinkedUnit(linked, true);
                linkedUnit->RefreshDisplayState();
            }
    }
}

void RMBrigade::ReleaseUnits()
{
    // An attached general's entry names an entity whose brigade is the holder. The ownership test
    // leaves that one to the holder, so it is not destroyed twice.
    for (UnitEntry& entry : units)
        if (RMEntityUnit* unit = entry.Live(); unit != nullptr && unit->GetBrigade() == this)
            DestroyUnitEntity(unit);
    units.clear();
}

// Drops the entities but keeps the entries with their unit types, from which Cache can create the
// units anew.
void RMBrigade::ReleaseCache()
{
    for (UnitEntry& entry : units)
    {
        if (RMEntityUnit* unit = entry.Live(); unit != nullptr && unit->GetBrigade() == this)
            DestroyUnitEntity(unit);
        // Cleared even when the entity belongs to another brigade, so that no entry goes on naming
        // it.
        entry.SetUnit(nullptr);
    }
    SetFlag(FlagCached, false);
    // Contained brigades follow, attached generals among them. Skipping this brigade itself
    // prevents endless recursion.
    for (const RMCmdObject::Link& held : contents)
        if (auto* brigade = dynamic_cast<RMBrigade*>(held.Get()); brigade != nullptr && brigade != this)
            brigade->ReleaseCache();
}
