// Tests of what the ground-cover and crop draws show: the level ranges cross-faded by their fades, the crops' ripening and harvest over the year and their three draws, and the water regions chosen within the vertex budget.
#include "game/scene/RMGroundCoverDrawPlan.h"

#include "game/scene/RMWaterSelection.h"
#include "game/scene/RMWaterSurface.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
using namespace RMGroundCoverDrawPlan;

struct LevelCase
{
    const char* name;
    std::vector<float> fades;
    // first-last@alpha per range drawn.
    std::vector<std::string> ranges;
};

class RMGroundCoverLevelTest : public testing::TestWithParam<LevelCase>
{
};

TEST_P(RMGroundCoverLevelTest, ShouldMergeLevelsOfEqualFadeAndSkipThoseNotShown)
{
    const std::vector<float>& fades = GetParam().fades;
    std::vector<std::string> ranges;
    ForEachLevelRange(static_cast<uint32_t>(fades.size()), [&](uint32_t k) { return fades[k]; },
                      [&](uint32_t first, uint32_t last, float alpha) {
                          ranges.push_back(std::to_string(first) + "-" + std::to_string(last) + "@" +
                                           std::to_string(alpha).substr(0, 4));
                      });
    EXPECT_EQ(GetParam().ranges, ranges);
}

INSTANTIATE_TEST_SUITE_P(
    Traces, RMGroundCoverLevelTest,
    testing::Values(LevelCase{"OneLevel", {0.5f}, {"0-0@0.50"}}, LevelCase{"OneHiddenLevel", {0.0f}, {}},
                    LevelCase{"NoLevels", {}, {}},
                    // Fades 0.01 apart share the first level's fade.
                    LevelCase{"CloseFades", {0.5f, 0.51f, 0.3f}, {"0-1@0.50", "2-2@0.30"}},
                    LevelCase{"HiddenBetween", {1.0f, 0.0f, 0.0f, 0.7f}, {"0-0@1.00", "3-3@0.70"}},
                    LevelCase{"AllEqual", {1.0f, 1.0f, 1.0f}, {"0-2@1.00"}}),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST(RMGroundCoverCropTest, ShouldRipenInTheThirdQuarterAndHarvestInTheFourth)
{
    EXPECT_EQ(0.0f, SeasonOfDay(180.0f, 360.0f).ripening);
    EXPECT_EQ(0.0f, SeasonOfDay(180.0f, 360.0f).harvest);
    EXPECT_FLOAT_EQ(0.5f, SeasonOfDay(225.0f, 360.0f).ripening);
    const CropSeason autumn = SeasonOfDay(300.0f, 360.0f);
    EXPECT_EQ(1.0f, autumn.ripening);
    EXPECT_NEAR(1.0f / 3.0f, autumn.harvest, 1e-5f);
    // The next year starts over; a year of no days shows nothing ripe.
    EXPECT_EQ(0.0f, SeasonOfDay(360.0f + 100.0f, 360.0f).ripening);
    EXPECT_EQ(0.0f, SeasonOfDay(100.0f, 0.0f).harvest);
    // Three fields at day 300: the first nearly harvested, the others not yet.
    const float h = autumn.harvest;
    EXPECT_EQ((std::vector<float>{0.99f, 0.0f, 0.0f}),
              (std::vector<float>{HarvestProgress(h, 3, 0), HarvestProgress(h, 3, 1), HarvestProgress(h, 3, 2)}));
    EXPECT_FLOAT_EQ(0.5f, HarvestProgress(0.5f, 3, 1));
}

TEST(RMGroundCoverCropTest, ShouldDrawTheStandingHarvestedAndPartLevels)
{
    // Four levels at g = 0.6: x = 2.4, k = 2: levels 3 standing, 0-1 harvested, level 2 at 0.6 of
    // the standing value.
    const CropDraws draws = PlanCropDraws(4, 0.6f, 0.5f, 0.8f);
    ASSERT_EQ(3u, draws.count);
    EXPECT_EQ((std::vector<uint32_t>{3, 3, 0, 1, 2, 2}),
              (std::vector<uint32_t>{draws.draws[0].first, draws.draws[0].last, draws.draws[1].first,
                                     draws.draws[1].last, draws.draws[2].first, draws.draws[2].last}));
    EXPECT_FLOAT_EQ(0.4f, draws.draws[0].value);
    EXPECT_EQ(0.0f, draws.draws[1].value);
    EXPECT_NEAR(0.4f * 0.6f, draws.draws[2].value, 1e-5f);
    // Unharvested: every level standing but the first, which is drawn whole on its own.
    const CropDraws fresh = PlanCropDraws(3, 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(2u, fresh.count);
    EXPECT_EQ(1u, fresh.draws[0].first);
    EXPECT_EQ(0u, fresh.draws[1].first);
    EXPECT_EQ(1.0f, fresh.draws[1].value);
    // A single level nearly harvested: only its part draw.
    const CropDraws last = PlanCropDraws(1, 0.99f, 0.0f, 1.0f);
    ASSERT_EQ(1u, last.count);
    EXPECT_NEAR(0.01f, last.draws[0].value, 1e-5f);
    EXPECT_EQ(0u, PlanCropDraws(0, 0.5f, 0.0f, 1.0f).count);
}

// Surfaces named a, b, c ... by their place in the table.
class RMWaterSelectionTest : public testing::Test
{
protected:
    std::vector<std::string> Chosen(const RMWaterSelection<RMWaterSurface>& selection) const
    {
        std::vector<std::string> names;
        selection.ForEachNearestFirst([&](const RMWaterSurface* surface, uint32_t count) {
            names.push_back(std::string(1, static_cast<char>('a' + (surface - m_surfaces.data()))) + std::to_string(count));
        });
        return names;
    }
    const RMWaterSurface* Region(size_t k) const { return &m_surfaces[k]; }

    std::array<RMWaterSurface, 4> m_surfaces{};
};

TEST_F(RMWaterSelectionTest, ShouldDrawRegionsJustWithinTheBudgetNearestFirst)
{
    RMWaterSelection<RMWaterSurface> selection;
    selection.Offer(30.0f, 9999, Region(0));
    selection.Offer(10.0f, 10000, Region(1));
    selection.Offer(20.0f, 0, Region(2));
    EXPECT_EQ(19999u, selection.GetVertexCount());
    EXPECT_EQ((std::vector<std::string>{"b10000", "a9999"}), Chosen(selection));
    // A nearer region that does not fit displaces the farthest.
    selection.Offer(5.0f, 1, Region(3));
    EXPECT_EQ((std::vector<std::string>{"d1", "b10000"}), Chosen(selection));
    EXPECT_EQ(10001u, selection.GetVertexCount());
}

TEST_F(RMWaterSelectionTest, ShouldLeaveOutAFartherOrOversizedRegion)
{
    RMWaterSelection<RMWaterSurface> selection;
    selection.Offer(10.0f, 15000, Region(0));
    // Farther and too large for what is left: left out, nothing displaced.
    selection.Offer(20.0f, 5000, Region(1));
    EXPECT_EQ((std::vector<std::string>{"a15000"}), Chosen(selection));
    // Nearer but as large as the whole budget: it could never fit, so nothing gives way to it.
    selection.Offer(1.0f, 20000, Region(2));
    EXPECT_EQ((std::vector<std::string>{"a15000"}), Chosen(selection));
    EXPECT_EQ(15000u, selection.GetVertexCount());
}
} // namespace
