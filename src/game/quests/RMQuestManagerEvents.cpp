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

void RMQuestManager::ConsiderKillSubTasks(RMCmdObject* object)
{
    m_killCandidates.push_back(object);
    if (object == nullptr)
        return;
    ForEachOfKind<RMQuestSubTaskKill>([object](RMQuestSubTaskKill& subtask) { subtask.ConsiderObject(object); });
}

void RMQuestManager::ConsiderEngageSubTasks(RMCmdObject* object)
{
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
    m_discoveredRegions.push_back(region);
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
    m_unitsCreated.push_back({holding, brigadeType, points});
    ForEachOfKind<RMQuestSubTaskCreateUnit>([&](RMQuestSubTaskCreateUnit& subtask) {
        subtask.ConsiderUnits(holding, brigadeType, points);
    });
}

void RMQuestManager::ConsiderCaptureSlavesSubTasks(RMBrigade* brigade)
{
    m_captureCandidates.push_back(brigade);
    if (brigade == nullptr)
        return;
    ForEachOfKind<RMQuestSubTaskCaptureSlaves>(
        [brigade](RMQuestSubTaskCaptureSlaves& subtask) { subtask.ConsiderCapture(*brigade); });
}
