// RMAIGoal: the groups of agents: the point that stands for a group while it plans, forming the group under one leader, and placing its generals.
#include "game/factions/ai/RMAIGoal.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIDummyGroups.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/units/RMEntityArmyLayout.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldObject.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
constexpr uint32_t GroupLayer = 0;
constexpr uint32_t PreviewLayer = 1;
// The position tests of a new group: a land group may not stand on water, a naval one not on land.
constexpr uint32_t LandGroupMode = 2;
constexpr uint32_t NavalGroupMode = 1;
constexpr uint32_t SkillInitiative = 0;
constexpr uint32_t SkillLogistics = 1;
constexpr uint32_t SkillHeroics = 2;
constexpr uint32_t SkillEngineering = 3;

// The brigade that carries it, outermost first; the brigade itself when nothing carries it.
RMBrigade* CarrierOf(RMBrigade& brigade)
{
    return brigade.GetOutermostBrigade();
}

// The outermost container of a held object; null when it is not held.
RMCmdObject* HolderOf(RMCmdObject& object)
{
    return object.containerLink.Get() != nullptr ? object.GetOutermostContainer() : nullptr;
}

// The region may take the group: open, no city's, of a medium and of the group's.
bool RegionTakesGroup(const RMPathRegion* region, bool naval)
{
    if (region == nullptr)
        return false;
    const uint32_t flags = region->GetFlags();
    return (flags & RMPathRegion::FlagCity) == 0 && (flags & RMPathRegion::MediumBits) != 0 &&
           (flags & RMPathRegion::FlagClosed) == 0 &&
           (flags & (naval ? RMPathRegion::FlagWater : RMPathRegion::FlagLand)) != 0;
}

bool HasSiegePath(const RMBrigade& brigade)
{
    return brigade.frontLine != nullptr;
}

bool IsGeneral(const RMBrigade& brigade)
{
    return brigade.GetSubclass() == RMBrigadeType::SubclassGeneral;
}

int32_t RegionId(const RMPathRegion* region)
{
    return region != nullptr ? static_cast<int32_t>(region->GetID()) : 0;
}

RMEntityArmyLayout::Brigades LayoutList(const RMAIGoal::Brigades& brigades)
{
    return RMEntityArmyLayout::Brigades(brigades.begin(), brigades.end());
}

// Lays two or more brigades out under a new dummy. A dummy counts as gone while it leads fewer
// than two, and the layout takes no such leader: the first two stand under it in the preview layer
// while the layout places them all in the group's own layer.
void LayOutNewGroup(RMBrigade& leader, const RMAIGoal::Brigades& brigades, float width)
{
    RMBrigade& first = *brigades.front();
    RMBrigade& second = **std::next(brigades.begin());
    leader.formationManager.Link(RMFormationManager::right, PreviewLayer, first.GetAnchorLink());
    first.formationManager.Link(RMFormationManager::right, PreviewLayer, second.GetAnchorLink());
    const auto unlink = [&]
    {
        for (RMBrigade* brigade : {&leader, &first, &second})
            brigade->formationManager.ClearLinks(PreviewLayer);
    };
    try
    {
        RMEntityArmyLayout::AddBrigades(&leader, LayoutList(brigades), false, width);
    }
    catch (...)
    {
        unlink();
        throw;
    }
    unlink();
}

std::vector<RMBrigade*> SiegeBatch(const RMAIGoal::Brigades& brigades)
{
    return std::vector<RMBrigade*>(brigades.begin(), brigades.end());
}

// The brigades join the siege line of the leader where its path passes closest to the first of
// them, through the holding that keeps the leader; false when the holding refuses them.
bool JoinSiegeLine(RMBrigade& leader, const RMAIGoal::Brigades& brigades)
{
    RMCmdObject* holding = leader.containerLink.Get();
    if (holding == nullptr)
        return false;
    float offset = 0.0f;
    leader.frontLine->ClosestPointOnChain(brigades.front()->GetWorldPosition(), offset, nullptr);
    return holding->AddBrigadeToSiege(SiegeBatch(brigades), leader, offset, false);
}

// The difference of two angles folded into [-pi, pi].
float AngleBetween(float a, float b)
{
    float difference = std::remainder(a - b, 2.0f * std::numbers::pi_v<float>);
    return std::fabs(difference);
}

// Every member of the leader's group (its next-member walk) is one of the brigades.
bool GroupIsWithin(const RMBrigade& leader, const std::unordered_set<const RMBrigade*>& brigades)
{
    std::unordered_set<const RMBrigade*> seen;
    for (const RMBrigade* member = leader.GetNextGroupMember(GroupLayer, 0); member != nullptr;
         member = member->GetNextGroupMember(GroupLayer, 0))
    {
        // A grid that loops back on itself ends the walk.
        if (!seen.insert(member).second)
            break;
        if (!brigades.contains(member))
            return false;
    }
    return true;
}
} // namespace

void RMAIDisbandDummyGroup(RMBrigade& dummy, RMEntityFaction* faction)
{
    std::list<RMBrigade::Link> released;
    dummy.DissolveGroup(GroupLayer, released, false);
    dummy.deleted = true;
    if (faction != nullptr)
        faction->RemoveBrigade(dummy.GetID());
}

RMBrigade* RMAIGoal::MakeGroupLeader(const RMBrigade& first)
{
    RMGame* game = GetGame();
    return game != nullptr ? game->CreateDummyLeader(first) : nullptr;
}

float RMAIGoal::FacingOf(const VX5Vector& direction)
{
    return std::atan2(direction.y, direction.x);
}

VX5Vector RMAIGoal::DirectionOf(float facing)
{
    return VX5Vector(std::cos(facing), std::sin(facing));
}

RMAIGoal::POILink RMAIGoal::PreviewGroup(const std::list<POILink>& agents, const VX5Vector& position,
                                         const POILink& preferred)
{
    if (preferred.Get() != nullptr)
        return preferred;
    if (agents.size() == 1)
        return agents.front();
    if (agents.empty())
        VX5_THROW(VX5Exception, "Error previewing AI group. No agents defined.");
    const RMAIPointOfInterest* firstPOI = agents.front().Get();
    RMBrigade* first = firstPOI != nullptr ? firstPOI->GetBrigade() : nullptr;
    if (first == nullptr)
        VX5_THROW(VX5Exception, "Non-brigade POI found in agent list.");
    RMBrigade* firstCarrier = CarrierOf(*first);
    RMBrigade* leader = firstCarrier->GetGroupLeader(GroupLayer);
    RMBrigade* ship = firstCarrier->IsWaterborne() ? firstCarrier : nullptr;
    RMCmdObject* container = HolderOf(*first);
    std::unordered_set<const RMBrigade*> agentBrigades;
    for (const POILink& agent : agents)
    {
        const RMAIPointOfInterest* poi = agent.Get();
        if (poi == nullptr)
            VX5_THROW(VX5Exception, "Invalid POI found in agent list.");
        RMCmdObject* object = poi->GetObject().Get();
        if (object == nullptr)
            VX5_THROW(VX5Exception, "Invalid POI object found in agent list.");
        RMBrigade* brigade = poi->GetBrigade();
        if (brigade == nullptr)
            VX5_THROW(VX5Exception, "Non-brigade POI found in agent list.");
        agentBrigades.insert(brigade);
        RMBrigade* carrier = CarrierOf(*brigade);
        if (leader != nullptr && (!carrier->IsInGroup(GroupLayer) || carrier->GetGroupLeader(GroupLayer) != leader ||
                                  HasSiegePath(*leader) || leader->IsWaterborne() != brigade->IsWaterborne()))
            leader = nullptr;
        if (ship != nullptr && carrier != ship)
            ship = nullptr;
        if (container != nullptr && HolderOf(*brigade) != container)
            container = nullptr;
        // The ship is tested for every agent too: all of them must be aboard it.
        if (leader == nullptr && container == nullptr && ship == nullptr)
            break;
    }
    if (container != nullptr)
        return AddObjectPOI(container->GetGameListLink(), true, nullptr, nullptr);
    if (ship != nullptr)
        return AddObjectPOI(ship->GetGameListLink(), true, nullptr, nullptr);
    if (leader != nullptr && GroupIsWithin(*leader, agentBrigades))
        return AddObjectPOI(leader->GetGameListLink(), true, nullptr, nullptr);

    const bool naval = first->IsWaterborne();
    const RMGame* game = GetGame();
    RMPathRegion* region = game != nullptr ? game->FindPathRegionAt(position) : nullptr;
    if (RegionTakesGroup(region, naval))
        return AddPOI(position, region, true, nullptr, nullptr);
    std::string lines = VX5FormatString("(%.2f, %.2f) %d", position.x, position.y, RegionId(region));
    // The agents' own places, in list order: a city or fort that holds one, else where one stands.
    for (const POILink& agent : agents)
    {
        // The scan above may have stopped before an agent it did not test.
        RMBrigade* brigade = agent.Get() != nullptr ? agent->GetBrigade() : nullptr;
        if (brigade == nullptr)
            continue;
        RMBrigade* carrier = CarrierOf(*brigade);
        RMCmdObject* holder = carrier->containerLink.Get();
        RMPathRegion* under = game != nullptr ? game->FindPathRegionAt(carrier->pos) : nullptr;
        lines += VX5FormatString("\n(%.2f, %.2f) %d, %d", carrier->pos.x, carrier->pos.y, RegionId(under),
                                 holder != nullptr ? static_cast<int32_t>(holder->GetID()) : 0);
        if (holder != nullptr)
        {
            RMCmdObject* outermost = holder->GetOutermostContainer();
            if (outermost->IsKindOf(RMWorldObject::KindCity) || outermost->GetKind() == RMWorldObject::KindFort)
                return AddObjectPOI(outermost->GetGameListLink(), true, nullptr, nullptr);
            continue;
        }
        if (RegionTakesGroup(under, naval))
            return AddPOI(carrier->pos, under, true, nullptr, nullptr);
    }
    VX5_THROW(VX5Exception, VX5FormatString("Error previewing group. No valid positions could be found. \n%s",
                                            lines.c_str()));
}

void RMAIGoal::PreviewTaskForceSide(RMFactionTaskForce& taskForce, int32_t side)
{
    std::list<POILink> agents;
    for (const POILink& poi : taskForce.GetPOIs(side))
        if (poi.Get() != nullptr && poi->GetBrigade() != nullptr)
            agents.push_back(poi);
    if (agents.empty())
        return;
    taskForce.SetLeader(side, PreviewGroup(agents, taskForce.GetPosition(side), POILink()));
}

RMAIGoal::POILink RMAIGoal::ImplementGroup(const POILink& groupPOI, const std::list<POILink>& agents, float facing)
{
    std::vector<RMBrigade*> agentBrigades;
    for (const POILink& agent : agents)
    {
        const RMAIPointOfInterest* poi = agent.Get();
        RMCmdObject* object = poi != nullptr ? poi->GetObject().Get() : nullptr;
        RMBrigade* brigade = object != nullptr ? poi->GetBrigade() : nullptr;
        // Every agent must be one of the goal's usable brigades; the first that is not ends it
        // before any brigade is changed.
        if (brigade == nullptr || !IsBrigadeUsable(agent))
            return POILink();
        // A brigade named twice is one member: laid out twice it would be linked to itself, and
        // every walk of its group would then run forever.
        if (std::find(agentBrigades.begin(), agentBrigades.end(), brigade) == agentBrigades.end())
            agentBrigades.push_back(brigade);
    }
    const RMAIPointOfInterest* group = groupPOI.Get();
    RMCmdObject* groupObject = group != nullptr ? group->GetObject().Get() : nullptr;
    Brigades members;
    Brigades regroup;
    Brigades generals;

    if (RMBrigade* leader = group != nullptr ? group->GetBrigade() : nullptr)
    {
        // A dummy that leads fewer than two is on its way out and leads no group.
        if (leader->IsDefunct())
            return POILink();
        // Join the live leader of the group point.
        const auto follows = [leader](RMBrigade& brigade) { return CarrierOf(brigade)->GetGroupLeader(GroupLayer) == leader; };
        for (RMBrigade* brigade : agentBrigades)
        {
            if (!IsGeneral(*brigade))
                members.push_back(brigade);
            if (!follows(*brigade))
                (IsGeneral(*brigade) ? generals : regroup).push_back(brigade);
        }
        // Generals alone are laid out like other brigades under a dummy or a siege line.
        if (!generals.empty() && members.empty() && regroup.empty() && (leader->IsDummy() || HasSiegePath(*leader)))
            regroup.swap(generals);
        if (!leader->IsDummy())
        {
            if (regroup.size() > 1 || (regroup.size() == 1 && regroup.front() != leader))
                VX5_THROW(VX5Exception,
                          VX5FormatString("Error implementing AI group. Non-dummy leader (%d, %s) was given for "
                                          "multiple agents (%d) (Front: %d).",
                                          static_cast<int32_t>(leader->GetID()), leader->GetTypeName().c_str(),
                                          static_cast<int32_t>(regroup.size()),
                                          static_cast<int32_t>(regroup.front()->GetID())));
        }
        else if (HasSiegePath(*leader))
        {
            // The line's first brigade tells who besieges: another faction's line is not ours
            // to join. The holding that keeps the leader is the one besieged.
            const RMBrigade* besieger = leader->GetLinkedBrigade(RMFormationManager::behind, GroupLayer);
            if (besieger != nullptr && GetFaction() != nullptr &&
                besieger->GetControllingFaction() != static_cast<int32_t>(GetFaction()->GetIndex()))
                return POILink();
            // The line is joined only where its path has room for the newcomers.
            if (leader->containerLink.Get() == nullptr ||
                (!regroup.empty() && !RMCmdObject::HasSiegeSpace(SiegeBatch(regroup), *leader)))
                return POILink();
        }
        // The group is sure to be formed now, and only now does any brigade change: the agents
        // drop their orders and those that do not follow the leader leave their old groups.
        for (RMBrigade* brigade : agentBrigades)
        {
            brigade->SetCurrentCommand(nullptr);
            if (!follows(*brigade))
                brigade->LeaveGroupKeepingFormation(GroupLayer);
        }
        if (!leader->IsDummy())
        {
            leader->LeaveGroupKeepingFormation(GroupLayer);
            leader->ArrangeFormation(true);
            if (AngleBetween(FacingOf(leader->GetDirection()), facing) > FacingTolerance)
                leader->SetDirection(DirectionOf(facing));
        }
        else if (!HasSiegePath(*leader) && !regroup.empty())
            RMEntityArmyLayout::AddBrigades(leader, LayoutList(regroup), false, GroupRowWidth);
        else if (!regroup.empty() && !JoinSiegeLine(*leader, regroup))
            return POILink();
        if (members.empty() && !leader->IsDummy() && !HasSiegePath(*leader))
            members.push_back(leader);
        AssignGenerals(members, generals);
        return groupPOI;
    }

    // A new group at a position or inside a container.
    RMCmdObject* container = groupObject;
    for (RMBrigade* brigade : agentBrigades)
        if (container != nullptr && brigade->GetOutermostContainer() != container)
            return POILink();
    Brigades brigades;
    for (RMBrigade* brigade : agentBrigades)
        (IsGeneral(*brigade) ? generals : brigades).push_back(brigade);
    if (brigades.empty())
        brigades.swap(generals);
    if (brigades.empty())
        return POILink();
    // The agents leave their old groups, holders and orders only once the new group is sure to
    // be formed: a refusal leaves every brigade as it was.
    const auto release = [&agentBrigades]
    {
        for (RMBrigade* brigade : agentBrigades)
        {
            if (brigade->IsAttachedGeneral())
                if (RMCmdObject* holder = brigade->containerLink.Get())
                    holder->RemoveGeneral(brigade->GetID());
            brigade->LeaveGroupKeepingFormation(GroupLayer);
            brigade->SetCurrentCommand(nullptr);
        }
    };
    if (brigades.size() == 1)
    {
        release();
        AssignGenerals(brigades, generals);
        return AddObjectPOI(brigades.front()->GetGameListLink(), false, nullptr, nullptr);
    }
    RMGame* game = GetGame();
    if (game == nullptr || group == nullptr)
        return POILink();
    const uint32_t mode = brigades.front()->IsWaterborne() ? NavalGroupMode : LandGroupMode;
    const VX5Vector place = group->GetPos();
    if (container == nullptr && game->IsPositionBlocked(place, group->GetRegion(), mode))
        return POILink();
    RMBrigade* leader = MakeGroupLeader(*brigades.front());
    if (leader == nullptr)
        return POILink();
    release();
    if (GetFaction() != nullptr)
        GetFaction()->AddBrigade(RMEntityFaction::BrigadeLink(leader->gameListLink));
    LayOutNewGroup(*leader, brigades, GroupRowWidth);
    AssignGenerals(brigades, generals);
    if (container == nullptr)
    {
        if (game->IsPositionBlocked(place, group->GetRegion(), mode))
        {
            // No half-made group stays on the map: the members go free and the dummy goes.
            RMAIDisbandDummyGroup(*leader, GetFaction());
            VX5_THROW(VX5Exception, VX5FormatString("Can't place AI group. Given position is blocked. (%.2f, %.2f)",
                                                    place.x, place.y));
        }
        leader->SetPosition(place);
        leader->UpdateRegion();
    }
    else
    {
        container->AddGeneral(leader);
        leader->SetPosition(container->GetWorldPosition());
    }
    leader->SetDirection(DirectionOf(facing));
    leader->RefreshGroupLeader();
    return AddObjectPOI(leader->GetGameListLink(), false, nullptr, nullptr);
}

bool RMAIGoal::CanJoinBrigade(const RMBrigade& general, const RMBrigade& brigade)
{
    return &general != &brigade && !general.IsDummy() && !brigade.IsDummy() &&
           general.GetControllingFaction() == brigade.GetControllingFaction();
}

float RMAIGoal::ScoreGeneral(const RMBrigade& general, const RMBrigade& brigade)
{
    const auto gain = [&](uint32_t skill)
    {
        const int64_t own = general.skillLevels[skill];
        const int64_t lent = brigade.generalSkillLevels[skill];
        return static_cast<float>(std::max<int64_t>(0, own - lent));
    };
    const float offset = brigade.GetGroupOffset(RMFormationManager::GroupTarget).Length();
    const float radius = brigade.GetAreaRadius();
    const float units = static_cast<float>(brigade.GetUnitCount());
    const float gained = 0.25f * std::max(0.0f, 4.0f - offset) * gain(SkillHeroics) +
                         std::min(1.0f, 0.125f * radius) * gain(SkillInitiative) +
                         std::min(1.0f, units / 40.0f) * (gain(SkillLogistics) + gain(SkillEngineering));
    return gained / std::max(3.0f, VX5Vector::DistanceSquared(general.pos, brigade.pos));
}

void RMAIGoal::AssignGenerals(Brigades& brigades, Brigades& generals)
{
    if (brigades.empty())
    {
        brigades = generals;
        generals.clear();
        return;
    }
    while (!generals.empty())
    {
        RMBrigade* general = generals.front();
        generals.pop_front();
        RMCmdObject* holder = general->IsAttachedGeneral() ? general->containerLink.Get() : nullptr;
        if (holder != nullptr && std::find(brigades.begin(), brigades.end(), holder) != brigades.end())
            continue;
        if (holder != nullptr)
            holder->RemoveGeneral(general->GetID());
        RMBrigade* best = nullptr;
        float bestScore = 0.0f;
        for (RMBrigade* brigade : brigades)
        {
            if (!CanJoinBrigade(*general, *brigade))
                continue;
            const float score = ScoreGeneral(*general, *brigade);
            if (best == nullptr || score > bestScore)
            {
                best = brigade;
                bestScore = score;
            }
        }
        if (best != nullptr)
            best->AddGeneral(general);
        else
            brigades.push_back(general);
    }
}
