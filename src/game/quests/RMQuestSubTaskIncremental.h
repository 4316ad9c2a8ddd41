// RMQuestSubTaskIncremental: the subtasks whose progress runs from 0 to 1.
#pragma once

#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestSubTask.h"

// Complete once the record's "progress" reaches 1. The status text shows the progress as
// "progress", a percentage in steps of ten.
class RMQuestSubTaskIncremental : public RMQuestSubTask
{
public:
    std::unique_ptr<VX5XMLTree> GetStatusText() const override;
    std::unique_ptr<RMQuestSubTaskData> CreateData() const override;
    bool CastData(const RMQuestSubTaskData& record) const override;
    bool IsComplete() const override;
    float GetCompletionDate() const override;

    // The percentage that the status text shows for a progress: tenths rounded half away from
    // zero, at most 100.
    static int32_t ShownPercentage(float progress);

protected:
    RMQuestSubTaskIncrementalData& GetData() const { return static_cast<RMQuestSubTaskIncrementalData&>(*m_record); }
};
