// Tests of the city's update over the days since its last one, its turrets, its clusters, and the city scheduler's frames.
#include "game/settlements/RMCity.h"

#include "game/settlements/RMCityLifeFixture.h"
#include "game/settlements/RMCityScheduler.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMTurretTestSupport.h"
#include "game/world/RMGame.h"
#include "vx5/types/VX5PtrList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A turret that records its steps and holds a target when told to.
class RecordingTurret : public RMEntityTurret
{
public:
    // RMWorldObject is a virtual base, so this most derived class has to construct it itself; the
    // call made by RMEntityTurret is ignored.
    explicit RecordingTurret(RMApp& application)
        : RMWorldObject(&application), RMEntityTurret(RMCountedSampleTurretType(application))
    {
    }
    bool Fire() override { return false; }
    // Only notes the step and the view flag as it stands at that moment, so a test can see what
    // the city set before stepping the turret.
    void Update(float days) override { steps.push_back({days, inView}); }
    bool HasLiveTarget() const override { return target; }
    bool IsReadyToFire() const override { return ready; }
    float GetLastShotDay() const override { return lastShot; }

    struct Step
    {
        float days;
        bool inView;
    };
    std::vector<Step> steps;
    bool target = false;
    bool ready = true;
    float lastShot = 0.0f;
};

class RMCityUpdateTest : public RMCityLifeFixture
{
protected:
    // Adds a turret to the city and keeps ownership here. Each turret has its own heap allocation,
    // so references returned earlier stay valid when the vector grows.
    RecordingTurret& Turret(RMCity& city)
    {
        m_turrets.push_back(std::make_unique<RecordingTurret>(*App()));
        city.turrets.emplace_back(m_turretLinks.push_back(m_turrets.back().get()));
        return *m_turrets.back();
    }
    // True only if the object was stamped at the current game time. A test therefore has to stamp
    // it and then pass some days first, or an untouched object would count as updated.
    static bool UpdatedNow(const RMWorldObject& object) { return object.GetDaysSinceUpdate() == 0.0f; }

private:
    std::vector<std::unique_ptr<RecordingTurret>> m_turrets;
    // Declared after the turrets so that it is destroyed before them, while the objects its links
    // point to still exist.
    VX5PtrList<RMEntityTurret, VX5PtrListLinkTypes::TrackedLink<RMEntityTurret>> m_turretLinks{nullptr};
};

struct FrameCase
{
    const char* name;
    float stamp;
    bool everyFrame;
};

class RMCityFrameUpdateTest : public RMCityUpdateTest, public testing::WithParamInterface<FrameCase>
{
};

// At day 10 a stamp of 8.1 is 1.9 days old and counts, while 8.0 is exactly 2 days old and no
// longer does. A stamp that is not a number has to answer false, not keep the city updating
// forever.
TEST_P(RMCityFrameUpdateTest, ShouldAskForEveryFrameWithinTwoDaysOfTurretCombat)
{
    const FrameCase& c = GetParam();
    Game().GetGameTime().SetDay(10.0f);
    RMCity& city = LivingCity(Raiders, -1);
    city.turretCombatStamp = c.stamp;
    EXPECT_EQ(c.everyFrame, city.NeedsFrameUpdate());
    EXPECT_EQ(c.everyFrame, city.TestStateA());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMCityFrameUpdateTest,
                         testing::Values(FrameCase{"one_point_nine_days", 8.1f, true},
                                         FrameCase{"two_days", 8.0f, false},
                                         FrameCase{"not_a_number", std::numeric_limits<float>::quiet_NaN(), false}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// The siege step runs first and recounts the garrison from the brigades the city holds: none, so
// the unrest step then sees no garrison and grows at the full rate.
TEST_F(RMCityUpdateTest, ShouldIntegrateTheUnrestOverTheDaysSinceTheLastUpdateAfterTheSiegeStep)
{
    RMCity& city = LivingCity(Raiders, Wardens);
    city.rebellionDelay = 100.0f;
    city.SetGarrison(25);
    // Sets the start of the measured span; the days passed next are what Update integrates over.
    city.StampUpdateTime();
    PassDays(2.0f);

    city.Update();
    // Marks the two days as spent, so that the second Update measures zero days and adds nothing.
    city.StampUpdateTime();
    EXPECT_EQ(0u, city.GetGarrison());
    // Two days at the full rate of 1.0. Had the unrest step run first, with the 25 men still
    // counted, it would be 2 x 0.5 = 1.0.
    EXPECT_FLOAT_EQ(2.0f, city.unrest);
    // A second update in the same frame covers no time.
    city.Update();
    EXPECT_FLOAT_EQ(2.0f, city.unrest);
}

TEST_F(RMCityUpdateTest, ShouldStepTheTurretsWithTheCitysViewAndStampTheirCombat)
{
    Game().GetGameTime().SetDay(4.0f);
    RMCity& city = LivingCity(Raiders, -1);
    RecordingTurret& idle = Turret(city);
    RecordingTurret& fighting = Turret(city);
    fighting.target = true;
    city.viewState = 2;
    city.StampUpdateTime();
    PassDays(0.5f);

    city.Update();

    // A turret without a target is stepped as well, once and with the whole half day.
    ASSERT_EQ(1u, idle.steps.size());
    EXPECT_FLOAT_EQ(0.5f, idle.steps[0].days);
    EXPECT_TRUE(idle.steps[0].inView);
    // One turret with a target is enough to stamp the city with the current day, and that stamp
    // then keeps it on frame updates.
    EXPECT_FLOAT_EQ(Game().GetGameTime().GetDay(), city.turretCombatStamp);
    EXPECT_TRUE(city.NeedsFrameUpdate());
}

TEST_F(RMCityUpdateTest, ShouldAnswerTheReadyTurretThatShotLast)
{
    RMCity& city = LivingCity(Raiders, -1);
    // Without turrets the index is -1 and the pointer null, so callers have to check before use.
    EXPECT_EQ(-1, city.GetLatestFiringTurret());
    EXPECT_EQ(nullptr, city.GetTurret());
    RecordingTurret& first = Turret(city);
    RecordingTurret& later = Turret(city);
    RecordingTurret& unready = Turret(city);
    first.lastShot = 2.0f;
    later.lastShot = 3.0f;
    unready.lastShot = 5.0f;
    // Its shot at 5.0 is the latest of all, yet a turret that is not ready is passed over, leaving
    // index 1 with 3.0.
    unready.ready = false;
    EXPECT_EQ(1, city.GetLatestFiringTurret());
    EXPECT_EQ(&later, city.GetTurret());
    // A tie keeps the first.
    later.lastShot = 2.0f;
    EXPECT_EQ(&first, city.GetTurret());
}

TEST_F(RMCityUpdateTest, ShouldUpdateItsResidentialClustersButLeaveItsTradeNodesToTheirList)
{
    RMCity& city = LivingCity(Raiders, -1);
    RMEntityBuilding& quarter = Residential(city, 2);
    RMEntityBuilding& node = TradeNode(city, false);
    // Both get the same stamp and the same day passes for both, so the difference below can only
    // come from the city's update.
    quarter.StampUpdateTime();
    node.StampUpdateTime();
    PassDays(1.0f);

    city.Update();

    EXPECT_TRUE(UpdatedNow(quarter));
    EXPECT_FALSE(UpdatedNow(node));
}

TEST_F(RMCityUpdateTest, ShouldLetABuildingInsideTheCityBurnWithIt)
{
    RMCity& city = LivingCity(Raiders, -1);
    city.burnlevel = 0.8f;
    city.activeburnlevel = 0.6f;
    city.daysUnattacked = 0.5f;
    RMEntityBuilding& quarter = Residential(city, 1);
    // This link is what places the building inside the city; its burning is then taken from the
    // container.
    quarter.containerLink = city.GetGameListLink();
    quarter.burnvariance = 0.5f;

    quarter.Update();

    // 1.0 - 0.3 x 0.5 of the city's levels.
    EXPECT_FLOAT_EQ(0.68f, quarter.burnlevel);
    EXPECT_FLOAT_EQ(0.51f, quarter.activeburnlevel);
    EXPECT_FLOAT_EQ(0.5f, quarter.daysUnattacked);
}

TEST_F(RMCityUpdateTest, ShouldGiveTheWallsAndTheDefencesTheirRatesForTheSiege)
{
    SetRule("constwall1defenseval", 2.0f);
    RMCity& city = LivingCity(Raiders, -1);
    EXPECT_FLOAT_EQ(city.GetMaxHitpoints(), city.GetCityRateA());
    EXPECT_FLOAT_EQ(city.GetWallStrength(), city.GetCityRateB());
    // Keeps the first comparison from passing merely because both sides are zero.
    EXPECT_GT(city.GetCityRateA(), 0.0f);
}

// Seven cities: the rotation takes five a frame and wraps without a short frame.
class RMCitySchedulerTest : public RMCityUpdateTest
{
protected:
    RMCitySchedulerTest() : m_scheduler(App())
    {
        // Past the first two days, in which every city counts as fighting.
        Game().GetGameTime().SetDay(10.0f);
        for (int k = 0; k < 7; ++k)
        {
            m_cities.push_back(&LivingCity(Raiders, -1));
            // Starts each city at the current day, so the first frame finds them all a quarter day
            // old.
            m_cities.back()->StampUpdateTime();
        }
    }
    // One frame after a quarter day with the view sets; the indices of the cities it updated.
    std::vector<size_t> Frame(const std::vector<RMCity*>& firstView = {}, const std::vector<RMCity*>& secondView = {})
    {
        // Time has to move before the run: cities updated in the previous frame would otherwise
        // still read zero days and be counted again.
        PassDays(0.25f);
        m_scheduler.Run(Game().GetCities(), firstView, secondView);
        std::vector<size_t> updated;
        for (size_t k = 0; k < m_cities.size(); ++k)
            if (UpdatedNow(*m_cities[k]))
                updated.push_back(k);
        return updated;
    }

    RMCityScheduler m_scheduler;
    std::vector<RMCity*> m_cities;
};

TEST_F(RMCitySchedulerTest, ShouldRotateFiveCitiesAFrameAndWrapAtOnce)
{
    const std::vector<size_t> first = Frame();
    ASSERT_EQ(5u, first.size());
    EXPECT_EQ(7u, m_scheduler.GetRotationCount());
    // The two the first frame left, then three of the next pass: no frame goes short.
    const std::vector<size_t> second = Frame();
    ASSERT_EQ(5u, second.size());
    // Checks the two cities left over without assuming which five the rotation takes first.
    for (size_t k = 0; k < m_cities.size(); ++k)
        if (std::find(first.begin(), first.end(), k) == first.end())
            EXPECT_NE(second.end(), std::find(second.begin(), second.end(), k)) << k;
    // The second pass has four cities left here, so this frame also has to wrap and take one from
    // the third.
    EXPECT_EQ(5u, Frame().size());
}

TEST_F(RMCitySchedulerTest, ShouldUpdateTheCitiesInViewAndThoseFightingEveryFrame)
{
    Frame();
    RMCity* inView = m_cities[5];
    RMCity* inArea = m_cities[6];
    RMCity* fighting = m_cities[4];
    for (int frame = 0; frame < 3; ++frame)
    {
        // Frame passes a quarter day before it runs, so this stamp equals the day on which the
        // scheduler looks at the city.
        fighting->turretCombatStamp = Game().GetGameTime().GetDay() + 0.25f;
        // One city is in both view sets, so the scheduler has to cope with a duplicate. Repeating
        // this over three frames matters because the rotation alone could reach all three cities
        // in a single frame.
        const std::vector<size_t> updated = Frame({inView}, {inView, inArea});
        for (size_t index : {size_t{4}, size_t{5}, size_t{6}})
            EXPECT_NE(updated.end(), std::find(updated.begin(), updated.end(), index)) << frame << " " << index;
    }
}

TEST_F(RMCitySchedulerTest, ShouldFollowTheCityListWhenItChanges)
{
    // Lets the scheduler build its rotation from seven cities first, so the count of eight shows
    // that a later run picked up the added one.
    Frame();
    RMCity& added = LivingCity(Raiders, -1);
    added.StampUpdateTime();
    Frame();
    EXPECT_EQ(8u, m_scheduler.GetRotationCount());
}
} // namespace
