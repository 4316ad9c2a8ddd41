// Tests of the skeleton: stepping through the states, the numbered variables, the bone matrices
// (checked against hand-computed values) and their upload as vertex-program constants.
#include "vx5/3d/VX5EntitySkeleton.h"

#include "support/MeshTestApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Sixteen values in row order, with the translation in the last row. RestOffsetComesFirst relies
// on this: its 5 is the fifteenth value and comes out in the fourth column of the third row.
const std::string Identity = "1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1";

// A definition of one bone at rest with the identity and the states given.
std::string OneBone(const std::string& states, const std::string& rest = Identity)
{
    // One bone takes exactly one matrix of sixteen values. The list and the count must change
    // together, because a list shorter than the bones need is refused at load.
    return "<numbones>1</numbones><restoffsets type=\"stringlist\">" + rest + "</restoffsets>" + states;
}

// The duration is in seconds while Think takes milliseconds, so State(1) lasts for a Think(1000).
std::string State(float duration, const std::string& arrays = "")
{
    return "<skeletonstate><duration>" + std::to_string(duration) + "</duration>" + arrays +
           "</skeletonstate>";
}

// Holds one skeleton with its type and application. Tests go through Make, which keeps the use
// count and the order of destruction right.
class VX5EntitySkeletonTest : public testing::Test
{
protected:
    // The assertion stops a test before its body when the application does not start, so no test
    // runs against a half-made device.
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    // Builds type and skeleton from the definition text. The reference returned is good only until
    // the next Make, which destroys the skeleton behind it.
    VX5EntitySkeleton& Make(const std::string& xml)
    {
        auto node = app.Definition(xml);
        skeleton.reset(); // it returns its use to the old type
        // The assignment destroys the previous type, which is why the skeleton that refers to it
        // had to go first.
        type = std::make_unique<VX5EntitySkeletonType>(&app, node.get());
        // The type name is not decoration: the error about missing states prints it as "Skeleton:
        // walker".
        type->SetSpec(VX5EntitySpec{.className = "skeleton", .typeName = "walker"});
        // Counts the use that the skeleton gives back when it is destroyed. Without this the count
        // would be returned once more than it was taken.
        type->IncrementUseCount();
        // CreateEntity hands over a plain pointer that the caller owns. The static cast rests on
        // this type making skeletons, which the type's own tests check with a dynamic_cast.
        skeleton.reset(static_cast<VX5EntitySkeleton*>(type->CreateEntity()));
        return *skeleton;
    }

    // Members are destroyed in reverse order: the skeleton first, then its type, then the
    // application both depend on. Keep the declarations in this order.
    MeshTestApplication app;
    std::unique_ptr<VX5EntitySkeletonType> type;
    std::unique_ptr<VX5EntitySkeleton> skeleton;
};

// One run of playback: the states and steps that go in, and the position, blend and mode expected
// afterwards.
struct StepCase
{
    const char* name;
    // 0 is stopped, 1 plays once, 2 loops.
    int32_t mode;
    // Seconds, one state for each entry.
    std::vector<float> durations;
    std::vector<float> steps; // milliseconds
    uint32_t current;
    uint32_t next;
    // The share of the current state's duration that has passed: 500 ms into a state of one second
    // is 0.5.
    float blend;
    int32_t modeAfter;
};

class VX5EntitySkeletonSteps : public VX5EntitySkeletonTest, public testing::WithParamInterface<StepCase>
{
};

// The checks look only at the end of the run, so a case with several steps also proves that the
// time left over from one step is carried into the next.
TEST_P(VX5EntitySkeletonSteps, ShouldMoveThroughTheStatesByTheirDurations)
{
    std::string states;
    for (float duration : GetParam().durations)
        states += State(duration);
    VX5EntitySkeleton& bones = Make(OneBone(states));
    // Set before the first step, since a new skeleton starts in play-once and would otherwise run
    // every case that way.
    bones.SetPlayMode(GetParam().mode);
    for (float step : GetParam().steps)
        bones.Think(step);
    EXPECT_EQ(GetParam().current, bones.GetCurrentState());
    EXPECT_EQ(GetParam().next, bones.GetNextState());
    EXPECT_NEAR(GetParam().blend, bones.GetBlend(), 1e-5f);
    EXPECT_EQ(GetParam().modeAfter, bones.GetPlayMode());
    // This holds for the stopped case too, so Think computes dirty bones even when it does not
    // advance the time.
    EXPECT_FALSE(bones.IsDirty()) << "the bones were computed";
}

// In the loop case 2500 ms uses up states 0 and 1 and leaves 500 ms in state 2, whose next state
// wraps to 0. Playing once ends at the same place, but next stays 2 and the mode drops to 0, so a
// further 700 ms changes nothing. With a zero duration in the middle, state 0 takes 1000 of the
// 1500 ms and state 1 then holds for good, with a blend of 0 instead of a division by zero. Small
// steps add up to 1200 ms: two states of 500 ms, then 200 / 500 = 0.4.
INSTANTIATE_TEST_SUITE_P(
    Play, VX5EntitySkeletonSteps,
    testing::Values(StepCase{"LoopWrapsToTheFirstState", 2, {1, 1, 1}, {2500}, 2, 0, 0.5f, 2},
                    StepCase{"PlayOnceStopsOnTheLast", 1, {1, 1, 1}, {2500}, 2, 2, 0.5f, 0},
                    StepCase{"PlayOnceStaysStopped", 1, {1, 1, 1}, {2500, 700}, 2, 2, 0.5f, 0},
                    StepCase{"AZeroDurationIsNeverLeft", 2, {1, 0, 1}, {1500, 5000}, 1, 2, 0.0f, 2},
                    StepCase{"StoppedDoesNotMove", 0, {1, 1}, {500}, 0, 0, 0.0f, 0},
                    StepCase{"SmallSteps", 2, {0.5f, 0.5f, 0.5f}, {400, 400, 400}, 2, 0, 0.4f, 2}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(VX5EntitySkeletonTest, ShouldStartPlayingOnceAtTheFirstStateWithItsBonesToCompute)
{
    VX5EntitySkeleton& bones = Make(OneBone(State(1) + State(1)));
    EXPECT_EQ(VX5EntitySkeleton::PlayOnce, bones.GetPlayMode());
    EXPECT_EQ(0u, bones.GetCurrentState());
    EXPECT_EQ(0.0f, bones.GetStateTime());
    EXPECT_TRUE(bones.IsDirty());
    // Asking for the matrices computes them when they are dirty, so the flag has to be read once
    // before this call and once after it.
    ASSERT_NE(nullptr, bones.GetBoneMatrices());
    EXPECT_FALSE(bones.IsDirty());
}

TEST_F(VX5EntitySkeletonTest, ShouldAnswerAndTakeItsNumberedVariables)
{
    // The two durations differ so that variable 517 shows which state it was read from.
    VX5EntitySkeleton& bones = Make(OneBone(State(1.5f) + State(2)));
    int32_t number = -1;
    float value = -1.0f;
    ASSERT_TRUE(bones.GetIntProperty(512, number));
    EXPECT_EQ(1, number);
    ASSERT_TRUE(bones.GetFloatProperty(517, value));
    EXPECT_EQ(1.5f, value);

    // Clears the dirty flag, which a new skeleton has set. Otherwise the check below that writing
    // 512 leaves the bones alone could not tell anything.
    bones.GetBoneMatrices();
    bones.SetPlayMode(VX5EntitySkeleton::Loop);
    ASSERT_TRUE(bones.GetIntProperty(512, number));
    EXPECT_EQ(0, number) << "only play-once counts as 1";
    EXPECT_TRUE(bones.SetIntProperty(512, 0));
    EXPECT_EQ(VX5EntitySkeleton::PlayOnce, bones.GetPlayMode()) << "any write restarts play-once";
    EXPECT_FALSE(bones.IsDirty()) << "512 does not move the bones";

    // From here the writes are made together and read back afterwards, which also shows that none
    // of them disturbs another. 514 is the current state, 515 the next one and 516 the blend.
    EXPECT_TRUE(bones.SetFloatProperty(513, 0.75f));
    EXPECT_TRUE(bones.IsDirty());
    EXPECT_TRUE(bones.SetIntProperty(514, 1));
    EXPECT_TRUE(bones.SetIntProperty(515, 0));
    EXPECT_TRUE(bones.SetFloatProperty(516, 0.25f));
    ASSERT_TRUE(bones.GetFloatProperty(513, value));
    EXPECT_EQ(0.75f, value);
    ASSERT_TRUE(bones.GetIntProperty(514, number));
    EXPECT_EQ(1, number);
    ASSERT_TRUE(bones.GetIntProperty(515, number));
    EXPECT_EQ(0, number);
    ASSERT_TRUE(bones.GetFloatProperty(516, value));
    EXPECT_EQ(0.25f, value);
    // 517 follows 514: with state 1 current it gives that state's duration, 2, where it gave 1.5
    // before.
    ASSERT_TRUE(bones.GetFloatProperty(517, value));
    EXPECT_EQ(2.0f, value);

    // The write of a state number is not checked against the number of states. Reading 517 then
    // still succeeds and answers 0.
    EXPECT_TRUE(bones.SetIntProperty(514, 7));
    ASSERT_TRUE(bones.GetFloatProperty(517, value));
    EXPECT_EQ(0.0f, value) << "no such state";
    EXPECT_FALSE(bones.SetFloatProperty(517, 1.0f)) << "not writable";
    // 518 and 511 lie just outside the range 512 to 517, so these two lines fix both of its ends.
    EXPECT_FALSE(bones.GetIntProperty(518, number));
    EXPECT_FALSE(bones.SetFloatProperty(511, 1.0f));
}

// One bone blended between two states, with the rest offset and the arrays of each state given as
// definition text.
struct BoneCase
{
    const char* name;
    std::string rest;
    std::string first;  // arrays of the current state
    std::string second; // arrays of the next state
    float blend;
    // The first three rows of the transposed matrix, row by row, so elements 3, 7 and 11 are the
    // translation. The fourth row is constant and is not checked.
    std::vector<float> expected; // three rows of four
};

class VX5EntitySkeletonBones : public VX5EntitySkeletonTest, public testing::WithParamInterface<BoneCase>
{
};

TEST_P(VX5EntitySkeletonBones, ShouldComputeTheTransposedBoneMatrix)
{
    VX5EntitySkeleton& bones =
        Make(OneBone(State(1, GetParam().first) + State(1, GetParam().second), GetParam().rest));
    // Next starts out as 0, the same as the current state. Without this write both sides of the
    // blend would come from the first state and the second would never be used.
    EXPECT_TRUE(bones.SetIntProperty(515, 1));
    EXPECT_TRUE(bones.SetFloatProperty(516, GetParam().blend));
    // The two writes above set the bones dirty, so this call computes with them. No Think is used,
    // as it would move the blend.
    const float* matrix = bones.GetBoneMatrices();
    for (size_t k = 0; k < 12; ++k)
        EXPECT_NEAR(GetParam().expected[k], matrix[k], 1e-5f) << "element " << k;
}

const float H = std::sqrt(0.5f);
// In the order x, y, z, w: a turn by 90 degrees about z has the sine and the cosine of 45 degrees,
// both 0.70710678.
const std::string QuarterTurnZ = "0,0,0.70710678,0.70710678";

// Takes three numbers for each bone; scalings take three as well and quaternions four.
std::string Positions(const std::string& values)
{
    return "<positions type=\"stringlist\">" + values + "</positions>";
}
std::string Quaternions(const std::string& values)
{
    return "<quaternions type=\"stringlist\">" + values + "</quaternions>";
}
std::string Scalings(const std::string& values)
{
    return "<scalings type=\"stringlist\">" + values + "</scalings>";
}

// Positions blend linearly: halfway from 0,0,0 to 2,4,6 is 1,2,3. Scalings do the same, 2,3,4 and
// 4,5,6 giving 3,4,5 on the diagonal, and leave the translation at 1. Halfway between no turn and
// a half turn must come out as a unit quaternion, as the plain average 0,0,0.5,0.5 is too short. A
// quaternion in only one state is left out, even at blend 0. The last two cases fix the order: the
// rest offset is applied first, so its rotation does not turn the position 1,2,3.
INSTANTIATE_TEST_SUITE_P(
    Matrices, VX5EntitySkeletonBones,
    testing::Values(
        BoneCase{"NothingGivenIsTheRestOffset", Identity, "", "", 0.5f, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
        BoneCase{"TranslationGoesIntoTheFourthColumn",
                 Identity,
                 Positions("1,2,3"),
                 Positions("9,9,9"),
                 0.0f,
                 {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3}},
        BoneCase{"PositionsBlend",
                 Identity,
                 Positions("0,0,0"),
                 Positions("2,4,6"),
                 0.5f,
                 {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3}},
        BoneCase{"QuarterTurn",
                 Identity,
                 Quaternions(QuarterTurnZ),
                 Quaternions("0,0,1,0"),
                 0.0f,
                 {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        BoneCase{"HalfWayToAHalfTurnIsAQuarterTurn",
                 Identity,
                 Quaternions("0,0,0,1"),
                 Quaternions("0,0,1,0"),
                 0.5f,
                 {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        BoneCase{"RotationNeedsBothStates",
                 Identity,
                 Quaternions(QuarterTurnZ),
                 "",
                 0.0f,
                 {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
        BoneCase{"ScalingMultipliesTheDiagonal",
                 Identity,
                 Scalings("2,3,4") + Positions("1,0,0"),
                 Scalings("4,5,6") + Positions("1,0,0"),
                 0.5f,
                 {3, 0, 0, 1, 0, 4, 0, 0, 0, 0, 5, 0}},
        BoneCase{"RestOffsetComesFirst",
                 "1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,5,1",
                 Positions("1,0,0"),
                 Positions("1,0,0"),
                 0.0f,
                 {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 5}},
        BoneCase{"RestRotationThenTranslation",
                 "0,1,0,0, -1,0,0,0, 0,0,1,0, 0,0,0,1",
                 Positions("1,2,3"),
                 Positions("1,2,3"),
                 0.0f,
                 {0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3}}),
    [](const testing::TestParamInfo<BoneCase>& info) { return std::string(info.param.name); });

TEST_F(VX5EntitySkeletonTest, ShouldRefuseToComputeWithoutRestOffsets)
{
    // The huge count loads, as there is no list to measure against it, and the computation then
    // stops at the missing rest offsets.
    VX5EntitySkeleton& bones = Make("<numbones>4000000000</numbones>" + State(1));
    EXPECT_EQ(L"Error updating bone transforms. Transform matrix and rest offsets cannot be NULL.",
              ThrownMessage([&] { bones.Think(10); }));
    // This Make destroys the skeleton behind the first reference, so that one must not be used
    // below this line.
    VX5EntitySkeleton& none = Make(State(1));
    EXPECT_EQ(L"Error updating bone transforms. Transform matrix and rest offsets cannot be NULL.",
              ThrownMessage([&] { none.GetBoneMatrices(); }));
}

TEST_F(VX5EntitySkeletonTest, ShouldRefuseToComputeFromAStateThatDoesNotExist)
{
    VX5EntitySkeleton& bones = Make(OneBone(State(1) + State(1)));
    // The states are numbered 0 and 1, so 2 is the first that does not exist. The write is
    // accepted; only the computation refuses it, naming both states, their number and the type.
    bones.SetIntProperty(515, 2);
    EXPECT_EQ(L"Error updating bone transforms. State1 and State2 must both be defined. (0, 2, Num: 2, "
              L"Skeleton: walker)",
              ThrownMessage([&] { bones.UpdateBoneTransforms(); }));
}

TEST_F(VX5EntitySkeletonTest, ShouldUploadThreeConstantRegistersPerBone)
{
    // The first bone stays at the origin and the second moves by 1,2,3, so the values uploaded
    // tell which bone they belong to.
    VX5EntitySkeleton& bones = Make("<numbones>2</numbones><restoffsets type=\"stringlist\">" + Identity +
                                    "," + Identity + "</restoffsets>" + State(1, Positions("0,0,0, 1,2,3")));
    // Drops the calls made while the device was set up, so that the log holds the upload alone.
    app.Device().GetCallLog().Clear();
    // The arguments are the first register, the first bone and the number of bones. No Think came
    // before, so the upload computes the bones by itself.
    EXPECT_TRUE(bones.UploadBoneMatrices(10, 1, 1));
    EXPECT_EQ((std::vector<std::string>{"SetVertexShaderConstantF 10 3 : 1 0 0 1 0 1 0 2 0 0 1 3"}),
              app.Device().GetCallLog().GetTexts());
    app.Device().GetCallLog().Clear();
    EXPECT_TRUE(bones.UploadBoneMatrices(0, 0, 2));
    ASSERT_EQ(1u, app.Device().GetCallLog().GetTexts().size());
    // A find result of 0 means the text starts with this. Two bones take 2 * 3 = 6 registers in a
    // single call.
    EXPECT_EQ(0u, app.Device().GetCallLog().GetTexts()[0].find("SetVertexShaderConstantF 0 6 : 1 0 0 0 "));
}

TEST_F(VX5EntitySkeletonTest, ShouldRefuseToUploadBonesItDoesNotHave)
{
    VX5EntitySkeleton& bones = Make(OneBone(State(1)));
    EXPECT_EQ(L"Error uploading bone matrices. 1 bones from bone 1 asked for, the skeleton has 1.",
              ThrownMessage([&] { bones.UploadBoneMatrices(0, 1, 1); }));
    // In 32 bits 1 + 4294967295 wraps to 0, which would pass a simple check of first plus count
    // against the number of bones.
    EXPECT_EQ(L"Error uploading bone matrices. 4294967295 bones from bone 1 asked for, the skeleton has 1.",
              ThrownMessage([&] { bones.UploadBoneMatrices(0, 1, 0xFFFFFFFFu); }));
    // Bone 1 is past the end, but with a count of zero that is still allowed.
    EXPECT_TRUE(bones.UploadBoneMatrices(0, 1, 0)) << "nothing asked for";
}

TEST_F(VX5EntitySkeletonTest, ShouldNotUploadWithoutADevice)
{
    // This application is never initialised and so has no device.
    VX5App bare;
    auto node = app.Definition(OneBone(State(1)));
    VX5EntitySkeletonType bareType(&bare, node.get());
    bareType.IncrementUseCount();
    // Declared after its type and therefore destroyed before it, returning the use counted above
    // while the type still exists.
    VX5EntitySkeleton bones(&bareType);
    // The bone asked for exists, so the missing device alone decides the result: false, not an
    // exception.
    EXPECT_FALSE(bones.UploadBoneMatrices(0, 0, 1));
}
} // namespace
