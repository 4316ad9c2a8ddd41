// Tests of the skeleton type: what its definition gives, and the counts checked against the lists.
#include "vx5/3d/VX5EntitySkeletonType.h"

#include "support/ConfigTestSupport.h"
#include "support/MeshTestApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Loads types from definition text. The application is not initialised here, since reading a
// definition needs no device.
class VX5EntitySkeletonTypeTest : public testing::Test
{
protected:
    // Errors of the definition come out of the type's constructor, so they pass through Load to
    // the caller.
    std::unique_ptr<VX5EntitySkeletonType> Load(const std::string& xml)
    {
        auto node = app.Definition(xml);
        return std::make_unique<VX5EntitySkeletonType>(&app, node.get());
    }

    MeshTestApplication app;
};

// Two bones and two states that between them use every array. The second state's tag is written in
// other letter case and must still be found, and the second rest offset differs from the first by
// a translation of 1 in y.
const char* const TwoBones = R"(<animlength>2.5</animlength><numbones>2</numbones>
<restoffsets type="stringlist">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1,  1,0,0,0, 0,1,0,0, 0,0,1,0, 0,1,0,1</restoffsets>
<skeletonstate><duration>-1.5</duration><name>walk</name><variant>a</variant><nextname>run</nextname>
<nextvariant>b</nextvariant><looping>false</looping><probabilityweight>0.25</probabilityweight>
<positions type="stringlist">0,0,0, 1,2,3</positions><quaternions type="stringlist">0,0,0,1, 0,0,0,1</quaternions></skeletonstate>
<SkeletonState><duration>2</duration><scalings type="stringlist">1,1,1, 2,2,2</scalings>
<matrices type="stringlist">1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1, 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1</matrices></SkeletonState>)";

TEST_F(VX5EntitySkeletonTypeTest, ShouldReadTheBonesAndTheStatesInOrder)
{
    auto type = Load(TwoBones);
    EXPECT_EQ(2.5f, type->GetAnimLength());
    ASSERT_EQ(2u, type->GetNumBones());
    ASSERT_EQ(2u, type->GetRestOffsets().size());
    // Row 3, column 1 of the second bone is the thirtieth value of the list: 16 for the first
    // bone, then the fourteenth of the next sixteen. A wrong stride or a transposed read would
    // give 0 here.
    EXPECT_EQ(1.0f, type->GetRestOffsets()[1].m[3][1]);
    ASSERT_EQ(2u, type->GetStates().size());

    const VX5SkeletonState& walk = *type->GetStates()[0];
    EXPECT_EQ(1.5f, walk.GetDuration()) << "a negative duration is kept positive";
    ASSERT_NE(nullptr, walk.GetNames());
    EXPECT_EQ("walk", walk.GetNames()->name);
    EXPECT_EQ("a", walk.GetNames()->variant);
    EXPECT_EQ("run", walk.GetNames()->nextName);
    EXPECT_EQ("b", walk.GetNames()->nextVariant);
    EXPECT_FALSE(walk.GetNames()->looping);
    EXPECT_EQ(0.25f, walk.GetNames()->probabilityWeight);
    // Arrays are flat lists over all bones: 2 * 3 positions, 2 * 4 quaternions and, in the second
    // state, 2 * 16 matrix values.
    EXPECT_EQ(6u, walk.GetPositions().size());
    EXPECT_EQ(8u, walk.GetQuaternions().size());
    // An array that the definition does not give stays empty; it is not filled with defaults.
    EXPECT_TRUE(walk.GetScalings().empty());

    const VX5SkeletonState& second = *type->GetStates()[1];
    // Code that reads the names has to check for null first, as it is the name that brings the
    // record into being.
    EXPECT_EQ(nullptr, second.GetNames()) << "no name, no name record";
    EXPECT_EQ(6u, second.GetScalings().size());
    EXPECT_EQ(32u, second.GetMatrices().size());
    EXPECT_TRUE(second.GetPositions().empty());
}

TEST_F(VX5EntitySkeletonTypeTest, ShouldReadTheBraceTextFormToo)
{
    // The same content as nested braces. The lists carry no type attribute here and must still be
    // split at their commas.
    auto file = MemoryFile("class = skeleton\ntype = bones\nnumbones = 1\n"
                           "restoffsets = 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,4,1\n"
                           "skeletonstate = @{\n\tduration = 2\n\tpositions = 1, 2, 3\n}\n");
    VX5ConfigNode node(&app, std::string());
    // The legacy flag is passed for this form of text; the assertion keeps a failed load from
    // showing up later as an empty type.
    ASSERT_EQ(1u, node.Load(file.get(), "entity", VX5ConfigNode::LoadAcceptLegacy));
    VX5EntitySkeletonType type(&app, &node);
    ASSERT_EQ(1u, type.GetRestOffsets().size());
    // Row 3, column 2 is the fifteenth value, the 4 near the end of the list.
    EXPECT_EQ(4.0f, type.GetRestOffsets()[0].m[3][2]);
    ASSERT_EQ(1u, type.GetStates().size());
    EXPECT_EQ(2.0f, type.GetStates()[0]->GetDuration());
    EXPECT_EQ((std::vector<float>{1, 2, 3}), type.GetStates()[0]->GetPositions());
}

TEST_F(VX5EntitySkeletonTypeTest, ShouldKeepTheDefaultsOfANamedStateThatGivesNothingElse)
{
    auto type = Load("<skeletonstate><name>idle</name></skeletonstate>");
    ASSERT_EQ(1u, type->GetStates().size());
    // The pointer may be followed without a check because the definition gives a name.
    const VX5SkeletonState::Names& names = *type->GetStates()[0]->GetNames();
    // Looping is on unless the definition turns it off, as the walk state above does.
    EXPECT_TRUE(names.looping);
    EXPECT_EQ(0.0f, names.probabilityWeight);
    EXPECT_EQ(0.0f, type->GetStates()[0]->GetDuration());
}

TEST_F(VX5EntitySkeletonTypeTest, ShouldBeOfItsClassIdsAndMakeSkeletons)
{
    // A null definition is accepted and leaves a type without bones or states.
    VX5EntitySkeletonType type(&app, nullptr);
    // The type answers to its own id and to that of its base, but not to that of a sibling such as
    // the mesh.
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("SKEL")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type.IsKindOf(VX5FourCC("MESH")));
    EXPECT_EQ(0u, type.GetNumBones());
    EXPECT_TRUE(type.GetRestOffsets().empty());
    // Must come before the skeleton is made, since its destructor gives this use back. The pointer
    // is declared after the type, so the skeleton goes first.
    type.IncrementUseCount();
    std::unique_ptr<VX5EntityBase> skeleton(type.CreateEntity());
    EXPECT_NE(nullptr, dynamic_cast<VX5EntitySkeleton*>(skeleton.get()));
}

TEST_F(VX5EntitySkeletonTypeTest, ShouldNotReadRestOffsetsWithoutBones)
{
    // The list would be complete for one bone, but without a count the number of bones is 0 and
    // the list is passed over without an error.
    auto type = Load(R"(<restoffsets type="stringlist">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1</restoffsets>)");
    EXPECT_TRUE(type->GetRestOffsets().empty());
}

TEST_F(VX5EntitySkeletonTypeTest, ShouldMakeNoMoreRoomThanTheStatesNeed)
{
    // The count given is not believed: the states found in the definition decide. Making room for
    // four billion of them would exhaust the memory.
    auto type =
        Load("<numstates>4000000000</numstates><skeletonstate><duration>1</duration></skeletonstate>");
    EXPECT_EQ(1u, type->GetStates().size());
}

// A definition with one list too short, and the exact message that refuses it.
struct ShortListCase
{
    const char* name;
    const char* xml;
    const wchar_t* message;
};

class VX5EntitySkeletonTypeShortLists : public VX5EntitySkeletonTypeTest,
                                        public testing::WithParamInterface<ShortListCase>
{
};

TEST_P(VX5EntitySkeletonTypeShortLists, ShouldRefuseAListShorterThanTheBonesNeed)
{
    // The loaded type is thrown away, as the constructor is expected to throw before there is one.
    EXPECT_EQ(GetParam().message, ThrownMessage([&] { Load(GetParam().xml); }));
}

// The number wanted is the bone count times the values per bone: 16 for rest offsets and matrices,
// 3 for positions and scalings, 4 for quaternions. The huge count needs the product in 64 bits:
// 4294967295 * 16 = 68719476720, where 32 bits would give 4294967280.
INSTANTIATE_TEST_SUITE_P(
    Lists, VX5EntitySkeletonTypeShortLists,
    testing::Values(
        ShortListCase{"RestOffsets",
                      R"(<numbones>2</numbones><restoffsets type="stringlist">1,0,0,0</restoffsets>)",
                      L"Error loading definition. \"restoffsets\" holds 4 values, 32 wanted."},
        ShortListCase{
            "HugeBoneCount",
            R"(<numbones>4294967295</numbones><restoffsets type="stringlist">1,0,0,0</restoffsets>)",
            L"Error loading definition. \"restoffsets\" holds 4 values, 68719476720 wanted."},
        ShortListCase{
            "Positions",
            R"(<numbones>2</numbones><skeletonstate><positions type="stringlist">1,2,3</positions></skeletonstate>)",
            L"Error loading definition. \"positions\" holds 3 values, 6 wanted."},
        ShortListCase{
            "Scalings",
            R"(<numbones>1</numbones><skeletonstate><scalings type="stringlist">1,2</scalings></skeletonstate>)",
            L"Error loading definition. \"scalings\" holds 2 values, 3 wanted."},
        ShortListCase{
            "Quaternions",
            R"(<numbones>1</numbones><skeletonstate><quaternions type="stringlist">0,0,1</quaternions></skeletonstate>)",
            L"Error loading definition. \"quaternions\" holds 3 values, 4 wanted."},
        ShortListCase{
            "Matrices",
            R"(<numbones>1</numbones><skeletonstate><matrices type="stringlist">1,0,0,0</matrices></skeletonstate>)",
            L"Error loading definition. \"matrices\" holds 4 values, 16 wanted."}),
    [](const testing::TestParamInfo<ShortListCase>& info) { return std::string(info.param.name); });
} // namespace
