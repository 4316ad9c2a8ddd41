// Tests of the frame's visible ground cover: which placed patches a visible terrain patch lists by
// their type's reach of the camera, the refused type indexes, and the bones let go one frame after
// an instance left the view.
#include "game/scene/RMGroundCoverListing.h"

#include "game/scene/RMGroundCoverType.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float Side = RMGroundCoverListing::PatchSide;

class RMGroundCoverListingTest : public testing::Test
{
protected:
    // A type whose farthest fade end gives it the reach: fade end + a patch + 2.
    RMGroundCoverType& AddType(float fadeEnd, bool enabled = true)
    {
        m_types.push_back(std::make_unique<RMGroundCoverType>(nullptr, nullptr));
        m_types.back()->maxFadeEnd = fadeEnd;
        m_types.back()->enabled = enabled;
        return *m_types.back();
    }
    // A world patch at the grid position holding one placed patch of each type index given.
    RMWorldPatch& AddPatch(uint16_t column, uint16_t row, const std::vector<uint32_t>& types)
    {
        m_patches.push_back(std::make_unique<RMWorldPatch>(nullptr, column, row));
        for (const uint32_t type : types)
        {
            RMWorldPatch::GroundCoverBlock block;
            block.type = type;
            block.instances.emplace_back();
            block.instances.back().typeIndex = type;
            m_patches.back()->GetGroundCover().push_back(std::move(block));
        }
        return *m_patches.back();
    }
    static RMGroundCoverInstance& Instance(RMWorldPatch& patch, size_t block = 0)
    {
        return patch.GetGroundCover()[block].instances.front();
    }
    // One frame: each patch listed with the camera at the position.
    void Frame(const std::vector<RMWorldPatch*>& patches, const VX5Vector3D& camera, float bias = 0.0f)
    {
        RMGroundCoverListing listing(m_lists, m_buffer);
        listing.Begin();
        for (RMWorldPatch* patch : patches)
            listing.ListPatch(*patch, camera, m_types, bias);
        listing.End();
    }
    std::vector<RMGroundCoverInstance*>& Current(uint32_t type)
    {
        return RMGroundCoverListing::List(m_lists, type, m_buffer);
    }
    std::wstring Refusal(RMWorldPatch& patch)
    {
        RMGroundCoverListing listing(m_lists, m_buffer);
        listing.Begin();
        try
        {
            listing.ListPatch(patch, VX5Vector3D(), m_types, 0.0f);
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        return L"";
    }

    RMGroundCoverListing::Types m_types;
    std::vector<std::unique_ptr<RMWorldPatch>> m_patches;
    RMGroundCoverListing::Lists m_lists;
    uint32_t m_buffer = 0;
};

struct ReachCase
{
    std::string name;
    float fadeEnd;
    float bias;
    bool enabled;
    // The camera's distance along x from the centre of patch (0, 0), on the ground.
    float distance;
    bool listed;
};

class RMGroundCoverReach : public RMGroundCoverListingTest, public testing::WithParamInterface<ReachCase>
{
};

TEST_P(RMGroundCoverReach, ShouldListAPlacedPatchWithinItsTypesReach)
{
    const ReachCase& c = GetParam();
    AddType(c.fadeEnd, c.enabled);
    RMWorldPatch& patch = AddPatch(0, 0, {0});
    Frame({&patch}, VX5Vector3D(0.5f * Side + c.distance, 0.0f, 0.5f * Side), c.bias);
    EXPECT_EQ(c.listed, Instance(patch).visible);
    EXPECT_EQ(c.listed ? 1u : 0u, Current(0).size());
}

// The reach of a fade end of 20 is 20 + 11.52 + 2 = 33.52.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMGroundCoverReach,
    testing::Values(ReachCase{"Within", 20.0f, 0.0f, true, 30.0f, true},
                    ReachCase{"JustBeyond", 20.0f, 0.0f, true, 33.6f, false},
                    ReachCase{"BiasWidensTheReach", 20.0f, 5.0f, true, 36.0f, true},
                    ReachCase{"BiasNarrowsTheReach", 20.0f, -5.0f, true, 30.0f, false},
                    ReachCase{"DisabledType", 20.0f, 0.0f, false, 0.0f, false},
                    // A reach that is not above 0 lists only a patch whose centre is the camera.
                    ReachCase{"NoReachAtTheCentre", -20.0f, 0.0f, true, 0.0f, true},
                    ReachCase{"NoReachOffTheCentre", -20.0f, 0.0f, true, 0.01f, false}),
    [](const testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

TEST_F(RMGroundCoverListingTest, ShouldMeasureFromThePatchCentreInThreeDimensions)
{
    AddType(20.0f);
    RMWorldPatch& patch = AddPatch(3, 2, {0});
    const VX5Vector3D centre(3.5f * Side, 0.0f, 2.5f * Side);
    // 33.52 is the reach: a camera 30 up and 14 along z is 33.1 away, 30 up and 16 along 34.0.
    Frame({&patch}, VX5Vector3D(centre.x, 30.0f, centre.z + 14.0f));
    EXPECT_TRUE(Instance(patch).visible);
    Frame({&patch}, VX5Vector3D(centre.x, 30.0f, centre.z + 16.0f));
    EXPECT_FALSE(Instance(patch).visible);
}

TEST_F(RMGroundCoverListingTest, ShouldFileEachInstanceInItsTypesListOfTheCurrentBuffer)
{
    AddType(20.0f);
    AddType(20.0f);
    RMWorldPatch& first = AddPatch(0, 0, {1, 0});
    RMWorldPatch& second = AddPatch(1, 0, {1});
    Frame({&first, &second}, VX5Vector3D(Side, 0.0f, 0.5f * Side));
    EXPECT_EQ(1u, m_buffer);
    EXPECT_EQ(std::vector<RMGroundCoverInstance*>({&Instance(first, 1)}), Current(0));
    EXPECT_EQ(std::vector<RMGroundCoverInstance*>({&Instance(first, 0), &Instance(second)}), Current(1));
    // Last frame's lists are emptied at the frame's end.
    for (uint32_t type = 0; type < 2; ++type)
        EXPECT_TRUE(RMGroundCoverListing::List(m_lists, type, 0).empty());
}

TEST_F(RMGroundCoverListingTest, ShouldLetGoOfTheBonesOnlyOfWhatLeftTheView)
{
    AddType(20.0f);
    RMWorldPatch& staying = AddPatch(0, 0, {0});
    RMWorldPatch& leaving = AddPatch(1, 0, {0});
    const VX5Vector3D camera(Side, 0.0f, 0.5f * Side);
    Frame({&staying, &leaving}, camera);
    for (RMWorldPatch* patch : {&staying, &leaving})
    {
        Instance(*patch).bones.assign(16, 1.0f);
        Instance(*patch).bonesComputed = true;
    }
    // The next frame no longer sees the second patch.
    Frame({&staying}, camera);
    EXPECT_TRUE(Instance(staying).visible);
    EXPECT_TRUE(Instance(staying).bonesComputed);
    EXPECT_EQ(16u, Instance(staying).bones.size());
    EXPECT_FALSE(Instance(leaving).visible);
    EXPECT_FALSE(Instance(leaving).bonesComputed);
    EXPECT_TRUE(Instance(leaving).bones.empty());
    EXPECT_EQ(std::vector<RMGroundCoverInstance*>({&Instance(staying)}), Current(0));
}

TEST_F(RMGroundCoverListingTest, ShouldRefuseATypeIndexPastTheLoadedTypesOrTheLimit)
{
    AddType(20.0f);
    RMWorldPatch& pastLoaded = AddPatch(0, 0, {1});
    EXPECT_EQ(L"Groundcover layer index exceeds ground cover type array. (Index: 1)", Refusal(pastLoaded));
    while (m_types.size() < 34)
        AddType(20.0f);
    RMWorldPatch& pastLimit = AddPatch(1, 0, {32});
    EXPECT_EQ(L"Groundcover layer index exceeds max ground cover types. (Index: 32)", Refusal(pastLimit));
}

TEST_F(RMGroundCoverListingTest, ShouldEmptyBothBuffersOnClear)
{
    AddType(20.0f);
    RMWorldPatch& patch = AddPatch(0, 0, {0});
    Frame({&patch}, VX5Vector3D(0.5f * Side, 0.0f, 0.5f * Side));
    RMGroundCoverListing::List(m_lists, 0, 0).push_back(&Instance(patch));
    RMGroundCoverListing::Clear(m_lists);
    for (const std::vector<RMGroundCoverInstance*>& list : m_lists)
        EXPECT_TRUE(list.empty());
}
} // namespace
