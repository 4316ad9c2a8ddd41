// Tests of VX5StaticPoly: construction, growth, point-list edits with their errors, wrap-around and the outline tests.
#include "vx5/2d/VX5StaticPoly.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// These four points differ from one another in both coordinates, so a point that is lost, doubled
// or shifted shows up in every list comparison. P is the newcomer that the insert and set tests
// put among the others.
const VX5Vector A(1.0f, 2.0f);
const VX5Vector B(3.0f, 4.0f);
const VX5Vector C(5.0f, 6.0f);
const VX5Vector P(9.0f, 9.0f);

// Reads through the interface and stops at the count, so the list holds the points in use and
// leaves out spare room in the array.
std::vector<VX5Vector> PointsOf(const VX5Poly& poly)
{
    std::vector<VX5Vector> points;
    for (uint32_t i = 0; i < poly.GetCount(); ++i)
        points.push_back(*poly.GetPoint(i));
    return points;
}

// A polygon holding exactly the given points, count = capacity.
std::unique_ptr<VX5StaticPoly> Make(const std::vector<VX5Vector>& points)
{
    // The size has to be given here, because SetPoints takes no more points than the capacity and
    // does not grow the array. On a polygon made without a size it would keep nothing. An empty
    // list gives a polygon without an array.
    auto poly = std::make_unique<VX5StaticPoly>(static_cast<uint32_t>(points.size()));
    poly->SetPoints(points);
    return poly;
}

// Runs the action and hands back the text of the VX5Exception it raises, so that a test can
// compare the whole message. An exception of another type is not caught here and fails the calling
// test.
std::wstring MessageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& e)
    {
        return e.GetMessage();
    }
    // Matches none of the expected messages, so an action that raises nothing fails the comparison
    // with a readable difference.
    return L"(nothing raised)";
}

// Counter-clockwise with y pointing up, the order for which GetArea is expected to be positive.
const std::vector<VX5Vector> UnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
} // namespace

TEST(VX5StaticPoly, ShouldStartWithoutAnArray)
{
    const VX5StaticPoly poly;
    EXPECT_EQ(0u, poly.GetCount());
    EXPECT_EQ(0u, poly.GetCapacity());
    EXPECT_EQ(nullptr, poly.GetPoints());
    // A size of zero counts as no size: GetPoints has to be null, not a pointer to an array of no
    // elements.
    const VX5StaticPoly zero(0);
    EXPECT_EQ(nullptr, zero.GetPoints());
    EXPECT_EQ(0u, zero.GetCapacity());
}

TEST(VX5StaticPoly, ShouldMakeCountZeroedPoints)
{
    const VX5StaticPoly poly(3);
    // The count starts at the capacity and not at zero. All three points are in use from the
    // start, so the next AddPoint already has to grow the array.
    EXPECT_EQ(3u, poly.GetCount());
    EXPECT_EQ(3u, poly.GetCapacity());
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(0.0f, poly.GetPoint(i)->x);
        EXPECT_EQ(0.0f, poly.GetPoint(i)->y);
    }
}

TEST(VX5StaticPoly, ShouldTakeAGivenArrayWithoutCopyingIt)
{
    std::unique_ptr<VX5Vector[]> array(new VX5Vector[2]);
    array[0] = A;
    array[1] = B;
    // Noted before the move, since the unique_ptr is null afterwards. The same address later
    // proves that the polygon took over the array itself.
    const VX5Vector* address = array.get();
    const VX5StaticPoly poly(std::move(array), 2);
    EXPECT_EQ(address, poly.GetPoints());
    EXPECT_EQ(2u, poly.GetCount());
    EXPECT_EQ(2u, poly.GetCapacity());
    EXPECT_EQ(B, *poly.GetPoint(1));
    // A null array is refused only when the count promises points: with 3 it raises an error, with
    // 0 it gives an empty polygon.
    EXPECT_THROW(VX5StaticPoly(nullptr, 3), VX5Exception);
    EXPECT_EQ(0u, VX5StaticPoly(nullptr, 0).GetCount());
}

// A polygon made with "initial" points gets "added" calls of AddPoint and must end at "capacity".
// Growth goes in steps of five from the capacity at hand, so three points and six more end at 3 +
// 5 + 5 = 13.
struct GrowthCase
{
    const char* name;
    uint32_t initial;
    uint32_t added;
    uint32_t capacity;
};

class VX5StaticPolyGrowth : public testing::TestWithParam<GrowthCase>
{
};

TEST_P(VX5StaticPolyGrowth, ShouldGrowByFivePointsWhenFullAndKeepThePoints)
{
    const GrowthCase& c = GetParam();
    VX5StaticPoly poly(c.initial);
    // The first points get x values from 0 and the added ones from 100, so a point that ends up in
    // the wrong group or place after a growth step is noticed.
    for (uint32_t i = 0; i < c.initial; ++i)
        poly.SetPoint(i, VX5Vector(static_cast<float>(i), 1.0f));
    for (uint32_t i = 0; i < c.added; ++i)
    {
        VX5Vector* stored = poly.AddPoint(VX5Vector(100.0f + static_cast<float>(i), 2.0f));
        // The returned pointer has to lie in the array as it is after any growth. It is compared
        // at once, because a later AddPoint may replace the array and leave the pointer dangling.
        EXPECT_EQ(poly.GetPoints() + poly.GetCount() - 1, stored);
    }
    EXPECT_EQ(c.initial + c.added, poly.GetCount());
    EXPECT_EQ(c.capacity, poly.GetCapacity());
    for (uint32_t i = 0; i < c.initial; ++i)
        EXPECT_EQ(VX5Vector(static_cast<float>(i), 1.0f), *poly.GetPoint(i));
    for (uint32_t i = 0; i < c.added; ++i)
        EXPECT_EQ(VX5Vector(100.0f + static_cast<float>(i), 2.0f), *poly.GetPoint(c.initial + i));
    // The unused points of a grown array are zero.
    for (uint32_t i = poly.GetCount(); i < poly.GetCapacity(); ++i)
        EXPECT_EQ(VX5Vector(0.0f, 0.0f), poly.GetPoints()[i]);
}

// Growth happens only when a point finds no room: five points fill the first step of an empty
// polygon, and the sixth brings the capacity to 10. The last argument makes the test names from
// the case names, so these must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, VX5StaticPolyGrowth,
                         testing::Values(GrowthCase{"ThreePlusOne", 3, 1, 8}, GrowthCase{"EmptyPlusOne", 0, 1, 5},
                                         GrowthCase{"EmptyPlusFive", 0, 5, 5}, GrowthCase{"EmptyPlusSix", 0, 6, 10},
                                         GrowthCase{"ThreePlusSix", 3, 6, 13}, GrowthCase{"NoneAdded", 4, 0, 4}),
                         [](const testing::TestParamInfo<GrowthCase>& info) { return info.param.name; });

// "before" fills the polygon to its capacity, so each insertion has to grow the array as well as
// open a gap at the position.
struct InsertCase
{
    const char* name;
    std::vector<VX5Vector> before;
    uint32_t position;
    std::vector<VX5Vector> after;
};

class VX5StaticPolyInsert : public testing::TestWithParam<InsertCase>
{
};

TEST_P(VX5StaticPolyInsert, ShouldInsertBeforeThePosition)
{
    const InsertCase& c = GetParam();
    auto poly = Make(c.before);
    VX5Vector* stored = poly->InsertPoint(c.position, P);
    // Position and address must agree in the grown array, not in the one that was there before the
    // call.
    EXPECT_EQ(poly->GetPoints() + c.position, stored);
    EXPECT_EQ(c.after, PointsOf(*poly));
}

// A position equal to the count is still valid and appends. That is one more valid position than a
// removal has.
INSTANTIATE_TEST_SUITE_P(Positions, VX5StaticPolyInsert,
                         testing::Values(InsertCase{"AtTheFront", {A, B}, 0, {P, A, B}},
                                         InsertCase{"InTheMiddle", {A, B, C}, 1, {A, P, B, C}},
                                         InsertCase{"AtTheCountAppends", {A, B, C}, 3, {A, B, C, P}},
                                         InsertCase{"IntoAnEmptyPoly", {}, 0, {P}}),
                         [](const testing::TestParamInfo<InsertCase>& info) { return info.param.name; });

TEST(VX5StaticPoly, ShouldRefuseAnInsertionBeyondTheCountAfterGrowing)
{
    auto poly = Make({A, B, C});
    // The size in the message is the count. The capacity is already 8 when the call returns, as
    // the check below shows.
    EXPECT_EQ(L"Invalid position given when inserting point into a poly. (Pos: 4, Size: 3)",
              MessageOf([&] { poly->InsertPoint(4, P); }));
    EXPECT_EQ((std::vector<VX5Vector>{A, B, C}), PointsOf(*poly));
    // Room is made before the position is checked, so even the refused insertion leaves a capacity
    // of 3 + 5 = 8, while the points and the count stay as they were.
    EXPECT_EQ(8u, poly->GetCapacity());
    // With room left nothing grows.
    EXPECT_THROW(poly->InsertPoint(7, P), VX5Exception);
    // Position 7 lies within the capacity of 8 but beyond the count of 3, and it is the count that
    // decides.
    EXPECT_EQ(8u, poly->GetCapacity());
    EXPECT_EQ(3u, poly->GetCount());
}

struct RemoveCase
{
    const char* name;
    uint32_t position;
    std::vector<VX5Vector> after;
};

class VX5StaticPolyRemove : public testing::TestWithParam<RemoveCase>
{
};

TEST_P(VX5StaticPolyRemove, ShouldMoveTheLaterPointsDownAndKeepTheCapacity)
{
    const RemoveCase& c = GetParam();
    auto poly = Make({A, B, C});
    poly->RemovePoint(c.position);
    EXPECT_EQ(c.after, PointsOf(*poly));
    // Removal lowers the count and gives no memory back, so one slot of the three is free for a
    // later point.
    EXPECT_EQ(3u, poly->GetCapacity());
}

INSTANTIATE_TEST_SUITE_P(Positions, VX5StaticPolyRemove,
                         testing::Values(RemoveCase{"First", 0, {B, C}}, RemoveCase{"Middle", 1, {A, C}},
                                         RemoveCase{"Last", 2, {A, B}}),
                         [](const testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

TEST(VX5StaticPoly, ShouldRefuseARemovalAtOrBeyondTheCount)
{
    auto poly = Make({A, B, C});
    // Position 3 would be accepted by InsertPoint, but there is no point to take away there.
    EXPECT_EQ(L"Invalid position given to remove point from poly. (Pos: 3, Size: 3)",
              MessageOf([&] { poly->RemovePoint(3); }));
    EXPECT_EQ((std::vector<VX5Vector>{A, B, C}), PointsOf(*poly));
    VX5StaticPoly empty;
    // With a count of 0 not even position 0 is valid, and the refusal uses the same message.
    EXPECT_EQ(L"Invalid position given to remove point from poly. (Pos: 0, Size: 0)",
              MessageOf([&] { empty.RemovePoint(0); }));
}

// "next" and "prev" are the expected neighbours of the point at "index" in the ring A, B, C.
struct WrapCase
{
    const char* name;
    uint32_t index;
    VX5Vector next;
    VX5Vector prev;
};

class VX5StaticPolyWrap : public testing::TestWithParam<WrapCase>
{
};

TEST_P(VX5StaticPolyWrap, ShouldWrapAroundTheRing)
{
    const WrapCase& c = GetParam();
    auto poly = Make({A, B, C});
    EXPECT_EQ(c.next, *poly->GetNextPoint(c.index));
    EXPECT_EQ(c.prev, *poly->GetPrevPoint(c.index));
}

// The neighbours are index + 1 and index - 1, taken modulo 3. Index 0 therefore steps back to C
// although the indices are unsigned, and index 3 counts as 0 and gives B and C.
INSTANTIATE_TEST_SUITE_P(Indices, VX5StaticPolyWrap,
                         testing::Values(WrapCase{"First", 0, B, C}, WrapCase{"Middle", 1, C, A},
                                         WrapCase{"Last", 2, A, B}, WrapCase{"OnePastTheLast", 3, B, C}),
                         [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST(VX5StaticPoly, ShouldAnswerNoPointForWrappingAccessWithoutPoints)
{
    VX5StaticPoly poly;
    // A count of 0 cannot serve as a modulus, so the wrapping methods answer null here, where
    // GetPoint raises an error.
    EXPECT_EQ(nullptr, poly.GetNextPoint(0));
    EXPECT_EQ(nullptr, poly.GetPrevPoint(0));
    EXPECT_EQ(nullptr, poly.SetPoint(2, P));
}

TEST(VX5StaticPoly, ShouldRefuseAPointIndexAtOrBeyondTheCount)
{
    auto poly = Make({A, B, C});
    // GetPoint does not wrap: index 3 is an error here, while GetNextPoint and SetPoint accept it.
    EXPECT_THROW(poly->GetPoint(3), VX5Exception);
    poly->RemovePoint(2);
    // The capacity still holds the old point, but it is no longer in use.
    EXPECT_THROW(poly->GetPoint(2), VX5Exception);
    EXPECT_THROW(VX5StaticPoly().GetPoint(0), VX5Exception);
}

TEST(VX5StaticPoly, ShouldSetAPointAtTheIndexModuloTheCount)
{
    auto poly = Make({A, B, C});
    // 4 modulo 3 is 1, so B is replaced; the polygon gains no point.
    VX5Vector* stored = poly->SetPoint(4, P);
    EXPECT_EQ(poly->GetPoints() + 1, stored);
    EXPECT_EQ((std::vector<VX5Vector>{A, P, C}), PointsOf(*poly));
}

// "kept" is the smaller of "initial", which is also the capacity, and "given", the length of the
// list.
struct SetPointsCase
{
    const char* name;
    uint32_t initial;
    uint32_t given;
    uint32_t kept;
};

class VX5StaticPolySetPoints : public testing::TestWithParam<SetPointsCase>
{
};

TEST_P(VX5StaticPolySetPoints, ShouldTakeNoMorePointsThanTheCapacity)
{
    const SetPointsCase& c = GetParam();
    VX5StaticPoly poly(c.initial);
    std::vector<VX5Vector> points;
    // The values start at x = 1, so no given point equals the zeroed points made by the
    // constructor and a missing copy is noticed.
    for (uint32_t i = 0; i < c.given; ++i)
        points.emplace_back(static_cast<float>(i) + 1.0f, 0.5f);
    poly.SetPoints(points);
    // The count follows the points taken and can also fall: two points into four lower it from 4
    // to 2, while the capacity stays at 4.
    EXPECT_EQ(c.kept, poly.GetCount());
    EXPECT_EQ(c.initial, poly.GetCapacity());
    for (uint32_t i = 0; i < c.kept; ++i)
        EXPECT_EQ(points[i], *poly.GetPoint(i));
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5StaticPolySetPoints,
                         testing::Values(SetPointsCase{"TenIntoFour", 4, 10, 4}, SetPointsCase{"TenIntoNone", 0, 10, 0},
                                         SetPointsCase{"TwoIntoFour", 4, 2, 2}, SetPointsCase{"NoneIntoFour", 4, 0, 0}),
                         [](const testing::TestParamInfo<SetPointsCase>& info) { return info.param.name; });

TEST(VX5StaticPoly, ShouldFreeTheArrayOnClear)
{
    auto poly = Make({A, B, C});
    poly->Clear();
    EXPECT_EQ(nullptr, poly->GetPoints());
    EXPECT_EQ(0u, poly->GetCount());
    EXPECT_EQ(0u, poly->GetCapacity());
    poly->AddPoint(A);
    // After Clear the polygon grows like one made without a size, so the first point brings the
    // capacity to 5 and not back to 3.
    EXPECT_EQ(5u, poly->GetCapacity());
}

TEST(VX5StaticPoly, ShouldAppendTheOtherPolygonsPoints)
{
    auto poly = Make({A});
    auto other = Make({B, C});
    // The polygon is full with its single point, so appending has to grow the array, and the order
    // of both lists must be kept.
    poly->AppendPoints(*other);
    EXPECT_EQ((std::vector<VX5Vector>{A, B, C}), PointsOf(*poly));
    // Appending itself while the array grows.
    auto full = Make({A, B, C});
    // Source and target are the same array here. The three points must outlast its growth, and the
    // number to copy must be fixed beforehand, or the loop would chase the points it has just
    // added.
    full->AppendPoints(*full);
    EXPECT_EQ((std::vector<VX5Vector>{A, B, C, A, B, C}), PointsOf(*full));
}

TEST(VX5StaticPoly, ShouldGiveTheSignedAreaAndTheCentroid)
{
    auto square = Make(UnitSquare);
    EXPECT_FLOAT_EQ(1.0f, square->GetArea());
    // The same corners in clockwise order: the size of the area stays and its sign turns.
    auto reversed = Make({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_FLOAT_EQ(-1.0f, reversed->GetArea());
    EXPECT_EQ(0.0f, VX5StaticPoly().GetArea());
    VX5Vector centroid(7.0f, 7.0f);
    // The result is written into the argument, and the same object comes back by reference.
    // Starting at (7, 7) shows that the old value is overwritten and not added to.
    EXPECT_EQ(&centroid, &square->GetCentroid(centroid));
    EXPECT_FLOAT_EQ(0.5f, centroid.x);
    EXPECT_FLOAT_EQ(0.5f, centroid.y);
}

TEST(VX5StaticPoly, ShouldMeasureAndTestAgainstItsOutline)
{
    auto square = Make({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_TRUE(square->ContainsPoint(VX5Vector(1, 1)));
    EXPECT_FALSE(square->ContainsPoint(VX5Vector(3, 1)));

    VX5Vector closest;
    // The point (3, 1) lies one unit to the right of the edge x = 2, and its nearest outline point
    // is (2, 1).
    EXPECT_FLOAT_EQ(1.0f, square->DistanceToPoint(VX5Vector(3, 1), &closest));
    EXPECT_EQ(VX5Vector(2, 1), closest);
    // A point inside has distance 0, not the 1 that separates it from the nearest edge. The output
    // for the closest point may be null.
    EXPECT_EQ(0.0f, square->DistanceToPoint(VX5Vector(1, 1), nullptr));

    EXPECT_TRUE(square->IntersectsSegment(VX5Vector(-1, 1), VX5Vector(3, 1)));
    EXPECT_FALSE(square->IntersectsSegment(VX5Vector(-1, 3), VX5Vector(3, 3)));
    VX5Vector hit;
    EXPECT_TRUE(square->IntersectsSegment(VX5Vector(-1, 1), VX5Vector(3, 1), &hit));
    // The segment crosses the outline at (0, 1) and (2, 1); the crossing nearer to its first end
    // is the one reported.
    EXPECT_FLOAT_EQ(0.0f, hit.x);
    EXPECT_FLOAT_EQ(1.0f, hit.y);

    // Overlaps the square between (1, 1) and (2, 2), so the outlines cross at (2, 1) and (1, 2).
    // The triangle after it shares no point with the square.
    const std::vector<VX5Vector> crossing = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    const std::vector<VX5Vector> apart = {{5, 5}, {6, 5}, {6, 6}};
    EXPECT_TRUE(square->IntersectsPolygon(crossing.data(), 4));
    EXPECT_FALSE(square->IntersectsPolygon(apart.data(), 3));
    EXPECT_TRUE(square->IntersectsPolygon(crossing));
    EXPECT_FALSE(square->IntersectsPolygon(apart));
    // An empty outline intersects nothing and raises no error.
    EXPECT_FALSE(square->IntersectsPolygon(std::vector<VX5Vector>{}));
}

TEST(VX5StaticPoly, ShouldWorkThroughTheInterface)
{
    std::unique_ptr<VX5Poly> poly = std::make_unique<VX5StaticPoly>();
    poly->AddPoint(A);
    poly->AddPoint(C);
    // Position 1 lies between the two points added before, so the order becomes A, B, C.
    poly->InsertPoint(1, B);
    const VX5Poly& view = *poly;
    EXPECT_EQ(3u, view.GetCount());
    EXPECT_EQ(B, *view.GetPoint(1));
    // Both ends of the ring are crossed: after index 2 comes A, and before index 0 comes C.
    EXPECT_EQ(A, *view.GetNextPoint(2));
    EXPECT_EQ(C, *view.GetPrevPoint(0));
    EXPECT_EQ(A, view.GetPoints()[0]);
}
