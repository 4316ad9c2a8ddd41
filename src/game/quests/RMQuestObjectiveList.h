// RMQuestObjectiveList: the quest window's list entry of an objective: its expand icon and title, and, expanded, a line per task with its tracking box.
#pragma once

class RMQuestObjective;
class VX5XMLTree;

/*
 The entry's links carry what the quest window's click handler reads: "expand" (switches the
 objective's expanded flag), "tracker" (switches the task's tracking), and "obj", "task" and "id"
 (the objective and task the line stands for; a title link selects it for the detail page).
 Expanded, the tasks follow in three groups: open and discovered ones with their check box,
 open undiscovered ones in grey behind a blank box, then completed ones struck out; a completed
 task that was never discovered gets no line.
*/
namespace RMQuestObjectiveList
{
void AppendEntry(const RMQuestObjective& objective, VX5XMLTree& list);
} // namespace RMQuestObjectiveList
