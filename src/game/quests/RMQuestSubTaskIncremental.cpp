// RMQuestSubTaskIncremental: the progress and its placeholder.
#include "game/quests/RMQuestSubTaskIncremental.h"

#include "game/quests/RMQuestTexts.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

// Turns the progress fraction in the subtask's record into a completion test and a percentage for
// the status text. CreateData and CastData agree on one record type, which the static cast in
// GetData relies on. The readers test for a missing record first, and then give 0, incomplete and
// date 0.
int32_t RMQuestSubTaskIncremental::ShownPercentage(float progress)
{
    // 0.34 gives 3 tenths and shows 30; 0.96 gives 10 tenths and shows 100, while IsComplete still
    // waits for 1.
    const auto tenths = static_cast<int32_t>(std::lround(progress * 10.0f));
    return std::min(10 * tenths, 100);
}

std::unique_ptr<VX5XMLTree> RMQuestSubTaskIncremental::GetStatusText() const
{
    std::unique_ptr<VX5XMLTree> text = RMQuestSubTask::GetStatusText();
    const float progress = m_record != nullptr ? GetData().progress : 0.0f;
    RMQuestTexts::SetPlaceholderText(*text, L"progress", std::to_wstring(ShownPercentage(progress)));
    return text;
}

std::unique_ptr<RMQuestSubTaskData> RMQuestSubTaskIncremental::CreateData() const
{
    return std::make_unique<RMQuestSubTaskIncrementalData>();
}

bool RMQuestSubTaskIncremental::CastData(const RMQuestSubTaskData& record) const
{
    // Exact type match: a record of a derived class is refused.
    return typeid(record) == typeid(RMQuestSubTaskIncrementalData);
}

bool RMQuestSubTaskIncremental::IsComplete() const
{
    return m_record != nullptr && GetData().progress >= 1.0f;
}

float RMQuestSubTaskIncremental::GetCompletionDate() const
{
    return m_record != nullptr ? m_record->completiondate : 0.0f;
}
