// Tests of following a path: speed changes, points along the path, trimming, width markers and the chosen widths along a corridor, the path's debug lines and the signed angle.
#include "game/units/RMMobileObject.h"

#include "game/units/RMMoverTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// The tests set the mover's fields directly and then call one method, so no game time passes and
// no result depends on an earlier update.
class RMMobileObjectPath : public RMCorridorFixture
{
protected:
    // A mover on a path of three lines of 2.0 along y = 5 from x = 2.
    void GiveThreeLines()
    {
        // The lines join at path distances 2.0 and 4.0 and the path ends at 6.0. The trim and
        // point cases count on these lengths.
        mover.path = LineChain({VX5Vector(2, 5), VX5Vector(4, 5), VX5Vector(6, 5), VX5Vector(8, 5)});
    }

    // The fixture base is built before this member, so App() is ready when the mover asks for it.
    RMTestMover mover{App()};
};

struct SpeedCase
{
    const char* name;
    int32_t movementClass;
    float current;
    float wanted;
    float days;
    float expected;
};

class RMMobileObjectSpeed : public RMMobileObjectPath, public testing::WithParamInterface<SpeedCase>
{
};

TEST_P(RMMobileObjectSpeed, ShouldAccelerateAndBrakeTowardsTheWantedSpeedWithoutOvershoot)
{
    mover.movementClass = GetParam().movementClass;
    mover.speed = GetParam().current;
    EXPECT_NEAR(GetParam().expected, mover.ChangeSpeed(GetParam().wanted, GetParam().days), 1e-4f);
    // ChangeSpeed returns the new speed and leaves storing it to the caller.
    EXPECT_EQ(GetParam().current, mover.speed) << "the speed is not stored";
}

INSTANTIATE_TEST_SUITE_P(Cases, RMMobileObjectSpeed,
                         testing::Values(SpeedCase{"SlowAccelerates300", 0, 7.9f, 20.0f, 0.01f, 10.9f},
                                         SpeedCase{"FastAccelerates200", 0, 8.1f, 20.0f, 0.01f, 10.1f},
                                         SpeedCase{"NoOvershootUp", 0, 0.0f, 1.0f, 1.0f, 1.0f},
                                         SpeedCase{"Brakes400", 0, 10.0f, 0.0f, 0.01f, 6.0f},
                                         SpeedCase{"NoOvershootDown", 0, 1.0f, 0.5f, 1.0f, 0.5f},
                                         SpeedCase{"Steady", 4, 5.0f, 5.0f, 1.0f, 5.0f},
                                         SpeedCase{"ShipAccelerates40", 2, 0.0f, 20.0f, 0.1f, 4.0f},
                                         SpeedCase{"ShipFastAlso40", 2, 9.0f, 20.0f, 0.1f, 13.0f},
                                         SpeedCase{"ShipBrakes60", 2, 10.0f, 0.0f, 0.1f, 4.0f}),
                         [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

struct TrimCase
{
    const char* name;
    float pathDistance;
    float keep;
    // -1 for no path left.
    float length;
};

class RMMobileObjectTrim : public RMMobileObjectPath, public testing::WithParamInterface<TrimCase>
{
};

TEST_P(RMMobileObjectTrim, ShouldKeepTheLengthAskedForWithTheHalfUnitRule)
{
    GiveThreeLines();
    mover.pathDistance = GetParam().pathDistance;
    // The length to keep counts from the path distance: standing at 1.0 and keeping 1.6 leaves a
    // path of 2.6.
    mover.TrimPath(GetParam().keep);
    if (GetParam().length < 0.0f)
    {
        EXPECT_EQ(nullptr, mover.path);
        // A path cleared by the trim takes the path distance back to 0 with it, so no old distance
        // is carried over to the next path.
        EXPECT_EQ(0.0f, mover.pathDistance);
        return;
    }
    ASSERT_NE(nullptr, mover.path);
    EXPECT_NEAR(GetParam().length, mover.GetPathLength(), 1e-5f);
    // The mover keeps its place on the path unless the cut falls before it.
    EXPECT_EQ(std::min(GetParam().pathDistance, GetParam().length), mover.pathDistance);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMMobileObjectTrim,
                         testing::Values(TrimCase{"TenthClears", 0.0f, 0.1f, -1.0f},
                                         TrimCase{"JustAboveATenthKeeps", 0.0f, 0.11f, 0.11f},
                                         TrimCase{"ThreeTenthsIntoTheHeadKeepsThem", 0.0f, 0.3f, 0.3f},
                                         TrimCase{"ThreeTenthsIntoALaterSegmentDropsIt", 0.0f, 2.3f, 2.0f},
                                         TrimCase{"SixTenthsIntoALaterSegmentKeepsThem", 0.0f, 2.6f, 2.6f},
                                         TrimCase{"KeptFromWhereItStands", 1.0f, 1.6f, 2.6f},
                                         TrimCase{"BeyondTheEndKeepsAll", 1.0f, 9.0f, 6.0f}),
                         [](const testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.name); });

TEST_F(RMMobileObjectPath, ShouldDropTheMarkersBeyondATrimmedEnd)
{
    GiveThreeLines();
    // Each marker is a width followed by its distance. Trimming to 2.6 keeps those at 1.0 and 2.5
    // and drops the one at 4.5.
    mover.widthMarkers = {{3.0f, 1.0f}, {2.0f, 2.5f}, {3.0f, 4.5f}};
    mover.markedDistance = 5.0f;
    mover.TrimPath(2.6f);
    ASSERT_EQ(2u, mover.widthMarkers.size());
    EXPECT_EQ(2.5f, mover.widthMarkers.back().distance);
    // The sampled distance is pulled back to the cut as well. Left at 5.0, it would make the next
    // sampling skip the stretch from 2.6 on, should the path grow again.
    EXPECT_NEAR(2.6f, mover.markedDistance, 1e-5f);
}

TEST_F(RMMobileObjectPath, ShouldGiveThePointAlongThePathCarriedOnBeyondBothEnds)
{
    VX5Vector none;
    EXPECT_EQ(0u, mover.GetPointOnPath(none, 0.0f, 0.0f)) << "no path";
    GiveThreeLines();
    mover.pathDistance = 1.0f;
    struct PointCase
    {
        float ahead;
        float offset;
        VX5Vector expected;
    };
    // Standing at 1.0, 2.0 ahead is distance 3.0, at x = 5, and a positive offset goes to the
    // left, to y = 6. Going 7.0 ahead is 2.0 past the end, so the last line is carried on to x =
    // 10. Going 2.0 back is 1.0 before the start and carries the first line back to x = 1.
    for (const PointCase& c : {PointCase{0.5f, 0.0f, VX5Vector(3.5f, 5)}, PointCase{2.0f, 1.0f, VX5Vector(5, 6)},
                               PointCase{7.0f, 0.0f, VX5Vector(10, 5)}, PointCase{-2.0f, -0.5f, VX5Vector(1, 4.5f)}})
    {
        VX5Vector point;
        ASSERT_EQ(1u, mover.GetPointOnPath(point, c.ahead, c.offset));
        EXPECT_NEAR(c.expected.x, point.x, 1e-5f) << c.ahead;
        EXPECT_NEAR(c.expected.y, point.y, 1e-5f) << c.ahead;
    }
}

// A way through the corridor: wide, 2.0 for six units, wide again.
class RMMobileObjectWidth : public RMMobileObjectPath
{
protected:
    static constexpr float MaxWidth = 6.0f;

    RMMobileObjectWidth()
    {
        mover.position = VX5Vector(2.5f, 5);
        mover.region = west;
        mover.path = LineChain({VX5Vector(2.5f, 5), VX5Vector(24.5f, 5)});
        // A path distance d lies at x = 2.5 + d, which turns the marker distances expected below
        // into places on the map.
        mover.BuildWidthMarkers(mover.path.get(), 20.0f, MaxWidth, 2);
    }

    // The width chosen standing at that path distance with the current width, or -1 for none.
    float Chosen(float pathDistance, float current)
    {
        // Moves the mover along the path without an update, so the markers stay as they were
        // built.
        mover.pathDistance = pathDistance;
        float width = -1.0f;
        // The width counts only when ChooseWidth returns true. No real width is negative, so -1
        // can stand for "keep the current one".
        return mover.ChooseWidth(current, MaxWidth, 2.0f, 1.0f, 12.0f, width) ? width : -1.0f;
    }
};

TEST_F(RMMobileObjectWidth, ShouldMarkTheFirstWidthTheNarrowingAndTheWideningOnly)
{
    std::vector<std::pair<float, float>> markers;
    for (const RMMobileObject::WidthMarker& marker : mover.widthMarkers)
        markers.emplace_back(marker.distance, marker.width);
    ASSERT_EQ(3u, markers.size());
    EXPECT_EQ(1.0f, markers[0].first);
    EXPECT_NEAR(MaxWidth, markers[0].second, 1e-4f);
    EXPECT_EQ(8.0f, markers[1].first) << "the first sample inside the corridor";
    EXPECT_NEAR(2.0f, markers[1].second, 1e-3f);
    EXPECT_EQ(14.0f, markers[2].first) << "the first sample beyond it";
    EXPECT_NEAR(MaxWidth, markers[2].second, 1e-4f);
    // Sampling went on to 19.0 although the last marker is at 14.0: samples that find no change of
    // width add no marker but still count as done.
    EXPECT_EQ(19.0f, mover.markedDistance);
}

TEST_F(RMMobileObjectWidth, ShouldSampleOnlyBeyondWhatItHasSampled)
{
    // The same path with a longer reach: sampling goes on from 19.0 to 21.0, and the three markers
    // already there are neither repeated nor replaced.
    mover.BuildWidthMarkers(mover.path.get(), 22.0f, MaxWidth, 2);
    EXPECT_EQ(3u, mover.widthMarkers.size()) << "a constant width adds none";
    EXPECT_EQ(21.0f, mover.markedDistance);
    // Without a path, both the markers and the sampled distance are reset, so that nothing
    // measured on one path is used for the next.
    mover.BuildWidthMarkers(nullptr, 22.0f, MaxWidth, 2);
    EXPECT_TRUE(mover.widthMarkers.empty());
    EXPECT_EQ(0.0f, mover.markedDistance);
}

TEST_F(RMMobileObjectWidth, ShouldNarrowBeforeTheCorridorAndWidenOnlyBeyondIt)
{
    // The measured width is used rather than a plain 2.0, as it matches that only to within a
    // thousandth.
    const float corridorWidth = std::next(mover.widthMarkers.begin())->width;
    EXPECT_EQ(-1.0f, Chosen(0.0f, MaxWidth)) << "far from the corridor the width stays";
    // At 6.0 the narrowing at 8.0 is 2.0 ahead and already counts; from 0.0 it was still too far
    // off. The widening at 14.0 is treated more strictly: at 13.0 the mover stays narrow and takes
    // the full width only after passing it.
    EXPECT_NEAR(corridorWidth, Chosen(6.0f, MaxWidth), 1e-6f) << "the corridor ahead";
    EXPECT_EQ(-1.0f, Chosen(11.0f, corridorWidth)) << "inside it the width stays";
    EXPECT_EQ(-1.0f, Chosen(13.0f, corridorWidth)) << "at its end the width still stays";
    EXPECT_NEAR(MaxWidth, Chosen(15.0f, corridorWidth), 1e-4f) << "beyond it";
}

TEST_F(RMMobileObjectWidth, ShouldChooseNothingWithoutMarkers)
{
    mover.ClearWidthMarkers();
    EXPECT_EQ(-1.0f, Chosen(0.0f, MaxWidth));
}

TEST_F(RMMobileObjectWidth, ShouldScoreNearerStretchesHigher)
{
    // From 0: the whole way at the candidate's own room scores the integral of 4 / (x + 2)^2.
    const auto first = mover.widthMarkers.begin();
    // The first stretch runs from 1.0 to the narrowing at 8.0, so x goes from 0 to 7 and the score
    // is 4/2 - 4/9, about 1.556. The corridor up to 13.0 is too narrow for this candidate and adds
    // nothing.
    EXPECT_NEAR(4.0f / 2.0f - 4.0f / 9.0f, mover.ScoreWidth(first, 1.0f, 13.0f, MaxWidth, MaxWidth), 1e-4f);
    // Both ranges are 12 long and differ only in where they start. The corridor is 7.0 ahead in
    // the first and 1.0 ahead in the second, so the narrow candidate gains more there.
    EXPECT_LT(mover.ScoreWidth(first, 1.0f, 13.0f, MaxWidth, 2.0f), mover.ScoreWidth(first, 7.0f, 19.0f, MaxWidth, 2.0f));
}

TEST_F(RMMobileObjectPath, ShouldWriteWhiteLinesEveryHalfUnitAtHalfHeight)
{
    struct LineCase
    {
        float length;
        uint32_t limit;
        uint32_t lines;
    };
    // The limit acts like a number of points, and n points make n - 1 lines: 3 gives two lines and
    // 1 gives none. A limit of 0 must also give none and not wrap around below zero. A length of
    // 2.0 gives three lines, the last ending at 1.5.
    for (const LineCase& c : {LineCase{0.5f, 100, 0}, LineCase{2.0f, 100, 3}, LineCase{2.0f, 3, 2}, LineCase{2.0f, 1, 0},
                              LineCase{2.0f, 0, 0}})
    {
        mover.path = LineChain({VX5Vector(1, 2), VX5Vector(1 + c.length, 2)});
        // A line takes eight words, four for each of its two ends; there is room for eight lines.
        std::vector<uint32_t> words(8 * 8, 0);
        uint32_t* cursor = words.data();
        EXPECT_EQ(c.lines, mover.AddPathLines(cursor, c.limit)) << c.length << " " << c.limit;
        // The cursor is moved past what was written, so that a caller can append further lines
        // behind it.
        EXPECT_EQ(words.data() + 8 * c.lines, cursor);
        for (uint32_t line = 0; line < c.lines; ++line)
            for (uint32_t vertex = 0; vertex < 2; ++vertex)
            {
                const uint32_t* v = &words[line * 8 + vertex * 4];
                // The map's y goes into the first word and its x into the third, with the height
                // between them. The path runs along x at y = 2, so the first word stays the same
                // and the third grows by half a unit.
                EXPECT_EQ(2.0f, std::bit_cast<float>(v[0]));
                EXPECT_EQ(0.5f, std::bit_cast<float>(v[1]));
                EXPECT_EQ(1.0f + 0.5f * static_cast<float>(line + vertex), std::bit_cast<float>(v[2]));
                EXPECT_EQ(0xFFFFFFFFu, v[3]);
            }
    }
    mover.ClearPath();
    // A null cursor will do here, because without a path nothing may be written through it.
    uint32_t* cursor = nullptr;
    EXPECT_EQ(0u, mover.AddPathLines(cursor, 100));
}

TEST(RMSignedAngleBetween, ShouldBeNegativeClockwiseAndClampTheDotProduct)
{
    const float quarter = std::numbers::pi_v<float> * 0.5f;
    EXPECT_NEAR(quarter, SignedAngleBetween(VX5Vector(1, 0), VX5Vector(0, 1)), 1e-6f);
    EXPECT_NEAR(-quarter, SignedAngleBetween(VX5Vector(1, 0), VX5Vector(0, -1)), 1e-6f);
    EXPECT_NEAR(std::numbers::pi_v<float>, SignedAngleBetween(VX5Vector(1, 0), VX5Vector(-1, 0)), 1e-6f);
    // The square of 1.0000001 is slightly above 1, where an arc cosine has no value. Without the
    // clamp the result would be NaN instead of 0.
    EXPECT_EQ(0.0f, SignedAngleBetween(VX5Vector(1.0000001f, 0), VX5Vector(1.0000001f, 0)));
}
} // namespace
