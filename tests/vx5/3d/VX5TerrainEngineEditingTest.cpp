// Tests of the terrain engine's editing operations: patch creation and removal, the height brushes and
// their undo snapshots, patch merging, splat painting, type flags, the texture rules and the tools' images.
#include "vx5/3d/VX5TerrainEngine.h"

#include "support/MeshTestApplication.h"
#include "support/TerrainTestMap.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchPrototype.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5HeightImage.h"
#include "vx5/3d/VX5TerrainPatchImages.h"
#include "vx5/3d/VX5TerrainTextureRule.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace
{
// Works on patches of 5 x 5 samples, 10 apart, so a patch is 40 wide and world point (20, 20) is
// its sample (2, 2). Neighbours share their border: grid point 4 is column 4 of one patch and
// column 0 of the next.
class VX5TerrainEngineEditing : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        // The engine's files have to be in place before engine.Init below.
        TerrainTestMap::WriteEngineFiles(app);
        auto* entities = new VX5EntityManager();
        entities->Init(&app);
        app.SetEntityManager(entities);
        // Patches are entities of this class keyword, so the prototype is registered before any
        // test creates one.
        entities->RegisterPrototype(&prototype, VX5EntityTerrainPatchPrototype::ClassKeyword);
        // The grid is set before Init, and the extents are reset after it has changed.
        engine.SetGrid(5, 5, 10.0f);
        engine.ResetExtents();
        engine.Init(&app);
    }
    // Releases the patches while the application and the prototype still exist.
    void TearDown() override { engine.Release(); }

    // The patch must exist: GetPatch answers null for an empty place and the result is used
    // unchecked here.
    int32_t Height(uint32_t px, uint32_t py, uint32_t i, uint32_t j) const
    {
        return engine.GetPatch(px, py)->GetType()->GetHeightSample(i, j);
    }

    MeshTestApplication app;
    VX5EntityTerrainPatchPrototype prototype;
    // Declared last, so it is destroyed before the prototype and the application it works with.
    VX5TerrainEngine engine;
};

TEST_F(VX5TerrainEngineEditing, ShouldCreateABlankPatchOfANewTypeLinkedToItsNeighbours)
{
    VX5EntityTerrainPatch* first = engine.CreatePatch(0, 0);
    VX5EntityTerrainPatch* second = engine.CreatePatch(1, 0);
    ASSERT_NE(nullptr, first);
    // Each new patch gets a type of its own, numbered from 1, so painting one does not change the
    // other.
    EXPECT_NE(first->GetType(), second->GetType());
    EXPECT_EQ(1u, first->GetType()->GetTypeId());
    EXPECT_EQ(2u, second->GetType()->GetTypeId());
    // A blank patch lies at -32640 and not at 0, which is why many tests flatten the ground before
    // they use a brush.
    EXPECT_EQ(-32640, Height(0, 0, 2, 3));
    EXPECT_EQ(0, first->GetType()->GetSplatSample(4, 4));
    // Creating the second patch links both directions at once.
    EXPECT_EQ(second, first->GetNeighbour(VX5EntityTerrainPatch::Right));
    EXPECT_EQ(first, second->GetNeighbour(VX5EntityTerrainPatch::Left));
    EXPECT_EQ(L"Error adding terrain patch. Patch (1, 0) is there already.",
              ThrownMessage([&] { engine.CreatePatch(1, 0); }));
}

TEST_F(VX5TerrainEngineEditing, ShouldRemoveAPatchFromTheGridItsNeighboursAndTheVisibleList)
{
    engine.CreatePatch(0, 0);
    engine.CreatePatch(1, 0);
    // RemovePatch hands the patch over to the caller, who has to delete it; the unique_ptr does so
    // at the end of the test.
    std::unique_ptr<VX5EntityTerrainPatch> removed(engine.RemovePatch(1, 0));
    ASSERT_NE(nullptr, removed);
    EXPECT_EQ(nullptr, engine.GetPatch(1, 0));
    EXPECT_EQ(nullptr, engine.GetPatch(0, 0)->GetNeighbour(VX5EntityTerrainPatch::Right));
    // Removing from an empty place answers null, whereas creating on an occupied one throws.
    EXPECT_EQ(nullptr, engine.RemovePatch(1, 0));
}

TEST_F(VX5TerrainEngineEditing, ShouldRaiseTheCircleByItsFalloffAndCreateTheMissingPatches)
{
    // Radius 100 around (20, 20) reaches grid points up to 120: patches 0 to 2 each way.
    engine.FlattenBrush(20.0f, 20.0f, 100.0f, 10, false);
    EXPECT_EQ(9u, engine.GetPatchCount());
    // Radius 20, amount 40 on ground of height 10. The falloff 0.75 used below is 1 - (10 / 20)²
    // for a point halfway to the rim.
    engine.RaiseBrush(20.0f, 20.0f, 20.0f, 40.0f, false);
    // The centre takes the whole amount; a point 10 away f = 0.75: ceil(10 + 30) = 40.
    EXPECT_EQ(50, Height(0, 0, 2, 2));
    EXPECT_EQ(40, Height(0, 0, 3, 2));
    // 20 away: falloff 0, untouched.
    EXPECT_EQ(10, Height(0, 0, 4, 2));
    // Clamped to 0 to 255.
    engine.RaiseBrush(20.0f, 20.0f, 20.0f, 1000.0f, false);
    // The sum would be far above the range, so it stops at 255 and does not wrap.
    EXPECT_EQ(255, Height(0, 0, 2, 2));
}

TEST_F(VX5TerrainEngineEditing, ShouldKeepTheSharedBorderOfNeighboursEqual)
{
    // Centred on the border x = 40, so that both patches exist and start from the same level, 0.
    engine.FlattenBrush(40.0f, 20.0f, 100.0f, 0, false);
    engine.RaiseBrush(40.0f, 20.0f, 15.0f, 20.0f, false);
    // Grid point (4, 2) is (4, 2) of patch (0, 0) and (0, 2) of patch (1, 0).
    EXPECT_EQ(20, Height(0, 0, 4, 2));
    // Both copies of the point get the same 20. Neither is raised a second time because the point
    // belongs to two patches, which would give 40.
    EXPECT_EQ(20, Height(1, 0, 0, 2));
}

TEST_F(VX5TerrainEngineEditing, ShouldKeepTheCornerThatFourPatchesShareEqual)
{
    engine.FlattenBrush(40.0f, 40.0f, 100.0f, 0, false);
    // Grid point (4, 4) is a corner of patches (0, 0), (1, 0), (0, 1) and (1, 1).
    engine.RaiseBrush(40.0f, 40.0f, 5.0f, 20.0f, false);
    // The radius of 5 is less than the spacing of 10, so the corner is the only grid point
    // touched, and all four copies of it must take the 20.
    EXPECT_EQ(20, Height(1, 1, 0, 0));
    EXPECT_EQ(20, Height(0, 1, 4, 0));
    EXPECT_EQ(20, Height(1, 0, 0, 4));
    EXPECT_EQ(20, Height(0, 0, 4, 4));
}

TEST_F(VX5TerrainEngineEditing, ShouldSnapshotEachTouchedTypeOnceBeforeTheBrush)
{
    engine.FlattenBrush(20.0f, 20.0f, 100.0f, 10, false);
    const VX5EntityTerrainPatchType* type = engine.GetPatch(0, 0)->GetType();
    // The flattening passed false as its last argument, so it left no snapshot behind.
    EXPECT_EQ(nullptr, engine.GetUndoSnapshot(type));
    engine.RaiseBrush(20.0f, 20.0f, 15.0f, 30.0f, true);
    const VX5EntityTerrainPatchType* snapshot = engine.GetUndoSnapshot(type);
    ASSERT_NE(nullptr, snapshot);
    // The snapshot keeps the height from before the stroke, 10, while the patch itself now has 10
    // + 30 = 40 there.
    EXPECT_EQ(10, snapshot->GetHeightSample(2, 2));
    // The second stroke keeps the first snapshot.
    engine.RaiseBrush(20.0f, 20.0f, 15.0f, 30.0f, true);
    // The same object with the same 10: an undo goes back to before the first stroke, not to the
    // state between the two.
    EXPECT_EQ(snapshot, engine.GetUndoSnapshot(type));
    EXPECT_EQ(10, snapshot->GetHeightSample(2, 2));
    // Its neighbours are taken too.
    EXPECT_NE(nullptr, engine.GetUndoSnapshot(engine.GetPatch(1, 1)->GetType()));
}

TEST_F(VX5TerrainEngineEditing, ShouldRampBetweenTheEndsAndFallOffAwayFromTheLine)
{
    engine.FlattenBrush(20.0f, 20.0f, 100.0f, 0, false);
    const VX5EntityTerrainPatchType* type = engine.GetPatch(0, 0)->GetType();
    // From height 0 at (0, 20) to 80 at (40, 20), 20 to either side.
    engine.RampBrush(0.0f, 20.0f, 0, 40.0f, 20.0f, 80, 20.0f, true);
    // Columns 0 to 4 lie at x = 0 to 40, so the line's heights are 0, 20, 40, 60 and 80.
    for (uint32_t i = 0; i <= 4; ++i)
    {
        // Adds the column to the message of any check that fails in this pass of the loop.
        SCOPED_TRACE(i);
        // On the line the ramp's own height, 20 per grid step.
        EXPECT_EQ(static_cast<int32_t>(20 * i), Height(0, 0, i, 2));
        // 10 from the line, f = 0.5: halfway there, rounded up.
        EXPECT_EQ(static_cast<int32_t>(10 * i), Height(0, 0, i, 1));
        // For i = 1 the ramp stands at 20 and the ground at 0, so half the way is 10. The rows on
        // both sides of the line give the same.
        EXPECT_EQ(static_cast<int32_t>(10 * i), Height(0, 0, i, 3));
        // 20 from the line: untouched.
        EXPECT_EQ(0, Height(0, 0, i, 0));
    }
    // Past the end the projection leaves the segment; the border point is shared.
    EXPECT_EQ(80, Height(1, 0, 0, 2));
    // Grid point 5 is at x = 50, past the end at 40. The width applies only sideways; the ramp has
    // no rounded cap.
    EXPECT_EQ(0, Height(1, 0, 1, 2));
    ASSERT_NE(nullptr, engine.GetUndoSnapshot(type));
    // The snapshot still has 0 where the live patch has the ramp's end height of 80.
    EXPECT_EQ(0, engine.GetUndoSnapshot(type)->GetHeightSample(4, 2));
}

TEST_F(VX5TerrainEngineEditing, ShouldRampNothingForASegmentWithoutLengthOrWidth)
{
    // A length of 0, a width of 0 and an end at infinity in turn. The count of 0 patches shows
    // that each is turned away before the brush creates any.
    engine.RampBrush(20.0f, 20.0f, 0, 20.0f, 20.0f, 80, 20.0f, false);
    engine.RampBrush(0.0f, 20.0f, 0, 40.0f, 20.0f, 80, 0.0f, false);
    engine.RampBrush(0.0f, 20.0f, 0, std::numeric_limits<float>::infinity(), 20.0f, 80, 10.0f, false);
    EXPECT_EQ(0u, engine.GetPatchCount());
}

// Builds an image from samples given row by row. The height follows from their count, which should
// be a multiple of the width.
VX5HeightImage ImageOf(int32_t bits, uint32_t width, const std::vector<int32_t>& samples)
{
    VX5HeightImage image = VX5HeightImage::Blank(width, static_cast<uint32_t>(samples.size()) / width, bits);
    // Sample k goes to column k % width and row k / width: with a width of 4, sample 5 goes to
    // column 1 of row 1.
    for (size_t k = 0; k < samples.size(); ++k)
        image.SetSample(static_cast<uint32_t>(k % width), static_cast<uint32_t>(k / width), samples[k]);
    return image;
}

TEST_F(VX5TerrainEngineEditing, ShouldImportTheImagesRectangleAcrossPatchesCreatingThem)
{
    // Columns 1 to 3 of the image's two rows, cut at the image's right edge, to grid points 3 to 5:
    // grid point 4 is the border of patches (0, 0) and (1, 0).
    const VX5HeightImage image = ImageOf(8, 4, {1, 10, 20, 30, 2, 40, 50, 255});
    // From image column 1, row 0, a rectangle 100 wide and 2 high goes to grid point (3, 0). Only
    // 4 - 1 = 3 columns are left in the image, so the width is cut to 3.
    engine.ImportHeights(image, 1, 0, 100, 2, 3, 0, true);
    EXPECT_EQ(2u, engine.GetPatchCount());
    const int32_t expected[2][3] = {{10, 20, 30}, {40, 50, 255}};
    // The middle column is checked twice, because grid point 4 is stored in both patches.
    for (uint32_t b = 0; b < 2; ++b)
    {
        SCOPED_TRACE(b);
        EXPECT_EQ(expected[b][0], Height(0, 0, 3, b));
        EXPECT_EQ(expected[b][1], Height(0, 0, 4, b));
        EXPECT_EQ(expected[b][1], Height(1, 0, 0, b));
        EXPECT_EQ(expected[b][2], Height(1, 0, 1, b));
    }
    // Beyond the rectangle the new patches stay blank.
    EXPECT_EQ(-32640, Height(0, 0, 2, 0));
    EXPECT_EQ(-32640, Height(0, 0, 3, 2));
    const VX5EntityTerrainPatchType* snapshot = engine.GetUndoSnapshot(engine.GetPatch(0, 0)->GetType());
    ASSERT_NE(nullptr, snapshot);
    // The patch was created by this same import, so the heights from before it are the blank ones.
    EXPECT_EQ(-32640, snapshot->GetHeightSample(3, 0));
}

TEST_F(VX5TerrainEngineEditing, ShouldCutSixteenBitSamplesToTheRangeOfAnEightBitGrid)
{
    // Set before the import creates a patch, so that the new patch gets the 8-bit range of 0 to
    // 255.
    engine.SetBitsPerSample(8);
    engine.ImportHeights(ImageOf(16, 3, {-5, 200, 1000}), 0, 0, 3, 1, 0, 0, false);
    // Values outside the range go to its nearest end: -5 becomes 0 and 1000 becomes 255, and
    // neither wraps round.
    EXPECT_EQ(0, Height(0, 0, 0, 0));
    EXPECT_EQ(200, Height(0, 0, 1, 0));
    EXPECT_EQ(255, Height(0, 0, 2, 0));
}

TEST_F(VX5TerrainEngineEditing, ShouldRefuseAnImageOfAnotherSampleWidthOrTooLittleDataBeforeChangingAnything)
{
    VX5HeightImage twelveBits = ImageOf(16, 2, {1, 2});
    // Changes only the declared width and leaves the samples alone, so the import has nothing else
    // to object to.
    twelveBits.bitsPerSample = 12;
    EXPECT_EQ(L"Cannot import heights of 12 bits a sample.",
              ThrownMessage([&] { engine.ImportHeights(twelveBits, 0, 0, 2, 1, 0, 0, false); }));
    VX5HeightImage short16 = ImageOf(16, 2, {1, 2});
    // The image now claims 2 x 2 = 4 samples but holds 2, so reading its second row would run past
    // the data.
    short16.height = 2;
    EXPECT_EQ(L"Cannot import heights: the image holds fewer samples than its size.",
              ThrownMessage([&] { engine.ImportHeights(short16, 0, 0, 2, 2, 0, 0, false); }));
    // Either import would have created patch (0, 0); that there is none shows the checks come
    // first.
    EXPECT_EQ(0u, engine.GetPatchCount());
}

TEST_F(VX5TerrainEngineEditing, ShouldResampleEveryPatchToTheNewSizeKeepingTheSharedBorders)
{
    // Heights 10·i + 100·j over patch (0, 0); its right border is patch (1, 0)'s left one.
    std::vector<int32_t> samples;
    // Row by row, the order that ImageOf expects.
    for (int32_t j = 0; j < 5; ++j)
        for (int32_t i = 0; i < 5; ++i)
            samples.push_back(10 * i + 100 * j);
    // Asks for an undo snapshot, so that there is one at the old size for the resize to drop.
    engine.ImportHeights(ImageOf(16, 5, samples), 0, 0, 5, 5, 0, 0, true);
    VX5EntityTerrainPatchType* type = engine.GetPatch(0, 0)->GetType();
    // Only the corner sample gets slot 3, which makes it visible which old sample each new one
    // takes. The error map is built so that the resize has one to renew.
    type->SetSplatSample(4, 4, 3);
    ASSERT_TRUE(type->BuildErrorMap());

    // The 4 intervals of a side become 8, so old sample i lands on new sample 2 · i and the odd
    // ones fall between. The type object stays the same, and the pointer taken above remains
    // usable.
    engine.SetPatchSize(9, 9);
    EXPECT_EQ(9u, engine.GetGrid().width);
    EXPECT_EQ(9u, engine.GetGrid().height);
    // Bilinear resampling of a plane is the plane: new (i, j) lies at old (i / 2, j / 2).
    for (uint32_t j = 0; j < 9; ++j)
        for (uint32_t i = 0; i < 9; ++i)
            EXPECT_EQ(static_cast<int32_t>(5 * i + 50 * j), Height(0, 0, i, j)) << i << ", " << j;
    // The border is now column 8 of the left patch and column 0 of the right. Each patch is
    // resampled by itself, but from equal border samples.
    for (uint32_t j = 0; j < 9; ++j)
        EXPECT_EQ(Height(0, 0, 8, j), Height(1, 0, 0, j)) << j;
    // The splat takes the nearest old sample; the error map is there again at the new size.
    EXPECT_EQ(3, type->GetSplatSample(8, 8));
    // 7 / 2 = 3.5 rounds up to old sample 4, which has slot 3, whereas 6 / 2 = 3 is an old sample
    // with slot 0.
    EXPECT_EQ(3, type->GetSplatSample(7, 7));
    EXPECT_EQ(0, type->GetSplatSample(6, 6));
    EXPECT_TRUE(type->HasErrorMap());
    // A snapshot of 5 x 5 samples could not be put back into a grid of 9 x 9, so it is dropped.
    EXPECT_EQ(nullptr, engine.GetUndoSnapshot(type));
    // Counted with one more vertex each way than the 9 samples of a side.
    EXPECT_EQ(10u * 10u, engine.GetVertexCapacity());
}

TEST_F(VX5TerrainEngineEditing, ShouldRefuseAPatchSizeTheGridCannotTakeAndKeepTheOldOne)
{
    engine.FlattenBrush(20.0f, 20.0f, 10.0f, 7, false);
    // One sample across spans no cell, and 300 x 300 makes 90000 samples, more than 16 bits can
    // number.
    EXPECT_THROW(engine.SetPatchSize(1, 5), VX5Exception);
    EXPECT_THROW(engine.SetPatchSize(300, 300), VX5Exception);
    // The size is checked before anything is resampled, so both the grid and the heights come
    // through the two exceptions unchanged.
    EXPECT_EQ(5u, engine.GetGrid().width);
    EXPECT_EQ(7, Height(0, 0, 2, 2));
}

TEST_F(VX5TerrainEngineEditing, ShouldSmoothTowardTheWeightedMeanOfTheSamplesBefore)
{
    engine.FlattenBrush(20.0f, 20.0f, 100.0f, 0, false);
    // A radius of 1 reaches only the sample in the centre, which leaves a single peak of 90 on
    // ground of height 0.
    engine.FlattenBrush(20.0f, 20.0f, 1.0f, 90, false);
    // The weights are added and not multiplied: 2 + 2 = 4 in the centre, 3 on the four sides and 2
    // on the four corners, 24 together. The peak becomes 90 · 4 / 24 = 15.
    engine.SmoothBrush(20.0f, 20.0f, 1.0f, 3, false);
    // Kernel 3, weights (1 2 1) summed by row and column: the centre weighs 4 of 24 in all.
    EXPECT_EQ(15, Height(0, 0, 2, 2));
    // The neighbour has the peak inside its own kernel, but it lies outside the brush's radius and
    // keeps its height.
    EXPECT_EQ(0, Height(0, 0, 3, 2));
}

TEST_F(VX5TerrainEngineEditing, ShouldPaintTheSplatCircleAndCollectTheLayersAgain)
{
    engine.CreatePatch(0, 0);
    engine.CreatePatch(1, 0);
    // Takes grid points and not world units: centre (4, 2), radius 1, slot 3. The centre is on the
    // border, so the circle covers columns 3 and 4 of the left patch and 0 and 1 of the right.
    engine.PaintSplatCircle(4, 2, 1.0f, 3);
    const VX5EntityTerrainPatchType* left = engine.GetPatch(0, 0)->GetType();
    const VX5EntityTerrainPatchType* right = engine.GetPatch(1, 0)->GetType();
    EXPECT_EQ(3, left->GetSplatSample(4, 2));
    EXPECT_EQ(3, left->GetSplatSample(3, 2));
    EXPECT_EQ(3, right->GetSplatSample(0, 2));
    EXPECT_EQ(3, right->GetSplatSample(1, 2));
    EXPECT_EQ(0, right->GetSplatSample(1, 3 + 1));
    // The list of layers follows the painting without a separate call, and the patch is marked so
    // that its mesh is made again.
    EXPECT_TRUE(left->HasLayer(3));
    EXPECT_TRUE(engine.GetPatch(0, 0)->IsMeshDirty());
}

TEST_F(VX5TerrainEngineEditing, ShouldFillTheSplatOfThePatchesInsideTheRectangle)
{
    engine.CreatePatch(0, 0);
    engine.CreatePatch(2, 0);
    // First and last patch of the rectangle, column then row, both ends included: (1, 0) to (2,
    // 0). There is no patch at (1, 0), and the fill passes over the empty place.
    const uint32_t rect[4] = {1, 0, 2, 0};
    engine.SetSplatAll(5, rect);
    EXPECT_EQ(0, engine.GetPatch(0, 0)->GetType()->GetSplatSample(1, 1));
    EXPECT_EQ(5, engine.GetPatch(2, 0)->GetType()->GetSplatSample(1, 1));
    // Null stands for no rectangle, so patch (0, 0), left out before, is filled now.
    engine.SetSplatAll(7, nullptr);
    EXPECT_EQ(7, engine.GetPatch(0, 0)->GetType()->GetSplatSample(1, 1));
    // Flag 9 for patches (0, 0) to (1, 1); patch (2, 0) is outside and keeps 0.
    engine.SetTypeFlag(9, 0, 0, 1, 1);
    EXPECT_EQ(9, engine.GetPatch(0, 0)->GetType()->GetFlag());
    EXPECT_EQ(0, engine.GetPatch(2, 0)->GetType()->GetFlag());
}

TEST_F(VX5TerrainEngineEditing, ShouldMergeFourPatchesIntoOneTypeTakingTheSharedEdgesOnce)
{
    // Every sample is a function of its grid point over the whole map, so the shared edges agree.
    const auto heightAt = [](uint32_t i, uint32_t j) { return static_cast<int32_t>(100 * j + i); };
    for (uint32_t py = 0; py < 2; ++py)
        for (uint32_t px = 0; px < 2; ++px)
        {
            VX5EntityTerrainPatchType* type = engine.CreatePatch(px, py)->GetType();
            for (uint32_t j = 0; j < 5; ++j)
                for (uint32_t i = 0; i < 5; ++i)
                {
                    // Patch (1, 1) starts at grid point (4, 4), so its sample (0, 0) gets 404, the
                    // same as sample (4, 4) of patch (0, 0).
                    type->SetHeightSample(i, j, heightAt(4 * px + i, 4 * py + j));
                    type->SetSplatSample(i, j, static_cast<uint8_t>((4 * px + i + 4 * py + j) % 3));
                }
        }
    // A type that belongs to no patch; the merge fills it.
    VX5EntityTerrainPatchType merged(&app, nullptr);
    engine.MergePatches(0, 0, merged);
    // 5 + 5 - 1 = 9, since the shared column and row are taken once.
    ASSERT_EQ(9u, merged.GetGrid().width);
    ASSERT_EQ(9u, merged.GetGrid().height);
    for (uint32_t j = 0; j < 9; ++j)
        for (uint32_t i = 0; i < 9; ++i)
        {
            EXPECT_EQ(heightAt(i, j), merged.GetHeightSample(i, j)) << i << ", " << j;
            EXPECT_EQ((i + j) % 3, merged.GetSplatSample(i, j)) << i << ", " << j;
        }
    // The merge also collects the slots in use; the sums modulo 3 give 0, 1 and 2.
    EXPECT_EQ((std::vector<uint8_t>{0, 1, 2}), merged.GetLayerList());
    // The patches themselves are left as they were.
    EXPECT_EQ(5u, engine.GetPatch(1, 1)->GetType()->GetGrid().width);
    EXPECT_EQ(heightAt(4, 4), Height(1, 1, 0, 0));
}

TEST_F(VX5TerrainEngineEditing, ShouldRefuseToMergeWhereAPatchIsMissingOrTheMergedPatchIsTooLarge)
{
    // Three of the four patches only; the message has to name the place that is empty.
    engine.CreatePatch(0, 0);
    engine.CreatePatch(1, 0);
    engine.CreatePatch(0, 1);
    VX5EntityTerrainPatchType merged(&app, nullptr);
    EXPECT_EQ(L"Error merging terrain patches. Patch (1, 1) is missing.",
              ThrownMessage([&] { engine.MergePatches(0, 0, merged); }));
    // The patches are checked before the target is written, so it is still without heights.
    EXPECT_FALSE(merged.HasHeights());
    engine.CreatePatch(1, 1);
    // 65 x 65 patches merge into 129 x 129 samples, more than 16-bit vertex keys reach.
    engine.SetPatchSize(65, 65);
    // Patches of 65 x 65 are accepted by themselves; the refusal is for the merged size, and again
    // the target stays empty.
    EXPECT_THROW(engine.MergePatches(0, 0, merged), VX5Exception);
    EXPECT_FALSE(merged.HasHeights());
}

TEST_F(VX5TerrainEngineEditing, ShouldDrawABlurredLayerImageForEachSlotWithTheLandInRed)
{
    VX5EntityTerrainPatchType* type = engine.CreatePatch(0, 0)->GetType();
    // Slot 1 on the left two columns, slot 2 on the rest; land (height above 0) on the right half.
    for (uint32_t j = 0; j < 5; ++j)
        for (uint32_t i = 0; i < 5; ++i)
        {
            type->SetSplatSample(i, j, i < 2 ? 1 : 2);
            type->SetHeightSample(i, j, i > 2 ? 10 : 0);
        }
    // The samples were set one by one, so the layers are collected here before an image is drawn
    // for each of them.
    type->CollectSplatLayers();
    // Plants an image for slot 7, which no sample uses; building the images has to remove it.
    type->AccessLayerImages()[7] = {1, 2, 3};
    VX5TerrainPatchImages::BuildLayerImages(*type);
    const auto& images = type->AccessLayerImages();
    ASSERT_EQ(2u, images.size());
    EXPECT_EQ(0u, images.count(7));
    constexpr uint32_t side = VX5TerrainPatchImages::LayerImageSide;
    // Four bytes a pixel, row by row. Channel 3 is the alpha, which shows where the slot lies, and
    // channel 2 is the red, which shows the land. The call to at() throws if the slot has no
    // image.
    const auto pixel = [&](uint8_t slot, uint32_t x, uint32_t y, uint32_t channel) {
        return images.at(slot)[(static_cast<size_t>(y) * side + x) * 4 + channel];
    };
    ASSERT_EQ(side * side * 4, images.at(1).size());
    EXPECT_EQ(255, pixel(1, 0, 10, 3));
    EXPECT_EQ(0, pixel(1, side - 1, 10, 3));
    EXPECT_EQ(0, pixel(2, 0, 10, 3));
    EXPECT_EQ(255, pixel(2, side - 1, 10, 3));
    // Slot 1 ends between points 1 and 2 (pixels 16 to 31 and 32 onward): the kernel of 4 softens the edge.
    const uint8_t edge = pixel(1, 24, 10, 3);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    // Three pixels further in, the blur no longer reaches the edge and the alpha is full.
    EXPECT_EQ(255, pixel(1, 24 - 3, 10, 3));
    // Red does not depend on the slot: this pixel of slot 1's image has no alpha but is still
    // marked as land.
    EXPECT_EQ(255, pixel(1, side - 1, 30, 2));
    EXPECT_EQ(0, pixel(1, 0, 30, 2));
    EXPECT_EQ(0, pixel(1, 0, 30, 0));
}

TEST_F(VX5TerrainEngineEditing, ShouldGiveTheHeightImagesTheirAlphaByTheCellsMeanHeight)
{
    VX5EntityTerrainPatchType* type = engine.CreatePatch(0, 0)->GetType();
    // Cell (c, 0) has the mean height of its corners: columns of 50, 100, 800, 1500 and 1600.
    const int32_t columns[5] = {50, 100, 800, 1500, 1600};
    for (uint32_t j = 0; j < 5; ++j)
        for (uint32_t i = 0; i < 5; ++i)
            type->SetHeightSample(i, j, columns[i]);
    const VX5TerrainImage alpha = VX5TerrainPatchImages::MakeHeightAlphaImage(*type);
    // Five samples a side enclose four cells, and the image has one pixel for each cell.
    ASSERT_EQ(4u, alpha.width);
    ASSERT_EQ(4u, alpha.height);
    // Means 75, 450, 1150, 1550.
    const uint8_t expected[4] = {0, static_cast<uint8_t>(350 * 255 / 1400), static_cast<uint8_t>(1050 * 255 / 1400), 255};
    // The alpha rises from 0 at height 100 to 255 at 1500. A mean of 450 gives 350 · 255 / 1400 =
    // 63.75, cut to 63, and 1150 gives 191; 75 and 1550 lie outside and take the end values.
    for (uint32_t c = 0; c < 4; ++c)
        EXPECT_EQ(expected[c], alpha.Alpha(c, 2)) << c;
    // The limits are the exact means of the two middle cells, so both ends of the band count as
    // inside.
    const VX5TerrainImage band = VX5TerrainPatchImages::MakeHeightBandImage(*type, 450.0f, 1150.0f);
    const uint8_t inBand[4] = {0, 255, 255, 0};
    for (uint32_t c = 0; c < 4; ++c)
        EXPECT_EQ(inBand[c], band.Alpha(c, 3)) << c;
    // The colour is set even where the alpha is 0.
    EXPECT_EQ(255, band.Red(0, 0));
    // A type made directly has no heights until it is given some, so there is nothing to take a
    // mean of.
    VX5EntityTerrainPatchType empty(&app, nullptr);
    EXPECT_EQ(L"Error making terrain image. The patch has no heights.",
              ThrownMessage([&] { VX5TerrainPatchImages::MakeHeightAlphaImage(empty); }));
}

TEST_F(VX5TerrainEngineEditing, ShouldApplyTheEnabledRulesInOrderWhereTheirTestsHold)
{
    // The patch is level at 50 with one sample of 200 in the middle, the only one that the height
    // rule accepts.
    engine.FlattenBrush(20.0f, 20.0f, 100.0f, 50, false);
    engine.FlattenBrush(20.0f, 20.0f, 5.0f, 200, false);
    auto low = std::make_unique<VX5TerrainTextureRule>();
    low->enabled = true;
    // With no test switched on, this rule accepts every sample and serves as the ground layer.
    low->slot = 1;
    auto high = std::make_unique<VX5TerrainTextureRule>();
    high->enabled = true;
    high->slot = 2;
    // The limits have an effect only with this switch on.
    high->useHeight = true;
    high->minHeight = 100;
    high->maxHeight = 255;
    auto band = std::make_unique<VX5TerrainTextureRule>();
    // It would accept every sample and, being last, paint over the others if it were enabled.
    band->slot = 4; // disabled
    engine.AddTextureRule(std::move(low));
    engine.AddTextureRule(std::move(high));
    engine.AddTextureRule(std::move(band));
    // Later rules paint over earlier ones. In the opposite order the ground rule would wipe out
    // slot 2.
    engine.ApplyTextureRules(nullptr);
    const VX5EntityTerrainPatchType* type = engine.GetPatch(0, 0)->GetType();
    // 200 lies within 100 to 255, so the second rule replaces slot 1; the corner at 50 keeps it.
    EXPECT_EQ(2, type->GetSplatSample(2, 2));
    EXPECT_EQ(1, type->GetSplatSample(0, 0));
    EXPECT_TRUE(type->HasLayer(1));
    EXPECT_TRUE(type->HasLayer(2));
    EXPECT_FALSE(type->HasLayer(4));
}

// One rule setting and one point with its height and normal, and the verdict expected for them.
struct RuleCase
{
    const char* name;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing.
    void (*set)(VX5TerrainTextureRule&);
    float u;
    float v;
    int32_t sample;
    VX5Vector3D normal;
    bool accepted;
};

// Rules are judged without an engine or a patch, so no fixture is needed.
class VX5TerrainTextureRuleTests : public testing::TestWithParam<RuleCase>
{
};

TEST_P(VX5TerrainTextureRuleTests, ShouldAcceptAPointOnlyWhereEveryEnabledTestHolds)
{
    VX5TerrainTextureRule rule;
    GetParam().set(rule);
    // Each case starts from a default rule and switches on at most one test, so the verdict
    // depends on that test alone.
    EXPECT_EQ(GetParam().accepted, rule.Accepts(GetParam().u, GetParam().v, GetParam().sample, GetParam().normal, 0.0));
}

const VX5Vector3D Up(0.0f, 1.0f, 0.0f);
// Of unit length; the slope is 90 - asin(0.5) = 60 degrees, with asin in degrees.
const VX5Vector3D Steep(0.8660254f, 0.5f, 0.0f); // 30 degrees from horizontal... 60 from vertical

INSTANTIATE_TEST_SUITE_P(
    Tests, VX5TerrainTextureRuleTests,
    testing::Values(
        RuleCase{"NoTests", [](VX5TerrainTextureRule&) {}, 0.0f, 0.0f, 0, Up, true},
        RuleCase{"RangeIn", [](VX5TerrainTextureRule& r) { r.useRange = true; r.rangeMin = 10; r.rangeMax = 20; },
                 0.0f, 15.0f, 0, Up, true},
        RuleCase{"RangeOut", [](VX5TerrainTextureRule& r) { r.useRange = true; r.rangeMin = 10; r.rangeMax = 20; },
                 15.0f, 25.0f, 0, Up, false},
        RuleCase{"HeightSigned", [](VX5TerrainTextureRule& r) { r.useHeight = true; r.minHeight = -10; r.maxHeight = 5; },
                 0.0f, 0.0f, -3, Up, true},
        RuleCase{"CircleOut", [](VX5TerrainTextureRule& r) { r.useCircle = true; r.centreU = 100; r.centreV = 100; r.radius = 10; },
                 100.0f, 111.0f, 0, Up, false},
        RuleCase{"CircleIn", [](VX5TerrainTextureRule& r) { r.useCircle = true; r.centreU = 100; r.centreV = 100; r.radius = 10; },
                 106.0f, 108.0f, 0, Up, true},
        // 90 - asin(1)·180 / 3.14159 is a hair below 0.
        RuleCase{"FlatIsSlopeZero", [](VX5TerrainTextureRule& r) { r.useSlope = true; r.minSlope = -0.01f; r.maxSlope = 1.0f; },
                 0.0f, 0.0f, 0, Up, true},
        RuleCase{"SteepIsSixty", [](VX5TerrainTextureRule& r) { r.useSlope = true; r.minSlope = 59.0f; r.maxSlope = 61.0f; },
                 0.0f, 0.0f, 0, Steep, true},
        // At lattice points the noise is 0: the sum is 0.5.
        RuleCase{"NoiseAtLattice", [](VX5TerrainTextureRule& r) { r.useNoise = true; r.noiseScale = 1.0f; r.octaves = 3; r.noiseThreshold = 0.5f; },
                 3.0f, 4.0f, 0, Up, true},
        RuleCase{"NoiseInverted", [](VX5TerrainTextureRule& r) { r.useNoise = true; r.invertNoise = true; r.noiseScale = 1.0f; r.octaves = 3; r.noiseThreshold = 0.51f; },
                 3.0f, 4.0f, 0, Up, false}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });
} // namespace
