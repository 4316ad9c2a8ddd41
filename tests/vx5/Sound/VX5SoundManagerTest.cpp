// Tests of the sound manager: conversions, speakers, clock, sound table, handles, play and stop.
#include "vx5/VX5SoundManager.h"

#include "vx5/Sound/SoundManagerFixture.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/Sound/VX5SoundActionFade.h"
#include "vx5/Sound/VX5SoundActionPlay.h"
#include "vx5/Sound/VX5SoundHandle2D.h"
#include "vx5/Sound/VX5SoundHandle3D.h"
#include "vx5/VX5Profiler.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ValueKinds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Drives the sound manager with a fake clock and, through SoundManagerFixture, a device whose mix
// can be measured. Tables check the conversions of gains and speaker names, and small tests
// without a device cover the clock and the published instance. The rest register tones, create
// handles and call Advance, which moves time, runs the manager and returns the mixed sound.
// Handles are counted by reference, and a released one leaves the manager's list only in a later
// Think, so tests advance a little before they look at the list.
struct GainCase
{
    float gain;
    float decibels;
};

class VX5SoundManagerDecibels : public ::testing::TestWithParam<GainCase>
{
};

// A speaker name and the channel bits it stands for; 0 means that the name is not known.
struct SpeakerCase
{
    const char* name;
    uint32_t mask;
};

class VX5SoundManagerSpeakers : public ::testing::TestWithParam<SpeakerCase>
{
};

class VX5SoundManagerTest : public SoundManagerFixture
{
};

// A volume callback that adds -6 dB for any handle and looks at neither argument.
float MinusSix(void*, VX5SoundHandleBase*)
{
    return -6.0f;
}
} // namespace

TEST_P(VX5SoundManagerDecibels, ShouldConvertGainsToEngineDecibels)
{
    EXPECT_NEAR(GetParam().decibels, DecibelsFromGain(GetParam().gain), 1e-4f);
}

// Halving the gain costs 10 dB on this scale, so 0.25 gives -20 and 1/256, eight halvings, gives
// -80. That is also the floor, which gives a gain of 0 a finite value where its logarithm has
// none.
INSTANTIATE_TEST_SUITE_P(Gains, VX5SoundManagerDecibels,
                         ::testing::Values(GainCase{1.0f, 0.0f}, GainCase{0.5f, -10.0f},
                                           GainCase{0.0f, -80.0f}, GainCase{1.0f / 256.0f, -80.0f},
                                           GainCase{0.25f, -20.0f}));

TEST(VX5SoundManagerConversions, ShouldHalveTheGainEveryTenDecibels)
{
    EXPECT_FLOAT_EQ(0.25f, GainFromDecibels(-20.0f));
    EXPECT_FLOAT_EQ(1.0f, GainFromDecibels(0.0f));
    // The floor converts back to 1/256 and not to 0, so a silent gain does not survive the round
    // trip exactly.
    EXPECT_FLOAT_EQ(1.0f / 256.0f, GainFromDecibels(-80.0f));
    // Power uses the usual 10 * log10, where half is about -3 dB, and not the scale of 10 dB for
    // each halving.
    EXPECT_NEAR(-3.0103f, DecibelsFromPower(0.5f), 1e-4f);
}

TEST_P(VX5SoundManagerSpeakers, ShouldMapSpeakerNamesWithoutRegardToCase)
{
    EXPECT_EQ(GetParam().mask, VX5SoundManager::SpeakerMaskFromName(GetParam().name));
}

// The masks are sums of speaker bits: stereo is 1 + 2, lcr adds 4, quad is 1 + 2 + 16 + 32 = 51,
// 5.1 is the low six bits, and 5 is the same without the 8 of lfe, 63 - 8 = 55.
INSTANTIATE_TEST_SUITE_P(Names, VX5SoundManagerSpeakers,
                         ::testing::Values(SpeakerCase{"Stereo", 3}, SpeakerCase{"STEREO", 3},
                                           SpeakerCase{"l", 1}, SpeakerCase{"Mono", 4}, SpeakerCase{"lfe", 8},
                                           SpeakerCase{"surroundright", 0}, SpeakerCase{"surrondright", 32},
                                           SpeakerCase{"backright", 32}, SpeakerCase{"lcr", 7},
                                           SpeakerCase{"quad", 51}, SpeakerCase{"5.1", 63},
                                           SpeakerCase{"5", 55}, SpeakerCase{"7.1", 255},
                                           SpeakerCase{"front", 0}));

TEST(VX5SoundManagerSpeakerNames, ShouldNameOnlyTheMasksItWritesBack)
{
    EXPECT_EQ("stereo", VX5SoundManager::SpeakerNameFromMask(3));
    EXPECT_EQ("lfe", VX5SoundManager::SpeakerNameFromMask(8));
    EXPECT_EQ("5.1", VX5SoundManager::SpeakerNameFromMask(63));
    // 7 and 55 can be reached from the names lcr and 5, but have no name on the way back, so the
    // two functions are not full inverses.
    EXPECT_EQ("", VX5SoundManager::SpeakerNameFromMask(7));
    EXPECT_EQ("", VX5SoundManager::SpeakerNameFromMask(55));
}

TEST(VX5SoundManagerClock, ShouldStartAtTheMachinesUptimeWhenThatIsShorterThan32Seconds)
{
    PlatformFakeClock clock;
    clock.SetMilliseconds(5000);
    VX5SoundManager manager(nullptr, clock);
    // Init reports failure without a device but still starts the clock, here at 5000 because the
    // machine has been up for less than 32000 ms.
    EXPECT_FALSE(manager.Init(nullptr, nullptr));
    EXPECT_EQ(5000u, manager.GetTime());
}

TEST(VX5SoundManagerClock, ShouldCarryOnWhenTheTimerWraps)
{
    PlatformFakeClock clock;
    clock.SetMilliseconds(4294967000u);
    VX5SoundManager manager(nullptr, clock);
    manager.Init(nullptr, nullptr);
    EXPECT_EQ(32000u, manager.GetTime());
    // In 32 bits the timer passes 4294967295 and arrives at 704. The sound clock adds the 295 up
    // to the last value and the 704 after it: 32000 + 999 = 32999.
    clock.Advance(1000);
    manager.Think(1000.0f);
    EXPECT_EQ(32999u, manager.GetTime());
}

TEST(VX5SoundManagerWithoutDevice, ShouldPlayNothingAndStillThink)
{
    PlatformFakeClock clock;
    VX5SoundManager manager(nullptr, clock);
    EXPECT_FALSE(manager.Init(nullptr, nullptr));
    // The manager is published even though Init failed, so code that fetches the instance still
    // gets one.
    EXPECT_EQ(&manager, VX5SoundManager::GetInstance());
    const uint32_t index = manager.RegisterSound("sounds/none.wav", true);
    // Without a device, playing answers false and does not throw, and no handle is left in the
    // list.
    EXPECT_FALSE(manager.PlaySound(index, 0.0f, nullptr, nullptr, L""));
    manager.Think(16.0f);
    EXPECT_TRUE(manager.GetHandles().empty());
}

TEST(VX5SoundManagerInstance, ShouldWithdrawThePublishedManagerWhenDestroyed)
{
    PlatformFakeClock clock;
    {
        VX5SoundManager manager(nullptr, clock);
        manager.Init(nullptr, nullptr);
        ASSERT_EQ(&manager, VX5SoundManager::GetInstance());
    }
    // The inner block has destroyed the manager by now; a pointer left in place would dangle.
    EXPECT_EQ(nullptr, VX5SoundManager::GetInstance());
}

TEST_F(VX5SoundManagerTest, ShouldStartTheSoundClockAt32000)
{
    EXPECT_EQ(32000u, m_manager->GetTime());
}

TEST_F(VX5SoundManagerTest, ShouldMakeTheSoundCacheFolderInTheUsersCacheFolder)
{
    const std::filesystem::path folder = m_manager->GetSoundCacheFolder();
    EXPECT_EQ(m_folder.Path() / "cache" / "Quendral Tests" / "Sound" / "Cache", folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(VX5SoundManagerTest, ShouldFindASoundByItsBareNameAndKeepTheFirstPath)
{
    const uint32_t first = m_manager->RegisterSound("sounds/a/boom.wav", false);
    // The sound is found by what follows the last separator, forward or backward slash. The second
    // path is therefore the same sound, gets the same index, and does not replace the stored path.
    const uint32_t second = m_manager->RegisterSound("other\\boom.wav", false);
    EXPECT_EQ(first, second);
    EXPECT_EQ("sounds/a/boom.wav", m_manager->GetSoundByIndex(first, false)->GetPath());
    EXPECT_EQ("boom.wav", m_manager->GetSoundByIndex(first, false)->GetName());
    // Gets index 1, which shows that the repeated boom.wav did not use up an index.
    EXPECT_EQ(1u, m_manager->RegisterSound("c:bang.wav", false));
    // An index past the table gives null, and creating a handle from it does too.
    EXPECT_EQ(nullptr, m_manager->GetSoundByIndex(2, false));
    EXPECT_EQ(nullptr, m_manager->CreateHandle2D(2, nullptr, nullptr, 0, L""));
}

TEST_F(VX5SoundManagerTest, ShouldMixAOneShotAtItsVolumeAndFreeItOnceItHasStopped)
{
    // Half a second of sound: it still plays after 250 ms and has ended after 250 + 300 = 550.
    const uint32_t index = RegisterTone("sounds/tone.wav", Rate / 2);
    ASSERT_TRUE(m_manager->PlaySound(index, -6.0f, nullptr, nullptr, L"oneshot"));
    EXPECT_EQ(1u, m_manager->GetBuffersCreatedThisFrame());
    const MixedSound mixed = Advance(250);
    // Buffers take hundredths of a decibel, so -6 dB is -600 and the amplitude factor is
    // 10^(-600/2000), about 0.5.
    EXPECT_NEAR(SineLevel(Amplitude) * std::pow(10.0, -600.0 / 2000.0), mixed.Level(0, 0, mixed.GetFrames()),
                0.002);
    ASSERT_EQ(1u, m_manager->GetHandles().size());
    EXPECT_EQ(VX5SoundPlayPlaying, m_manager->GetHandles().front()->GetPlayState());
    Advance(300);
    // PlaySound hands out no handle, so nobody holds this one and the manager drops it once it has
    // stopped.
    EXPECT_TRUE(m_manager->GetHandles().empty());
    EXPECT_EQ(0.0, Advance(100).Peak(0, 4410));
}

TEST_F(VX5SoundManagerTest, ShouldTimeItsThinkTheHandlesAndTheListenerCommitInTheProfiler)
{
    const uint32_t index = RegisterTone("sounds/tone.wav", 1000);
    VX5SoundHandle2D* handle = m_manager->CreateHandle2D(index, nullptr, nullptr, 0, L"held");
    ASSERT_NE(nullptr, handle);
    // A new listener is what gives the first Think something to commit and so a second timed
    // section.
    m_manager->SetListener(VX5Vector3D(0, 0, 0), VX5Vector3D(0, 0, 0), VX5Vector3D(0, 0, 1),
                           VX5Vector3D(0, 1, 0));
    // The profiler is one shared instance, so it has to be switched off again below or it would go
    // on recording in later tests.
    VX5Profiler& profiler = VX5Profiler::Instance();
    profiler.SetEnabled(true);
    profiler.NextFrame();
    m_manager->Think(16.0f);
    // Without a change of listener the commit is not timed.
    m_manager->Think(16.0f);
    profiler.SetEnabled(false);
    // Closes the frame in which both Thinks ran, which makes it the last child of the root.
    profiler.NextFrame();
    handle->Release();
    const VX5ProfilerSection& frame = profiler.GetRoot().children.back();
    ASSERT_EQ(2u, frame.children.size());
    const VX5ProfilerSection& first = frame.children.front();
    EXPECT_EQ("VX5SoundManager::Think", first.name);
    ASSERT_EQ(2u, first.children.size());
    EXPECT_EQ("updatinghandles", first.children.front().name);
    // The note counts the handles updated, and the single held handle makes it 1.
    EXPECT_EQ("Num: 1; ", first.children.front().note);
    EXPECT_EQ("commitlistenersettings", first.children.back().name);
    ASSERT_EQ(1u, frame.children.back().children.size());
    EXPECT_EQ("updatinghandles", frame.children.back().children.front().name);
}

TEST_F(VX5SoundManagerTest, ShouldNeverFreeAHandleThatACallerHolds)
{
    const uint32_t index = RegisterTone("sounds/tone.wav", 1000);
    VX5SoundHandle2D* handle = m_manager->CreateHandle2D(index, nullptr, nullptr, 0, L"held");
    ASSERT_NE(nullptr, handle);
    // The only reference is the caller's; the manager's list does not add one.
    EXPECT_EQ(1, handle->GetReferenceCount());
    ASSERT_TRUE(handle->Play());
    Advance(100);
    Advance(100);
    EXPECT_EQ(1u, m_manager->GetHandles().size());
    // The 1000 frames are long over, but a stopped handle stays listed and usable for as long as
    // its caller holds it.
    EXPECT_EQ(VX5SoundPlayStopped, handle->GetPlayState());
    // Gives up the last reference. The handle is removed in the Think that the next Advance runs.
    handle->Release();
    Advance(10);
    EXPECT_TRUE(m_manager->GetHandles().empty());
}

TEST_F(VX5SoundManagerTest, ShouldFreeAnUnheldLoopAtOnce)
{
    const uint32_t index = RegisterTone("sounds/tone.wav", 1000);
    VX5SoundHandle2D* handle = m_manager->CreateHandle2D(index, nullptr, nullptr, 0, L"loop");
    ASSERT_TRUE(handle->Loop());
    // A loop does not end by itself, so once nobody holds it there would be no moment to free it.
    // It is dropped in the next Think while still playing, unlike a one-shot, which plays to its
    // end.
    handle->Release();
    Advance(10);
    EXPECT_TRUE(m_manager->GetHandles().empty());
}

TEST_F(VX5SoundManagerTest, ShouldFreeAnUnheldHandleWhosePlayWasMissed)
{
    const uint32_t index = RegisterTone("sounds/tone.wav", 1000);
    VX5SoundHandle2D* handle = m_manager->CreateHandle2D(index, nullptr, nullptr, 0, L"late");
    // One second late is outside the default play window, so the action is missed and the handle
    // finishes without having played. The action left in the queue must not keep it alive.
    handle->AddAction(new VX5SoundActionPlay(handle, false, m_manager->GetTime() - 1000));
    handle->Release();
    Advance(10);
    EXPECT_TRUE(m_manager->GetHandles().empty());
}

TEST_F(VX5SoundManagerTest, ShouldStopHandlesByNameAtOnceWithoutAFadeTime)
{
    const uint32_t index = RegisterTone("sounds/tone.wav", Rate);
    ASSERT_TRUE(m_manager->PlaySound(index, 0.0f, nullptr, nullptr, L"cutscene"));
    ASSERT_TRUE(m_manager->PlaySound(index, 0.0f, nullptr, nullptr, L"other"));
    Advance(50);
    m_manager->StopHandlesByName(L"cutscene", 0);
    // Without a fade time only a stop is queued. The call itself frees nothing: the handle is
    // still in the list until the next frame runs the stop.
    EXPECT_EQ(1u, m_manager->GetHandles().front()->GetActionCount());
    Advance(20);
    ASSERT_EQ(1u, m_manager->GetHandles().size());
    EXPECT_EQ(L"other", m_manager->GetHandles().front()->GetHandleName());
}

TEST_F(VX5SoundManagerTest, ShouldFadeHandlesByNameToSilenceAndThenStopThem)
{
    const uint32_t index = RegisterTone("sounds/tone.wav", Rate * 3);
    ASSERT_TRUE(m_manager->PlaySound(index, 0.0f, nullptr, nullptr, L"music"));
    Advance(10);
    m_manager->StopHandlesByName(L"music", 1000);
    // A fade and, behind it, a stop.
    EXPECT_EQ(2u, m_manager->GetHandles().front()->GetActionCount());
    // The fade runs from clock + 50 to clock + 1050: in the middle the buffer is at -40 dB.
    Advance(50);
    Advance(500);
    VX5SoundHandleBase* handle = m_manager->GetHandles().front();
    // 550 ms have passed, which is 500 into the fade, so half of the 80 dB is gone.
    EXPECT_FLOAT_EQ(-40.0f, handle->GetVolume());
    const MixedSound middle = Advance(20);
    // OpenAL eases a change of gain in over one block of the mix.
    EXPECT_NEAR(SineLevel(Amplitude) * 0.01,
                middle.Level(0, PlatformOpenALSoundDevice::RenderBlockFrames, middle.GetFrames()), 0.0002);
    Advance(500);
    // 550 + 20 + 500 = 1070 is past the end of the fade at 1050, so the target is reached. The
    // handle still exists because the stop gets its turn only in the next frame.
    EXPECT_EQ(-80.0f, m_manager->GetHandles().front()->GetVolume());
    Advance(20);
    EXPECT_TRUE(m_manager->GetHandles().empty());
    EXPECT_EQ(0.0, Advance(100).Peak(0, 4410));
}

TEST_F(VX5SoundManagerTest, ShouldHalveTheLevelInTheMiddleOfAFadeByTwelveDecibels)
{
    const uint32_t index = RegisterTone("sounds/tone.wav", Rate * 3);
    VX5SoundHandle2D* handle = m_manager->CreateHandle2D(index, nullptr, nullptr, 0, L"");
    ASSERT_TRUE(handle->Play());
    const double full = Advance(20).Level(0, 0, 800);
    EXPECT_NEAR(SineLevel(Amplitude), full, 0.002);
    // Twelve buffer decibels (2 x 6.02) quarter the amplitude; half way the level is halved.
    const uint32_t now = m_manager->GetTime();
    // Starts at the present clock, so no frame is spent waiting, and runs from 0 dB to -12.0412.
    // After 500 ms the buffer is at -6.02 dB, a factor of 0.5.
    handle->AddAction(new VX5SoundActionFade(handle, -12.0412f, now, now + 1000));
    Advance(500);
    const MixedSound middle = Advance(20);
    // Six whole periods of the tone after the change of gain has eased in.
    EXPECT_NEAR(SineLevel(Amplitude) / 2.0, middle.Level(0, 256, 856), 0.0005);
    handle->Release();
}

TEST_F(VX5SoundManagerTest, ShouldAddTheCallbacksShareToTheBuffersVolume)
{
    const uint32_t index = RegisterTone("sounds/tone.wav", 1000);
    VX5SoundHandle2D* handle = m_manager->CreateHandle2D(index, &MinusSix, nullptr, 0, L"");
    ASSERT_TRUE(handle->SetVolume(-20.0f));
    int32_t volume = 0;
    ASSERT_TRUE(handle->GetBuffer()->GetVolume(&volume));
    // -20 from the handle and -6 from the callback make -26 dB, or -2600 in the buffer's
    // hundredths. GetVolume on the handle still answers -20, without the callback's share.
    EXPECT_EQ(-2600, volume);
    EXPECT_EQ(-20.0f, handle->GetVolume());
    ASSERT_TRUE(handle->SetVolume(-150.0f));
    handle->GetBuffer()->GetVolume(&volume);
    // -150 - 6 would be -15600, which is held at the buffer's lowest value, -10000.
    EXPECT_EQ(-10000, volume);
    handle->ClearVolumeCallback();
    ASSERT_TRUE(handle->SetVolume(-0.001f));
    handle->GetBuffer()->GetVolume(&volume);
    // -0.001 dB is a tenth of the buffer's smallest step and ends up as 0.
    EXPECT_EQ(0, volume);
    // Above 0 dB the call succeeds and the buffer is held at 0, while a linear gain above 1 is
    // refused below.
    ASSERT_TRUE(handle->SetVolume(5.0f));
    handle->GetBuffer()->GetVolume(&volume);
    EXPECT_EQ(0, volume);
    EXPECT_FALSE(handle->SetVolumeLinear(1.5f));
    handle->Release();
}

TEST_F(VX5SoundManagerTest, ShouldApplyTheDefaultVolumeOffsetToHandlesWithoutACallback)
{
    const uint32_t index = RegisterTone("sounds/tone.wav", 1000);
    VX5SoundHandle2D* handle = m_manager->CreateHandle2D(index, nullptr, nullptr, 0, L"");
    m_manager->SetDefaultVolumeOffset(-10.0f);
    // The handle was created before the offset was set, so its buffer gets the new sum, 0 - 10 dB
    // = -1000, through this refresh.
    m_manager->RefreshVolumes();
    int32_t volume = 0;
    handle->GetBuffer()->GetVolume(&volume);
    EXPECT_EQ(-1000, volume);
    handle->Release();
}

TEST_F(VX5SoundManagerTest, ShouldReplaceTheChannelMaskOfA2DHandleWhenOneIsGiven)
{
    const uint32_t index = RegisterTone("sounds/tone.wav", 1000);
    VX5SoundHandle2D* centre = m_manager->CreateHandle2D(index, nullptr, nullptr, 4, L"");
    VX5SoundHandle2D* own = m_manager->CreateHandle2D(index, nullptr, nullptr, 0, L"");
    EXPECT_EQ(4u, centre->GetBuffer()->GetFormat().channelMask);
    // A mask of 0 keeps the sound's own mask, which is 0 for this tone.
    EXPECT_EQ(0u, own->GetBuffer()->GetFormat().channelMask);
    centre->Release();
    own->Release();
}

TEST_F(VX5SoundManagerTest, ShouldRefuseA3DHandleForAStereoSound)
{
    const uint32_t stereo = RegisterTone("sounds/stereo.wav", 1000, 2);
    // A 3D handle needs a mono sound; with two channels the answer is null and not an exception.
    EXPECT_EQ(nullptr, m_manager->CreateHandle3D(stereo, nullptr, nullptr, L""));
    const uint32_t mono = RegisterTone("sounds/mono.wav", 1000, 1);
    VX5SoundHandle3D* placed = m_manager->CreateHandle3D(mono, nullptr, nullptr, L"ignored");
    ASSERT_NE(nullptr, placed);
    // The name is taken as an argument but not kept, so a 3D handle cannot be looked up by it.
    EXPECT_EQ(L"", placed->GetHandleName());
    EXPECT_NE(nullptr, placed->Get3DBuffer());
    // The 3D buffer has the plain PCM tag and not the extensible one.
    EXPECT_EQ(PlatformWaveFormat::TagPCM, placed->GetBuffer()->GetFormat().formatTag);
    placed->Release();
}

TEST_F(VX5SoundManagerTest, ShouldPlaceA3DHandleAndCommitTheListenerOncePerThink)
{
    const uint32_t mono = RegisterTone("sounds/mono.wav", Rate, 1);
    m_manager->SetListener({0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    // Commits the listener set above, so that the flag seen further down can only come from
    // placing the handle.
    Advance(1);
    EXPECT_FALSE(m_manager->IsListenerDirty());
    VX5SoundHandle3D* placed = m_manager->CreateHandle3D(mono, nullptr, nullptr, L"");
    // Within the minimum distance a source is not lowered by distance, so the difference measured
    // below comes from direction alone.
    placed->Get3DBuffer()->SetMinDistance(1.0e9f);
    placed->Get3DBuffer()->SetMaxDistance(0.0f);
    placed->SetPosition({-10.0f, 0.0f, 0.0f});
    // Moving a source marks the listener settings as changed too, since the new position takes
    // effect with the next commit in Think.
    EXPECT_TRUE(m_manager->IsListenerDirty());
    ASSERT_TRUE(placed->Play());
    const MixedSound mixed = Advance(100);
    // The listener looks along +z with +y up, so a source at x = -10 is on the left, channel 0.
    EXPECT_GT(mixed.Level(0, 0, mixed.GetFrames()), 2.0 * mixed.Level(1, 0, mixed.GetFrames()));
    EXPECT_FALSE(m_manager->IsListenerDirty());
    placed->Release();
}

TEST_F(VX5SoundManagerTest, ShouldReleaseSoundsOnlyWhenNoHandleIsLeft)
{
    const uint32_t index = RegisterTone("sounds/tone.wav", 1000);
    VX5SoundHandle2D* handle = m_manager->CreateHandle2D(index, nullptr, nullptr, 0, L"");
    // Refuses while any handle exists, playing or not. Releasing the handle is not enough on its
    // own: a Think has to remove it from the list before the second call can succeed.
    EXPECT_FALSE(m_manager->ReleaseSoundsIfIdle());
    handle->Release();
    Advance(10);
    EXPECT_TRUE(m_manager->ReleaseSoundsIfIdle());
    EXPECT_EQ(0u, m_manager->GetSoundCount());
}

TEST_F(VX5SoundManagerTest, ShouldAnswerTheDurationVariableOfASound)
{
    // One and a half seconds of frames, which the variable answers in milliseconds as 1500.
    RegisterTone("sounds/tone.wav", Rate * 3 / 2);
    VX5ExpressionVar duration("duration", VX5ExpressionVar::NotBuiltIn);
    // The sound's path is the member of the variable, so the expression reads as duration of that
    // sound. Without a member nothing is resolved.
    duration.SetMember(new VX5ExpressionVar("sounds/tone.wav", VX5ExpressionVar::NotBuiltIn));
    float value = 0.0f;
    EXPECT_EQ(1u, m_manager->ResolveVariable(&duration, &value, VX5ValueKindFloat, 0));
    EXPECT_EQ(1500.0f, value);
    VX5ExpressionVar capital("Duration", VX5ExpressionVar::NotBuiltIn);
    capital.SetMember(new VX5ExpressionVar("sounds/tone.wav", VX5ExpressionVar::NotBuiltIn));
    // The variable name is matched with regard to case, unlike the speaker names.
    EXPECT_EQ(0u, m_manager->ResolveVariable(&capital, &value, VX5ValueKindFloat, 0));
    VX5ExpressionVar bare("duration", VX5ExpressionVar::NotBuiltIn);
    EXPECT_EQ(0u, m_manager->ResolveVariable(&bare, &value, VX5ValueKindFloat, 0));
}

TEST_F(VX5SoundManagerTest, ShouldStreamAFileThroughPlayStreamedFile)
{
    WriteGameFile("sounds/long.wav",
                  MakeWaveFile(MakeToneSamples(Rate * 3, 2, Rate, 441.0, Amplitude), 2, Rate));
    ASSERT_TRUE(m_manager->PlayStreamedFile("sounds/long.wav", 0.0f, nullptr, nullptr, L"stream"));
    MixedSound mixed;
    // 100 steps of 20 ms make 2 seconds of a 3-second file, so the tone does not end while it is
    // measured. The small steps run the manager often, and a gap in the stream would pull the
    // level below the expected one.
    for (int frame = 0; frame < 100; ++frame)
        mixed.Append(Advance(20));
    EXPECT_NEAR(SineLevel(Amplitude), mixed.Level(0, 0, mixed.GetFrames()), 0.002);
    // A file that does not exist throws here, whereas PlaySound without a device answers false.
    EXPECT_THROW(m_manager->PlayStreamedFile("sounds/missing.wav", 0.0f, nullptr, nullptr, L""),
                 VX5Exception);
}
