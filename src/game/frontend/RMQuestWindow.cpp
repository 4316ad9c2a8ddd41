// RMQuestWindow: the set-up, the list, the page, the highlight, the clicks and the class-wide selection.
#include "game/frontend/RMQuestWindow.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMQuestWindowDescription.h"
#include "game/frontend/RMQuestWindowType.h"
#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/GUI/VX5EntityGUISprite.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <memory>

namespace
{
// The GUI sound of a tracking box ("buttonsmall").
constexpr int32_t SoundSmallButton = 1;
// The highlight sits this much below the line's top, in screen heights.
constexpr float HighlightOffset = 0.002f;

// The selection of every quest log of the program.
struct SharedState
{
    // Not owned, and kept across windows. ResetSelection has to be called before the selected
    // objective or task is destroyed, because the next window to open reads both pointers.
    RMQuestObjective* objective = nullptr;
    // Null while an objective itself is selected; never set without an objective.
    RMQuestTask* task = nullptr;
    // Stored by every Think and put back by RebuildList, so a rebuilt or newly opened list returns
    // to where the last one stood.
    VX5Point scroll;
};

SharedState& Shared()
{
    static SharedState state;
    return state;
}

bool operator!=(const VX5Point& a, const VX5Point& b)
{
    return a.x != b.x || a.y != b.y;
}

// An objective whose x and y are both 0 is left out even when discovered; one non-zero coordinate
// is enough, so (0, 5) is listed.
bool IsListed(const RMQuestObjective& objective, bool complete)
{
    const VX5Vector& position = objective.GetPos();
    return objective.IsComplete() == complete && objective.IsDiscovered() && (position.x != 0.0f || position.y != 0.0f);
}

const VX5XMLDataAny* Attribute(const VX5XMLTree& link, const wchar_t* name)
{
    return link.GetAttribute(name);
}

// Depth first: each child is tested, then everything below it, before its next sibling. The first
// sprite in that order serves as the highlight, so a sprite placed earlier in the layout would
// take over the role.
VX5EntityGUISprite* FirstSpriteBelow(const VX5EntityGUIWindow& window)
{
    for (VX5EntityGUIWindow* child : window.GetChildren())
    {
        if (auto* sprite = dynamic_cast<VX5EntityGUISprite*>(child))
            return sprite;
        if (VX5EntityGUISprite* below = FirstSpriteBelow(*child))
            return below;
    }
    return nullptr;
}
} // namespace

RMQuestWindow::RMQuestWindow(RMQuestWindowType* type) : RMDialogBase(type) {}

uint32_t RMQuestWindow::Initialize()
{
    RMDialogBase::Initialize();
    m_list = static_cast<VX5EntityGUIPageLayout*>(&RequireControl("QuestList", VX5EntityGUIPageLayoutType::ClassId));
    m_description =
        static_cast<VX5EntityGUIPageLayout*>(&RequireControl("QuestDesc", VX5EntityGUIPageLayoutType::ClassId));
    if (FindHighlightSprite() == nullptr)
        VX5_THROW(VX5Exception, "Dialog control not found: sprite");
    // The callback holds this window's address, so the list must not call it after the window is
    // gone.
    m_list->SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& link) { AnchorCallback(link); });
    SetTitle(VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName("QuestLog::TITLE")));
    // Passing null keeps the shared selection, so the window opens on whatever the last quest log
    // had selected.
    Show(nullptr, nullptr);
    Think(0.0f);
    return 1;
}

void RMQuestWindow::Think(float frameTime)
{
    RMDialogBase::Think(frameTime);
    UpdateHighlight();
    // Read after the base update, so that scrolling done during this update is remembered too.
    Shared().scroll = m_list->GetPageTexture().GetScrollPosition();
}

void RMQuestWindow::Show(RMQuestObjective* objective, RMQuestTask* task)
{
    // With a null objective the task argument is ignored as well. Expanding comes before
    // RebuildList so that the new lines already reflect it.
    if (objective != nullptr)
    {
        Shared().objective = objective;
        Shared().task = task;
        objective->SetExpanded(true);
    }
    RebuildList();
    ShowDescription();
    // Must follow RebuildList, which fills the list with the lines to be measured and puts back
    // the remembered scroll that is corrected here.
    ScrollIntoView();
    UpdateHighlight();
}

void RMQuestWindow::ScrollIntoView()
{
    VX5PageLayoutTexture& page = m_list->GetPageTexture();
    VX5IntRect line;
    const std::wstring key = SelectionKey();
    const VX5XMLTree* element = nullptr;
    if (key.empty() || !page.FindElementRect(key, element, line))
        line = VX5IntRect();
    VX5Point scroll = page.GetScrollPosition();
    const int32_t visible = page.GetSize().y;
    // Scrolls by the least needed. With 200 visible and the scroll at 100, a line at 40 to 60
    // moves it to 40, a line at 350 to 370 moves it to 170, and a line at 150 to 170 leaves it
    // alone.
    if (line.top - scroll.y < 0)
        scroll.y = line.top;
    else if (line.bottom - scroll.y > visible)
        scroll.y = std::max(line.bottom - visible, 0);
    page.SetScrollPosition(scroll);
}

void RMQuestWindow::RebuildList()
{
    VX5XMLTree lines;
    // Two passes over the same objectives put the open ones ahead of the completed ones, each
    // group in the manager's order. Without a game the list is simply empty.
    if (RMQuestManager* quests = FindQuestManager())
        for (const bool complete : {false, true})
            for (const std::unique_ptr<RMQuestObjective>& objective : quests->GetObjectives())
                if (IsListed(*objective, complete))
                    quests->BuildLogTree(*objective, lines);
    m_list->SetString(lines, true);
    // Updates the list now and not in the next frame, ahead of the scroll position and the line
    // rectangles, which have to refer to the new text.
    m_list->Think(0.0f);
    VX5PageLayoutTexture& page = m_list->GetPageTexture();
    if (page.GetScrollPosition() != Shared().scroll)
        page.SetScrollPosition(Shared().scroll);
    UpdateHighlight();
}

void RMQuestWindow::ShowDescription()
{
    VX5PageLayoutTexture& page = m_description->GetPageTexture();
    // The description starts at its top on each call; only the list's scroll is remembered.
    if (page.GetScrollPosition() != VX5Point())
        page.SetScrollPosition(VX5Point());
    VX5XMLTree& document = page.GetDocument();
    document.Clear();
    // Laid out again also when nothing is selected, so that no earlier page stays on show.
    if (Shared().objective != nullptr)
        RMQuestWindowDescription::AppendTo(document, *Shared().objective, Shared().task);
    // The document was edited in place and not through SetString, so the layout has to be told
    // that its text changed.
    m_description->InvalidateText();
}

void RMQuestWindow::UpdateHighlight()
{
    VX5EntityGUISprite* sprite = FindHighlightSprite();
    if (sprite == nullptr)
        return;
    const std::wstring key = SelectionKey();
    // No selection, or a selection without a line in the list, gives a height of 0, and the sprite
    // is hidden.
    const VX5FloatRect line = key.empty() ? VX5FloatRect() : m_list->FindElementRect(key);
    const float height = line.bottom - line.top;
    if (height == 0.0f)
    {
        sprite->SetVisible(false);
        return;
    }
    sprite->SetVisible(true);
    const VX5EntityGUIWindow* bar = m_list->GetVerticalBar();
    // A visible scroll bar is kept free of the highlight: a list 0.30 wide with a bar of 0.02 gets
    // a sprite 0.28 wide.
    const float barWidth = bar != nullptr && bar->IsVisible() ? bar->GetSize().x : 0.0f;
    sprite->SetRect(m_list->GetPosition().x, line.top + HighlightOffset, m_list->GetSize().x - barWidth, height);
    sprite->Think(0.0f);
}

void RMQuestWindow::AnchorCallback(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
{
    RMQuestManager* quests = FindQuestManager();
    const VX5XMLDataAny* name = link.anchor != nullptr ? Attribute(*link.anchor, L"obj") : nullptr;
    if (quests == nullptr || name == nullptr)
        return;
    // Looked up without adding: a name the manager does not know leaves its map as it was.
    const auto found = quests->GetObjectiveIndex().find(*name->GetText());
    if (found == quests->GetObjectiveIndex().end() || found->second == nullptr)
        return;
    RMQuestObjective& objective = *found->second;
    if (const VX5XMLDataAny* taskName = Attribute(*link.anchor, L"task"))
    {
        const auto task = objective.GetTaskMap().find(*taskName->GetText());
        // An unknown task leaves before anything shared is written, so the selection never pairs
        // the new objective with the old task.
        if (task == objective.GetTaskMap().end() || task->second == nullptr)
            return;
        Shared().objective = &objective;
        Shared().task = task->second;
        if (Attribute(*link.anchor, L"tracker") != nullptr)
        {
            const RMQuestTaskData* record = task->second->GetRecord();
            // Flips the tracking; a task without a record counts as untracked, so its first click
            // turns tracking on.
            task->second->SetTracked(record == nullptr || !record->tracked);
            PlayTrackerSound();
        }
    }
    else
    {
        // A click on the expand box also selects the objective, and clears the selected task even
        // if it belongs to the same objective.
        if (Attribute(*link.anchor, L"expand") != nullptr)
            objective.SetExpanded(!objective.IsExpanded());
        Shared().objective = &objective;
        Shared().task = nullptr;
    }
    // Comes after the last read of the link, because the rebuild replaces the list's text that the
    // link belongs to.
    RebuildList();
    UpdateHighlight();
    ShowDescription();
}

VX5EntityGUISprite* RMQuestWindow::FindHighlightSprite() const
{
    return FirstSpriteBelow(*this);
}

RMQuestObjective* RMQuestWindow::GetSelectedObjective()
{
    return Shared().objective;
}

RMQuestTask* RMQuestWindow::GetSelectedTask()
{
    return Shared().task;
}

const VX5Point& RMQuestWindow::GetRememberedScroll()
{
    return Shared().scroll;
}

void RMQuestWindow::ResetSelection()
{
    // Clears objective, task and scroll for all quest logs at once. An open window is not redrawn
    // by this and shows its old page until its next Show or link click.
    Shared() = SharedState();
}

std::wstring RMQuestWindow::SelectionKey()
{
    // The task comes first because it is the narrower choice: with both set, its line is
    // highlighted and scrolled to, not the objective's.
    if (Shared().task != nullptr)
        return Shared().task->GetName();
    if (Shared().objective != nullptr)
        return Shared().objective->GetName();
    return std::wstring();
}

// Null without the game's application or a running game; RebuildList and AnchorCallback both test
// for it.
RMQuestManager* RMQuestWindow::FindQuestManager() const
{
    auto* application = dynamic_cast<RMApp*>(GetApplication());
    RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    return game != nullptr ? &game->GetQuestManager() : nullptr;
}

void RMQuestWindow::PlayTrackerSound() const
{
    auto* application = dynamic_cast<RMApp*>(GetApplication());
    if (RMSoundDesigner* sounds = application != nullptr ? application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SoundSmallButton);
}
