// RMQuestWindow: the in-game quest log: the list of the campaign's objectives and the page of the one selected.
#pragma once

#include "game/frontend/RMDialogBase.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/types/VX5Point.h"

#include <string>

class RMQuestManager;
class RMQuestObjective;
class RMQuestTask;
class RMQuestWindowType;
class VX5EntityGUISprite;
class VX5XMLTree;

/*
 Two page layouts side by side: "QuestList", the objectives with their tasks as the quest layer
 writes their lines, and "QuestDesc", the page of the selected objective or task filled from the
 game's templates; the first sprite below the window (depth first, each child before its own
 children) is laid over the selected line. The layout must hold both pages and a sprite: without
 one the set-up fails with "Dialog control not found: <name>".

 The selection (objective, task) and the list's scroll offset belong to the class, not to one
 window: they outlive closing and reopening the log and are forgotten only when the quests are
 cleared (ResetSelection). The window owns neither the objective nor the task. The list and the
 page are rebuilt on a selection, a click and an opening, never in the per-frame update. A string
 the game's table lacks raises the table's error to the caller, the window keeping what it built
 so far. Main thread only.
*/
class RMQuestWindow : public RMDialogBase
{
public:
    explicit RMQuestWindow(RMQuestWindowType* type);

    // The dialog's set-up; binds the list's links, shows "QuestLog::TITLE" as the title and the
    // remembered selection, then one update; 1.
    uint32_t Initialize() override;
    // The scene's update, then the highlight follows the list and its scroll is remembered.
    void Think(float frameTime) override;

    // With an objective, selects it (and the task, or no task) and expands it; with none the
    // selection stays. Then the list and the page are rebuilt and the selected line is scrolled
    // into view.
    void Show(RMQuestObjective* objective, RMQuestTask* task);
    // The unfinished discovered objectives that have a place on the map, then the finished ones,
    // each group in the quest manager's order; the remembered scroll is put back.
    void RebuildList();
    // The page of the selection from its template; an empty page without a selection.
    void ShowDescription();
    // The highlight over the selected line, hidden when the line is not laid out.
    void UpdateHighlight();
    // A click on a link of the list: its "obj", "task", "tracker" and "expand". A link whose
    // objective or task the quest manager does not know is ignored.
    void AnchorCallback(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link);
    // The first sprite below the window, depth first; null when there is none.
    VX5EntityGUISprite* FindHighlightSprite() const;

    // The class-wide selection and the list scroll remembered between openings.
    static RMQuestObjective* GetSelectedObjective();
    static RMQuestTask* GetSelectedTask();
    static const VX5Point& GetRememberedScroll();
    // Forgets the selection and the remembered scroll; the quest manager's clear calls it.
    static void ResetSelection();

private:
    // The "id" of the selected line: the task's name, else the objective's; empty for none.
    static std::wstring SelectionKey();
    // Scrolls the list so that the selected line is in view; to the top when it is not laid out.
    void ScrollIntoView();
    // The template of the selection filled with its placeholders.
    std::unique_ptr<VX5XMLTree> BuildDescription() const;
    RMQuestManager* FindQuestManager() const;
    void PlayTrackerSound() const;

    VX5EntityGUIPageLayout* m_list = nullptr;
    VX5EntityGUIPageLayout* m_description = nullptr;
};
