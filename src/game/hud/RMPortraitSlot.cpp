// RMPortraitSlot: the portrait's click and keys, the order under the pointer, and giving or refusing it.
#include "game/hud/RMPortraitSlot.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMCommandRefusal.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/objects/RMStringFields.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameStringFormat.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5InputCallbackSpec.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/xml/VX5XMLTree.h"

#include <string>
#include <vector>

namespace
{
// Turns clicks and keys on a portrait into selection changes and brigade orders. UpdateDropTarget
// finds the slot under the pointer, works out what the sole selected brigade could do there and
// stores target, order type and error code in one static DropState. DescribeOrder, GetOrderCursor
// and IssuePortraitOrder read that state, so they are only as current as the last update. Issuing
// therefore looks up both brigades again and asks for the codes once more before it moves
// anything. Panels are not redrawn here: a change only raises bits in g_GUIUpdateFlags.
constexpr int32_t SoundButtonDefault = 0;
constexpr int32_t SoundCommandSelect = 11;
constexpr int32_t SoundCommandError = 15;
// Every HUD panel refills itself.
constexpr uint32_t PanelRefreshMask = 0xffu;
// The take-in test's answer for a pair it does not apply to.
constexpr uint32_t NotApplicable = 6;
constexpr uint32_t Allowed = 0;

// What every portrait shares: the portrait under the pointer and the order found for it.
struct DropState
{
    // A tracked link, not a pointer: the object can go between the update and the order, so test
    // IsValid before Get.
    RMPortraitSlot::Link target;
    // Null means no order, and orderError is then 0; the two are always written together to keep
    // that so.
    RMEntityCommandType* orderType = nullptr;
    uint32_t orderError = 0;
};

DropState& Drop()
{
    // Built on the first call and shared by every slot, which is why the static methods need no
    // slot.
    static DropState state;
    return state;
}

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

RMBrigade* AsBrigade(RMCmdObject* object)
{
    return dynamic_cast<RMBrigade*>(object);
}

bool IsShip(const RMBrigade& brigade)
{
    return brigade.GetType() != nullptr && brigade.GetType()->waterunit;
}

// Sets the argument to the field of the command error's string; none when the table has no
// string or no such field. The fields are tried in order.
void SetErrorField(VX5MacroString& text, uint32_t error, std::initializer_list<const char*> fields)
{
    // A text index of 0 counts as no string, so the loop then finds nothing and the argument
    // becomes None.
    const uint32_t string = RMEntityCommand::GetErrorTextIndex(static_cast<int32_t>(error));
    uint32_t field = 0;
    for (const char* name : fields)
        if (string != 0 && RMFindStringField(GameStrings(), string, name, field))
        {
            text.SetStringArgument(L"%ERROR%", field, VX5LanguageGameTable);
            return;
        }
    text.SetStringArgument(L"%ERROR%", VX5MacroString::None, VX5MacroString::None);
}

// The one selected brigade, or null when the selection holds another number of brigades.
RMBrigade* SoleSelectedBrigade(RMGame& game)
{
    // Two selected brigades give null rather than the first one, because an order here is for
    // exactly one.
    if (game.CountSelected(RMWorldObject::KindBrigade) != 1)
        return nullptr;
    return AsBrigade(game.GetFirstSelectedOfKind(RMWorldObject::KindBrigade));
}

// The order name for S dropped on T, with the take-in code; empty when none applies.
std::string ChooseOrder(RMBrigade& s, RMBrigade& t, uint32_t& code)
{
    // Ships come first, S before T. Any code except NotApplicable picks "boardship", refusals
    // included, so the caller can show why boarding fails. If S is a ship and the pair does not
    // apply, T still gets its turn as the ship.
    if (IsShip(s))
    {
        code = s.GetTargetCommandCode({&t});
        if (code != NotApplicable)
            return "boardship";
    }
    if (IsShip(t))
    {
        code = t.GetTargetCommandCode({&s});
        if (code != NotApplicable)
            return "boardship";
    }
    if (s.CanJoin(t))
    {
        // A ship test above may have left NotApplicable (6) in the code. Without this reset a
        // valid join would be stored with error 6 and refused by IssuePortraitOrder.
        code = Allowed;
        // Type state 1 on either side wins over a captive, so a pair with both is named
        // "attachleader".
        if (s.IsTypeState1() || t.IsTypeState1())
            return "attachleader";
        if (s.GetCaptiveState() == RMBrigade::CaptiveSlave || t.GetCaptiveState() == RMBrigade::CaptiveSlave)
            return "slavemerge";
    }
    return std::string();
}

// Container takes the other in, its supplies are recomputed.
void TakeIn(RMBrigade& container, RMBrigade& other)
{
    // The general goes in before the recomputation, which would otherwise run on the container as
    // it was.
    container.AddGeneral(&other);
    container.UpdateStatusBuffs();
}

void SelectAlone(RMGame& game, RMCmdObject& object, bool wholeGroups)
{
    // The first flag is false here and true in OnGrabAdd, which toggles the object within the
    // selection instead of replacing it.
    game.Select(RMGame::CmdLinkList{object.GetGameListLink()}, false, wholeGroups);
}
} // namespace

RMGame* RMPortraitSlot::Game() const
{
    // Null without a scene, an application or a game; every caller has to test the result.
    RMApp* application = m_scene != nullptr ? m_scene->GetApplication() : nullptr;
    return application != nullptr ? application->GetGame() : nullptr;
}

void RMPortraitSlot::RefreshPanels() const
{
    // The bits are ORed in, so refreshes already pending stay set.
    g_GUIUpdateFlags |= PanelRefreshMask;
}

void RMPortraitSlot::SetButton(VX5EntityGUIButton* button)
{
    // Stored before the test, so a null button is recorded too and IsPointerOver then answers
    // false. SetScene has to come first: without an application the button is kept but gets
    // neither click nor keys.
    m_button = button;
    RMApp* application = m_scene != nullptr ? m_scene->GetApplication() : nullptr;
    if (m_button == nullptr || application == nullptr)
        return;
    // This callback and those below capture the slot's address, so the slot must stay in place and
    // outlive them.
    m_button->SetOnClick([this](const VX5EntityGUIButton&) { OnClick(); });
    VX5InputManager& input = application->GetInputManager();
    const auto bind = [this, &input](VX5InputCallbackHandle& handle, const char* name, bool gated,
                                     void (RMPortraitSlot::*action)())
    {
        VX5InputCallbackSpec spec(VX5InputOwnerId(m_button));
        spec.followsCursor = true;
        spec.onEnd = [this, action](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        { (this->*action)(); };
        // Every slot binds the same input names. The filter keeps a press with the pointer
        // elsewhere from reaching this slot, as OnGrabAdd does not look at the pointer itself.
        if (gated)
            spec.filter = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&,
                                 VX5WindowIteratorPhase) { return IsPointerOver(); };
        handle.Bind(input, name, spec);
    };
    bind(m_quickJump, "QuickSelectJump", false, &RMPortraitSlot::OnQuickSelectJump);
    bind(m_issueOrder, "IssueOrder", true, &RMPortraitSlot::OnIssueOrder);
    bind(m_grabAdd, "GrabAdd", true, &RMPortraitSlot::OnGrabAdd);
}

bool RMPortraitSlot::IsPointerOver() const
{
    RMApp* application = m_scene != nullptr ? m_scene->GetApplication() : nullptr;
    // A hidden button never counts as hit, even with the cursor inside its rectangle.
    if (m_button == nullptr || !m_button->IsVisible() || application == nullptr)
        return false;
    return m_button->ContainsPoint(
        m_button->ScreenToLocal(application->GetCursorManager().GetCursorPosition()));
}

void RMPortraitSlot::OnClick()
{
    RMGame* game = Game();
    if (game == nullptr || !m_object.IsValid())
        return;
    // With two levels of containers the inner container is selected: for A in B in C, a click on A
    // selects B. Otherwise the object itself is selected, with whole groups only if its container
    // is not a brigade.
    RMCmdObject* container = m_object->containerLink.Get();
    if (container != nullptr && container->containerLink.IsValid())
        SelectAlone(*game, *container, false);
    else
        SelectAlone(*game, *m_object.Get(), container != nullptr && AsBrigade(container) == nullptr);
    RMPlaySceneGUISound(*m_scene, SoundCommandSelect);
    RefreshPanels();
}

void RMPortraitSlot::OnQuickSelectJump()
{
    RMGame* game = Game();
    if (game == nullptr || !m_object.IsValid())
        return;
    game->ClearSelection();
    SelectAlone(*game, *m_object.Get(), true);
    RefreshPanels();
    // The object is selected, but the camera goes to its immediate container when it has one.
    RMCmdObject* container = m_object->containerLink.Get();
    (container != nullptr ? container : m_object.Get())->JumpCameraTo();
    RMPlaySceneGUISound(*m_scene, SoundButtonDefault);
}

void RMPortraitSlot::OnGrabAdd()
{
    RMGame* game = Game();
    if (game == nullptr || !m_object.IsValid())
        return;
    game->Select(RMGame::CmdLinkList{m_object}, true, false);
    RMPlaySceneGUISound(*m_scene, SoundButtonDefault);
    RefreshPanels();
}

void RMPortraitSlot::OnIssueOrder()
{
    // The slot's own object only gates the call; the order goes to the stored drop target.
    if (RMGame* game = Game(); game != nullptr && m_object.IsValid())
        IssuePortraitOrder(*game);
}

void RMPortraitSlot::UpdateDropTarget(RMGame& game)
{
    // Without a scene the update still runs over no slots, which clears the old target and order.
    const RMEntityGameScene* scene = game.GetGameScene();
    if (scene != nullptr)
        UpdateDropTarget(game, scene->GetPortraitSlots(), scene->GetPortraitSlotCount());
    else
        UpdateDropTarget(game, nullptr, 0);
}

void RMPortraitSlot::UpdateDropTarget(RMGame& game, const RMPortraitSlot* slots, uint32_t count)
{
    DropState& drop = Drop();
    // Emptied first, so that no hit leaves no target. The first matching slot wins, and slots
    // showing nothing are passed over.
    drop.target = Link();
    for (uint32_t k = 0; slots != nullptr && k < count; ++k)
        if (slots[k].GetObject().IsValid() && slots[k].IsPointerOver())
        {
            drop.target = slots[k].GetObject();
            break;
        }
    RMBrigade* s = SoleSelectedBrigade(game);
    RMBrigade* t = drop.target.IsValid() ? AsBrigade(drop.target.Get()) : nullptr;
    // Only the order is cleared here. The target stays, so GetDropTarget still reports a hovered
    // portrait that can take no order.
    if (s == nullptr || t == nullptr || !t->IsPlayerControlled())
    {
        drop.orderType = nullptr;
        drop.orderError = 0;
        return;
    }
    uint32_t code = Allowed;
    // The brigade whose details the pillar panel shows gets no portrait order.
    const std::string name = s->GetID() == g_detailsObjectId ? std::string() : ChooseOrder(*s, *t, code);
    // An order of another name is dropped before the early return below; otherwise moving from a
    // ship to a portrait without an order would leave "boardship" ready to be given.
    if (drop.orderType == nullptr || drop.orderType->GetSpec().typeName != name)
    {
        drop.orderType = nullptr;
        drop.orderError = 0;
    }
    if (name.empty())
        return;
    RMApp* application = game.GetApp();
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    drop.orderType = entities != nullptr ? dynamic_cast<RMEntityCommandType*>(entities->FindType(
                                               VX5EntitySpec{"command", name}, RMEntityCommandType::ClassId))
                                         : nullptr;
    // When the type cannot be found the code is dropped as well, so an error never stands without
    // an order.
    drop.orderError = drop.orderType != nullptr ? code : 0;
}

void RMPortraitSlot::IssuePortraitOrder(RMGame& game)
{
    DropState& drop = Drop();
    // The selection may have changed since the update, so both brigades are looked up afresh; if
    // either is missing, nothing happens.
    RMBrigade* s = SoleSelectedBrigade(game);
    RMBrigade* t = drop.target.IsValid() ? AsBrigade(drop.target.Get()) : nullptr;
    RMEntityGameScene* scene = game.GetGameScene();
    if (drop.orderType == nullptr || s == nullptr || t == nullptr || scene == nullptr)
        return;
    // A refused order changes no brigade: it shows the caption, plays the error sound, reports the
    // code and returns.
    if (drop.orderError != Allowed)
    {
        VX5MacroString notice(L"", RMGameStringIndex("Formatting::ErrorNotice"), VX5LanguageGameTable);
        SetErrorField(notice, drop.orderError, {"ERRMSG", "TITLE"});
        scene->GetCaptionManager().ShowErrorCaption(VX5XMLTree(VX5ToNarrow(notice.Expand()), true));
        RMPlaySceneGUISound(*scene, SoundCommandError);
        scene->ReportCommandError(drop.orderError);
        return;
    }
    bool changed = true;
    // The codes are asked again in the order ChooseOrder uses, S as the container first and then
    // T.
    if (s->GetTargetCommandCode({t}) == Allowed)
        TakeIn(*s, *t);
    else if (t->GetTargetCommandCode({s}) == Allowed)
    {
        // S is now inside T, so the selection moves to T.
        TakeIn(*t, *s);
        SelectAlone(game, *t, false);
    }
    else if (s->CanJoin(*t))
    {
        // A captive S merges into T. An S in type state 1 enters T, which becomes the selection.
        // In the remaining case, such as T in type state 1, S takes T in and stays selected.
        if (s->GetCaptiveState() == RMBrigade::CaptiveSlave)
            s->MergeSlaveBrigade(t->gameListLink);
        else if (s->IsTypeState1())
        {
            TakeIn(*t, *s);
            SelectAlone(game, *t, false);
        }
        else
            TakeIn(*s, *t);
    }
    else
        changed = false;
    if (changed)
        g_GUIUpdateFlags |= PanelRefreshMask;
    RMPlaySceneGUISound(*scene, SoundButtonDefault);
}

bool RMPortraitSlot::DescribeOrder(const VX5InputManager& input, VX5MacroString& text)
{
    const DropState& drop = Drop();
    if (drop.orderType == nullptr)
    {
        text.Reset();
        return false;
    }
    RMFormatGameString(text, drop.orderError == Allowed ? "Formatting::PressCommand"
                                                        : "Formatting::PressCommandError");
    text.SetArgument(L"%KEY%", input.DescribeBinding("IssueOrder", 0, true));
    const std::string article = GameStrings().GetName(drop.orderType->GetArticle());
    uint32_t name = 0;
    // A missing name gives None here instead of failing the lookup.
    text.SetStringArgument(L"%COMMAND%",
                           GameStrings().TryFindIndex(article + "::NAME", name) ? name : VX5MacroString::None,
                           VX5LanguageGameTable);
    // Only the title is used in the tooltip line, while the refusal caption tries "ERRMSG" first.
    if (drop.orderError != Allowed)
        SetErrorField(text, drop.orderError, {"TITLE"});
    return true;
}

int32_t RMPortraitSlot::GetOrderCursor()
{
    return Drop().orderType != nullptr ? Drop().orderType->GetCursor() : 0;
}

const RMPortraitSlot::Link& RMPortraitSlot::GetDropTarget()
{
    return Drop().target;
}

RMEntityCommandType* RMPortraitSlot::GetOrderType()
{
    return Drop().orderType;
}

uint32_t RMPortraitSlot::GetOrderError()
{
    return Drop().orderError;
}

void RMPortraitSlot::ClearDropState()
{
    Drop() = DropState();
}
