// RMAIGoalDefenseManager: the state all managers share: the offense-control token, the primary offensives, and the debug texts.
#include "game/factions/ai/RMAIGoalDefenseManager.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"

#include <map>

namespace
{
// Keeps the state that the factions' defense managers share: whose turn it is to start offensives,
// which primary offensives are running, and the last day their number was at the cap. Turns wait
// in g_offenseControlQueue, and the faction at the back goes next. TakeOffenseControl makes that
// faction the holder, ReleaseOffenseControl removes its turn, and a used-up queue is shuffled into
// a new round. UpdateSharedState prunes ended offensives and stamps the day that later delays are
// counted from. The debug methods turn this state and each target's figures into text.
constexpr uint32_t SettingMinOffenseGoalDelay = 3;
constexpr uint32_t SettingMaxPrimaryOffenseGoals = 4;
constexpr float DebugLabelHeight = 3.0f;

// 0 means that nobody holds the token. A faction's index gets in here only from the back of the
// queue, so a holder's turn is still at the back when it is released.
int32_t s_offenseControlHolder = 0;
float s_lastPrimaryOffenseDay = 0.0f;

std::list<RMAIGoal::GoalLink>& PrimaryOffensives()
{
    // A function-local static is built on the first call, so the list is ready even for code that
    // runs during static initialization elsewhere.
    static std::list<RMAIGoal::GoalLink> offensives;
    return offensives;
}

RMEntityFaction* FactionAt(const RMGame& game, int32_t index)
{
    const auto& factions = const_cast<RMGame&>(game).GetFactions();
    // A negative index must be refused before the cast to size_t, which would turn it into a huge
    // number. The pointer is borrowed: the faction list keeps ownership.
    return index >= 0 && static_cast<size_t>(index) < factions.size() ? factions[static_cast<size_t>(index)].get()
                                                                       : nullptr;
}

// A faction whose manager is gone (or that never had one) would hold the token's turn for ever.
bool HasLiveManager(const RMGame& game, int32_t index)
{
    const RMEntityFaction* faction = FactionAt(game, index);
    return faction != nullptr && faction->GetDefenseManager().IsValid();
}

void DropStaleTurns(const RMGame& game)
{
    // Only the back is tested, because only the back can take control. A stale turn further in
    // stays until it gets there. The queue can end up empty, so callers have to test for that
    // afterwards.
    while (!g_offenseControlQueue.empty() && !HasLiveManager(game, g_offenseControlQueue.back()))
    {
        // Without this the token would still name a faction that has no turn left in the queue.
        if (g_offenseControlQueue.back() == s_offenseControlHolder)
            s_offenseControlHolder = 0;
        g_offenseControlQueue.pop_back();
    }
}
} // namespace

std::list<RMAIGoal::GoalLink>& RMAIGoalDefenseManager::GetPrimaryOffensives()
{
    return PrimaryOffensives();
}

int32_t RMAIGoalDefenseManager::GetOffenseControlHolder()
{
    return s_offenseControlHolder;
}

float RMAIGoalDefenseManager::GetLastPrimaryOffenseDay()
{
    return s_lastPrimaryOffenseDay;
}

void RMAIGoalDefenseManager::SetLastPrimaryOffenseDay(float day)
{
    s_lastPrimaryOffenseDay = day;
}

void RMAIGoalDefenseManager::ResetSharedState()
{
    g_offenseControlQueue.clear();
    s_offenseControlHolder = 0;
    PrimaryOffensives().clear();
    // Since day 0 counts as the last full day, the offense delay also holds back raids at the
    // start of a new game.
    s_lastPrimaryOffenseDay = 0.0f;
}

void RMAIGoalDefenseManager::ShuffleOffenseOrder(const RMGame& game)
{
    g_offenseControlQueue.clear();
    // Equal keys keep the order they were put in, that is ascending faction index.
    std::multimap<int32_t, int32_t> order;
    const auto count = static_cast<int32_t>(const_cast<RMGame&>(game).GetFactions().size());
    for (int32_t index = FirstTokenFaction; index < count; ++index)
        order.emplace(VX5Rand(), index);
    // The map is walked from the lowest key to the highest and turns are taken from the back, so
    // the highest random key goes first. Keys 50, 10 and 90 for factions 2, 3 and 4 give the queue
    // 3, 2, 4, and faction 4 starts.
    for (const auto& [key, index] : order)
        g_offenseControlQueue.push_back(index);
    // A new order voids any turn still being held, so the holder has to take control again.
    s_offenseControlHolder = 0;
}

void RMAIGoalDefenseManager::TakeOffenseControl()
{
    const RMGame* game = GetGame();
    if (game == nullptr)
        return;
    // Refilling comes before the stale turns are dropped, because a fresh shuffle also deals turns
    // to factions without a live manager.
    if (g_offenseControlQueue.empty())
        ShuffleOffenseOrder(*game);
    DropStaleTurns(*game);
    const auto index = static_cast<int32_t>(GetFaction()->GetIndex());
    // A faction whose turn has not come leaves the token as it is. If all turns were stale the
    // queue is empty here, and the next call shuffles again.
    if (g_offenseControlQueue.empty() || g_offenseControlQueue.back() != index)
        return;
    s_offenseControlHolder = index;
    PlatformDebugOutput(VX5FormatString("Faction %d has offense control.\n", index));
}

void RMAIGoalDefenseManager::ReleaseOffenseControl()
{
    const RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const auto index = static_cast<int32_t>(GetFaction()->GetIndex());
    if (!g_offenseControlQueue.empty())
    {
        // While turns remain, only the holder may end one; a call from another faction changes
        // nothing.
        if (s_offenseControlHolder != index)
            return;
        PlatformDebugOutput(VX5FormatString("Faction %d has released offense control.\n", index));
        s_offenseControlHolder = 0;
        g_offenseControlQueue.pop_back();
        if (!g_offenseControlQueue.empty())
            return;
    }
    // Reached when the last turn of the round was just released or the queue was already empty, so
    // the next round is ready at once.
    ShuffleOffenseOrder(*game);
}

void RMAIGoalDefenseManager::UpdateSharedState(RMGame& game)
{
    std::list<GoalLink>& offensives = PrimaryOffensives();
    // Pruning comes first, so that ended offensives do not count toward the cap below.
    offensives.remove_if([](const GoalLink& goal) { return !goal.IsValid() || !goal->WantsReinforcements(); });
    // An empty list is below every cap that lets an offensive start at all, so the row is read
    // only while offensives run.
    if (offensives.empty())
        return;
    RMGame::AIDifficultyRow row{};
    game.GetAIDifficultySettings(row);
    // The day is stamped again on each update while the list is full, so the delay runs from the
    // moment it drops below the cap. If it was last full on day 12 and the delay is 2, raids stay
    // blocked through day 14.
    if (offensives.size() >= static_cast<size_t>(RMGame::AISetting(row, SettingMaxPrimaryOffenseGoals)))
        s_lastPrimaryOffenseDay = game.GetGameTime().GetDay();
}

std::string& RMAIGoalDefenseManager::GetDebugOverview(std::string& out, const RMGame& game)
{
    out.clear();
    RMGame::AIDifficultyRow row{};
    game.GetAIDifficultySettings(row);
    const RMEntityFaction* player = FactionAt(game, static_cast<int32_t>(game.GetPlayerFaction()));
    const std::list<GoalLink>& offensives = PrimaryOffensives();
    // The figures are running offensives against the cap, days since the list was last full
    // against the delay, and the player's city count in brackets.
    out += VX5FormatString("Offense Goals: %d/%d %.2f/%.2f (%d)\n", static_cast<int32_t>(offensives.size()),
                           static_cast<int32_t>(RMGame::AISetting(row, SettingMaxPrimaryOffenseGoals)),
                           static_cast<double>(game.GetGameTime().GetDay() - s_lastPrimaryOffenseDay),
                           static_cast<double>(RMGame::AISetting(row, SettingMinOffenseGoalDelay)),
                           player != nullptr ? static_cast<int32_t>(player->GetCityCount()) : 0);
    if (!g_offenseControlQueue.empty())
    {
        const int32_t next = g_offenseControlQueue.back();
        const RMEntityFaction* faction = FactionAt(game, next);
        // "(A)" marks a faction that has actually taken control; without it the faction is merely
        // next in line.
        out += VX5FormatString("Cur Faction: %s %s\n", faction != nullptr ? faction->GetTypeName().c_str() : "",
                               next == s_offenseControlHolder ? "(A)" : "");
    }
    for (const GoalLink& goal : offensives)
    {
        const RMAIGoal* live = goal.Get();
        // Dead links are skipped, not removed, so the count in the first line can exceed the
        // number of goals listed.
        if (live == nullptr)
            continue;
        out += VX5FormatString("%d %s %s\n", live->GetId(), live->GetFaction()->GetTypeName().c_str(),
                               GetGoalTypeName(live->GetGoalType()).c_str());
    }
    return out;
}

void RMAIGoalDefenseManager::DrawExtraDebug(RMAIDebugBuffers& buffers)
{
    const RMGame* game = GetGame();
    for (const RMAIPointOfInterest* poi : GetPOIs())
    {
        const POITargetData* target = poi->GetTargetData();
        if (target == nullptr)
            continue;
        const VX5Vector& at = poi->GetPos();
        // Without a game there is no terrain to ask, and labels are placed as if the ground were
        // at height 0.
        const float ground = game != nullptr ? game->GetTerrainHeight(at.x, at.y, false) : 0.0f;
        const RMAIGoal* goal = target->goal.Get();
        buffers.AddLabel(at, ground + DebugLabelHeight,
                         VX5FormatString("T: %d, S: %d, A: %d, G: %d\n%.2f / %.2f\n%d, %d\n%.2f", target->task,
                                         target->status, target->exposure, goal != nullptr ? goal->GetId() : 0,
                                         static_cast<double>(target->threat),
                                         static_cast<double>(target->garrisonThreat),
                                         static_cast<int32_t>(target->garrisonUnits),
                                         static_cast<int32_t>(target->armedBrigades),
                                         static_cast<double>(target->lastOffenseDay)));
    }
}
