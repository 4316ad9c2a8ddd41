// Tests of the brigade and unit debug labels' texts and anchors: the four unit formats in their order of choice, the units left without a label, the brigade markers, numbers, command and group leader.
#include "game/scene/RMEntityWorldSceneUnitLabels.h"

#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMDebugLines.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitMode.h"
#include "game/units/RMUnitTestSupport.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// A unit of a brigade in Idle "calm" playing into Walk "slow", with every printed field set to a
// figure of its own.
class RMUnitLabelsTest : public RMUnitFixture
{
protected:
    // The three actions declared here are the only ones Action() can return, and the label texts
    // expected below spell out their types and variants, such as Idle_calm.
    void SetUp() override
    {
        m_type = &Type(
            "<action actiontype=\"Idle\" variant=\"calm\"/><action actiontype=\"Walk\" variant=\"slow\"/>"
            "<action actiontype=\"Dying\"/>");
    }
    // Takes the last action listed under the type in mode 0. The mode keeps ownership, so the
    // pointer is only borrowed. A type that SetUp didn't declare has no last element, and asking
    // for it is undefined behaviour.
    RMUnitAction* Action(int32_t type) const { return m_type->GetMode(0)->actions[type].back().get(); }
    // Each call makes a new unit in a new brigade, but the actions come from the one shared type.
    // A test that changes an action through Action() therefore changes it for every unit made
    // here.
    RMEntityUnit& Labelled()
    {
        RMEntityUnit& unit = Unit(*m_type);
        unit.SetBrigade(&Brigade());
        unit.currentAction = Action(RMUnitAction::Idle);
        unit.nextAction = Action(RMUnitAction::Walk);
        unit.moveBehaviour = RMEntityUnit::BehaviourStand;
        unit.targetIndex = 1;
        unit.combatStance = 1;
        unit.contactBlocked = 0;
        unit.currentState = 3;
        unit.nextState = 4;
        unit.speedFactor = 0.5f;
        unit.exertion = 0.25f;
        unit.hitPoints = 7.5f;
        unit.formationSlot = 6;
        unit.modeIndex = 0;
        unit.stateTime = 0.3f;
        unit.stateDuration = 0.75f;
        unit.position = VX5Vector(4.0f, 9.0f);
        unit.height = 1.25f;
        return unit;
    }
    // Builds the first line expected for a unit from Labelled(). The figures are written out
    // rather than read from the unit: states 3/4, speed factor 0.50, exertion 0.25, hit points
    // 7.5. Changing one in Labelled() means changing it here too. The default markers match
    // BehaviourStand (Hp), target index 1 (Fp) and stance 1 (F); contactBlocked is 0, so no (B)
    // follows.
    std::string Head(const RMEntityUnit& unit, const char* markers = "Hp(Fp)(F)") const
    {
        return VX5FormatString("%d%s, 3/4, 0.50, 0.25, 7.5\n", static_cast<int>(unit.GetID()), markers);
    }
    // Formation slot 6, mode 0, then state time over duration. There is no newline at the end,
    // because a format's extra text continues on this same line.
    static constexpr const char* Tail = "6 (0) 0.30/0.75";

    RMEntityUnitType* m_type = nullptr;
};

// The format is chosen by the sync partner, then the melee target, then a queued next type.
struct UnitFormatCase
{
    const char* name;
    bool partner;
    bool meleeTarget;
    bool queued;
    // The second line and what follows the third, with %d for the melee target's id.
    const char* actions;
    const char* end;
};

class RMUnitLabelFormatTest : public RMUnitLabelsTest, public testing::WithParamInterface<UnitFormatCase>
{
};

TEST_P(RMUnitLabelFormatTest, ShouldPrintTheFormatItsReferencesChoose)
{
    const UnitFormatCase& c = GetParam();
    RMEntityUnit& unit = Labelled();
    RMEntityUnit& other = Labelled();
    // Differs from the 0.3 of the labelled unit, so the ", 0.375" of the SyncPartner case can only
    // come from the partner's clock.
    other.stateTime = 0.375f;
    if (c.partner)
        unit.syncPartner = other.unitListLink;
    if (c.meleeTarget)
        unit.meleeTarget = other.unitListLink;
    // Set in both directions, since the action belongs to the type and not to the unit.
    Action(RMUnitAction::Idle)->nextactiontype = c.queued ? RMUnitAction::Walk : RMUnitAction::None;
    // The case's end is itself used as a format string. Only the MeleeTarget end holds a %d; the
    // others leave the id argument unused.
    const std::string expected =
        Head(unit) + c.actions + Tail + VX5FormatString(c.end, static_cast<int>(other.GetID()));
    // The fallback text makes a missing label show up as a readable mismatch instead of an
    // exception.
    EXPECT_EQ(expected, RMUnitLabelText(unit).value_or("no label"));
}

// Each row drops the strongest reference of the row before. SyncPartner has all three set and must
// still win, MeleeTarget must win over the queued type, and Plain has none left.
INSTANTIATE_TEST_SUITE_P(
    Formats, RMUnitLabelFormatTest,
    testing::Values(UnitFormatCase{"SyncPartner", true, true, true, "Idle_calm/Walk_slow\n",
                                   ", Idle_calm, 0.375"},
                    UnitFormatCase{"MeleeTarget", false, true, true, "Idle_calm/Walk_slow\n", ", %d"},
                    UnitFormatCase{"QueuedType", false, false, true, "Idle_calm => Walk_slow\n", ""},
                    UnitFormatCase{"Plain", false, false, false, "Idle_calm/Walk_slow\n", ""}),
    [](const testing::TestParamInfo<UnitFormatCase>& info) { return std::string(info.param.name); });

// Each movement behaviour shows its role; the other markers are shown only while their field says so.
struct RoleCase
{
    int32_t behaviour;
    int32_t targetIndex;
    uint8_t stance;
    uint8_t blocked;
    const char* markers;
};

class RMUnitLabelRoleTest : public RMUnitLabelsTest, public testing::WithParamInterface<RoleCase>
{
};

TEST_P(RMUnitLabelRoleTest, ShouldMarkTheRoleAndTheFlags)
{
    const RoleCase& c = GetParam();
    RMEntityUnit& unit = Labelled();
    unit.moveBehaviour = c.behaviour;
    unit.targetIndex = c.targetIndex;
    unit.combatStance = c.stance;
    unit.contactBlocked = c.blocked;
    const std::string text = RMUnitLabelText(unit).value_or("");
    // Compares the first line only, newline included. Without a newline, find() gives npos, the
    // added 1 wraps it to 0 and the text becomes empty, so the comparison fails rather than
    // passing by chance.
    EXPECT_EQ(Head(unit, c.markers), text.substr(0, text.find('\n') + 1));
}

// The flag markers keep the order (Fp), (F), (B), as the Halt row with all three shows. The bare
// behaviour 7 expects the same Fm as BehaviourFollow.
INSTANTIATE_TEST_SUITE_P(Roles, RMUnitLabelRoleTest,
                         testing::Values(RoleCase{RMEntityUnit::BehaviourFollow, 0, 0, 0, "Fm"},
                                         RoleCase{RMEntityUnit::BehaviourStand, 1, 0, 0, "Hp(Fp)"},
                                         RoleCase{RMEntityUnit::BehaviourFightInPlace, 0, 1, 0, "Cl(F)"},
                                         RoleCase{RMEntityUnit::BehaviourClose, 0, 0, 1, "Sk(B)"},
                                         RoleCase{RMEntityUnit::BehaviourHalt, 1, 1, 1, "Sh(Fp)(F)(B)"},
                                         RoleCase{7, 0, 0, 0, "Fm"}));

// A dying unit, and one missing its current or next action, is left without a label.
struct UnlabelledCase
{
    const char* name;
    // The dying action is passed in because the cases are built outside any fixture, where no unit
    // type exists yet to take it from.
    std::function<void(RMEntityUnit&, RMUnitAction& dying)> change;
};

class RMUnitUnlabelledTest : public RMUnitLabelsTest, public testing::WithParamInterface<UnlabelledCase>
{
};

TEST_P(RMUnitUnlabelledTest, ShouldMakeNoLabel)
{
    // Starts from a unit that does get a label, so the single change made by the case is what
    // removes it.
    RMEntityUnit& unit = Labelled();
    GetParam().change(unit, *Action(RMUnitAction::Dying));
    EXPECT_FALSE(RMUnitLabelText(unit).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Units, RMUnitUnlabelledTest,
    testing::Values(
        UnlabelledCase{"DyingNow", [](RMEntityUnit& u, RMUnitAction& dying) { u.currentAction = &dying; }},
        UnlabelledCase{"DyingNext", [](RMEntityUnit& u, RMUnitAction& dying) { u.nextAction = &dying; }},
        UnlabelledCase{"NoCurrentAction", [](RMEntityUnit& u, RMUnitAction&) { u.currentAction = nullptr; }},
        UnlabelledCase{"NoNextAction", [](RMEntityUnit& u, RMUnitAction&) { u.nextAction = nullptr; }}),
    [](const testing::TestParamInfo<UnlabelledCase>& info) { return std::string(info.param.name); });

TEST_F(RMUnitLabelsTest, UnitLabelShouldStandHalfAboveTheUnitAndBeCutTo255Characters)
{
    // The map position (4, 9) at height 1.25 becomes the world point (9, 1.75, 4): map y goes to
    // world x, map x to world z, and 0.5 is added to the height.
    RMEntityUnit& unit = Labelled();
    const VX5Vector3D anchor = RMUnitLabelAnchor(unit);
    EXPECT_EQ((std::vector<float>{9.0f, 1.75f, 4.0f}), (std::vector<float>{anchor.x, anchor.y, anchor.z}));
    // 300 characters in the variant alone exceed the limit, whatever the rest of the label takes
    // up.
    Action(RMUnitAction::Idle)->variant = std::string(300, 'v');
    EXPECT_EQ(UnitLabelTextLimit, RMUnitLabelText(unit).value_or("").size());
}

TEST_F(RMUnitLabelsTest, BrigadeLabelShouldPrintItsMarkersMovementCommandAndLeader)
{
    RMSelfTypedBrigade& leader = Brigade();
    RMSelfTypedBrigade& member = Brigade();
    // This link makes the first brigade the leader whose id ends the member's label; the leader's
    // own label ends in 0.
    leader.formationManager.Link(RMFormationManager::right, 0, member.GetAnchorLink());
    member.enemyNear = true;
    member.hasGoal = true;
    member.speed = 1.5f;
    member.pos = VX5Vector(1.0f, 1.0f);
    // From (1, 1) to (4, 5) is 3 by 4, which gives the 5.00 printed between the speed and the move
    // amount.
    member.goalPos = VX5Vector(4.0f, 5.0f);
    member.moveAmount = 0.25f;
    leader.speed = 2.0f;
    // The member follows its moving leader to its place in the group.
    EXPECT_EQ(VX5FormatString("%d (EBC)\n1.50, 5.00, 0.25\n\n%d", static_cast<int>(member.GetID()),
                              static_cast<int>(leader.GetID())),
              RMBrigadeLabelText(member));
    // The leader is at its own end of the link.
    EXPECT_EQ(VX5FormatString("%d (B)\n2.00, 0.00, 0.00\n\n0", static_cast<int>(leader.GetID())),
              RMBrigadeLabelText(leader));
    // Only the speed changes, and the marker goes from (B) to (), so B depends on the brigade
    // moving.
    leader.speed = 0.0f;
    EXPECT_EQ(VX5FormatString("%d ()\n0.00, 0.00, 0.00\n\n0", static_cast<int>(leader.GetID())),
              RMBrigadeLabelText(leader));
}

TEST_F(RMUnitLabelsTest, BrigadeLabelShouldNameItsCurrentCommand)
{
    static const char* const names[] = {"Command_Label"};
    VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
    // The prototype outlives every fixture: the command still held at the end reaches it.
    static RMEntityCommandPrototype commands;
    RMSetUpCommandEntities(*App(), commands);
    // Stops the test here on failure, as the command created below needs the "move" type to be
    // defined.
    ASSERT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition("move", "move", "Command_Label")));
    RMSelfTypedBrigade& brigade = Brigade();
    // release() gives up the smart pointer's ownership, and the brigade holds the command from
    // here on.
    brigade.SetCurrentCommand(
        RMEntityCommand::CreateCommand(App(), "move", nullptr, VX5Vector(), VX5Vector(), false).release());
    // Held still, so that only the command shows.
    brigade.speed = 0.0f;
    EXPECT_EQ(VX5FormatString("%d ()\n0.00, 0.00, 0.00\nMove\n0", static_cast<int>(brigade.GetID())),
              RMBrigadeLabelText(brigade));
}

TEST_F(RMUnitLabelsTest, BrigadeLabelShouldStandAheadOfTheBrigadeAboveItOrAtTheDummysHeight)
{
    RMSelfTypedBrigade& brigade = Brigade();
    brigade.centre = VX5Vector(10.0f, 20.0f);
    brigade.dir = VX5Vector(0.0f, 1.0f);
    brigade.centreHeight = 3.0f;
    VX5Vector3D anchor = RMBrigadeLabelAnchor(brigade);
    // The centre (10, 20) is moved 0.2 along the direction (0, 1), giving world x 20.2 and z 10,
    // while 1.5 is added to the centre height of 3. The vectors compare exactly, so even a
    // rounding difference in 20.2 fails.
    EXPECT_EQ((std::vector<float>{20.2f, 4.5f, 10.0f}), (std::vector<float>{anchor.x, anchor.y, anchor.z}));
    brigade.dummy = true;
    anchor = RMBrigadeLabelAnchor(brigade);
    // The centre height is still 3, so the drop from 4.5 to 2.5 comes from the dummy flag alone.
    EXPECT_FLOAT_EQ(2.5f, anchor.y);
}

TEST_F(RMUnitLabelsTest, BrigadeLabelsShouldListOnlyBrigadesInTheThreeDViewWhileThereIsRoom)
{
    RMSelfTypedBrigade& shown = Brigade();
    // Created between the two shown brigades, so the list has to skip over it and still keep the
    // others in order.
    RMSelfTypedBrigade& hidden = Brigade();
    RMSelfTypedBrigade& alsoShown = Brigade();
    for (RMSelfTypedBrigade* brigade : {&shown, &alsoShown})
    {
        brigade->viewState = 2;
        brigade->viewLevel = 1;
    }
    hidden.viewState = 0;
    DebugLabelList labels(UnitLabelCapacity);
    RMAddBrigadeLabels(Game(), labels);
    // An assertion, because the lines below index the first two labels.
    ASSERT_EQ(2u, labels.GetCount());
    EXPECT_EQ(RMBrigadeLabelText(shown), labels.GetLabels()[0].text);
    EXPECT_EQ(RMBrigadeLabelText(alsoShown), labels.GetLabels()[1].text);
    // Two brigades qualify for a single place: the list stays at one label and the surplus is
    // dropped without an error.
    DebugLabelList one(1);
    RMAddBrigadeLabels(Game(), one);
    EXPECT_EQ(1u, one.GetCount());
}
} // namespace
