// RMEntityFaction: one side of the campaign: its type, its holdings and brigades, its ids and its per-frame think.
#pragma once

#include "game/factions/RMEntityFactionType.h"
#include "game/factions/RMFactionHoldingList.h"
#include "game/factions/ai/RMAIGoal.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class RMApp;
class RMBrigade;
class RMBrigadeType;
class RMCity;
class RMCmdObject;
class RMEntityBuilding;
class RMFactionTaskForce;
class RMGame;
class VX5TextureResource;
class VX5XMLTree;

/*
 A faction is an entity made from its faction type, only through the entity manager (class
 "faction"); the running game owns its factions in one list, and a faction's position there is
 its index, by which every world object names its owner. It keeps the brigade types it raises,
 the cities, buildings and brigades it controls (tracked references, which read as empty once
 their object is gone; the faction is not told), the ids it hands out to its AI objects and its
 budget figures.

 Brigades are kept in the order they were added, with an index by object id beside them, so that
 removal by id is cheap and every walk over them (the round-robin cursor, the task-force scan)
 visits them in the same order on every machine. Cities and buildings are kept in the order they
 were added.

 The faction's name and adjective are texts of the game's string table, under the fields "NAME"
 and "ADJECTIVE" of its type's article; the game looks factions up by their type's name. Main
 thread only.
*/
class RMEntityFaction : public VX5EntityBase
{
public:
    using BrigadeLink = VX5PtrListIterTypes::tracked_iterator<RMBrigade>;
    using CityLink = VX5PtrListIterTypes::tracked_iterator<RMCity>;
    using BuildingLink = VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>;
    using CmdObjectLink = VX5PtrListIterTypes::tracked_iterator<RMCmdObject>;

    // One brigade of the faction, under the object id it was added with.
    struct BrigadeEntry
    {
        uint32_t id = 0;
        BrigadeLink brigade;
    };
    using BrigadeList = std::list<BrigadeEntry>;

    // Made by the type's CreateEntity with the brigade types it resolved. Every figure starts at
    // 0 and every table empty; the budget and food timers are staggered by two draws of the
    // game's random generator, so that the factions do not all count on the same frame.
    RMEntityFaction(RMEntityFactionType* type, std::vector<RMBrigadeType*> brigadeTypes);
    // Empties its tables; the base gives the type its use back.
    ~RMEntityFaction() override;

    RMEntityFactionType* GetType() const override;

    // The per-frame step, run by the game after drawing while the game scene exists. The frame
    // time is not used: the faction works by the game clock's day.
    void Think(float frameTime) override;
    // The game clock's current day; 0 without a game.
    float GetCurrentDay() const;

    // The string of the game's table under the type's article and the field "NAME" (or
    // "ADJECTIVE"); raises "Faction name not found: %s" (or "Faction adjective not found: %s")
    // with the type's name when the table has none.
    std::wstring GetName() const;
    std::wstring GetAdjective() const;
    // The name of its type, by which the game finds factions (without regard to case) and saves them.
    const std::string& GetTypeName() const;
    // The "NAME" text of the hostility grade of its type's "consthostility": very high from 4,
    // high from 3, medium from 2, else low.
    std::wstring GetHostilityName() const;
    // The texture its type's "bannertexture" names, loaded through the resource manager on the
    // first request and kept from then on; null when the type names none or there is no
    // resource manager.
    VX5TextureResource* GetBannerTexture();
    const VX5Vector& GetBannerOffset() const { return GetType()->GetBannerOffset(); }
    // The faction's colour: its type's "guicolour".
    VX5Colour GetColour() const { return GetType()->GetGUIColour(); }

    // Holdings. AddObject files a live object by its kind (city, brigade, building) under the
    // list of that kind; RemoveObject takes it out again by its id. Other kinds, dead references
    // and objects that are not in the game's list of their kind are ignored.
    void AddObject(const CmdObjectLink& object);
    void RemoveObject(const CmdObjectLink& object);
    // Appended unless a live entry has the same object id; a dead reference is ignored.
    void AddCity(const CityLink& city);
    void AddBuilding(const BuildingLink& building);
    // The first live entry of that object id goes; nothing happens when there is none.
    void RemoveCity(uint32_t objectId);
    void RemoveBuilding(uint32_t objectId);
    // Files the live brigade under its object id; a brigade already filed keeps its place and
    // takes the new reference.
    void AddBrigade(const BrigadeLink& brigade);
    // Drops the entry of that id, if any; when it is the entry under the cursor, the cursor moves
    // to the entry after it.
    void RemoveBrigade(uint32_t objectId);
    // The cursor's next position: the entry after it, from the end position the first entry.
    void AdvanceBrigadeCursor();
    // The entry under the cursor; null at the end position.
    const BrigadeEntry* GetBrigadeCursorEntry() const;
    // The brigade filed under that id; null when there is none or it is gone.
    RMBrigade* FindBrigade(uint32_t objectId) const;
    const BrigadeList& GetBrigades() const { return m_brigades; }
    const std::list<CityLink>& GetCities() const { return m_cities.GetEntries(); }
    const std::list<BuildingLink>& GetBuildings() const { return m_buildings.GetEntries(); }
    // The number of live cities in its city list.
    uint32_t GetCityCount() const;

    // Ids of its AI objects. AllocateId answers the next unused id above the highest handed out
    // and marks it used; ReserveId marks a loaded id used and raises "Faction id collision" when
    // it is used already.
    uint32_t AllocateId();
    void ReserveId(uint32_t id);
    uint32_t GetMaxFactionId() const { return m_maxFactionId; }
    const std::set<uint32_t>& GetUsedIds() const { return m_usedIds; }

    // Its position in the game's faction list.
    uint32_t GetIndex() const { return m_factionIndex; }
    void SetIndex(uint32_t index) { m_factionIndex = index; }
    const std::vector<RMBrigadeType*>& GetBrigadeTypes() const { return m_brigadeTypes; }
    bool IsDiscovered() const { return m_discovered; }
    // Marks that the player has met the faction.
    void SetDiscovered(bool discovered) { m_discovered = discovered; }
    int32_t GetBaseIncome() const { return m_baseIncome; }
    int32_t GetDailyIncome() const { return m_dailyIncome; }
    int32_t GetDailyExpenses() const { return m_dailyExpenses; }
    float GetUnpaidFraction() const { return m_unpaidFraction; }
    float GetLastIncomeDay() const { return m_lastIncomeDay; }
    uint32_t GetHomeRecruitCapacity() const { return m_homeRecruitCapacity; }
    uint32_t GetHomeRecruitsUsed() const { return m_homeRecruitsUsed; }
    uint32_t GetForeignRecruitCapacity() const { return m_foreignRecruitCapacity; }
    uint32_t GetForeignRecruitsUsed() const { return m_foreignRecruitsUsed; }
    float GetFoodTotal() const { return m_foodTotal; }
    float GetLastFoodCapDay() const { return m_lastFoodCapDay; }

    // The handicap (0 to 1), half of which its units wait longer before a missile throw; nothing
    // sets it yet, so every faction plays without one.
    float GetHandicap() const { return m_handicap; }
    void SetHandicap(float handicap) { m_handicap = handicap; }

    // The saved faction (the faction-pointer serializer, RMEntityFactionSerializer.h, calls
    // these): the attribute "enttype", the name of its type, then "discovered", "baseincome" and
    // "maxfactionid", each left out at its default, then one "alliance" child per record in
    // ascending partner order, the partner's index in the attribute "faction" and the children
    // "cost", "expdate" and "msg" always written (RMEntityFactionSave.cpp).
    void Save(VX5XMLTree& element) const;
    // A new faction, made through the application's entity manager, of the type that "enttype"
    // names, with the keys read (each absent one at its default). Raises "Entity not found:
    // Faction(<enttype>)" when there is no faction type of that name, and what making the faction
    // or reading its keys raises.
    static std::unique_ptr<RMEntityFaction> Load(RMApp* application, const VX5XMLTree& element);

    // The faction's books: the daily budget, the recruit pools, the build checks and the food cap
    // (RMEntityFactionBudget.cpp), the alliances (RMEntityFactionAlliances.cpp) and the saved keys
    // (RMEntityFactionSave.cpp). Money is whole gold per game day; every rule rate is rounded
    // (floor(x + 0.5)) before it is multiplied by a count.

    // One side of an alliance: what this faction pays for it per day (0 or less: nothing), the
    // day after which it ends (0 or less: never) and the message number its script gave.
    struct Alliance
    {
        int32_t cost = 0;
        float expiryDay = 0.0f;
        uint32_t message = 0;
    };
    // By the other faction's index, walked in ascending order everywhere.
    using AllianceMap = std::map<uint32_t, Alliance>;

    // Recomputes the daily income, expenses and unpaid fraction from the base income, the cities,
    // buildings, brigades and alliances, breaking the alliances that the surplus cannot pay;
    // shows the player the out-of-gold tip when its expenses exceed its income. lastIncomeDay is
    // set first; the three figures are assigned only when every step succeeded, so a failure
    // ("Faction's city is not under faction's control. (%d, %s)", "Faction's building is not
    // under faction's control. (%d, %s)", "Invalid start object found on trade route (%d) on
    // city %d") leaves the last good budget.
    void UpdateIncome();
    // What the brigade costs this faction per day: 0 when the faction does not control it or it
    // is routing or surrendered; else its type's rounded "constcostperday", doubled for a
    // fighting brigade that this faction holds captive.
    int32_t CalcBrigadeUpkeep(const RMBrigade& brigade) const;
    // The home and foreign recruit pools from zero: each city's population (and 2 used for a
    // walled one) by the city's owner, each live brigade's "unitpointcost" by its owner.
    void RecountRecruits();
    // Recounts what its holdings hold of its pools after a holding or a brigade came or went:
    // the recruit pools above, in which a walled city counts.
    void CountHoldings() { RecountRecruits(); }
    // 0 when this faction may raise a brigade of the type in the city now, else the command
    // error code that refuses it (see the command errors). Raises "Faction (%s) must control city
    // (%s) to build brigades there." for a city it does not control.
    uint32_t CheckCityForBrigades(const RMBrigadeType& type, const RMCity& city) const;
    // Sums the food of its cities and buildings into foodTotal; for a computer faction other
    // than the migrants, takes the food above the season's cap from every holding in proportion
    // to its stock. Sets lastFoodCapDay.
    void CapFoodStocks();
    // Adds to the daily income that does not come from holdings (gold rewards).
    void AddBaseIncome(int32_t amount) { m_baseIncome += amount; }

    // Both records of an alliance with the faction of that index: this side with the cost,
    // expiry day and message, the other at cost 0 with the message, keeping its own expiry day.
    // Raises "Faction not found: %d" before anything changes.
    void SetAlliance(uint32_t otherIndex, int32_t cost, float expiryDay, uint32_t message);
    // Erases both records (either may be absent) and recomputes both factions' expiry caches.
    // Raises "Faction not found: %d" before anything changes.
    void BreakAlliance(uint32_t otherIndex);
    // Caches the record with the smallest positive expiry day, the lower partner index on a tie.
    void FindNextExpiringAlliance();
    const AllianceMap& GetAlliances() const { return m_alliances; }
    // The partner of the cached earliest-expiring alliance; false when none expires.
    bool GetNextExpiringPartner(uint32_t& otherIndex) const;


    // AI goals. The faction owns its goals in one list: removing an entry deletes its goal.
    using GoalLink = VX5PtrListIterTypes::tracked_iterator<RMAIGoal>;
    using GoalList = VX5PtrList<RMAIGoal, VX5PtrListLinkTypes::TrackedLink<RMAIGoal>>;
    // Appends the goal (the list takes it), makes this its faction and answers its entry.
    GoalLink AddGoal(RMAIGoal* goal);
    // The first goal in list order of that type id; null when none.
    RMAIGoal* FindGoalByType(int32_t goalType) const;
    // The goal of that id; null when none.
    RMAIGoal* FindGoalById(int32_t goalId) const;
    const GoalList& GetGoals() const { return m_goals; }
    // Deletes the goal of that entry; a dead entry is ignored.
    void RemoveGoal(const GoalLink& goal);
    // The faction's defense manager, set when one is loaded; empty when it has none.
    const GoalLink& GetDefenseManager() const { return m_defenseManager; }
    void SetDefenseManager(const GoalLink& manager) { m_defenseManager = manager; }
    // The defense manager keeps a target record for the object and does not keep it from capture.
    bool IsDefenseTarget(uint32_t objectId) const;
    // The goals' part of the frame: a finished goal is deleted, every other one thinks with the
    // frame's seconds; goals made meanwhile think in the same walk. A goal whose think fails is
    // written to the log and finished, so that it stops no later goal or faction.
    void ThinkGoals();

    // The computer player's target records, as far as a captured mine asks them: true when the
    // faction holds a record for the object and that record is not flagged.
    bool HasTarget(uint32_t objectId) const
    {
        if (IsDefenseTarget(objectId))
            return true;
        const auto found = m_targetRecords.find(objectId);
        return found != m_targetRecords.end() && !found->second;
    }
    void SetTargetRecord(uint32_t objectId, bool flagged) { m_targetRecords[objectId] = flagged; }

    // Task forces (RMEntityFactionTaskForces.cpp). The faction owns them in one list: removing an
    // entry deletes its task force.
    using TaskForceLink = VX5PtrListIterTypes::tracked_iterator<RMFactionTaskForce>;
    using TaskForceList = VX5PtrList<RMFactionTaskForce, VX5PtrListLinkTypes::TrackedLink<RMFactionTaskForce>>;
    // A new task force with an id of this faction, the brigades added in order (dead references
    // skipped), the tag and last both positions set to the position. Raises "Error making task
    // force. Tag already used: %s" when a live task force has the non-empty tag.
    TaskForceLink MakeTaskForce(const std::wstring& tag, const std::list<RMBrigade*>& brigades,
                                const VX5Vector& position);
    TaskForceLink MakeTaskForce(const std::wstring& tag, const std::list<BrigadeLink>& brigades,
                                const VX5Vector& position);
    // Appends a task force (the list takes it) and answers its entry; its constructor calls this.
    TaskForceLink AddTaskForce(RMFactionTaskForce* taskForce);
    // Deletes the task force of that entry; a dead entry is ignored.
    void RemoveTaskForce(const TaskForceLink& taskForce);
    // The first task force of that id, or of that tag (exact, case-sensitive); empty when none.
    TaskForceLink FindTaskForceById(uint32_t id) const;
    TaskForceLink FindTaskForceByTag(const std::wstring& tag) const;
    const TaskForceList& GetTaskForces() const { return m_taskForces; }
    // An id given back (a task force went); no other id is touched.
    void ReleaseId(uint32_t id) { m_usedIds.erase(id); }

private:
    RMApp* GetApp() const;

    RMEntityFactionType* m_type;
    uint32_t m_factionIndex = 0;
    // Object id: whether the record is flagged.
    std::map<uint32_t, bool> m_targetRecords;
    std::vector<RMBrigadeType*> m_brigadeTypes;
    bool m_discovered = false;
    int32_t m_baseIncome = 0;
    int32_t m_dailyIncome = 0;
    int32_t m_dailyExpenses = 0;
    float m_unpaidFraction = 0.0f;
    float m_lastIncomeDay = 0.0f;
    uint32_t m_homeRecruitCapacity = 0;
    uint32_t m_homeRecruitsUsed = 0;
    uint32_t m_foreignRecruitCapacity = 0;
    uint32_t m_foreignRecruitsUsed = 0;
    float m_foodTotal = 0.0f;
    float m_lastFoodCapDay = 0.0f;
    BrigadeList m_brigades;
    std::unordered_map<uint32_t, BrigadeList::iterator> m_brigadeIndex;
    BrigadeList::iterator m_brigadeCursor;
    RMFactionHoldingList<CityLink> m_cities;
    RMFactionHoldingList<BuildingLink> m_buildings;
    uint32_t m_maxFactionId = 0;
    std::set<uint32_t> m_usedIds;
    VX5ResourceHolder<VX5TextureResource> m_bannerTexture;

    // The books.
    // The think's steps of the books: an expired alliance, the budget, the food cap.
    void ThinkBooks(float day);
    // Drops the alliance records whose partner index names no faction, with a line in the log
    // each (records a saved game brought along); answers whether any went.
    bool DropAlliancesWithoutPartner();
    RMGame* GetGame() const;
    AllianceMap m_alliances;
    AllianceMap::iterator m_nextExpiringAlliance = m_alliances.end();

    // The handicap of the units' missile throws.
    float m_handicap = 0.0f;

    // AI goals; declared last, so that they go before the tables they may refer to.
    GoalList m_goals;
    GoalLink m_defenseManager;
    // Task forces; after the goals, so that they go first and give their ids back to a whole
    // faction.
    TaskForceList m_taskForces;
    TaskForceLink m_taskForceCursor;
    // The think's task-force steps: forming from idle brigades, at most five entries a frame, then
    // the check of one task force (dissolved when empty or all in one container).
    void ThinkTaskForces();
    void FormTaskForces();
    void CheckNextTaskForce();
};
