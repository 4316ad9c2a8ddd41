// RMAIGoal: the abstract AI goal: identity, faction and parent, points of interest, regions, plans and the 34 operations of its kinds.
#pragma once

#include "game/factions/ai/RMAIStrength.h"
#include "vx5/types/VX5PtrList.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5PtrListLinkTypes.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class RMAIPlan;
class RMAIPointOfInterest;
struct RMAIDebugBuffers;
class RMAIRegion;
class RMAISubPlan;
class RMAITargetManager;
class RMBrigade;
class RMBrigadeType;
class RMCmdObject;
class RMEntityCommand;
class RMEntityFaction;
class RMFactionTaskForce;
class RMGame;
class RMPathRegion;
class VX5ConfigNode;
class VX5PathSegment;
class VX5XMLTree;

/*
 The base of the computer player's goals. Every goal belongs to its faction's goal list from the
 moment it is made: the faction runs its Think once a frame and deletes it once it has finished.
 The base keeps what every kind shares: its id (from a process-wide counter that is not saved),
 the faction and the parent goal, the script tag, its points of interest with an index by object
 id, the regions its search has reached, the plans in their three stages (pending, scored,
 active) and the task forces coming to reinforce it. Plans belong to the target manager, so a
 goal holds only tracked references to them and deletes none when it goes.

 Every reference the goal holds is tracked and tested before use: a dead one reads as empty.
 Main thread only.
*/
class RMAIGoal
{
public:
    using GoalLink = VX5PtrListIterTypes::tracked_iterator<RMAIGoal>;
    using POILink = VX5PtrListIterTypes::tracked_iterator<RMAIPointOfInterest>;
    using POIList = VX5PtrList<RMAIPointOfInterest, VX5PtrListLinkTypes::TrackedLink<RMAIPointOfInterest>>;
    using PlanLink = VX5PtrListIterTypes::tracked_iterator<RMAIPlan>;
    using ObjectLink = VX5PtrListIterTypes::tracked_iterator<RMCmdObject>;
    using TaskForceLink = VX5PtrListIterTypes::tracked_iterator<RMFactionTaskForce>;
    // Called when AddObjectPOI or AddPOI made a new point.
    using POICallback = void (*)(void* argument, const POILink& poi);
    // The scored plans, highest score first; equal scores keep the order they came in.
    using ScoredPlans = std::multimap<float, PlanLink, std::greater<float>>;

    // The kinds' type ids (GetGoalType) and their names.
    enum GoalType : int32_t
    {
        GoalRout = 0,
        GoalHoldGround = 1,
        GoalManageMigrants = 2,
        GoalManageTradeRoute = 3,
        GoalManageSheep = 4,
        GoalRaid = 5,
        GoalDefenseManager = 6,
        GoalDefend = 7,
        GoalOffense = 8,
        GoalCombat = 9
    };
    static constexpr int32_t GoalTypeCount = 10;
    static const std::array<std::string, GoalTypeCount> GoalTypeNames;
    // The name of a type id; empty for an id outside the table.
    static const std::string& GetGoalTypeName(int32_t type);

    // A point reused by AddPOI lies closer than 0.5 to the position asked for.
    static constexpr float POIReuseDistanceSquared = 0.25f;
    // The region search expands at most this many regions per call.
    static constexpr uint32_t RegionsPerSearch = 6;
    // A plan step is under way when its brigade aims that close at the step's position.
    static constexpr float UnderwayDistanceSquared = 1.0f;

    // Destruction (slot 0): deletes the regions (each gives up its callback registration) and
    // the points; deletes no plan.
    virtual ~RMAIGoal();
    RMAIGoal(const RMAIGoal&) = delete;
    RMAIGoal& operator=(const RMAIGoal&) = delete;

    // The 34 operations, in their slot order.
    virtual bool IsAvailable(void* argument) const;
    // Empties the reinforcement list and sets finished.
    virtual void Cancel();
    virtual void Think(float seconds) = 0;
    // A watched region or object reports a moving object: a live point is kept, else one is made
    // when WantsObjectPOI accepts the object.
    virtual void OnObjectMoved(RMCmdObject* object);
    virtual TaskForceLink GetTaskForce(int32_t force) const;
    virtual ObjectLink GetForceBase() const;
    virtual const float* GetConstants() const;
    virtual const float* GetThreatTable(int32_t argument) const;
    virtual int32_t GetGoalType() const = 0;
    virtual bool WantsReinforcements() const;
    virtual bool AcceptsJoin(RMAIGoal* joining) const;
    virtual bool IsInterruptible(RMAIGoal* asking) const;
    // Raises "Goal does not support adding a brigade.".
    virtual void AddBrigade(RMBrigade* brigade);
    // The brigade of that id leaves the goal's care (a migrant that settled); nothing here.
    virtual void ForgetBrigade(uint32_t) {}
    // The target manager deletes this goal's plans, the active and scored ones are dropped, and
    // a kind that is planning starts its planning again.
    virtual void ClearPlan();
    virtual bool WantsObjectPOI(const ObjectLink& object);
    virtual bool KeepPOI(const POILink& poi);
    // Carries the plan out step by step (RMAIGoalImplementPlan.cpp): each step's group is placed
    // (ImplementGroup) and its leader becomes the step's agent; a dead target, a dead agent or one
    // that is no brigade ends it with false, the steps done so far left in force. A "JoinGoal"
    // step moves the agents into the target brigade's task force when its goal accepts and ends
    // it with true, the plan not recorded; any other step's command goes to the agent's brigade.
    // After the last step the plan joins the active plans.
    virtual bool ImplementPlan(const PlanLink& plan);
    // Clears the commands of each step's agent brigade that is still in a task force of this goal;
    // a dummy agent by the task force of its group's first member.
    virtual void ClearPlanCommands(RMAIPlan* plan);
    virtual bool OwnsObject(void* argument) const;
    // False for a dead object; true for an object that is no brigade; for a brigade false while
    // it routs or has surrendered, without units, or freshly raised or defeated (flags 0x100 and
    // 0x400).
    virtual bool IsBrigadeUsable(const POILink& agent);
    // True when one step's live brigade runs the step's command on the same target object, or,
    // without targets, within squared distance 1.0 of the same position.
    virtual bool IsPlanUnderway(const PlanLink& plan);
    virtual float GetWeight(void* reinforcement);
    virtual POILink GetReinforcementPOI();
    virtual void DeliverReinforcements(const TaskForceLink& taskForce);
    virtual void ResetPlanStage() = 0;
    virtual bool IsPlanComplete() const = 0;
    virtual bool IsPlanning() const = 0;
    // Drops the scored plans, deletes the volatile points no plan step names and prunes the
    // routes of the others.
    virtual void Restart();
    // The debug view (RMAIGoalDebug.cpp). The text: "Goal: %d - %s\n", the id and the class's
    // own name.
    virtual std::string& GetDebugText(std::string& text);
    // The drawings append labels and lines to the buffers: the kinds' own (nothing here), a label
    // per point with its ready routes, a label per visited region, and the active then scored
    // plans' lines and labels.
    virtual void DrawExtraDebug(RMAIDebugBuffers& buffers);
    virtual void DrawPOIDebug(RMAIDebugBuffers& buffers);
    virtual void DrawRegionDebug(RMAIDebugBuffers& buffers);
    virtual void DrawDebug(RMAIDebugBuffers& buffers);

    // Regions. Appends a region to the open list unless it is open or visited already; raises
    // "Cannot add NULL ai region to goal." for null.
    void AddRegion(RMPathRegion* region);
    // One step of the region search: expands at most six open regions, first in first out,
    // offering their objects to WantsObjectPOI and opening their neighbours closer than range.
    void SearchRegions(float range, POICallback callback, void* callbackArgument);
    const std::list<std::unique_ptr<RMAIRegion>>& GetOpenRegions() const { return openRegions; }
    // The visited regions in the order the search reached them.
    const std::vector<std::unique_ptr<RMAIRegion>>& GetVisitedRegions() const { return visitedOrder; }
    RMAIRegion* FindVisitedRegion(uint32_t regionId) const;
    // Forgets the open and the visited regions, so that a new search can start elsewhere.
    void ClearRegionSearch();

    // Ancestry, asked up the live parents.
    bool IsOrDescendsFrom(int32_t goalId) const;
    bool IsOrDescendsFromType(int32_t goalType) const;
    // Whether an object point was indexed after that day, or a brigade of a point changed after it
    // (its change stamp).
    bool POIsChangedSince(float day) const;

    // Points of interest.
    // The live point of that object, or an empty reference: also when the point indexed under the
    // id names an object that has gone, whose id a new object may have taken.
    POILink FindObjectPOI(int32_t objectId) const;
    // Appends the point and indexes it under its live object's id. The new-id flag takes an id
    // from the faction, else the point's id is reserved with it. Raises "Error inserting object
    // POI index. Object ID is already indexed." when a live point has the object already; an
    // index entry whose point is gone is replaced. The goal takes the point, also when it fails.
    POILink IndexObjectPOI(RMAIPointOfInterest* poi, bool newId);
    // The object's point, made (and the callback called) when it has no live one.
    POILink AddObjectPOI(const ObjectLink& object, bool isVolatile, POICallback callback, void* callbackArgument);
    // A position point: the first point without a live object in the same region closer than 0.5
    // is reused (and made non-volatile by a non-volatile request); else a new one.
    POILink AddPOI(const VX5Vector& pos, RMPathRegion* region, bool isVolatile, POICallback callback,
                   void* callbackArgument);
    // Deletes a point, taking it out of the object index first.
    void DeletePOI(const POILink& poi);
    const POIList& GetPOIs() const { return pois; }
    const std::unordered_map<int32_t, POILink>& GetObjectPOIIndex() const { return objectPOIIndex; }
    // Takes the index entry of that object out when it names that point.
    void RemoveObjectPOIIndex(int32_t objectId, const RMAIPointOfInterest* poi);
    // A movement callback of an object (RMCmdObject::CallbackInfo::Function): answers 1 to be
    // taken off.
    using MovementCallback = int32_t (*)(void* argument, void* data, RMCmdObject& object);
    // Registers the callback in the movement callbacks of every live brigade of another faction
    // that has a point here and is not watched through it yet; the point keeps the registration
    // and gives it up when it goes.
    void WatchEnemyBrigades(MovementCallback callback, void* argument, void* data);

    // Plans.
    // Each live active plan is deleted by the target manager; the list is emptied.
    void DropActivePlans();
    void DropScoredPlans();
    // The plan leaves the scored plans without being deleted (it is carried out).
    void TakeScoredPlan(const PlanLink& plan);
    // Moves the scored pending plans into the scored map (a NaN score as unscored) and drops the
    // dead entries; true while pending plans remain.
    bool CollectScoredPlans();
    // Drops dead active entries and stops and deletes the plans no longer under way; stamps the
    // prune day.
    void PruneActivePlans();
    // The goal's plan counter, raised by one.
    uint32_t NextPlanNumber() { return ++planCounter; }
    std::list<PlanLink>& GetPendingPlans() { return pendingPlans; }
    std::list<PlanLink>& GetActivePlans() { return activePlans; }
    const ScoredPlans& GetScoredPlans() const { return scoredPlans; }

    // The base keys of the saved goal: "goaltype", "faction", "scripttag", one "poi" per point
    // and one "region" per visited region.
    void Save(VX5XMLTree& element) const;
    // Reads "scripttag" and the "poi" children, indexing each loaded point with its saved id.
    void Load(const VX5XMLTree& element);

    // The AI constants and threat (RMAIGoalConstants.cpp, RMAIGoalThreat.cpp). The records and
    // tables are process-wide: written while the game-rule constants load, read afterwards.
    static constexpr int32_t SharedConstantCount = 23;
    static constexpr int32_t ThreatClassCount = 10;
    // Indices of the shared constants that this base reads.
    enum SharedConstant : int32_t
    {
        ConstFriendlyWeight = 0,
        ConstFriendlyBrigadeDist = 1,
        ConstEnemyBrigadeDist = 2,
        ConstFriendlyCityWeight = 4,
        ConstEnemyCityWeight = 7,
        ConstFriendlyFortWeight = 10,
        ConstEnemyFortWeight = 12,
        ConstWorkerValue = 13,
        ConstMigrantValue = 14,
        ConstOxcartValue = 15,
        ConstSurrenderedValue = 17,
        ConstRoutingValue = 18,
        ConstShrineValue = 19,
        ConstFarmValue = 20,
        ConstOutpostValue = 21,
        ConstUndefendedCityValue = 22
    };
    static const std::array<const char*, SharedConstantCount> SharedConstantKeys;
    // One "aiconst" section: its "goaltype", lower-cased, names the kind whose loader reads it.
    // Raises "Unknown ai goal type: %s".
    static void LoadTypeConstants(VX5ConfigNode& node);
    // The 23 shared constants into the first entries of the record (absent keys 0.0); the kind's
    // own entries are left alone. Raises "Number of goal constants cannot be less the number of
    // shared constants." for fewer than 23 entries.
    static void LoadConstants(VX5ConfigNode& node, float* record, int32_t count);
    // Resets the 10 entries, then each "brigadethreatperunit" child stores its value under its
    // "class" (a later row replaces an earlier). Raises "Unknown threat class %s".
    static void LoadThreatTable(VX5ConfigNode& node, float* table);
    // The kind's constants record (shared constants, then its own keys) and its threat table;
    // null for the kinds without. Every entry is 0.0 until loaded.
    static float* GetKindConstants(int32_t goalType);
    static int32_t GetKindConstantCount(int32_t goalType);
    static float* GetKindThreatTable(int32_t goalType);
    // The own keys of the manage-migrants and manage-sheep kinds, which have no record: by key.
    static float GetKindValue(int32_t goalType, const std::string& key);
    // The game-wide threat table, read from the top of the game-rule constants.
    static float* GetGameThreatTable();
    // Every record, table and value back to 0.0.
    static void ResetAllConstants();

    // Threat: 0.0 for a null table or a dummy; else units x table[its type's threat class],
    // scaled below morale 0.75 by 0.25 + 2 max(0, morale - 0.25); withGroup adds its group's
    // members in depth-first order.
    static float CalcBrigadeThreat(const RMBrigade& brigade, bool withGroup, const float* table);
    // 0.0 for a null table; else "basenumunits" x table[threat class].
    static float CalcTypeThreat(const RMBrigadeType& type, const float* table);
    // The threat of the live brigades held in the holding, those that eat at 0.33 when its food
    // is below 10.0.
    static float CalcGarrisonThreat(const RMCmdObject& holding, const float* table);
    // How strongly the object supports (positive) or threatens (negative) the point for the
    // goal's faction (RMAIGoalInfluence.cpp): 0 for one of the step's agents and for what does not
    // fight; brigades by their threat falling off with the gap to the point, cities and forts by
    // their defenders and the brigades inside them at half weight. Raises "AI constants not found.
    // Cannot calculate ai combat influence." for a kind without constants.
    static float CalcCombatInfluence(const RMAIGoal& goal, const RMAISubPlan* step, const VX5Vector& point,
                                     const RMCmdObject& object, const VX5Vector& objectPosition);
    // The value of attacking or capturing the step's target under the command; 0 without a live
    // target or constants.
    static float CalcTargetValue(const RMAIGoal& goal, const RMAISubPlan& step, int32_t command);
    // How much food the step's agents could take from its target, 0 to 10 by the share of their
    // free room the target's stock fills (more for a farm's harvest); 0 without a live target,
    // constants, a stock, room or eaters, and for a fighting brigade, a foreign fort or a foreign
    // walled city.
    static float CalcSupplyValue(const RMAIGoal& goal, const RMAISubPlan& step);

    // Forces, reinforcements and the child combat goal (RMAIGoalReinforcements.cpp).
    using BrigadeLink = VX5PtrListIterTypes::tracked_iterator<RMBrigade>;
    // A reinforcement comes within this |dx| + |dz| of its point to be handed over.
    static constexpr float DeliveryDistance = 100.0f;
    // Active plans are pruned at most this often while no plan waits for its score (days).
    static constexpr float PruneIntervalDays = 0.2f;
    // First in every kind's Think: prunes the active plans now and then, stamps the last active
    // day and walks the reinforcements on their way: the dead, the empty and those no longer of
    // this goal's family are dropped (a task force still of the family is released), one busy with
    // a fresh or defeated brigade waits, one close to the reinforcement point is delivered, and
    // one farther away waits in the list for the offense goal that will walk it. True.
    bool CheckReinforcement();
    // A new task force of the faction made of the brigades (each leaves its old one), commanded
    // by this goal and listed as a reinforcement. Raises "Error adding reinforcement. Brigade list
    // is empty." for none.
    void AddReinforcement(const std::list<BrigadeLink>& brigades);
    // engage: the combat goal gets the live brigades of the enemy points, made first (with this
    // goal as parent, for the task force) when the reference is not live. Not engage: a live
    // combat goal gives the task force back to this goal and is cancelled; the reference empties.
    void UpdateCombatGoal(GoalLink& combat, bool engage, const TaskForceLink& taskForce,
                          const std::list<POILink>& enemies);
    // The live brigade's live task force has a live goal with this goal's id.
    bool OwnsTaskForceBrigade(const RMBrigade* brigade) const;
    // The same for the point's object, false when it is no live brigade.
    bool OwnsPOIBrigade(const POILink& poi) const;

    // Gathering forces and raising brigades (RMAIGoalGathering.cpp).
    // What a gathering offers: the brigades in gathering order (ships and generals included),
    // the live land brigades that are no generals, the capacities of the live land fighters that
    // are no slaves, and the strength of every live land brigade by its type. Dead entries stay
    // in the list and count nowhere.
    struct Reinforcement
    {
        std::list<BrigadeLink> brigades;
        int32_t count = 0;
        int32_t capacity = 0;
        RMAIStrength strength;

        static Reinforcement FromBrigades(const std::list<BrigadeLink>& brigades);
    };
    // Request kinds: workers, workers then fighters; any other value asks for fighters.
    static constexpr int32_t RequestWorkers = 2;
    static constexpr int32_t RequestConstruction = 3;
    // Request options.
    static constexpr int32_t OptionMayRaise = 0x01;
    static constexpr int32_t OptionRaiseTwo = 0x02;
    static constexpr int32_t OptionNoReserve = 0x04;
    static constexpr int32_t OptionAmphibious = 0x08;
    static constexpr int32_t OptionGenerals = 0x10;
    static constexpr int32_t OptionAllFighters = 0x20;
    static constexpr int32_t OptionHomeOnly = 0x40;
    // A gathering of workers stops at this many units.
    static constexpr uint32_t WorkerUnits = 20;
    // A home or city gives its brigades only above this much food.
    static constexpr float GatheringFood = 50.0f;
    // Task forces, cities and forts farther than this (squared) give no brigades.
    static constexpr float GatheringDistanceSquared = 2500.0f;
    // Collects brigades from the home, then from the faction's task forces, cities and forts
    // (best weight first), and sends each lot as a reinforcement while short of the wanted
    // strength and the count is at most the maximum; true when a counted brigade was sent.
    bool RequestReinforcements(int32_t force, const RMAIStrength* wanted, int32_t most, RMCmdObject* home,
                               int32_t kind, int32_t options);
    // The brigades the holding can give (see the source); it hands nothing over.
    Reinforcement GatherForcesAt(RMCmdObject& holding, const RMAIStrength* wanted, int32_t most, int32_t kind,
                                 int32_t options);
    // One land fighter raised at the city for the goal's faction, the type that best fits the
    // need within the budget and the recruit room; empty when none.
    BrigadeLink RecruitBrigadeAtCity(const ObjectLink& city, const RMAIStrength& need, int32_t kind);
    // The first worker type the budget and the room allow, raised at the city; empty when none.
    BrigadeLink RecruitWorkerAtCity(const ObjectLink& city);
    // A free troop ship in the holding (other goals' passengers put ashore), else, when it may
    // build and the holding is a city, the first affordable troop ship type raised there.
    // Raises "Value %1% can not be represented in the target integer type." for a daily cost
    // that is no finite 32-bit number.
    BrigadeLink FindOrBuildTransport(RMCmdObject& holding, bool mayBuild, const std::list<BrigadeLink>& excluded);

    // Groups of agents (RMAIGoalGroups.cpp).
    using Brigades = std::list<RMBrigade*>;
    // The width of the rows a new or joined group is laid out in.
    static constexpr float GroupRowWidth = 12.0f;
    // A leader's formation turns to the facing asked only when it is off by more than this.
    static constexpr float FacingTolerance = 0.1f;
    // The point that stands for the agents while they plan, changing no brigade: the preferred
    // point when live, the one agent's point, else the agents' common container, their common
    // ship, the leader whose whole group they are, a point at the position when its region has
    // the group's medium, or the first agent's holding or position that has. Raises "Error
    // previewing AI group. No agents defined.", "Invalid POI found in agent list.", "Invalid POI
    // object found in agent list.", "Non-brigade POI found in agent list." and "Error previewing
    // group. No valid positions could be found. \n%s" (the position lines).
    POILink PreviewGroup(const std::list<POILink>& agents, const VX5Vector& position, const POILink& preferred);
    // The side of the task force as one group: its live brigade points previewed at the side's
    // position become the side's leader, which a plan's steps then name as their agent. A side
    // without a live brigade keeps its leader.
    void PreviewTaskForceSide(RMFactionTaskForce& taskForce, int32_t side);
    // Makes the group real and answers its leader's point, or an empty one when it cannot be
    // formed (an agent the goal may not use, an agent outside the container, a blocked position,
    // no dummy to be had): joins a live leader brigade of the group point (a brigade that is no
    // dummy leads only itself: "Error implementing AI group. Non-dummy leader (%d, %s) was given
    // for multiple agents (%d) (Front: %d)."), or forms a new group under a new dummy leader at
    // the point's position or inside its container. Facing is an angle, atan2 of the direction.
    POILink ImplementGroup(const POILink& groupPOI, const std::list<POILink>& agents, float facing);
    // Gives each general a brigade of the list to serve, the one it adds most to (a later one
    // only when strictly better); a general no brigade may take joins the list. The general list
    // is emptied; an empty brigade list takes the generals and nobody is attached.
    void AssignGenerals(Brigades& brigades, Brigades& generals);
    // What the general adds to the brigade it would serve (see the source).
    static float ScoreGeneral(const RMBrigade& general, const RMBrigade& brigade);
    // The general may serve the brigade: not itself, no dummy, the same controlling faction.
    static bool CanJoinBrigade(const RMBrigade& general, const RMBrigade& brigade);
    // The facing angle of a direction and the direction of a facing angle.
    static float FacingOf(const VX5Vector& direction);
    static VX5Vector DirectionOf(float facing);

    // The join of a plan step: the step's agents leave their groups and task forces for the task
    // force of the target brigade, whose live goal must accept this goal; false when it does not.
    // Raises "Error joining goal. Brigade (%d) is still in taskforce (%d, %d)".
    bool JoinTargetTaskForce(const RMAISubPlan& step);

    // Points (RMAIGoalPOIs.cpp): each point with a live object takes the object's position; the
    // points whose object went are deleted.
    void RefreshPOIPositions();
    void DeleteLostObjectPOIs();

    // Route threat and route blocks (RMAIGoalRouteThreat.cpp).
    // How much a point's object weighs on a force at the position heading the direction; the
    // context is a plan step or null, the extra value the caller's.
    using InfluenceFunction = float (*)(RMAIGoal& goal, void* context, const VX5Vector* position,
                                        const VX5Vector* direction, const POILink& poi, float extra);
    // The evaluated force marches this far a day.
    static constexpr float RouteMarchPerDay = 4.0f;
    // Walks the path (null: stands at the start) in steps of days up to the end time, moving the
    // goal's watched brigades along their own paths, and adds to result each point's summed
    // influence divided by the final time, one step beyond the last sample. Every live point's
    // 'MTRK' item is reset first; only the watched goal writes its sums to the debugger output. 1.
    static int32_t CalcRouteThreat(RMAIGoal& goal, float* result, const VX5Vector& start,
                                   const VX5Vector& direction, const VX5PathSegment* path, void* context,
                                   float endTime, float step, InfluenceFunction influence, float extra);
    // CalcCombatInfluence of the point's live object at the position, the object standing where
    // its 'MTRK' item predicts; 0 for a dead object or one of the plan step's agents.
    static float CalcPOIInfluence(RMAIGoal& goal, void* context, const VX5Vector* position,
                                  const VX5Vector* direction, const POILink& poi, float extra);
    // result: the first whole distance along the path at which one of the listed brigades (the
    // target's point left out) reaches within its range value + range + 1.0 of the path, or -1.0
    // when there is none or the path reaches the target's brigade first. 1.
    static int32_t FindRouteBlock(RMAIGoal& goal, float* result, const VX5PathSegment* path, float range,
                                  const std::list<POILink>& pois, const POILink& target);

    // Plan builders shared by the kinds (RMAIPlanBuilders.cpp). Each builds candidate plans for a
    // task force and hands them to the target manager, which scores them with the function given.
    using PlanEvaluation = int32_t (*)(RMAIPlan* plan);
    // Flags of the builders: bit 0 refuses the attacks and executions of the non-combat plan,
    // bit 1 every brigade, shrine, mine and outpost target of it, bit 3 picks the water force.
    static constexpr int32_t PlanNoAttack = 0x01;
    static constexpr int32_t PlanNoCapture = 0x02;
    static constexpr int32_t PlanWaterForce = 0x08;
    // Bit 4 of the siege plan: no march to the siege line first.
    static constexpr int32_t PlanNoApproach = 0x10;
    // The plan kind of the non-combat plans.
    static constexpr int32_t NonCombatPlanKind = 3;
    // One plan against the target when a row of the non-combat table fits it (see the source).
    // Raises "Taskforce is invalid. Cannot make non-combat plan." and "Cannot make non-combat
    // plan. Leader is not valid. Force Type: %d". True.
    bool MakeNonCombatPlan(const TaskForceLink& taskForce, const POILink& target, int32_t flags,
                           PlanEvaluation evaluate);
    // A plan "boarding": each land brigade not aboard yet enters the nearest free ship of the
    // water force. 1 when every brigade found a ship, 2 otherwise; out (when given) names the plan.
    int32_t MakeBoardingPlan(const TaskForceLink& taskForce, PlanLink* out, PlanEvaluation evaluate, int32_t kind);
    // A plan "enter" into the target holding: one step for a force far from the entry point,
    // else one per brigade not inside yet.
    void MakeEnterPlan(PlanLink* out, const TaskForceLink& taskForce, const POILink& target, int32_t flags,
                       PlanEvaluation evaluate, int32_t kind);
    // A plan "landing" (RMAIPlanBuildersLanding.cpp): each ship of the water force stops at its own
    // point off the landing region's shore, facing the land. The position and the fourth value
    // are not read: the shore comes from the region. 1 when done, 2 without ships or when a ship
    // finds no room; raises "Error finding landing edge for region %d", "Ship is not a ship." and
    // "Error finding ship landing pos. (TestPos: %.2f, Num Ships: %d, Rgn: %d)".
    int32_t FindShipLanding(const TaskForceLink& taskForce, const VX5Vector& landingPos, RMPathRegion* landingRegion,
                            int32_t unused, PlanEvaluation evaluate, int32_t kind);
    // The land force of the task force into the target holding's land siege line
    // (RMAIPlanBuildersSiege.cpp). Unless PlanNoApproach, the force first marches to 10.0 before
    // the end of its route when that is longer than 15.0 ("move to siege"). Otherwise the best of
    // its brigades fill the line to the length of the siege path, under the siege leader, with the
    // command of that name; in a true siege (the command "siege") its catapults shoot at the
    // holding ("target siege"). 0 while the route is pending, 2 when it failed or nothing can be
    // planned, 1 when a plan was handed over or the holding has no land siege leader.
    int32_t MakeSiegePlan(const TaskForceLink& taskForce, const POILink& target, const std::string& commandName,
                          int32_t flags, PlanEvaluation evaluate, int32_t kind);
    // The candidates of a siege line, best first, filled into the line up to the path's length:
    // the first of an empty line always, a further one only while line + width + 0.25 stays
    // below it. The line holds the brigades already in it and grows by those taken.
    struct SiegeCandidate
    {
        POILink poi;
        float value = 0.0f;
        float width = 0.0f;
    };
    static void FillSiegeLine(std::list<SiegeCandidate>& candidates, std::list<POILink>& line, float lineLength,
                              float pathLength);
    // How far apart ships land along a shore edge of that length.
    static float LandingSpacing(float edgeLength, int32_t ships);
    // The command of that type by name for a plan step: aimed at the target (null for none) with
    // the offset (the map position without a target), the direction and the chosen flag set.
    // Raises "Command entity not found: %s" for a type that makes no command.
    RMEntityCommand* MakeStepCommand(const std::string& typeName, const RMCmdObject* target,
                                     const VX5Vector& offset, const VX5Vector& direction) const;
    // Where a force coming from the position goes into the object, from the object's anchor
    // point: (0, 0) for a brigade, else the object's exit towards the position.
    static VX5Vector EntryOffset(RMCmdObject& object, const VX5Vector& from, bool water);
    // "sprint" is set when a brigade of the force fought moments ago.
    static void SetSprintIfFighting(RMEntityCommand& command, const RMFactionTaskForce& taskForce, int32_t force);
    // A plan fought this recently sprints.
    static constexpr float SprintCombatDays = 0.05f;

    int32_t GetId() const { return id; }
    // The last id the process-wide counter gave.
    static int32_t GetLastGoalId() { return s_lastGoalId; }
    const GoalLink& GetSelf() const { return self; }
    const std::wstring& GetScriptTag() const { return scriptTag; }
    void SetScriptTag(const std::wstring& tag) { scriptTag = tag; }
    RMAITargetManager* GetTargetManager() const { return targetManager; }
    const GoalLink& GetParent() const { return parent; }
    // For a goal handed to another after it was made (a loaded goal finding its manager).
    void SetParent(const GoalLink& value) { parent = value; }
    RMEntityFaction* GetFaction() const { return faction; }
    void SetFaction(RMEntityFaction* owner) { faction = owner; }
    bool IsFinished() const { return finished; }
    void SetFinished(bool value) { finished = value; }
    float GetLastPOIDay() const { return lastPOIDay; }
    std::list<TaskForceLink>& GetReinforcements() { return reinforcements; }
    const std::list<TaskForceLink>& GetReinforcements() const { return reinforcements; }
    float GetLastActiveDay() const { return lastActiveDay; }
    void SetLastActiveDay(float day) { lastActiveDay = day; }
    float GetLastPruneDay() const { return lastPruneDay; }
    // The running game of the faction's application, or null.
    RMGame* GetGame() const;
    // The game clock's day; 0 without a game.
    float GetCurrentDay() const;

protected:
    // The new dummy that leads a group formed by ImplementGroup, its first brigade the template:
    // the game's (RMGame::CreateDummyLeader); null when none can be made.
    virtual RMBrigade* MakeGroupLeader(const RMBrigade& first);

    // Made only by the kinds: takes an id, raises "Faction cannot be null when creating goal."
    // for a null faction, takes the target manager of the faction's application and joins the
    // faction's goal list, which owns the goal from then on.
    RMAIGoal(RMEntityFaction* faction, const GoalLink& parent);

private:
    // The object offered to WantsObjectPOI, given a point when wanted.
    void OfferObject(RMCmdObject* object, POICallback callback, void* callbackArgument);
    // The region's movement notice, registered by the search.
    static void OnRegionBrigadeMoved(void* goal, void* unused, RMBrigade* brigade);

    static int32_t s_lastGoalId;

    std::list<std::unique_ptr<RMAIRegion>> openRegions;
    int32_t id = 0;
    GoalLink self;
    std::wstring scriptTag;
    RMAITargetManager* targetManager = nullptr;
    GoalLink parent;
    RMEntityFaction* faction = nullptr;
    bool finished = false;
    POIList pois;
    std::unordered_map<int32_t, POILink> objectPOIIndex;
    float lastPOIDay = 0.0f;
    std::list<TaskForceLink> reinforcements;
    // The visited map: by path-region id, beside the regions in the order they were reached.
    std::unordered_map<uint32_t, RMAIRegion*> visitedRegions;
    std::vector<std::unique_ptr<RMAIRegion>> visitedOrder;
    std::list<PlanLink> activePlans;
    std::list<PlanLink> pendingPlans;
    ScoredPlans scoredPlans;
    float lastActiveDay = 0.0f;
    float lastPruneDay = 0.0f;
    // The number of plans made for this goal, for their goal plan numbers.
    uint32_t planCounter = 0;
};
