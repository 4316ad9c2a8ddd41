// Tests of the plain pressure plate: its brigades, its callbacks and the area it does not have.
#include "game/world/RMPressurePlate.h"

#include "game/RMPlateWorldSupport.h"

#include <gtest/gtest.h>

namespace
{
using RMPressurePlateTest = RMPlateWorldFixture;

TEST_F(RMPressurePlateTest, ShouldListABrigadeOnceAndLetTheBrigadeRecordThePlate)
{
    RMPressurePlate plate(L"gate");
    RMBrigade& brigade = Brigade(10, VX5Vector(1.0f, 1.0f));
    EXPECT_TRUE(plate.AddBrigade(brigade));
    // A repeated add changes nothing and says so by returning false, which lets a caller tell a
    // new arrival from a brigade already there.
    EXPECT_FALSE(plate.AddBrigade(brigade));
    EXPECT_EQ(plate.GetBrigades().size(), 1u);
    ASSERT_EQ(brigade.GetPlates().size(), 1u);

    EXPECT_TRUE(plate.RemoveBrigade(brigade));
    EXPECT_FALSE(plate.RemoveBrigade(brigade));
    // The brigade's own record is dropped by a separate call. The fixture's brigade outlives this
    // local plate and must not keep a pointer to it.
    brigade.ForgetPlate(&plate);
}

TEST_F(RMPressurePlateTest, ShouldTellOnlyItsActiveCallbacksInOrder)
{
    RMPressurePlate plate(L"gate");
    RMPlateTriggerLog quiet;
    plate.GetCallbacks().push_back(new RMRecordingPlateCallback(&m_log));
    // The inactive callback sits between two active ones and has its own log. It must be skipped
    // without ending the round, so the third is still told.
    plate.GetCallbacks().push_back(new RMRecordingPlateCallback(&quiet, false));
    plate.GetCallbacks().push_back(new RMRecordingPlateCallback(&m_log));
    RMBrigade& brigade = Brigade(10, VX5Vector(1.0f, 1.0f));

    // The brigade was never added to the plate: telling the callbacks does not depend on it.
    plate.NotifyCallbacks(brigade);

    EXPECT_EQ(m_log, (RMPlateTriggerLog{{L"gate", 10}, {L"gate", 10}}));
    EXPECT_TRUE(quiet.empty());
}

TEST_F(RMPressurePlateTest, ShouldHaveNoOriginAndNoRadius)
{
    const RMPressurePlate plate;
    // The plain plate throws instead of returning a default, so code that holds one by its base
    // type must not ask for an area it may not have.
    EXPECT_EQ(ErrorOf([&] { plate.GetOrigin(); }), L"No origin associated with this pressure plate.");
    EXPECT_EQ(ErrorOf([&] { plate.GetRadius(); }), L"No radius associated with this pressure plate.");
}

TEST_F(RMPressurePlateTest, ShouldLeaveTheBrigadesOnItWithoutItWhenItGoes)
{
    RMBrigade& brigade = Brigade(10, VX5Vector(1.0f, 1.0f));
    {
        // The inner scope ends the plate before the brigade. Its destructor has to take it out of
        // the brigade's list, or the brigade would keep a dangling pointer.
        RMPressurePlate plate(L"gate");
        plate.AddBrigade(brigade);
    }
    EXPECT_TRUE(brigade.GetPlates().empty());
}
} // namespace
