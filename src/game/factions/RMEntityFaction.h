// RMEntityFaction: one side of the campaign: its type, its holdings and brigades, its ids and its per-frame think.
#pragma once

#include "game/factions/RMEntityFactionType.h"
#include "game/factions/ai/RMAIGoal.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>
#include <list>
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
    const std::list<CityLink>& GetCities() const { return m_cities; }
    const std::list<BuildingLink>& GetBuildings() const { return m_buildings; }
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

    // The attribute "enttype": the name of its type.
    void Save(VX5XMLTree& element) const;
    // A new faction, made through the application's entity manager, of the type that "enttype"
    // names. Raises "Entity not found: Faction" when the element names none or there is no
    // faction type of that name, and what making the faction raises.
    static std::unique_ptr<RMEntityFaction> Load(RMApp* application, const VX5XMLTree& element);
    // Recomputes the daily income and expenses; then the four tallies from its object lists.
    // Until the budget is built both are only counted.
    void UpdateIncome() { ++m_incomeUpdates; }
    void RecountRecruits() { ++m_recounts; }
    uint32_t GetIncomeUpdateCount() const { return m_incomeUpdates; }
    uint32_t GetRecountCount() const { return m_recounts; }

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
    // The goals' part of the frame: a finished goal is deleted, every other one thinks with the
    // frame's seconds; goals made meanwhile think in the same walk. A goal whose think fails is
    // written to the log and finished, so that it stops no later goal or faction.
    void ThinkGoals();

private:
    RMApp* GetApp() const;

    RMEntityFactionType* m_type;
    uint32_t m_factionIndex = 0;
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
    std::list<CityLink> m_cities;
    std::list<BuildingLink> m_buildings;
    uint32_t m_maxFactionId = 0;
    std::set<uint32_t> m_usedIds;
    VX5ResourceHolder<VX5TextureResource> m_bannerTexture;
    uint32_t m_incomeUpdates = 0;
    uint32_t m_recounts = 0;

    // AI goals; declared last, so that they go before the tables they may refer to.
    GoalList m_goals;
};
