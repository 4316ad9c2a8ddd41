// RMQuestRewardGeneral: the quest reward that adds a general to the player's general pool.
#pragma once

#include "game/quests/RMQuestReward.h"

#include <cstdint>
#include <string>

/*
 Keys "generaltype" ("generalbrigade"), "pedia", "name", "tooltip" (game string names, kept as
 names until the grant) and the skills "initiative", "engineering", "heroics", "logistics". The
 name and tooltip default to the strings "<pedia>::NAME" and "<pedia>::TOOLTIP"; the article is
 "pedia" itself when "<pedia>::ARTICLETITLE" exists. The text fills "general" with the name,
 linked to the article when there is one.
*/
class RMQuestRewardGeneral : public RMQuestReward
{
public:
    // Raises the general pool's errors for a missing or non-general type, and the string table's
    // for a name or tooltip it does not hold.
    void Grant(RMQuestTask& task) override;
    uint32_t GetDefaultIncompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardGeneralIncomplete"); }
    uint32_t GetDefaultCompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardGeneralComplete"); }
    std::unique_ptr<VX5XMLTree> WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    // The ids the grant hands to the pool.
    uint32_t NameId() const;
    uint32_t TooltipId() const;
    uint32_t ArticleId() const;

    std::string generaltype = "generalbrigade";
    std::string pedia;
    std::string name;
    std::string tooltip;
    int32_t initiative = 0;
    int32_t engineering = 0;
    int32_t heroics = 0;
    int32_t logistics = 0;

private:
    // The id of the given name, else of "<pedia><suffix>", else 0.
    uint32_t DerivedId(const std::string& given, const char* suffix) const;
};
