// RMFactionTaskForce: a group of one faction's brigades under at most one AI goal, with a land and a water side, its queries and its saved form.
#pragma once

#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIStrength.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>

class RMAIPlan;
class RMAIPointOfInterest;
class RMBrigade;
class RMCmdObject;
class RMCmdObjectIndex;
class RMEntityFaction;
class RMPathRegion;
class VX5XMLTree;

/*
 A task force: land brigades (side 0) and ships (side 1, the brigades whose type is a "waterunit")
 that one goal commands. Each side keeps its position, the commanding goal's points of interest
 for its brigades, a leader point and the plan being carried out. The faction's task-force list
 owns every task force: construction appends the new one to that list and keeps its entry as the
 self reference that brigades and goals hold; removing the entry deletes the task force, which
 gives its id back to the faction, and every brigade's reference to it then reads as empty.

 A brigade is in at most one task force; AddBrigade takes it out of the old one first. Every
 reference is tracked: dead brigades, points, plans and goals are skipped, never an error. The
 queries that take a side take 0 land, 1 water or 3 both. Main thread only.
*/
class RMFactionTaskForce
{
public:
    using Link = VX5PtrListIterTypes::tracked_iterator<RMFactionTaskForce>;
    using BrigadeLink = VX5PtrListIterTypes::tracked_iterator<RMBrigade>;
    using BrigadeList = std::list<BrigadeLink>;
    using POILink = RMAIGoal::POILink;
    using POIList = std::list<POILink>;
    using GoalLink = RMAIGoal::GoalLink;
    using PlanLink = RMAIGoal::PlanLink;
    // Scores of ScoreBrigades: the caller reads it from either end.
    using ScoreFunction = float (*)(void* first, void* second, RMBrigade* brigade);
    using ScoredBrigades = std::multimap<float, BrigadeLink>;

    static constexpr int32_t SideLand = 0;
    static constexpr int32_t SideWater = 1;
    static constexpr int32_t SideBoth = 3;
    static constexpr int32_t SideCount = 2;
    // What GetMinDistanceSquared answers without a brigade.
    static constexpr float NoDistanceSquared = 8999999488.0f;
    // What GetSupplyDays answers without consumption.
    static constexpr float UnlimitedSupplyDays = 1000.0f;

    // An empty task force in the faction's list (see the class comment); its id is 0 until the
    // maker takes one from the faction or Load reserves the saved one.
    explicit RMFactionTaskForce(RMEntityFaction* faction);
    // Gives the id back to the faction.
    ~RMFactionTaskForce();
    RMFactionTaskForce(const RMFactionTaskForce&) = delete;
    RMFactionTaskForce& operator=(const RMFactionTaskForce&) = delete;

    // The side of a brigade: water for a "waterunit" type, else land.
    static int32_t SideOf(const RMBrigade& brigade);

    // Membership.
    // The brigade leaves its old task force, joins this one at the end of its side and, as the
    // side's first brigade, gives the side its position; with a live goal the goal makes a point
    // of interest for it and its plan is cleared. A dead reference is ignored.
    void AddBrigade(const BrigadeLink& brigade);
    // Takes out the brigade of that object id (the land side first) and its point of interest;
    // false when the task force does not hold it. Raises "Error removing brigade from taskforce.
    // Brigade is in a different taskforce." when the brigade names another live task force.
    bool RemoveBrigade(uint32_t objectId);
    // Takes out of the land, then the water points the first live one whose live object has that id.
    void RemoveObjectPOI(uint32_t objectId);
    // Drops every point that is gone or whose object is gone; true when any went.
    bool PurgeLostPOIs();

    // Goals.
    // The live goal takes command: for each side the plan and leader are cleared and every live
    // brigade gets a point of the new goal. The brigades' commands are left as they are.
    void SetGoal(const GoalLink& goal);
    // Clears both sides' plans, leaders and points and, while the goal lives, the live brigades'
    // commands; last the goal reference.
    void DetachGoal();
    // DetachGoal when the goal reference is no longer live.
    void DetachGoalIfDead();
    void ResetLeaders();
    // For every live brigade of the side (0 or 1), in list order, files it under the score the
    // function answers for the two arguments and the brigade.
    void ScoreBrigades(int32_t side, ScoredBrigades& scores, ScoreFunction score, void* first, void* second) const;

    // Queries (dead brigades skipped; a fighter's type has positive melee or missile damage).
    // The least squared distance from the point to a brigade; NoDistanceSquared without one.
    float GetMinDistanceSquared(const VX5Vector& point, int32_t which) const;
    bool HasBrigade(uint32_t objectId) const;
    // The sum of the brigades' threats by the table (each without its group).
    float GetThreat(const float* table, int32_t which) const;
    // The strength record of the brigades by the table.
    RMAIStrength GetInfluence(const float* table, int32_t which) const;
    bool HasFightingCatapult() const;
    bool HasWorkersOrSlaves() const;
    // A land brigade with positive melee damage that is neither routing, surrendered nor a slave.
    bool HasMeleeFighter() const;
    // A non-empty land side whose every entry is such a brigade.
    bool AreAllMeleeFighters() const;
    bool HasMissileFighter() const;
    // A land fighter, no slave, neither trireme nor catapult.
    bool HasLineFighter() const;
    bool HasPlainBrigade() const;
    // A brigade whose first (melee) or second (missile) combat timer is below the time.
    bool AnyRecentCombatA(int32_t which, float seconds) const;
    bool AnyRecentCombatB(int32_t which, float seconds) const;
    // The food of both sides.
    float GetTotalSupplies() const;
    // Units times "constcargocapacityperunit", summed.
    float GetCargoCapacity(int32_t which) const;
    // Units times the per-unit consumption for the options, over the land brigades that eat.
    float GetSupplyConsumption(uint32_t options) const;
    bool IsAnyConsumerOutOfSupplies() const;
    // The land food (with the food of the ships that carry eating brigades) over the land
    // consumption; UnlimitedSupplyDays when nothing is eaten.
    float GetSupplyDays(uint32_t options) const;
    // At least one live brigade, and every one held inside one and the same outermost container
    // (the given one, when not null).
    bool IsAllInOneContainer(const RMCmdObject* container, int32_t which) const;
    // Every live land brigade is carried by a ship of this task force.
    bool AreAllAboardOwnShips() const;
    // all: every live non-dummy land brigade has at least that morale (true for none); else at
    // least one has (false for none).
    bool CheckMorale(float limit, bool all) const;
    // 0 when a live brigade is a new recruit or defeated, else 1 with a live brigade, else 2.
    int32_t GetFlagState() const;
    // A brigade whose first (hit-by) or second (engaged-by) contact table holds that id.
    bool HasEnemyContactA(uint32_t brigadeId, int32_t which) const;
    bool HasEnemyContactB(uint32_t brigadeId, int32_t which) const;
    // Every live ship stands in the region and, when its anchor lies inside it, has come to rest
    // there (its goal within squared distance 0.1 of the anchor). Raises "Ship is not a ship." for
    // a brigade of the water side that is no water unit.
    bool AreShipsAt(const RMPathRegion* region) const;

    // The "aitaskforce" element: "id" and "faction" (its type name) attributes, then "scripttag",
    // "scripted", one "brigadeid" per live brigade (land first), "pos" and "waterpos". With a
    // filter, only the brigades it passes: those the saved game leaves out could not be found again.
    void Save(VX5XMLTree& element, bool (*isSaved)(const RMBrigade&) = nullptr) const;
    // Reads the element into this new task force: reserves the id ("Faction id collision"), and
    // links each brigade, found through the load's index, without points of interest. Raises
    // "Taskforce brigade not found." and "Error loading task force. Brigade is already in another
    // taskforce. (%d, %s)".
    void Load(const VX5XMLTree& element, const RMCmdObjectIndex& objects);

    uint32_t GetId() const { return id; }
    void SetId(uint32_t value) { id = value; }
    RMEntityFaction* GetFaction() const { return faction; }
    const Link& GetSelf() const { return self; }
    const std::wstring& GetScriptTag() const { return scriptTag; }
    void SetScriptTag(const std::wstring& tag) { scriptTag = tag; }
    bool IsScripted() const { return scripted; }
    void SetScripted(bool value) { scripted = value; }
    const GoalLink& GetGoal() const { return goal; }
    const BrigadeList& GetBrigades(int32_t side) const { return brigades[Index(side)]; }
    const POIList& GetPOIs(int32_t side) const { return pois[Index(side)]; }
    const PlanLink& GetPlan(int32_t side) const { return plans[Index(side)]; }
    void SetPlan(int32_t side, const PlanLink& plan) { plans[Index(side)] = plan; }
    const POILink& GetLeader(int32_t side) const { return leaders[Index(side)]; }
    void SetLeader(int32_t side, const POILink& leader) { leaders[Index(side)] = leader; }
    const VX5Vector& GetPosition(int32_t side) const { return positions[Index(side)]; }
    void SetPosition(int32_t side, const VX5Vector& position) { positions[Index(side)] = position; }
    // The number of live brigades of the side (0, 1 or 3).
    uint32_t CountBrigades(int32_t which) const;

private:
    // Side 0 or 1 as an index; any other side raises "Invalid task force side: %d".
    static size_t Index(int32_t side);
    // Calls visit for every live brigade of the sides that which names, land first, until it
    // answers true; answers whether one did.
    template <class Visit> bool AnyBrigade(int32_t which, Visit visit) const;
    // Clears the plan, leader and points of both sides.
    void ClearSides();
    // The live goal makes a point for the brigade, filed under the brigade's side.
    void AddGoalPOI(int32_t side, const BrigadeLink& brigade);

    uint32_t id = 0;
    RMEntityFaction* faction;
    Link self;
    std::wstring scriptTag;
    bool scripted = false;
    GoalLink goal;
    std::array<BrigadeList, SideCount> brigades;
    std::array<POIList, SideCount> pois;
    std::array<PlanLink, SideCount> plans;
    std::array<POILink, SideCount> leaders;
    std::array<VX5Vector, SideCount> positions;
};
