// RMQuestSubTaskSimple: the record of one flag.
#include "game/quests/RMQuestSubTaskSimple.h"

#include <typeinfo>

// Keeps a yes-or-no goal in a record of one exact type, which CreateData makes and CastData
// accepts; without a record the goal is unmet and its date is 0.
std::unique_ptr<RMQuestSubTaskData> RMQuestSubTaskSimple::CreateData() const
{
    return std::make_unique<RMQuestSubTaskSimpleData>();
}

bool RMQuestSubTaskSimple::CastData(const RMQuestSubTaskData& record) const
{
    return typeid(record) == typeid(RMQuestSubTaskSimpleData);
}

bool RMQuestSubTaskSimple::IsComplete() const
{
    return m_record != nullptr && GetData().accomplished;
}

float RMQuestSubTaskSimple::GetCompletionDate() const
{
    return m_record != nullptr ? m_record->completiondate : 0.0f;
}
