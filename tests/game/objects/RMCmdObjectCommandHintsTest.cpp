// Tests of the key hints that close an object's tooltip: by form, selection, group, the wheel's command, a dragged command, fog, the play-area boundary and debug mode.
#include "game/hud/RMGameSceneCommandsFixture.h"

#include "game/hud/RMContextWheel.h"
#include "game/hud/RMPortraitSlot.h"
#include "game/objects/RMCmdObject.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGameStringFormat.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/VX5InputBinding.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Each row sets up an object, the context wheel, the mouse drag, the fog, the boundary and debug
// mode, then asks the object for its tooltip and compares the expanded text with one built here.
// The expected text comes from the same language table and key descriptions, so the test pins
// which hints appear and which keys they name, not their wording. The tooltip record is
// process-wide and the objects are shared by the rows, so every input is set afresh before
// BuildCommandTooltip, with the object's own text filled in last.
enum class Target
{
    Brigade,
    GroupMember,   // a member of a group under a dummy leader without a front line
    FrontLineMember, // a member of a group whose dummy leader holds a front line
    City,
};
// What SetWheel leaves in the wheel. Closed and Refused both hold a "move" command: Closed differs
// from Move in the wheel's state, Refused in the error set on the command.
enum class Wheel
{
    None,
    Closed, // a command in the wheel while it is closed
    Move,
    Refused,
    Cancel,
};
// Where the play area lies relative to the row's object. None means that no boundary is loaded,
// which the rows treat differently from an object lying outside one.
enum class Boundary
{
    None,
    Inside,
    Outside,
};
// The first hint line a row expects. With None the whole tip is expected to be empty, and Expected
// ignores the second line.
enum class First
{
    None,
    Select,
    Active,
    GroupKeys,
    Release,
};
// The second hint line a row expects. The plain pair names the GrabAdd key and the Toggle pair
// names the group member's own key.
enum class Second
{
    None,
    Add,
    Remove,
    ToggleAdd,
    ToggleRemove,
    Order,
    RefusedOrder,
};

// The fields up to debug are the set-up of a row, and first and second are the answer expected for
// it.
struct HintCase
{
    const char* name;
    Target target;
    // Passed unchanged to BuildCommandTooltip. The rows use 1 for a portrait, 2 for the asset list
    // and 0 elsewhere.
    uint32_t form;
    bool selected;
    Wheel wheel;
    bool dragging;
    bool fogged;
    Boundary boundary;
    bool debug;
    First first;
    Second second;
};

// Each binding on a key of its own, so that every hint tells which one it names.
constexpr std::pair<const char*, wchar_t> KeyBindings[] = {
    {"Grab", L'G'},           {"GrabAdd", L'A'},    {"SelectGroupMember", L'S'},
    {"ToggleSelectGroupMember", L'T'}, {"IssueOrder", L'O'},
};

class RMCmdObjectCommandHintsTest : public RMGameSceneCommandsFixture
{
protected:
    RMCmdObjectCommandHintsTest()
    {
        // Builds one binding element for each key, such as VK_G for Grab. A single letter is
        // enough to name the key.
        std::string xml = "<c>";
        for (const auto& [name, key] : KeyBindings)
            xml += std::string("<binding name='") + name + "'><button><device>keyboard</device><vkey>VK_" +
                   static_cast<char>(key) + "</vkey></button></binding>";
        VX5InputManager& input = App()->GetInputManager();
        input.LoadSettings(VX5XMLTree((xml + "</c>").c_str(), false));
        for (const auto& [name, key] : KeyBindings)
        {
            // The virtual-key code of a letter key equals its capital letter, so the character
            // from the table serves as the code. Grab's button gets the text "key G", which
            // differs from that of every other binding.
            VX5InputButton button;
            button.device = VX5InputKeyboardId();
            button.code = static_cast<uint32_t>(key);
            button.codeIsVirtualKey = 1;
            input.SetButtonText(button, std::wstring(L"key ") + key);
        }
        // The drop state is static, so an earlier test may have left something in it.
        RMPortraitSlot::ClearDropState();
    }
    ~RMCmdObjectCommandHintsTest() override
    {
        // The tooltip record and the command lines outlive the fixture, and later tests would
        // otherwise start with this test's text.
        g_cmdObjectTooltip.Clear();
        for (VX5MacroString& line : g_commandTooltipTexts)
            line.Reset();
        // Passing null unloads the square of the last row that set one.
        Game().SetLoadedBoundary(nullptr);
        App()->SetDebugMode(false);
    }

    static std::wstring Text(const char* name)
    {
        // The table holds UTF-8 text, while the tooltip is made of wide strings, hence the
        // conversion.
        const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        return VX5WideFromUTF8(strings.GetString(strings.FindIndex(name)));
    }
    // The text with every token replaced, in the order given.
    static std::wstring Fill(std::wstring text, std::initializer_list<std::pair<std::wstring, std::wstring>> values)
    {
        // The search resumes behind the inserted value, so a value that contains its own token
        // cannot loop for ever. A later token is also replaced inside values inserted earlier,
        // which is why the order of the pairs matters.
        for (const auto& [token, value] : values)
            for (size_t at = text.find(token); at != std::wstring::npos; at = text.find(token, at + value.size()))
                text.replace(at, token.size(), value);
        return text;
    }
    std::wstring Key(const char* binding) const
    {
        // IssueOrder is the one binding described with the last argument true, so its hint has to
        // be compared with that form of the description.
        return App()->GetInputManager().DescribeBinding(binding, 0, std::string(binding) == "IssueOrder");
    }
    std::wstring Press(const char* binding, const std::wstring& command) const
    {
        return Fill(Text("Formatting::PressCommand"), {{L"%KEY%", Key(binding)}, {L"%COMMAND%", command}});
    }
    std::wstring FirstLine(First first) const
    {
        switch (first)
        {
        case First::Select:
            return Press("Grab", Text("Select::NAME"));
        case First::Active:
            return Text("Select::ACTIVE");
        case First::GroupKeys:
            // Two keys share this line: Grab takes the whole group and SelectGroupMember takes the
            // single member.
            return Fill(Text("Formatting::PressCommandDouble"),
                        {{L"%KEY1%", Key("Grab")}, {L"%COMMAND1%", Text("Select_Group::NAME")},
                         {L"%KEY2%", Key("SelectGroupMember")}, {L"%COMMAND2%", Text("Select_Single::NAME")}});
        case First::Release:
            // A dragged command is given by letting go of the Grab key, so the line names Grab and
            // not IssueOrder.
            return Fill(Text("Formatting::ReleaseCommand"),
                        {{L"%KEY%", Key("Grab")}, {L"%COMMAND%", Text("Command_Move::NAME")}});
        case First::None:
            break;
        }
        return std::wstring();
    }
    std::wstring SecondLine(Second second) const
    {
        switch (second)
        {
        case Second::Add:
            return Press("GrabAdd", Text("Select_Add::NAME"));
        case Second::Remove:
            return Press("GrabAdd", Text("Select_Remove::NAME"));
        case Second::ToggleAdd:
            return Press("ToggleSelectGroupMember", Text("Select_Add::NAME"));
        case Second::ToggleRemove:
            return Press("ToggleSelectGroupMember", Text("Select_Remove::NAME"));
        // The order's name is fixed because SetWheel uses "move" for every wheel command except
        // cancel, and the cancel rows expect no order line.
        case Second::Order:
            return Press("IssueOrder", Text("Command_Move::NAME"));
        // The error title belongs to the error number that SetWheel sets for Wheel::Refused, so
        // the two must be changed together.
        case Second::RefusedOrder:
            return Fill(Text("Formatting::PressCommandError"), {{L"%KEY%", Key("IssueOrder")},
                                                                 {L"%COMMAND%", Text("Command_Move::NAME")},
                                                                 {L"%ERROR%", Text("CmdErrNotSupported::TITLE")}});
        case Second::None:
            break;
        }
        return std::wstring();
    }
    // The object's own tooltip text, as the object's tooltip leaves it for the hints.
    static void FillOwnTooltip()
    {
        // Starts from an empty record, so that no argument of the previous row survives.
        // %TIPCOMMAND% is deliberately left unset here, because filling it is the job of the call
        // under test.
        g_cmdObjectTooltip.Clear();
        VX5MacroString& text = g_cmdObjectTooltip.text;
        RMFormatGameString(text, "Formatting::BasicTooltip");
        text.SetArgument(L"%TITLE%", std::wstring(L"T"));
        text.SetArgument(L"%TOOLTIP%", std::wstring(L"D"));
        text.SetStringArgument(L"%MOREINFO%", VX5MacroString::None, VX5MacroString::None);
    }
    // Nests the texts from the inside out. For Select and Add, the line for key G and the line for
    // key A go into the dual tip, which then replaces %TIPCOMMAND% in the basic tooltip. With a
    // first line alone the single tip is used instead.
    std::wstring Expected(First first, Second second) const
    {
        std::wstring tip;
        if (first != First::None)
            tip = second == Second::None
                      ? Fill(Text("Formatting::SingleTipCommand"), {{L"%COMMAND1%", FirstLine(first)}})
                      : Fill(Text("Formatting::DualTipCommand"),
                             {{L"%COMMAND1%", FirstLine(first)}, {L"%COMMAND2%", SecondLine(second)}});
        return Fill(Text("Formatting::BasicTooltip"),
                    {{L"%TITLE%", L"T"}, {L"%TOOLTIP%", L"D"}, {L"%TIPCOMMAND%", tip}, {L"%MOREINFO%", L""}});
    }
    void SetWheel(Wheel wheel)
    {
        RMContextWheel& shown = m_scene->GetContextWheel();
        // Closing first removes what the previous row left, so Wheel::None can simply stop after
        // it.
        shown.Close();
        if (wheel == Wheel::None)
            return;
        std::unique_ptr<RMEntityCommand> command = Make(wheel == Wheel::Cancel ? "cancel" : "move");
        // This number must match the CmdErrNotSupported title expected by SecondLine.
        if (wheel == Wheel::Refused)
            command->SetError(6);
        shown.SetCurrentCommand(std::move(command));
        // The state is set after the command, so Wheel::Closed still has a usable command in place
        // and the row shows that an order is offered by an open wheel alone.
        shown.SetState(wheel == Wheel::Closed ? RMContextWheel::StateClosed : RMContextWheel::StateOpen);
    }
    // A square of side 10 about the object's position, or beside it.
    void SetBoundary(Boundary boundary, const RMCmdObject& object)
    {
        if (boundary == Boundary::None)
        {
            Game().SetLoadedBoundary(nullptr);
            return;
        }
        VX5Vector at;
        object.GetPosition(at);
        // The half side is 5, so a shift of 50 puts the square from 45 to 55 to the right of the
        // object, well clear of it. Without a shift the object is at the centre.
        const float shift = boundary == Boundary::Outside ? 50.0f : 0.0f;
        const float x = at.x + shift;
        const float y = at.y;
        auto square = std::make_unique<VX5StaticPoly>(4u);
        square->SetPoints({VX5Vector(x - 5.0f, y - 5.0f), VX5Vector(x + 5.0f, y - 5.0f), VX5Vector(x + 5.0f, y + 5.0f),
                           VX5Vector(x - 5.0f, y + 5.0f)});
        Game().SetLoadedBoundary(std::move(square));
    }
};

// The wheel is open with a valid order, so there would be a hint to give. The empty text of the
// record is what holds it back.
TEST_F(RMCmdObjectCommandHintsTest, ShouldLeaveATooltipWithoutAStringUnchanged)
{
    Brigade("alone").fogHidden = 0;
    SetWheel(Wheel::Move);
    g_cmdObjectTooltip.Clear();
    RMTooltipRecord& record = m_brigades.back()->BuildCommandTooltip(m_scene.get(), 0);
    EXPECT_EQ(&g_cmdObjectTooltip, &record);
    EXPECT_TRUE(record.text.IsEmpty());
    EXPECT_EQ(0u, record.text.GetArgumentCount()) << "no %TIPCOMMAND%";
}

TEST_F(RMCmdObjectCommandHintsTest, ShouldTellTheKeysThatSelectTheObjectAndGiveTheWheelsOrder)
{
    RMRecordingBrigade& alone = Brigade("alone");
    RMRecordingBrigade& leader = Brigade("leader");
    RMRecordingBrigade& member = Brigade("member");
    Row(leader, {&member});
    RMRecordingBrigade& siegeLeader = Brigade("siege leader");
    RMRecordingBrigade& besieger = Brigade("besieger");
    Row(siegeLeader, {&besieger});
    // The line is given to one leader only, so member and besieger differ in their leader's front
    // line, and that alone turns the GroupKeys line into a plain Select.
    auto line = std::make_unique<VX5LineSegment>();
    line->SetPoints(0.0f, 0.0f, 10.0f, 0.0f);
    siegeLeader.frontLine = std::move(line);
    RMCity& city = City();

    using T = Target;
    using W = Wheel;
    using B = Boundary;
    using F = First;
    using S = Second;
    // The rows show what overrides what. A drag replaces both lines, even over a fogged city
    // outside the boundary. Fog and the boundary silence an unselected city but not a brigade, and
    // debug mode lifts the boundary. An open wheel's order takes the second line, except in the
    // asset list, which has none. Without an order a brigade offers adding or removing, while a
    // city offers nothing. The last row repeats the first to show that nothing lingers.
    const HintCase cases[] = {
        {"a lone brigade", T::Brigade, 0, false, W::None, false, false, B::None, false, F::Select, S::Add},
        {"a lone brigade selected", T::Brigade, 0, true, W::None, false, false, B::None, false, F::Active, S::Remove},
        {"a group member", T::GroupMember, 0, false, W::None, false, false, B::None, false, F::GroupKeys, S::ToggleAdd},
        {"a group member selected", T::GroupMember, 0, true, W::None, false, false, B::None, false, F::GroupKeys,
         S::ToggleRemove},
        {"a group member on a portrait", T::GroupMember, 1, false, W::None, false, false, B::None, false, F::Select,
         S::Add},
        {"a group member with a front line", T::FrontLineMember, 0, false, W::None, false, false, B::None, false,
         F::Select, S::ToggleAdd},
        {"a brigade in the asset list", T::Brigade, 2, false, W::Move, false, false, B::None, false, F::Select,
         S::None},
        {"a selected brigade in the asset list", T::Brigade, 2, true, W::None, false, false, B::None, false,
         F::Active, S::None},
        {"a brigade under the wheel's order", T::Brigade, 0, false, W::Move, false, false, B::None, false, F::Select,
         S::Order},
        {"a brigade under a refused order", T::Brigade, 0, false, W::Refused, false, false, B::None, false,
         F::Select, S::RefusedOrder},
        {"a brigade under the cancel entry", T::Brigade, 0, true, W::Cancel, false, false, B::None, false, F::Active,
         S::Remove},
        {"a closed wheel offers nothing", T::Brigade, 0, false, W::Closed, false, false, B::None, false, F::Select,
         S::Add},
        {"a portrait without an order takes the wheel's", T::Brigade, 1, false, W::Move, false, false, B::None, false,
         F::Select, S::Order},
        {"a fogged brigade is still told", T::Brigade, 0, false, W::None, false, true, B::Outside, false, F::Select,
         S::Add},
        {"a city", T::City, 0, false, W::None, false, false, B::None, false, F::Select, S::None},
        {"a city under the wheel's order", T::City, 0, false, W::Move, false, false, B::Inside, false, F::Select,
         S::Order},
        {"a selected city", T::City, 0, true, W::Cancel, false, false, B::None, false, F::Active, S::None},
        {"a fogged city", T::City, 0, false, W::Move, false, true, B::None, false, F::None, S::None},
        {"a selected fogged city", T::City, 0, true, W::None, false, true, B::None, false, F::Active, S::None},
        {"a city outside the boundary", T::City, 0, false, W::Move, false, false, B::Outside, false, F::None,
         S::None},
        {"a city outside the boundary in debug mode", T::City, 0, false, W::Refused, false, false, B::Outside, true,
         F::Select, S::RefusedOrder},
        {"a city in the asset list", T::City, 2, false, W::Move, false, false, B::None, false, F::Select, S::None},
        {"a dragged command", T::Brigade, 0, true, W::Move, true, false, B::None, false, F::Release, S::None},
        {"a dragged command over a fogged city", T::City, 0, false, W::Move, true, true, B::Outside, false,
         F::Release, S::None},
        {"a drag without a command", T::GroupMember, 0, false, W::None, true, false, B::None, false, F::None,
         S::None},
        {"back to a lone brigade", T::Brigade, 0, false, W::None, false, false, B::None, false, F::Select, S::Add},
    };
    for (const HintCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The switch covers every Target, so the pointer is set before it is used.
        RMCmdObject* object = nullptr;
        switch (c.target)
        {
        case T::Brigade:
            object = &alone;
            break;
        case T::GroupMember:
            object = &member;
            break;
        case T::FrontLineMember:
            object = &besieger;
            break;
        case T::City:
            object = &city;
            break;
        }
        object->selected = c.selected;
        object->fogHidden = c.fogged;
        SetWheel(c.wheel);
        // Writing 0 for the other rows ends a drag begun by an earlier one.
        m_scene->GetMouseAction().dragState = c.dragging ? RMEntityWorldScene::PressDragging : 0;
        SetBoundary(c.boundary, *object);
        App()->SetDebugMode(c.debug);
        // Must come just before the call, since the previous row's call has already filled in
        // %TIPCOMMAND%.
        FillOwnTooltip();

        RMTooltipRecord& record = object->BuildCommandTooltip(m_scene.get(), c.form);
        EXPECT_EQ(&g_cmdObjectTooltip, &record);
        EXPECT_EQ(VX5ToNarrow(Expected(c.first, c.second)), VX5ToNarrow(record.text.Expand()));
        // Without a first line the second is dropped whole.
        if (c.first == First::None)
            EXPECT_TRUE(record.text.FindArgument<VX5MacroString>(L"%TIPCOMMAND%")->IsEmpty());
    }
}
} // namespace
