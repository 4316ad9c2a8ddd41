// Tests of the sound designer's frame update: the music target and level, the pause and menu fades, the music intensity and the background caching of the sound groups.
#include "game/hud/RMEntityGameScene.h"
#include "game/sound/RMSoundDesignTestSupport.h"
#include "game/world/RMGame.h"
#include "vx5/Sound/VX5Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
class RMSoundDesignerThinkTest : public RMSoundDesignFixture
{
protected:
    // One frame of the game's unscaled clock, then the designer's update.
    void Step(float milliseconds)
    {
        // The clock moves first and by the same amount, so the designer sees one frame time
        // whether it reads the clock or its argument.
        Game().GetGameTime().Advance(milliseconds);
        Designer().Think(milliseconds);
    }
    void Steps(int count, float milliseconds)
    {
        for (int k = 0; k < count; ++k)
            Step(milliseconds);
    }
    void PlaceListener(float height)
    {
        m_manager->SetListener(VX5Vector3D(100.0f, height, 100.0f), VX5Vector3D(), VX5Vector3D(0.0f, 0.0f, 1.0f),
                               VX5Vector3D(0.0f, 1.0f, 0.0f));
    }
    void WriteGroups(const std::string& groups) const
    {
        // Replaces the whole list, so one call has to carry all groups, and it comes before
        // LoadSoundGroups.
        WriteFile("resources/sounds/SoundsGroups.xnt",
                  "<?xml version=\"1.0\"?>\n<soundgroupcache>\n" + groups + "\n</soundgroupcache>\n");
    }
};

struct MusicTargetCase
{
    const char* name;
    float height;
    float target;
};

class RMSoundDesignerMusicTarget : public RMSoundDesignerThinkTest,
                                   public ::testing::WithParamInterface<MusicTargetCase>
{
};

TEST_P(RMSoundDesignerMusicTarget, ShouldFollowTheListenerHeight)
{
    PlaceListener(GetParam().height);
    Step(16.0f);
    EXPECT_FLOAT_EQ(GetParam().target, Designer().GetMusicTarget());
}

// -10.5 is halfway between -15 and -6, so the middle case fails if the target jumps between the
// two instead of being blended.
INSTANTIATE_TEST_SUITE_P(Heights, RMSoundDesignerMusicTarget,
                         ::testing::Values(MusicTargetCase{"Low", 10.0f, -15.0f}, MusicTargetCase{"Between", 22.5f, -10.5f},
                                           MusicTargetCase{"High", 40.0f, -6.0f}),
                         [](const ::testing::TestParamInfo<MusicTargetCase>& info) { return std::string(info.param.name); });

// From 0, a frame of 100 ms moves the level by 1 dB, so ten frames give -10. Ten more would give
// -20 but stop at the target of -15. With the new target of -6, five frames climb back to -10.
TEST_F(RMSoundDesignerThinkTest, ShouldMoveTheMusicLevelAtTenDecibelsASecond)
{
    PlaceListener(10.0f);
    Steps(10, 100.0f);
    EXPECT_NEAR(-10.0f, Designer().GetMusicLevel(), 1e-4f);
    Steps(10, 100.0f);
    EXPECT_FLOAT_EQ(-15.0f, Designer().GetMusicLevel()) << "never past the target";
    PlaceListener(40.0f);
    Steps(5, 100.0f);
    EXPECT_NEAR(-10.0f, Designer().GetMusicLevel(), 1e-4f);
}

// At this height the game's mode aims at -6, so -3 shows that mode 0 ignores the listener. The 20
// further frames last two seconds, twice as long as a full fade of the atmosphere level.
TEST_F(RMSoundDesignerThinkTest, ShouldHoldTheMusicAtMinusThreeInTheLoadingMode)
{
    Designer().SetMusicMode(0);
    PlaceListener(40.0f);
    Step(16.0f);
    EXPECT_FLOAT_EQ(-3.0f, Designer().GetMusicTarget());
    EXPECT_FLOAT_EQ(-80.0f, Designer().GetAtmosLevel());
    EXPECT_FLOAT_EQ(-80.0f, Designer().GetObjectLevel());
    Steps(20, 100.0f);
    EXPECT_FLOAT_EQ(-80.0f, Designer().GetAtmosLevel()) << "the levels only fade in the game's mode";
}

// The ramp is linear in decibels: 80 dB in two seconds is 4 dB a frame, so ten frames reach -40
// and twenty reach -80. Unpausing runs it back at the same rate.
TEST_F(RMSoundDesignerThinkTest, ShouldRampThePauseLevelOverTwoSecondsWhilePaused)
{
    Game().SetPaused(true);
    Steps(10, 100.0f);
    EXPECT_NEAR(-40.0f, Designer().GetPauseLevel(), 1e-3f) << "the unscaled frame time runs while paused";
    Steps(10, 100.0f);
    EXPECT_FLOAT_EQ(-80.0f, Designer().GetPauseLevel());
    Game().SetPaused(false);
    Steps(10, 100.0f);
    EXPECT_NEAR(-40.0f, Designer().GetPauseLevel(), 1e-3f);
    Steps(10, 100.0f);
    EXPECT_FLOAT_EQ(0.0f, Designer().GetPauseLevel());
}

TEST_F(RMSoundDesignerThinkTest, ShouldKeepThePauseLevelAtZeroInDebugMode)
{
    App()->SetDebugMode(true);
    Game().SetPaused(true);
    Steps(20, 100.0f);
    EXPECT_FLOAT_EQ(0.0f, Designer().GetPauseLevel());
}

TEST_F(RMSoundDesignerThinkTest, ShouldSilenceAtmosphereAndObjectsWithinASecondOfMenuPause)
{
    Game().GetGameTime().SetSystemPaused(true);
    Steps(5, 100.0f);
    // Halfway through, a linear gain is about 0.5, or -6 dB. The two bounds only check that the
    // fade has started and not yet ended.
    EXPECT_GT(Designer().GetAtmosLevel(), -80.0f) << "the fade is linear in gain";
    EXPECT_LT(Designer().GetAtmosLevel(), -2.0f);
    Steps(5, 100.0f);
    EXPECT_FLOAT_EQ(-80.0f, Designer().GetAtmosLevel());
    EXPECT_FLOAT_EQ(-80.0f, Designer().GetObjectLevel());
    Game().GetGameTime().SetSystemPaused(false);
    Steps(10, 100.0f);
    EXPECT_FLOAT_EQ(0.0f, Designer().GetAtmosLevel());
    EXPECT_FLOAT_EQ(0.0f, Designer().GetObjectLevel());
}

TEST_F(RMSoundDesignerThinkTest, ShouldRaiseTheIntensityByTheAttackLightAndThenOnlyDecay)
{
    // Constructing the scene makes it the game's current one. The designer is not handed the
    // scene, so the assertion guards all that follows.
    RMEntityGameScene scene(App());
    ASSERT_EQ(&scene, Game().GetGameScene());
    Step(1001.0f);
    EXPECT_FLOAT_EQ(0.0f, Designer().GetIntensity()) << "no alerts: nothing to decay from";
    // Stand-ins for nine tracked objects: the light only counts them.
    const char objects[9] = {};
    // Each array element has its own address, so the nine pointers are distinct. They point to no
    // real command objects and must not be dereferenced.
    for (const char& object : objects)
        scene.GetAlertManager().TrackUnderLight(RMAlertManager::UnitAttackLight,
                                                reinterpret_cast<const RMCmdObject*>(&object));
    Step(500.0f);
    EXPECT_FLOAT_EQ(0.0f, Designer().GetIntensity()) << "a step only once a second has passed";
    Step(501.0f);
    EXPECT_FLOAT_EQ(1.0f, Designer().GetIntensity()) << "a jump of 9 clamps to 1";
    Step(1500.0f);
    // The decay is the elapsed time over 300000, so 1500 ms takes 0.005 off. The nine objects are
    // still tracked, but an unchanged count raises nothing.
    EXPECT_NEAR(1.0f - 1500.0f / 300000.0f, Designer().GetIntensity(), 1e-6f);
    // Half the weight for the visible light: 9 + 0.5 against 9 raises by 0.5 / 10.
    const char seen = 0;
    scene.GetAlertManager().TrackUnderLight(RMAlertManager::UnitVisibleLight, reinterpret_cast<const RMCmdObject*>(&seen));
    // 0.995 plus 0.05 is above 1, so the raise is clamped again, even with the decay of these two
    // seconds taken off.
    Step(2000.0f);
    EXPECT_FLOAT_EQ(1.0f, Designer().GetIntensity());
}

TEST_F(RMSoundDesignerThinkTest, ShouldDoNothingWithAnEmptyGroupList)
{
    Designer().SetBackgroundCaching(true);
    Steps(3, 16.0f);
    EXPECT_EQ(-1, Designer().GetPendingSound());
}

// Frames until the group holds count cached sounds; false when it never does.
bool CacheUntil(const RMSoundGroup& group, uint32_t count, const std::function<void()>& step)
{
    // The limit keeps a load that fails from hanging the test: 400 frames with their sleeps wait
    // at least 0.8 seconds.
    for (int frame = 0; frame < 400 && group.GetCachedCount() < count; ++frame)
    {
        step();
        // The load runs in the background and needs real time, which advancing the game's clock
        // does not give it.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return group.GetCachedCount() >= count;
}

TEST_F(RMSoundDesignerThinkTest, ShouldCacheOneSoundAVisitInTheBackgroundAndTrimASurplus)
{
    for (const char* name : {"a", "b", "c", "d"})
        WriteTone(std::string("sounds/") + name + ".wav", 50);
    WriteGroups("<soundgroup name=\"g\"><sound><file>sounds\\*.wav</file></sound></soundgroup>");
    // Set before loading, because the play count is worked out from it: 0.75 of four sounds is 3,
    // which leaves one sound that must stay uncached.
    App()->GetSettings().soundVariations = 0.75f;
    Designer().LoadSoundGroups(false);
    RMSoundGroup& group = *Designer().FindSoundGroup("g").Get();
    ASSERT_EQ(4u, group.GetSounds().size());
    ASSERT_EQ(3u, group.GetPlayCount());
    group.MarkCached(group.GetSounds()[0].soundId);

    Step(16.0f);
    EXPECT_EQ(static_cast<int32_t>(group.GetSounds()[1].soundId), Designer().GetPendingSound())
        << "one load in flight, in the background";
    EXPECT_EQ(1u, group.GetCachedCount());
    ASSERT_TRUE(CacheUntil(group, 3, [this] { Step(16.0f); }));
    Steps(5, 16.0f);
    EXPECT_EQ(3u, group.GetCachedCount()) << "no more than the play count";
    EXPECT_EQ(-1, Designer().GetPendingSound());

    App()->GetSettings().soundVariations = 0.25f;
    // Works the count out anew from the changed setting, 0.25 of 4 being 1. The next frame then
    // drops two of the three cached marks.
    group.UpdatePlayCount();
    ASSERT_EQ(1u, group.GetPlayCount());
    Step(16.0f);
    EXPECT_EQ(1u, group.GetCachedCount()) << "trimmed with ReleaseSurplus";
}

TEST_F(RMSoundDesignerThinkTest, ShouldGiveUpASoundWhoseBackgroundLoadFailed)
{
    // Sorted by name, the broken file is the first entry, so the other two get their turn only if
    // its failure is passed over.
    WriteFile("sounds/a.wav", "not a wave file");
    WriteTone("sounds/b.wav", 50);
    WriteTone("sounds/c.wav", 50);
    WriteGroups("<soundgroup name=\"g\"><sound><file>sounds\\*.wav</file></sound></soundgroup>");
    // All three sounds count for playing, so the group stays one short of its play count and would
    // go on asking for a sound that was not given up.
    App()->GetSettings().soundVariations = 1.0f;
    Designer().LoadSoundGroups(false);
    RMSoundGroup& group = *Designer().FindSoundGroup("g").Get();
    ASSERT_EQ(3u, group.GetSounds().size());
    ASSERT_TRUE(CacheUntil(group, 2, [this] { Step(16.0f); }))
        << "the broken file does not stop the rest of its group";
    EXPECT_FALSE(group.GetSounds()[0].cached);
    Steps(10, 16.0f);
    EXPECT_EQ(-1, Designer().GetPendingSound()) << "the broken file is not loaded again";
    EXPECT_EQ(2u, group.GetCachedCount());
}

TEST_F(RMSoundDesignerThinkTest, ShouldAnswerTheMixLevelsThroughTheVolumeCallbacks)
{
    RMSettings& settings = App()->GetSettings();
    settings.masterVolume = -1.0f;
    settings.effectsVolume = -2.0f;
    settings.atmosVolume = -3.0f;
    settings.guiVolume = -4.0f;
    settings.cutsceneVolume = -5.0f;
    // Mode 0 puts the atmosphere and object levels at -80 at once, without a frame being run.
    Designer().SetMusicMode(0);
    void* context = &Designer();
    EXPECT_FLOAT_EQ(-1.0f, RMSoundDesigner::MasterSoundVolume(context, nullptr));
    // The callbacks add the master volume, their own setting and any faded level: objects give -80
    // - 1 - 2 = -83 and atmosphere -80 - 1 - 3 = -84. The GUI and cutscene sums have no faded
    // level: -1 - 4 and -1 - 5.
    EXPECT_FLOAT_EQ(-83.0f, RMSoundDesigner::ObjectSoundVolume(context, nullptr));
    EXPECT_FLOAT_EQ(-84.0f, RMSoundDesigner::AtmosSoundVolume(context, nullptr));
    EXPECT_FLOAT_EQ(-5.0f, RMSoundDesigner::GUISoundVolume(context, nullptr));
    EXPECT_FLOAT_EQ(-6.0f, RMSoundDesigner::CutsceneSoundVolume(context, nullptr));
}
} // namespace
