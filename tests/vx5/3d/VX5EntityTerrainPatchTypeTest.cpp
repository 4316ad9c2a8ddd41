// Tests of the terrain patch type: its map record, sample access, normals and the error map.
#include "vx5/3d/VX5EntityTerrainPatchType.h"

#include "support/LittleEndianBytes.h"
#include "support/TerrainPatchTestSupport.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
class VX5EntityTerrainPatchTypeTest : public testing::Test
{
protected:
    // Sets only the grid. The sample arrays stay absent until a test supplies them.
    VX5EntityTerrainPatchTypeTest() { type.SetGrid(SmallGrid(3, 3)); }

    // A flat patch: heights h everywhere.
    void Fill(int32_t h) { type.SetHeights(std::vector<int32_t>(9, h), 3, 3); }

    VX5EntityTerrainPatchType type{nullptr, nullptr};
};

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldAnswerNoDataWithoutSamples)
{
    // A missing height reads as -1, but 16-bit samples can hold negative values too, so HasHeights
    // is the clear test for absence.
    EXPECT_EQ(-1, type.GetHeightSample(0, 0));
    EXPECT_EQ(0, type.GetSplatSample(1, 1));
    VX5Vector3D n(7.0f, 8.0f, 9.0f);
    // GetNormal leaves its output untouched when there is no data, so the caller's 7 survives,
    // while GetNormalVector answers straight up.
    type.GetNormal(1, 1, n);
    EXPECT_EQ(7.0f, n.x);
    EXPECT_EQ(VX5Vector3D(0.0f, 1.0f, 0.0f), type.GetNormalVector(1, 1));
    // Setting a sample does not create the array; without one the call has no effect.
    type.SetHeightSample(0, 0, 5);
    type.SetSplatSample(0, 0, 5);
    EXPECT_EQ(-1, type.GetHeightSample(0, 0));
    EXPECT_FALSE(type.BuildErrorMap());
}

struct SampleCase
{
    int32_t bits;
    int32_t stored;
    int32_t read;
};

class VX5EntityTerrainPatchTypeSamples : public testing::TestWithParam<SampleCase>
{
};

TEST_P(VX5EntityTerrainPatchTypeSamples, ShouldKeepTheLowBitsOfTheSampleWidth)
{
    VX5EntityTerrainPatchType type(nullptr, nullptr);
    type.SetGrid(SmallGrid(2, 2, GetParam().bits));
    std::vector<uint8_t> record = {0};
    // One flag byte, four heights, two bytes of packed splat, a layer count of zero and 4 x 3
    // normal bytes: 24 bytes at 16 bits, 20 at 8 bits. Reading this record is what creates the
    // height array at the case's width.
    record.resize(1 + 4 * (GetParam().bits / 8) + 2 + 1 + 12, 0);
    type.Read(*BufferOf(record), false, 40);
    type.SetHeightSample(1, 1, GetParam().stored);
    EXPECT_EQ(GetParam().read, type.GetHeightSample(1, 1));
    // The other samples must not change, which a write of the wrong width would cause. Column 2 is
    // outside the 2 x 2 grid and reads as -1.
    EXPECT_EQ(0, type.GetHeightSample(0, 1));
    EXPECT_EQ(-1, type.GetHeightSample(2, 1));
}

// 16-bit samples are signed and 8-bit samples unsigned, so -300 survives and 200 does not become
// -56. Higher bits are dropped without an error: 0x12345 keeps 0x2345 and 0x1FF keeps 0xFF.
INSTANTIATE_TEST_SUITE_P(Widths, VX5EntityTerrainPatchTypeSamples,
                         testing::Values(SampleCase{16, 1200, 1200}, SampleCase{16, -300, -300},
                                         SampleCase{16, 0x12345, 0x2345}, SampleCase{8, 200, 200},
                                         SampleCase{8, 0x1FF, 0xFF}));

struct NormalCase
{
    VX5Vector3D normal;
    uint8_t packed[3];
    VX5Vector3D decoded;
};

class VX5EntityTerrainPatchTypeNormals : public testing::TestWithParam<NormalCase>
{
};

TEST_P(VX5EntityTerrainPatchTypeNormals, ShouldPackNormalsWithTheirUprightComponentFromAHalfUp)
{
    uint8_t packed[3] = {};
    VX5EntityTerrainPatchType::EncodeNormal(GetParam().normal, packed);
    EXPECT_EQ(GetParam().packed[0], packed[0]);
    EXPECT_EQ(GetParam().packed[1], packed[1]);
    EXPECT_EQ(GetParam().packed[2], packed[2]);
    // The result is compared with its own expected value, not with the input, because packing
    // loses precision and clamps.
    const VX5Vector3D decoded = VX5EntityTerrainPatchType::DecodeNormal(packed);
    EXPECT_NEAR(GetParam().decoded.x, decoded.x, 1e-6f);
    EXPECT_NEAR(GetParam().decoded.y, decoded.y, 1e-6f);
    EXPECT_NEAR(GetParam().decoded.z, decoded.z, 1e-6f);
}

// x and z pack as (c + 1) x 127 and y as (y - 0.5) x 510, both cut to whole numbers: 0.8 gives
// 228.6 and so 228, 0.75 gives 127.5 and so 127. A y below 0.5 is clamped to 0, so 0.3 comes back
// as 0.5.
INSTANTIATE_TEST_SUITE_P(
    Normals, VX5EntityTerrainPatchTypeNormals,
    testing::Values(NormalCase{{0.0f, 1.0f, 0.0f}, {127, 255, 127}, {0.0f, 1.0f, 0.0f}},
                    NormalCase{{0.8f, 0.3f, -0.52f}, {228, 0, 60}, {228.0f / 127 - 1, 0.5f, 60.0f / 127 - 1}},
                    NormalCase{{-1.0f, 0.75f, 1.0f}, {0, 127, 254}, {-1.0f, 127.0f / 510 + 0.5f, 1.0f}}));

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldUnpackTwoSplatSamplesAByteLowNibbleFirst)
{
    VX5EntityTerrainPatchType small(nullptr, nullptr);
    small.SetGrid(SmallGrid(2, 2));
    // After the flag and eight height bytes, 0x21 holds 1 for (0, 0) and 2 for (1, 0), and 0x03
    // holds 3 for (0, 1) and 0 for (1, 1). Then come a count of two and the layers 3 and 1.
    std::vector<uint8_t> record = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x21, 0x03, 2, 3, 1};
    record.resize(record.size() + 12, 0);
    small.Read(*BufferOf(record), false, 40);
    EXPECT_EQ(1, small.GetSplatSample(0, 0));
    EXPECT_EQ(2, small.GetSplatSample(1, 0));
    EXPECT_EQ(3, small.GetSplatSample(0, 1));
    EXPECT_EQ(0, small.GetSplatSample(1, 1));
    // The list is kept as the record gives it, in its order and without comparing it with the
    // samples. CollectSplatLayers replaces it with the values really present, in ascending order.
    EXPECT_EQ((std::vector<uint8_t>{3, 1}), small.GetLayerList());
    EXPECT_TRUE(small.HasLayer(1));
    EXPECT_FALSE(small.HasLayer(0));
    small.CollectSplatLayers();
    EXPECT_EQ((std::vector<uint8_t>{0, 1, 2, 3}), small.GetLayerList());
}

// One format version and the parts its record contains; the test builds the bytes from these
// fields.
struct RecordCase
{
    uint32_t version;
    bool skipNormals;
    // Bytes before the heights, and whether an error map, normals and the old block follow.
    size_t leading;
    bool error;
    bool normals;
    bool oldBlock;
};

class VX5EntityTerrainPatchTypeRecords : public testing::TestWithParam<RecordCase>
{
};

TEST_P(VX5EntityTerrainPatchTypeRecords, ShouldReadTheFieldsOfEachFormatVersion)
{
    const RecordCase& c = GetParam();
    VX5EntityTerrainPatchType type(nullptr, nullptr);
    type.SetGrid(SmallGrid(2, 2));
    std::vector<uint8_t> record = {9};
    // The filler stands where some versions have extra bytes before the heights. If it were not
    // skipped, the heights would read as 0xEEEE patterns instead of 100 to 103.
    record.resize(1 + c.leading, 0xEE);
    for (int k = 0; k < 4; ++k)
        AppendLE16(record, static_cast<uint32_t>(100 + k));
    record.insert(record.end(), {0x10, 0x32, 1, 2});
    // The error map has one byte per sample, so the 7 at offset 2 belongs to (0, 1).
    if (c.error)
        record.insert(record.end(), {0, 0, 7, 0});
    if (c.normals)
        for (int k = 0; k < 4; ++k)
            record.insert(record.end(), {127, 255, 127});
    if (c.oldBlock)
        record.resize(record.size() + 4, 0xAB); // (4 x 2 - 4) x 1 bytes
    record.push_back(0x5A); // the next record
    const auto buffer = BufferOf(record);
    type.Read(*buffer, c.skipNormals, c.version);
    // Read must stop exactly before the marker byte. Records follow one another in the stream, so
    // one byte too many or too few would spoil the next one.
    EXPECT_EQ(record.size() - 1, buffer->Tell());
    EXPECT_EQ(9, type.GetFlag());
    EXPECT_EQ(103, type.GetHeightSample(1, 1));
    EXPECT_EQ(3, type.GetSplatSample(1, 1));
    EXPECT_EQ(c.normals, type.HasNormals());
    EXPECT_EQ(c.error, type.HasErrorMap());
    EXPECT_EQ(c.error ? 7 : 0, type.GetError(0, 1));
}

// The skip flag has no effect on the cases for versions 16 and 34, whose normals are read
// regardless. In the cases for 36 and 50 it means the record holds no normals at all. The extra
// leading bytes appear in versions 16 to 36 of this table and are gone from 37.
INSTANTIATE_TEST_SUITE_P(Versions, VX5EntityTerrainPatchTypeRecords,
                         testing::Values(RecordCase{13, false, 0, true, true, true},
                                         RecordCase{16, true, 6, true, true, true},
                                         RecordCase{34, true, 10, true, true, true},
                                         RecordCase{35, false, 10, false, true, false},
                                         RecordCase{36, true, 10, false, false, false},
                                         RecordCase{37, false, 0, false, true, false},
                                         RecordCase{50, true, 0, false, false, false}));

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldRefuseARecordThatEndsEarlyAndKeepWhatItHad)
{
    Fill(40);
    // Flag, nine 2-byte heights, nine nibbles rounded up to 5 bytes, and a layer count of zero.
    std::vector<uint8_t> record(1 + 18 + 5 + 1, 0);
    record[1] = 0xFF; // a height
    record.resize(record.size() + 26, 0); // one normal byte short
    EXPECT_THROW(type.Read(*BufferOf(record), false, 40), VX5Exception);
    // The record's first height would read as 255. The old 40 and the missing splat show that
    // arrays read before the shortage are not kept either.
    EXPECT_EQ(40, type.GetHeightSample(0, 0));
    EXPECT_FALSE(type.HasSplat());
}

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldRefuseALayerListLongerThanTheRecord)
{
    std::vector<uint8_t> record(1 + 18 + 5, 0);
    // The record claims 200 layers with only 40 bytes left. The count must be checked against the
    // remaining bytes, and the heights already read must be discarded.
    record.push_back(200);
    record.resize(record.size() + 40, 0);
    EXPECT_THROW(type.Read(*BufferOf(record), true, 40), VX5Exception);
    EXPECT_FALSE(type.HasHeights());
}

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldWriteARecordThatReadsBackEqual)
{
    type.SetHeights({1, -2, 3, 4, 500, 6, 7, 8, -900}, 3, 3);
    // 15 is the largest value a nibble can hold, so this also covers the upper limit of the packed
    // splat.
    type.SetSplat({0, 1, 2, 3, 4, 5, 6, 7, 15});
    type.SetNormalMap(std::vector<uint8_t>(27, 127), 3, 3);
    type.SetFlag(3);
    type.CollectSplatLayers();
    const auto buffer = EmptyBuffer();
    ASSERT_TRUE(type.Write(*buffer, false));
    const std::vector<uint8_t> written = BytesWritten(*buffer);
    // Flag, heights, packed splat, layer count, nine layers and normals: 61 bytes. The list has
    // nine layers because the nine splat samples all differ.
    EXPECT_EQ(1u + 18 + 5 + 1 + 9 + 27, written.size());

    VX5EntityTerrainPatchType copy(nullptr, nullptr);
    copy.SetGrid(SmallGrid(3, 3));
    // The written layout has no leading bytes, error map or old block, so it reads back as version
    // 40.
    copy.Read(*BufferOf(written), false, 40);
    EXPECT_EQ(3, copy.GetFlag());
    for (uint32_t j = 0; j < 3; ++j)
    {
        for (uint32_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(type.GetHeightSample(i, j), copy.GetHeightSample(i, j));
            EXPECT_EQ(type.GetSplatSample(i, j), copy.GetSplatSample(i, j));
            EXPECT_EQ(type.GetNormalVector(i, j), copy.GetNormalVector(i, j));
        }
    }
    EXPECT_EQ(type.GetLayerList(), copy.GetLayerList());
}

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldWriteNothingMoreWhenAnArrayIsMissing)
{
    Fill(1);
    const auto buffer = EmptyBuffer();
    // Splat is required even when normals are left out. The second call fails because normals are
    // wanted and missing.
    EXPECT_FALSE(type.Write(*buffer, true));
    type.SetSplat(std::vector<uint8_t>(9, 0));
    EXPECT_FALSE(type.Write(*buffer, false));
    // Arrays are checked before the first byte is written, so a refused Write leaves no partial
    // record in the buffer.
    EXPECT_EQ(0u, buffer->Tell());
    EXPECT_TRUE(type.Write(*buffer, true));
}

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldClassifySplatValuesByHeight)
{
    type.SetHeights({0, 3, 4, 1000, 1001, 2000, -5, 500, 1}, 3, 3);
    type.SetSplat(std::vector<uint8_t>(9, 9));
    type.ClassifySplatByHeight();
    // Heights up to 3, negative ones included, become 1; 4 to 1000 become 0; 1001 and above become
    // 2. The pairs 3 and 4, and 1000 and 1001, pin down the limits.
    const std::vector<uint8_t> expected = {1, 1, 0, 0, 2, 2, 1, 0, 1};
    for (uint32_t k = 0; k < 9; ++k)
        EXPECT_EQ(expected[k], type.GetSplatSample(k % 3, k / 3)) << k;
    // The layer list is already up to date here without a call to CollectSplatLayers, and the old
    // value 9 is gone from it.
    EXPECT_EQ((std::vector<uint8_t>{0, 1, 2}), type.GetLayerList());
}

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldComputeAnUprightNormalOnFlatGround)
{
    Fill(10);
    VX5EntityTerrainPatch patch(&type);
    VX5Vector3D n;
    // The patch is passed along so that samples beyond the edge can come from its neighbours. At
    // the centre of a 3 x 3 grid none are needed.
    type.ComputeNormal(patch, 1, 1, n);
    EXPECT_NEAR(0.0f, n.x, 1e-6f);
    EXPECT_NEAR(1.0f, n.y, 1e-6f);
    EXPECT_NEAR(0.0f, n.z, 1e-6f);
}

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldTiltTheNormalAwayFromHigherGround)
{
    // Rising by 20 samples (10 world units at scale 0.5) per sample step of 10 along u: each
    // slope along u adds (y, z) = (1, -1) / sqrt(2), each flat step along v adds y = 1.
    type.SetHeights({0, 20, 40, 0, 20, 40, 0, 20, 40}, 3, 3);
    VX5EntityTerrainPatch patch(&type);
    VX5Vector3D n;
    type.ComputeNormal(patch, 1, 1, n);
    // Two flat steps along v add 2, and two sloping steps along u add 2 / sqrt(2) = sqrt(2) to y
    // and take the same from z. Normalised, this gives about (0, 0.924, -0.383).
    const float y = 2.0f + std::sqrt(2.0f);
    const float z = -std::sqrt(2.0f);
    const float length = std::sqrt(y * y + z * z);
    EXPECT_NEAR(0.0f, n.x, 1e-6f);
    EXPECT_NEAR(y / length, n.y, 1e-6f);
    EXPECT_NEAR(z / length, n.z, 1e-6f);
    type.StoreComputedNormals(patch);
    const VX5Vector3D stored = type.GetNormalVector(1, 1);
    // Stored normals are packed into bytes with a step of 1/127, about 0.008, hence the wider
    // tolerance.
    EXPECT_NEAR(n.z, stored.z, 0.01f);
}

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldReachIntoTheNeighbourAtAnEdge)
{
    type.SetHeights({0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 3);
    VX5EntityTerrainPatchType leftType(nullptr, nullptr);
    leftType.SetGrid(SmallGrid(3, 3));
    // Column 2 is the border shared with the patch and matches its zeros. Only column 1, one step
    // further in, is raised.
    leftType.SetHeights({0, 20, 0, 0, 20, 0, 0, 20, 0}, 3, 3);
    VX5EntityTerrainPatch patch(&type);
    VX5EntityTerrainPatch left(&leftType);
    VX5Vector3D alone;
    type.ComputeNormal(patch, 0, 1, alone);
    // With no neighbour the missing side adds no tilt, so the edge normal stays upright.
    EXPECT_NEAR(0.0f, alone.z, 1e-6f);
    patch.SetNeighbour(VX5EntityTerrainPatch::Left, &left);
    VX5Vector3D n;
    type.ComputeNormal(patch, 0, 1, n);
    // The step to the left adds (y, z) = (0.707, 0.707) and the three flat steps add 3 to y, so z
    // comes to about 0.19 after normalising.
    EXPECT_GT(n.z, 0.1f); // the neighbour's sample at W - 2 is higher
}

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldBuildTheErrorAtHypotenuseMidpoints)
{
    VX5EntityTerrainPatchType five(nullptr, nullptr);
    five.SetGrid(SmallGrid(5, 5));
    std::vector<int32_t> heights(25, 0);
    heights[2 * 5 + 2] = 30; // the centre, midpoint of the diagonal
    heights[0 * 5 + 1] = 7;  // (1, 0), midpoint of a leaf's hypotenuse
    five.SetHeights(heights, 5, 5);
    ASSERT_TRUE(five.BuildErrorMap());
    // The diagonal runs between corners of height 0, so the centre is 30 off the line.
    EXPECT_EQ(30, five.GetError(2, 2));
    EXPECT_EQ(7, five.GetError(1, 0));
    // (2, 0) itself lies on the line, but its children's hypotenuses pass the bump.
    EXPECT_EQ(15, five.GetError(2, 0));
    EXPECT_EQ(0, five.GetError(0, 0));
}

TEST_F(VX5EntityTerrainPatchTypeTest, ShouldCloneAndCopyHeights)
{
    Fill(12);
    const std::unique_ptr<VX5EntityTerrainPatchType> clone = type.CloneHeights();
    EXPECT_EQ(12, clone->GetHeightSample(2, 2));
    EXPECT_FALSE(clone->HasSplat());
    // The clone has its own samples, so this change must not reach it, and CopyHeights can then
    // restore the old value.
    type.SetHeightSample(2, 2, 99);
    EXPECT_EQ(12, clone->GetHeightSample(2, 2));
    type.CopyHeights(*clone);
    EXPECT_EQ(12, type.GetHeightSample(2, 2));
    VX5EntityTerrainPatchType other(nullptr, nullptr);
    // The source has a 4 x 4 grid and no heights, so it cannot be copied into a 3 x 3 patch.
    other.SetGrid(SmallGrid(4, 4));
    EXPECT_THROW(type.CopyHeights(other), VX5Exception);
}

struct GridCase
{
    uint32_t width;
    uint32_t height;
    int32_t bits;
};

class VX5EntityTerrainPatchTypeGrids : public testing::TestWithParam<GridCase>
{
};

TEST_P(VX5EntityTerrainPatchTypeGrids, ShouldRefuseGridsItCannotAddress)
{
    VX5EntityTerrainPatchType type(nullptr, nullptr);
    VX5TerrainPatchGrid grid = SmallGrid(GetParam().width, GetParam().height, GetParam().bits);
    EXPECT_THROW(type.SetGrid(grid), VX5Exception);
    // A new type has a grid 65 samples wide. It is still there after the exception, so SetGrid
    // checks the grid before storing it.
    EXPECT_EQ(65u, type.GetGrid().width);
}

// A grid needs at least one cell, and its largest key, (H - 1) x W x bytes + W - 1, must fit 16
// bits. At 257 x 257 with 8 bits that is 256 x 257 + 256 = 66048, above 65535. At 255 x 255 it is
// 65024 and fits, yet the grid is refused for its layer ranges.
INSTANTIATE_TEST_SUITE_P(Grids, VX5EntityTerrainPatchTypeGrids,
                         testing::Values(GridCase{1, 65, 16}, GridCase{65, 0, 16}, GridCase{65, 65, 12},
                                         GridCase{257, 257, 16}, GridCase{257, 257, 8},
                                         // Vertex keys that fit, layer ranges that may not.
                                         GridCase{74, 74, 16}, GridCase{129, 129, 16},
                                         GridCase{255, 255, 8}));

TEST(VX5EntityTerrainPatchTypeCode, ShouldTakeSamplesSetInCodeAndRefuseWrongCounts)
{
    VX5EntityTerrainPatchType type(nullptr, nullptr);
    // No SetGrid call is needed: the size passed with the samples becomes the grid's size.
    type.SetHeights({1, 2, 3, 4, 5, 6}, 3, 2);
    EXPECT_EQ(2, type.GetHeight(1, 0));
    EXPECT_EQ(6, type.GetHeight(2, 1));
    EXPECT_EQ(-1, type.GetHeight(3, 0));
    EXPECT_EQ(-1, type.GetHeight(0, 2));
    // The number of values must match the size exactly, three for four samples here and 10 bytes
    // for 18 below. The heights set before survive both refusals.
    EXPECT_THROW(type.SetHeights({1, 2, 3}, 2, 2), VX5Exception);
    EXPECT_THROW(type.SetNormalMap(std::vector<uint8_t>(10, 0), 3, 2), VX5Exception);
    std::vector<uint8_t> normals(18, 127);
    // Sample (2, 1) has index 1 x 3 + 2 = 5, so its normal starts at byte 15. The decoded (-1, 1,
    // 1) shows that the result is not normalised.
    normals[15] = 0;
    normals[16] = 255;
    normals[17] = 254;
    type.SetNormalMap(normals, 3, 2);
    const VX5Vector3D n = type.GetNormalVector(2, 1);
    EXPECT_FLOAT_EQ(-1.0f, n.x);
    EXPECT_FLOAT_EQ(1.0f, n.y);
    EXPECT_FLOAT_EQ(1.0f, n.z);
    EXPECT_EQ(2, type.GetHeight(1, 0)); // same size: the heights stay
}

TEST(VX5EntityTerrainPatchTypeCode, ShouldAnswerItsClassIds)
{
    VX5EntityTerrainPatchType type(nullptr, nullptr);
    // A patch type answers to its own id and to UNKN, but not to another class's id.
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("TPCH")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type.IsKindOf(VX5FourCC("MESH")));
    type.IncrementUseCount();
    // The caller owns the returned entity. It is declared after the type and so destroyed first,
    // while the type still exists.
    const std::unique_ptr<VX5EntityBase> patch(type.CreateEntity());
    EXPECT_NE(nullptr, dynamic_cast<VX5EntityTerrainPatch*>(patch.get()));
}
} // namespace
