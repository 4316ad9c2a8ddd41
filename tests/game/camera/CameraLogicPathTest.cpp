// CameraLogicPathTest: camera path curves against an evaluator of their own, the sampled tables and the
// flight.
#include "game/camera/CameraLogicPath.h"

#include "game/camera/CameraTestSupport.h"
#include "support/TestPaths.h"
#include "support/ThrownMessage.h"
#include "vx5/2d/VX5NurbsCurve.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// ---- An evaluator of the test's own: de Boor on the knot vector, Bernstein for the pieces

struct Weighted
{
    // The coordinates are held already multiplied by w, so sums of these values stay linear.
    // Dividing by the summed w at the end gives the point back.
    float x, y, z, w;
};

// Knot i of the curve. Uniform knots are simply i. The other branch repeats the end knots p + 1
// times and counts up in between: with 7 points and degree 3 the knots 0 to 10 are 0 0 0 0 1 2 3 4
// 4 4 4.
float Knot(const VX5NurbsCurve<VX5Vector3D>& curve, int32_t i)
{
    // Signed counts, because i - p and j + k - p below are worked out in int32_t and compared with
    // signed indices.
    const int32_t n = static_cast<int32_t>(curve.points.size());
    const int32_t p = static_cast<int32_t>(curve.GetDegree());
    if (curve.GetType() == VX5NurbsCurveType::Uniform)
        return static_cast<float>(i);
    return static_cast<float>(i <= p ? 0 : (i < n ? i - p : n - p));
}

// The point at the knot parameter t, by de Boor's algorithm in homogeneous coordinates.
VX5Vector3D DeBoor(const VX5NurbsCurve<VX5Vector3D>& curve, float t)
{
    const int32_t n = static_cast<int32_t>(curve.points.size());
    const int32_t p = static_cast<int32_t>(curve.GetDegree());
    // Finds the span k whose knots enclose t. A t on an inner knot belongs to the span that begins
    // there. The bound k + 1 < n holds k at n - 1, so the last parameter still falls in the last
    // real span: for the endpoint cubic over 7 points t = 4 gives k = 6.
    int32_t k = p;
    while (k + 1 < n && !(t < Knot(curve, k + 1)))
        ++k;
    // The p + 1 control points that act on span k, from k - p to k. As k runs from p to n - 1, the
    // index stays inside the points. The weights need the same count as the points, since both are
    // read with one index.
    std::vector<Weighted> d;
    for (int32_t j = 0; j <= p; ++j)
    {
        const VX5Vector3D& point = curve.points[static_cast<size_t>(j + k - p)];
        const float w = curve.weights[static_cast<size_t>(j + k - p)];
        d.push_back({point.x * w, point.y * w, point.z * w, w});
    }
    // Each round blends neighbours and leaves one value fewer to use, until d[p] is the point. j
    // runs downwards because d[j - 1] must still hold the value of the round before; upwards it
    // would already be overwritten.
    for (int32_t r = 1; r <= p; ++r)
        for (int32_t j = p; j >= r; --j)
        {
            // The left knot lies at or before k and the right one at or after k + 1, so the
            // divisor is the width of a stretch that contains the whole span and cannot be 0, even
            // where end knots repeat.
            const float left = Knot(curve, j + k - p);
            const float right = Knot(curve, j + 1 + k - r);
            const float a = (t - left) / (right - left);
            const Weighted& b = d[static_cast<size_t>(j - 1)];
            Weighted& c = d[static_cast<size_t>(j)];
            // c refers to d[j] itself. The braces build a complete value before it is assigned, so
            // the old c is read in all four components.
            c = {(1 - a) * b.x + a * c.x, (1 - a) * b.y + a * c.y, (1 - a) * b.z + a * c.z,
                 (1 - a) * b.w + a * c.w};
        }
    const Weighted& result = d[static_cast<size_t>(p)];
    return VX5Vector3D(result.x / result.w, result.y / result.w, result.z / result.w);
}

// Piece s of a bezier curve at t, in the Bernstein form.
VX5Vector3D Bernstein(const VX5NurbsCurve<VX5Vector3D>& curve, uint32_t s, float t)
{
    // Piece s uses points p * s + 1 to p * s + 1 + p. Point 0 is the handle and is skipped, and
    // neighbouring pieces share an end point: for degree 3, piece 0 takes points 1 to 4 and piece
    // 1 takes points 4 to 7.
    const uint32_t p = curve.GetDegree();
    Weighted sum{0, 0, 0, 0};
    for (uint32_t i = 0; i <= p; ++i)
    {
        // p! / (i! (p - i)!), by way of tgamma(n + 1) = n!. For p = 3 and i = 1 this is 6 / (1 *
        // 2) = 3.
        const float binomial =
            std::tgamma(static_cast<float>(p + 1)) /
            (std::tgamma(static_cast<float>(i + 1)) * std::tgamma(static_cast<float>(p - i + 1)));
        // pow(0, 0) is 1, so at t = 0 the first point of the piece gets the factor 1 and the
        // others 0, with no special case.
        const float b =
            binomial * std::pow(1.0f - t, static_cast<float>(p - i)) * std::pow(t, static_cast<float>(i));
        const VX5Vector3D& point = curve.points[p * s + 1 + i];
        // The weight goes into the sum of w too. The division by sum.w after the loop is what
        // makes the curve rational; with equal weights it changes nothing, as the Bernstein
        // factors add up to 1.
        const float w = curve.weights[p * s + 1 + i] * b;
        sum = {sum.x + w * point.x, sum.y + w * point.y, sum.z + w * point.z, sum.w + w};
    }
    return VX5Vector3D(sum.x / sum.w, sum.y / sum.w, sum.z / sum.w);
}

// Builds a curve in memory without going through XML. Leaving the weights out gives each point the
// weight 1; a list that is passed is taken as it is, whatever its length.
VX5NurbsCurve<VX5Vector3D> Curve(VX5NurbsCurveType type, uint32_t degree,
                                 const std::vector<VX5Vector3D>& points, std::vector<float> weights = {})
{
    VX5NurbsCurve<VX5Vector3D> curve;
    curve.SetType(type);
    curve.SetDegree(degree);
    curve.points = points;
    curve.weights = weights.empty() ? std::vector<float>(points.size(), 1.0f) : weights;
    return curve;
}

// Shared control points, uneven in y and z so that a wrong knot or a swapped coordinate shows up
// in the comparison.
const std::vector<VX5Vector3D> Seven = {{0, 0, 0},  {10, 5, 2}, {20, -5, 4}, {30, 8, 1},
                                        {40, 0, 6}, {50, 3, 3}, {60, -2, 0}};

// Compares by coordinate with a fixed tolerance of 0.001, which suits coordinates of up to 60 in
// float arithmetic. The text in where tells which sample failed.
void ExpectNear(const VX5Vector3D& a, const VX5Vector3D& b, const std::string& where)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f) << where;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << where;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << where;
}

// One row of the knot vector test. Empty weights mean 1 for each point; otherwise there must be
// seven, one for each entry of Seven.
struct KnotCase
{
    const char* name;
    VX5NurbsCurveType type;
    uint32_t degree;
    std::vector<float> weights;
};

class VX5NurbsCurveKnots : public testing::TestWithParam<KnotCase>
{
};

// PointAt takes a fraction from 0 to 1 of the whole curve, DeBoor a knot parameter. The test maps
// one to the other and compares 21 samples, both ends included.
TEST_P(VX5NurbsCurveKnots, ShouldMatchDeBoorOverTheWholeParameterRange)
{
    const KnotCase& c = GetParam();
    const auto curve = Curve(c.type, c.degree, Seven, c.weights);
    // Seven points of degree p have 7 - p spans, so the cubic rows have 4 and the linear row 6.
    EXPECT_EQ(curve.GetSpanCount(), 7u - c.degree);
    // The curve is defined from knot p to knot n. For a cubic that is 3 to 7 with uniform knots
    // and 0 to 4 with endpoint knots, so u = 0.5 means 5 in the first case and 2 in the second.
    const float first = Knot(curve, static_cast<int32_t>(c.degree));
    const float last = Knot(curve, 7);
    for (int32_t step = 0; step <= 20; ++step)
    {
        const float u = static_cast<float>(step) / 20.0f;
        ExpectNear(curve.PointAt(u), DeBoor(curve, first + u * (last - first)), "u = " + std::to_string(u));
    }
}

// The last argument turns the row's name into the test's suffix. Google Test accepts letters,
// digits and underscores there, and the names must differ within the suite.
INSTANTIATE_TEST_SUITE_P(
    Rules, VX5NurbsCurveKnots,
    testing::Values(KnotCase{"UniformQuadratic", VX5NurbsCurveType::Uniform, 2, {}},
                    KnotCase{"UniformCubicWeighted", VX5NurbsCurveType::Uniform, 3, {1, 2, 0.5f, 1, 3, 1, 1}},
                    KnotCase{"EndpointCubic", VX5NurbsCurveType::Endpoint, 3, {}},
                    KnotCase{
                        "EndpointLinearWeighted", VX5NurbsCurveType::Endpoint, 1, {1, 2, 1, 4, 1, 1, 2}}),
    [](const testing::TestParamInfo<KnotCase>& info) { return std::string(info.param.name); });

// The repeated end knots pull the curve onto its first and last control points. A uniform cubic
// over the same points would in general miss both.
TEST(VX5NurbsCurve, ShouldPassThroughTheEndsOfAnEndpointCurve)
{
    const auto curve = Curve(VX5NurbsCurveType::Endpoint, 3, Seven);
    ExpectNear(curve.PointAt(0.0f), Seven.front(), "start");
    ExpectNear(curve.PointAt(1.0f), Seven.back(), "end");
}

TEST(VX5NurbsCurve, ShouldMatchTheBernsteinFormOnEveryBezierPieceAndSkipTheHandle)
{
    // Handle, then two cubic pieces over points 1 to 7; the curve passes through 1, 4 and 7.
    const auto curve = Curve(
        VX5NurbsCurveType::Bezier, 3,
        {{99, 99, 99}, {0, 0, 0}, {10, 5, 2}, {20, -5, 4}, {30, 8, 1}, {40, 0, 6}, {50, 3, 3}, {60, -2, 0}},
        {1, 1, 2, 1, 1, 0.5f, 1, 1});
    // The span count of this curve is 6 although it has two pieces, so it cannot serve as the
    // number of pieces in the loop below.
    ASSERT_EQ(curve.GetSpanCount(), 6u);
    for (uint32_t piece = 0; piece < 2; ++piece)
        for (int32_t step = 0; step < 10; ++step)
        {
            // t stays below 1, because the end of piece 0 is the start of piece 1. The overall
            // parameter is (piece + t) / 2: piece 1 at t = 0.3 is 0.65. The very end is checked
            // after the loop.
            const float t = static_cast<float>(step) / 10.0f;
            ExpectNear(curve.PointAt((static_cast<float>(piece) + t) / 2.0f), Bernstein(curve, piece, t),
                       "piece " + std::to_string(piece) + " t " + std::to_string(t));
        }
    ExpectNear(curve.PointAt(1.0f), VX5Vector3D(60, -2, 0), "the last passed-through point");
}

TEST(VX5NurbsCurve, ShouldWriteDegreeTypeWeightsAndPointsInThatOrderAndReadThemBack)
{
    // Unequal weights and distinct coordinates, so that a swapped or dropped entry would show
    // after the round trip.
    const auto curve = Curve(VX5NurbsCurveType::Bezier, 1, {{1, 2, 3}, {4, 5, 6}}, {1.0f, 0.5f});
    VX5XMLTree element(L"CameraPath");
    curve.Save(element);
    // The names are collected in document order, which makes the comparison check the order as
    // well as the counts: all weights come before all points.
    std::vector<std::wstring> names;
    for (const VX5XMLElement* child : element.GetChildren())
        names.push_back(child->AsTree()->GetName());
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"degree", L"type", L"weight", L"weight", L"point", L"point"}));
    VX5NurbsCurve<VX5Vector3D> read;
    read.Load(element);
    EXPECT_EQ(read.GetDegree(), 1u);
    EXPECT_EQ(read.GetType(), VX5NurbsCurveType::Bezier);
    EXPECT_EQ(read.weights, curve.weights);
    EXPECT_EQ(read.points, curve.points);
}

// ---- Loading a path document

std::string CurveText(const char* name, const char* type, uint32_t degree,
                      const std::vector<std::string>& points, int32_t weights = -1)
{
    std::string text =
        "<" + std::string(name) + "><degree>" + std::to_string(degree) + "</degree><type>" + type + "</type>";
    // A negative count means one weight for each point. A count of its own produces a curve whose
    // weights and points disagree, as the Weights row below does with 3 weights for 4 points.
    const size_t count = weights < 0 ? points.size() : static_cast<size_t>(weights);
    for (size_t i = 0; i < count; ++i)
        text += "<weight>1</weight>";
    for (const std::string& point : points)
        text += "<point>" + point + "</point>";
    return text + "</" + name + ">";
}

// A path document: a straight camera line at height 41 (zoom 50 on the test's zoom path), a
// target line beside it and linear timings.
struct PathDocument
{
    // On the test's zoom path the height is 1 + 0.8 * zoom, so 41 stands for zoom 50. Tests
    // replace single members before Tree() puts the text together.
    std::string camera = CurveText("CameraPath", "uniform", 1, {"100 100 41", "200 100 41"});
    std::string target = CurveText("TargetPath", "uniform", 1, {"100 200 0", "200 200 0"});
    // A timing point is (milliseconds, fraction of the path), so this one runs the whole line
    // evenly in 1000 ms.
    std::string cameraTiming = CurveText("CameraIPO", "uniform", 1, {"0 0", "1000 1"});
    std::string targetTiming = CurveText("TargetIPO", "uniform", 1, {"0 0", "1000 1"});
    // Further setting elements, placed ahead of the curves inside the path element; empty by
    // default.
    std::string extra;

    VX5XMLTree Tree() const
    {
        return VX5XMLTree("<path>" + extra + camera + target + cameraTiming + targetTiming + "</path>",
                          false);
    }
};

class CameraLogicPathFlight : public testing::Test
{
protected:
    // The flight turns the curve's height into a zoom by way of the zoom path, so the fixture sets
    // one before any test loads a document.
    CameraLogicPathFlight() { m_camera.SetZoomPath(StraightZoomPath()); }

    // The running flight, or null when there is none. Fetch it again after each Think, since a
    // flight that ends leaves its slot and an older pointer must not be used.
    CameraLogic::ActionPath* Flight() const
    {
        return static_cast<CameraLogic::ActionPath*>(m_camera.GetAction(CameraLogic::SlotPath));
    }
    void Load(const PathDocument& document) { m_camera.LoadCameraPath(document.Tree()); }

    CameraLogic m_camera;
};

// One span gives 50 steps and therefore 51 samples. The camera table is keyed by the distance
// covered, here sqrt(60 * 60 + 80 * 80) = 100, while the timing table is keyed by time.
TEST_F(CameraLogicPathFlight, ShouldSampleFiftyPointsASpanByArcLengthAndTimingsByTime)
{
    PathDocument document;
    document.camera = CurveText("CameraPath", "uniform", 1, {"0 0 41", "60 80 41"});
    Load(document);
    const CameraLogic::ActionPath* flight = Flight();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->cameraTable.size(), 51u);
    EXPECT_EQ(flight->cameraTable.begin()->second, VX5Vector3D(0, 0, 41));
    // The last key is a sum of float step lengths, hence the tolerance. The timing end is compared
    // exactly.
    EXPECT_NEAR(flight->cameraTable.rbegin()->first, 100.0f, 1e-3f);
    EXPECT_EQ(flight->cameraTimingTable.size(), 51u);
    EXPECT_EQ(flight->cameraTimingTable.rbegin()->second, VX5Vector(1000.0f, 1.0f));
}

TEST_F(CameraLogicPathFlight, ShouldKeepOneEntryForSamplesAtTheSamePlace)
{
    PathDocument document;
    // Degree 0: every sample is one of the two equal points, so no step has a length.
    document.camera = CurveText("CameraPath", "uniform", 0, {"7 7 41", "7 7 41"});
    // With no distance between samples, all of them share the key 0, and the map keeps a single
    // entry.
    Load(document);
    ASSERT_EQ(Flight()->cameraTable.size(), 1u);
    EXPECT_EQ(Flight()->cameraTable.begin()->second, VX5Vector3D(7, 7, 41));
}

// After the handle a cubic piece needs four points, and these curves have three left. Loading
// still succeeds, and each table holds the first point after the handle instead of being empty.
TEST_F(CameraLogicPathFlight, ShouldHoldOnlyOnePointOfABezierWithoutAPiece)
{
    PathDocument document;
    document.camera =
        CurveText("CameraPath", "bezier", 3, {"9 9 9", "100 100 41", "120 100 41", "140 100 41"});
    document.cameraTiming = CurveText("CameraIPO", "bezier", 3, {"9 9", "0 0", "500 0.5", "1000 1"});
    Load(document);
    const CameraLogic::ActionPath* flight = Flight();
    ASSERT_EQ(flight->cameraTable.size(), 1u);
    EXPECT_EQ(flight->cameraTable.begin()->second, VX5Vector3D(100, 100, 41));
    ASSERT_EQ(flight->cameraTimingTable.size(), 1u);
    EXPECT_EQ(flight->cameraTimingTable.begin()->second, VX5Vector(0.0f, 0.0f));
}

// Between two keys the value is blended linearly: 2.5 lies a quarter of the way from 0 to 10,
// which gives (2.5, 0.25). Outside the keys the nearest end value holds, and an empty table gives
// a default vector.
TEST_F(CameraLogicPathFlight, ShouldLookUpBlendsAndHoldTheEndValuesBeyondTheKeys)
{
    const std::map<float, VX5Vector> table = {{0.0f, VX5Vector(0, 0)}, {10.0f, VX5Vector(10, 1)}};
    EXPECT_EQ(CameraLogic::ActionPath::Lookup(table, -5.0f), VX5Vector(0, 0));
    EXPECT_EQ(CameraLogic::ActionPath::Lookup(table, 2.5f), VX5Vector(2.5f, 0.25f));
    EXPECT_EQ(CameraLogic::ActionPath::Lookup(table, 10.0f), VX5Vector(10, 1));
    EXPECT_EQ(CameraLogic::ActionPath::Lookup(table, 50.0f), VX5Vector(10, 1));
    EXPECT_EQ(CameraLogic::ActionPath::Lookup(std::map<float, VX5Vector>(), 1.0f), VX5Vector());
}

TEST_F(CameraLogicPathFlight, ShouldStandOnTheCameraCurveAtItsHeightLookingAtTheTarget)
{
    Load(PathDocument());
    // Half of the 1000 ms gives the fraction 0.5, so the camera stands 50 along its line of 100,
    // at x = 150. Height 41 leads back to zoom (41 - 1) / 0.8 = 50. The target is then at (150,
    // 200), straight along y.
    m_camera.Think(500.0f);
    const VX5Vector3D position = m_camera.GetCameraPosition();
    EXPECT_NEAR(position.x, 150.0f, 1e-2f);
    EXPECT_NEAR(position.y, 100.0f, 1e-2f);
    EXPECT_NEAR(position.z, 41.0f, 2e-3f);
    EXPECT_NEAR(m_camera.GetZoom(), 50.0f, 1e-2f);
    EXPECT_NEAR(m_camera.GetHeading().y, 1.0f, 1e-5f) << "the target lies straight ahead in map y";
    // 999 ms in total leaves the flight running; the next millisecond reaches the end of both
    // timings.
    m_camera.Think(499.0f);
    EXPECT_NE(Flight(), nullptr);
    m_camera.Think(1.0f);
    EXPECT_EQ(Flight(), nullptr) << "the flight ends with its timing";
}

TEST_F(CameraLogicPathFlight, ShouldKeepTheShorterTimingAtItsEndWhileTheLongerRuns)
{
    PathDocument document;
    // The camera's timing ends at 500 ms and the target's at 2000 ms. The flight lasts as long as
    // the longer one, and meanwhile the shorter one holds its last value of 1.5.
    document.targetTiming = CurveText("TargetIPO", "uniform", 1, {"0 0", "2000 1"});
    document.cameraTiming = CurveText("CameraIPO", "uniform", 1, {"0 0", "500 1.5"});
    Load(document);
    m_camera.Think(1000.0f);
    ASSERT_NE(Flight(), nullptr);
    // A fraction beyond 1 keeps the camera at its curve's end.
    EXPECT_NEAR(m_camera.GetCameraPosition().x, 200.0f, 1e-2f);
    m_camera.Think(1000.0f);
    EXPECT_EQ(Flight(), nullptr);
}

// A flight of no duration still places the camera before it is removed, so a single Think leaves
// the camera at the curve's start, x = 100, with the slot empty.
TEST_F(CameraLogicPathFlight, ShouldPlaceTheCameraOnceAndEndWhenBothTimingsEndAtZero)
{
    PathDocument document;
    document.cameraTiming = CurveText("CameraIPO", "uniform", 1, {"0 0", "0 0"});
    document.targetTiming = CurveText("TargetIPO", "uniform", 1, {"0 0", "0 0"});
    Load(document);
    m_camera.Think(16.0f);
    EXPECT_EQ(Flight(), nullptr);
    EXPECT_NEAR(m_camera.GetCameraPosition().x, 100.0f, 1e-2f);
}

TEST_F(CameraLogicPathFlight, ShouldStartFromTheCameraItselfWithTheCameraPositionAsOrigin)
{
    // Zoom 200 puts the camera at a height of 161, far from the curve's own start at 41, so a
    // flight that ignored the setting would fail the comparison. The position must be read before
    // loading.
    m_camera.SetZoom(200.0f);
    m_camera.SetAngle(0.3f);
    const VX5Vector3D start = m_camera.GetCameraPosition();
    PathDocument document;
    document.extra = "<UseCameraPosAsOrigin>true</UseCameraPosAsOrigin>";
    document.camera = CurveText("CameraPath", "uniform", 1, {"100 100 41", "200 100 80"});
    Load(document);
    // One millisecond is a thousandth of the curve: about 0.1 in x and 0.039 in height. The
    // tolerances leave room for that step but not for a jump to the curve's own start.
    m_camera.Think(1.0f);
    const VX5Vector3D position = m_camera.GetCameraPosition();
    EXPECT_NEAR(position.x, start.x, 0.2f);
    EXPECT_NEAR(position.y, start.y, 1e-3f);
    EXPECT_NEAR(position.z, start.z, 0.05f) << "one millisecond into a rise of 39 over 1000";
    EXPECT_NEAR(Flight()->startPosition.z, start.z, 1e-3f);
}

TEST_F(CameraLogicPathFlight, ShouldEndTheFlightWhenAPanStartsButNotWhenItWasRunningBefore)
{
    // The pan is there before the flight, and loading the path neither removes it nor is stopped
    // by it.
    m_camera.AddAction(new CameraLogic::ActionPan(m_camera));
    Load(PathDocument());
    EXPECT_NE(m_camera.GetAction(CameraLogic::SlotPan), nullptr);
    EXPECT_NE(Flight(), nullptr);
    // The running pan goes first, so the flight alone decides the answer to the pan's bit below.
    // It allows the request and is removed.
    m_camera.RemoveAction(CameraLogic::SlotPan);
    ASSERT_TRUE(m_camera.ClearActions(CameraLogic::BitPan));
    EXPECT_EQ(Flight(), nullptr);
}

// Three zoom paths from which no zoom can be found: one too low, one of no length and none at all.
// Each Think ends the flight, so the document is loaded afresh for the next case.
TEST_F(CameraLogicPathFlight, ShouldEndTheFlightForAHeightTheZoomPathNeverReachesOrWithoutOne)
{
    std::unique_ptr<VX5PathSegment> flat;
    VX5ParsePathData("M 0 1 L 100 50 L 2000 50", &VX5AppendPathData, &flat);
    m_camera.SetZoomPath(std::move(flat));
    PathDocument document;
    document.camera = CurveText("CameraPath", "uniform", 1, {"100 100 80", "200 100 80"});
    Load(document);
    m_camera.Think(16.0f);
    EXPECT_EQ(Flight(), nullptr) << "the zoom path ends flat at 50";
    std::unique_ptr<VX5PathSegment> point;
    VX5ParsePathData("M 0 1 L 0 1", &VX5AppendPathData, &point);
    m_camera.SetZoomPath(std::move(point));
    Load(PathDocument());
    m_camera.Think(16.0f);
    EXPECT_EQ(Flight(), nullptr) << "a zoom path of no length";
    m_camera.SetZoomPath(nullptr);
    Load(PathDocument());
    m_camera.Think(16.0f);
    EXPECT_EQ(Flight(), nullptr);
}

// The zoom path starts at a height of 1. A curve below that takes zoom 0, unlike one above the
// path's reach, which ends the flight.
TEST_F(CameraLogicPathFlight, ShouldTakeZoomZeroForAHeightBelowTheZoomPathsStart)
{
    PathDocument document;
    document.camera = CurveText("CameraPath", "uniform", 1, {"100 100 0.5", "200 100 0.5"});
    Load(document);
    m_camera.Think(16.0f);
    EXPECT_EQ(m_camera.GetZoom(), 0.0f);
}

// One refused curve. The camera text replaces the whole CameraPath element, with empty text
// leaving it out, and the message must match in full.
struct BadCurve
{
    const char* name;
    std::string camera;
    const wchar_t* message;
};

class CameraLogicPathErrors : public testing::TestWithParam<BadCurve>
{
};

TEST_P(CameraLogicPathErrors, ShouldRefuseACurveItCannotSampleAndAddNothing)
{
    // A camera without a zoom path is enough here, as the curve is refused while loading, before
    // any frame runs.
    CameraLogic camera;
    PathDocument document;
    document.camera = GetParam().camera;
    EXPECT_EQ(ThrownMessage([&] { camera.LoadCameraPath(document.Tree()); }), GetParam().message);
    // The exception must leave the slot empty, so that a bad document cannot leave a half-built
    // flight behind.
    EXPECT_EQ(camera.GetAction(CameraLogic::SlotPath), nullptr);
}

// Each row should break one rule alone. DegreeTooHigh has 41 points, enough for degree 40, so the
// limit of 10 is what refuses it. Weights are counted from 0 in the messages: weight 1 is the
// second. Degree 0 is refused for a bezier, while a uniform curve of degree 0 loads in a test
// above.
INSTANTIATE_TEST_SUITE_P(
    Rules, CameraLogicPathErrors,
    testing::Values(BadCurve{"Missing", "", L"Camera path 'CameraPath': the curve is missing."},
                    BadCurve{"Weights",
                             CurveText("CameraPath", "uniform", 1, {"0 0 0", "1 1 1", "2 2 2", "3 3 3"}, 3),
                             L"Camera path 'CameraPath': 3 weights for 4 points."},
                    BadCurve{"BezierDegreeZero", CurveText("CameraPath", "bezier", 0, {"0 0 0", "1 1 1"}),
                             L"Camera path 'CameraPath': a bezier curve needs a degree of at least 1."},
                    BadCurve{"TooFewPoints", CurveText("CameraPath", "endpoint", 3, {"0 0 0", "1 1 1"}),
                             L"Camera path 'CameraPath': 2 points are too few for degree 3."},
                    BadCurve{"ZeroWeight",
                             "<CameraPath><degree>1</degree><type>endpoint</type><weight>1</weight>"
                             "<weight>0</weight><point>0 0 0</point><point>1 1 1</point></CameraPath>",
                             L"Camera path 'CameraPath': weight 1 is not above 0."},
                    BadCurve{"NegativeWeight",
                             "<CameraPath><degree>2</degree><type>uniform</type><weight>1</weight>"
                             "<weight>-1</weight><weight>1</weight><point>0 0 0</point><point>1 1 1</point>"
                             "<point>2 0 2</point></CameraPath>",
                             L"Camera path 'CameraPath': weight 1 is not above 0."},
                    BadCurve{"DegreeTooHigh",
                             CurveText("CameraPath", "uniform", 40, std::vector<std::string>(41, "1 1 1")),
                             L"Camera path 'CameraPath': degree 40 is above 10."},
                    // A float, but one whose square in the flight's steps would overflow.
                    BadCurve{"PointBeyondReach", CurveText("CameraPath", "endpoint", 1, {"0 0 0", "700 670 7e22"}),
                             L"Camera path 'CameraPath': the curve reaches beyond 1000000 from the origin."}),
    [](const testing::TestParamInfo<BadCurve>& info) { return std::string(info.param.name); });

TEST(CameraLogicPathErrorTexts, ShouldNameTheElementOfATypeOutsideTheThreeNames)
{
    CameraLogic camera;
    PathDocument document;
    // The fault sits in the target curve while the camera curve is sound, so the message has to
    // name the right element.
    document.target = CurveText("TargetPath", "spiral", 1, {"0 0 0", "1 1 1"});
    const std::wstring message = ThrownMessage([&] { camera.LoadCameraPath(document.Tree()); });
    // rfind with position 0 can match at the very start only, which makes this a test for the
    // prefix. The rest of the text is left open except for the offending word.
    EXPECT_EQ(message.rfind(L"Camera path 'TargetPath': ", 0), 0u) << VX5ToNarrow(message);
    EXPECT_NE(message.find(L"spiral"), std::wstring::npos) << VX5ToNarrow(message);
}

TEST(CameraLogicPathErrorTexts, ShouldRefuseAWeightThatIsNotAFiniteNumber)
{
    CameraLogic camera;
    PathDocument document;
    // 1e39 is above the largest float, about 3.4e38, so the weight does not fit although the text
    // is a well-formed number.
    document.camera =
        "<CameraPath><degree>1</degree><type>uniform</type><weight>1</weight><weight>1e39</weight>"
        "<point>0 0 0</point><point>1 1 1</point></CameraPath>";
    const std::wstring message = ThrownMessage([&] { camera.LoadCameraPath(document.Tree()); });
    EXPECT_EQ(message.rfind(L"Camera path 'CameraPath': ", 0), 0u) << VX5ToNarrow(message);
    EXPECT_EQ(camera.GetAction(CameraLogic::SlotPath), nullptr);
}

// A setting element and a text it cannot be read from.
struct BadSetting
{
    const char* name;
    const char* text;
};

class CameraLogicPathSettingErrors : public testing::TestWithParam<BadSetting>
{
};

TEST_P(CameraLogicPathSettingErrors, ShouldNameASettingThatDoesNotReadAndAddNothing)
{
    CameraLogic camera;
    PathDocument document;
    const std::string name = GetParam().name;
    // The curves stay valid, so the setting alone can be the cause of the exception. Its name
    // serves as the element and again as the expected prefix of the message.
    document.extra = "<" + name + ">" + GetParam().text + "</" + name + ">";
    const std::wstring message = ThrownMessage([&] { camera.LoadCameraPath(document.Tree()); });
    EXPECT_EQ(message.rfind(L"Camera path '" + VX5ToWide(name) + L"': ", 0), 0u) << VX5ToNarrow(message);
    EXPECT_EQ(camera.GetAction(CameraLogic::SlotPath), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Settings, CameraLogicPathSettingErrors,
                         testing::Values(BadSetting{"StartBlend", "half"}, BadSetting{"EndBlend", "0:"},
                                         BadSetting{"UseCameraPosAsOrigin", "perhaps"}),
                         [](const testing::TestParamInfo<BadSetting>& info) { return std::string(info.param.name); });

class CameraLogicSamplePaths : public testing::TestWithParam<const char*>
{
};

// Flies a path file of the sample game in steps of 33 ms until the flight removes itself, checking
// on each frame that focus and zoom are finite.
TEST_P(CameraLogicSamplePaths, ShouldLoadAndFlyTheSampleGamesPathToItsEnd)
{
    VX5XMLTree document;
    document.LoadFile(VX5ToWide((SampleGameDir() / "Resources/data/camerapaths" / GetParam()).string()));
    CameraLogic camera;
    camera.SetZoomPath(StraightZoomPath());
    camera.SetZoom(50.0f);
    camera.LoadCameraPath(document);
    int32_t frames = 0;
    // The cap of 1000 frames, 33 seconds of flight, keeps a path that never ends from hanging the
    // test; the last check then reports it.
    while (camera.GetAction(CameraLogic::SlotPath) != nullptr && frames < 1000)
    {
        camera.Think(33.0f);
        EXPECT_TRUE(std::isfinite(camera.GetFocus().x) && std::isfinite(camera.GetZoom()));
        ++frames;
    }
    // More than 30 frames means the flight really ran for about a second and did not end at once,
    // as it does when a height has no zoom.
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 1000);
}

INSTANTIATE_TEST_SUITE_P(Files, CameraLogicSamplePaths,
                         testing::Values("uniform.xml", "endpoint.xml", "bezier.xml"));
} // namespace
