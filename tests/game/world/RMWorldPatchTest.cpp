// Tests of the world patch: type and fields, cell geometry, fog and discovery, unit cells, commandable objects and route stretches.
#include "game/world/RMWorldPatch.h"

#include "game/RMPatchWorldSupport.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMWorldPatchType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
class RMWorldPatchTest : public RMPatchWorldFixture
{
protected:
    // The fog point of cell (c, r) of patch (column, row).
    static VX5Vector FogPoint(uint32_t column, uint32_t row, uint32_t c, uint32_t r)
    {
        // Half of the 1.44 cell width is added to reach the cell's centre. For c = 2, r = 3 in
        // patch (1, 0) that is x = PatchSize + 3.6 and y = 5.04.
        return VX5Vector(static_cast<float>(column * PatchSize + 0.72 + c * 1.44),
                         static_cast<float>(row * PatchSize + 0.72 + r * 1.44));
    }

    size_t DirtyCount(const RMWorldPatch* patch) const
    {
        // The queue is not emptied by these tests, so the count is the total of all entries made
        // for the patch since the test began.
        const auto& patches = Game().GetDirtyPatchQueue().patches;
        return static_cast<size_t>(std::count(patches.begin(), patches.end(), patch));
    }
};

TEST_F(RMWorldPatchTest, ShouldStartWithoutNeighboursTablesOrObjectsAndWithFogUndiscoveredAndFogged)
{
    const std::unique_ptr<RMWorldPatch> patch = m_type.CreateInstance();
    EXPECT_EQ(&m_type, patch->GetType());
    EXPECT_EQ(0u, patch->GetColumn());
    EXPECT_EQ(0u, patch->GetRow());
    EXPECT_EQ(nullptr, patch->GetWest());
    EXPECT_EQ(nullptr, patch->GetEast());
    EXPECT_EQ(nullptr, patch->GetNorth());
    EXPECT_EQ(nullptr, patch->GetSouth());
    EXPECT_TRUE(patch->GetPathRegions().empty());
    EXPECT_TRUE(patch->GetCmdObjects().empty());
    EXPECT_TRUE(patch->GetRouteSegments().empty());
    EXPECT_FALSE(patch->HasUnitCells());
    EXPECT_EQ(nullptr, patch->GetSeasonalMask());
    EXPECT_FALSE(patch->IsDirty());
    for (uint32_t i = 0; i < RMWorldPatch::FogCells; ++i)
    {
        // 0x30 is both undiscovered and fogged. Discovering a cell leaves 0x20, fogged only, and a
        // cell in sight is 0x00.
        EXPECT_EQ(0x30, patch->GetFog()[i]);
        EXPECT_EQ(255, patch->GetCellBytes()[i]);
    }
}

TEST_F(RMWorldPatchTest, ShouldAnswerTheWorldPatchAndTerrainPatchClassIds)
{
    // The type answers to its own id and to the more general ones, but not to that of a brigade.
    EXPECT_TRUE(m_type.IsKindOf(VX5FourCC("WPCH")));
    EXPECT_TRUE(m_type.IsKindOf(VX5FourCC("TPCH")));
    EXPECT_TRUE(m_type.IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(m_type.IsKindOf(VX5FourCC("BRIG")));
}

TEST_F(RMWorldPatchTest, ShouldKeyPatchesByRowAndColumnAndLinkTheirNeighbours)
{
    const RMWorldPatch* centre = Patch(1, 1);
    ASSERT_NE(nullptr, centre);
    // The key is built from the two coordinates with one of them multiplied by 65536, so patch (1,
    // 1) has 65537.
    EXPECT_EQ(65536u + 1u, centre->GetKey());
    EXPECT_EQ(Patch(0, 1), centre->GetWest());
    EXPECT_EQ(Patch(2, 1), centre->GetEast());
    EXPECT_EQ(Patch(1, 0), centre->GetNorth());
    EXPECT_EQ(Patch(1, 2), centre->GetSouth());
    // Patches on the map's edge have null links on the outer sides; north is the lower row and
    // west the lower column.
    EXPECT_EQ(nullptr, Patch(0, 0)->GetWest());
    EXPECT_EQ(nullptr, Patch(0, 0)->GetNorth());
    EXPECT_EQ(nullptr, Patch(2, 2)->GetEast());
    EXPECT_EQ(nullptr, Patch(2, 2)->GetSouth());
}

TEST_F(RMWorldPatchTest, ShouldPlaceCellCornersAndThePatchCentreOnTheGrid)
{
    const RMWorldPatch* patch = Patch(1, 2);
    // Index 29 in an 8 x 8 division is column 5, row 3, and the corner is the one with the lowest
    // x and y: 7.2 and 4.32 from the patch's own corner.
    const VX5Vector corner = patch->GetCellCorner(Engine(), 3 * 8 + 5, 8);
    EXPECT_FLOAT_EQ(PatchSize + 5 * 1.44f, corner.x);
    EXPECT_FLOAT_EQ(2 * PatchSize + 3 * 1.44f, corner.y);
    const VX5Vector centre = patch->GetCentre(Engine());
    EXPECT_FLOAT_EQ(1.5f * PatchSize, centre.x);
    EXPECT_FLOAT_EQ(2.5f * PatchSize, centre.y);
}

struct ConvertCase
{
    // A cell index in the division of n cells a side, to be converted to one of m cells a side.
    uint32_t index;
    uint32_t n;
    uint32_t m;
    uint32_t expected;
};

class RMWorldPatchConvert : public testing::TestWithParam<ConvertCase>
{
};

TEST_P(RMWorldPatchConvert, ShouldFindTheCellOfTheOtherDivisionHoldingTheCell)
{
    const ConvertCase& c = GetParam();
    // Column and row are scaled apart. Index 18 of 16 a side is column 2, row 1, which becomes
    // column 1, row 0 of 8 a side, index 1. Towards a finer division the first of the covered
    // cells is taken: 63 of 8 a side is column 7, row 7 and becomes column 14, row 14 of 16 a
    // side, index 238.
    EXPECT_EQ(c.expected, RMWorldPatch::ConvertCellIndex(c.index, c.n, c.m));
}

INSTANTIATE_TEST_SUITE_P(Cells, RMWorldPatchConvert,
                         testing::Values(ConvertCase{255, 16, 8, 63}, ConvertCase{63, 8, 16, 238},
                                         ConvertCase{0, 16, 8, 0}, ConvertCase{17, 16, 8, 0},
                                         ConvertCase{18, 16, 8, 1}, ConvertCase{9, 8, 8, 9},
                                         ConvertCase{9, 8, 16, 2 * 16 + 2}, ConvertCase{255, 16, 4, 15}));

TEST(RMWorldPatchConvert, ShouldRefuseADivisionOfZero)
{
    // Zero is refused for the source division and for the target division alike.
    EXPECT_THROW(RMWorldPatch::ConvertCellIndex(3, 0, 8), VX5Exception);
    EXPECT_THROW(RMWorldPatch::ConvertCellIndex(3, 8, 0), VX5Exception);
}

TEST_F(RMWorldPatchTest, ShouldClearTheFogOfCellsThePlayersObjectsSeeAndQueueThePatchOnce)
{
    RMWorldPatch* patch = Patch(1, 0);
    RMSelfTypedBrigade brigade(App());
    // Only objects of the player's faction lift fog, so the faction has to be set to it.
    brigade.faction = static_cast<int32_t>(Game().GetPlayerFaction());
    brigade.SetPosition(FogPoint(1, 0, 2, 3));
    // Less than the 1.44 between cell centres, so from the centre of its own cell the brigade sees
    // that one cell and no neighbour.
    brigade.SetSightRadius(1.0f);
    patch->AddCmdObject(&brigade);

    patch->UpdateFog(Game(), false);
    // Column 2, row 3 is index 26, the one cell expected to be clear.
    for (uint32_t i = 0; i < RMWorldPatch::FogCells; ++i)
        EXPECT_EQ(i == 3 * 8 + 2 ? 0x00 : 0x30, patch->GetFog()[i]) << i;
    EXPECT_TRUE(patch->IsDirty());
    EXPECT_EQ(1u, DirtyCount(patch));

    // Still dirty: no second entry.
    patch->UpdateFog(Game(), false);
    EXPECT_EQ(1u, DirtyCount(patch));

    // Served: a cell that stays seen and cells that stay fogged change nothing.
    patch->SetDirty(false);
    patch->UpdateFog(Game(), false);
    EXPECT_EQ(1u, DirtyCount(patch));
    EXPECT_FALSE(patch->IsDirty());

    // Forced: queued without a change.
    patch->UpdateFog(Game(), true);
    EXPECT_EQ(2u, DirtyCount(patch));

    // The object leaves: its cell is fogged again but stays discovered.
    patch->SetDirty(false);
    // The object has to leave the patch's list before the update, because the update works from
    // that list.
    patch->RemoveCmdObject(&brigade);
    patch->UpdateFog(Game(), false);
    EXPECT_EQ(0x20, patch->GetFog()[3 * 8 + 2]);
    EXPECT_EQ(3u, DirtyCount(patch));
}

TEST_F(RMWorldPatchTest, ShouldLeaveFogToObjectsOfOtherFactionsAndOfOtherPatches)
{
    RMWorldPatch* patch = Patch(0, 0);
    RMSelfTypedBrigade stranger(App());
    // This brigade stands on the patch and its sight reaches over all of it, so only its faction
    // keeps the fog in place.
    stranger.faction = static_cast<int32_t>(Game().GetPlayerFaction() + 1);
    stranger.SetPosition(FogPoint(0, 0, 0, 0));
    stranger.SetSightRadius(100.0f);
    patch->AddCmdObject(&stranger);
    RMSelfTypedBrigade neighbour(App());
    neighbour.faction = static_cast<int32_t>(Game().GetPlayerFaction());
    neighbour.SetPosition(FogPoint(1, 0, 0, 0));
    neighbour.SetSightRadius(100.0f);
    // This one belongs to the player and could see patch (0, 0) as well, but it is listed on patch
    // (1, 0). A patch asks only the objects in its own list.
    Patch(1, 0)->AddCmdObject(&neighbour);

    patch->UpdateFog(Game(), false);
    for (uint32_t i = 0; i < RMWorldPatch::FogCells; ++i)
        EXPECT_EQ(0x30, patch->GetFog()[i]);
    // Every cell was fogged before: nothing changed.
    EXPECT_EQ(0u, DirtyCount(patch));
}

// The fog is worked out object by object, with a short cut for a sight that holds the whole patch:
// seeded fields of objects of both sides, near and far, small and large sights, against each cell
// asking every object whether it sees the cell's point.
TEST_F(RMWorldPatchTest, ShouldSeeTheCellsThatSomeObjectOfThePlayersSeesAsEachObjectAnswers)
{
    RMWorldPatch* patch = Patch(1, 1);
    // A fixed seed, so that a field that fails can be run again.
    std::mt19937 random(20270101);
    // The patch spans 1 to 2 patch sizes on each axis, so the objects stand on it or up to half a
    // patch outside it.
    std::uniform_real_distribution<float> around(PatchSize * 0.5f, PatchSize * 2.5f);
    // The smallest sights can miss every cell centre. The largest can hold the whole patch: from
    // its centre the farthest cell centre is about 7.13 away.
    std::uniform_real_distribution<float> sight(0.3f, 16.0f);
    for (int field = 0; field < 200; ++field)
    {
        std::vector<std::unique_ptr<RMSelfTypedBrigade>> brigades;
        const uint32_t count = 1 + field % 5;
        for (uint32_t i = 0; i < count; ++i)
        {
            auto brigade = std::make_unique<RMSelfTypedBrigade>(App());
            // About one brigade in three belongs to another faction and must not lift any fog.
            brigade->faction = static_cast<int32_t>(Game().GetPlayerFaction() + (random() % 3 == 0 ? 1 : 0));
            brigade->SetPosition(VX5Vector(around(random), around(random)));
            brigade->SetSightRadius(sight(random));
            // The brigade is listed on this patch wherever it stands, so that its position and
            // sight alone decide what it uncovers.
            patch->AddCmdObject(brigade.get());
            brigades.push_back(std::move(brigade));
        }
        // Each field starts from fully fogged cells, so nothing seen in the field before can pass
        // for a result of this one.
        patch->ResetFog();
        patch->UpdateFog(Game(), false);
        for (uint32_t r = 0; r < RMWorldPatch::FogDivisions; ++r)
            for (uint32_t c = 0; c < RMWorldPatch::FogDivisions; ++c)
            {
                // The plain answer to compare with: a cell is seen when at least one brigade of
                // the player's sees its centre.
                const bool seen = std::any_of(brigades.begin(), brigades.end(),
                                              [&](const std::unique_ptr<RMSelfTypedBrigade>& brigade)
                                              {
                                                  return brigade->faction ==
                                                             static_cast<int32_t>(Game().GetPlayerFaction()) &&
                                                         brigade->SeesPoint(FogPoint(1, 1, c, r));
                                              });
                const uint8_t cell = patch->GetFog()[r * RMWorldPatch::FogDivisions + c];
                ASSERT_EQ(seen, (cell & RMWorldPatch::Fogged) == 0) << "field " << field << ", cell " << c << ", " << r;
            }
        // The patch keeps plain pointers, so the brigades must be taken off before the vector that
        // owns them goes out of scope.
        for (const auto& brigade : brigades)
            patch->RemoveCmdObject(brigade.get());
    }
}

TEST_F(RMWorldPatchTest, ShouldFogSeenCellsWhenNoObjectOfThePlayerIsLeft)
{
    RMWorldPatch* patch = Patch(2, 2);
    patch->GetFog().fill(0x00);
    // One cell is already fogged but discovered. It has to stay 0x20 while the seen ones change
    // from 0x00 to 0x20; none may become undiscovered again.
    patch->GetFog()[10] = 0x20;
    patch->UpdateFog(Game(), false);
    for (uint32_t i = 0; i < RMWorldPatch::FogCells; ++i)
        EXPECT_EQ(0x20, patch->GetFog()[i]);
    // All the changed cells together make one entry in the queue.
    EXPECT_EQ(1u, DirtyCount(patch));
}

TEST_F(RMWorldPatchTest, ShouldSeeOnlyPointsStrictlyWithinTheSightRadius)
{
    RMWorldPatch* patch = Patch(0, 0);
    RMSelfTypedBrigade brigade(App());
    // The faction is left at its default, which has to match the player's for cell 0 to clear.
    brigade.SetPosition(FogPoint(0, 0, 0, 0));
    brigade.SetSightRadius(1.44f);
    patch->AddCmdObject(&brigade);
    patch->UpdateFog(Game(), false);
    EXPECT_EQ(0x00, patch->GetFog()[0]);
    // Exactly 1.44 away is not within.
    EXPECT_EQ(0x30, patch->GetFog()[1]);
    // Cell 8 is the neighbour to the south, as cell 1 is the one to the east, so the limit is
    // tested along both axes.
    EXPECT_EQ(0x30, patch->GetFog()[8]);
}

TEST_F(RMWorldPatchTest, ShouldSeeTwentyUnitsAroundWithTheDefaultSight)
{
    RMSelfTypedBrigade brigade(App());
    brigade.SetPosition(VX5Vector(10.0f, 10.0f));
    EXPECT_EQ(20.0f, brigade.GetSightRadius());
    struct Case
    {
        VX5Vector point;
        bool seen;
    };
    // 29.9 is 19.9 away and seen; 30.0 is exactly 20 away and not. The point (25, 25) is within 20
    // on each axis but about 21.2 away, so the sight is a circle and not a square.
    for (const Case& c : {Case{VX5Vector(10.0f, 10.0f), true}, Case{VX5Vector(29.9f, 10.0f), true},
                          Case{VX5Vector(10.0f, -9.9f), true}, Case{VX5Vector(30.0f, 10.0f), false},
                          Case{VX5Vector(25.0f, 25.0f), false}})
        EXPECT_EQ(c.seen, brigade.SeesPoint(c.point)) << c.point.x << ", " << c.point.y;
}

TEST_F(RMWorldPatchTest, ShouldHaveABrigadeWorkOutItsFogAgainOnlyWhenItStepsOntoAnotherFogCell)
{
    RMSelfTypedBrigade brigade(App());
    struct Step
    {
        const char* what;
        VX5Vector pos;
        bool dirty;
    };
    // The steps share one brigade and their order matters, since each is judged against the cell
    // of the step before. The move of 0.5 stays within the 0.72 from a cell's centre to its edge.
    // The last step keeps the cell's column and row and changes only the patch, so comparing cell
    // indices alone would miss it.
    const Step steps[] = {
        {"the first look", FogPoint(0, 0, 2, 3), true},
        {"the same place", FogPoint(0, 0, 2, 3), false},
        {"within the cell", FogPoint(0, 0, 2, 3) + VX5Vector(0.5f, -0.5f), false},
        {"the next cell", FogPoint(0, 0, 3, 3), true},
        {"the next patch's cell of the same index", FogPoint(1, 0, 3, 3), true},
    };
    for (const Step& step : steps)
    {
        // Cleared before each move, so that a 1 afterwards comes from this call of RevealFog.
        brigade.fogDirty = 0;
        brigade.pos = step.pos;
        brigade.RevealFog();
        EXPECT_EQ(step.dirty ? 1 : 0, brigade.fogDirty) << step.what;
    }
}

TEST_F(RMWorldPatchTest, ShouldDiscoverARunIntoTheEastNeighbour)
{
    // The arguments are row, first column and number of cells. Columns 6 and 7 use up two of the
    // three, and the last goes to column 0 of the same row in patch (1, 0).
    Patch(0, 0)->DiscoverCells(Game(), 2, 6, 3);
    // Discovering takes the cell from 0x30 to 0x20: it is known from now on but still fogged, as
    // no object sees it.
    EXPECT_EQ(0x20, Patch(0, 0)->GetFog()[2 * 8 + 6]);
    EXPECT_EQ(0x20, Patch(0, 0)->GetFog()[2 * 8 + 7]);
    EXPECT_EQ(0x30, Patch(0, 0)->GetFog()[2 * 8 + 5]);
    EXPECT_EQ(0x20, Patch(1, 0)->GetFog()[2 * 8 + 0]);
    EXPECT_EQ(0x30, Patch(1, 0)->GetFog()[2 * 8 + 1]);
    EXPECT_EQ(1u, DirtyCount(Patch(0, 0)));
    EXPECT_EQ(1u, DirtyCount(Patch(1, 0)));
}

TEST_F(RMWorldPatchTest, ShouldStopARunAtTheMapEdge)
{
    // Patch (2, 1) has no east neighbour, so the third cell of the run is dropped without an
    // error.
    Patch(2, 1)->DiscoverCells(Game(), 0, 6, 3);
    EXPECT_EQ(0x20, Patch(2, 1)->GetFog()[6]);
    EXPECT_EQ(0x20, Patch(2, 1)->GetFog()[7]);
    EXPECT_EQ(1u, Game().GetDirtyPatchQueue().patches.size());
}

TEST_F(RMWorldPatchTest, ShouldRunAcrossSeveralPatchesAndMarkADirtyPatchOnlyOnce)
{
    // The flag is set without an entry in the queue. A patch already marked is not queued again,
    // hence the count of 0 for it below even though its cells change.
    Patch(1, 2)->SetDirty(true);
    // Twenty cells from column 0 fill two patches of 8 and the first 4 columns of the third. Row 7
    // starts at index 56.
    Patch(0, 2)->DiscoverCells(Game(), 7, 0, 20);
    for (uint32_t c = 0; c < 8; ++c)
    {
        EXPECT_EQ(0x20, Patch(0, 2)->GetFog()[56 + c]);
        EXPECT_EQ(0x20, Patch(1, 2)->GetFog()[56 + c]);
        EXPECT_EQ(c < 4 ? 0x20 : 0x30, Patch(2, 2)->GetFog()[56 + c]);
    }
    EXPECT_EQ(1u, DirtyCount(Patch(0, 2)));
    EXPECT_EQ(0u, DirtyCount(Patch(1, 2)));
    EXPECT_EQ(1u, DirtyCount(Patch(2, 2)));
}

TEST_F(RMWorldPatchTest, ShouldRefuseARunOutsideTheFogCells)
{
    EXPECT_THROW(Patch(0, 0)->DiscoverCells(Game(), 8, 0, 1), VX5Exception);
    // Column 8 is refused and not carried over into the east neighbour, whose first cell must
    // still be undiscovered below.
    EXPECT_THROW(Patch(0, 0)->DiscoverCells(Game(), 0, 8, 1), VX5Exception);
    EXPECT_TRUE(Game().GetDirtyPatchQueue().patches.empty());
    EXPECT_EQ(0x30, Patch(1, 0)->GetFog()[0]);
}

TEST_F(RMWorldPatchTest, ShouldResetFogAndSecondCellBytes)
{
    RMWorldPatch* patch = Patch(0, 0);
    patch->GetFog().fill(0);
    // Brings back the state that a new patch starts with: 0x30 in the fog and 255 in the second
    // bytes.
    patch->ResetFog();
    EXPECT_TRUE(std::all_of(patch->GetFog().begin(), patch->GetFog().end(), [](uint8_t b) { return b == 0x30; }));
    EXPECT_TRUE(
        std::all_of(patch->GetCellBytes().begin(), patch->GetCellBytes().end(), [](uint8_t b) { return b == 255; }));
}

TEST_F(RMWorldPatchTest, ShouldKeepUnitsOfACellInARingAfterTheHeadAndFreeTheTableWhenEmpty)
{
    RMWorldPatch* patch = Patch(0, 0);
    // Declared before the units that point to it, so that it is destroyed after them.
    RMEntityUnitType type(App(), nullptr);
    RMEntityUnit first(&type);
    RMEntityUnit second(&type);
    RMEntityUnit third(&type);
    patch->AddUnitToCell(5, &first);
    EXPECT_TRUE(patch->HasUnitCells());
    EXPECT_EQ(&first, patch->GetUnitCell(5));
    // A lone unit is linked to itself in both directions, so the ring has no null ends.
    EXPECT_EQ(&first, first.GetNextInCell());
    EXPECT_EQ(&first, first.GetPrevInCell());
    patch->AddUnitToCell(5, &second);
    patch->AddUnitToCell(5, &third);
    // Each new unit goes right after the head: first, third, second.
    EXPECT_EQ(&third, first.GetNextInCell());
    EXPECT_EQ(&second, third.GetNextInCell());
    EXPECT_EQ(&first, second.GetNextInCell());
    EXPECT_EQ(&second, first.GetPrevInCell());

    // Removing the head makes the next unit of the ring the new head, here third, and the two left
    // over are linked to each other.
    patch->RemoveUnitFromCell(5, &first);
    EXPECT_EQ(&third, patch->GetUnitCell(5));
    // The links of a removed unit are cleared, which leaves it free to enter another cell below.
    EXPECT_EQ(nullptr, first.GetNextInCell());
    EXPECT_EQ(nullptr, first.GetPrevInCell());
    EXPECT_EQ(&second, third.GetNextInCell());
    EXPECT_EQ(&third, second.GetNextInCell());

    // A unit in a second cell keeps the table alive while cell 5 is emptied, which shows that one
    // empty cell is not enough to free it.
    patch->AddUnitToCell(200, &first);
    patch->RemoveUnitFromCell(5, &second);
    patch->RemoveUnitFromCell(5, &third);
    EXPECT_EQ(nullptr, patch->GetUnitCell(5));
    EXPECT_TRUE(patch->HasUnitCells());
    patch->RemoveUnitFromCell(200, &first);
    EXPECT_FALSE(patch->HasUnitCells());
    // Goes on past the last cell, 255: with no table, and for an index outside it, the answer has
    // to be null.
    for (uint32_t cell = 0; cell < 260; ++cell)
        EXPECT_EQ(nullptr, patch->GetUnitCell(cell));
}

// The table is freed exactly when no cell holds a unit any more, as a walk of all its cells finds:
// seeded random adds and removes over a few cells, with repeats and removals of units in no cell.
TEST_F(RMWorldPatchTest, ShouldFreeTheUnitTableExactlyWhenEveryCellIsEmpty)
{
    RMWorldPatch* patch = Patch(0, 0);
    RMEntityUnitType type(App(), nullptr);
    std::vector<std::unique_ptr<RMEntityUnit>> units;
    for (int i = 0; i < 8; ++i)
        units.push_back(std::make_unique<RMEntityUnit>(&type));
    // The test's own record of where each unit is, with -1 for a unit in no cell.
    std::vector<int32_t> cellOf(units.size(), -1);
    // Eight units on three cells make shared cells frequent, and the first and last index of the
    // table are among them.
    const uint32_t cells[] = {0, 7, 255};
    std::mt19937 random(29);
    for (int step = 0; step < 400; ++step)
    {
        const size_t k = random() % units.size();
        const uint32_t cell = cells[random() % 3];
        // Only a unit in no cell can be added, as it has just one pair of ring links. A unit that
        // is in a cell always goes to the removal branch.
        if (cellOf[k] < 0 && random() % 2 == 0)
        {
            patch->AddUnitToCell(cell, units[k].get());
            cellOf[k] = static_cast<int32_t>(cell);
        }
        else
        {
            // A unit in no cell, or asked out of its own cell.
            const uint32_t from = cellOf[k] < 0 ? cell : static_cast<uint32_t>(cellOf[k]);
            // For a unit in no cell this must change nothing, whether the table is missing, the
            // cell is empty or other units stand in it.
            patch->RemoveUnitFromCell(from, units[k].get());
            cellOf[k] = -1;
        }
        bool anyHeld = false;
        for (uint32_t c = 0; c < RMWorldPatch::UnitCells; ++c)
            anyHeld = anyHeld || patch->GetUnitCell(c) != nullptr;
        // The table is held against two answers: a walk over its cells and the test's own record.
        ASSERT_EQ(anyHeld, patch->HasUnitCells()) << "step " << step;
        ASSERT_EQ(anyHeld, std::any_of(cellOf.begin(), cellOf.end(), [](int32_t c) { return c >= 0; }))
            << "step " << step;
    }
}

TEST_F(RMWorldPatchTest, ShouldRefuseUnitCellsBeyondTheTable)
{
    RMWorldPatch* patch = Patch(0, 0);
    RMEntityUnitType type(App(), nullptr);
    RMEntityUnit unit(&type);
    // 256 is the first index past the table. It must be refused before a table is made, so the
    // patch still has none afterwards.
    EXPECT_EQ(L"Unit cell 256 exceeds table size.", ErrorOf([&] { patch->AddUnitToCell(256, &unit); }));
    EXPECT_FALSE(patch->HasUnitCells());
    // The index is checked even though there is no table, so a removal with a bad index fails
    // while one with a good index does nothing.
    EXPECT_EQ(L"Unit cell 300 exceeds table size.", ErrorOf([&] { patch->RemoveUnitFromCell(300, &unit); }));
    // Without a table a removal does nothing.
    patch->RemoveUnitFromCell(3, &unit);
    EXPECT_FALSE(patch->HasUnitCells());
}

TEST_F(RMWorldPatchTest, ShouldKeepEachObjectOnceWithBrigadesInFront)
{
    RMWorldPatch* patch = Patch(0, 0);
    RMCity city(App());
    RMEntityCargoPile pile(App());
    RMSelfTypedBrigade brigade(App());
    patch->AddCmdObject(&city);
    patch->AddCmdObject(&city);
    patch->AddCmdObject(&pile);
    patch->AddCmdObject(&brigade);
    const std::vector<RMCmdObject*> order(patch->GetCmdObjects().begin(), patch->GetCmdObjects().end());
    // The second add of the city leaves no trace. The brigade comes first although it was added
    // last, and the other two keep the order in which they were added.
    EXPECT_EQ((std::vector<RMCmdObject*>{&brigade, &city, &pile}), order);
    patch->RemoveCmdObject(&city);
    EXPECT_EQ(2u, patch->GetCmdObjects().size());
}

// A straight route along x from 0 to its length, drawn through counters.
class StraightRoute : public RMTradeRoute
{
public:
    // RMWorldObject is a virtual base, so this most derived class has to construct it itself.
    StraightRoute(RMApp* application, float length, bool hasPath)
        : RMWorldObject(application), RMTradeRoute(application), m_length(length), m_hasPath(hasPath)
    {
    }

    bool HasPath() const override { return m_hasPath; }
    // The length itself is still on the route; beyond it the answer is false and out is left as it
    // was.
    bool GetPathPosition(float distance, VX5Vector& out) const override
    {
        if (distance > m_length)
            return false;
        out = VX5Vector(distance, 0.0f);
        return true;
    }
    // The two overrides only count their calls, which lets the tests tell how often a route was
    // prepared and released.
    void PrepareDraw() override { ++preparations; }
    void ReleaseResources() override { ++releases; }

    int preparations = 0;
    int releases = 0;

private:
    float m_length;
    bool m_hasPath;
};

class RMWorldPatchRoutes : public RMWorldPatchTest
{
protected:
    // Ids 7 and 8 are the ones the tests ask the patch for. Both routes join the game's list, and
    // the links that push_back returns are what the route stretches hold; only the first route has
    // a path.
    RMWorldPatchRoutes() : m_route(App(), 10.0f, true), m_other(App(), 10.0f, false)
    {
        m_route.CheckIDConflict(7);
        m_other.CheckIDConflict(8);
        m_routeLink = Game().GetTradeRoutes().push_back(&m_route);
        m_otherLink = Game().GetTradeRoutes().push_back(&m_other);
    }

    StraightRoute m_route;
    StraightRoute m_other;
    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> m_routeLink;
    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> m_otherLink;
};

TEST_F(RMWorldPatchRoutes, ShouldMeasureTheNearestSampleOfTheRouteEveryThreeUnits)
{
    RMWorldPatch* patch = Patch(0, 0);
    patch->AddRouteSegment(m_routeLink, 0.0f, 10.0f);
    // Samples at 0, 3, 6 and 9: the nearest to (4, 2) is (3, 0).
    EXPECT_FLOAT_EQ(5.0f, patch->GetTradeRouteDistanceSq(7, VX5Vector(4.0f, 2.0f)));
    // An id with no stretch on the patch gives a very large distance and not an error.
    EXPECT_EQ(8999999488.0f, patch->GetTradeRouteDistanceSq(9, VX5Vector(4.0f, 2.0f)));
    // A stretch whose end does not exceed its start is skipped.
    RMWorldPatch* empty = Patch(1, 0);
    empty->AddRouteSegment(m_routeLink, 5.0f, 5.0f);
    // The point lies on the route, yet the skipped stretch yields no sample, so the answer is the
    // value for no route.
    EXPECT_EQ(RMWorldPatch::NoRouteDistanceSq, empty->GetTradeRouteDistanceSq(7, VX5Vector(5.0f, 0.0f)));
}

TEST_F(RMWorldPatchRoutes, ShouldRefuseTheDistanceToARouteWithoutPath)
{
    RMWorldPatch* patch = Patch(0, 0);
    patch->AddRouteSegment(m_otherLink, 0.0f, 10.0f);
    // Asking for the distance needs positions along the route, so a listed stretch whose route has
    // no path is an error and not a large distance.
    EXPECT_EQ(L"Cannot calc dist to trade route. Path not foudn.",
              ErrorOf([&] { patch->GetTradeRouteDistanceSq(8, VX5Vector()); }));
}

TEST_F(RMWorldPatchRoutes, ShouldRemoveTheRoutesStretchesAndThoseOfRoutesThatAreGone)
{
    RMWorldPatch* patch = Patch(0, 0);
    patch->AddRouteSegment(m_routeLink, 0.0f, 3.0f);
    patch->AddRouteSegment(m_otherLink, 0.0f, 3.0f);
    patch->AddRouteSegment(m_routeLink, 3.0f, 6.0f);
    // Both stretches of route 7 go, including the one behind the stretch of the other route.
    patch->RemoveTradeRoute(7);
    ASSERT_EQ(1u, patch->GetRouteSegments().size());
    EXPECT_EQ(&m_other, patch->GetRouteSegments().front().route.Get());
    patch->AddRouteSegment(m_routeLink, 0.0f, 3.0f);
    // The stretch of this route stays on the patch, but its link no longer leads to a route.
    Game().GetTradeRoutes().erase(m_otherLink);
    // No stretch has id 99, so what is removed here is only the stretch whose route has left the
    // list. The live route's stretch must stay.
    patch->RemoveTradeRoute(99);
    ASSERT_EQ(1u, patch->GetRouteSegments().size());
    EXPECT_EQ(&m_route, patch->GetRouteSegments().front().route.Get());
}

TEST_F(RMWorldPatchRoutes, ShouldCollectEachRouteOncePerFrameUpToTheMaximum)
{
    RMWorldPatch* patch = Patch(0, 0);
    patch->AddRouteSegment(m_routeLink, 0.0f, 3.0f);
    patch->AddRouteSegment(m_routeLink, 3.0f, 6.0f);
    patch->AddRouteSegment(m_otherLink, 0.0f, 3.0f);
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>> links(4);
    uint32_t count = 0;
    // The count is both input and output: links are added behind those already counted, and the
    // maximum applies to the total. With a maximum of 1 the second route is neither stored nor
    // prepared.
    patch->CollectTradeRoutes(links.data(), count, 1);
    EXPECT_EQ(1u, count);
    EXPECT_EQ(&m_route, links[0].Get());
    EXPECT_EQ(1, m_route.preparations);
    EXPECT_EQ(1, m_route.releases);
    // Collecting leaves the state words at 1 and 2, whatever they held before.
    EXPECT_EQ(1u, m_route.viewLevel);
    EXPECT_EQ(2u, m_route.viewState);
    EXPECT_EQ(0, m_other.preparations);

    // A neighbouring patch that shares the route does not collect it again.
    RMWorldPatch* next = Patch(1, 0);
    next->AddRouteSegment(m_routeLink, 6.0f, 9.0f);
    next->AddRouteSegment(m_otherLink, 3.0f, 6.0f);
    // The count goes on from 1, so the other route lands in slot 1. The first route has been
    // collected already and is not prepared a second time.
    next->CollectTradeRoutes(links.data(), count, 4);
    EXPECT_EQ(2u, count);
    EXPECT_EQ(&m_other, links[1].Get());
    EXPECT_EQ(1, m_route.preparations);
    EXPECT_EQ(1, m_other.preparations);
}

TEST_F(RMWorldPatchRoutes, ShouldReleaseResourcesOnlyWhenTheStateWordsWereNotOneAndSomething)
{
    RMWorldPatch* patch = Patch(0, 0);
    patch->AddRouteSegment(m_routeLink, 0.0f, 3.0f);
    m_route.viewLevel = 1;
    // A level of 1 with a state other than zero means that collecting prepares the route without
    // releasing its resources first; in the test before, a new route is released once.
    m_route.viewState = 5;
    uint32_t count = 0;
    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> link;
    // A single link serves as an array of one, so the maximum must not be more than 1.
    patch->CollectTradeRoutes(&link, count, 1);
    EXPECT_EQ(1, m_route.preparations);
    EXPECT_EQ(0, m_route.releases);
    EXPECT_EQ(2u, m_route.viewState);
}
} // namespace
