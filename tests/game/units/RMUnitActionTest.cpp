// Tests of the unit actions: action entries, state ranges, "sameas", triggers, sync entries, Describe
// and FindSync.
#include "game/units/RMUnitAction.h"

#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitTypeTestSupport.h"
#include "game/world/RMSoundKeys.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Builds a unit type from XML action entries laid over a small skeleton, so a test can look at the
// actions its foot mode ends up with. The skeleton supplies Idle and Walk by itself; any other
// action a test reads must come from its entries.
class RMUnitActionTest : public RMUnitTypeFixture
{
protected:
    RMUnitActionTest()
    {
        // An unnamed state belongs to the named one before it, so Idle covers states 0 to 1 and
        // Walk 2 to 5. The ranges expected below depend on this layout.
        DefineSkeleton("bones",
                       {{"Idle", 1.0f}, {"", 1.0f}, {"Walk", 1.0f}, {"", 1.0f}, {"", 1.0f}, {"", 1.0f}});
    }
    // The foot mode of a type whose foot mode has the six-state skeleton and the entries.
    const RMUnitMode& FootMode(const std::string& entries)
    {
        // The fixture keeps the type because the returned mode is a reference into it. A second
        // successful call replaces the type, so a mode from an earlier call must not be used after
        // it.
        m_type = MakeType(Mode("foot", "<skeleton type=\"stringlist\">skeleton, bones</skeleton>" + entries));
        return *m_type->GetMode(0);
    }
    // The mode's table is indexed by action type and each slot lists that type's variants in
    // order. The type must have at least one action, since front() needs an entry.
    static const RMUnitAction& First(const RMUnitMode& mode, int32_t type)
    {
        EXPECT_FALSE(mode.actions[static_cast<size_t>(type)].empty());
        return *mode.actions[static_cast<size_t>(type)].front();
    }

    std::unique_ptr<RMEntityUnitType> m_type;
};

// Both bounds are inclusive: 1 and 4 mean the four states 1, 2, 3 and 4.
struct RangeCase
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters and digits.
    const char* name;
    const char* keys;
    int32_t first;
    int32_t last;
};

class RMUnitActionRangeTest : public RMUnitActionTest, public testing::WithParamInterface<RangeCase>
{
};

// The skeleton has no Run state, so the action is created by the entry and its range comes from
// the keys alone, not from an inherited one.
TEST_P(RMUnitActionRangeTest, ShouldReadTheStateRange)
{
    const RMUnitMode& mode =
        FootMode(std::string("<action actiontype=\"Run\">") + GetParam().keys + "</action>");
    const RMUnitAction& run = First(mode, RMUnitAction::Run);
    EXPECT_EQ(GetParam().first, run.firststate);
    EXPECT_EQ(GetParam().last, run.laststate);
}

// The last state is first + numstates - 1: 1 + 4 - 1 = 4. With both keys the count decides, so 2 +
// 2 - 1 = 3 replaces the given 5. "sameas" takes over Walk's 2 to 5, whatever the case of the
// name, but an explicit first state beats it and gives 0 + 1 - 1 = 0. With no key at all the range
// is the single state 0.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RMUnitActionRangeTest,
    testing::Values(RangeCase{"NumStates", "<firststate>1</firststate><numstates>4</numstates>", 1, 4},
                    RangeCase{"LastState", "<firststate>1</firststate><laststate>3</laststate>", 1, 3},
                    RangeCase{"NumStatesWins",
                              "<firststate>2</firststate><laststate>5</laststate><numstates>2</numstates>", 2,
                              3},
                    RangeCase{"SameAs", "<sameas type=\"stringlist\">walk, , , </sameas>", 2, 5},
                    RangeCase{"FirstStateWinsOverSameAs",
                              "<firststate>0</firststate><numstates>1</numstates>"
                              "<sameas type=\"stringlist\">walk, , , </sameas>",
                              0, 0},
                    RangeCase{"Neither", "", 0, 0}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// An entry without a variant changes the Idle the skeleton already made, matched in any case,
// while a new variant name appends another action. Hence two actions in the slot, not three.
TEST_F(RMUnitActionTest, ShouldRefineTheSkeletonsActionAndAddNewVariants)
{
    const RMUnitMode& mode = FootMode("<action actiontype=\"IDLE\"><looping>false</looping><weight>3</weight>"
                                      "<defaultspeed>1.5</defaultspeed><mindist>2</mindist>"
                                      "<thinklikenext>true</thinklikenext></action>"
                                      "<action actiontype=\"Idle\" variant=\"bored\"><weight>1</weight>"
                                      "<firststate>1</firststate><numstates>1</numstates></action>");
    ASSERT_EQ(2u, mode.actions[RMUnitAction::Idle].size());
    const RMUnitAction& idle = *mode.actions[RMUnitAction::Idle][0];
    EXPECT_FALSE(idle.looping);
    // Weights are stored as running shares of the slot's total. With 3 and 1 the total is 4, so
    // the first action holds 3/4 = 0.75 and the second (3 + 1)/4 = 1, which is why the second is
    // not 0.25.
    EXPECT_FLOAT_EQ(0.75f, idle.weight);
    EXPECT_FLOAT_EQ(1.5f, idle.defaultspeed);
    EXPECT_FLOAT_EQ(2.0f, idle.mindist);
    EXPECT_TRUE(idle.thinklikenext);
    // The entry names no range, so the one from the skeleton stays.
    EXPECT_EQ(1, idle.laststate);
    const RMUnitAction& bored = *mode.actions[RMUnitAction::Idle][1];
    EXPECT_EQ("bored", bored.variant);
    // The variant does not copy the plain action's looping, which was set to false above.
    EXPECT_TRUE(bored.looping);
    EXPECT_FLOAT_EQ(1.0f, bored.weight);
    EXPECT_EQ(1, bored.firststate);
}

// "sameas" is resolved as the entries are read, so the action it names must already exist. The
// same two entries in the opposite order throw instead of being resolved later.
TEST_F(RMUnitActionTest, ShouldCopyTheRangeOfAnEarlierActionOnly)
{
    const RMUnitMode& mode = FootMode("<action actiontype=\"Stop\"><firststate>3</firststate>"
                                      "<laststate>4</laststate></action>"
                                      "<action actiontype=\"Taunt\"><sameas type=\"stringlist\">Stop, , , "
                                      "</sameas></action>");
    EXPECT_EQ(3, First(mode, RMUnitAction::Taunt).firststate);
    EXPECT_EQ(4, First(mode, RMUnitAction::Taunt).laststate);
    EXPECT_THROW(
        FootMode("<action actiontype=\"Taunt\"><sameas type=\"stringlist\">Stop, , , </sameas></action>"
                 "<action actiontype=\"Stop\"><firststate>3</firststate></action>"),
        VX5Exception);
}

// A repeated entry for the same action discards its earlier triggers and sync entries of every
// kind, even those the new entry does not mention.
TEST_F(RMUnitActionTest, ShouldReplaceTriggersAndSyncEntriesOfTheAction)
{
    const RMUnitMode& mode = FootMode(
        "<action actiontype=\"AttackMelee\"><firststate>2</firststate><laststate>3</laststate>"
        "<soundtrigger sound=\"actionweapons\"><frame>2</frame><soundgroup name=\"clash\"/></soundtrigger>"
        "<particletrigger particletype=\"Dust\"><actionstate>1</actionstate><probability>0.5</probability>"
        "<offset type=\"stringlist\">1, 2, 3</offset><numparticles type=\"stringlist\">2, 5</numparticles>"
        "<flags>grassshort</flags></particletrigger>"
        "<syncaction actiontype=\"DefendMelee\" variant=\"low\" nextactiontype=\"Idle\" "
        "skeletontype=\"Bones\">"
        "<pos type=\"stringlist\">0.5, 0</pos><dir type=\"stringlist\">0, -2</dir><frame>15</frame>"
        "</syncaction><syncaction><dir type=\"stringlist\">1, 0</dir></syncaction></action>"
        "<action actiontype=\"AttackMelee\"><soundtrigger sound=\"actionvox\"/></action>");
    const RMUnitAction& attack = First(mode, RMUnitAction::AttackMelee);
    ASSERT_EQ(1u, attack.soundtrigger.size());
    EXPECT_EQ(RMObjectSoundTypeFromName("actionvox"), attack.soundtrigger[0]->sound);
    EXPECT_TRUE(attack.particletrigger.empty());
    EXPECT_TRUE(attack.syncactions.empty());
    // Unlike the lists, the range survives a later entry that leaves it out.
    EXPECT_EQ(2, attack.firststate);
}

TEST_F(RMUnitActionTest, ShouldReadParticleTriggersAndSyncEntries)
{
    // Must be set before the type is read, because the sync times are turned into game days then.
    // Here a day lasts 10 seconds.
    Game().GetGameTime().SetMsecInDay(10000.0f);
    const RMUnitMode& mode = FootMode(
        "<action actiontype=\"AttackMelee\"><firststate>2</firststate><laststate>3</laststate>"
        "<particletrigger particletype=\"Dust\"><actionstate>1</actionstate><probability>0.5</probability>"
        "<offset type=\"stringlist\">1, 2, 3</offset><numparticles type=\"stringlist\">2, 5</numparticles>"
        "<flags>grassshort</flags></particletrigger>"
        "<syncaction actiontype=\"DefendMelee\" variant=\"low\" nextactiontype=\"Idle\" "
        "skeletontype=\"Bones\">"
        "<pos type=\"stringlist\">0.5, 0</pos><dir type=\"stringlist\">0, -2</dir><frame>15</frame>"
        "</syncaction><syncaction><dir type=\"stringlist\">1, 0</dir></syncaction>"
        "<syncaction actiontype=\"Dying\"><dir type=\"stringlist\">3, 4</dir><time>0.5</time></syncaction>"
        "</action>");
    const RMUnitAction& attack = First(mode, RMUnitAction::AttackMelee);
    ASSERT_EQ(1u, attack.particletrigger.size());
    const RMUnitParticleTrigger& dust = *attack.particletrigger[0];
    EXPECT_EQ(RMUnitParticleTrigger::Dust, dust.particletype);
    EXPECT_EQ(1, dust.actionstate);
    EXPECT_FLOAT_EQ(0.5f, dust.probability);
    EXPECT_FLOAT_EQ(3.0f, dust.offset[2]);
    EXPECT_EQ(5, dust.numparticles[1]);
    EXPECT_EQ(64, dust.flags);
    // The entry without an action type adds nothing.
    ASSERT_EQ(2u, attack.syncactions.size());
    const RMUnitActionSync& defend = *attack.syncactions[0];
    EXPECT_EQ(RMUnitAction::DefendMelee, defend.actionType);
    EXPECT_EQ("low", defend.variant);
    EXPECT_EQ(RMUnitAction::Idle, defend.nextActionType);
    // The skeleton type keeps its case, which matters because FindSync compares labels exactly.
    EXPECT_EQ("Bones", defend.label);
    EXPECT_FLOAT_EQ(0.5f, defend.point[0]);
    // Directions are normalised on reading: (0, -2) becomes (0, -1), and (3, 4) of length 5 below
    // begins with 3/5 = 0.6.
    EXPECT_FLOAT_EQ(0.0f, defend.facing[0]);
    EXPECT_FLOAT_EQ(-1.0f, defend.facing[1]);
    // 15 frames at 30 a second are 500 ms, and 500 / 10000 = 0.05 days. The other entry's time of
    // 0.5 is in seconds and comes to the same value.
    EXPECT_FLOAT_EQ(0.05f, defend.time);
    const RMUnitActionSync& dying = *attack.syncactions[1];
    EXPECT_EQ(RMUnitAction::None, dying.nextActionType);
    EXPECT_FLOAT_EQ(0.6f, dying.facing[0]);
    EXPECT_FLOAT_EQ(0.05f, dying.time);
}

// A search value of None leaves that part open, and an entry with an empty label fits any label
// asked for.
TEST_F(RMUnitActionTest, ShouldFindSyncEntriesByTypeAndExactLabel)
{
    RMUnitAction action(RMUnitAction::AttackMelee, "", RMUnitAction::None, "");
    // The returned pointer stays good when the list grows, since each entry is held by its own
    // unique_ptr and only those move.
    auto add = [&action](int32_t type, int32_t next, const char* label)
    {
        action.syncactions.push_back(std::make_unique<RMUnitActionSync>());
        action.syncactions.back()->actionType = type;
        action.syncactions.back()->nextActionType = next;
        action.syncactions.back()->label = label;
        return action.syncactions.back().get();
    };
    const RMUnitActionSync* horse = add(RMUnitAction::Dying, RMUnitAction::None, "horse");
    const RMUnitActionSync* anyPartner = add(RMUnitAction::DefendMelee, RMUnitAction::Idle, "");
    EXPECT_EQ(horse, action.FindSync(RMUnitAction::Dying, RMUnitAction::None, "horse"));
    // The label differs in case alone, and the other entry has a different type, so nothing fits.
    EXPECT_EQ(nullptr, action.FindSync(RMUnitAction::Dying, RMUnitAction::None, "Horse"));
    // With the type left open, the first entry still fails on its label and the second answers
    // through its empty one.
    EXPECT_EQ(anyPartner, action.FindSync(RMUnitAction::None, RMUnitAction::Idle, "Horse"));
    // The entry leads into Idle, yet asking with None as the next type does not exclude it.
    EXPECT_EQ(anyPartner, action.FindSync(RMUnitAction::DefendMelee, RMUnitAction::None, "man"));
    EXPECT_EQ(nullptr, action.FindSync(RMUnitAction::Run, RMUnitAction::None, "man"));
}

struct DescribeCase
{
    int32_t type;
    const char* variant;
    int32_t next;
    const char* nextVariant;
    const char* text;
};

// Describe needs nothing but the action itself, so no application or unit type is set up.
class RMUnitActionDescribeTest : public testing::TestWithParam<DescribeCase>
{
};

TEST_P(RMUnitActionDescribeTest, ShouldNameTheAction)
{
    const RMUnitAction action(GetParam().type, GetParam().variant, GetParam().next, GetParam().nextVariant);
    EXPECT_EQ(GetParam().text, RMUnitAction::Describe(&action));
}

// Each variant follows its own type after a hyphen, but nothing separates the action from the next
// one: type 0 with variant a, then type 3, gives Idle-a followed by Walk. A next type of -1 adds
// nothing, and 31, one past Dance at 30, is named Undefined.
INSTANTIATE_TEST_SUITE_P(Actions, RMUnitActionDescribeTest,
                         testing::Values(DescribeCase{0, "", -1, "", "Idle"},
                                         DescribeCase{0, "a", -1, "", "Idle-a"},
                                         DescribeCase{0, "a", 3, "", "Idle-aWalk"},
                                         DescribeCase{0, "", 3, "slow", "IdleWalk-slow"},
                                         DescribeCase{31, "", -1, "", "Undefined"}));

TEST(RMUnitActionNames, ShouldNameTypesAndKindsAndDescribeNone)
{
    // A null action is allowed and gets a text of its own, distinct from the Undefined of a type
    // out of range.
    EXPECT_EQ("unknown", RMUnitAction::Describe(nullptr));
    EXPECT_EQ(RMUnitAction::AttackMelee, RMUnitAction::ActionTypeFromName("aTTACKmELEE"));
    EXPECT_EQ(RMUnitAction::None, RMUnitAction::ActionTypeFromName(""));
    EXPECT_STREQ("Dance", RMUnitAction::ActionTypeName(30));
    EXPECT_STREQ("Undefined", RMUnitAction::ActionTypeName(-1));
    EXPECT_TRUE(RMUnitAction::LoopingDefault(RMUnitAction::SurrenderIdle));
    EXPECT_FALSE(RMUnitAction::LoopingDefault(RMUnitAction::Stop));
    EXPECT_FALSE(RMUnitAction::LoopingDefault(RMUnitAction::None));
    // The order must follow the numbering of the kinds, and the list must be as long as KindCount,
    // since the loop indexes it by kind.
    const char* kinds[] = {"waveripple", "wavewake", "splash", "blood", "bloodspray", "dust"};
    for (int32_t kind = 0; kind < RMUnitParticleTrigger::KindCount; ++kind)
        EXPECT_STREQ(kinds[kind], RMUnitParticleTrigger::KindName(kind));
    // Past the last kind the answer is null, whereas ActionTypeName gives a text for a type out of
    // range, so callers of KindName have to check.
    EXPECT_EQ(nullptr, RMUnitParticleTrigger::KindName(6));
}
} // namespace
