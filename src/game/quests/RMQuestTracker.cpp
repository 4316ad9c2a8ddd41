// RMQuestTracker: the tracker's tree of tracked tasks and its hand-over to the HUD panel.
#include "game/quests/RMQuestTracker.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestMessages.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>

using RMQuestTexts::Append;
using RMQuestTexts::Element;

namespace
{
constexpr const char* CriticalTitle = "Objectives::CriticalTitle";
constexpr const char* MoreObjectivesLink = "Objectives::MoreObjectivesLink";
// The background reaches this far past the panel on each side.
constexpr float BackgroundMargin = 0.0125f;
// Opacity a second, in and out.
constexpr float FadeInSpeed = 2.0f;
constexpr float FadeOutSpeed = 1.0f;

bool IsTracked(const RMQuestTask& task)
{
    // A task with no record counts as untracked, so BuildTree can walk tasks that have not been
    // given one.
    return task.GetRecord() != nullptr && task.GetRecord()->tracked;
}

void AppendTask(VX5XMLTree& tree, const RMQuestObjective& objective, const RMQuestTask& task)
{
    // Goals and title are built apart and moved into the paragraph at the end, title first; both
    // pointers are empty after that.
    auto goals = Element(L"ul");
    for (const std::unique_ptr<RMQuestSubTask>& subtask : task.GetSubTasks())
    {
        VX5XMLTree& line = Append(*goals, Element(L"li", {{L"marker", L"-"}}));
        // A finished subtask gets one more level, an "s" element inside the list item, and its
        // text goes in there.
        if (subtask->IsFinished())
            Append(Append(line, Element(L"s")), subtask->GetStatusText());
        else
            Append(line, subtask->GetStatusText());
    }
    auto title = Element(L"b");
    // The lead-in has to go in before the link to stand in front of it in the same bold element.
    if (task.IsCritical())
        Append(*title, RMQuestTexts::Markup(CriticalTitle));
    Append(*title, RMQuestMessages::Link(objective, &task));
    VX5XMLTree& paragraph = Append(tree, Element(L"p", {{L"align", L"left"}}));
    Append(paragraph, std::move(title));
    Append(paragraph, std::move(goals));
}
} // namespace

namespace RMQuestTracker
{
std::unique_ptr<VX5XMLTree> BuildTree(const std::vector<std::unique_ptr<RMQuestObjective>>& objectives)
{
    auto tree = std::make_unique<VX5XMLTree>();
    for (const std::unique_ptr<RMQuestObjective>& objective : objectives)
        for (const std::unique_ptr<RMQuestTask>& task : objective->GetTasks())
            // A task that is complete leaves at once, even before its completion has run.
            if (IsTracked(*task) && !task->IsComplete())
                AppendTask(*tree, *objective, *task);
    // Added outside the loops, so the tree has this line even when no task is listed.
    VX5XMLTree& last = Append(*tree, Element(L"p", {{L"align", L"left"}}));
    // Append answers the child it added, so the nesting reads from the inside out: the paragraph
    // holds the bold element, which holds the link, and the text then goes into the link.
    VX5XMLTree& link = Append(Append(last, Element(L"b")), Element(L"a", {{L"questlog", L""}}));
    RMQuestTexts::AppendText(link, RMQuestTexts::Get(MoreObjectivesLink, L"Click here for more objectives."));
    return tree;
}

void Show(VX5EntityGUIPageLayout& panel, const VX5XMLTree& tree)
{
    // Read before SetString replaces the text, so that the old view can be put back afterwards.
    const int32_t offset = panel.GetPageTexture().GetScrollPosition().y;
    panel.SetString(tree, false);
    // Clamped to the largest offset of the new text.
    panel.SetScrollPosition(VX5Point(0, offset));
    // A step of zero seconds brings the layout up to date without moving time on.
    panel.Think(0.0f);
}

void Update(RMEntityGameScene* scene, const std::vector<std::unique_ptr<RMQuestObjective>>& objectives)
{
    // Each look-up runs only if the one before it found something, so a missing scene or window
    // ends as a null panel and no tree is built.
    VX5EntityGUIWindow* items = scene != nullptr ? scene->FindChild("Items", VX5EntityBaseType::ClassId, false) : nullptr;
    VX5EntityGUIPageLayout* panel = items != nullptr ? items->FindPageLayout("QuestTracker", false) : nullptr;
    if (panel == nullptr)
        return;
    // The tree is a temporary that is freed once Show has returned.
    Show(*panel, *BuildTree(objectives));
}
} // namespace RMQuestTracker

void RMQuestTracker::UpdateHover(VX5EntityGUIPageLayout& panel, VX5EntityGUIWindow& background,
                                 const VX5Vector& cursor, float seconds)
{
    const VX5Vector size = panel.GetSize();
    // Short text shrinks the area: a panel 0.5 high with text 0.2 high counts as 0.2, while text
    // 0.8 high is cut to 0.5.
    const float visibleHeight = std::min(size.y, panel.GetTextSize().y);
    const VX5Vector local = panel.ScreenToLocal(cursor);
    // The comparisons are strict, so with a text height of 0 the cursor is never over the panel.
    const bool over = local.x > 0.0f && local.x < size.x && local.y > 0.0f && local.y < visibleHeight;
    const VX5Vector position = panel.GetPosition();
    // The corner moves out by one margin, so the size must grow by two: a width of 0.3 becomes
    // 0.325.
    background.SetRect(position.x - BackgroundMargin, position.y - BackgroundMargin, size.x + 2.0f * BackgroundMargin,
                       visibleHeight + 2.0f * BackgroundMargin);
    // The background's own alpha is the only fade state kept between frames. From 0.9, a frame of
    // 0.1 seconds gives 1.0 with the cursor over the panel (1.1 capped) and 0.8 without.
    const float opacity = over ? std::min(1.0f, background.GetAlpha() + FadeInSpeed * seconds)
                               : std::max(0.0f, background.GetAlpha() - FadeOutSpeed * seconds);
    // Shown first: showing a window of opacity 0 would make it opaque.
    background.SetVisible(opacity > 0.0f);
    background.SetAlpha(opacity);
}
