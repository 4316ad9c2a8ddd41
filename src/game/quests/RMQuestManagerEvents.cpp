// RMQuestManager: the event operations, each of which reaches the subtasks of its own kind in Link order.
#include "game/quests/RMQuestManager.h"

#include "game/quests/RMQuestSubTaskCaptureAllCities.h"
#include "game/quests/RMQuestSubTaskCaptureSlaves.h"
#include "game/quests/RMQuestSubTaskCreateUnit.h"
#include "game/quests/RMQuestSubTaskDiscover.h"
#include "game/quests/RMQuestSubTaskEngage.h"
#include "game/quests/RMQuestSubTaskKill.h"
#include "game/quests/RMQuestSubTaskMerge.h"
#include "game/quests/RMQuestSubTaskSettle.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace
{
// What the event operations were handed is kept for those who look (the tests of the subsystems
// that raise the events) only as a recent window: each list holds between RecentKept and twice
// that many of the latest entries, so a whole game of kills and captures never piles up.
constexpr size_t RecentKept = 64;

template <class Entry> void Remember(std::vector<Entry>& recent, Entry entry)
{
    if (recent.size() >= 2 * RecentKept)
        recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(RecentKept));
    recent.push_back(std::move(entry));
}
} // namespace

void RMQuestManager::ConsiderKillSubTasks(RMCmdObject* object)
{
    Remember(m_killCandidates, object);
    if (object == nullptr)
        return;
    ForEachOfKind<RMQuestSubTaskKill>([object](RMQuestSubTaskKill& subtask) { subtask.ConsiderObject(object); });
}

void RMQuestManager::ConsiderEngageSubTasks(RMCmdObject* object)
{
    Remember(m_engageCandidates, object);
    if (object == nullptr)
        return;
    ForEachOfKind<RMQuestSubTaskEngage>([object](RMQuestSubTaskEngage& subtask) { subtask.ConsiderObject(object); });
}

void RMQuestManager::ConsiderSettleSubTasks()
{
    ++m_settleConsiderations;
    ForEachOfKind<RMQuestSubTaskSettle>([](RMQuestSubTaskSettle& subtask) { subtask.ConsiderSettlement(); });
}

void RMQuestManager::ConsiderCaptureAllCitiesSubTasks()
{
    ForEachOfKind<RMQuestSubTaskCaptureAllCities>([](RMQuestSubTaskCaptureAllCities& subtask) { subtask.Consider(); });
}

void RMQuestManager::ConsiderDiscoverSubTasks(const std::wstring& region)
{
    if (region.empty())
        return;
    Remember(m_discoveredRegions, region);
    ForEachOfKind<RMQuestSubTaskDiscover>([&region](RMQuestSubTaskDiscover& subtask) { subtask.ConsiderRegion(region); });
}

void RMQuestManager::ConsiderMergeSubTasks(const std::wstring& first, const std::wstring& second)
{
    ForEachOfKind<RMQuestSubTaskMerge>(
        [&first, &second](RMQuestSubTaskMerge& subtask) { subtask.ConsiderMerge(first, second); });
}

void RMQuestManager::ConsiderCreateUnitSubTasks(const std::wstring& holding, const std::string& brigadeType,
                                                int32_t points)
{
    Remember(m_unitsCreated, UnitsCreated{holding, brigadeType, points});
    ForEachOfKind<RMQuestSubTaskCreateUnit>([&](RMQuestSubTaskCreateUnit& subtask) {
        subtask.ConsiderUnits(holding, brigadeType, points);
    });
}

void RMQuestManager::ConsiderCaptureSlavesSubTasks(RMBrigade* brigade)
{
    Remember(m_captureCandidates, brigade);
    if (brigade == nullptr)
        return;
    ForEachOfKind<RMQuestSubTaskCaptureSlaves>(
        [brigade](RMQuestSubTaskCaptureSlaves& subtask) { subtask.ConsiderCapture(*brigade); });
}
