// Tests of the unit modes: actions taken from skeleton states, choice weights, the action look-up and
// the mode keys of a mode entry.
#include "game/units/RMUnitMode.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitTypeTestSupport.h"
#include "game/world/RMSoundKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Actions = std::vector<std::unique_ptr<RMUnitAction>>;

// Each test writes a mode as XML text, has the fixture read it into a unit type, and checks the
// mode that comes out. The references handed to the tests point into types held by m_types, so
// modes made earlier in a test stay readable while it makes further ones.
class RMUnitModeTest : public RMUnitTypeFixture
{
protected:
    // The foot mode of a type whose foot mode has the skeleton of the states and the body.
    RMUnitMode& FootModeOf(const std::vector<TestSkeletonState>& states, const std::string& body = "")
    {
        // Each call its own skeleton, so that a test may read several.
        const std::string skeleton = "bones" + std::to_string(m_skeletons++);
        // The skeleton has to be defined before the type is made, because a mode that names an
        // unknown skeleton ends up with none.
        DefineSkeleton(skeleton, states);
        // m_type moves on to the newest type with each call; an earlier mode is then reached only
        // through the reference returned for it.
        m_type = Keep(MakeType(
            Mode("foot", "<skeleton type=\"stringlist\">skeleton, " + skeleton + "</skeleton>" + body)));
        return *m_type->GetMode(0);
    }
    // Keeps the type alive for the test.
    RMEntityUnitType* Keep(std::unique_ptr<RMEntityUnitType> type)
    {
        // Growing the vector moves the owning pointers and not the types, so pointers and
        // references given out before stay valid.
        m_types.push_back(std::move(type));
        return m_types.back().get();
    }
    // The only action of the type in the mode.
    static const RMUnitAction& Only(const RMUnitMode& mode, int32_t type)
    {
        // The count is checked along with the action, so that a run which ended up as two actions
        // is reported instead of passing on the first one.
        EXPECT_EQ(1u, mode.actions[static_cast<size_t>(type)].size());
        return *mode.actions[static_cast<size_t>(type)].front();
    }

    std::vector<std::unique_ptr<RMEntityUnitType>> m_types;
    RMEntityUnitType* m_type = nullptr;
    // Number of the next skeleton name: the first call defines bones0, the second bones1.
    int32_t m_skeletons = 0;
};

TEST_F(RMUnitModeTest, ShouldRunNamedStatesUpToTheNextNamedOne)
{
    // Idle covers states 0 to 2, as the named state 3 ends its run, and lasts 1 + 2 + 4 = 7. Walk
    // covers states 3 and 4.
    const RMUnitMode& mode =
        FootModeOf({{"Idle", 1.0f}, {"", 2.0f}, {"", 4.0f}, {"Walk", 8.0f}, {"", 16.0f}});
    const RMUnitAction& idle = Only(mode, RMUnitAction::Idle);
    EXPECT_EQ(0, idle.firststate);
    EXPECT_EQ(2, idle.laststate);
    EXPECT_FLOAT_EQ(7.0f, idle.totalDuration);
    EXPECT_TRUE(idle.looping);
    const RMUnitAction& walk = Only(mode, RMUnitAction::Walk);
    EXPECT_EQ(3, walk.firststate);
    EXPECT_EQ(4, walk.laststate);
    // A run ending at an unnamed last state leaves that state's duration out.
    EXPECT_FLOAT_EQ(8.0f, walk.totalDuration);
}

TEST_F(RMUnitModeTest, ShouldMakeANamedLastStateAOneStateAction)
{
    // Dead is both named and last, so its run starts and ends at state 2. Its own duration of 5
    // counts, unlike that of an unnamed state that ends the skeleton.
    const RMUnitMode& mode = FootModeOf({{"Dying", 1.0f}, {"", 2.0f}, {"Dead", 5.0f}});
    const RMUnitAction& dying = Only(mode, RMUnitAction::Dying);
    EXPECT_EQ(0, dying.firststate);
    EXPECT_EQ(1, dying.laststate);
    EXPECT_FALSE(dying.looping);
    const RMUnitAction& dead = Only(mode, RMUnitAction::Dead);
    EXPECT_EQ(2, dead.firststate);
    EXPECT_EQ(2, dead.laststate);
    EXPECT_FLOAT_EQ(5.0f, dead.totalDuration);
}

TEST_F(RMUnitModeTest, ShouldLeaveLeadingUnnamedStatesOutOfEveryAction)
{
    const RMUnitMode& mode = FootModeOf({{"", 1.0f}, {"", 1.0f}, {"Run", 3.0f}, {"", 1.0f}});
    // The actions are summed over the lists of all types, so an action made from the two leading
    // states would show up whatever type it was filed under.
    size_t count = 0;
    for (const Actions& list : mode.actions)
        count += list.size();
    EXPECT_EQ(1u, count);
    const RMUnitAction& run = Only(mode, RMUnitAction::Run);
    EXPECT_EQ(2, run.firststate);
    EXPECT_EQ(3, run.laststate);
}

TEST_F(RMUnitModeTest, ShouldKeepRunsWithVariantsApartAndLandRunsWithoutOnOneAction)
{
    // The arguments after the duration are variant, next name and weight. The weights 1 and 3 add
    // up to 4 and are stored as running shares, so variant a ends at 1 / 4 = 0.25.
    const RMUnitMode& withVariants =
        FootModeOf({{"Idle", 1.0f, "a", "", 1.0f}, {"", 1.0f}, {"Idle", 1.0f, "b", "", 3.0f}, {"", 1.0f}});
    ASSERT_EQ(2u, withVariants.actions[RMUnitAction::Idle].size());
    EXPECT_EQ("a", withVariants.actions[RMUnitAction::Idle][0]->variant);
    EXPECT_EQ(1, withVariants.actions[RMUnitAction::Idle][0]->laststate);
    EXPECT_EQ("b", withVariants.actions[RMUnitAction::Idle][1]->variant);
    EXPECT_FLOAT_EQ(0.25f, withVariants.actions[RMUnitAction::Idle][0]->weight);

    // Both runs are Idle without a variant, so the second takes over the action of the first: it
    // ends with states 2 to 3 instead of 0 to 1, and the list keeps one entry.
    const RMUnitMode& without = FootModeOf({{"Idle", 1.0f}, {"", 1.0f}, {"Idle", 1.0f}, {"", 1.0f}});
    const RMUnitAction& idle = Only(without, RMUnitAction::Idle);
    EXPECT_EQ(2, idle.firststate);
    EXPECT_EQ(3, idle.laststate);
}

TEST_F(RMUnitModeTest, ShouldTakeTransitionsFromTheNextName)
{
    // The fourth value is the next name, which turns the Idle run into a transition to Walk. Its
    // weight was given as 0 and still reads 1.
    const RMUnitMode& mode = FootModeOf({{"Idle", 1.0f, "", "Walk"}, {"Walk", 1.0f}});
    const RMUnitAction& start = Only(mode, RMUnitAction::Idle);
    EXPECT_EQ(RMUnitAction::Walk, start.nextactiontype);
    EXPECT_FLOAT_EQ(1.0f, start.weight);
    // The type's one Idle action is a transition, and a random pick does not choose those, so
    // nothing is left to pick.
    EXPECT_EQ(nullptr, m_type->PickRandomAction(0, RMUnitAction::Idle));
}

// The three vectors run in parallel: entry i of each belongs to action i, so they must have the
// same length.
struct WeightCase
{
    const char* name;
    std::vector<float> given;
    std::vector<int32_t> nextTypes;
    std::vector<float> expected;
};

class RMUnitModeWeightTest : public testing::TestWithParam<WeightCase>
{
};

TEST_P(RMUnitModeWeightTest, ShouldMakeWeightsCumulative)
{
    Actions list;
    for (size_t i = 0; i < GetParam().given.size(); ++i)
    {
        list.push_back(std::make_unique<RMUnitAction>(RMUnitAction::Idle, "", GetParam().nextTypes[i], ""));
        list.back()->weight = GetParam().given[i];
    }
    // The weights are rewritten in place and the order of the list is kept, which lets the results
    // be compared by index.
    RMUnitMode::NormaliseActionWeights(list);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_FLOAT_EQ(GetParam().expected[i], list[i]->weight) << i;
}

// OneOneTwo sums to 4, giving 1/4, 2/4 and 4/4. AllZero has no sum to divide by and gets equal
// shares. In WithTransition the middle action leads to type 3, so its 5 stays out of the sum 1 + 3
// = 4 and its weight becomes 1; the others end at 1/4 and 4/4.
INSTANTIATE_TEST_SUITE_P(
    Weights, RMUnitModeWeightTest,
    testing::Values(WeightCase{"OneOneTwo", {1, 1, 2}, {-1, -1, -1}, {0.25f, 0.5f, 1.0f}},
                    WeightCase{"AllZero", {0, 0, 0}, {-1, -1, -1}, {1 / 3.0f, 2 / 3.0f, 1.0f}},
                    WeightCase{"WithTransition", {1, 5, 3}, {-1, 3, -1}, {0.25f, 1.0f, 1.0f}}),
    [](const testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });

TEST_F(RMUnitModeTest, ShouldFindActionsWithEmptyVariantsMatchingAny)
{
    RMUnitMode mode(0);
    // The two variants differ only in letter case, which the look-up ignores, so the next action
    // type is what tells these actions apart. The first reference outlives the second call because
    // the lists hold pointers to the actions.
    RMUnitAction& plain = mode.AddAction(RMUnitAction::Idle, "Calm", RMUnitAction::None, "");
    RMUnitAction& toWalk = mode.AddAction(RMUnitAction::Idle, "calm", RMUnitAction::Walk, "Slow");
    // An empty variant matches any, but the next action type must match exactly: None finds the
    // plain action and never stands for "any next action".
    EXPECT_EQ(&plain, mode.FindAction(RMUnitAction::Idle, "", RMUnitAction::None, ""));
    EXPECT_EQ(&plain, mode.FindAction(RMUnitAction::Idle, "CALM", RMUnitAction::None, ""));
    EXPECT_EQ(&toWalk, mode.FindAction(RMUnitAction::Idle, "", RMUnitAction::Walk, ""));
    EXPECT_EQ(&toWalk, mode.FindAction(RMUnitAction::Idle, "calm", RMUnitAction::Walk, "slow"));
    EXPECT_EQ(nullptr, mode.FindAction(RMUnitAction::Idle, "tense", RMUnitAction::None, ""));
    EXPECT_EQ(nullptr, mode.FindAction(RMUnitAction::Idle, "", RMUnitAction::Walk, "fast"));
    EXPECT_EQ(nullptr, mode.FindAction(RMUnitAction::Run, "", RMUnitAction::None, ""));
    EXPECT_EQ(nullptr, mode.FindAction(RMUnitAction::None, "", RMUnitAction::None, ""));
}

TEST_F(RMUnitModeTest, ShouldReadTheModeKeys)
{
    // Both weapons entries name the place "right", and the later one replaces the earlier. A
    // blockshape without a stance fills shape 0, and the combat stance fills shape 1. Names are
    // written in mixed case on purpose of the check that case does not matter.
    m_type = Keep(MakeType(
        Mode("foot", "<skintex>skin.png</skintex><bumptex>bump.png</bumptex><bloodtex>blood.png</bloodtex>"
                     "<widetexture>true</widetexture>"
                     "<weapons type=\"stringlist\">sword.png, blade, right</weapons>"
                     "<weapons type=\"stringlist\">axe.png, haft, right</weapons>"
                     "<shieldtype>PELTAST</shieldtype><turnspeed>4</turnspeed>"
                     "<shufflespeed>1.5</shufflespeed><movestyle>Cavalry</movestyle>"
                     "<heightrange type=\"stringlist\">0.9, 1.1</heightrange>"
                     "<blockshape><radius>0.4</radius></blockshape>"
                     "<blockshape stance=\"COMBAT\"><radius>0.5</radius>"
                     "<offset type=\"stringlist\">0.1, 0.2</offset><length>0.7</length></blockshape>"
                     "<blockweight type=\"stringlist\">3, 2, 1</blockweight>"
                     "<meleerange>0.6</meleerange><meleeangle>0.5</meleeangle>"
                     "<soundlayerflags type=\"stringlist\">infantryheavy, Shield</soundlayerflags>")));
    const RMUnitMode& mode = *m_type->GetMode(0);
    EXPECT_EQ("skin.png", mode.skintex);
    EXPECT_EQ("bump.png", mode.bumptex);
    EXPECT_EQ("blood.png", mode.bloodtex);
    EXPECT_TRUE(mode.widetexture);
    ASSERT_EQ(1u, mode.weapons.size());
    // The map is keyed by the third item of the entry; the pair holds the second item first and
    // the texture, given first, second.
    EXPECT_EQ("haft", mode.weapons.at("right").first);
    EXPECT_EQ("axe.png", mode.weapons.at("right").second);
    EXPECT_EQ(RMUnitMode::ShieldPeltast, mode.shieldtype);
    EXPECT_FLOAT_EQ(4.0f, mode.turnspeed);
    EXPECT_FLOAT_EQ(1.5f, mode.shufflespeed);
    EXPECT_EQ(RMUnitMode::MoveCavalry, mode.movestyle);
    EXPECT_FLOAT_EQ(1.1f, mode.heightrange[1]);
    EXPECT_FLOAT_EQ(0.4f, mode.blockshape[0].radius);
    EXPECT_FLOAT_EQ(0.5f, mode.blockshape[1].radius);
    EXPECT_FLOAT_EQ(0.2f, mode.blockshape[1].offset[1]);
    EXPECT_FLOAT_EQ(0.7f, mode.blockshape[1].length);
    EXPECT_FLOAT_EQ(3.0f, mode.blockweight[0]);
    EXPECT_FLOAT_EQ(0.6f, mode.meleerange);
    EXPECT_FLOAT_EQ(0.5f, mode.meleeangle);
    // The names infantryheavy and shield give the bits 1 and 8, combined into one mask.
    EXPECT_EQ(1u | 8u, mode.soundlayerflags);
}

TEST_F(RMUnitModeTest, ShouldStartAtTheDefaults)
{
    // No definition is read here, so these are the values the constructor itself sets; its
    // argument becomes the index.
    const RMUnitMode mode(3);
    EXPECT_EQ(3, mode.index);
    EXPECT_FLOAT_EQ(10.0f, mode.turnspeed);
    EXPECT_FLOAT_EQ(2.0f, mode.shufflespeed);
    EXPECT_EQ(RMUnitMode::MovePlain, mode.movestyle);
    EXPECT_FLOAT_EQ(0.98f, mode.heightrange[0]);
    EXPECT_FLOAT_EQ(1.02f, mode.heightrange[1]);
    EXPECT_FLOAT_EQ(0.3f, mode.blockshape[1].radius);
    EXPECT_FLOAT_EQ(2.0f, mode.blockweight[0]);
    EXPECT_FLOAT_EQ(1.0f, mode.blockweight[2]);
    EXPECT_FLOAT_EQ(0.3f, mode.meleerange);
    EXPECT_FLOAT_EQ(0.94f, mode.meleeangle);
    EXPECT_EQ(nullptr, mode.skeleton);
    EXPECT_TRUE(mode.lod.empty());
}

// Shared by the movement style and the shield tests; in the latter movestyle holds the expected
// shield type.
struct NameCase
{
    const char* text;
    int32_t movestyle;
};

class RMUnitModeMoveStyleTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(RMUnitModeMoveStyleTest, ShouldReadTheMovementStyle)
{
    EXPECT_EQ(GetParam().movestyle, RMBrigadeType::MoveStyleFromName(GetParam().text));
}

// Case is ignored, but the whole name must match: "cavalr" falls back to 0, as do the empty and
// the unknown name.
INSTANTIATE_TEST_SUITE_P(Styles, RMUnitModeMoveStyleTest,
                         testing::Values(NameCase{"vehicle", 1}, NameCase{"SHIP", 2},
                                         NameCase{"Phalangite", 3}, NameCase{"Cavalry", 4}, NameCase{"", 0},
                                         NameCase{"infantry", 0}, NameCase{"cavalr", 0}));

class RMUnitModeShieldTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(RMUnitModeShieldTest, ShouldReadTheShieldType)
{
    EXPECT_EQ(GetParam().movestyle, RMUnitMode::ShieldTypeFromName(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Shields, RMUnitModeShieldTest,
                         testing::Values(NameCase{"normal", 0}, NameCase{"peltast", 1}, NameCase{"sail", 2}));

TEST_F(RMUnitModeTest, ShouldTakeSoundTriggerFramesAtThirtyASecond)
{
    // The first trigger gives both a frame and a time, and the frame wins: 3 frames of 33.333332
    // ms make about 100, and the 7 is ignored. The second has no frame, so its time of 7 is taken
    // as it stands.
    m_type = Keep(MakeType(
        Mode("foot", "<missileimpactsoundtrigger sound=\"ActionArmour\"><frame>3</frame><time>7</time>"
                     "<probability>0.5</probability><soundgroup name=\"clash\"/>"
                     "<flags type=\"stringlist\">shield, cavalry</flags><notflags>forest</notflags>"
                     "</missileimpactsoundtrigger>"
                     "<missileimpactsoundtrigger sound=\"idle\"><time>7</time>"
                     "</missileimpactsoundtrigger>")));
    const RMUnitMode& mode = *m_type->GetMode(0);
    ASSERT_EQ(2u, mode.missileimpactsoundtrigger.size());
    const RMUnitSoundTrigger& first = *mode.missileimpactsoundtrigger[0];
    EXPECT_EQ(RMObjectSoundTypeFromName("actionarmour"), first.sound);
    // This comparison is exact, so it also holds the reader to this factor in float arithmetic;
    // the next one only asks for roughly 100.
    EXPECT_EQ(3.0f * 33.333332f, first.time);
    EXPECT_NEAR(100.0f, first.time, 1e-4f);
    EXPECT_FLOAT_EQ(0.5f, first.probability);
    // Shield is 8 and cavalry 32; forest, 256, goes into the separate mask of notflags.
    EXPECT_EQ(8 | 32, first.flags);
    EXPECT_EQ(256, first.notflags);
    ASSERT_EQ(1u, first.soundgroups.size());
    // The trigger refers by name to a sound group that the base fixture loaded before any type was
    // read.
    EXPECT_EQ("clash", first.soundgroups[0]->GetName());
    EXPECT_FLOAT_EQ(7.0f, mode.missileimpactsoundtrigger[1]->time);
    EXPECT_FLOAT_EQ(1.0f, mode.missileimpactsoundtrigger[1]->probability);
}

TEST_F(RMUnitModeTest, ShouldKeepTheFirstLevelsOfDetailWhenReadAgain)
{
    // The meshes are defined first so that the levels can find them by name while the type is
    // read.
    DefineType("objectmesh", "near");
    DefineType("objectmesh", "far");
    m_type = Keep(MakeType(Mode("foot", "<lod type=\"stringlist\">0, objectmesh, near</lod>"
                                        "<lod type=\"stringlist\">20, objectmesh, far</lod>")));
    const RMUnitMode& mode = *m_type->GetMode(0);
    ASSERT_EQ(2u, mode.lod.size());
    EXPECT_FLOAT_EQ(20.0f, mode.lod[1]->distance);
    EXPECT_NE(nullptr, mode.lod[1]->mesh);
    // The mode already has levels, so the new one at distance 5 is not taken: there are still two,
    // the first at 0. The reference to the mode stays in use across the reload.
    Reload(*m_type, Mode("foot", "<lod type=\"stringlist\">5, objectmesh, far</lod>"));
    ASSERT_EQ(2u, mode.lod.size());
    EXPECT_FLOAT_EQ(0.0f, mode.lod[0]->distance);
}

TEST_F(RMUnitModeTest, ShouldLeaveAModeWithoutAKnownSkeletonWithoutOne)
{
    // An unknown skeleton name does not make the reading fail; the mode is still made, with a null
    // skeleton that its users have to expect.
    m_type = Keep(MakeType(Mode("foot", "<skeleton type=\"stringlist\">skeleton, missing</skeleton>")));
    EXPECT_EQ(nullptr, m_type->GetMode(0)->skeleton);
}
} // namespace
