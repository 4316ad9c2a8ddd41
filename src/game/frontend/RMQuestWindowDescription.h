// RMQuestWindowDescription: the quest log's page of one objective or task, filled from the game's templates.
#pragma once

class RMQuestObjective;
class RMQuestTask;
class VX5XMLTree;

/*
 Chooses the template string of the selection and fills its placeholders: the elements whose
 "id" names one, first match in document order, each given its content as a last child. A
 placeholder that the template lacks is skipped. With a task selected:

 | task                                                        | template                |
 | complete                                                    | "QuestTaskComplete"     |
 | not complete, the task's and the objective's progress known | "QuestTaskIncomplete"   |
 | not complete, otherwise                                     | "QuestTaskUndiscovered" |

 and "QuestObjective" for the objective alone. A string the game's table lacks raises the
 table's error. Reads the quests, changes nothing.
*/
namespace RMQuestWindowDescription
{
// Appends the content of the filled template to the document. The task, when given, is one of
// the objective's. A string that is missing raises before anything is appended.
void AppendTo(VX5XMLTree& document, const RMQuestObjective& objective, RMQuestTask* task);
} // namespace RMQuestWindowDescription
