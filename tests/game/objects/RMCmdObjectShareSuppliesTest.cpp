// Tests of the sharing of supplies between brigades in one linear solve, and of the brigades' supply ratio.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
// Brigades of the type "sharers", which carry 10.0 supplies per unit.
class RMCmdObjectShareSupplies : public RMCmdObjectHoldingFixture
{
protected:
    RMCmdObjectShareSupplies()
    {
        sharerType = Define(AIEntities(*App()), "sharers", RMBrigadeType::SubclassNone, true);
        // Set on the type, so it holds for the brigades made from it. A brigade of 10 units then
        // has a capacity of 100.
        sharerType->consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
    }
    // A brigade of that capacity (a tenth as many units) holding those supplies.
    RMBrigade& Sharer(uint32_t capacity, float supplies)
    {
        // The division is in whole numbers, so capacities should be multiples of 10: 105 would
        // give 10 units and a capacity of 100.
        RMBrigade& brigade = Free(*sharerType, capacity / 10);
        // Written straight into the cargo without a check against the capacity, which lets a test
        // store far more than a brigade could carry.
        brigade.cargo[RMCmdObject::CargoSupplies].amount = supplies;
        return brigade;
    }
    static float Supplies(const RMCmdObject& object) { return object.cargo[RMCmdObject::CargoSupplies].amount; }
    // The share of the capacity in use; GetMaxRange supplies the capacity here. Not meant for a
    // brigade without units, where the divisor would be 0.
    static float Fill(const RMBrigade& brigade) { return Supplies(brigade) / brigade.GetMaxRange(); }

    RMBrigadeType* sharerType = nullptr;
};

struct PairCase
{
    std::string name;
    float budget;
    // Seen from the sharing brigade: negative when it gives supplies away, positive when it gains
    // them.
    float moved;
    float budgetLeft;
    float firstAfter;
};

class RMCmdObjectSharePair : public RMCmdObjectShareSupplies, public testing::WithParamInterface<PairCase>
{
};

// With a large budget, 100 supplies over a joint capacity of 400 make a fill of 0.25, so the full
// brigade keeps 25 of its 100 and gives 75. The budget falls by the amount moved, from 1000 to
// 925. A budget of 10 stops the transfer at 10, well short of equal fill.
TEST_P(RMCmdObjectSharePair, ShouldMoveTowardsEqualFillWithinTheBudget)
{
    const PairCase& c = GetParam();
    RMBrigade& full = Sharer(100, 100.0f);
    RMBrigade& empty = Sharer(300, 0.0f);
    RMCmdObject* partners[] = {&empty};
    float budget = c.budget;
    // The answer is what the sharing brigade gained: it gives, so the answer is negative.
    EXPECT_NEAR(c.moved, full.ShareSupplies(&budget, partners, 1), 1e-4f);
    EXPECT_NEAR(c.budgetLeft, budget, 1e-4f);
    EXPECT_NEAR(c.firstAfter, Supplies(full), 1e-4f);
    EXPECT_NEAR(100.0f, Supplies(full) + Supplies(empty), 1e-4f) << "no food is made or lost";
}

INSTANTIATE_TEST_SUITE_P(Cases, RMCmdObjectSharePair,
                         testing::Values(PairCase{"LargeBudget", 1000.0f, -75.0f, 925.0f, 25.0f},
                                         PairCase{"BudgetOfTen", 10.0f, -10.0f, 0.0f, 90.0f},
                                         PairCase{"NoBudget", 0.0f, 0.0f, 0.0f, 100.0f}),
                         [](const testing::TestParamInfo<PairCase>& info) { return info.param.name; });

TEST_F(RMCmdObjectShareSupplies, ShouldLeaveBothAtTheSameFillWithALargeBudget)
{
    RMBrigade& full = Sharer(100, 100.0f);
    RMBrigade& empty = Sharer(300, 0.0f);
    RMCmdObject* partners[] = {&empty};
    float budget = 1000.0f;
    full.ShareSupplies(&budget, partners, 1);
    EXPECT_NEAR(0.25f, Fill(full), 1e-5f);
    EXPECT_NEAR(0.25f, Fill(empty), 1e-5f);
}

// The solve of A x = b with A(i, j) = 1 off the diagonal and c(i) + 1 on it has the closed form
// sum(x) = sum(b(i) / c(i)) / (1 + sum(1 / c(i))), x(i) = (b(i) - sum(x)) / c(i): the peer of the
// LU solve.
TEST_F(RMCmdObjectShareSupplies, ShouldAgreeWithTheClosedFormOnRandomSystems)
{
    // Fixed seeds make a failure repeatable with the same library. The standard leaves the
    // distributions' exact results to the library, so expected values are computed beside the call
    // and not written down as numbers.
    for (uint32_t seed : {1u, 7u, 42u, 1234u, 99991u})
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<uint32_t> units(1, 40);
        std::uniform_int_distribution<uint32_t> partnersCount(1, RMBrigade::MaxSuppliers);
        std::uniform_real_distribution<float> fill(0.0f, 1.0f);
        // Between 10 and 400 and never 0, so the ratios below have a valid divisor and the system
        // has a solution.
        const uint32_t ownCapacity = 10 * units(random);
        RMBrigade& own = Sharer(ownCapacity, fill(random) * static_cast<float>(ownCapacity));
        const uint32_t n = partnersCount(random);
        std::vector<RMCmdObject*> partners;
        std::vector<double> before;
        double sumBOverC = 0.0;
        double sumInverseC = 0.0;
        std::vector<double> c;
        std::vector<double> b;
        for (uint32_t i = 0; i < n; ++i)
        {
            const uint32_t capacity = 10 * units(random);
            RMBrigade& partner = Sharer(capacity, fill(random) * static_cast<float>(capacity));
            partners.push_back(&partner);
            // Must be read before the call, which changes the partners' supplies in place.
            before.push_back(Supplies(partner));
            // Own capacity over the partner's, the same ratio GetSupplyRatio gives.
            c.push_back(static_cast<double>(ownCapacity) / capacity);
            // With x(i) the supplies partner i gives, equal fill means own + sum(x) = c(i) *
            // (partner - x(i)), which rearranges to sum(x) + c(i) * x(i) = b(i). For an own 100 of
            // 100 and one partner with 0 of 300, c is 1/3 and b is -100, so the sum is -300 / (1 +
            // 3) = -75.
            b.push_back(c.back() * Supplies(partner) - Supplies(own));
            sumBOverC += b.back() / c.back();
            sumInverseC += 1.0 / c.back();
        }
        const double total = sumBOverC / (1.0 + sumInverseC);
        const float ownBefore = Supplies(own);
        // Far above what these brigades can hold between them, so the budget does not limit the
        // transfer and the plain solution can be compared.
        float budget = 1.0e6f;
        const float moved = own.ShareSupplies(&budget, partners.data(), n);
        EXPECT_NEAR(total, moved, 1e-2) << "seed " << seed;
        EXPECT_NEAR(ownBefore + total, Supplies(own), 1e-2) << "seed " << seed;
        for (uint32_t i = 0; i < n; ++i)
        {
            // Positive when the partner gives and negative when it receives, hence the subtraction
            // in the check below.
            const double x = (b[i] - total) / c[i];
            EXPECT_NEAR(before[i] - x, Supplies(*partners[i]), 1e-2) << "seed " << seed << ", partner " << i;
            // The partners are held as commandable objects, but all of them were made by Sharer,
            // so the cast down to a brigade is valid.
            EXPECT_NEAR(Fill(own), Fill(static_cast<RMBrigade&>(*partners[i])), 1e-4) << "seed " << seed;
        }
    }
}

TEST_F(RMCmdObjectShareSupplies, ShouldMoveNothingWhenTheSystemIsSingular)
{
    // Without capacity of its own every ratio is 0: every row of A is the same row of ones.
    RMBrigade& own = Sharer(0, 5.0f);
    RMBrigade& first = Sharer(100, 50.0f);
    // The second partner is what makes the system singular. With one partner the matrix would be
    // the single number 0 + 1, which can be solved.
    RMBrigade& second = Sharer(200, 10.0f);
    RMCmdObject* partners[] = {&first, &second};
    float budget = 100.0f;
    // Compared exactly, as is the rest: a system without a single solution must leave supplies and
    // budget untouched, not merely close.
    EXPECT_EQ(0.0f, own.ShareSupplies(&budget, partners, 2));
    EXPECT_EQ(100.0f, budget);
    EXPECT_EQ(5.0f, Supplies(own));
    EXPECT_EQ(50.0f, Supplies(first));
    EXPECT_EQ(10.0f, Supplies(second));
}

// A brigade of one unit that carries so little that its ratio to a partner of 100 is tiny: the
// diagonal 1 + ratio of its system is 1 itself once the ratio is below the double's precision.
struct TinyCase
{
    std::string name;
    float capacityPerUnit;
    bool shares;
};

class RMCmdObjectShareTiny : public RMCmdObjectShareSupplies, public testing::WithParamInterface<TinyCase>
{
};

TEST_P(RMCmdObjectShareTiny, ShouldRefuseOnlyASystemThatIsSingularAsStored)
{
    const TinyCase& c = GetParam();
    // A type of its own, because the capacity per unit belongs to the type and changing it on the
    // sharers would change the partners too.
    RMBrigadeType* crumbs = Define(AIEntities(*App()), "crumbs", RMBrigadeType::SubclassNone, true);
    crumbs->consts[RMBrigadeType::ConstCargoCapacityPerUnit] = c.capacityPerUnit;
    RMBrigade& own = Free(*crumbs, 1);
    RMBrigade& first = Sharer(100, 50.0f);
    RMBrigade& second = Sharer(100, 10.0f);
    RMCmdObject* partners[] = {&first, &second};
    float budget = 100.0f;
    const float moved = own.ShareSupplies(&budget, partners, 2);
    // A refused system must look as if the call had not been made.
    if (!c.shares)
    {
        EXPECT_EQ(0.0f, moved);
        EXPECT_EQ(100.0f, budget);
        EXPECT_EQ(0.0f, Supplies(own));
        EXPECT_EQ(50.0f, Supplies(first));
        EXPECT_EQ(10.0f, Supplies(second));
        return;
    }
    // All three end at the fill of the 60 the partners held over their 200. The sharer's own gain
    // is the small difference of the two partners' transfers of 20, as exact as floats make it.
    EXPECT_NEAR(0.3f, Fill(first), 1e-4f);
    EXPECT_NEAR(0.3f, Fill(second), 1e-4f);
    // The first partner gives 20 and the second takes 20, so the sharer's gain is what remains
    // between two almost equal numbers. With a capacity of 0.001 that is 0.0003.
    EXPECT_NEAR(0.3f * own.GetMaxRange(), Supplies(own), 1e-5f);
    EXPECT_NEAR(60.0f, Supplies(own) + Supplies(first) + Supplies(second), 1e-4f) << "no food is made or lost";
}

// The ratio is the capacity over the partners' 100. 1e-16 gives 1e-18, which vanishes when added
// to 1 in a double. 1e-9 gives 1e-11, which a double still keeps but a float would lose, so the
// diagonal has to be formed in double precision.
INSTANTIATE_TEST_SUITE_P(Cases, RMCmdObjectShareTiny,
                         testing::Values(TinyCase{"RoundedToSingular", 1.0e-16f, false},
                                         TinyCase{"TinyButDistinct", 1.0e-9f, true},
                                         TinyCase{"Small", 1.0e-3f, true}),
                         [](const testing::TestParamInfo<TinyCase>& info) { return info.param.name; });

// Both are half full, so the right-hand side is 150 / 3 - 50 = 0 and the solution is no transfer.
TEST_F(RMCmdObjectShareSupplies, ShouldMoveNothingWhenAllAreEquallyFull)
{
    RMBrigade& own = Sharer(100, 50.0f);
    RMBrigade& other = Sharer(300, 150.0f);
    RMCmdObject* partners[] = {&other};
    float budget = 100.0f;
    EXPECT_NEAR(0.0f, own.ShareSupplies(&budget, partners, 1), 1e-5f);
    EXPECT_NEAR(50.0f, Supplies(own), 1e-5f);
    EXPECT_NEAR(150.0f, Supplies(other), 1e-4f);
    // Set again because rounding in the first call may have used up a trace of the budget, and the
    // check below is exact.
    budget = 100.0f;
    EXPECT_EQ(0.0f, own.ShareSupplies(&budget, partners, 0)) << "no partners";
    EXPECT_EQ(100.0f, budget);
}

// Equal capacities would put half of the hoard, about 5e10, on the move. The amount is checked
// before anything is stored, so supplies and budget are unchanged after the error.
TEST_F(RMCmdObjectShareSupplies, ShouldRefuseATransferBeyondAnyAmountOfFood)
{
    RMBrigade& own = Sharer(100, 0.0f);
    RMBrigade& hoard = Sharer(100, 1.0e11f);
    RMCmdObject* partners[] = {&hoard};
    float budget = 100.0f;
    const std::wstring message = ThrownMessage([&] { own.ShareSupplies(&budget, partners, 1); });
    EXPECT_EQ(0u, message.find(L"Invalid transfer amount (")) << message;
    // The numbers match the own supplies, the hoard and the ratio 100 / 100. 1e11 has no exact
    // float; the nearest is 99999997952. The transfer amount itself is left out of the comparison.
    EXPECT_NE(std::wstring::npos, message.find(L") when sharing supples. 0.00, 99999997952.00, 1.00")) << message;
    EXPECT_EQ(0.0f, Supplies(own)) << "nothing moved";
    EXPECT_EQ(100.0f, budget);
}

// The ratio is the own capacity over the argument's, so swapping the two brigades gives the
// reciprocal: 100 / 400 one way and 400 / 100 the other.
TEST_F(RMCmdObjectShareSupplies, ShouldGiveTheRatioOfTheCapacitiesOfTwoBrigades)
{
    RMBrigade& small = Sharer(100, 0.0f);
    RMBrigade& large = Sharer(400, 0.0f);
    EXPECT_FLOAT_EQ(0.25f, small.GetSupplyRatio(&large));
    EXPECT_FLOAT_EQ(4.0f, large.GetSupplyRatio(&small));
}

// The argument's capacity is the divisor, so that is the one refused at 0. An own capacity of 0
// simply gives the ratio 0.
TEST_F(RMCmdObjectShareSupplies, ShouldRefuseARatioToABrigadeWithoutCapacity)
{
    RMBrigade& own = Sharer(100, 0.0f);
    RMBrigade& none = Sharer(0, 0.0f);
    // Ids are handed out at run time, so the expected text is built from the brigade's actual id.
    EXPECT_EQ(VX5FormatWString(L"Error calc supply ratio. Brigade capacity cannot be zero. (ID: %d, Num Units: 0, "
                               L"Type: sharers)",
                               static_cast<int32_t>(none.GetID())),
              ThrownMessage([&] { own.GetSupplyRatio(&none); }));
}

TEST_F(RMCmdObjectShareSupplies, ShouldRefuseARatioToAnythingButABrigade)
{
    RMBrigade& own = Sharer(100, 0.0f);
    // A commandable object that is not a brigade, so it passes as an argument and has to be turned
    // away while the call runs.
    HoldingObject& city = Holder();
    EXPECT_EQ(VX5FormatWString(L"Can't calculate supply ratio for object. Brigades can only share with other "
                               L"brigades. (ID: %d, Type: %d)",
                               static_cast<int32_t>(city.GetID()), static_cast<int32_t>(city.GetKind())),
              ThrownMessage([&] { own.GetSupplyRatio(&city); }));
}
} // namespace
