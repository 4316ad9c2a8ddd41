// Tests of a turret's shot heard through the loopback device: the fire sound 100 ms after the shot, the
// rewind 500 ms after it.
#include "game/settlements/RMEntityTurret.h"

#include "game/settlements/RMTurretTestSupport.h"
#include "game/sound/RMObjectSoundTestSupport.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

namespace
{
const int32_t BattleActions = RMObjectSound::TypeFromName("battleactions");

/*
 The listener stands at the origin. A turret whose fire sound is the 300 ms "clash" and whose
 rewind is the two-second "step" stands ahead of it (its 3-D point 2.2 up), out of view, aimed at
 a unit 5 beyond it, within a fort's range of 50; the sound clock is the test's.
*/
class RMEntityTurretHeardTest : public RMObjectSoundFixture
{
protected:
    void SetUp() override
    {
        RMObjectSoundFixture::SetUp();
        m_game = new RMGame(App());
        App()->SetGame(m_game);
        m_savedRules = g_ruleConstants;
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constfortcatapultrange"))] = 50.0f;
        RMDefineSampleTurret(*App());
        const std::unique_ptr<VX5ConfigNode> keys = VX5ConfigNode::FromXMLText(
            App(), "<skeletonent type=\"stringlist\">skeleton, turretbones</skeletonent>"
                   "<firesound>clash</firesound><rewindsound>step</rewindsound>");
        m_type = std::make_unique<RMEntityTurretType>(App(), keys.get());
        m_unitType = std::make_unique<RMEntityUnitType>(App(), nullptr);
    }
    void TearDown() override
    {
        if (App()->GetSoundDesigner() != nullptr)
            App()->GetSoundDesigner()->ClearObjectSounds();
        m_game->GetTurrets().clear();
        m_game->ClearUnits();
        g_ruleConstants = m_savedRules;
        RMObjectSoundFixture::TearDown();
    }

    RMEntityTurret& AimedTurret(float distanceAhead)
    {
        m_type->IncrementUseCount();
        RMEntityTurret& turret = *m_game->AddTurret(new RMEntityTurret(m_type.get())).Get();
        turret.Place({}, VX5Vector(distanceAhead, 0.0f), 0.0f, std::numbers::pi_v<float>,
                     VX5Vector(1.0f, 0.0f));
        m_unitType->IncrementUseCount();
        auto* unit = new RMEntityUnit(m_unitType.get());
        unit->position = VX5Vector(distanceAhead + 5.0f, 0.0f);
        unit->hitPoints = 100.0f;
        turret.target = unit->unitListLink;
        turret.targetDistance = 5.0f;
        turret.targetDir = VX5Vector(1.0f, 0.0f);
        return turret;
    }
    // The loudness of the next frame of that many milliseconds, in decibels of the tone's level.
    double Next(uint32_t milliseconds) { return Decibels(Step(Sound(BattleActions), milliseconds)); }

    RMGame* m_game = nullptr;
    decltype(g_ruleConstants) m_savedRules{};
    std::unique_ptr<RMEntityTurretType> m_type;
    std::unique_ptr<RMEntityUnitType> m_unitType;
};

TEST_F(RMEntityTurretHeardTest, ShouldSoundItsFireAfterAHundredMillisecondsAndItsRewindAfterFiveHundred)
{
    LoadGroups();
    LoadObjectSounds("<objectsound soundtype=\"battleactions\"><layer layertype=\"queued\" name=\"actions\">"
                     "<soundgroup name=\"clash\"/></layer></objectsound>");
    RMEntityTurret& turret = AimedTurret(3.0f);
    ASSERT_TRUE(turret.Fire());

    const double beforeFire = Next(80);
    Next(40);
    const double fire = Next(200);
    // The 300 ms fire sound has ended by 420 ms; the rewind starts at 500.
    Next(100);
    const double between = Next(60);
    Next(20);
    const double rewind = Next(200);
    EXPECT_GT(fire, beforeFire + 20.0);
    EXPECT_GT(fire, between + 20.0);
    EXPECT_GT(rewind, between + 20.0);
}

TEST_F(RMEntityTurretHeardTest, ShouldStaySilentBeyondFifteenUnitsOfTheListener)
{
    LoadGroups();
    LoadObjectSounds("<objectsound soundtype=\"battleactions\"><layer layertype=\"queued\" name=\"actions\">"
                     "<soundgroup name=\"clash\"/></layer></objectsound>");
    RMEntityTurret& turret = AimedTurret(15.0f);
    ASSERT_TRUE(turret.Fire());
    for (int k = 0; k < 6; ++k)
        Next(100);
    EXPECT_EQ(0u, PlaybackCount(Sound(BattleActions)));
}
} // namespace
