// Tests of the shared rolloff curves: the file, the look-up by name and the evaluation.
#include "game/sound/RMSoundDesignTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Puts rolloff curve files where the designer reads them. A test joins the elements made by Curve,
// hands them to WriteCurves, which adds the root element, and then has the designer load the file;
// a second WriteCurves replaces the first file for the next load.
class RMRolloffCurveTest : public RMSoundDesignFixture
{
protected:
    void WriteCurves(const std::string& curves) const
    {
        WriteFile("resources/sounds/RolloffCurves.xnt",
                  "<?xml version=\"1.0\"?>\n<rolloffcurves>\n" + curves + "\n</rolloffcurves>\n");
    }
    static std::string Curve(const std::string& name, const std::string& points)
    {
        return "<rolloffcurve name=\"" + name + "\">" + points + "</rolloffcurve>";
    }
};

struct CurveCase
{
    float distance;
    float decibels;
};

// The fixture is already a gtest test class, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class RMRolloffCurveValues : public RMRolloffCurveTest, public ::testing::WithParamInterface<CurveCase>
{
};

// The curve starts at 0 dB at distance 0, ahead of its first point. Distance 5 is halfway to (10,
// -6) and gives -3; distance 25 is halfway between 10 and 40 and gives -6 - 24 / 2 = -18; distance
// 60 lies past the last point and keeps -30.
TEST_P(RMRolloffCurveValues, ShouldRunLinearlyFromZeroThroughThePointsAndStayFlatAfterTheLast)
{
    WriteCurves(Curve("near", "<pt type=\"vector2d\">10, -6</pt><pt type=\"vector2d\">40, -30</pt>"));
    Designer().LoadRolloffCurves();
    EXPECT_FLOAT_EQ(GetParam().decibels, Designer().EvaluateCurve(0, GetParam().distance));
}

INSTANTIATE_TEST_SUITE_P(Distances, RMRolloffCurveValues,
                         ::testing::Values(CurveCase{0.0f, 0.0f}, CurveCase{5.0f, -3.0f}, CurveCase{10.0f, -6.0f},
                                           CurveCase{25.0f, -18.0f}, CurveCase{40.0f, -30.0f},
                                           CurveCase{60.0f, -30.0f}));

TEST_F(RMRolloffCurveTest, ShouldReadTheCurvesInFileOrderAndAnswerZeroWithoutPoints)
{
    // The foreign element between the curves is skipped and takes no index, so "silent" is curve 1
    // and the count is 3, not 4. The last curve has a point with only a distance.
    WriteCurves(Curve("near", "<pt type=\"vector2d\">10, -6</pt>") + "<other/>" + Curve("silent", "") + Curve("half", "<pt type=\"vector2d\">7</pt>"));
    Designer().LoadRolloffCurves();
    ASSERT_EQ(3u, Designer().GetRolloffCurves().size());
    EXPECT_EQ(1, Designer().CurveIndex("silent"));
    EXPECT_EQ(0.0f, Designer().EvaluateCurve(1, 100.0f));
    EXPECT_EQ((std::vector<std::pair<float, float>>{{7.0f, 0.0f}}), Designer().GetRolloffCurves()[2]->points)
        << "a missing value reads as 0";
}

TEST_F(RMRolloffCurveTest, ShouldFindTheFirstOfEqualNamesAndMatchNamesExactly)
{
    // Two curves share the name "far" and both are stored; the look-up stops at index 0. "Near"
    // fails although "near" exists, because case counts.
    WriteCurves(Curve("far", "<pt type=\"vector2d\">1, -1</pt>") + Curve("near", "") + Curve("far", "<pt type=\"vector2d\">1, -2</pt>"));
    Designer().LoadRolloffCurves();
    EXPECT_EQ(0, Designer().CurveIndex("far"));
    EXPECT_EQ("Unknown rolloff curve: Near.", ErrorOf([this] { Designer().CurveIndex("Near"); }));
    EXPECT_EQ("Unknown rolloff curve: none.", ErrorOf([this] { Designer().CurveIndex("none"); }));
}

// A caller may hold an index across a reload, so evaluation checks the range each time. Index 2 is
// good for three curves and refused once the reload has replaced them by one; a negative index is
// refused the same way.
TEST_F(RMRolloffCurveTest, ShouldRefuseAStaleIndexAfterAReloadWithFewerCurves)
{
    WriteCurves(Curve("a", "") + Curve("b", "") + Curve("c", ""));
    Designer().LoadRolloffCurves();
    EXPECT_EQ(0.0f, Designer().EvaluateCurve(2, 1.0f));
    WriteCurves(Curve("a", ""));
    Designer().LoadRolloffCurves();
    EXPECT_EQ("CurveIndex 2 exceeds number of curves 1.", ErrorOf([this] { Designer().EvaluateCurve(2, 1.0f); }));
    EXPECT_EQ("CurveIndex -1 exceeds number of curves 1.", ErrorOf([this] { Designer().EvaluateCurve(-1, 1.0f); }));
}

TEST_F(RMRolloffCurveTest, ShouldKeepTheTableWithoutAFileAndEmptyItForAFileThatCannotBeRead)
{
    WriteCurves(Curve("a", ""));
    Designer().LoadRolloffCurves();
    // A missing file leaves the loaded table as it was.
    std::filesystem::remove(m_folder.Path() / "resources/sounds/RolloffCurves.xnt");
    Designer().LoadRolloffCurves();
    EXPECT_EQ(1u, Designer().GetRolloffCurves().size());
    // Here the file exists but its root element is not "rolloffcurves". The old curves go and the
    // entry below the wrong root is not taken up.
    WriteFile("resources/sounds/RolloffCurves.xnt", "<?xml version=\"1.0\"?>\n<curves><rolloffcurve/></curves>\n");
    Designer().LoadRolloffCurves();
    EXPECT_TRUE(Designer().GetRolloffCurves().empty());
}

// 1e39 is beyond the largest float, about 3.4e38, so it cannot be held as a finite value. A bad
// level is reported with the curve's name and a bad distance with the "pt" element; the tests look
// only for that part of the message.
TEST_F(RMRolloffCurveTest, ShouldRefuseFallingDistancesAndValuesThatAreNoFiniteNumbers)
{
    WriteCurves(Curve("back", "<pt type=\"vector2d\">10, -6</pt><pt type=\"vector2d\">5, -30</pt>"));
    EXPECT_EQ("Rolloff curve 'back': distances must rise.", ErrorOf([this] { Designer().LoadRolloffCurves(); }));
    WriteCurves(Curve("wild", "<pt type=\"vector2d\">10, 1e39</pt>"));
    EXPECT_NE(std::string::npos, ErrorOf([this] { Designer().LoadRolloffCurves(); }).find("'wild'"));
    WriteCurves(Curve("wide", "<pt type=\"vector2d\">1e39, -6</pt>"));
    EXPECT_NE(std::string::npos, ErrorOf([this] { Designer().LoadRolloffCurves(); }).find("'pt'"));
}

TEST_F(RMRolloffCurveTest, ShouldClearEveryCurve)
{
    WriteCurves(Curve("a", "") + Curve("b", ""));
    Designer().LoadRolloffCurves();
    Designer().ClearRolloffCurves();
    EXPECT_TRUE(Designer().GetRolloffCurves().empty());
}
} // namespace
