// Tests of the sounds units make, heard through the loopback device: missile strikes, a javelin in flight that
// strikes a unit or sticks into the ground, and the footsteps of a unit that starts walking, near the listener and
// beyond its reach.
#include "game/RMPatchWorldSupport.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/sound/RMObjectSoundTestSupport.h"
#include "game/units/RMEntityMissile.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMTestSkeletons.h"
#include "game/units/RMUnitAction.h"
#include "support/EntityTestSupport.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FourCC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// What one frame of 10 ms mixed: the sound clock at its end and its loudest sample.
struct HeardFrame
{
    uint32_t end;
    double peak;
};

/*
 The object sound fixture (listener at the origin looking along +z; group "step" fading by 8 dB a
 unit, "clash" at full level everywhere) with units of one foot mode on the skeleton "walkbones"
 (states 0-1 Idle, 2-3 Walk, each lasting 1, a blend of 0.1 game days). A missile strike plays
 "step" on the queued layer "strike"; the walk's trigger plays "clash" at its third frame (100 ms)
 on the queued layer "steps"; the battle actions' layer "impacts" plays a missile's own impact. A unit at map (d, 0) stands d ahead of the listener.
*/
class RMEntityUnitSoundsTest : public RMObjectSoundFixture
{
protected:
    static constexpr uint32_t FrameMs = 10;
    static constexpr double Silence = 0.002;

    const int32_t Strike = RMObjectSound::TypeFromName("actionarmour");
    const int32_t Steps = RMObjectSound::TypeFromName("actionfootsteps");

    ~RMEntityUnitSoundsTest() override
    {
        // The designer's sounds refer to the units, and the units to their type.
        if (App()->GetSoundDesigner() != nullptr)
            App()->GetSoundDesigner()->ClearObjectSounds();
        Game().ClearUnits();
    }

    void SetUp() override
    {
        RMObjectSoundFixture::SetUp();
        LoadGroups();
        LoadObjectSounds(
            "<objectsound soundtype=\"actionarmour\"><layer layertype=\"queued\" name=\"strike\">"
            "<soundgroup name=\"step\"/></layer></objectsound>"
            "<objectsound soundtype=\"actionfootsteps\"><layer layertype=\"queued\" name=\"steps\">"
            "<soundgroup name=\"clash\"/></layer></objectsound>"
            "<objectsound soundtype=\"battleactions\"><layer layertype=\"queued\" name=\"impacts\">"
            "<soundgroup name=\"clash\"/></layer></objectsound>");
        DefineTestSkeleton(*App(), "walkbones", {{"Idle", ""}, {"", ""}, {"Walk", ""}, {"", ""}});
        // Whole milliseconds a game day, so that a frame is 0.01 days.
        Game().GetGameTime().SetMsecInDay(1000.0f);
        m_definition = ParseDefinition(
            App(), "<entity><class>unit</class><type>walker</type><mode><id>foot</id>" +
                       TestSkeletonKey("walkbones") +
                       "<missileimpactsoundtrigger sound=\"actionarmour\"><soundgroup name=\"step\"/>"
                       "</missileimpactsoundtrigger>"
                       "<action actiontype=\"Walk\"><soundtrigger sound=\"actionfootsteps\"><frame>3</frame>"
                       "<soundgroup name=\"clash\"/></soundtrigger></action></mode></entity>");
        m_type = std::make_unique<RMEntityUnitType>(App(), m_definition.definition);
    }

    // A unit of the type at map (distance, 0), its update stamped now.
    RMEntityUnit& UnitAhead(float distance)
    {
        RMEntityUnit& unit = *new RMEntityUnit(m_type.get());
        unit.position = VX5Vector(distance, 0.0f);
        unit.StampUpdateTime();
        return unit;
    }

    // Frames of FrameMs of the game and the sound; before each the action runs when asked.
    std::vector<HeardFrame> Play(RMObjectSound& sound, uint32_t frames, RMEntityUnit* acting = nullptr)
    {
        std::vector<HeardFrame> heard;
        for (uint32_t k = 0; k < frames; ++k)
        {
            Game().GetGameTime().Advance(static_cast<float>(FrameMs));
            if (acting != nullptr)
            {
                acting->UpdateAction();
                acting->StampUpdateTime();
                if (m_walkStart == 0 && acting->currentAction != nullptr &&
                    acting->currentAction->type == RMUnitAction::Walk)
                    m_walkStart = m_manager->GetTime();
            }
            const MixedSound mixed = Step(sound, FrameMs);
            heard.push_back(HeardFrame{m_manager->GetTime(), mixed.Peak(0, mixed.GetFrames())});
        }
        return heard;
    }

    // The end of the first frame heard above silence; 0 when none is.
    static uint32_t FirstHeard(const std::vector<HeardFrame>& frames)
    {
        for (const HeardFrame& frame : frames)
            if (frame.peak > Silence)
                return frame.end;
        return 0;
    }
    // With heard, the frames are silent until due and heard within 50 ms after it; without,
    // silent throughout.
    static void ExpectHeardAt(const std::vector<HeardFrame>& frames, bool heard, uint32_t due, float distance)
    {
        const uint32_t first = FirstHeard(frames);
        if (heard)
        {
            EXPECT_GT(first, due) << distance;
            EXPECT_LE(first, due + 50) << distance;
        }
        else
        {
            EXPECT_EQ(0u, first) << distance;
        }
    }

    ParsedDefinition m_definition;
    std::unique_ptr<RMEntityUnitType> m_type;
    uint32_t m_walkStart = 0;
};

TEST_F(RMEntityUnitSoundsTest, ShouldHearAMissileStrikeNearTheListenerAtItsDelayAndNoneBeyondTheGroupsReach)
{
    const struct
    {
        float distance;
        bool heard;
    } rows[] = {{1.0f, true}, {3.0f, true}, {12.0f, false}};
    for (const auto& row : rows)
    {
        RMEntityUnit& unit = UnitAhead(row.distance);
        const uint32_t struck = m_manager->GetTime();
        unit.PlayMissileImpactSounds(100);
        ExpectHeardAt(Play(Sound(Strike), 40), row.heard, struck + 100, row.distance);
        // The tone of two seconds is let run out before the next row.
        Play(Sound(Strike), 250);
    }
}

TEST_F(RMEntityUnitSoundsTest, ShouldHearAUnitThatStartsWalkingNearTheListenerAtItsTriggersFrame)
{
    const struct
    {
        float distance;
        bool heard;
    } rows[] = {{2.0f, true}, {14.9f, true}, {15.0f, false}, {40.0f, false}};
    for (const auto& row : rows)
    {
        RMEntityUnit& unit = UnitAhead(row.distance);
        m_walkStart = 0;
        ASSERT_TRUE(unit.SetAction(RMUnitAction::Walk));
        const std::vector<HeardFrame> frames = Play(Sound(Steps), 60, &unit);
        ASSERT_NE(0u, m_walkStart) << "the unit took up its walk; " << row.distance;
        // The trigger's frame 3 is 100 ms after the start, which the blend delays by 1 ms.
        ExpectHeardAt(frames, row.heard, m_walkStart + 101, row.distance);
        if (!row.heard)
        {
            EXPECT_EQ(0u, PlaybackCount(Sound(Steps))) << "nothing queued; " << row.distance;
        }
        Play(Sound(Steps), 50);
    }
}

/*
 The unit sounds on flat ground of 3 x 3 patches, with a brigade that keeps its units in the world
 (so they stand in their unit cells) and a javelin type whose ground sound is "clash", played on the
 battle-actions layer. Each frame the game's missile step runs before the sound's.
*/
class RMEntityUnitSoundsJavelinTest : public RMEntityUnitSoundsTest
{
protected:
    const int32_t BattleActions = RMObjectSound::TypeFromName("battleactions");

    ~RMEntityUnitSoundsJavelinTest() override
    {
        // The missiles go before their type, the units before their brigade.
        Game().GetMissiles().clear();
        if (App()->GetSoundDesigner() != nullptr)
            App()->GetSoundDesigner()->ClearObjectSounds();
        Game().ClearUnits();
    }

    void SetUp() override
    {
        RMEntityUnitSoundsTest::SetUp();
        m_grid.Type().SetHeights(std::vector<int32_t>(RMPatchGrid::Samples * RMPatchGrid::Samples, 0),
                                 RMPatchGrid::Samples, RMPatchGrid::Samples);
        App()->RegisterPrototypes();
        m_javelin = ParseDefinition(App(), "<entity><class>missile</class><type>javelin</type>"
                                           "<impactgroundsound>clash</impactgroundsound></entity>");
        App()->GetEntityManager()->CreateTypeFromNode(m_javelin.definition, false);
    }

    // A unit of the type at map (distance, 0) facing away from the listener, in its unit cell.
    RMEntityUnit& StandingAhead(float distance)
    {
        RMEntityUnit& unit = UnitAhead(distance);
        unit.facing = VX5Vector(1.0f, 0.0f);
        unit.SetBrigade(&m_brigade);
        unit.UpdatePatch();
        return unit;
    }
    // A javelin thrown at the point from 0.2 short of it and 1.5 above, steeply down.
    void Throw(const VX5Vector& at)
    {
        auto* javelin = dynamic_cast<RMEntityMissile*>(App()->GetEntityManager()->AddEntityFromSpec(
            VX5EntitySpec{.className = "missile", .typeName = "javelin"}, VX5FourCC("MISL")));
        ASSERT_NE(nullptr, javelin);
        javelin->listLink = Game().AddMissile(javelin);
        ASSERT_TRUE(javelin->Launch(VX5Vector3D(at.x - 0.2f, at.y, 1.5f), nullptr, VX5Vector3D(at.x, at.y, 0.0f),
                                    20.0f, RMEntityMissile::Contact));
    }
    // Frames of FrameMs in which the missiles fly until none is left flying, then on; the sound
    // clock when the flight ended (0 when it never did) and what was heard.
    std::pair<uint32_t, std::vector<HeardFrame>> Fly(RMObjectSound& sound, uint32_t frames)
    {
        uint32_t ended = 0;
        std::vector<HeardFrame> heard;
        for (uint32_t k = 0; k < frames; ++k)
        {
            const uint32_t now = m_manager->GetTime();
            RMEntityMissile::AdvanceAll(Game(), static_cast<float>(FrameMs) / 1000.0f);
            if (ended == 0 && !Flying())
                ended = now;
            const MixedSound mixed = Step(sound, FrameMs);
            heard.push_back(HeardFrame{m_manager->GetTime(), mixed.Peak(0, mixed.GetFrames())});
        }
        return {ended, heard};
    }
    bool Flying()
    {
        for (RMWorldObject* object : Game().GetMissiles())
            if (auto* missile = dynamic_cast<RMEntityMissile*>(object);
                missile != nullptr && missile->state == RMEntityMissile::Flying)
                return true;
        return false;
    }

    RMPatchGrid m_grid{Game()};
    RMSelfTypedBrigade m_brigade{App()};
    ParsedDefinition m_javelin;
};

TEST_F(RMEntityUnitSoundsJavelinTest, ShouldHearTheStruckUnitsImpactSound100MsAfterAJavelinStrikesHim)
{
    StandingAhead(1.0f);
    Throw(VX5Vector(1.1f, 0.0f));
    const auto [struck, frames] = Fly(Sound(Strike), 40);
    ASSERT_NE(0u, struck) << "the javelin's flight ended";
    EXPECT_TRUE(Game().GetMissiles().empty()) << "a javelin that strikes a unit is finished at once";
    ExpectHeardAt(frames, true, struck + RMEntityMissile::ImpactSoundDelay, 1.0f);
}

TEST_F(RMEntityUnitSoundsJavelinTest, ShouldHearTheGroundSound100MsAfterAJavelinSticksBesideTheUnit)
{
    StandingAhead(1.0f);
    Throw(VX5Vector(2.0f, 0.0f));
    const auto [stuck, frames] = Fly(Sound(BattleActions), 40);
    ASSERT_NE(0u, stuck) << "the javelin's flight ended";
    ASSERT_FALSE(Game().GetMissiles().empty());
    EXPECT_EQ(RMEntityMissile::Stuck, dynamic_cast<RMEntityMissile*>(Game().GetMissiles().front())->state)
        << "the unit 1.0 short of it was not struck";
    ExpectHeardAt(frames, true, stuck + RMEntityMissile::ImpactSoundDelay, 2.0f);
}
} // namespace
