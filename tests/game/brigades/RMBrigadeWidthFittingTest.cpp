// Tests of fitting a brigade's formation and a group's rows to a width, and of snapping a group's
// members onto their places.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeFixture.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "support/EntityTestSupport.h"
#include "vx5/2d/VX5PathSegment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Dir = RMFormationManager::LinkDir;
using Slot = RMFormationManager::PosType;

/*
 Formations of four men in one rank, 1.0 apart (width 4, depth 1); the closest spacing, 0.5, makes
 2 the least width of the rank.
*/
class RMBrigadeWidthFittingTest : public RMBrigadeFixture
{
protected:
    RMBrigadeWidthFittingTest()
        : m_definition(ParseDefinition(App(), "<entity><class>formationbox</class><type>rank</type>"
                                              "<minrows>1</minrows><maxcolspacing>1</maxcolspacing>"
                                              "<mincolspacing>0.5</mincolspacing><rowspaceratio>1</rowspaceratio>"
                                              "</entity>")),
          m_rank(std::make_unique<RMEntityFormationBoxType>(App(), m_definition.definition))
    {
    }
    ~RMBrigadeWidthFittingTest() override { m_brigades.clear(); }

    std::unique_ptr<RMEntityFormation> Rank() { return std::unique_ptr<RMEntityFormation>(m_rank->CreateFormation(4)); }
    RMBrigade& Leader()
    {
        RMBrigade& leader = BrigadeOf(Type());
        leader.dummy = true;
        return leader;
    }
    RMBrigade& Member(float x, float y)
    {
        RMBrigade& member = BrigadeOf(Type());
        member.SetFormation(Rank(), Slot::GroupTarget);
        member.formationManager.SetGroupOffset(Slot::GroupTarget, VX5Vector(x, y));
        return member;
    }
    // The row of two at x = -3 and x = 3 (a gap of 2, 10 wide about the axis) under a leader.
    RMBrigade& Pair(RMBrigade*& left, RMBrigade*& right)
    {
        RMBrigade& leader = Leader();
        left = &Member(-3.0f, 0.0f);
        right = &Member(3.0f, 0.0f);
        leader.formationManager.Link(Dir::behind, 0, left->GetAnchorLink());
        left->formationManager.Link(Dir::right, 0, right->GetAnchorLink());
        return leader;
    }
    static const RMEntityFormation* Local(const RMBrigade& member)
    {
        return member.formationManager.GetFormation(Slot::LocalTarget);
    }
    RMBrigadeType& Type()
    {
        if (m_type == nullptr)
            m_type = &KeptType();
        return *m_type;
    }

    ParsedDefinition m_definition;
    std::unique_ptr<RMEntityFormationBoxType> m_rank;
    RMBrigadeType* m_type = nullptr;
};

TEST_F(RMBrigadeWidthFittingTest, ShouldStartFromFourMenInARank)
{
    const std::unique_ptr<RMEntityFormation> rank = Rank();
    EXPECT_FLOAT_EQ(4.0f, rank->GetWidth());
    EXPECT_FLOAT_EQ(1.0f, rank->GetLength());
    EXPECT_FLOAT_EQ(2.0f, rank->GetMinWidth());
}

struct NarrowCase
{
    const char* name;
    float width;
    // 0 when the brigade keeps no current formation.
    float currentWidth;
    float currentDepth;
};

class RMBrigadeNarrowTest : public RMBrigadeWidthFittingTest, public testing::WithParamInterface<NarrowCase>
{
};

TEST_P(RMBrigadeNarrowTest, ShouldNarrowACopyOfTheTargetFormationOrRestoreIt)
{
    const NarrowCase& test = GetParam();
    for (const uint32_t source : {Slot::LocalTarget, Slot::GroupTarget})
    {
        SCOPED_TRACE(source == Slot::LocalTarget ? "local target" : "group target");
        RMBrigade& brigade = BrigadeOf(Type());
        brigade.SetFormation(Rank(), source);
        // A narrowing of before, which the width given replaces or removes.
        brigade.NarrowFormation(2.5f);
        brigade.NarrowFormation(test.width);
        const RMEntityFormation* current = brigade.formationManager.GetFormation(Slot::Current);
        if (test.currentWidth == 0.0f)
        {
            EXPECT_EQ(nullptr, current);
            continue;
        }
        ASSERT_NE(nullptr, current);
        EXPECT_FLOAT_EQ(test.width, current->GetTargetWidth());
        EXPECT_FLOAT_EQ(test.currentWidth, current->GetWidth());
        EXPECT_FLOAT_EQ(test.currentDepth, current->GetLength());
        EXPECT_FLOAT_EQ(4.0f, brigade.formationManager.GetFormation(source)->GetWidth()) << "the source stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RMBrigadeNarrowTest,
                         testing::Values(
                             // Rows kept, spacing narrowed.
                             NarrowCase{"Narrower", 3.0f, 3.0f, 0.75f},
                             // Narrower than the closest spacing allows: fewer men a rank.
                             NarrowCase{"BelowTheClosestSpacing", 1.5f, 1.5f, 1.0f},
                             NarrowCase{"Negative", -1.0f, 0.0f, 0.0f}, NarrowCase{"Zero", 0.0f, 0.0f, 0.0f},
                             NarrowCase{"AsWide", 4.0f, 0.0f, 0.0f}, NarrowCase{"Wider", 6.0f, 0.0f, 0.0f},
                             NarrowCase{"WithinTheTolerance", 3.95f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeWidthFittingTest, ShouldBuildTheCurrentFormationOnceForNearlyTheSameWidth)
{
    RMBrigade& brigade = BrigadeOf(Type());
    brigade.SetFormation(Rank(), Slot::LocalTarget);
    brigade.NarrowFormation(3.0f);
    const RMEntityFormation* first = brigade.formationManager.GetFormation(Slot::Current);
    brigade.NarrowFormation(3.05f);
    EXPECT_EQ(first, brigade.formationManager.GetFormation(Slot::Current));
    EXPECT_FLOAT_EQ(3.0f, first->GetTargetWidth());
    brigade.NarrowFormation(3.5f);
    EXPECT_FLOAT_EQ(3.5f, brigade.formationManager.GetFormation(Slot::Current)->GetTargetWidth());
}

TEST_F(RMBrigadeWidthFittingTest, ShouldRefuseABrigadeWithoutATargetFormation)
{
    RMBrigade& brigade = BrigadeOf(Type());
    EXPECT_EQ("Error getting actual pos type. No types are valid.", ErrorOf([&] { brigade.NarrowFormation(3.0f); }));
}

struct RowCase
{
    const char* name;
    float width;
    float groupWidth;
    // Local offsets of the left and right brigade, and the width of their local formations
    // (0: none).
    VX5Vector left;
    VX5Vector right;
    float localWidth;
};

class RMBrigadeRowFitTest : public RMBrigadeWidthFittingTest, public testing::WithParamInterface<RowCase>
{
};

TEST_P(RMBrigadeRowFitTest, ShouldLayTheRowOutToTheWidth)
{
    const RowCase& test = GetParam();
    RMBrigade* left = nullptr;
    RMBrigade* right = nullptr;
    RMBrigade& leader = Pair(left, right);
    // A layout of before, which every width given replaces.
    leader.NarrowFormation(7.0f);
    leader.NarrowFormation(test.width);
    EXPECT_FLOAT_EQ(test.groupWidth, leader.groupWidth);
    for (const auto& [member, offset] : {std::pair{left, test.left}, std::pair{right, test.right}})
    {
        SCOPED_TRACE(member == left ? "left" : "right");
        EXPECT_FLOAT_EQ(offset.x, member->GetGroupOffset(Slot::LocalTarget).x);
        EXPECT_FLOAT_EQ(offset.y, member->GetGroupOffset(Slot::LocalTarget).y);
        if (test.localWidth == 0.0f)
            EXPECT_EQ(nullptr, Local(*member));
        else
        {
            ASSERT_NE(nullptr, Local(*member));
            EXPECT_FLOAT_EQ(test.localWidth, Local(*member)->GetWidth());
        }
        EXPECT_FLOAT_EQ(member == left ? -3.0f : 3.0f, member->GetGroupOffset(Slot::GroupTarget).x)
            << "the group layout stays";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeRowFitTest,
    testing::Values(RowCase{"Fits", 12.0f, 10.0f, {0, 0}, {0, 0}, 0.0f},
                    RowCase{"Restored", -1.0f, 10.0f, {0, 0}, {0, 0}, 0.0f},
                    // Laying rows out into no width at all would squeeze every member to nothing.
                    RowCase{"RestoredByAWidthOfZero", 0.0f, 10.0f, {0, 0}, {0, 0}, 0.0f},
                    // k = (9 - 8) / 2 = 0.5: the gap of 2 becomes 1.
                    RowCase{"GapClosed", 9.0f, 9.0f, {-2.5f, 0}, {2.5f, 0}, 4.0f},
                    // Least widths 2 + 2 below 8: one line, each 4 x 8 / 8 wide.
                    RowCase{"OneLine", 8.0f, 8.0f, {-2.0f, 0}, {2.0f, 0}, 4.0f},
                    // Least widths 2 + 2 not below 3: a line each, the second 0.25 behind the
                    // first line's depth of 0.75.
                    RowCase{"TwoLines", 3.0f, 3.0f, {0, 0}, {0, -1.0f}, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeWidthFittingTest, ShouldLayEachRowOutBehindTheOneAhead)
{
    RMBrigade* left = nullptr;
    RMBrigade* right = nullptr;
    RMBrigade& leader = Pair(left, right);
    RMBrigade& behind = Member(0.0f, -1.25f);
    left->formationManager.Link(Dir::behind, 0, behind.GetAnchorLink());
    leader.NarrowFormation(3.0f);
    // The front row split into two lines of 0.75 and the gaps after each: 2.0 deep, then 0.25.
    EXPECT_FLOAT_EQ(-2.25f, behind.GetGroupOffset(Slot::LocalTarget).y);
    EXPECT_FLOAT_EQ(0.0f, behind.GetGroupOffset(Slot::LocalTarget).x);
    ASSERT_NE(nullptr, Local(behind));
    EXPECT_FLOAT_EQ(3.0f, Local(behind)->GetWidth());
}

TEST_F(RMBrigadeWidthFittingTest, ShouldLeaveTheLayoutAloneAlongAFrontLineOrForTheSameWidth)
{
    RMBrigade* left = nullptr;
    RMBrigade* right = nullptr;
    RMBrigade& leader = Pair(left, right);
    leader.NarrowFormation(9.0f);
    // A change the next narrowing would undo if it ran.
    left->formationManager.SetGroupOffset(Slot::LocalTarget, VX5Vector(-7.0f, 0.0f));
    leader.NarrowFormation(9.05f);
    EXPECT_FLOAT_EQ(-7.0f, left->GetGroupOffset(Slot::LocalTarget).x);
    leader.frontLine = VX5PathSegment::Create(VX5PathSegment::VX5PathSegmentType::Line);
    leader.NarrowFormation(-1.0f);
    EXPECT_FLOAT_EQ(-7.0f, left->GetGroupOffset(Slot::LocalTarget).x);
    EXPECT_FLOAT_EQ(9.0f, leader.groupWidth);
}

TEST_F(RMBrigadeWidthFittingTest, ShouldSnapOnlyTheMembersNearTheirPlaces)
{
    RMBrigade* left = nullptr;
    RMBrigade* right = nullptr;
    RMBrigade& leader = Pair(left, right);
    leader.SetPosition(VX5Vector(20.0f, 20.0f));
    // Given their target, the members walk to their places behind the leader.
    left->hasGoal = true;
    right->hasGoal = true;
    VX5Vector near;
    VX5Vector far;
    left->GetFormationPos(near, Slot::LocalTarget, 0, 0.0f, 0.0f, nullptr, nullptr);
    right->GetFormationPos(far, Slot::LocalTarget, 0, 0.0f, 0.0f, nullptr, nullptr);
    left->SetPosition(near + VX5Vector(3.0f, 4.0f));
    right->SetPosition(far + VX5Vector(5.0f, 5.0f));
    // Open land all round.
    auto land = std::make_unique<RMPathRegion>(nullptr, 1);
    land->SetFlags(RMPathRegion::FlagLand);
    land->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(100.0f, 0.0f), VX5Vector(100.0f, 100.0f),
                      VX5Vector(0.0f, 100.0f)});
    RMPathRegion* open = Game().AddPathRegion(std::move(land));
    for (RMBrigade* member : {left, right})
        member->SetRegion(open);
    leader.SnapGroupToTargets();
    EXPECT_EQ(near, left->pos);
    EXPECT_EQ(near, left->goalPos);
    EXPECT_EQ(far + VX5Vector(5.0f, 5.0f), right->pos) << "50 squared away is too far";
}
} // namespace
