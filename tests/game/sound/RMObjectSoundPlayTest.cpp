// Tests of the object sounds: loading, admission and ranking of sources, the update, the layers heard through the loopback device, muting and the debug texts.
#include "game/sound/RMObjectSoundTestSupport.h"

#include "game/world/RMSoundKeys.h"
#include "vx5/Sound/VX5SoundActionBase.h"
#include "vx5/Sound/VX5SoundHandle3D.h"
#include "vx5/Sound/VX5SoundHandleBase.h"
#include "vx5/Sound/VX5SoundStreamQueuedMemHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The type numbers are looked up by name during static initialization, before a fixture exists, so
// TypeFromName has to work without a loaded designer. The tests then index the object sound table
// with them and stay free of fixed numbers.
const int32_t Walk = RMObjectSound::TypeFromName("walk");
const int32_t Splash = RMObjectSound::TypeFromName("watershallowsplash");
const int32_t Battle = RMObjectSound::TypeFromName("battlebackground");

// A "walk" object sound of one looping layer "feet" of the group "step"; extra keys of the layer
// and of the object sound.
std::string Looping(const std::string& extra = std::string(), const std::string& keys = std::string())
{
    // keys go in ahead of the layer and extra goes in as the last children of the layer, so a test
    // can add to either level. The fade-out time of 200 ms is relied on by the test that waits for
    // a stopped sound to fall silent.
    return "<objectsound soundtype=\"walk\">" + keys +
           "<layer layertype=\"looping\" name=\"feet\" class=\"steps\"><soundgroup name=\"step\"/>"
           "<fadeouttime>200</fadeouttime>" +
           extra + "</layer></objectsound>";
}

// An empty subclass gives the plain tests a suite name of their own, apart from the parameterized
// suites built on the same fixture.
class RMObjectSoundTest : public RMObjectSoundFixture
{
};

// ---- Loading ----

TEST_F(RMObjectSoundTest, ShouldReadTheKeysAndSkipAnEntryOfAnUnknownType)
{
    // The groups have to be loaded first: a layer resolves its soundgroup names while it is read,
    // and a name that is not found fails the load.
    LoadGroups();
    // The entry of the unknown type holds a layer type that would be an error inside a known one,
    // so a load that succeeds shows that the whole entry is skipped before its layers are read.
    // "Periodic" with a capital and the blank after the comma in the flags must be accepted too.
    LoadObjectSounds("<objectsound soundtype=\"nosuchtype\"><layer layertype=\"bogus\"/></objectsound>"
                     "<objectsound soundtype=\"walk\"><playpaused>true</playpaused><secondary>true</secondary>"
                     "<maxsources>2</maxsources><updateinterval>100</updateinterval>"
                     "<layer layertype=\"queued\" name=\"a\"/><layer layertype=\"Periodic\" name=\"b\">"
                     "<pos>sub</pos><flags type=\"stringlist\">cavalry, forest</flags><mindetaillevel>high</mindetaillevel>"
                     "<soundgroup name=\"step\"/><edge>250</edge></layer></objectsound>"
                     "<objectsound soundtype=\"run\"/>");
    // The skipped entry must not end up in the first slot of the table either.
    EXPECT_EQ(nullptr, Designer().GetObjectSound(0));
    RMObjectSound& walk = Sound(Walk);
    EXPECT_TRUE(walk.PlaysPaused());
    EXPECT_TRUE(walk.IsSecondary());
    EXPECT_EQ(2, walk.GetMaxSources());
    EXPECT_FLOAT_EQ(100.0f, walk.GetUpdateInterval());
    ASSERT_EQ(2u, walk.GetLayers().size());
    EXPECT_EQ(RMObjectSoundLayerBase::KindQueued, walk.GetLayers()[0]->GetKind());
    const RMObjectSoundLayerBase& periodic = *walk.GetLayers()[1];
    EXPECT_EQ(RMObjectSoundLayerSub, periodic.GetPosition());
    // Both names of the comma-separated list are combined into one set of bits.
    EXPECT_EQ(RMObjectSoundLayerCavalry | RMObjectSoundLayerForest, periodic.GetLayerFlags());
    EXPECT_EQ(2, periodic.GetMinDetailLevel());
    EXPECT_EQ(1u, periodic.GetSoundGroups().size());
    EXPECT_EQ(250u, static_cast<const RMObjectSoundLayerPeriodic&>(periodic).GetEdge());
    // An entry without any keys shows the defaults: four sources, an interval of 0, and a time
    // since the update that marks the sound as not yet updated.
    RMObjectSound& run = Sound(RMObjectSound::TypeFromName("run"));
    EXPECT_EQ(4, run.GetMaxSources());
    EXPECT_FLOAT_EQ(0.0f, run.GetUpdateInterval());
    EXPECT_FLOAT_EQ(RMObjectSound::NeverUpdated, run.GetTimeSinceUpdate());
}

TEST_F(RMObjectSoundTest, ShouldLoadTheSampleGamesObjectSounds)
{
    // The sample files must be in place before Init, which reads them.
    CopySampleSounds();
    ASSERT_EQ(1, Designer().Init());
    // Each pair is a type name and the number of layers expected for it. The name is added to the
    // failure message, since the loop would otherwise not tell which type was wrong.
    const std::vector<std::pair<const char*, size_t>> layers = {
        {"walk", 2},         {"run", 2},         {"watershallowsplash", 1}, {"forestenter", 1},
        {"battlebackground", 2}, {"battleactions", 1}, {"turretpivot", 1},    {"construction", 2}};
    for (const auto& [name, count] : layers)
        EXPECT_EQ(count, Sound(RMObjectSound::TypeFromName(name)).GetLayers().size()) << name;
    const RMObjectSound& battle = Sound(Battle);
    EXPECT_TRUE(battle.GetLayers()[0]->IsStream());
    EXPECT_EQ(RMObjectSoundLayerSub, battle.GetLayers()[1]->GetPosition());
    EXPECT_EQ(RMObjectSoundLayerCavalry, Sound(Walk).GetLayers()[1]->GetLayerFlags());
    // The static_cast checks nothing at run time; it relies on the first layer of this type being
    // a queued one in the sample data.
    EXPECT_EQ(40u, static_cast<const RMObjectSoundLayerQueued&>(
                       *Sound(RMObjectSound::TypeFromName("battleactions")).GetLayers()[0])
                       .GetMinTimeSinceLastQueue());
}

TEST_F(RMObjectSoundTest, ShouldLetALaterEntryOfATypeReplaceTheEarlier)
{
    LoadGroups();
    // Both entries name the same type, so they meet in one slot. The value 3 shows that the second
    // took the place of the first instead of being merged with it or refused.
    LoadObjectSounds("<objectsound soundtype=\"walk\"><maxsources>1</maxsources></objectsound>"
                     "<objectsound soundtype=\"walk\"><maxsources>3</maxsources></objectsound>");
    EXPECT_EQ(3, Sound(Walk).GetMaxSources());
}

struct LoadErrorCase
{
    // Layer markup that is placed inside an otherwise valid "walk" entry.
    const char* layer;
    // The complete error text, compared as a whole, so a change in the wording of a message has to
    // be made here as well.
    const char* message;
};

class RMObjectSoundLoadErrors : public RMObjectSoundFixture, public ::testing::WithParamInterface<LoadErrorCase>
{
};

TEST_P(RMObjectSoundLoadErrors, ShouldRefuseTheFileWithAClearMessage)
{
    LoadGroups();
    // The file is written by hand, and the load is left to the lambda below, so that the error
    // arises inside ErrorOf and its text can be compared.
    WriteFile("resources/sounds/object sounds.xnt", std::string("<?xml version=\"1.0\"?>\n<objectsounds>"
                                                                "<objectsound soundtype=\"walk\">") +
                                                        GetParam().layer + "</objectsound></objectsounds>\n");
    EXPECT_EQ(GetParam().message, ErrorOf([&] { Designer().LoadObjectSounds(false); }));
    EXPECT_EQ(nullptr, Designer().GetObjectSound(Walk)) << "the object sound in error is not put into the table";
}

// The cases cover the names a layer can get wrong (layer type, detail level, flag, sound group)
// and the times that must not be negative. For a negative time the message names the object sound,
// the layer and the key, which is why those layers carry a name.
INSTANTIATE_TEST_SUITE_P(
    Layers, RMObjectSoundLoadErrors,
    ::testing::Values(
        LoadErrorCase{"<layer layertype=\"loud\"/>", "Unrecognized Object Sound Layer Type (loud)"},
        LoadErrorCase{"<layer layertype=\"looping\"><mindetaillevel>max</mindetaillevel></layer>",
                      "Uknown sound detail level when parsing env sound layer: max"},
        LoadErrorCase{"<layer layertype=\"looping\"><flags>wings</flags></layer>",
                      "Unrecognized object sound layer: wings"},
        LoadErrorCase{"<layer layertype=\"looping\"><soundgroup name=\"nothere\"/></layer>",
                      "Sound Group not found: nothere"},
        LoadErrorCase{"<layer layertype=\"looping\" name=\"feet\"><fadeouttime>-5</fadeouttime></layer>",
                      "Object sound 'walk' layer 'feet': the value of 'fadeouttime' is negative."},
        LoadErrorCase{"<layer layertype=\"periodic\" name=\"p\"><minperiod>-1</minperiod></layer>",
                      "Object sound 'walk' layer 'p': the value of 'minperiod' is negative."},
        LoadErrorCase{"<layer layertype=\"periodic\" name=\"p\"><maxperiod>-1</maxperiod></layer>",
                      "Object sound 'walk' layer 'p': the value of 'maxperiod' is negative."},
        LoadErrorCase{"<layer layertype=\"queued\" name=\"q\"><mintimesincelastqueue>-50</mintimesincelastqueue>"
                      "</layer>",
                      "Object sound 'walk' layer 'q': the value of 'mintimesincelastqueue' is negative."}));

// ---- Geometry ----

struct ScaleCase
{
    // Direction from the listener to the source, of length one, judged against a view along {1,
    // 0}.
    std::pair<float, float> toSource;
    // Height of the listener's view; a greater height makes the scale smaller.
    float height;
    // Expected factor on the distance: above 1 the source counts as further away, below 1 as
    // nearer.
    float scale;
};

class RMObjectSoundDistanceScale : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(RMObjectSoundDistanceScale, ShouldHearBehindFurtherAndFromHighFurther)
{
    // The tolerance is needed because the cases use rounded numbers, such as 0.7071 for the cosine
    // of 45 degrees and 1.707 for one plus that cosine.
    EXPECT_NEAR(GetParam().scale, RMObjectSound::DistanceScale(GetParam().toSource, {1.0f, 0.0f}, GetParam().height),
                1e-3f);
}

// At height 0 the factor is 1 straight ahead and still 1 at 45 degrees, then grows to 3 directly
// behind. To the side the cosine is 0, which gives 3 - 2 / 1.707, about 1.83. Height brings the
// factor down to 0.5, at 20 for a source ahead and at 40 for one to the side.
INSTANTIATE_TEST_SUITE_P(Directions, RMObjectSoundDistanceScale,
                         ::testing::Values(ScaleCase{{1.0f, 0.0f}, 0.0f, 1.0f},
                                           ScaleCase{{0.7071f, 0.7071f}, 0.0f, 1.0f},
                                           ScaleCase{{-1.0f, 0.0f}, 0.0f, 3.0f},
                                           ScaleCase{{0.0f, 1.0f}, 0.0f, 3.0f - 2.0f / 1.707f},
                                           ScaleCase{{1.0f, 0.0f}, 20.0f, 0.5f},
                                           ScaleCase{{0.0f, 1.0f}, 40.0f, 0.5f}));

TEST(RMObjectSoundScore, ShouldWeighAheadTwiceAndBeInfiniteAtTheListener)
{
    const VX5Vector3D listener(0.0f, 0.0f, 0.0f);
    // The first number of the view pair runs along z, so the source at z = 2 lies ahead. The score
    // falls with the square of the distance: 2 / 2² = 0.5 ahead, and 1 / 2² = 0.25 for the same
    // distance behind.
    EXPECT_FLOAT_EQ(2.0f / 4.0f, RMObjectSound::ScoreSource(VX5Vector3D(0.0f, 0.0f, 2.0f), listener, {1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(1.0f / 4.0f, RMObjectSound::ScoreSource(VX5Vector3D(0.0f, 0.0f, -2.0f), listener, {1.0f, 0.0f}));
    // With source and listener at the same point the squared distance is 0. The result has to be
    // infinity and not NaN, because scores are compared with one another and with the admission
    // threshold.
    EXPECT_EQ(std::numeric_limits<float>::infinity(), RMObjectSound::ScoreSource(listener, listener, {1.0f, 0.0f}));
}

// ---- Sources ----

TEST_F(RMObjectSoundTest, ShouldKeepOneInstanceAnObjectAndLetPlayLayerAtClearItsBits)
{
    LoadGroups();
    LoadObjectSounds(Looping());
    SoundingObject& unit = Place(101, VX5Vector3D(0.0f, 0.0f, 2.0f));
    RMObjectSound::PlayLayer(Walk, &unit, 1.0f, RMObjectSoundLayerCavalry);
    // The bits of a later call replace the earlier ones and are not added to them: cavalry is gone
    // afterwards and forest alone remains.
    RMObjectSound::PlayLayer(Walk, &unit, 0.5f, RMObjectSoundLayerForest);
    ASSERT_EQ(1u, Sound(Walk).GetInstances().size());
    // The reference is kept across the next calls, so the checks below also show that they work on
    // this same instance and do not replace it.
    const RMObjectSoundInstance& instance = *Sound(Walk).GetInstances().front();
    EXPECT_EQ(RMObjectSoundLayerForest, instance.GetLayerFlags());
    EXPECT_FLOAT_EQ(1.0f, instance.GetSize()) << "the second call only changes the bits";
    // A timed request carries no layer bits, so the instance's bits are cleared while the request
    // is added to its queue.
    RMObjectSound::PlayLayerAt(Walk, &unit, 5000, nullptr);
    EXPECT_EQ(0u, instance.GetLayerFlags());
    EXPECT_EQ(1u, instance.GetRequests().size());
    // Outside the table, an empty slot or no object: nothing.
    RMObjectSound::PlayLayer(-1, &unit, 1.0f, 0);
    RMObjectSound::PlayLayer(55, &unit, 1.0f, 0);
    RMObjectSound::PlayLayer(Splash, &unit, 1.0f, 0);
    RMObjectSound::PlayLayer(Walk, nullptr, 1.0f, 0);
    // Of the four calls above, the one with a null object is the one that names a loaded sound and
    // could have added an instance here. For the others the point is that they return without
    // using a slot that holds nothing.
    EXPECT_EQ(1u, Sound(Walk).GetInstances().size());
}

TEST_F(RMObjectSoundTest, ShouldQueueRequestsByStartTimeKeepingArrivalOrderAmongEquals)
{
    LoadGroups();
    LoadObjectSounds(Looping());
    SoundingObject& unit = Place(101, VX5Vector3D(0.0f, 0.0f, 2.0f));
    // The group serves as a mark: it tells the second request for time 300 apart from the first,
    // which passes none.
    RMSoundGroup* group = Designer().FindSoundGroup("step").Get();
    // The times arrive as 300, 100, 300, 200 and must be kept as 100, 200, 300, 300. A new request
    // goes behind those of equal time, so the 300 with the group comes last.
    RMObjectSound::PlayLayerAt(Walk, &unit, 300, nullptr);
    RMObjectSound::PlayLayerAt(Walk, &unit, 100, nullptr);
    RMObjectSound::PlayLayerAt(Walk, &unit, 300, group);
    RMObjectSound::PlayLayerAt(Walk, &unit, 200, nullptr);
    const std::list<RMObjectSoundRequest>& requests = Sound(Walk).GetInstances().front()->GetRequests();
    std::vector<std::pair<uint32_t, RMSoundGroup*>> order;
    for (const RMObjectSoundRequest& request : requests)
    {
        order.emplace_back(request.startTime, request.soundGroup);
        // PlayLayerAt takes no lifetime, so each request gets 400 ms, the span after its start
        // time during which it may still be played.
        EXPECT_EQ(400u, request.lifetime);
        EXPECT_FALSE(request.catchUp);
    }
    EXPECT_EQ((std::vector<std::pair<uint32_t, RMSoundGroup*>>{{100, nullptr}, {200, nullptr}, {300, nullptr},
                                                               {300, group}}),
              order);
}

TEST_F(RMObjectSoundTest, ShouldAdmitNoNewSourceWeakerThanTheThresholdOnceTheSourcesAreFull)
{
    LoadGroups();
    LoadObjectSounds(Looping("", "<maxsources>1</maxsources>"));
    RMObjectSound& walk = Sound(Walk);
    SoundingObject& near = Place(101, VX5Vector3D(0.0f, 0.0f, 1.0f));
    // The update inside Tick ranks the sources and sets the threshold. With the single place
    // taken, the threshold equals the weight of the source that holds it.
    Tick(Walk, near);
    ASSERT_FLOAT_EQ(2.0f, walk.GetAdmissionThreshold()) << "size 1 x score 2 / 1";
    SoundingObject& far = Place(102, VX5Vector3D(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(nullptr, walk.GetInstance(&far, 1.0f, 0)) << "weight 2 / 16 below the threshold";
    // One unit behind the listener the score is 1 / 1² and the size is 2, so the weight is exactly
    // 2. A weight equal to the threshold is admitted; a source is turned away when it lies below.
    SoundingObject& equal = Place(103, VX5Vector3D(0.0f, 0.0f, -1.0f));
    EXPECT_NE(nullptr, walk.GetInstance(&equal, 2.0f, 0)) << "weight 1 x 2 equals the threshold";
}

TEST_F(RMObjectSoundTest, ShouldPlayNothingWithoutSourcesAndDropInstancesOnceTheyFallSilent)
{
    LoadGroups();
    // With no places at all the instance is still created, but no update may grant it a playback.
    LoadObjectSounds("<objectsound soundtype=\"walk\"><maxsources>0</maxsources><layer layertype=\"looping\">"
                     "<soundgroup name=\"step\"/></layer></objectsound>");
    RMObjectSound& walk = Sound(Walk);
    SoundingObject& unit = Place(101, VX5Vector3D(0.0f, 0.0f, 2.0f));
    // Several updates in a row show that the instance is neither dropped nor doubled while its
    // object goes on sounding, although it is never heard.
    for (int k = 0; k < 3; ++k)
    {
        Tick(Walk, unit);
        EXPECT_EQ(1u, walk.GetInstances().size());
        EXPECT_EQ(0u, PlaybackCount(walk));
    }
    // The strength of 0 makes the object silent. As there is no playback to wait for, one update
    // is enough to remove the instance.
    unit.strength = 0.0f;
    Step(walk, 16);
    EXPECT_TRUE(walk.GetInstances().empty());
}

TEST_F(RMObjectSoundTest, ShouldUpdateOnceMoreThanTheIntervalHasGatheredAndDropTheRest)
{
    LoadGroups();
    LoadObjectSounds("<objectsound soundtype=\"walk\"><updateinterval>100</updateinterval></objectsound>");
    RMObjectSound& walk = Sound(Walk);
    // A sound that has not been updated yet does not wait for its interval to pass, so the first
    // 30 ms trigger an update and the time starts again at 0.
    walk.Think(30.0f);
    EXPECT_FLOAT_EQ(0.0f, walk.GetTimeSinceUpdate()) << "the first think updates at once";
    // After 30, 60 and 90 the fourth think reaches 120, which is more than 100, and updates. The
    // time goes back to 0 and not to 20: the excess is not carried over, so the next think gives
    // 30.
    const std::vector<float> expected = {30.0f, 60.0f, 90.0f, 0.0f, 30.0f};
    for (const float gathered : expected)
    {
        walk.Think(30.0f);
        EXPECT_FLOAT_EQ(gathered, walk.GetTimeSinceUpdate());
    }
}

// ---- Layers heard ----

TEST_F(RMObjectSoundTest, ShouldHearALoopingLayerAtTheGroupsLevelAndFadeItOutWhenTheObjectStops)
{
    LoadGroups();
    LoadObjectSounds(Looping());
    RMObjectSound& walk = Sound(Walk);
    // Counted before anything plays, so the comparison at the end shows that the faded sound gave
    // its handle back.
    const size_t handlesAtStart = m_manager->GetHandles().size();
    SoundingObject& unit = Place(101, VX5Vector3D(0.0f, 0.0f, 1.0f));
    // Moves the object and runs six updates of 100 ms, but returns the level of the last one
    // alone, by which time the volume has settled at the new distance.
    auto heard = [&](float z) {
        unit.position.z = z;
        MixedSound mixed;
        for (int k = 0; k < 6; ++k)
        {
            RMObjectSound::PlayLayer(Walk, &unit, 1.0f, 0);
            mixed = Step(walk, 100);
        }
        return Decibels(mixed);
    };
    const double at1 = heard(1.0f);
    ASSERT_EQ(1u, PlaybackCount(walk));
    RMSoundGroup& group = *Designer().FindSoundGroup("step").Get();
    // The pointer is used again after the object has moved twice. That holds as long as the same
    // playback is reused, which the playback counts below check.
    const VX5SoundHandleBase* handle = walk.GetInstances().front()->GetPlaybacks().front()->GetHandle();
    EXPECT_NEAR(group.VolumeAt(1.0f), handle->GetVolume(), 0.01f) << "no pause or secondary level";
    const double at3 = heard(3.0f);
    EXPECT_EQ(1u, PlaybackCount(walk)) << "the playing sound is reused, not restarted";
    // Differences are compared because the recorded level also contains the loudness of the sample
    // and of the mix, which cancel out. At -8 dB a unit, going from 1 to 3 units should lower the
    // level by 16 dB.
    EXPECT_NEAR(group.VolumeAt(3.0f) - group.VolumeAt(1.0f), at3 - at1, 0.5);
    // Behind the listener the distance counts three times (what is heard behind also depends on
    // the device's panning, so the handle's level is compared).
    heard(-1.0f);
    EXPECT_NEAR(group.VolumeAt(3.0f), handle->GetVolume(), 0.01f);

    // The object stops making the sound: released at the next update, faded over 200 ms, then
    // freed.
    unit.strength = 0.0f;
    Step(walk, 16);
    // The playback leaves the instance at once, while the handle lives on in the manager until its
    // fade is over.
    EXPECT_EQ(0u, PlaybackCount(walk));
    // Four steps make 400 ms, twice the fade-out time, so the next step must be silent and the
    // handle must be gone.
    for (int k = 0; k < 4; ++k)
        Step(walk, 100);
    EXPECT_LT(Decibels(Step(walk, 100)), -60.0);
    EXPECT_EQ(handlesAtStart, m_manager->GetHandles().size());
    EXPECT_TRUE(walk.GetInstances().empty());
}

TEST_F(RMObjectSoundTest, ShouldNotStartForAGroupExactlyAtTheFaintLevelAtHalfTheDistance)
{
    LoadGroups();
    LoadObjectSounds(Looping());
    // -8 dB a unit: -40 at 5, half of 10.
    SoundingObject& unit = Place(101, VX5Vector3D(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(0u, Tick(Walk, unit));
    // Half of 9.9 is 4.95, where the group is at -39.6 dB, just above the faint level. A level of
    // exactly -40 dB does not start a sound; it has to be louder.
    unit.position.z = 9.9f;
    EXPECT_EQ(1u, Tick(Walk, unit));
}

TEST_F(RMObjectSoundTest, ShouldStartAtMostOneNewBufferAFrameWhoeverMadeTheFirst)
{
    LoadGroups();
    LoadObjectSounds(Looping());
    RMObjectSound& walk = Sound(Walk);
    SoundingObject& a = Place(101, VX5Vector3D(0.0f, 0.0f, 1.0f));
    SoundingObject& b = Place(102, VX5Vector3D(0.0f, 0.0f, 2.0f));
    // Think is called directly so that the manager stays within the same frame; the test moves on
    // to the next one itself with Frame.
    auto frame = [&] {
        RMObjectSound::PlayLayer(Walk, &a, 1.0f, 0);
        RMObjectSound::PlayLayer(Walk, &b, 1.0f, 0);
        walk.Think(16.0f);
    };
    // Another sound (an environment layer's, say) made a buffer in this frame already.
    VX5SoundHandle3D* other =
        m_manager->CreateHandle3D(Designer().FindSoundGroup("step")->GetSounds()[0].soundId, nullptr, nullptr, L"");
    ASSERT_NE(nullptr, other);
    // Both objects ask for a sound, but the handle created above has used up this frame's one new
    // buffer, so neither gets a playback.
    frame();
    EXPECT_EQ(0u, PlaybackCount(walk));
    other->Release();
    // A new frame allows one more buffer. Two objects therefore need two frames: the count goes to
    // 1 and, after the next Frame, to 2.
    Frame(16);
    frame();
    EXPECT_EQ(1u, PlaybackCount(walk));
    Frame(16);
    frame();
    EXPECT_EQ(2u, PlaybackCount(walk));
}

TEST_F(RMObjectSoundTest, ShouldGrantASourceAtTheListenerAndNeverPlayALayerWithoutGroups)
{
    LoadGroups();
    LoadObjectSounds(Looping() + "<objectsound soundtype=\"run\"><layer layertype=\"looping\"/>"
                                 "<layer layertype=\"periodic\"/><layer layertype=\"queued\"/></objectsound>");
    RMObjectSound& walk = Sound(Walk);
    // The default position is that of the listener, so the score is infinite. Ranking and
    // admission have to cope with that value and still grant the source.
    SoundingObject& here = Place(101, VX5Vector3D());
    EXPECT_EQ(1u, Tick(Walk, here));
    EXPECT_EQ(std::numeric_limits<float>::infinity(), walk.GetAdmissionThreshold());

    const int32_t run = RMObjectSound::TypeFromName("run");
    // PlayLayer gives the looping and the periodic layer their chance, and PlayLayerAt gives the
    // queued layer a request that is due now. Thus all three kinds reach the point where they
    // would need a group and must give up there.
    RMObjectSound::PlayLayer(run, &here, 1.0f, 0);
    RMObjectSound::PlayLayerAt(run, &here, m_manager->GetTime(), nullptr);
    Step(Sound(run), 16);
    EXPECT_EQ(0u, PlaybackCount(Sound(run)));
}

TEST_F(RMObjectSoundTest, ShouldPlayAHighDetailLayerOnlyOnceTheDetailIsRaised)
{
    App()->GetSettings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::Low;
    LoadGroups();
    // The layer asks for the high level, so with the low setting the object is tracked but its
    // layer stays silent.
    LoadObjectSounds(Looping("<mindetaillevel>high</mindetaillevel>"));
    SoundingObject& unit = Place(101, VX5Vector3D(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(0u, Tick(Walk, unit));
    App()->GetSettings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::High;
    // Hands the changed setting to the designer, so the layer can start without loading the object
    // sounds again.
    Designer().UpdateDetailLevel();
    EXPECT_EQ(1u, Tick(Walk, unit));
}

TEST_F(RMObjectSoundTest, ShouldRemoveADeadObjectsInstanceOnceItsPlaybacksAreGone)
{
    LoadGroups();
    LoadObjectSounds(Looping());
    RMObjectSound& walk = Sound(Walk);
    SoundingObject& unit = Place(101, VX5Vector3D(0.0f, 0.0f, 1.0f));
    // The playback must exist before the object dies; otherwise the test would not show that it is
    // released first and the instance removed in the same update.
    ASSERT_EQ(1u, Tick(Walk, unit));
    Kill(unit);
    Step(walk, 16);
    EXPECT_TRUE(walk.GetInstances().empty());
    // The const reference makes sure that the dump can be called on a designer that must not
    // change. A sound without instances gives an empty text, without even its heading.
    const RMSoundDesigner& designer = Designer();
    EXPECT_TRUE(designer.DumpObjectSoundType(Walk).empty());
}

TEST_F(RMObjectSoundTest, ShouldLeaveNoHandleBehindWhenAQueuedSoundMissesItsWindow)
{
    LoadGroups();
    LoadObjectSounds("<objectsound soundtype=\"watershallowsplash\"><layer layertype=\"queued\">"
                     "<soundgroup name=\"step\"/></layer></objectsound>");
    RMObjectSound& splash = Sound(Splash);
    const size_t handlesAtStart = m_manager->GetHandles().size();
    SoundingObject& unit = Place(101, VX5Vector3D(0.0f, 0.0f, 1.0f));
    // The request is due in 100 ms, near enough for the next update to turn it into a playback
    // ahead of its time.
    RMObjectSound::PlayLayerAt(Splash, &unit, m_manager->GetTime() + 100, nullptr);
    splash.Think(16.0f);
    ASSERT_EQ(1u, PlaybackCount(splash));
    // One frame of 600 ms: the play is past its 400 ms window and never runs.
    Frame(600);
    // The play was set for 100 ms and could run until 500 ms, but the clock is already at 600 ms.
    // A sound that never ran still has to be released by the following updates, or its handle
    // would stay in the manager for good.
    for (int k = 0; k < 3; ++k)
        Step(splash, 600);
    EXPECT_EQ(0u, PlaybackCount(splash));
    EXPECT_EQ(handlesAtStart, m_manager->GetHandles().size());
}

// ---- Periodic layers ----

struct GridCase
{
    // Time at which the layer schedules its next sound, in milliseconds.
    uint32_t clock;
    // Start time expected for that clock.
    uint32_t start;
};

class RMObjectSoundPeriodicGrid : public RMObjectSoundFixture, public ::testing::WithParamInterface<GridCase>
{
};

TEST_P(RMObjectSoundPeriodicGrid, ShouldScheduleOnePeriodAheadOnTheNextStepOfTheGrid)
{
    LoadGroups();
    // Equal minimum and maximum periods leave no random part, so the result depends on the clock
    // and the edge alone.
    LoadObjectSounds("<objectsound soundtype=\"walk\"><layer layertype=\"periodic\"><soundgroup name=\"step\"/>"
                     "<minperiod>1000</minperiod><maxperiod>1000</maxperiod><edge>250</edge></layer></objectsound>");
    auto& layer = static_cast<RMObjectSoundLayerPeriodic&>(*Sound(Walk).GetLayers()[0]);
    EXPECT_EQ(GetParam().start, layer.ScheduledStart(GetParam().clock));
}

// The start is the clock plus 1000, moved to the next multiple of 250 after it: 10100 gives 11100
// and then 11250. A time already on the grid moves on a full step, so 10000 gives 11000 and then
// 11250, and 10250 gives 11250 and then 11500.
INSTANTIATE_TEST_SUITE_P(Clocks, RMObjectSoundPeriodicGrid,
                         ::testing::Values(GridCase{10100, 11250}, GridCase{10000, 11250}, GridCase{10249, 11250},
                                           GridCase{10250, 11500}));

TEST_F(RMObjectSoundTest, ShouldTakeNoRandomPartWhenTheMaximumPeriodIsBelowTheMinimum)
{
    LoadGroups();
    // Without an edge the start is not moved to a grid, so it is simply the clock plus the period:
    // 10000 + 700.
    LoadObjectSounds("<objectsound soundtype=\"walk\"><layer layertype=\"periodic\"><soundgroup name=\"step\"/>"
                     "<minperiod>700</minperiod><maxperiod>300</maxperiod></layer></objectsound>");
    auto& layer = static_cast<RMObjectSoundLayerPeriodic&>(*Sound(Walk).GetLayers()[0]);
    // Repeated because a random part could come out as 0 once by chance.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(10700u, layer.ScheduledStart(10000));
}

TEST_F(RMObjectSoundTest, ShouldMixAStreamedPeriodicLayersSoundsAtTheirScheduledTimes)
{
    LoadGroups();
    LoadObjectSounds("<objectsound soundtype=\"battlebackground\"><layer layertype=\"periodic\"><stream>true</stream>"
                     "<soundgroup name=\"clash\"/><minperiod>600</minperiod><maxperiod>600</maxperiod></layer>"
                     "</objectsound>");
    RMObjectSound& battle = Sound(Battle);
    SoundingObject& fight = Place(101, VX5Vector3D(0.0f, 0.0f, 1.0f));
    RMObjectSound::PlayLayer(Battle, &fight, 1.0f, 0);
    // Read before the update, as the first sound is scheduled from this time and the later ones
    // follow at steps of 600 ms.
    const uint32_t started = m_manager->GetTime();
    battle.Think(16.0f);
    ASSERT_EQ(1u, PlaybackCount(battle));
    // The reference is used again after the loop, so the one playback has to carry all the sounds
    // of the stream; the layer does not make a new one for each.
    const RMObjectSoundPlayback& playback = *battle.GetInstances().front()->GetPlaybacks().front();
    ASSERT_NE(nullptr, dynamic_cast<VX5SoundStreamQueuedMemHandler*>(playback.GetStreamHandler()));
    EXPECT_EQ(started + 600ull, playback.GetLastStreamStart())
        << "from the clock, one period apart, up to half a chunk (500 ms) ahead";
    // Heard: the 300 ms clash at once, then silence, then the next one 600 ms later.
    MixedSound mixed;
    // The pieces are appended to one recording of 1200 ms, so positions in it can be read as
    // milliseconds since the start.
    for (int k = 0; k < 12; ++k)
    {
        RMObjectSound::PlayLayer(Battle, &fight, 1.0f, 0);
        mixed.Append(Step(battle, 100));
    }
    // The sounds last from 0 to 300 and from 600 to 900 ms, and the next begins at 1200. The
    // windows below keep at least 50 ms away from these edges, so small delays in the mixer do not
    // upset the checks.
    const size_t perMs = Rate / 1000;
    EXPECT_GT(mixed.Level(0, 50 * perMs, 250 * perMs), 0.05) << "the first sound";
    EXPECT_LT(mixed.Peak(370 * perMs, 530 * perMs), 0.01) << "between the two";
    EXPECT_GT(mixed.Level(0, 650 * perMs, 850 * perMs), 0.05) << "the second, 600 ms later";
    EXPECT_LT(mixed.Peak(970 * perMs, 1130 * perMs), 0.01) << "no sound out of time after the mixer took the first";
    // The starts lie at 0, 600, 1200 and 1800 ms. Around the last update, looking 500 ms ahead
    // takes in the start at 1200 but not the one at 1800, so 1800 is the last to be scheduled.
    EXPECT_EQ(started + 1800ull, playback.GetLastStreamStart()) << "half a chunk ahead of the last update";
}

// ---- Queued layers ----

TEST_F(RMObjectSoundTest, ShouldPlayTheFirstOfRequestsTooCloseTogetherAndPrintTheDrops)
{
    LoadGroups();
    LoadObjectSounds("<objectsound soundtype=\"watershallowsplash\"><layer layertype=\"queued\">"
                     "<soundgroup name=\"step\"/><mintimesincelastqueue>50</mintimesincelastqueue></layer>"
                     "</objectsound>");
    RMObjectSound& splash = Sound(Splash);
    SoundingObject& unit = Place(101, VX5Vector3D(0.0f, 0.0f, 1.0f));
    const uint32_t now = m_manager->GetTime();
    RMSoundGroup* group = Designer().FindSoundGroup("step").Get();
    // The three requests are 10 ms apart and the layer demands 50. The first is taken; those at
    // 110 and 120 are only 10 and 20 ms behind it and are dropped.
    RMObjectSound::PlayLayerAt(Splash, &unit, now + 100, nullptr);
    RMObjectSound::PlayLayerAt(Splash, &unit, now + 110, group);
    RMObjectSound::PlayLayerAt(Splash, &unit, now + 120, nullptr);
    // The notices go to standard output, so the capture has to surround the update that drops the
    // requests.
    testing::internal::CaptureStdout();
    splash.Think(16.0f);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(1u, PlaybackCount(splash));
    // A notice begins with the start time of the request, not the present time. It ends with the
    // group's name if the request brought one; otherwise it says "unknown".
    EXPECT_EQ(std::to_string(now + 110) + " dropping queue. Sounds too close together. step\n" +
                  std::to_string(now + 120) + " dropping unknown queue. Sounds too close together.\n",
              printed);
    // Dropped requests leave the queue as well, so they are not looked at again by later updates.
    EXPECT_TRUE(splash.GetInstances().front()->GetRequests().empty());
}

TEST_F(RMObjectSoundTest, ShouldWaitForARequestUntilItIsDueAndDropItOnceExpired)
{
    LoadGroups();
    LoadObjectSounds("<objectsound soundtype=\"watershallowsplash\"><layer layertype=\"queued\" name=\"q\">"
                     "<soundgroup name=\"step\"/></layer></objectsound>");
    RMObjectSound& splash = Sound(Splash);
    SoundingObject& unit = Place(101, VX5Vector3D(0.0f, 0.0f, 1.0f));
    RMObjectSound::PlayLayerAt(Splash, &unit, m_manager->GetTime() + 600, nullptr);
    Step(splash, 16);
    EXPECT_EQ(0u, PlaybackCount(splash));
    EXPECT_EQ(1u, splash.GetInstances().front()->GetRequests().size()) << "600 ms ahead waits";
    // After 16 + 150 ms the request is about 434 ms ahead, inside the 500 ms in which a queued
    // layer starts its sound early. The short step that follows gives an update at that time.
    Step(splash, 150);
    Step(splash, 16);
    EXPECT_EQ(1u, PlaybackCount(splash)) << "due within 500 ms";
    EXPECT_TRUE(splash.GetInstances().front()->GetRequests().empty());

    // 401 ms after its time a request has expired.
    RMObjectSound::PlayLayerAt(Splash, &unit, m_manager->GetTime() - 401, nullptr);
    // The lifetime is 400 ms, so at 401 ms the request is removed unplayed. The count of 1 below
    // is still the sound started before.
    Step(splash, 16);
    EXPECT_EQ(1u, PlaybackCount(splash));
    EXPECT_TRUE(splash.GetInstances().front()->GetRequests().empty());

    // A muted layer drops a due request without a word.
    Designer().MuteObjectLayers({"q"}, false, true);
    // This request would be due, being less than 500 ms ahead, so it is the muting that keeps it
    // from playing. It is removed all the same, or it would sound late once the layer is heard
    // again.
    RMObjectSound::PlayLayerAt(Splash, &unit, m_manager->GetTime() + 100, nullptr);
    testing::internal::CaptureStdout();
    Step(splash, 16);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(1u, PlaybackCount(splash)) << "only the first request's sound";
    EXPECT_TRUE(splash.GetInstances().front()->GetRequests().empty());
}

// ---- Muting ----

TEST_F(RMObjectSoundTest, ShouldMuteAndSoloLayersByExactNameOrClass)
{
    LoadGroups();
    // Two layers differ in nothing but the case of their names and share a class, while the third
    // differs in both. This lets the checks tell matching by name from matching by class.
    LoadObjectSounds("<objectsound soundtype=\"walk\"><layer layertype=\"looping\" name=\"feet\" class=\"steps\"/>"
                     "<layer layertype=\"looping\" name=\"Feet\" class=\"steps\"/><layer layertype=\"queued\" "
                     "name=\"splash\" class=\"water\"/></objectsound>");
    const auto& layers = Sound(Walk).GetLayers();
    // Reads the flags afresh at each call, in the order of the layers in the file.
    auto muted = [&] {
        std::vector<bool> flags;
        for (const auto& layer : layers)
            flags.push_back(layer->IsMuted());
        return flags;
    };
    // The second argument chooses between names (false) and classes (true), the third between
    // muting and unmuting. A name listed twice must not switch the flag back.
    Designer().MuteObjectLayers({"feet", "feet"}, false, true);
    EXPECT_EQ((std::vector<bool>{true, false, false}), muted()) << "case-sensitive, listed twice muted once";
    // With an empty list and the last argument false, the muting of all layers is lifted.
    Designer().MuteObjectLayers({}, false, false);
    EXPECT_EQ((std::vector<bool>{false, false, false}), muted());
    Designer().MuteObjectLayers({"steps"}, true, true);
    EXPECT_EQ((std::vector<bool>{true, true, false}), muted());
    // Solo works the other way round: layers that match stay audible and the rest are muted. Its
    // second argument chooses names or classes, as for muting.
    Designer().SoloObjectLayers({"water"}, true);
    EXPECT_EQ((std::vector<bool>{true, true, false}), muted());
    Designer().SoloObjectLayers({}, false);
    EXPECT_EQ((std::vector<bool>{true, true, true}), muted()) << "an empty solo list leaves all muted";
}

TEST_F(RMObjectSoundTest, ShouldLetAMutedLoopingLayersSoundEndAtTheNextUpdate)
{
    LoadGroups();
    LoadObjectSounds(Looping());
    SoundingObject& unit = Place(101, VX5Vector3D(0.0f, 0.0f, 1.0f));
    ASSERT_EQ(1u, Tick(Walk, unit));
    Designer().MuteObjectLayers({"feet"}, false, true);
    // The object is still sounding here, so it is the muting alone that makes the update release
    // the playback.
    EXPECT_EQ(0u, Tick(Walk, unit));
}

// ---- Debug texts ----

TEST_F(RMObjectSoundTest, ShouldDescribeTheSourcesRequestsAndPlaybacksLineForLine)
{
    LoadGroups();
    LoadObjectSounds(Looping() + "<objectsound soundtype=\"watershallowsplash\"><layer layertype=\"queued\">"
                                 "<soundgroup name=\"step\"/></layer></objectsound>");
    RMObjectSound& walk = Sound(Walk);
    RMObjectSound& splash = Sound(Splash);
    SoundingObject& a = Place(101, VX5Vector3D(0.0f, 0.0f, 2.0f));
    SoundingObject& b = Place(102, VX5Vector3D(0.0f, 0.0f, -4.0f));
    Tick(Walk, a);
    // At most one new buffer is made in a frame, so the two sounds need two updates. The first
    // object asks again, so that it is still sounding when the second one starts.
    RMObjectSound::PlayLayer(Walk, &a, 1.0f, 0);
    Tick(Walk, b);
    const uint32_t now = m_manager->GetTime();
    RMObjectSound::PlayLayerAt(Splash, &a, now + 100, nullptr);
    splash.Think(16.0f);
    // Added after the update, and 2000 ms ahead, so it remains in the queue and appears as the
    // "Queued" line of the text. The request before it has already become a playback.
    RMObjectSound::PlayLayerAt(Splash, &a, now + 2000, Designer().FindSoundGroup("step").Get());
    // The lines below take the front of the playback lists, which must not be empty, so the test
    // stops here if a sound did not start.
    ASSERT_EQ(2u, PlaybackCount(walk));
    ASSERT_EQ(1u, PlaybackCount(splash));

    // Builds the expected action lines from the handle itself, so the test fixes the layout and
    // the order without depending on the exact times of the actions.
    auto actions = [](const RMObjectSoundPlayback& playback, const std::string& pad) {
        std::string text;
        for (const auto& action : playback.GetHandle()->GetActions())
            text += pad + std::to_string(action->GetTime()) +
                    (action->GetType() == VX5SoundActionTypePlay ? " Play\n" : " Other\n");
        return text;
    };
    // The name and the volume also come from the handle; what is checked is the indent, the layer
    // letter and the single decimal.
    auto line = [](const RMObjectSoundPlayback& playback, const std::string& prefix) {
        std::string name;
        playback.GetHandle()->GetName(name);
        char level[32];
        std::snprintf(level, sizeof(level), "%.1f", static_cast<double>(playback.GetHandle()->GetVolume()));
        return prefix + name + " (" + level + "dB)\n";
    };
    const RMObjectSoundPlayback& walkA = *walk.FindInstanceOf(&a)->GetPlaybacks().front();
    const RMObjectSoundPlayback& walkB = *walk.FindInstanceOf(&b)->GetPlaybacks().front();
    const RMObjectSoundPlayback& splashA = *splash.FindInstanceOf(&a)->GetPlaybacks().front();
    // Without a camera the view runs along +z: a ahead at scale 1, b behind at 3.
    EXPECT_EQ("ID:101 2.00km (x1.00)\nwalk size:1\n" + line(walkA, "    L: ") + actions(walkA, "          ") +
                  "watershallowsplash size:1\n    Queued:" + std::to_string(now + 2000) + ", step.wav\n" +
                  line(splashA, "    S: ") + actions(splashA, "          "),
              Designer().DumpPlayingSounds(a));
    char threshold[64];
    // The threshold is read from the sound and formatted like the dump, to two decimals, so no
    // weight is written into the test.
    std::snprintf(threshold, sizeof(threshold), "walk (0.00, %.2f)\n", static_cast<double>(walk.GetAdmissionThreshold()));
    std::string expected = threshold;
    // The expected text follows the order in which the sound holds its instances, so it does not
    // assume which of the two objects is listed first.
    for (const auto& instance : walk.GetInstances())
    {
        const bool isA = instance->GetObject() == &a;
        char head[128];
        // The distance is printed as it is and the scale beside it: the source behind shows 4.00
        // with x3.00, not 12. The strength is the score of the instance.
        std::snprintf(head, sizeof(head), "    ID:%d, %.2fkm (x%.2f), size:1, strength:%.2f\n", isA ? 101 : 102,
                      isA ? 2.0 : 4.0, isA ? 1.0 : 3.0, static_cast<double>(instance->GetScore()));
        const RMObjectSoundPlayback& playback = isA ? walkA : walkB;
        expected += head + line(playback, "        L: ") + actions(playback, "            ");
    }
    EXPECT_EQ(expected, Designer().DumpObjectSoundType(Walk));
    // Nothing was loaded for this type, so the text is empty and no heading is printed.
    EXPECT_TRUE(Designer().DumpObjectSoundType(0).empty());
    Kill(b);
    // No update has run since the object died, so its instance is still in the list. The dump has
    // to notice the missing object and print a notice in place of its details.
    EXPECT_NE(std::string::npos, Designer().DumpObjectSoundType(Walk).find("    Invalid Obj\n"));
    // Playing object sounds does not raise the intensity, so both values are still at 0.
    EXPECT_EQ("Intensity: 0.0, Last Activity: 0.0\n", Designer().GetIntensityText());
}
} // namespace
