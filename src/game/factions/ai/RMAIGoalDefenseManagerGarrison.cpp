// RMAIGoalDefenseManager: the garrisons of the faction's cities and forts: measuring them, raising a brigade where one is too weak and disbanding one where gold, recruits or food run short.
#include "game/factions/ai/RMAIGoalDefenseManager.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The relief ranking has its own constant of this name and value. The two must stay equal, so that
// the ranking and the garrison rules weigh the threat by the same ratio.
constexpr uint32_t SettingMinDefensiveThreatRatio = 0;
// Weak-garrison rules on the strength and the threat need this many recruits to spare.
constexpr int32_t SpareRecruitsForStrength = 2;
// The recruit's score: the shares of the threat and the units it covers.
constexpr float RecruitScoreScale = 10.0f;
// A harvest is counted this many days beyond its date.
constexpr float HarvestMarginDays = 10.0f;

// An unknown name reads as 0. For the unit food this would mean that recruits eat nothing and that
// a disbanding for food finds no brigade to pick.
float Rule(std::string_view name)
{
    const int32_t index = RMRuleConstantIndex(name);
    return index < 0 ? 0.0f : g_ruleConstants[static_cast<size_t>(index)];
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int32_t RoundHalfUp(float value)
{
    return static_cast<int32_t>(std::floor(value + 0.5f));
}

// The live brigades a holding holds, in contents order.
std::vector<RMBrigade*> HeldBrigades(const RMCmdObject& holding)
{
    std::vector<RMBrigade*> brigades;
    for (const RMCmdObject::Link& held : holding.contents)
        if (auto* brigade = RMCmdObject::GetLinkedBrigade(held))
            brigades.push_back(brigade);
    return brigades;
}

bool IsCombatBrigade(const RMBrigade& brigade)
{
    return RMAIHasAttackValue(brigade) && !brigade.IsWaterborne() &&
           brigade.GetSubclass() != RMBrigadeType::SubclassCatapult;
}

// The threat goes by the brigade's capacity, while FoodUse goes by its unit count. A class outside
// the table gives 0, and UpdateGarrison then does not count the brigade as armed.
float BrigadeThreat(const RMBrigade& brigade)
{
    const float* table = RMAIGoal::GetGameThreatTable();
    const int32_t threatClass = brigade.GetType()->GetThreatClass();
    if (table == nullptr || threatClass < 0 || threatClass >= RMAIGoal::ThreatClassCount)
        return 0.0f;
    return table[threatClass] * static_cast<float>(brigade.GetCapacity());
}

// The food a held brigade eats a day.
float FoodUse(const RMBrigade& brigade)
{
    return brigade.GetSupplyConsumption(4) * static_cast<float>(brigade.GetUnitCount());
}

// A fort yields 0, so UpdateGarrison never finds it weak for having fewer units than income.
int32_t HoldingIncome(const RMCmdObject& holding)
{
    return holding.IsKindOf(RMWorldObject::KindCity) ? static_cast<int32_t>(static_cast<const RMCity&>(holding).GetIncome())
                                                     : 0;
}

// The room left in the pool that serves the holding: the home pool when it is the faction's own,
// else the foreign pool; negative when overdrawn.
int64_t SpareRecruits(const RMEntityFaction& faction, const RMCmdObject& holding)
{
    if (holding.faction == static_cast<int32_t>(faction.GetIndex()))
        return static_cast<int64_t>(faction.GetHomeRecruitCapacity()) - faction.GetHomeRecruitsUsed();
    return static_cast<int64_t>(faction.GetForeignRecruitCapacity()) - faction.GetForeignRecruitsUsed();
}

float FoodStock(const RMCmdObject& holding)
{
    return holding.cargo[RMCmdObject::CargoSupplies].amount;
}
} // namespace

// The figures are zeroed first, so a record whose object is gone reads as an empty garrison in a
// fine state. RecruitGarrison and DisbandOneBrigade call this again after a change, since later
// decisions read the figures stored here.
void RMAIGoalDefenseManager::UpdateGarrison(POITargetData& target)
{
    target.garrisonThreat = 0.0f;
    target.garrisonFood = 0.0f;
    target.garrisonState = POITargetData::GarrisonFine;
    target.armedBrigades = 0;
    target.garrisonUnits = 0;
    const RMCmdObject* holding = target.GetOwner()->GetObject().Get();
    if (holding == nullptr)
        return;
    uint32_t combat = 0;
    for (const RMBrigade* brigade : HeldBrigades(*holding))
    {
        const float threat = BrigadeThreat(*brigade);
        // Every brigade with a threat counts as armed, whereas garrisonUnits below takes only
        // combat brigades and so leaves out catapults and waterborne ones.
        if (threat > 0.0f)
            ++target.armedBrigades;
        if (IsCombatBrigade(*brigade))
        {
            target.garrisonUnits += brigade->GetCapacity();
            ++combat;
        }
        target.garrisonThreat += threat;
        target.garrisonFood += FoodUse(*brigade);
    }
    const RMGame* game = GetGame();
    const float daysInYear = game != nullptr ? game->GetGameTime().GetDaysInYear() : RMGameTime::DefaultDaysInYear;
    // A garrison that eats nothing gets a whole year, which also avoids a division by zero.
    // Otherwise a stock of 600 and a use of 10 a day last 60 days: enough for the frontier's 30,
    // too little for the 90 of a middle holding.
    const float foodDays = target.garrisonFood > 0.0f ? FoodStock(*holding) / target.garrisonFood : daysInYear;
    if (foodDays < RequiredFoodDays(target.exposure))
    {
        // A hungry holding is never reported as too weak.
        target.garrisonState = combat >= 2 ? POITargetData::GarrisonHungry : POITargetData::GarrisonFine;
        return;
    }
    const bool canRecruit = SpareRecruits(*GetFaction(), *holding) >= SpareRecruitsForStrength;
    const float ratio = game != nullptr ? Setting(SettingMinDefensiveThreatRatio) : 0.0f;
    // Too few units for the income make a garrison weak even without spare recruits: 250 units
    // against an income of 300 suffice. The other two rules need the recruits as well; a ratio of
    // 1.5 and a threat of 40 ask for a garrison threat of 60.
    if (static_cast<int64_t>(target.garrisonUnits) < HoldingIncome(*holding) ||
        (target.armedBrigades < MinimumArmedBrigades(target.exposure) && canRecruit) ||
        (ratio * target.threat > target.garrisonThreat && canRecruit))
        target.garrisonState = POITargetData::GarrisonWeak;
}

// Raises at most one brigade, and only in a city. A type must fit the faction's daily surplus of
// gold, the spare recruits of the pool and the food left over; the best score among those wins.
// The garrison state is not tested here.
void RMAIGoalDefenseManager::RecruitGarrison(POITargetData& target)
{
    RMCmdObject* holding = target.GetOwner()->GetObject().Get();
    const RMGame* game = GetGame();
    if (holding == nullptr || game == nullptr || !holding->IsKindOf(RMWorldObject::KindCity))
        return;
    auto& city = static_cast<RMCity&>(*holding);
    const RMEntityFaction& faction = *GetFaction();
    const int32_t gold = faction.GetDailyIncome() - faction.GetDailyExpenses();
    const bool home = city.faction == static_cast<int32_t>(faction.GetIndex());
    const int64_t spare = SpareRecruits(faction, city);
    const float threatDeficit = Setting(SettingMinDefensiveThreatRatio) * target.threat - target.garrisonThreat;
    const int64_t unitDeficit = static_cast<int64_t>(city.GetIncome()) - static_cast<int64_t>(target.garrisonUnits);

    const RMGameTime& time = game->GetGameTime();
    const float daysInYear = time.GetDaysInYear();
    const float dayOfYear = daysInYear > 0.0f ? std::fmod(time.GetDay(), daysInYear) : 0.0f;
    // A harvest already past this year is moved to the next one. In a 360-day year with the
    // harvest on day 200, day 300 gives -100 and thus 260 days to wait.
    float untilHarvest = g_harvestDate - dayOfYear;
    if (untilHarvest < 0.0f)
        untilHarvest += daysInYear;
    // Food has to last only until shortly after the next harvest when that comes sooner. A middle
    // holding asks for 90 days, but with the harvest 40 days off the horizon is 50. What the
    // present garrison eats in that time is taken off the stock first.
    const float horizon = std::min(RequiredFoodDays(target.exposure), untilHarvest + HarvestMarginDays);
    const float foodBudget = FoodStock(city) - target.garrisonFood * horizon;
    const float unitFood = Rule("constunitsupplyconsumption");

    // The city raises the brigade types of the faction whose city it is.
    const RMEntityFaction* owner = city.GetFaction();
    if (owner == nullptr)
        return;
    const float* table = GetGameThreatTable();
    const std::vector<RMBrigadeType*>& types = owner->GetBrigadeTypes();
    float best = 0.0f;
    int64_t chosen = -1;
    for (size_t index = 0; index < types.size(); ++index)
    {
        const RMBrigadeType* type = types[index];
        if (type == nullptr || type->buildcaptorfaction || type->waterunit ||
            type->GetSubclass() == RMBrigadeType::SubclassCatapult || type->GetSubclass() == RMBrigadeType::SubclassWorker)
            continue;
        // The daily cost counts double in a city that is not the faction's own, so a cost of 3 is
        // tested as 6.
        const int32_t cost = RoundHalfUp(type->GetConstant(RMBrigadeType::ConstCostPerDay)) * (home ? 1 : 2);
        if (cost > gold || type->unitpointcost > spare)
            continue;
        const float units = static_cast<float>(type->basenumunits);
        const auto logistics = static_cast<uint32_t>(
            std::clamp(RoundHalfUp(type->GetConstant(RMBrigadeType::ConstLogistics)), 0,
                       static_cast<int32_t>(RMBrigade::TopSkillLevel)));
        const float foodPerDay = units * unitFood / (1.0f + RMBrigade::GetSkillLevelBonus(logistics));
        if (foodPerDay * horizon > foodBudget)
            continue;
        const float typeThreat = table != nullptr && type->GetThreatClass() >= 0 &&
                                         type->GetThreatClass() < ThreatClassCount
                                     ? table[type->GetThreatClass()] * units
                                     : 0.0f;
        // Each share ends at 1, so a type gains nothing by covering more than the deficit. A type
        // threat of 20 against a deficit of 40 gives 0.5, and 100 units against 200 missing give
        // another 0.5, for a score of 10. Without a threat deficit every type gets the full first
        // share, and the units decide.
        const float threatShare = threatDeficit <= 0.0f ? 1.0f : std::min(1.0f, typeThreat / threatDeficit);
        const float unitShare = unitDeficit > 0 && RMAITypeHasAttackValue(*type)
                                    ? std::min(1.0f, units / static_cast<float>(unitDeficit))
                                    : 0.0f;
        const float score = (threatShare + unitShare) * RecruitScoreScale;
        if (score > best)
        {
            best = score;
            // The index is the type's place in the owner's list, which is what CreateBrigade is
            // given. Among equal scores the first type stays chosen.
            chosen = static_cast<int64_t>(index);
        }
    }
    if (chosen < 0)
        return;
    city.CreateBrigade(static_cast<uint32_t>(chosen));
    UpdateGarrison(target);
}

// Picks the one brigade whose loss frees the most of what the mode names. Nothing happens when the
// holding is under another faction's control.
void RMAIGoalDefenseManager::DisbandOneBrigade(POITargetData& target, int32_t mode)
{
    RMCmdObject* holding = target.GetOwner()->GetObject().Get();
    if (holding == nullptr || holding->GetControllingFaction() != static_cast<int32_t>(GetFaction()->GetIndex()))
        return;
    const int64_t income = HoldingIncome(*holding);
    const float unitFood = Rule("constunitsupplyconsumption");
    RMBrigade* chosen = nullptr;
    float best = 0.0f;
    for (RMBrigade* brigade : HeldBrigades(*holding))
    {
        const RMBrigadeType& type = *brigade->GetType();
        // Brigades in a task force are left alone, and the units that remain must still cover the
        // income. With 500 garrison units and an income of 350, a brigade of 200 would leave 300
        // and so has to stay.
        if (!type.disbandable || brigade->IsDummy() || brigade->taskForce.IsValid() ||
            static_cast<int64_t>(target.garrisonUnits) - static_cast<int64_t>(brigade->GetCapacity()) < income)
            continue;
        float value = 0.0f;
        switch (mode)
        {
        case DisbandGold:
            value = type.GetConstant(RMBrigadeType::ConstCostPerDay);
            break;
        case DisbandRecruits:
            value = static_cast<float>(type.unitpointcost);
            break;
        case DisbandFood:
            value = static_cast<float>(brigade->GetCapacity()) * unitFood /
                    (1.0f + RMBrigade::GetSkillLevelBonus(brigade->skillLevels[1]));
            break;
        default:
            return;
        }
        // A brigade that would free nothing is never chosen, and among equals the first in
        // contents order is.
        if (value > best)
        {
            best = value;
            chosen = brigade;
        }
    }
    if (chosen == nullptr)
        return;
    // The disbanding recomputes the budget; the recruit pools are counted again here, so that the
    // relief loops see both before their next test.
    chosen->Disband();
    GetFaction()->RecountRecruits();
    // The next call tests the income against garrisonUnits, so the record must already show the
    // loss.
    UpdateGarrison(target);
}
