// RMAIGoalDefenseManager: the manager's life, its staged Think, the budget and recruit check and the relief stages.
#include "game/factions/ai/RMAIGoalDefenseManager.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/objects/RMCmdObject.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The AI row's settings that the manager reads.
constexpr uint32_t SettingMinDefensiveThreatRatio = 0;
constexpr uint32_t SettingMaxPrimaryOffenseGoals = 4;

// The relief score weighs the garrison's units against the income and its armed brigades against
// the minimum.
constexpr float ReliefUnitWeight = 0.1f;
constexpr float ReliefArmedWeight = 20.0f;
} // namespace

RMAIGoalDefenseManager::RMAIGoalDefenseManager(RMEntityFaction* faction) : RMAIGoal(faction, GoalLink()) {}

RMAIGoalDefenseManager::~RMAIGoalDefenseManager() = default;

RMAIGoalDefenseManager* RMAIGoalDefenseManager::Load(RMEntityFaction* faction, const VX5XMLTree& element)
{
    auto* manager = new RMAIGoalDefenseManager(faction);
    // The faction's goal list owns the new goal from here on: a refused one leaves it again.
    const GoalLink self = manager->GetSelf();
    try
    {
        manager->RMAIGoal::Load(element);
        // The constructor does not make the manager known as the faction's defense manager, so a
        // valid link here means that another one holds the place.
        if (faction->GetDefenseManager().IsValid())
            VX5_THROW(VX5Exception, L"Error loading defense manager. Faction already has a defense manager.");
    }
    catch (...)
    {
        faction->RemoveGoal(self);
        throw;
    }
    faction->SetDefenseManager(self);
    return manager;
}

// Five percent of the expenses, at most 40, cut to a whole number: 30 gives 1, 500 gives 25, and
// from 800 on it stays at 40.
int32_t RMAIGoalDefenseManager::BudgetMargin(int32_t expenses)
{
    return static_cast<int32_t>(std::min(40.0f, 0.05f * static_cast<float>(expenses)));
}

uint32_t RMAIGoalDefenseManager::MinimumArmedBrigades(int32_t exposure)
{
    return exposure == POITargetData::ExposureInterior ? 1u : 2u;
}

// The days grow from the frontier inwards, and a value that is neither frontier nor middle gets
// the longest time.
float RMAIGoalDefenseManager::RequiredFoodDays(int32_t exposure)
{
    switch (exposure)
    {
    case POITargetData::ExposureFrontier:
        return 30.0f;
    case POITargetData::ExposureMiddle:
        return 90.0f;
    default:
        return 180.0f;
    }
}

float RMAIGoalDefenseManager::Setting(uint32_t index) const
{
    const RMGame* game = GetGame();
    if (game == nullptr)
        return 0.0f;
    RMGame::AIDifficultyRow row{};
    game->GetAIDifficultySettings(row);
    return RMGame::AISetting(row, index);
}

bool RMAIGoalDefenseManager::CanBuildTriremes() const
{
    const RMEntityFactionType* type = GetFaction()->GetType();
    return type != nullptr && type->CanBuildTriremes();
}

// One call does one step of the current stage, so the work spreads over many frames. Seeding runs
// StageSearch; a target pass runs StageAssess, StageStartGoals and StageGoals; a budget check that
// finds a shortage runs one rank stage and its relief stage. Each path ends in StageWait, the
// stage that starts new work.
void RMAIGoalDefenseManager::Think(float)
{
    // The reinforcement check works by the game day, not by the frame's seconds.
    CheckReinforcement();
    const RMGame* game = GetGame();
    if (game == nullptr)
        return;
    switch (stage)
    {
    case StageWait:
    {
        const float day = GetCurrentDay();
        // Seeding goes first because the assessment deletes points without a target record whose
        // region the search has not visited. Of the other two, the target pass wins when both are
        // due, and its new day stamp then leaves room for the budget check.
        if (needsSeeding)
            Seed();
        else if (static_cast<uint32_t>(game->GetGamePhase()) >= static_cast<uint32_t>(RMGame::GamePhase::FirstLeader) &&
                 day - lastOffensePassDay > PassIntervalDays)
            StartTargetPass(*game);
        else if (day - lastBudgetCheckDay > BudgetIntervalDays)
        {
            CheckBudget();
            // The day is stamped even when nothing was short, so the next check waits its six days
            // in either case.
            lastBudgetCheckDay = day;
        }
        break;
    }
    case StageSearch:
    {
        const float* constants = GetKindConstants(GoalDefenseManager);
        SearchRegions(constants != nullptr ? constants[ConstSearchRange] : 0.0f, nullptr, nullptr);
        if (GetOpenRegions().empty())
            stage = StageWait;
        break;
    }
    case StageAssess:
        AssessNext();
        break;
    case StageStartGoals:
        stage = StageGoals;
        cursor = POILink(GetPOIs().begin());
        break;
    case StageGoals:
        CreateNextGoals();
        break;
    case StageRankBudget:
    case StageRankHome:
    case StageRankForeign:
        // This relies on the enum: each rank stage is directly followed by its relief stage, so 6
        // leads to 7, 8 to 9 and 10 to 11.
        RankNext(stage + 1);
        break;
    case StageReliefBudget:
    case StageReliefHome:
    case StageReliefForeign:
        // The relief runs to its end in one call and goes back to waiting even when the shortage
        // remains; a later budget check then ranks anew.
        Relieve(stage);
        stage = StageWait;
        break;
    default:
        break;
    }
}

// The old search is dropped and a new one starts from the regions of all points but the brigades.
// The flag is cleared even when no point had a region to seed.
void RMAIGoalDefenseManager::Seed()
{
    ClearRegionSearch();
    for (RMAIPointOfInterest* poi : GetPOIs())
    {
        const RMCmdObject* object = poi->GetObject().Get();
        // A point without a region cannot seed: it waits for its object to stand in one.
        if (object != nullptr && !object->IsKindOf(RMWorldObject::KindBrigade) && poi->GetRegion() != nullptr)
            poi->SeedRegion(*this);
    }
    needsSeeding = false;
    stage = StageSearch;
}

void RMAIGoalDefenseManager::StartTargetPass(const RMGame& game)
{
    stage = StageAssess;
    cursor = POILink(GetPOIs().begin());
    // The list of primary offensives is shared by all managers, so the limit counts those of every
    // faction. The cast cuts a fraction off: with a setting of 2.7 the token is sought only while
    // fewer than two run. CreateNextGoals calls for its release at the end of the pass.
    if (GetPrimaryOffensives().size() < static_cast<size_t>(Setting(SettingMaxPrimaryOffenseGoals)))
        TakeOffenseControl();
    for (RMAIPointOfInterest* poi : GetPOIs())
        if (const RMCmdObject* object = poi->GetObject().Get())
            poi->MoveTo(object->GetWorldPosition(), object->region, POIMoveSquared);
    lastOffensePassDay = game.GetGameTime().GetDay();
}

// Only the first shortage found is handled: gold, then home recruits, then foreign recruits.
// Expenses of 500 have a margin of 25, so an income of 520 already starts the ranking. A pool in
// use starts it from one below its capacity: with room for 10, 9 used gives 11 and ranks, while 8
// gives 10 and does not.
void RMAIGoalDefenseManager::CheckBudget()
{
    const RMEntityFaction& faction = *GetFaction();
    reliefList.clear();
    const int32_t margin = BudgetMargin(faction.GetDailyExpenses());
    if (faction.GetDailyExpenses() + margin > faction.GetDailyIncome())
        stage = StageRankBudget;
    else if (faction.GetHomeRecruitsUsed() > 0 && faction.GetHomeRecruitsUsed() + 2 > faction.GetHomeRecruitCapacity())
        stage = StageRankHome;
    else if (faction.GetForeignRecruitsUsed() > 0 &&
             faction.GetForeignRecruitsUsed() + 2 > faction.GetForeignRecruitCapacity())
        stage = StageRankForeign;
    else
        return;
    cursor = POILink(GetPOIs().begin());
}

// The cursor keeps the place between calls. Points that KeepPOI refuses are deleted without
// counting towards the frame's limit, so a run of them does not hold up the pass.
void RMAIGoalDefenseManager::AssessNext()
{
    const uint32_t targetKind = RMAIPointOfInterest::DataTypeTarget;
    uint32_t handled = 0;
    while (handled < PointsPerFrame && cursor.IsValid())
    {
        const POILink poi = cursor;
        // The cursor steps on before the point can be deleted, so that it is not left on a removed
        // entry.
        ++cursor;
        if (!KeepPOI(poi))
        {
            DeletePOI(poi);
            continue;
        }
        ++handled;
        const RMPathRegion* region = poi->GetRegion();
        // A point with a target record stays wherever it is; one without must lie in a region that
        // the search visited. A brigade that has left the searched area loses its point this way.
        if (poi->FindUserData(targetKind) == nullptr &&
            (region == nullptr || FindVisitedRegion(region->GetID()) == nullptr))
        {
            DeletePOI(poi);
            continue;
        }
        const RMCmdObject* object = poi->GetObject().Get();
        if (object != nullptr && object->IsKindOf(RMWorldObject::KindRaidNode))
            AssessRaidNode(poi);
        else if (object != nullptr)
            AssessTarget(poi);
    }
    if (!cursor.IsValid())
        stage = StageStartGoals;
}

// The result of CreateTaskGoal is not looked at: a point whose goal cannot be made now is simply
// tried again in the next pass.
void RMAIGoalDefenseManager::CreateNextGoals()
{
    for (uint32_t handled = 0; handled < PointsPerFrame && cursor.IsValid(); ++handled)
    {
        const POILink poi = cursor;
        ++cursor;
        CreateTaskGoal(poi);
    }
    if (!cursor.IsValid())
    {
        stage = StageWait;
        ReleaseOffenseControl();
    }
}

// The higher the score, the more the garrison can spare. With a garrison threat of 50, a ratio of
// 1.5 and a threat of 20, the first part is 20. Units of 300 against an income of 200 add 10, and
// three armed brigades where two are the minimum add 20, which makes 50. A fort counts with an
// income of 0.
bool RMAIGoalDefenseManager::ReliefScore(const RMAIPointOfInterest& poi, float& score) const
{
    const RMCmdObject* object = poi.GetObject().Get();
    if (object == nullptr || object->GetControllingFaction() != static_cast<int32_t>(GetFaction()->GetIndex()))
        return false;
    const bool city = object->IsKindOf(RMWorldObject::KindCity);
    if (!city && !object->IsKindOf(RMWorldObject::KindFort))
        return false;
    const auto* target = static_cast<const POITargetData*>(poi.FindUserData(RMAIPointOfInterest::DataTypeTarget));
    if (target == nullptr || target->armedBrigades == 0)
        return false;
    const float income = city ? static_cast<float>(static_cast<const RMCity*>(object)->GetIncome()) : 0.0f;
    const float ratio = Setting(SettingMinDefensiveThreatRatio);
    score = (target->garrisonThreat - ratio * target->threat) +
            ReliefUnitWeight * (static_cast<float>(target->garrisonUnits) - income) +
            ReliefArmedWeight * (static_cast<float>(target->armedBrigades) -
                                 static_cast<float>(MinimumArmedBrigades(target->exposure)));
    return true;
}

// The list stays sorted while it is built over several calls, so that Relieve begins with the
// garrison that can spare the most.
void RMAIGoalDefenseManager::RankNext(int32_t next)
{
    for (uint32_t handled = 0; handled < PointsPerFrame && cursor.IsValid(); ++handled)
    {
        RMAIPointOfInterest* poi = *cursor;
        ++cursor;
        float score = 0.0f;
        if (!ReliefScore(*poi, score))
            continue;
        // Highest first; a new entry goes in front of equal ones.
        const auto place = std::find_if(reliefList.begin(), reliefList.end(),
                                        [score](const auto& entry) { return entry.first <= score; });
        reliefList.insert(place, {score, poi});
    }
    if (!cursor.IsValid())
        stage = next;
}

// The shortage is tested again before each disbanding, on figures that the last one has changed,
// while the margin stays as it was at the start. Each entry gives up at most one brigade, so one
// strong holding is not emptied in a single relief.
void RMAIGoalDefenseManager::Relieve(int32_t reliefStage)
{
    const RMEntityFaction& faction = *GetFaction();
    const int32_t margin = BudgetMargin(faction.GetDailyExpenses());
    const auto overdrawn = [&faction, margin, reliefStage]()
    {
        switch (reliefStage)
        {
        case StageReliefBudget:
            return faction.GetDailyExpenses() + margin > faction.GetDailyIncome();
        case StageReliefHome:
            return faction.GetHomeRecruitsUsed() > faction.GetHomeRecruitCapacity();
        default:
            return faction.GetForeignRecruitsUsed() > faction.GetForeignRecruitCapacity();
        }
    };
    const int32_t mode = reliefStage == StageReliefBudget ? DisbandGold : DisbandRecruits;
    for (const auto& entry : reliefList)
    {
        if (!overdrawn())
            break;
        // The list holds points of this goal that may have gone since they were ranked.
        const bool present = std::any_of(GetPOIs().begin(), GetPOIs().end(),
                                         [&entry](const RMAIPointOfInterest* poi) { return poi == entry.second; });
        if (!present)
            continue;
        if (auto* target =
                static_cast<POITargetData*>(entry.second->FindUserData(RMAIPointOfInterest::DataTypeTarget)))
            DisbandOneBrigade(*target, mode);
    }
    reliefList.clear();
}

// Sheep are wanted whoever controls them, other brigades only when the player does. Waterborne
// ones count only for a faction that can build triremes, and blocked or contained ones not at all.
bool RMAIGoalDefenseManager::WantsObjectPOI(const ObjectLink& object)
{
    const RMCmdObject* live = object.Get();
    if (live == nullptr || !live->IsKindOf(RMWorldObject::KindBrigade))
        return false;
    const auto& brigade = static_cast<const RMBrigade&>(*live);
    if (brigade.blocked != 0 || brigade.containerLink.IsValid())
        return false;
    if (brigade.IsWaterborne() && !CanBuildTriremes())
        return false;
    if (brigade.GetSubclass() == RMBrigadeType::SubclassSheep)
        return true;
    const RMGame* game = GetGame();
    return game != nullptr && brigade.GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
}

// This test is looser than WantsObjectPOI: a brigade that becomes blocked or waterborne keeps the
// point it has, but one taken into a container loses it.
bool RMAIGoalDefenseManager::KeepPOI(const POILink& poi)
{
    const RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr)
        return false;
    const RMCmdObject* object = point->GetObject().Get();
    // A point that has lost its object stays as long as it still has steps.
    if (object == nullptr)
        return point->GetStepCount() > 0;
    if (!object->IsKindOf(RMWorldObject::KindBrigade))
        return true;
    const auto& brigade = static_cast<const RMBrigade&>(*object);
    if (brigade.containerLink.IsValid())
        return false;
    const RMGame* game = GetGame();
    return brigade.GetSubclass() == RMBrigadeType::SubclassSheep ||
           (game != nullptr && brigade.GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()));
}
