// Tests of the sounds units make, heard through the loopback device: missile strikes and the
// footsteps of a unit that starts walking, near the listener and beyond its reach.
#include "game/sound/RMObjectSoundTestSupport.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMTestSkeletons.h"
#include "game/units/RMUnitAction.h"
#include "support/EntityTestSupport.h"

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
 on the queued layer "steps". A unit at map (d, 0) stands d ahead of the listener.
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
} // namespace
