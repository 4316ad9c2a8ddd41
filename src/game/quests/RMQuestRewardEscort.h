// RMQuestRewardEscort: the quest reward that creates a brigade inside a tagged container.
#pragma once

#include "game/quests/RMQuestReward.h"

#include <cstdint>
#include <string>

/*
 Keys "brigadetype", "name", "tooltip", "pedia" (game strings, as ids), "tag", "home" and
 "container" (tags). The brigade type, the home and the container are checked before the brigade
 is made, so that a reward that cannot be granted leaves no brigade behind; one that still fails
 later is marked deleted, as the script command that adds brigades does. The text fills "escort"
 with the name (linked to the article), "container" with the container's tag (linked to its
 article when there is one), and the anchors "gotoescortanchor" and "gotocontaineranchor" with
 links to the escort and to the container.
*/
class RMQuestRewardEscort : public RMQuestReward
{
public:
    // Raises "Unrecognized brigade entity type: %s", "Unrecognized home: %s" and "Brigade
    // container %s not found.", in that order, before anything is made.
    void Grant(RMQuestTask& task) override;
    uint32_t GetDefaultIncompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardEscortIncomplete"); }
    uint32_t GetDefaultCompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardEscortComplete"); }
    std::unique_ptr<VX5XMLTree> WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const override;
    // Raises "Error loading escort reward. Given escort pedia page (%s) does not exist (Missing
    // Article Title)." for a "pedia" without its "::ARTICLETITLE" string.
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    std::string brigadetype;
    uint32_t name = 0;
    uint32_t tooltip = 0;
    uint32_t pedia = 0;
    std::wstring tag;
    std::wstring home;
    std::wstring container;
};
