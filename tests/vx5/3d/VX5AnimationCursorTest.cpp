// Tests of the animation cursor: the state time, the two states and the blend through their numbered
// variables, and the numbers and kinds it leaves to its entity.
#include "vx5/3d/VX5AnimationCursor.h"

#include "vx5/3d/VX5AnimationVariables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
TEST(VX5AnimationCursor, ShouldKeepTheStatesAndTheTimesAsWritten)
{
    VX5AnimationCursor cursor;
    EXPECT_TRUE(cursor.SetInt(VX5AnimationVariableCurrentState, 3));
    // The field is unsigned, so -1 is stored as 0xFFFFFFFF and has to come back as -1. No range
    // check gets in the way.
    EXPECT_TRUE(cursor.SetInt(VX5AnimationVariableNextState, -1));
    EXPECT_TRUE(cursor.SetFloat(VX5AnimationVariableStateTime, 0.25f));
    // A value above 1 is used to show that the blend is not clamped.
    EXPECT_TRUE(cursor.SetFloat(VX5AnimationVariableBlend, 1.5f));
    EXPECT_EQ(3u, cursor.current);
    EXPECT_EQ(0xFFFFFFFFu, cursor.next) << "an index is taken as its bits";
    EXPECT_EQ(0.25f, cursor.stateTime);
    EXPECT_EQ(1.5f, cursor.blend) << "kept as given";

    // Both outputs start at 0, and each expected value differs from what the variable held before,
    // so a read that answers true without writing is caught.
    int32_t number = 0;
    float value = 0.0f;
    ASSERT_TRUE(cursor.GetInt(VX5AnimationVariableCurrentState, number));
    EXPECT_EQ(3, number);
    ASSERT_TRUE(cursor.GetInt(VX5AnimationVariableNextState, number));
    EXPECT_EQ(-1, number);
    ASSERT_TRUE(cursor.GetFloat(VX5AnimationVariableStateTime, value));
    EXPECT_EQ(0.25f, value);
    ASSERT_TRUE(cursor.GetFloat(VX5AnimationVariableBlend, value));
    EXPECT_EQ(1.5f, value);
}

// A number the cursor does not answer in that kind of value.
struct ForeignCase
{
    const char* name;
    uint32_t propertyId;
    // Chooses the pair of methods under test: SetInt and GetInt when true, SetFloat and GetFloat
    // when false.
    bool asInt;
};

class VX5AnimationCursorForeign : public testing::TestWithParam<ForeignCase>
{
};

TEST_P(VX5AnimationCursorForeign, ShouldLeaveOtherNumbersAndKindsUntouched)
{
    VX5AnimationCursor cursor;
    // 7 is neither the 5 that is offered nor the 0 the cursor starts with, so a refused read that
    // still touches its output is noticed.
    int32_t number = 7;
    float value = 7.0f;
    if (GetParam().asInt)
    {
        EXPECT_FALSE(cursor.SetInt(GetParam().propertyId, 5));
        EXPECT_FALSE(cursor.GetInt(GetParam().propertyId, number));
    }
    else
    {
        EXPECT_FALSE(cursor.SetFloat(GetParam().propertyId, 5.0f));
        EXPECT_FALSE(cursor.GetFloat(GetParam().propertyId, value));
    }
    EXPECT_EQ(7, number);
    EXPECT_EQ(7.0f, value);
    // A refused write must not reach any field, not even the one that the number names in the
    // other kind.
    EXPECT_EQ(0u, cursor.current);
    EXPECT_EQ(0u, cursor.next);
    EXPECT_EQ(0.0f, cursor.stateTime);
    EXPECT_EQ(0.0f, cursor.blend);
}

// The cases refuse for three reasons: the number is left to the entity, the number is the cursor's
// but of the other kind, or, as with 600, it is not a cursor number at all.
INSTANTIATE_TEST_SUITE_P(
    Numbers, VX5AnimationCursorForeign,
    testing::Values(ForeignCase{"PlayingIsTheEntitys", VX5AnimationVariablePlaying, true},
                    ForeignCase{"DurationIsTheEntitys", VX5AnimationVariableStateDuration, false},
                    ForeignCase{"StateTimeIsAFloat", VX5AnimationVariableStateTime, true},
                    ForeignCase{"BlendIsAFloat", VX5AnimationVariableBlend, true},
                    ForeignCase{"CurrentStateIsAnInteger", VX5AnimationVariableCurrentState, false},
                    ForeignCase{"NextStateIsAnInteger", VX5AnimationVariableNextState, false},
                    ForeignCase{"AnotherNumber", 600, false}),
    [](const testing::TestParamInfo<ForeignCase>& info) { return std::string(info.param.name); });
} // namespace
