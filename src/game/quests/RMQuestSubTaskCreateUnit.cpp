// RMQuestSubTaskCreateUnit: the raising report.
#include "game/quests/RMQuestSubTaskCreateUnit.h"

#include "game/world/RMScenarioDocument.h"

#include <algorithm>

// Adds up the points of raised brigades until the total is reached. ConsiderUnits takes each
// report, passes it through the guard and the optional tag and type filters, and updates the
// record. Completion is tested only after the new count is stored.
void RMQuestSubTaskCreateUnit::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskCounted::Load(element);
    RMScenarioDocument::LoadValue(L"scripttag", m_scripttag, std::wstring(), element);
    RMScenarioDocument::LoadValue(L"type", m_type, std::string(), element);
}

void RMQuestSubTaskCreateUnit::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskCounted::Save(element);
    RMScenarioDocument::SaveValue(L"scripttag", m_scripttag, std::wstring(), element);
    RMScenarioDocument::SaveValue(L"type", m_type, std::string(), element);
}

void RMQuestSubTaskCreateUnit::ConsiderUnits(const std::wstring& holding, const std::string& brigadeType,
                                             int32_t points)
{
    if (!GuardHolds())
        return;
    if (!m_scripttag.empty() && holding != m_scripttag)
        return;
    if (!m_type.empty() && brigadeType != m_type)
        return;
    // Negative points count as 0, since the cast would turn them into a huge number. With 4
    // counted and a total of 6, 5 more points give 9, stored as 6.
    const uint64_t total = static_cast<uint64_t>(GetData().numcompleted) + static_cast<uint64_t>(std::max(points, 0));
    GetData().numcompleted = static_cast<uint32_t>(std::min<uint64_t>(total, m_numtotal));
    Complete();
    TrackStep();
}
