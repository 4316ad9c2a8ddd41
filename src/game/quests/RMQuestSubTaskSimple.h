// RMQuestSubTaskSimple: the subtasks whose goal is reached or not, kept as one flag.
#pragma once

#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestSubTask.h"

// Complete while the record's "accomplished" flag is set; the kinds set it.
class RMQuestSubTaskSimple : public RMQuestSubTask
{
public:
    std::unique_ptr<RMQuestSubTaskData> CreateData() const override;
    bool CastData(const RMQuestSubTaskData& record) const override;
    bool IsComplete() const override;
    float GetCompletionDate() const override;

protected:
    RMQuestSubTaskSimpleData& GetData() const { return static_cast<RMQuestSubTaskSimpleData&>(*m_record); }
};
