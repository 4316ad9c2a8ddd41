// Tests of the selection bar: its set-up and failures, its keys, storing and recalling groups, the
// validation of members (dead, captured, dummies), the icons, the frame and digits, the alert pulse
// and the tooltip.
#include "game/hud/RMSelectBar.h"

#include "game/camera/CameraLogicActions.h"
#include "game/hud/RMGameSceneCommandsFixture.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/VX5InputCallbackSpec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
// The sound expected in m_sounds once for a recall and once for a storing, so the length of that
// list tells how many of these actions ran.
constexpr int32_t ButtonDefaultSound = 0;

// Reads a shader parameter of a button. A null button, or a parameter that is missing or of
// another type, gives four times -1, so a comparison with an expected texture rectangle fails
// instead of the test crashing.
std::array<float, 4> Vector(VX5EntityGUIButton* button, const char* name)
{
    const auto* param = button != nullptr
                            ? dynamic_cast<const VX5ShaderVectorParam*>(button->GetParams().Find(name))
                            : nullptr;
    if (param == nullptr)
        return {-1.0f, -1.0f, -1.0f, -1.0f};
    const auto& value = param->GetValue();
    return {value[0], value[1], value[2], value[3]};
}

// The top-left corner of a quad's texture rectangle and of the quad itself.
struct QuadCorner
{
    float u = 0.0f;
    float v = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    uint32_t colour = 0;
};

QuadCorner CornerOf(const VX5EntityGUISpriteGroup::Quad& quad)
{
    QuadCorner corner{quad.textureCoords[0][0], quad.textureCoords[0][1], quad.positions[0][0],
                      quad.positions[0][1], quad.colours[0]};
    // Takes the smallest value on each axis, so the result does not depend on the order of the
    // quad's corners. The colour is that of corner 0 alone.
    for (size_t k = 1; k < quad.positions.size(); ++k)
    {
        corner.u = std::min(corner.u, quad.textureCoords[k][0]);
        corner.v = std::min(corner.v, quad.textureCoords[k][1]);
        corner.x = std::min(corner.x, quad.positions[k][0]);
        corner.y = std::min(corner.y, quad.positions[k][1]);
    }
    return corner;
}

// Builds the bar in steps, so that the tests of a failing set-up can leave out what InitBar
// provides. Groups are reached through the game's own quick select groups, so a test can fill one
// directly or read what the bar stored.
class RMSelectBarTest : public RMGameSceneCommandsFixture
{
protected:
    RMSelectBarTest()
    {
        Define("<entity><class>guispritegroup</class><type>testselecticons</type><usecolour>true</usecolour>"
               "</entity>");
    }
    void AddIcons()
    {
        auto* icons = dynamic_cast<VX5EntityGUISpriteGroup*>(Entities().AddEntity(
            VX5EntitySpec{"guispritegroup", "testselecticons"}, VX5EntityGUISpriteGroupType::ClassId));
        // A fatal assertion ends just this helper and not the calling test, which then goes on to
        // Init without the icons.
        ASSERT_NE(nullptr, icons);
        m_items->AddChild(icons, "SelectIcons", 0.0f);
    }
    RMSelectBar& Bar() { return m_scene->GetSelectBar(); }
    // The button type and the icon group must both exist before Init, which throws when either is
    // missing.
    void InitBar()
    {
        Define("<entity><class>guibutton</class><type>brigadeselportrait</type></entity>");
        AddIcons();
        Bar().Init();
    }
    RMGame::SelectGroup& Group(uint32_t index) { return Game().GetQuickSelectGroups()[index]; }
    // AssignGroup stores the current selection, so the members are selected first and are still
    // selected afterwards. A test that needs another selection must change it. The sounds are
    // cleared so that a test counts just those of its own actions.
    void Store(uint32_t index, std::initializer_list<RMCmdObject*> members)
    {
        Select(members);
        Bar().AssignGroup(index);
        m_sounds.clear();
    }
    // Ten updates validate every group once.
    void ValidateAll()
    {
        for (uint32_t k = 0; k < RMSelectBar::GroupCount; ++k)
            Bar().Update();
    }
    std::vector<const RMCmdObject*> Selected() const { return SelectedObjects(); }
    // The frame sprites of the icon group, by their texture origin.
    std::vector<QuadCorner> Frames() const
    {
        std::vector<QuadCorner> frames;
        for (const auto& quad : m_scene->GetSelectBar().GetIconGroup()->GetQuads())
        {
            const QuadCorner corner = CornerOf(quad);
            // The frame's cell starts at 26/32 and 20/32 of the texture. The digits lie in columns
            // 12 to 15 of the same grid, so their u is at most 15/32 and they are not taken for
            // frames.
            if (std::abs(corner.u - 0.8125f) < 1e-6f && std::abs(corner.v - 0.625f) < 1e-6f)
                frames.push_back(corner);
        }
        return frames;
    }
    std::wstring TooltipText(uint32_t index) { return Bar().BuildTooltip(index).text.Expand(); }
};

// Neither the icons nor the button type exist here, and both failures throw VX5Exception. The
// check of the message is what shows that the sprite group was the cause.
TEST_F(RMSelectBarTest, ShouldFailTheSetUpWithoutItsSpriteGroup)
{
    try
    {
        Bar().Init();
        FAIL() << "no exception";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_NE(std::string::npos, std::string(error.what()).find("Select icons sprite group is missing."));
    }
}

// Without its button type the bar cannot make its buttons: the set-up fails rather than leave a
// group without a button.
TEST_F(RMSelectBarTest, ShouldFailTheSetUpWhenAButtonCannotBeMade)
{
    // With the icons in place the set-up gets past its first check, so the exception comes from
    // the button.
    AddIcons();
    EXPECT_THROW(Bar().Init(), VX5Exception);
}

TEST_F(RMSelectBarTest, ShouldPlaceTenButtonsEndingLeftOfTheCentreWithTheirDigits)
{
    InitBar();
    // The row's right end lies 0.1125 left of the scene's centre, and ten buttons of 0.05 reach
    // 0.5 further left. The width is widened from the float 0.05f, so the sum starts from the same
    // rounded value as the float constant.
    const float x0 = static_cast<float>(SceneWidth * 0.5 - 0.1125 - 10.0 * static_cast<double>(0.05f));
    EXPECT_FLOAT_EQ(x0, RMSelectBar::FirstButtonLeft(SceneWidth));
    // Column and row of each digit's cell in a texture of 32 by 32 cells, for groups 1 to 10. The
    // cells run on from 1 to 9 and then 0, so group 10 has column 14 and row 22, which is u 0.4375
    // and v 0.6875.
    const std::array<std::array<uint32_t, 2>, 10> digits = {
        {{13, 20}, {14, 20}, {15, 20}, {12, 21}, {13, 21}, {14, 21}, {15, 21}, {12, 22}, {13, 22}, {14, 22}}};
    const auto& quads = Bar().GetIconGroup()->GetQuads();
    ASSERT_EQ(10u, quads.size()) << "only digits while no group is wholly selected";
    for (uint32_t i = 0; i < RMSelectBar::GroupCount; ++i)
    {
        VX5EntityGUIButton* button = Bar().GetButton(i);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ("SelPortrait", button->GetName());
        EXPECT_NEAR(x0 + 0.05f * static_cast<float>(i), button->GetPosition().x, 1e-5f) << i;
        EXPECT_FLOAT_EQ(0.0f, button->GetPosition().y);
        EXPECT_FLOAT_EQ(0.05f, button->GetSize().x);
        EXPECT_FLOAT_EQ(0.05f, button->GetSize().y);
        // The values straight after Init, before an update has validated the group. A validated
        // empty group has an alpha of 0.2 and a slot rectangle with a size.
        EXPECT_FLOAT_EQ(0.25f, button->GetAlpha());
        EXPECT_EQ((std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f}), Vector(button, "PortraitSlot"));
        const QuadCorner digit = CornerOf(quads[i]);
        // The digit starts three quarters of the way across and down its button: 0.75 * 0.05 =
        // 0.0375.
        EXPECT_NEAR(x0 + 0.05f * static_cast<float>(i) + 0.0375f, digit.x, 1e-5f) << i;
        EXPECT_NEAR(0.0375f, digit.y, 1e-6f);
        EXPECT_NEAR(static_cast<float>(digits[i][0]) / 32.0f, digit.u, 1e-6f) << "group " << i + 1;
        EXPECT_NEAR(static_cast<float>(digits[i][1]) / 32.0f, digit.v, 1e-6f) << "group " << i + 1;
    }
}

// One key of a group: the slot asks GetHandle for its binding, the names say what it must be bound
// as, and the last three flags which of the possible effects must follow. With all three false the
// key just recalls the group.
struct KeyCase
{
    uint32_t slot;
    const char* suffix; // after "Select<n>"; null for the button's own names
    const char* buttonName;
    bool toggle;
    bool stores;
    bool jumps;
};

class RMSelectBarKeyTest : public RMSelectBarTest, public testing::WithParamInterface<KeyCase>
{
};

// Each key of group 10 is bound under its name and owner and does its action.
TEST_P(RMSelectBarKeyTest, ShouldBindTheKeyOfGroupTenToItsAction)
{
    const KeyCase& key = GetParam();
    InitBar();
    // Group 10 holds one brigade while another is selected. Recalling, toggling and storing then
    // each leave a different pair of selection and group, so one action cannot pass for another.
    RMRecordingBrigade& stored = Brigade("stored");
    RMRecordingBrigade& other = Brigade("other");
    stored.centre = VX5Vector(40.0f, 60.0f);
    Store(9, {&stored});
    Select({&other});
    const VX5InputCallbackHandle& handle = Bar().GetHandle(9, key.slot);
    ASSERT_TRUE(handle.IsBound());
    const std::string expected =
        key.suffix != nullptr ? std::string("Select10") + key.suffix : key.buttonName;
    EXPECT_EQ(expected, handle.GetName());
    // A null suffix marks the keys that belong to the button itself. Their owner must be the
    // button and not the scene, and they must follow the cursor.
    const bool onButton = key.suffix == nullptr;
    EXPECT_EQ(onButton ? VX5InputOwnerId(Bar().GetButton(9)) : VX5InputOwnerId(m_scene.get()),
              handle.GetSpec().ownerWindow);
    EXPECT_EQ(onButton, handle.GetSpec().followsCursor) << "the button's keys run in the cursor's walk";

    // Runs the bound action directly, without any simulated input, on a copy of the specification.
    VX5InputCallbackSpec copy = handle.GetSpec();
    handle.GetSpec().onEnd(VX5InputCallbackBinding(), copy);

    // Storing leaves the selection alone, toggling adds the stored brigade behind the selected
    // one, and a recall or jump replaces the selection.
    if (key.stores)
        EXPECT_EQ(std::vector<const RMCmdObject*>{&other}, Selected()) << "the selection stays";
    else if (key.toggle)
        EXPECT_EQ((std::vector<const RMCmdObject*>{&other, &stored}), Selected());
    else
        EXPECT_EQ(std::vector<const RMCmdObject*>{&stored}, Selected());
    ASSERT_EQ(1u, Group(9).objects.size());
    // Storing replaces the old content and does not add to it, so the group has one member in
    // every case.
    EXPECT_EQ(key.stores ? static_cast<RMCmdObject*>(&other) : &stored, Group(9).objects.front().Get());
    // An empty jump slot and an action of another type both give null, so the flight is expected
    // for the jumping keys and excluded for the rest.
    const auto* flight = dynamic_cast<const CameraLogic::ActionJump*>(
        Game().GetStrategyCamera().GetAction(CameraLogic::SlotJump));
    EXPECT_EQ(key.jumps, flight != nullptr);
    EXPECT_EQ(std::vector<int32_t>{ButtonDefaultSound}, m_sounds);
}

INSTANTIATE_TEST_SUITE_P(Keys, RMSelectBarKeyTest,
                         testing::Values(KeyCase{0, "", nullptr, false, false, false},
                                         KeyCase{1, "Toggle", nullptr, true, false, false},
                                         KeyCase{2, "Set", nullptr, false, true, false},
                                         KeyCase{3, "Jump", nullptr, false, false, true},
                                         KeyCase{4, nullptr, "QuickSelectAssign", false, true, false},
                                         KeyCase{5, nullptr, "QuickSelectJump", false, false, true}),
                         [](const testing::TestParamInfo<KeyCase>& info)
                         { return "Slot" + std::to_string(info.param.slot); });

// Recalling an empty group stores the selection first and then recalls it, hence two sounds. The
// second recall starts with an empty selection and finds the group filled, so it restores both
// brigades with one sound.
TEST_F(RMSelectBarTest, ShouldStoreTheSelectionWhenAnEmptyGroupIsRecalledThenRecallIt)
{
    InitBar();
    RMRecordingBrigade& first = Brigade("first");
    RMRecordingBrigade& second = Brigade("second");
    Select({&first, &second});

    Bar().SelectGroup(2, false, false);

    EXPECT_EQ(2u, Group(2).objects.size());
    EXPECT_EQ((std::vector<int32_t>{ButtonDefaultSound, ButtonDefaultSound}), m_sounds)
        << "stored, then recalled";
    Select({});
    m_sounds.clear();

    Bar().SelectGroup(2, false, false);

    EXPECT_EQ((std::vector<const RMCmdObject*>{&first, &second}), Selected());
    EXPECT_EQ(std::vector<int32_t>{ButtonDefaultSound}, m_sounds);
}

TEST_F(RMSelectBarTest, ShouldClickAButtonToRecallItsGroup)
{
    InitBar();
    RMRecordingBrigade& member = Brigade("member");
    Store(4, {&member});
    // Store leaves the member selected; without clearing the selection, the test would pass even
    // if the click did nothing.
    Select({});

    Bar().GetButton(4)->Trigger();

    EXPECT_EQ(std::vector<const RMCmdObject*>{&member}, Selected());
}

TEST_F(RMSelectBarTest, ShouldJumpToTheFirstLiveMemberAndNowhereWhenNoneLives)
{
    InitBar();
    RMRecordingBrigade& first = Brigade("first");
    RMRecordingBrigade& second = Brigade("second");
    second.centre = VX5Vector(70.0f, 90.0f);
    Store(0, {&first, &second});
    // Looks the action up anew at each call, because the slot's content changes during the test
    // and a kept pointer would go stale.
    const auto flight = [this]
    {
        return dynamic_cast<const CameraLogic::ActionJump*>(
            Game().GetStrategyCamera().GetAction(CameraLogic::SlotJump));
    };
    Game().ClearSelection();
    // Removes the brigade made first, which is the group's first member. Its reference must not be
    // used from here on.
    m_brigades.erase(m_brigades.begin());

    Bar().SelectGroup(0, false, true);

    ASSERT_NE(nullptr, flight()) << "the dead first member is passed over";
    VX5Vector expected;
    second.GetPosition(expected);
    EXPECT_FLOAT_EQ(expected.x, flight()->GetTarget().x);
    EXPECT_FLOAT_EQ(expected.y, flight()->GetTarget().y);

    // Clears the earlier flight, so that one found after the next recall could only come from that
    // recall.
    Game().GetStrategyCamera().DeleteAllActions();
    Game().ClearSelection();
    m_brigades.clear();
    // No update has run since the brigades died, so the group still lists them. The recall must
    // cope with a list that is not empty but has no live member.
    ASSERT_FALSE(Group(0).objects.empty()) << "dead members leave only at the next validation";
    Bar().SelectGroup(0, false, true);
    EXPECT_EQ(nullptr, flight());
}

TEST_F(RMSelectBarTest, ShouldDropDeadAndCapturedMembersWithinTenFramesAndDimTheButton)
{
    InitBar();
    RMRecordingBrigade& dying = Brigade("dying");
    RMRecordingBrigade& captured = Brigade("captured");
    Store(6, {&dying, &captured});
    Game().ClearSelection();
    ValidateAll();
    // A control before the losses: with both members valid the button is bright, so the later 0.2
    // is caused by their removal.
    EXPECT_FLOAT_EQ(0.8f, Bar().GetButton(6)->GetAlpha());

    // One member leaves by capture and the other by its death, so both reasons must work for the
    // group to become empty.
    captured.captorFaction = 0;
    m_brigades.erase(m_brigades.begin());
    ValidateAll();

    EXPECT_TRUE(Group(6).objects.empty());
    EXPECT_FLOAT_EQ(0.2f, Bar().GetButton(6)->GetAlpha());
    // An empty group falls back to icon 0, the first cell of the 8 by 8 icon grid, each cell being
    // 0.125 wide and high.
    EXPECT_EQ((std::array<float, 4>{0.0f, 0.0f, 0.125f, 0.125f}), Vector(Bar().GetButton(6), "PortraitSlot"));
}

struct IconCase
{
    const char* name;
    std::vector<int32_t> brigadeIcons;
    bool withCity;
    uint32_t icon;
};

class RMSelectBarIconTest : public RMSelectBarTest, public testing::WithParamInterface<IconCase>
{
};

TEST_P(RMSelectBarIconTest, ShouldShowTheIconTheMembersShareOrTheMixedOne)
{
    InitBar();
    std::vector<RMCmdObject*> members;
    for (int32_t icon : GetParam().brigadeIcons)
    {
        RMRecordingBrigade& brigade = Brigade("member");
        brigade.OwnType().portraitslot = icon;
        members.push_back(&brigade);
    }
    // A dummy leader of another icon changes nothing.
    RMRecordingBrigade& dummy = Brigade("dummy");
    dummy.dummy = true;
    members.push_back(&dummy);
    if (GetParam().withCity)
        members.push_back(&City());
    Game().ClearSelection();
    // Puts the members straight into the group instead of storing a selection, so the dummy is in
    // it for certain.
    for (RMCmdObject* member : members)
        Group(3).objects.push_back(member->GetGameListLink());

    ValidateAll();

    // Icons are numbered row by row, eight to a row. Icon 21 has column 21 % 8 = 5 and row 21 / 8
    // = 2, so its rectangle starts at 0.625, 0.25; icon 1 starts at 0.125, 0.
    const uint32_t icon = GetParam().icon;
    EXPECT_EQ((std::array<float, 4>{static_cast<float>(icon % 8) * 0.125f,
                                    static_cast<float>(icon / 8) * 0.125f, 0.125f, 0.125f}),
              Vector(Bar().GetButton(3), "PortraitSlot"));
}

// Icon 1 is the mixed one: a city beside a brigade gives it just as two different brigades do. A
// group holding just a dummy shows icon 0, as an empty group does.
INSTANTIATE_TEST_SUITE_P(Icons, RMSelectBarIconTest,
                         testing::Values(IconCase{"ThreeAlike", {21, 21, 21}, false, 21},
                                         IconCase{"BrigadeAndCity", {21}, true, 1},
                                         IconCase{"TwoIcons", {21, 12}, false, 1},
                                         IconCase{"OnlyTheDummy", {}, false, 0}),
                         [](const testing::TestParamInfo<IconCase>& info)
                         { return std::string(info.param.name); });

struct FrameCase
{
    const char* name;
    bool selectOther;
    bool deselectMember;
    int frames;
    uint32_t colour;
};

class RMSelectBarFrameTest : public RMSelectBarTest, public testing::WithParamInterface<FrameCase>
{
};

// Store leaves exactly the group selected, which is the first case. Selecting a further brigade
// keeps the group whole but turns the frame grey, and leaving out one member removes the frame.
TEST_P(RMSelectBarFrameTest, ShouldFrameAWhollySelectedGroupWhiteOrGrey)
{
    InitBar();
    RMRecordingBrigade& first = Brigade("first");
    RMRecordingBrigade& second = Brigade("second");
    RMRecordingBrigade& other = Brigade("other");
    Store(1, {&first, &second});
    if (GetParam().selectOther)
        Select({&first, &second, &other});
    if (GetParam().deselectMember)
        Select({&first});

    ValidateAll();
    // The frame's colour is drawn again at the next all-selected change or layout.
    Bar().Layout();

    const std::vector<QuadCorner> frames = Frames();
    ASSERT_EQ(static_cast<size_t>(GetParam().frames), frames.size());
    if (frames.empty())
        return;
    // Group index 1 has the second button, so its frame starts one button width right of the row's
    // left end.
    EXPECT_NEAR(RMSelectBar::FirstButtonLeft(SceneWidth) + 0.05f, frames[0].x, 1e-5f);
    EXPECT_EQ(GetParam().colour, frames[0].colour);
}

INSTANTIATE_TEST_SUITE_P(Frames, RMSelectBarFrameTest,
                         testing::Values(FrameCase{"ExactlyTheGroup", false, false, 1, 0xFFFFFFFFu},
                                         FrameCase{"WithOthers", true, false, 1, 0x80BFBFBFu},
                                         FrameCase{"MemberDeselected", false, true, 0, 0}),
                         [](const testing::TestParamInfo<FrameCase>& info)
                         { return std::string(info.param.name); });

// The timers count as a fight while they are small: 0.01 is a fight just now, 10 one long over.
struct TroubleCase
{
    const char* name;
    bool inCity;
    bool consumes;
    float supplies;
    float meleeTimer;
    float missileTimer;
    bool trouble;
};

class RMSelectBarTroubleTest : public RMSelectBarTest, public testing::WithParamInterface<TroubleCase>
{
};

// Fighting is trouble anywhere, even in a city with supplies. Empty supplies are trouble just for
// a brigade that consumes them and is outside a city, so each of these conditions has a case that
// turns it off.
TEST_P(RMSelectBarTroubleTest, ShouldPulseWhileABrigadeFightsOrStarvesInTheField)
{
    const TroubleCase& c = GetParam();
    InitBar();
    RMRecordingBrigade& brigade = Brigade("member");
    brigade.OwnType().consumesupplies = c.consumes;
    brigade.cargo[RMCmdObject::CargoSupplies].amount = c.supplies;
    brigade.meleeTimer = c.meleeTimer;
    brigade.missileTimer = c.missileTimer;
    RMCity& city = City();
    // Linking the city as the container is what places the brigade inside it.
    if (c.inCity)
        brigade.containerLink = city.GetGameListLink();
    Store(5, {&brigade});

    ValidateAll();

    EXPECT_EQ(c.trouble, Group(5).flags[0]);
    const std::array<float, 4> light = Vector(Bar().GetButton(5), "AlertLight");
    // White is the light at rest. The pulse stays distinguishable from it at every moment, since
    // even at its brightest its green and blue reach just 0.75, so the test need not control the
    // time.
    EXPECT_EQ(c.trouble, light != (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
}

INSTANTIATE_TEST_SUITE_P(
    Trouble, RMSelectBarTroubleTest,
    testing::Values(TroubleCase{"FedInTheField", false, true, 5.0f, 10.0f, 10.0f, false},
                    TroubleCase{"StarvingInTheField", false, true, 0.0f, 10.0f, 10.0f, true},
                    TroubleCase{"StarvingInACity", true, true, 0.0f, 10.0f, 10.0f, false},
                    TroubleCase{"EatingNothing", false, false, 0.0f, 10.0f, 10.0f, false},
                    TroubleCase{"InMelee", true, true, 5.0f, 0.01f, 10.0f, true},
                    TroubleCase{"JustHit", true, true, 5.0f, 10.0f, 0.01f, true}),
    [](const testing::TestParamInfo<TroubleCase>& info) { return std::string(info.param.name); });

struct PulseCase
{
    double seconds;
    std::array<float, 4> colour;
};

class RMSelectBarPulseTest : public testing::TestWithParam<PulseCase>
{
};

TEST_P(RMSelectBarPulseTest, ShouldBeBrightestAtWholeSecondsAndDimmestAtHalves)
{
    const std::array<float, 4> colour = RMSelectBar::AlertColour(GetParam().seconds);
    for (size_t k = 0; k < colour.size(); ++k)
        EXPECT_NEAR(GetParam().colour[k], colour[k], 1e-6f) << k;
}

INSTANTIATE_TEST_SUITE_P(Pulse, RMSelectBarPulseTest,
                         testing::Values(PulseCase{0.0, {1.5f, 0.75f, 0.75f, 1.0f}},
                                         PulseCase{0.5, {1.0f, 0.375f, 0.375f, 1.0f}},
                                         PulseCase{7.25, {1.25f, 0.5625f, 0.5625f, 1.0f}}));

TEST_F(RMSelectBarTest, ShouldListEightNamesAndCountTheRestButNoDummy)
{
    InitBar();
    std::vector<RMCmdObject*> members;
    for (int k = 0; k < 12; ++k)
    {
        RMRecordingBrigade& brigade = Brigade("member");
        members.push_back(&brigade);
    }
    RMRecordingBrigade& dummy = Brigade("dummy");
    dummy.dummy = true;
    // Position 3 is among the first eight, so a dummy that was not skipped would take a name's
    // place and raise the rest from 4 to 5.
    members.insert(members.begin() + 3, &dummy);
    for (RMCmdObject* member : members)
        Group(9).objects.push_back(member->GetGameListLink());

    const RMTooltipRecord& record = Bar().BuildTooltip(9);
    // The text is expanded before BuildTooltip is called again below, because that call fills the
    // same record for another group.
    const std::wstring text = record.text.Expand();

    size_t names = 0;
    // Counts the dd elements, searching on from one character after the last hit so that the loop
    // moves forward.
    for (size_t at = text.find(L"<dd>"); at != std::wstring::npos; at = text.find(L"<dd>", at + 1))
        ++names;
    EXPECT_EQ(9u, names) << "eight names and the line of the rest";
    EXPECT_NE(std::wstring::npos, text.find(L"Plus 4 more ...")) << "the dummy is not counted";
    EXPECT_NE(std::wstring::npos, text.find(L"Group 0")) << "group 10 shows the digit of its key";
    EXPECT_EQ(0u, record.value);
    EXPECT_EQ(1u, record.flag) << "boxed";
    EXPECT_EQ(&record, &Bar().BuildTooltip(2)) << "one record for every call";
}

// With no members there is nothing to recall, so the tooltip must leave out both the selecting
// line and the list, and still name the group and the way to fill it.
TEST_F(RMSelectBarTest, ShouldOfferOnlyTheStoringLineForAnEmptyGroup)
{
    InitBar();
    const std::wstring text = TooltipText(0);
    EXPECT_NE(std::wstring::npos, text.find(L"Group 1"));
    EXPECT_NE(std::wstring::npos, text.find(L"store the selection"));
    EXPECT_EQ(std::wstring::npos, text.find(L"select the group")) << text;
    EXPECT_EQ(std::wstring::npos, text.find(L"<dl>"));
}
} // namespace
