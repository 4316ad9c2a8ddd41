// RMQuestSubTaskCounted: the subtasks that count events up to a total.
#pragma once

#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestSubTask.h"

#include <cstdint>

// Complete once the record's "numcompleted" reaches "numtotal" (default 1). The status text
// shows both as "completed" and "total".
class RMQuestSubTaskCounted : public RMQuestSubTask
{
public:
    std::unique_ptr<VX5XMLTree> GetStatusText() const override;
    std::unique_ptr<RMQuestSubTaskData> CreateData() const override;
    bool CastData(const RMQuestSubTaskData& record) const override;
    bool IsComplete() const override;
    float GetCompletionDate() const override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    uint32_t GetNumTotal() const { return m_numtotal; }

protected:
    RMQuestSubTaskCountedData& GetData() const { return static_cast<RMQuestSubTaskCountedData&>(*m_record); }

    uint32_t m_numtotal = 1;
};
