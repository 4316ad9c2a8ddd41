// RMQuestSubTaskMerge: the quest subtask met once two tagged brigades are joined.
#pragma once

#include "game/quests/RMQuestSubTaskSimple.h"

#include <string>

/*
 Keys "brigadetag1" and "brigadetag2". It has no Init (no requires, no hold entry after a load).
 Consider finds both brigades and looks whether one sits inside the other, through the chain of
 holders; the merge report of the brigades (the tags of the pair just joined) matches in either
 order, letter case ignored.
*/
class RMQuestSubTaskMerge : public RMQuestSubTaskSimple
{
public:
    void Init() override {}
    void Consider() override;
    // The brigades of these tags were just joined.
    void ConsiderMerge(const std::wstring& first, const std::wstring& second);
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

private:
    void Accomplish();

    std::wstring m_brigadetag1;
    std::wstring m_brigadetag2;
};
