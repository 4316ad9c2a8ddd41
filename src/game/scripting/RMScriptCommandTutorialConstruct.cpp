// RMScriptCommandTutorialConstruct: how the construct step watches its target and the player's builders.
#include "game/scripting/RMScriptCommandTutorialConstruct.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/units/RMFormationManager.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"

#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <cmath>

namespace
{
// Watches one tagged target and picks a caption each frame from the first state that holds: built,
// refused, under way, then what the player has selected. FirstRun resolves the tag once, and Step
// then asks the static helpers below, which keep no state of their own. The built and refused
// states each run a timer that ends the step; the other states block for as long as they last.
// Both timers only add up and are never reset, so time spent in a state counts again when that
// state returns.
constexpr float BuiltProgress = 0.01f;
constexpr float MineBuiltProgress = 1.01f;
// Spare home recruits a new city needs.
constexpr int64_t CityRecruits = 2;

bool IsCommand(const RMEntityCommand* command, RMEntityCommandType::RMCommand which)
{
    return command != nullptr && command->GetCommand() == which;
}

// The rule value of that key rounded as the faction's books round it (0 for a key not in the table).
int64_t RoundedRule(const char* name)
{
    // A negative index means the key is missing and must not reach the array. Halves round up:
    // 12.5 gives 13 and 12.4 gives 12.
    const int32_t index = RMRuleConstantIndex(name);
    return index < 0 ? 0
                     : static_cast<int64_t>(std::floor(g_ruleConstants[static_cast<size_t>(index)] + 0.5f));
}
} // namespace

void RMScriptCommandTutorialConstruct::FirstRun(RMGame& game, RMEntityGameScene& scene)
{
    // The override replaces the base version, so it has to be called here for the open dialogs to
    // close.
    RMScriptCommandTutorial::FirstRun(game, scene);
    m_target = game.FindTaggedObject(m_targetTag);
}

uint32_t RMScriptCommandTutorialConstruct::Step(RMGame& game, RMEntityGameScene&, const Frame& frame)
{
    RMCmdObject* target = m_target.Get();
    if (target == nullptr)
        VX5_THROW(VX5ScriptException, VX5FormatString("Error in construct tutorial. Target '%s' not found.",
                                                      VX5ToNarrow(m_targetTag).c_str()));
    // Tested before the refusals, so that a finished outpost is not refused over its daily cost.
    if (IsBuilt(*target))
    {
        ClearFocus(game);
        // The timer is compared before this frame is added, so Done comes on a later frame than
        // the one that passes the limit. Raw time is in milliseconds, hence the division: a 20 ms
        // frame adds 0.02.
        if (m_builtTimer > BuiltDelay)
            return Done;
        if (const uint32_t caption = BuiltCaption(*target))
            ShowCaption(caption, false);
        m_builtTimer += frame.raw / 1000.0f;
        return Blocked;
    }
    // One timer serves every refusal: three seconds of 1691 followed by 1679 leave about two
    // seconds for the second caption. The camera focus is left as it was.
    if (const uint32_t refusal = RefusalCaption(game, *target))
    {
        if (m_refusalTimer > RefusalDelay)
            return Done;
        ShowCaption(refusal, false);
        m_refusalTimer += frame.raw / 1000.0f;
        return Blocked;
    }
    // A construct command pending on the target is enough, even before the worker test holds.
    if (IsUnderWay(*target) || IsCommand(target->pendingCommand, RMEntityCommandType::CommandConstruct))
    {
        ClearFocus(game);
        // Marked for as long as it shows, whatever the step time, unlike the captions below.
        ShowCaption(1692, true);
    }
    else if (game.CountSelected(RMWorldObject::KindBrigade) > 0)
    {
        if (SelectionCanBuild(game))
        {
            SetFocus(game, FocusTarget, target, nullptr, true);
            ShowMarkedCaption(target->IsKindOf(RMWorldObject::KindCity) ? 1680 : 1689);
        }
        else
        {
            ClearFocus(game);
            ShowMarkedCaption(1688);
        }
    }
    else
    {
        ClearFocus(game);
        ShowMarkedCaption(1690);
    }
    return Blocked;
}

// A city without room for people is never built, which also avoids dividing by zero. The casts
// keep the fraction: 60 of 5000 gives 0.012 and counts, 40 gives 0.008 and does not.
bool RMScriptCommandTutorialConstruct::IsBuilt(const RMCmdObject& target)
{
    // A city has no construction stage: it counts as built once people live in it.
    if (const auto* city = dynamic_cast<const RMCity*>(&target))
        return city->maxpop > 0 &&
               static_cast<float>(city->totnatpop) / static_cast<float>(city->maxpop) > BuiltProgress;
    const auto* building = dynamic_cast<const RMEntityBuilding*>(&target);
    if (building == nullptr)
        return false;
    // At stage 0.5 a fort already counts as built, while a mine does not.
    const float limit = building->IsKindOf(RMWorldObject::KindMine) ? MineBuiltProgress : BuiltProgress;
    return building->GetStage() > limit;
}

uint32_t RMScriptCommandTutorialConstruct::BuiltCaption(const RMCmdObject& target)
{
    struct KindCaption
    {
        uint32_t kind;
        uint32_t caption;
    };
    // The first matching kind wins. With no match the 0 makes Step show no new caption, though its
    // timer still runs.
    for (const KindCaption& entry :
         {KindCaption{RMWorldObject::KindCity, 1685}, KindCaption{RMWorldObject::KindVilla, 1684},
          KindCaption{RMWorldObject::KindFort, 1681}, KindCaption{RMWorldObject::KindMine, 1682},
          KindCaption{RMWorldObject::KindOutpost, 1683}})
        if (target.IsKindOf(entry.kind))
            return entry.caption;
    return 0;
}

uint32_t RMScriptCommandTutorialConstruct::RefusalCaption(const RMGame& game, const RMCmdObject& target)
{
    if (target.discovered == 0)
        return 1691;
    const bool city = target.IsKindOf(RMWorldObject::KindCity);
    if (city && target.faction != static_cast<int32_t>(game.GetPlayerFaction()))
        return 1679;
    // The player's books; without a player faction there are none to refuse by.
    const RMEntityFaction* player = game.GetFaction(game.GetPlayerFaction());
    if (player == nullptr)
        return 0;
    // Widened to 64 bits before subtracting. A capacity of 10 with 9 used leaves 1, which is below
    // 2 and refuses; 8 used leaves 2 and passes.
    if (city &&
        static_cast<int64_t>(player->GetHomeRecruitCapacity()) - player->GetHomeRecruitsUsed() < CityRecruits)
        return 1687;
    // Income that exactly covers the cost passes: 120 less 100 against a cost of 20 is no refusal.
    if (target.IsKindOf(RMWorldObject::KindOutpost) &&
        static_cast<int64_t>(player->GetDailyIncome()) - player->GetDailyExpenses() <
            RoundedRule("constoutpostcostperday"))
        return 1686;
    return 0;
}

bool RMScriptCommandTutorialConstruct::IsUnderWay(const RMCmdObject& target)
{
    const RMBrigade* worker = nullptr;
    // Only the first live link is looked at. If it is not a brigade, the cast gives null and the
    // target is not under way, even when a later link is building.
    for (const RMCmdObject::Link& link : target.linkedObjects)
        if (link.Get() != nullptr)
        {
            worker = dynamic_cast<const RMBrigade*>(link.Get());
            break;
        }
    if (worker == nullptr || !IsCommand(worker->currentCommand, RMEntityCommandType::CommandConstruct))
        return false;
    // At its place in the building group: a front or left neighbour, no one behind or to the right.
    const auto linked = [worker](RMFormationManager::LinkDir dir)
    { return worker->GetLinkedBrigade(dir, 0) != nullptr; };
    // A builder with no neighbours fails this test, so it counts as under way only through the
    // target's pending command.
    return (linked(RMFormationManager::front) || linked(RMFormationManager::left)) &&
           !linked(RMFormationManager::behind) && !linked(RMFormationManager::right);
}

bool RMScriptCommandTutorialConstruct::SelectionCanBuild(RMGame& game)
{
    const int32_t player = static_cast<int32_t>(game.GetPlayerFaction());
    // One unfit object spoils the whole selection; a dead link or an object that is not a brigade
    // fails the cast and does so too.
    for (const RMCmdObject::Link& link : game.GetSelection())
    {
        const auto* brigade = dynamic_cast<const RMBrigade*>(link.Get());
        if (brigade == nullptr || brigade->IsRoutingOrSurrendered() ||
            (brigade->GetFlags() & RefusingFlags) != 0 || !brigade->IsPlainSubclass() ||
            brigade->faction != player)
            return false;
    }
    // An empty selection would also end here, so Step first checks that at least one brigade is
    // selected.
    return true;
}

void RMScriptCommandTutorialConstruct::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_targetTag);
}

void RMScriptCommandTutorialConstruct::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_targetTag);
}
