// RMQuestMessages: the mark-up that tells the player of quest events: links, the discovery and completion messages and the critical objective list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class RMQuestObjective;
class RMQuestReward;
class RMQuestTask;
class VX5XMLTree;

/*
 Builders of new mark-up trees that the caller owns; they post nothing themselves (the quest
 manager does). The wording comes from the game's string table: an entry is copied and its
 placeholders (the first element, depth first, whose "id" names them) are filled; a placeholder
 the entry lacks is skipped. A title or entry that names no string, or whose text is not
 well-formed mark-up, raises the string table's or the XML reader's error.

 A link is an "a" element whose "questlog" names the objective, or "<objective>.<task>"; the
 game's anchor handling opens the quest window there.
*/
namespace RMQuestMessages
{
// The message log's kinds of the quest messages.
constexpr uint32_t DiscoveredKind = 3;
constexpr uint32_t CompleteKind = 6;
constexpr uint32_t RewardLineKind = 3;

// The link to the objective, or to its task when one is given, holding a copy of the title.
std::unique_ptr<VX5XMLTree> Link(const RMQuestObjective& objective, const RMQuestTask* task);
// "MessageLogObjectiveDiscovered" with the objective's link in "objectivelink".
std::unique_ptr<VX5XMLTree> Discovered(const RMQuestObjective& objective);
struct Completion
{
    std::unique_ptr<VX5XMLTree> message;
    // Whether the message holds the list that the reward lines follow into.
    bool takesRewardLines = false;
};
// "MessageLogObjectiveComplete" with the link in "objectivelink"; for a task, an empty dash list
// with the id "continue" in "rewardlist" (when the entry has one), the anchor of the reward lines.
Completion Completed(const RMQuestObjective& objective, const RMQuestTask* task);
// An "li" holding the reward's earned text.
std::unique_ptr<VX5XMLTree> RewardLine(const RMQuestReward& reward, RMQuestTask& task);
// One "p" per critical task, objectives and tasks in order: the critical lead-in, then the task's
// link, struck out ("s") when the task is complete, else in a nameless group.
std::unique_ptr<VX5XMLTree> CriticalObjectiveList(const std::vector<std::unique_ptr<RMQuestObjective>>& objectives);
} // namespace RMQuestMessages
