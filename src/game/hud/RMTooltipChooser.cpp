// RMTooltipChooser: the tooltip providers of the game scene, asked in order of priority.
#include "game/hud/RMTooltipChooser.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObject.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/objects/RMStringFields.h"
#include "game/quests/RMQuestSubTask.h"
#include "game/quests/RMQuestTask.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMGame.h"
#include "game/world/RMNewsTag.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"

#include <string>

namespace
{
// Finds the one tooltip to show by asking a fixed chain of providers, where the first non-null
// answer wins. Choose covers the wheel, the HUD parts and the dialogs, and hands over to AskWorld
// for what lies behind them. The answers point to shared records: the scene's own, the command
// tooltip's global one, or one kept by the object, the wheel or the select bar. They are refilled
// on later calls, so a caller should use the result before asking again. Null means that nobody
// had anything to say.
constexpr const char* BasicTooltip = "Formatting::BasicTooltip";
constexpr const char* RefusedCommandTooltip = "Num::3001";
constexpr const char* QuestTaskTooltip = "Num::3014";
// Masks for the scene's set of shown panels, tested by PanelShown, and not panel numbers.
constexpr uint32_t SelectionPanelBit = 2;
constexpr uint32_t CommandPanelBit = 4;
constexpr uint32_t OutOfBoundsError = 2;
constexpr uint32_t TitleVariant = 145;
constexpr uint32_t BodyVariant = 3;
// The gap between the details title's anchor and its first buff icon, and the icons' pitch in
// icon sizes.
constexpr float TitleIconGap = 0.00625f;
constexpr float TitleIconAdvance = 1.2f;

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

uint32_t GameString(const char* name)
{
    return GameStrings().FindIndex(name);
}

// The string index of the pair (number, variant), named "Num<number>::Num<variant>" in the table.
uint32_t PairString(uint32_t number, uint32_t variant)
{
    // The pair (12, 3) becomes "Num12::Num3".
    return GameStrings().FindIndex("Num" + std::to_string(number) + "::Num" + std::to_string(variant));
}

// The game string of the name, or none when the table lacks it.
uint32_t OptionalString(const std::string& name)
{
    uint32_t index = 0;
    // A failed lookup yields None, so a command without such a text still gets a tooltip with that
    // part left out.
    return GameStrings().TryFindIndex(name, index) ? index : VX5MacroString::None;
}

void SetNone(VX5MacroString& text, const wchar_t* argument)
{
    text.SetStringArgument(argument, VX5MacroString::None, VX5MacroString::None);
}

// A title and a body of the game table in the plain tooltip, anchored and without article.
void FillTitled(RMTooltipRecord& record, uint32_t title, uint32_t body)
{
    // The record is shared and may hold another provider's text and arguments, so it is emptied
    // first. Title and body are string indices, and either may be None.
    record.Clear();
    record.text.SetString(GameString(BasicTooltip), VX5LanguageGameTable);
    record.text.SetStringArgument(L"%TITLE%", title, VX5LanguageGameTable);
    record.text.SetStringArgument(L"%TOOLTIP%", body, VX5LanguageGameTable);
    SetNone(record.text, L"%TIPCOMMAND%");
}

// The container hints of a selected brigade held by a mine, a building or a city: (title, body).
bool ContainerHint(uint32_t kind, uint32_t& title, uint32_t& body)
{
    // For other kinds title and body stay untouched, so the caller must check the result before
    // using them.
    switch (kind)
    {
    case RMWorldObject::KindMine:
        title = 2183, body = 2182;
        return true;
    case RMWorldObject::KindBuilding:
        title = 2179, body = 2178;
        return true;
    case RMWorldObject::KindCity:
        title = 2181, body = 2180;
        return true;
    default:
        return false;
    }
}

bool Contains(VX5EntityGUIWindow* window, const VX5Vector& screen)
{
    // The point arrives in screen coordinates and is converted for the window tested. Hidden and
    // missing windows contain nothing.
    return window != nullptr && window->IsVisible() && window->ContainsPoint(window->ScreenToLocal(screen));
}
} // namespace

RMTooltipRecord& RMTooltipChooser::ObjectTooltip(RMCmdObject& object, RMEntityGameScene* scene, bool fromPanel)
{
    // The object gets the first word. The plain tooltip with just its display name is written into
    // the same record when the object left the text empty.
    RMTooltipRecord& record = object.BuildTooltip(scene, fromPanel ? 1u : 0u);
    if (!record.text.IsEmpty())
        return record;
    record.Clear();
    record.text.SetString(GameString(BasicTooltip), VX5LanguageGameTable);
    record.text.SetArgument(L"%TITLE%", object.GetDisplayName());
    SetNone(record.text, L"%TOOLTIP%");
    SetNone(record.text, L"%TIPCOMMAND%");
    return record;
}

RMTooltipRecord& RMTooltipChooser::CommandTooltip(const RMEntityCommand& command)
{
    RMTooltipRecord& record = g_commandTooltip;
    record.Clear();
    record.text.SetString(GameString(BasicTooltip), VX5LanguageGameTable);
    // The texts are found by the name of the command type's article, followed by "::NAME" and
    // "::TOOLTIP".
    const std::string article = GameStrings().GetName(command.GetType()->GetArticle());
    record.text.SetStringArgument(L"%TITLE%", OptionalString(article + "::NAME"), VX5LanguageGameTable);
    record.text.SetStringArgument(L"%TOOLTIP%", OptionalString(article + "::TOOLTIP"), VX5LanguageGameTable);
    SetNone(record.text, L"%TIPCOMMAND%");
    return record;
}

RMGame* RMTooltipChooser::Game() const
{
    RMApp* application = m_scene.GetApplication();
    return application != nullptr ? application->GetGame() : nullptr;
}

bool RMTooltipChooser::PanelShown(uint32_t bit) const
{
    return (m_scene.GetPanelsShown() & bit) != 0;
}

// The order of the tests is the priority. Providers of the HUD are asked only while it is shown;
// the wheel, the dialogs, the HUD buttons and the world are asked in either case. Both positions
// describe the same cursor: the stat texts are tested with the local one, the windows with the
// screen one.
RMTooltipRecord* RMTooltipChooser::Choose(const VX5Vector& screen, const VX5Vector& local, bool hudShown)
{
    if (RMTooltipRecord* wheel = AskWheel())
        return wheel;
    if (hudShown && PanelShown(SelectionPanelBit))
        if (RMTooltipRecord* portrait = AskPortraits(screen))
            return portrait;
    if (hudShown)
        if (RMTooltipRecord* group = AskSelectBar(screen))
            return group;
    // One record serves the dialogs, the HUD buttons and the resource summary in turn, and it is
    // returned as soon as one of them reports success.
    RMTooltipRecord& own = m_scene.GetSceneTooltip();
    if (m_scene.GetDialogManager().BuildTooltip(m_scene, own))
        return &own;
    if (m_scene.DescribeHudButtons(own))
        return &own;
    if (hudShown && m_scene.GetResourceSummary().BuildTooltip(own))
        return &own;
    if (hudShown)
    {
        // Both answers below describe the selected object, so they depend on the selection panel
        // just as the portraits above do.
        if (PanelShown(SelectionPanelBit))
        {
            if (RMTooltipRecord* stat = AskStatTexts(local))
                return stat;
            if (RMTooltipRecord* buff = AskTitleBuffs(screen))
                return buff;
        }
        if (PanelShown(CommandPanelBit))
            if (RMTooltipRecord* command = AskCommandSlots(screen))
                return command;
        // Nothing behind an open dialog answers.
        if (!m_scene.GetDialogManager().IsPointerOverDialog())
            if (RMTooltipRecord* news = AskNewsTags(screen))
                return news;
    }
    // Reached when no part of the interface answered, so objects in the world never cover a HUD
    // tooltip.
    return AskWorld(hudShown);
}

RMTooltipRecord* RMTooltipChooser::AskWheel() const
{
    RMContextWheel& wheel = m_scene.GetContextWheel();
    const uint32_t state = wheel.GetState();
    // An open or locked wheel answers only with a current command. In other states the chain goes
    // on, and AskRefusedWheelCommand may still pick the command up later.
    if ((state != RMContextWheel::StateOpen && state != RMContextWheel::StateLocked) || !wheel.HasCurrentCommand())
        return nullptr;
    return &wheel.BuildTooltip();
}

RMTooltipRecord* RMTooltipChooser::AskPortraits(const VX5Vector& screen) const
{
    const RMPortraitSlot* slots = m_scene.GetPortraitSlots();
    // The null test stands in the loop condition, so a scene without portrait slots simply ends
    // the search.
    for (uint32_t k = 0; slots != nullptr && k < m_scene.GetPortraitSlotCount(); ++k)
    {
        const RMPortraitSlot& slot = slots[k];
        // A slot whose object is gone is passed over even if its button is still under the cursor.
        if (!slot.GetObject().IsValid() || !Contains(slot.GetButton(), screen))
            continue;
        return &ObjectTooltip(*slot.GetObject().Get(), &m_scene, true);
    }
    return nullptr;
}

RMTooltipRecord* RMTooltipChooser::AskSelectBar(const VX5Vector& screen) const
{
    RMSelectBar& bar = m_scene.GetSelectBar();
    for (uint32_t k = 0; k < RMSelectBar::GroupCount; ++k)
        if (Contains(bar.GetButton(k), screen))
            return &bar.BuildTooltip(k);
    return nullptr;
}

// The details describe the outermost container of the first selected object. With a brigade in a
// building that is itself inside a city, the subject is the city; an object in no container is its
// own subject.
RMCmdObject* RMTooltipChooser::DetailsSubject() const
{
    RMGame* game = Game();
    RMCmdObject* front = game != nullptr ? game->GetFirstSelectedOfKind(0) : nullptr;
    if (front == nullptr)
        return nullptr;
    RMCmdObject* outermost = front->GetOutermostContainer();
    return outermost != nullptr ? outermost : front;
}

RMTooltipRecord* RMTooltipChooser::AskStatTexts(const VX5Vector& local) const
{
    RMCmdObject* subject = DetailsSubject();
    if (subject == nullptr)
        return nullptr;
    for (uint32_t k = 0; k < g_statTextRects.size(); ++k)
    {
        // The position in the array is also the number handed to BuildRolloverTooltip, so
        // reordering the rectangles changes which text appears.
        const auto& [left, top, right, bottom] = g_statTextRects[k];
        // The edges do not count as inside, so a rectangle without width or height is never hit.
        if (left < local.x && local.x < right && top < local.y && local.y < bottom)
            return &subject->BuildRolloverTooltip(k);
    }
    return nullptr;
}

RMTooltipRecord* RMTooltipChooser::AskTitleBuffs(const VX5Vector& screen) const
{
    RMCmdObject* subject = DetailsSubject();
    VX5EntityGUIWindow* items = m_scene.FindChild("Items", VX5EntityBaseType::ClassId, false);
    VX5EntityGUIPageLayout* title = items != nullptr ? items->FindPageLayout("DetailsTitle", false) : nullptr;
    // A selection of several brigades shows no buff icons in the title.
    if (subject == nullptr || title == nullptr || !title->IsVisible() ||
        (subject->IsKindOf(RMWorldObject::KindBrigade) && g_brigadePanelMode == 1))
        return nullptr;
    // The icons stand in a row right of the title's anchor, as high as its line and 1.2 of their
    // size apart, in the title panel's coordinates, which are the parent's of the title.
    const VX5FloatRect anchor = title->FindElementRect(L"dummylink");
    const float size = anchor.bottom - anchor.top;
    // Without a height there is no icon size to test against.
    if (size <= 0.0f)
        return nullptr;
    const VX5Vector cursor = items->ScreenToLocal(screen);
    // With the anchor's right edge at 0.5 and a size of 0.025, the first icon covers 0.50625 to
    // 0.53125 and the second starts at 0.53625, which is 1.2 sizes further on.
    float left = anchor.right + TitleIconGap;
    for (const auto& [kind, buff] : subject->buffs)
    {
        const RMEntityBuffType* type = buff != nullptr ? buff->GetBuffType() : nullptr;
        // A buff that is not shown in the title takes up no place, so the position does not move
        // on.
        if (type == nullptr || !type->showTitle)
            continue;
        // A buff without an article has no tooltip but still fills its place in the row; the step
        // below therefore runs for it too, or later icons would be tested too far left.
        if (type->article != 0 && left < cursor.x && cursor.x < left + size && anchor.top < cursor.y &&
            cursor.y < anchor.top + size)
            return &BuffTooltip(type->article);
        left += size * TitleIconAdvance;
    }
    return nullptr;
}

RMTooltipRecord& RMTooltipChooser::BuffTooltip(uint32_t article) const
{
    const VX5Language& strings = GameStrings();
    uint32_t title = VX5MacroString::None;
    uint32_t body = VX5MacroString::None;
    // The index is set back to None on failure, so the result does not depend on what the lookup
    // left in it. A buff may thus have a title without a body or the other way round.
    if (!RMFindStringField(strings, article, "TITLE", title))
        title = VX5MacroString::None;
    if (!RMFindStringField(strings, article, "TOOLTIP", body))
        body = VX5MacroString::None;
    RMTooltipRecord& own = m_scene.GetSceneTooltip();
    FillTitled(own, title, body);
    return own;
}

RMTooltipRecord* RMTooltipChooser::AskCommandSlots(const VX5Vector& screen) const
{
    for (uint32_t k = 0; k < RMEntityGameScene::CommandSlotCount; ++k)
    {
        const RMCommandSlot& slot = m_scene.GetCommandSlot(k);
        // An empty slot is skipped before its area is tested, and the search goes on with the next
        // one.
        if (slot.GetCommand() != nullptr && slot.ContainsPoint(screen))
            return &CommandTooltip(*slot.GetCommand());
    }
    return nullptr;
}

RMTooltipRecord* RMTooltipChooser::AskNewsTags(const VX5Vector& screen) const
{
    return m_scene.UpdateTagTooltip(screen) ? &m_scene.GetSceneTooltip() : nullptr;
}

RMTooltipRecord* RMTooltipChooser::AskWorld(bool hudShown) const
{
    // Stays true unless a refused command claims the tooltip for itself.
    bool goOn = true;
    if (RMTooltipRecord* refused = AskRefusedWheelCommand(goOn); refused != nullptr || !goOn)
        return refused;
    RMGame* game = Game();
    // The count is checked before the object is fetched, and a hovered object comes before the
    // hint for the selected brigade.
    if (hudShown && game != nullptr && game->CountHoveredOfKind(0) > 0)
        if (RMCmdObject* hovered = game->FindHoveredObject(0))
            return &ObjectTooltip(*hovered, &m_scene, false);
    if (hudShown)
        if (RMTooltipRecord* hint = AskContainerHint())
            return hint;
    // The last provider, asked even while the HUD is hidden.
    return AskQuestTask();
}

RMTooltipRecord* RMTooltipChooser::AskRefusedWheelCommand(bool& goOn) const
{
    RMContextWheel& wheel = m_scene.GetContextWheel();
    const RMEntityCommand* command = wheel.GetCurrentCommand();
    // Only a command that carries an error is of interest here, and only while the wheel is not
    // closed.
    if (wheel.GetState() == RMContextWheel::StateClosed || command == nullptr || !command->HasError())
        return nullptr;
    // Leaving the map's bounds has its own message from the game, which gives both the title and
    // the error text. This case is settled before the hover test, so it wins over an object under
    // the cursor.
    if (command->GetError() == OutOfBoundsError)
    {
        const RMGame* game = Game();
        const uint32_t message = game != nullptr ? game->GetBoundaryMessage() : 0;
        // Without a message the function steps aside and leaves goOn true, so the world is asked
        // as usual.
        if (message == 0)
            return nullptr;
        RMTooltipRecord& own = m_scene.GetSceneTooltip();
        own.Clear();
        own.text.SetString(GameString(RefusedCommandTooltip), VX5LanguageGameTable);
        own.text.SetStringArgument(L"%TITLE%", PairString(message, TitleVariant), VX5LanguageGameTable);
        own.text.SetStringArgument(L"%ERROR%", PairString(message, BodyVariant), VX5LanguageGameTable);
        SetNone(own.text, L"%TIPCOMMAND%");
        return &own;
    }
    RMGame* game = Game();
    // Other errors give way to a hovered object: null with goOn still true lets AskWorld carry on
    // to it.
    if (game != nullptr && game->CountHoveredOfKind(0) > 0)
        return nullptr;
    goOn = false;
    // The ordinary tooltip of the command is shown, with its name and description and not the
    // error.
    return &CommandTooltip(*command);
}

RMTooltipRecord* RMTooltipChooser::AskContainerHint() const
{
    RMGame* game = Game();
    // The hint is about the world view, so it is not given while the mouse is elsewhere.
    if (game == nullptr || !m_scene.IsMouseOverWorld())
        return nullptr;
    RMCmdObject* front = game->GetFirstSelectedOfKind(0);
    // The kind and the owner are tested first, and the valid link is what allows the container to
    // be read further down.
    if (front == nullptr || !front->IsKindOf(RMWorldObject::KindBrigade) || !front->IsPlayerControlled() ||
        !front->containerLink.IsValid())
        return nullptr;
    // Either flag alone is enough to suppress the hint.
    if ((front->GetFlags() & (RMWorldObject::FlagNewRecruit | RMWorldObject::FlagDefeated)) != 0)
        return nullptr;
    uint32_t title = 0;
    uint32_t body = 0;
    if (!ContainerHint(front->containerLink.Get()->GetKind(), title, body))
        return nullptr;
    RMTooltipRecord& own = m_scene.GetSceneTooltip();
    // A brigade in a city gets "Num::2181" as title and "Num::2180" as body.
    FillTitled(own, GameString(("Num::" + std::to_string(title)).c_str()),
               GameString(("Num::" + std::to_string(body)).c_str()));
    return &own;
}

RMTooltipRecord* RMTooltipChooser::AskQuestTask() const
{
    const RMQuestTask* task = m_scene.GetHoveredQuestTask();
    if (task == nullptr)
        return nullptr;
    // Counted anew on every call, so the tooltip follows progress while the task stays hovered.
    // Three subtasks with two complete give 2 and 3 for the placeholders below.
    uint32_t completed = 0;
    for (const auto& subtask : task->GetSubTasks())
        if (subtask->IsComplete())
            ++completed;
    RMTooltipRecord& own = m_scene.GetSceneTooltip();
    own.Clear();
    VX5MacroString& text = own.text;
    text.SetString(GameString(QuestTaskTooltip), VX5LanguageGameTable);
    // Both branches set the argument, so the marker is explicitly absent for a task that is not
    // critical.
    if (task->IsCritical())
        text.SetStringArgument(L"%CRITICAL%", GameString("Num::3817"), VX5LanguageGameTable);
    else
        SetNone(text, L"%CRITICAL%");
    text.SetStringArgument(L"%TITLE%", task->GetTitle(), VX5LanguageGameTable);
    text.SetStringArgument(L"%STATUS%", GameString(task->IsComplete() ? "Num::3818" : "Num::3819"),
                           VX5LanguageGameTable);
    // Here the arguments to replace are whole pieces of mark-up in the string and not names
    // between percent signs; they must match its text exactly.
    text.SetArgument(L"<placeholder id=\"completed\"/>", completed);
    text.SetArgument(L"<placeholder id=\"total\"/>", static_cast<uint32_t>(task->GetSubTasks().size()));
    text.SetStringArgument(L"%TOOLTIP%", GameString("Num::4599"), VX5LanguageGameTable);
    text.SetStringArgument(L"%TIPCOMMAND%", GameString("Num::3028"), VX5LanguageGameTable);
    text.SetStringArgument(L"%COMMAND1%", GameString("Num::3015"), VX5LanguageGameTable);
    RMApp* application = m_scene.GetApplication();
    // The key shown is the current binding of "Grab", so it follows a changed key setting. Without
    // an application the place is filled with an empty text.
    text.SetArgument(L"%KEY%", application != nullptr
                                   ? application->GetInputManager().DescribeBinding("Grab", 0, false)
                                   : std::wstring());
    text.SetStringArgument(L"%COMMAND%", GameString("Num::3813"), VX5LanguageGameTable);
    return &own;
}
