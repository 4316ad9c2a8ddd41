// Tests of the formation base and its types: the keys and the exact id lookup, class ids, use counts, slots, jitter, equality, clones and mirroring.
#include "game/units/RMEntityFormation.h"

#include "game/units/RMEntityFormationBox.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMFormationTestSupport.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Checks what the formation shapes share, using the types that the fixture makes and the
// formations made from them. The first tests read the types alone: names, keys and class ids. The
// others make formations and follow what they take from their type, the spacing, the jitter and
// the use count, and then compare, clone and mirror them. Random draws come from one shared
// sequence, so the jitter test seeds it again before each part.
class RMEntityFormationTest : public RMFormationFixture
{
};

struct NameCase
{
    const char* text;
    uint32_t id;
};

class RMEntityFormationTypeNames : public RMEntityFormationTest, public testing::WithParamInterface<NameCase>
{
};

TEST_P(RMEntityFormationTypeNames, ShouldLookTheFormationTypeUpWithLetterCaseCounting)
{
    const NameCase& c = GetParam();
    // The name is tried twice, directly and through the key of a type, so both ways must agree.
    EXPECT_EQ(c.id, RMEntityFormationType::FormationTypeFromName(c.text));
    EXPECT_EQ(c.id, Box(std::string("<formationtype>") + c.text + "</formationtype>").GetFormationType());
}

// Names that are not found give 0, the same as None, without an error. Unlike the shape names of a
// box, these must match in letter case: Line is 1, but line and LINE are 0.
INSTANTIATE_TEST_SUITE_P(Names, RMEntityFormationTypeNames,
                         testing::Values(NameCase{"None", 0}, NameCase{"Line", 1}, NameCase{"line", 0},
                                         NameCase{"LINE", 0}, NameCase{"Wedge", 4}, NameCase{"EchelonLeft", 8},
                                         NameCase{"Rout", 17}, NameCase{"Square", 0}, NameCase{"", 0}));

TEST_F(RMEntityFormationTest, ShouldReadTheSharedKeysAndKeepTheDefaultsOfAbsentOnes)
{
    const RMEntityFormationType& plain = Box();
    // Leaving the key out gives 1, whereas a name that is not found gives 0.
    EXPECT_EQ(1u, plain.GetFormationType());
    EXPECT_FLOAT_EQ(0.4f, plain.GetMinColSpacing());
    EXPECT_FLOAT_EQ(0.4f, plain.GetMaxColSpacing());
    EXPECT_FLOAT_EQ(1.2f, plain.GetRowSpaceRatio());
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), plain.GetJitterRange());

    // The two numbers of random are separated by a space and are the ranges across and along, in
    // that order.
    const RMEntityFormationType& keyed = Wedge("<formationtype>Chevron</formationtype><mincolspacing>0.3</mincolspacing>"
                                               "<maxcolspacing>0.6</maxcolspacing><rowspaceratio>1.5</rowspaceratio>"
                                               "<random>0.2 0.1</random>");
    EXPECT_EQ(5u, keyed.GetFormationType());
    EXPECT_FLOAT_EQ(0.3f, keyed.GetMinColSpacing());
    EXPECT_FLOAT_EQ(0.6f, keyed.GetMaxColSpacing());
    EXPECT_FLOAT_EQ(1.5f, keyed.GetRowSpaceRatio());
    EXPECT_EQ(VX5Vector(0.2f, 0.1f), keyed.GetJitterRange());
}

TEST_F(RMEntityFormationTest, ShouldAnswerTheClassIdsOfEachShape)
{
    const uint32_t form = VX5FourCC("FORM");
    const uint32_t unknown = VX5FourCC("UNKN");
    const RMEntityFormationType& box = Box();
    const RMEntityFormationType& circle = Circle();
    const RMEntityFormationType& wedge = Wedge();
    // The shared ids hold for the three shapes alike; below, each shape is also checked against
    // its own id and that of another shape.
    for (const RMEntityFormationType* type : {&box, &circle, &wedge})
    {
        EXPECT_TRUE(type->IsKindOf(form));
        EXPECT_TRUE(type->IsKindOf(unknown));
    }
    EXPECT_TRUE(box.IsKindOf(VX5FourCC("FBOX")));
    EXPECT_FALSE(box.IsKindOf(VX5FourCC("FCRL")));
    EXPECT_TRUE(circle.IsKindOf(VX5FourCC("FCRL")));
    EXPECT_FALSE(circle.IsKindOf(VX5FourCC("FWDG")));
    EXPECT_TRUE(wedge.IsKindOf(VX5FourCC("FWDG")));
    EXPECT_FALSE(wedge.IsKindOf(VX5FourCC("FBOX")));
}

TEST_F(RMEntityFormationTest, ShouldCountEveryFormationAsAUseOfItsTypeWhileItLives)
{
    RMEntityFormationType& box = Box();
    RMEntityFormationType& circle = Circle();
    RMEntityFormationType& wedge = Wedge();
    for (RMEntityFormationType* type : {&box, &circle, &wedge})
    {
        auto formation = Make(*type, 3);
        ASSERT_NE(nullptr, formation);
        EXPECT_EQ(3u, formation->GetSize());
        EXPECT_EQ(3u, formation->GetNumPositions());
        // Assumes that the fixture's type has no other user, since the count is compared with
        // exact numbers.
        EXPECT_EQ(1, type->GetUseCount());
        {
            // The clone counts as a use of its own. The inner block ends its life before the
            // original is released, so the final 0 shows that both uses were given back.
            std::unique_ptr<RMEntityFormation> clone(formation->Clone());
            EXPECT_EQ(2, type->GetUseCount());
        }
        formation.reset();
        EXPECT_EQ(0, type->GetUseCount());
    }
}

TEST_F(RMEntityFormationTest, ShouldStartWithTheTypesSpacingAndRefuseAnIndexPastTheSlots)
{
    auto formation = Make(Box("<maxcolspacing>0.5</maxcolspacing><rowspaceratio>2</rowspaceratio>"), 2);
    // A new formation starts at the widest column spacing, and the row spacing is that times the
    // ratio: 0.5 x 2 = 1.0. The front row is therefore at -0.5.
    EXPECT_FLOAT_EQ(0.5f, formation->GetColSpace());
    EXPECT_FLOAT_EQ(1.0f, formation->GetRowSpace());
    EXPECT_EQ(VX5Vector(0.0f, -0.5f), formation->GetPos(0).offset);
    // Slots count from 0, so 2 is the first index past the end of two.
    EXPECT_EQ(L"Formation index (2) exceeds number of positions (2).",
              ThrownMessage([&] { formation->GetPos(2); }));
}

TEST_F(RMEntityFormationTest, ShouldDrawTheJitterAlongFirstThenAcrossFromTheSharedSequence)
{
    const RMEntityFormationType& type = Box("<random>0.5 0.25</random>");
    // The first two numbers after the seed are noted, then the same seed makes RandomJitter draw
    // them again.
    VX5SRand(7);
    const int first = VX5Rand();
    const int second = VX5Rand();
    VX5SRand(7);
    VX5Vector jitter;
    type.RandomJitter(jitter);
    // The remainder of 200 becomes a factor from -1.0 to 0.99: a draw ending at 150 gives 0.5, and
    // with a range of 0.25 a jitter of 0.125. Swapping the two draws would change the layouts that
    // follow from a given seed.
    EXPECT_FLOAT_EQ((static_cast<float>(first % 200) / 100.0f - 1.0f) * 0.25f, jitter.y);
    EXPECT_FLOAT_EQ((static_cast<float>(second % 200) / 100.0f - 1.0f) * 0.5f, jitter.x);

    // Without ranges nothing is drawn.
    VX5SRand(7);
    Box().RandomJitter(jitter);
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), jitter);
    // The first number of the sequence is still to come, so the call above drew nothing. An extra
    // draw would shift the results of later users of the sequence.
    EXPECT_EQ(first, VX5Rand());
}

TEST_F(RMEntityFormationTest, ShouldCallFormationsEqualOnlyWhileWidthAndLengthDifferByLessThanAHundredth)
{
    RMEntityFormationType& type = Box();
    auto a = Make(type, 4);
    std::unique_ptr<RMEntityFormation> b(a->Clone());
    EXPECT_TRUE(a->IsEqual(*b));
    // Measured from zero, the difference is exactly the value set on the other formation, without
    // rounding from a subtraction.
    a->SetMeasurements(0.0f, 0.0f, a->GetColSpace(), a->GetRowSpace());
    b->SetMeasurements(0.009f, 0.0f, b->GetColSpace(), b->GetRowSpace());
    EXPECT_TRUE(a->IsEqual(*b));
    // The limit itself already counts as different.
    b->SetMeasurements(0.01f, 0.0f, b->GetColSpace(), b->GetRowSpace());
    EXPECT_FALSE(a->IsEqual(*b));
    EXPECT_TRUE(a->IsDifferent(*b));
    b->SetMeasurements(0.0f, 0.01f, b->GetColSpace(), b->GetRowSpace());
    EXPECT_FALSE(a->IsEqual(*b));

    // Another type object or size is never equal.
    auto other = Make(Box(), 4);
    EXPECT_FALSE(Make(type, 4)->IsEqual(*other));
    // The clone test above shares type and size; here the type is shared and only the size
    // differs.
    EXPECT_FALSE(Make(type, 4)->IsEqual(*Make(type, 5)));
}

TEST_F(RMEntityFormationTest, ShouldCloneTheLayoutWithoutTheFootprintCache)
{
    // Given a jitter range, so that copied slots can be told from slots drawn afresh.
    auto box = Make<RMEntityFormationBox>(Box("<random>0.1 0.1</random>"), 7);
    std::unique_ptr<RMEntityFormationBox> clone(box->Clone());
    EXPECT_TRUE(box->IsEqual(*clone));
    EXPECT_EQ(box->GetRowUnits(), clone->GetRowUnits());
    EXPECT_EQ(Offsets(*box), Offsets(*clone));
    for (uint32_t i = 0; i < box->GetNumPositions(); ++i)
        EXPECT_EQ(box->GetPos(i).jitter, clone->GetPos(i).jitter);
    EXPECT_FLOAT_EQ(box->GetTargetWidth(), clone->GetTargetWidth());
}

TEST_F(RMEntityFormationTest, ShouldMirrorXAndJitterAndTurnTheRowsOfABox)
{
    auto box = Make<RMEntityFormationBox>(Box("<random>0.1 0.2</random>"), 10);
    box->ArrangeUnits(4, 3);
    // A copy, because Flip changes the slots in place.
    const auto before = box->GetPositions();
    box->Flip();
    // Rows at -0.24, -0.72 and -1.2 trade front and back.
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_FLOAT_EQ(-before[i].offset.x, box->GetPos(i).offset.x);
        // The depth is mirrored about the middle of the box, -0.72: the front row at -0.24 goes to
        // -1.44 + 0.24 = -1.2, and the middle row stays.
        EXPECT_NEAR(-1.44f - before[i].offset.y, box->GetPos(i).offset.y, 1e-5f);
        EXPECT_EQ(VX5Vector(-before[i].jitter.x, -before[i].jitter.y), box->GetPos(i).jitter);
        // The facing is not mirrored; the units still look ahead after the flip.
        EXPECT_EQ(before[i].dir, box->GetPos(i).dir);
    }
    // A second flip restores the layout. The offsets are compared with a tolerance because of
    // rounding, but negating the jitter twice is exact.
    box->Flip();
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_NEAR(before[i].offset.x, box->GetPos(i).offset.x, 1e-6f);
        EXPECT_NEAR(before[i].offset.y, box->GetPos(i).offset.y, 1e-5f);
        EXPECT_EQ(before[i].jitter, box->GetPos(i).jitter);
    }
}

TEST_F(RMEntityFormationTest, ShouldOnlyMirrorXWhenAllSlotsShareOneRowOrTheShapeIsNoBox)
{
    // One row has no front and back to trade, and the wedge has several rows but is not a box.
    // Both must keep their y exactly.
    auto line = Make(Box("<minrows>1</minrows>"), 3);
    auto wedge = Make(Wedge(), 9);
    for (RMEntityFormation* formation : {line.get(), wedge.get()})
    {
        const auto before = formation->GetPositions();
        formation->Flip();
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(VX5Vector(-before[i].offset.x, before[i].offset.y), formation->GetPos(i).offset);
    }
}
} // namespace
