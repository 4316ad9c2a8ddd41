// Tests of points on the seam between two cells of a forest stretch's local mesh: the cell look-up that
// places a child request's ends, and the ways across the sample map whose ends lie on such a seam.
#include "game/RMSampleCampaignFixture.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/units/RMPathSubSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Two cells of the mesh the sample map's forest stretch next to Korthen makes, as that mesh lays
// them: they share the diagonal from (679.68, 668.16) to (691.2, 656.64), whose middle is the centre
// of the map's square region (679.68, 656.64)-(691.2, 668.16), a point a way may well start or end at.
const std::vector<VX5Vector> UpperCell = {VX5Vector(679.68f, 679.68f), VX5Vector(679.68f, 668.16f),
                                          VX5Vector(691.2f, 656.64f), VX5Vector(691.2f, 668.16f),
                                          VX5Vector(691.2f, 679.68f)};
const std::vector<VX5Vector> LowerCell = {VX5Vector(645.12f, 656.64f), VX5Vector(645.12f, 645.12f),
                                          VX5Vector(656.64f, 645.12f), VX5Vector(668.16f, 645.12f),
                                          VX5Vector(679.68f, 645.12f), VX5Vector(691.2f, 656.64f),
                                          VX5Vector(679.68f, 668.16f), VX5Vector(668.16f, 668.16f)};

struct SeamCase
{
    const char* name;
    VX5Vector point;
    // The cells that may answer: the upper (1), the lower (2), either (3) or none (0).
    int cells;
};

class RMPathCellSeam : public testing::TestWithParam<SeamCase>
{
protected:
    RMPathCellSeam()
    {
        for (const std::vector<VX5Vector>* outline : {&LowerCell, &UpperCell})
        {
            auto cell = std::make_unique<RMPathRegion>(nullptr, static_cast<uint32_t>(m_stretch.cells.size()));
            cell->SetFlags(RMPathRegion::FlagLand);
            cell->SetOutline(*outline);
            m_stretch.cells.push_back(std::move(cell));
        }
    }
    const RMPathRegion* Lower() const { return m_stretch.cells.front().get(); }
    const RMPathRegion* Upper() const { return m_stretch.cells.back().get(); }

    RMPathSubSearch m_stretch;
};

TEST_P(RMPathCellSeam, ShouldFindACellForEveryPointOfTheMesh)
{
    const SeamCase& c = GetParam();
    const RMPathRegion* found = m_stretch.FindCell(c.point);
    switch (c.cells)
    {
    case 0:
        EXPECT_EQ(found, nullptr);
        break;
    case 1:
        EXPECT_EQ(found, Upper());
        break;
    case 2:
        EXPECT_EQ(found, Lower());
        break;
    default:
        EXPECT_TRUE(found == Upper() || found == Lower()) << "no cell for a point on the seam of two";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, RMPathCellSeam,
    testing::Values(SeamCase{"InsideTheUpperCell", VX5Vector(688.0f, 670.0f), 1},
                    SeamCase{"InsideTheLowerCell", VX5Vector(660.0f, 655.0f), 2},
                    SeamCase{"OnTheSeamAtTheSquaresCentre", VX5Vector(685.44f, 662.4f), 3},
                    SeamCase{"OnTheUpperCellsOuterSide", VX5Vector(691.2f, 675.0f), 1},
                    SeamCase{"OutsideBoth", VX5Vector(700.0f, 700.0f), 0}),
    [](const testing::TestParamInfo<SeamCase>& info) { return std::string(info.param.name); });

// Ways across the sample map between points of open land a few regions apart, one end at the centre of the
// Vale's square region whose middle the forest stretch's mesh puts on a seam.
const VX5Vector SeamPoint(685.44f, 662.4f);

struct SampleWayCase
{
    const char* name;
    VX5Vector start;
    VX5Vector end;
};

class RMPathSampleMapSeam : public RMSampleCampaignFixture, public testing::WithParamInterface<SampleWayCase>
{
};

TEST_P(RMPathSampleMapSeam, ShouldFindTheWayWhoseEndLiesOnASeam)
{
    const SampleWayCase& c = GetParam();
    ASSERT_NE(Game().FindPathRegionAt(c.start), nullptr);
    ASSERT_NE(Game().FindPathRegionAt(c.end), nullptr);
    RMPathFinder& finder = *Game().GetPathFinder();
    RMPathRequest* request =
        finder.CreatePath(c.start, c.end, false, 1.0f, true, true, true, RMPathRequest::LabelMobileObject);
    for (int frame = 0; frame < 20 && request->GetState() != RMPathRequest::StateDone; ++frame)
        finder.UpdateRequests(16.67f);
    ASSERT_EQ(request->GetState(), RMPathRequest::StateDone);
    EXPECT_FALSE(request->HasFailed());
    EXPECT_NE(request->GetSegments(), nullptr);
    ASSERT_FALSE(request->GetSubSearches().empty()) << "the way no longer crosses a forest stretch";
    for (const std::unique_ptr<RMPathSubSearch>& stretch : request->GetSubSearches())
        EXPECT_NE(stretch->child, nullptr) << "a stretch got no child request";
    request->Release();
    finder.UpdateRequests(0.0f);
}

INSTANTIATE_TEST_SUITE_P(Ways, RMPathSampleMapSeam,
                         testing::Values(SampleWayCase{"StartingOnTheSeam", SeamPoint, VX5Vector(650.88f, 685.44f)},
                                         SampleWayCase{"EndingOnTheSeam", VX5Vector(835.2f, 547.2f), SeamPoint}),
                         [](const testing::TestParamInfo<SampleWayCase>& info) { return std::string(info.param.name); });
} // namespace
