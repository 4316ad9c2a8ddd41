// RMQuestTracker: the mark-up of the HUD's quest tracker, the tasks the player tracks with their goals' progress, and its showing in the panel.
#pragma once

#include <memory>
#include <vector>

class RMEntityGameScene;
class RMQuestObjective;
class VX5EntityGUIPageLayout;
class VX5EntityGUIWindow;
struct VX5Vector;
class VX5XMLTree;

/*
 The tracker lists every tracked task that is not complete, objectives and tasks in order: a
 bold line with the critical lead-in (critical tasks only) and the task's link, then a dash list
 of its subtasks' status texts, struck out once a subtask is finished. A last line links to the
 quest window. The tree is built afresh each time; the panel holds the only copy.
*/
namespace RMQuestTracker
{
std::unique_ptr<VX5XMLTree> BuildTree(const std::vector<std::unique_ptr<RMQuestObjective>>& objectives);
// Gives the panel the tree without moving its view: the vertical scroll offset stays, but no
// further than the new text allows; the panel is laid out at once.
void Show(VX5EntityGUIPageLayout& panel, const VX5XMLTree& tree);
// Rebuilds the scene's tracker panel ("QuestTracker" in "Items"); nothing without the scene,
// "Items" or the panel.
void Update(RMEntityGameScene* scene, const std::vector<std::unique_ptr<RMQuestObjective>>& objectives);
// One frame of the panel's background: it covers the laid-out part of the panel (its width, and
// its height as far as the text reaches) with a margin, fades in at 2 a second while the cursor
// (screen units) is strictly inside that part, out at 1 a second otherwise, and is shown only
// while its opacity is above 0. Seconds is the frame's length.
void UpdateHover(VX5EntityGUIPageLayout& panel, VX5EntityGUIWindow& background, const VX5Vector& cursor,
                 float seconds);
} // namespace RMQuestTracker
