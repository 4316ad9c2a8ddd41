// RMSelectBar: the group buttons, their keys, their validation, icons and tooltips.
#include "game/hud/RMSelectBar.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/RMCommandRefusal.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMWindowColour.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameStringFormat.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputCallbackSpec.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>
#include <functional>
#include <string>

namespace
{
// Turns key presses and button clicks into storing, recalling or toggling the game's ten selection
// groups, and shows the state of those groups. Init fills the button array, binds the keys and
// then calls Layout, which ends in RebuildIcons. Update later runs ValidateGroup on one group per
// call; that drops lost members, works out the alert and all-selected flags and redraws the icons
// when the second flag changes. AssignGroup validates at once, so a newly stored group does not
// wait for its turn. The group contents belong to the game, so callers must expect them to change
// between calls.
constexpr int32_t SoundButtonDefault = 0;
constexpr float ButtonDepth = 0.5f;
constexpr float CreatedFade = 0.25f;
constexpr float EmptyFade = 0.2f;
constexpr float FilledFade = 0.8f;
// The row ends this far left of the scene's centre.
constexpr double CentreGap = 0.1125;
// Size and top put the digit flush in the button's bottom-right corner: 0.0375 + 0.0125 = 0.05,
// the button's height.
constexpr float DigitSize = 0.0125f;
constexpr float DigitTop = 0.0375f;
// One cell of a sheet divided 32 by 32, in texture coordinates from 0 to 1. The digit cells below
// are column and row in that grid.
constexpr float SheetCell32 = 0.03125f;
constexpr float PortraitCell = 0.125f;
constexpr float FrameOriginX = 0.8125f;
constexpr float FrameOriginY = 0.625f;
constexpr float FrameTextureSize = 0.0625f;
// The recent-combat and starving thresholds of the trouble test (seconds, supplies).
constexpr float BrigadeCombatWindow = 0.05f;
constexpr float CityCombatWindow = 0.5f;
constexpr float FortCombatWindow = 0.1f;
constexpr float StarvingSupplies = 0.1f;
// The portrait slot shown when the members' own portraits differ.
constexpr uint32_t MixedIcon = 1;

const std::array<std::array<uint32_t, 2>, RMSelectBar::GroupCount> DigitCells = {
    {{13, 20}, {14, 20}, {15, 20}, {12, 21}, {13, 21}, {14, 21}, {15, 21}, {12, 22}, {13, 22}, {14, 22}}};

const std::array<float, 4> White = {1.0f, 1.0f, 1.0f, 1.0f};
const std::array<float, 4> PartlySelectedFrame = {0.75f, 0.75f, 0.75f, 0.5f};

const std::wstring NumArgument = L"%NUM%";
const std::wstring UnitsArgument = L"%UNITS%";
const std::wstring Key1Argument = L"%KEY1%";
const std::wstring Key2Argument = L"%KEY2%";
const std::array<std::wstring, 3> CommandArguments = {L"%COMMAND1%", L"%COMMAND2%", L"%COMMAND3%"};

// The scene's four keys of each group: "Select<n>", then with "Toggle", "Set" and "Jump". The input
// manager keeps the names as pointers, so they live for the whole run.
enum GroupKey : uint32_t
{
    KeySelect = 0,
    KeyToggle = 1,
    KeySet = 2,
    KeyJump = 3,
};

const char* KeyName(uint32_t index, GroupKey key)
{
    // Built once, on the first call, and never changed afterwards, so the pointers from c_str()
    // stay valid.
    static const std::array<std::array<std::string, 4>, RMSelectBar::GroupCount> names = []
    {
        std::array<std::array<std::string, 4>, RMSelectBar::GroupCount> made;
        for (uint32_t i = 0; i < RMSelectBar::GroupCount; ++i)
        {
            const std::string stem = "Select" + std::to_string(i + 1);
            // The order here must follow the values of GroupKey, which index this row. Group index
            // 2 gives "Select3", "Select3Toggle", "Select3Set" and "Select3Jump".
            made[i] = {stem, stem + "Toggle", stem + "Set", stem + "Jump"};
        }
        return made;
    }();
    return names[index][key].c_str();
}

bool IsDummyBrigade(const RMCmdObject& object)
{
    // The cast gives null for an object that is not a brigade, which then counts as no dummy.
    const auto* brigade = dynamic_cast<const RMBrigade*>(&object);
    return brigade != nullptr && brigade->IsDummy();
}

float Supplies(const RMCmdObject& object)
{
    return object.cargo[RMCmdObject::CargoSupplies].amount;
}

// Fighting or starving, by the member's kind; members of other kinds are never in trouble.
bool IsInTrouble(const RMCmdObject& member)
{
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(&member))
    {
        // Combat is tested first and settles the answer whatever the supplies are.
        if (brigade->IsWithinRange(BrigadeCombatWindow) || brigade->IsBelowLevel(BrigadeCombatWindow))
            return true;
        const RMBrigadeType* type = brigade->GetType();
        // Low supplies count only for a brigade outside any container whose type consumes them; a
        // missing type means no supply trouble.
        return !brigade->containerLink.IsValid() && type != nullptr && type->consumesupplies &&
               Supplies(*brigade) <= StarvingSupplies;
    }
    switch (member.GetKind())
    {
    case RMWorldObject::KindCity:
        return member.IsWithinRange(CityCombatWindow) || Supplies(member) <= StarvingSupplies;
    case RMWorldObject::KindFort:
        return member.IsWithinRange(FortCombatWindow) || Supplies(member) <= StarvingSupplies;
    default:
        return false;
    }
}
} // namespace

RMGame* RMSelectBar::Game() const
{
    // Null when the owner, the application or the game is missing. A non-null result therefore
    // proves that m_owner is set, which the callers below rely on.
    RMApp* application = m_owner != nullptr ? m_owner->GetApplication() : nullptr;
    return application != nullptr ? application->GetGame() : nullptr;
}

// The row has to end CentreGap left of the middle, so its whole width is subtracted as well. For
// an aspect of 1.6: 0.8 - 0.1125 - 0.5 = 0.1875, and the tenth button ends at 0.6875.
float RMSelectBar::FirstButtonLeft(float aspect)
{
    // Ten buttons' width is taken in double from the single-precision size.
    return static_cast<float>(static_cast<double>(aspect) * 0.5 - CentreGap -
                              static_cast<double>(GroupCount) * static_cast<double>(ButtonSize));
}

// One pulse a second: w falls from 1 to 0.5 in the first half and climbs back in the second. At
// 12.0 s the colour is (1.5, 0.75, 0.75), at 12.5 s (1.0, 0.375, 0.375). Red stays at 1 or more
// throughout, so the tint never turns dark.
std::array<float, 4> RMSelectBar::AlertColour(double seconds)
{
    const double t = std::fmod(seconds, 1.0);
    const auto w = static_cast<float>(std::fabs(t - 0.5) + 0.5);
    return {w + 0.5f, 0.75f * w, 0.75f * w, 1.0f};
}

void RMSelectBar::Init()
{
    VX5EntityGUIWindow* items =
        m_owner != nullptr ? m_owner->FindChild("Items", VX5EntityBaseType::ClassId, false) : nullptr;
    // A child of another class also ends as null here and raises the same exception as a missing
    // one.
    m_icons = items != nullptr ? dynamic_cast<VX5EntityGUISpriteGroup*>(items->FindChild(
                                     "SelectIcons", VX5EntityGUISpriteGroupType::ClassId, false))
                               : nullptr;
    if (m_icons == nullptr)
        VX5_THROW(VX5Exception, "Select icons sprite group is missing.");
    RMApp* application = m_owner->GetApplication();
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    RMGame* game = Game();
    for (uint32_t i = 0; i < GroupCount; ++i)
    {
        // Clears an alert left in the game's group; validation sets it again if a member is in
        // trouble.
        if (game != nullptr)
            game->GetQuickSelectGroups()[i].flags[0] = false;
        VX5EntityBase* made = entities != nullptr
                                  ? entities->AddEntity(VX5EntitySpec{"guibutton", "brigadeselportrait"},
                                                        VX5EntityGUIButtonType::ClassId)
                                  : nullptr;
        auto* button = dynamic_cast<VX5EntityGUIButton*>(made);
        // Layout and Update rely on all ten buttons: a missing one fails the set-up.
        if (button == nullptr)
        {
            // An entity that is not a button is still owned here and must be released before the
            // throw. Deleting null does nothing.
            delete made;
            VX5_THROW(VX5Exception, VX5FormatString("Select bar button could not be created (%u).", i + 1));
        }
        button->SetAlpha(CreatedFade);
        button->SetVisible(true);
        // The index is captured by value, since the loop variable is gone by the time of a click.
        button->SetOnClick([this, i](const VX5EntityGUIButton&) { SelectGroup(i, false, false); });
        RMSetElementVector(button, "PortraitSlot", {0.0f, 0.0f, 0.0f, 0.0f});
        items->AddChild(button, "SelPortrait", ButtonDepth);
        // Must be stored before BindGroupKeys, which takes the button's owner id from this array.
        m_buttons[i] = button;
        BindGroupKeys(i);
    }
    // Comes after the loop so that one pass places the complete row and draws its icons.
    Layout();
}

void RMSelectBar::BindGroupKeys(uint32_t i)
{
    RMApp* application = m_owner->GetApplication();
    if (application == nullptr)
        return;
    VX5InputManager& input = application->GetInputManager();
    const auto bind =
        [&](uint32_t slot, const char* name, uintptr_t owner, bool ordered, std::function<void()> action)
    {
        VX5InputCallbackSpec spec(owner);
        spec.followsCursor = ordered;
        spec.onEnd = [action = std::move(action)](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        { action(); };
        // Handles lie group after group, seven each: group 3, slot 4 is handle 3 * 7 + 4 = 25.
        // GetHandle uses the same formula.
        m_handles[i * HandlesPerGroup + slot].Bind(input, name, spec);
    };
    // Two owners: the "Select" names differ per group and belong to the scene, while the two
    // "QuickSelect" names are the same for all ten groups and are told apart by their button.
    const uintptr_t scene = VX5InputOwnerId(m_owner);
    const uintptr_t button = VX5InputOwnerId(m_buttons[i]);
    bind(0, KeyName(i, KeySelect), scene, false, [this, i] { SelectGroup(i, false, false); });
    bind(1, KeyName(i, KeyToggle), scene, false, [this, i] { SelectGroup(i, true, false); });
    bind(2, KeyName(i, KeySet), scene, false, [this, i] { AssignGroup(i); });
    bind(3, KeyName(i, KeyJump), scene, false, [this, i] { SelectGroup(i, false, true); });
    bind(4, "QuickSelectAssign", button, true, [this, i] { AssignGroup(i); });
    bind(5, "QuickSelectJump", button, true, [this, i] { SelectGroup(i, false, true); });
    // The seventh handle of each group stays unbound.
}

void RMSelectBar::Layout()
{
    if (m_owner == nullptr)
        return;
    const VX5Vector& size = m_owner->GetSize();
    // A scene of height 0 gets an aspect of 0 instead of a division by zero.
    const float x0 = FirstButtonLeft(size.y != 0.0f ? size.x / size.y : 0.0f);
    for (uint32_t i = 0; i < GroupCount; ++i)
        if (m_buttons[i] != nullptr)
            m_buttons[i]->SetRect(x0 + ButtonSize * static_cast<float>(i), 0.0f, ButtonSize, ButtonSize);
    // The icons are placed from the same left edge as the buttons, so they have to be redrawn
    // whenever the buttons move.
    RebuildIcons();
}

void RMSelectBar::RebuildIcons()
{
    RMGame* game = Game();
    if (m_icons == nullptr || game == nullptr || m_owner == nullptr)
        return;
    // Cleared before the resource check below, so that an early return leaves the group empty and
    // not with old quads.
    m_icons->Clear();
    // A game without a resource manager (headless) has nothing to draw the icons into, and a group
    // holding quads it cannot cache fails its frame: the bar keeps none.
    const RMApp* application = m_owner->GetApplication();
    if (application == nullptr || application->GetResourceManager() == nullptr)
        return;
    const VX5Vector& size = m_owner->GetSize();
    const float x0 = FirstButtonLeft(size.y != 0.0f ? size.x / size.y : 0.0f);
    const size_t selected = game->GetSelection().size();
    for (uint32_t i = 0; i < GroupCount; ++i)
    {
        const RMGame::SelectGroup& group = game->GetQuickSelectGroups()[i];
        const float x = x0 + ButtonSize * static_cast<float>(i);
        // With every member selected, equal counts mean that the selection is just this group, and
        // the frame is white. A group of 3 inside a selection of 5 gets the fainter frame.
        if (group.flags[1])
            m_icons->AddSprite(VX5Vector(x, 0.0f), ButtonSize, ButtonSize,
                               VX5Vector(FrameOriginX, FrameOriginY), FrameTextureSize, FrameTextureSize,
                               0.0f, selected == group.objects.size() ? White : PartlySelectedFrame);
        const std::array<uint32_t, 2>& cell = DigitCells[i];
        // The digit is drawn for every group, also for an empty one.
        m_icons->AddSprite(
            VX5Vector(x + ButtonSize - DigitSize, DigitTop), DigitSize, DigitSize,
            VX5Vector(static_cast<float>(cell[0]) / 32.0f, static_cast<float>(cell[1]) / 32.0f), SheetCell32,
            SheetCell32, 0.0f, White);
    }
}

void RMSelectBar::Update()
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    const double seconds = game->GetGameTime().GetRealSeconds();
    for (uint32_t i = 0; i < GroupCount; ++i)
    {
        // Validation runs before the fade and alert are set, so this group's button shows the
        // fresh result in the same frame. The other nine show the flags of their last turn.
        if (i == m_nextGroup)
            ValidateGroup(i);
        VX5EntityGUIButton* button = m_buttons[i];
        if (button == nullptr)
            continue;
        const RMGame::SelectGroup& group = game->GetQuickSelectGroups()[i];
        button->SetAlpha(group.objects.empty() ? EmptyFade : FilledFade);
        RMSetElementVector(button, "AlertLight", group.flags[0] ? AlertColour(seconds) : White);
    }
    // Wraps from 9 to 0, so a group is looked at again after ten updates.
    m_nextGroup = (m_nextGroup + 1) % GroupCount;
}

void RMSelectBar::ValidateGroup(uint32_t index)
{
    RMGame* game = Game();
    if (game == nullptr || index >= GroupCount)
        return;
    RMGame::SelectGroup& group = game->GetQuickSelectGroups()[index];
    // The alert, the icon and the all-selected state are worked out from nothing on every pass, so
    // a member that left has no lasting effect.
    group.flags[0] = false;
    uint32_t icon = 0;
    bool all = true;
    const auto player = static_cast<int32_t>(game->GetPlayerFaction());
    for (auto link = group.objects.begin(); link != group.objects.end();)
    {
        // Validity is tested first because the faction test goes through the link.
        if (!link->IsValid() || (*link)->GetControllingFaction() != player)
        {
            // erase returns the link after the removed one; stepping on as well would skip a
            // member.
            link = group.objects.erase(link);
            continue;
        }
        const RMCmdObject& member = *link->Get();
        all = all && member.IsSelected();
        // A dummy brigade has no say in the icon, though it counts for the selected state and the
        // alert.
        if (!IsDummyBrigade(member))
        {
            const auto portrait = static_cast<uint32_t>(member.GetPortraitSlot());
            // Slot 0 means that no portrait has been taken yet. Portraits 5, 5 give 5; portraits
            // 5, 7 give MixedIcon, and a further 5 differs from that and keeps it mixed.
            if (icon == 0)
                icon = portrait;
            else if (portrait != icon)
                icon = MixedIcon;
        }
        // One member in trouble is enough, so the test is not repeated once the flag is set.
        if (!group.flags[0] && IsInTrouble(member))
            group.flags[0] = true;
        ++link;
    }
    // The loop leaves "all" true for a group without members; the second test keeps an empty group
    // from getting a frame.
    const bool allSelected = all && !group.objects.empty();
    // The sprite group is rebuilt as a whole for all ten groups, so this is done on a change and
    // not on every pass.
    if (allSelected != group.flags[1])
    {
        group.flags[1] = allSelected;
        RebuildIcons();
    }
    // The slot counts along rows of eight: icon 13 is column 5, row 1, at (0.625, 0.125). An empty
    // group shows slot 0.
    if (m_buttons[index] != nullptr)
        RMSetElementVector(m_buttons[index], "PortraitSlot",
                           {static_cast<float>(icon % 8) * PortraitCell,
                            static_cast<float>(icon / 8) * PortraitCell, PortraitCell, PortraitCell});
}

void RMSelectBar::AssignGroup(uint32_t index)
{
    RMGame* game = Game();
    if (game == nullptr || index >= GroupCount)
        return;
    RMGame::SelectGroup& group = game->GetQuickSelectGroups()[index];
    // Assigning a container from its own range is not allowed, so nothing is copied if the group
    // is itself the selection.
    if (&group.objects != &game->GetSelection())
        group.objects.assign(game->GetSelection().begin(), game->GetSelection().end());
    // Members of other factions that were in the selection leave the group here, and its icon and
    // frame are brought up to date.
    ValidateGroup(index);
    RMPlaySceneGUISound(*m_owner, SoundButtonDefault);
}

void RMSelectBar::SelectGroup(uint32_t index, bool toggle, bool jump)
{
    RMGame* game = Game();
    if (game == nullptr || index >= GroupCount)
        return;
    RMGame::SelectGroup& group = game->GetQuickSelectGroups()[index];
    // A group holding nothing but dead links is not empty until its validation, so it is recalled
    // and not overwritten.
    if (group.objects.empty())
        AssignGroup(index);
    else
        game->Select(group.objects, toggle, false);
    // Also reached after an empty group has just stored the selection; the camera then goes to the
    // first live member of that.
    if (jump)
    {
        // Dead members leave only at the group's next validation: the flight goes to the first
        // live one, and nowhere when none lives.
        for (const auto& link : group.objects)
            if (link.IsValid())
            {
                link->JumpCameraTo();
                break;
            }
    }
    RMPlaySceneGUISound(*m_owner, SoundButtonDefault);
}

RMTooltipRecord& RMSelectBar::BuildTooltip(uint32_t index)
{
    // Callers get a reference to this one record, so a tooltip for another group replaces the text
    // they hold.
    static RMTooltipRecord record;
    RMGame* game = Game();
    RMApp* application = m_owner != nullptr ? m_owner->GetApplication() : nullptr;
    if (game == nullptr || application == nullptr || index >= GroupCount)
    {
        record.Clear();
        return record;
    }
    const VX5InputManager& input = application->GetInputManager();
    const auto keys = [&input](VX5MacroString& line, const char* name, const char* first, const char* second)
    {
        RMFormatGameString(line, name)
            .SetArgument(Key1Argument, input.DescribeBinding(first, 0, false))
            .SetArgument(Key2Argument, input.DescribeBinding(second, 0, false));
    };
    // The number shown is 1 for index 0 and 0 for index 9, since (9 + 1) % 10 = 0.
    RMFormatGameString(record.text, "Formatting::QuickSelectTooltip")
        .SetArgument(NumArgument, (index + 1) % GroupCount);
    const RMGame::SelectGroup& group = game->GetQuickSelectGroups()[index];
    if (group.objects.empty())
    {
        // An empty group has no names to list and offers only the command that stores the
        // selection.
        record.text.SetStringArgument(UnitsArgument, VX5MacroString::None, VX5MacroString::None);
        keys(m_tooltipLines[0], "Formatting::SetSelectCommand", KeyName(index, KeySet), "QuickSelectAssign");
        // The lines are members and keep their text between calls; without the reset an empty
        // group would show commands of the group asked before.
        m_tooltipLines[1].Reset();
        m_tooltipLines[2].Reset();
    }
    else
    {
        std::wstring units = L"<p align=\"left\"><dl>";
        uint32_t listed = 0;
        uint32_t more = 0;
        for (const auto& link : group.objects)
        {
            // Dead links can still be here between two validations, so they are skipped, and dummy
            // brigades are not named.
            if (!link.IsValid() || IsDummyBrigade(*link.Get()))
                continue;
            if (listed < MaxListedNames)
            {
                units += L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">" +
                         link->GetDisplayName().Expand() + L"</size></p></dd>\n";
                ++listed;
            }
            else
                ++more;
        }
        // Eleven live members give eight names and "Plus 3 more ...".
        if (more > 0)
            units += VX5FormatWString(
                L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">Plus %d more ...</size></p></dd>\n",
                more);
        units += L"</dl></p>";
        record.text.SetArgument(UnitsArgument, units);
        keys(m_tooltipLines[0], "Formatting::SelectCommand", KeyName(index, KeySelect), "GUI");
        keys(m_tooltipLines[1], "Formatting::SetSelectCommand", KeyName(index, KeySet), "QuickSelectAssign");
        keys(m_tooltipLines[2], "Formatting::MoveToSelect", KeyName(index, KeyJump), "QuickSelectJump");
    }
    // All three arguments are set on every call, so no command text of an earlier tooltip remains.
    for (size_t line = 0; line < m_tooltipLines.size(); ++line)
        record.text.SetArgument(CommandArguments[line], m_tooltipLines[line]);
    record.value = 0;
    record.flag = 1;
    return record;
}
