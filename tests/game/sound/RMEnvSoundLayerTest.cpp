// Tests of the environment sounds: their regions and the position update, the altitude rolloff, the layers' keys and detail, and the layers heard through the loopback device.
#include "game/sound/RMEnvSoundLayer.h"
#include "game/sound/RMSoundDesignTestSupport.h"
#include "game/units/RMPathTestSupport.h"
#include "vx5/Sound/VX5SoundActionBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The centre and radius of a circular region in map units: u goes with the x of a listener
// position and v with its y. It is an aggregate, so a test can write a region as three numbers in
// braces.
struct RegionSpec
{
    float u;
    float v;
    float radius;
};

// The bytes of a region record in the circle layout.
std::vector<uint8_t> CircleRecord(const RegionSpec& spec, uint8_t index, const std::string& name)
{
    RMMapBytes bytes;
    // The order is fixed by the reader: three floats, the index as one byte, then the length of
    // the name as 32 bits. The name follows without a terminator, so the length written here must
    // match the bytes added below.
    bytes.F32(spec.u).F32(spec.v).F32(spec.radius).U8(index).U32(static_cast<uint32_t>(name.size()));
    for (const char c : name)
        bytes.U8(static_cast<uint8_t>(c));
    return bytes.Bytes();
}

// Builds the region through Read, because the region takes its values from a record. The index 0
// and the name "test" are the same for each region made here; the index that matters to a sound is
// handed to AddRegion separately.
std::unique_ptr<RMEnvSoundRegion> MakeRegion(const RegionSpec& spec)
{
    RMMapStream stream(CircleRecord(spec, 0, "test"));
    auto region = std::make_unique<RMEnvSoundRegion>();
    region->Read(stream.Reader(), RMEnvSoundRegion::CircleVersion);
    return region;
}

// Shared ground of the environment sound tests: it parses a sound from XML, gives it regions and
// measures what is heard. The sounds are locals of the tests, while the regions belong to the
// fixture.
class RMEnvSoundTest : public RMSoundDesignFixture
{
protected:
    // An environment sound read from the XML of one "envsound" element.
    std::unique_ptr<RMEnvSound> Parse(const std::string& xml)
    {
        // The parsed definition is kept in a local until Parse has returned, since the sound reads
        // from it during the call.
        const ParsedDefinition parsed = ParseDefinition(App(), xml);
        auto sound = std::make_unique<RMEnvSound>(App());
        sound->Parse(parsed.definition, false);
        return sound;
    }
    // Regions of the test, inserted into the sound.
    void AddRegions(RMEnvSound& sound, const std::vector<RegionSpec>& specs)
    {
        for (const RegionSpec& spec : specs)
        {
            m_regions.push_back(MakeRegion(spec));
            // The sound gets a plain pointer and the vector keeps the ownership. Growth of the
            // vector moves the unique_ptrs but not the regions, so pointers handed out earlier
            // stay valid. The index is the region's place in the vector, counted over all calls in
            // the test.
            sound.AddRegion(m_regions.back().get(), static_cast<uint32_t>(m_regions.size() - 1));
        }
    }
    // A shared group "g" of one 2-second tone, loaded: full level up to distance 0, -80 dB from 10.
    void LoadToneGroup()
    {
        WriteTone("sounds/tone.wav", 2000);
        WriteFile("resources/sounds/SoundsGroups.xnt",
                  "<?xml version=\"1.0\"?>\n<soundgroupcache><soundgroup name=\"g\"><custrolloff "
                  "type=\"vector2d\">10, -80</custrolloff><sound wildcard=\"false\"><file>sounds\\tone.wav</file>"
                  "</sound></soundgroup></soundgroupcache>\n");
        Designer().LoadSoundGroups(false);
        RMSoundGroup* group = Designer().FindSoundGroup("g").Get();
        // A failed ASSERT returns from this helper only, which is why the helper returns void. The
        // calling test goes on after it.
        ASSERT_NE(nullptr, group);
        // The group lists one file, so exactly one sound must be cached.
        ASSERT_EQ(1u, group->CacheAll());
        MarkAllCached(*group);
    }
    // The level of the next 100 ms relative to a sine of the tone's amplitude, so 0 dB is the tone
    // at full level. The call renders a frame itself and so moves time on. Silence gives the
    // logarithm of 0, minus infinity, which still passes a "less than" check.
    double HeardDecibels()
    {
        const MixedSound mixed = Frame(100);
        return 20.0 * std::log10(mixed.Level(0, 256, mixed.GetFrames()) / SineLevel(Amplitude));
    }

    // Owns the regions that the sounds point to. As a member of the fixture it outlives a sound
    // declared in a test body, so no sound is left with a dangling region.
    std::vector<std::unique_ptr<RMEnvSoundRegion>> m_regions;
};

// A sound searched up to height 500 with a maximum distance of 20.
constexpr const char* SearchedSound = "<envsound name=\"surf\"><maxdist>20</maxdist><layer layertype=\"looping\">"
                                      "<altrolloff type=\"vector2d\">500, -1</altrolloff></layer></envsound>";

// One listener situation and the point and distance expected from it. Cases without a region in
// reach expect the zero vector and NoDistance.
struct PositionCase
{
    const char* name;
    std::vector<RegionSpec> regions;
    float cameraHeight;
    VX5Vector target;
    float distance;
};

class RMEnvSoundPosition : public RMEnvSoundTest, public ::testing::WithParamInterface<PositionCase>
{
};

TEST_P(RMEnvSoundPosition, ShouldAimAtTheWeightedRegionsNearTheListener)
{
    std::unique_ptr<RMEnvSound> sound = Parse(SearchedSound);
    // The limit comes from the only rolloff point of the layer, 500, and not from a key of its
    // own. The camera heights of the cases, 100 and 500, are chosen against it.
    ASSERT_FLOAT_EQ(500.0f, sound->GetMaxAltitude());
    AddRegions(*sound, GetParam().regions);
    // The listener at (1000, 1000) looks along +u; a frame of 0 ms leaves the sound's point.
    sound->UpdatePosition(VX5Vector(1000.0f, 1000.0f), VX5Vector(1.0f, 0.0f), GetParam().cameraHeight, 0.0f);
    // The target is a quotient of weighted sums near 1000, so a small absolute tolerance takes up
    // the float rounding.
    EXPECT_NEAR(GetParam().target.x, sound->GetTargetPoint().x, 1e-3f);
    EXPECT_NEAR(GetParam().target.y, sound->GetTargetPoint().y, 1e-3f);
    EXPECT_FLOAT_EQ(GetParam().distance, sound->GetDistance());
}

// Weights (maximum distance - edge distance)^3 x max(facing + 1, 0.75), the closest edge points.
const float AheadBehind = (1010.0f * 2.0f + 990.0f * 0.75f) / 2.75f;
// The regions lie to the sides, so their facing is 0 and their factor 1. Edge distances of 10 and
// 5 give (20 - 10)^3 = 1000 and (20 - 5)^3 = 3375; both are written five times as large here,
// which cancels in the quotient. The mean is about 998.43, pulled towards the nearer edge at 995.
const float NearFarV = (1010.0f * 5000.0f + 995.0f * 16875.0f) / 21875.0f;
// The distance is blended with the same weights as the point: about 6.14, not the 5 of the nearest
// edge.
const float NearFarDistance = (5000.0f * 10.0f + 16875.0f * 5.0f) / 21875.0f;

// The cases mark the limits of the search. An edge at 1025 - 5 = 1020 is exactly 20 away, weighs
// (20 - 20)^3 = 0 and counts as nothing. The large regions have an edge 5 away and the listener
// inside, yet are not found, since their centres lie 100 and 300 away. A camera exactly at 500 no
// longer searches, so that limit is exclusive.
INSTANTIATE_TEST_SUITE_P(
    Regions, RMEnvSoundPosition,
    ::testing::Values(
        PositionCase{"InsideARegion", {{1002.0f, 1000.0f, 10.0f}}, 100.0f, VX5Vector(1000.0f, 1000.0f), 0.0f},
        PositionCase{"NothingInReach", {{1100.0f, 1100.0f, 5.0f}}, 100.0f, VX5Vector(), RMEnvSound::NoDistance},
        PositionCase{"EdgeAtTheMaximumDistance", {{1025.0f, 1000.0f, 5.0f}}, 100.0f, VX5Vector(), RMEnvSound::NoDistance},
        PositionCase{"BehindWeighsLessThanAhead", {{1015.0f, 1000.0f, 5.0f}, {985.0f, 1000.0f, 5.0f}}, 100.0f,
                     VX5Vector(AheadBehind, 1000.0f), 10.0f},
        PositionCase{"TwoRegionsWeightedMean", {{1000.0f, 1015.0f, 5.0f}, {1000.0f, 985.0f, 10.0f}}, 100.0f,
                     VX5Vector(1000.0f, NearFarV), NearFarDistance},
        PositionCase{"LargeRegionOutsideTheSearchSquare", {{1000.0f, 1100.0f, 95.0f}, {1000.0f, 1300.0f, 400.0f}},
                     100.0f, VX5Vector(), RMEnvSound::NoDistance},
        PositionCase{"CameraAtTheMaximumAltitude", {{1000.0f, 1000.0f, 10.0f}}, 500.0f, VX5Vector(),
                     RMEnvSound::NoDistance}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

TEST_F(RMEnvSoundTest, ShouldClearTheCurrentRegionOnceTheListenerLeavesIt)
{
    std::unique_ptr<RMEnvSound> sound = Parse(SearchedSound);
    AddRegions(*sound, {{1000.0f, 1000.0f, 10.0f}});
    // Height 100 lies below the limit of 500, so this update searches and makes the region
    // current; the later ones at 600 do not search.
    sound->UpdatePosition(VX5Vector(1000.0f, 1000.0f), VX5Vector(1.0f, 0.0f), 100.0f, 0.0f);
    EXPECT_EQ(m_regions[0].get(), sound->GetCurrentRegion());
    // Above the search the listener keeps a region it is still in.
    sound->UpdatePosition(VX5Vector(1005.0f, 1000.0f), VX5Vector(1.0f, 0.0f), 600.0f, 0.0f);
    // The point (1005, 1000) is 5 from the centre of a region with radius 10, so the region is
    // kept and the distance stays 0.
    EXPECT_EQ(m_regions[0].get(), sound->GetCurrentRegion());
    EXPECT_EQ(0.0f, sound->GetDistance());
    sound->UpdatePosition(VX5Vector(1040.0f, 1000.0f), VX5Vector(1.0f, 0.0f), 600.0f, 0.0f);
    // At 40 from the centre the listener is out of the region, and without a search nothing can
    // replace it: both the region and the distance are reset.
    EXPECT_EQ(nullptr, sound->GetCurrentRegion());
    EXPECT_EQ(RMEnvSound::NoDistance, sound->GetDistance());
}

TEST_F(RMEnvSoundTest, ShouldSmoothThePointWithoutOvershooting)
{
    // A global sound needs no regions, as its target is the listener itself. That leaves the
    // smoothing as the only thing that moves the current point.
    std::unique_ptr<RMEnvSound> sound = Parse("<envsound name=\"wind\"><global>true</global></envsound>");
    sound->UpdatePosition(VX5Vector(1000.0f, 0.0f), VX5Vector(1.0f, 0.0f), 100.0f, 1.0f);
    EXPECT_EQ(0.0f, sound->GetDistance()) << "a global sound is heard everywhere";
    EXPECT_NEAR(4.0f, sound->GetCurrentPoint().x, 1e-4f) << "1000 / 250 in one millisecond";
    // A frame of a million milliseconds would give a step of 1e6 / 250 = 4000 times the gap, so
    // the step has to be limited to the gap.
    sound->UpdatePosition(VX5Vector(1000.0f, 0.0f), VX5Vector(1.0f, 0.0f), 100.0f, 1e6f);
    EXPECT_FLOAT_EQ(1000.0f, sound->GetCurrentPoint().x) << "never past the target";
    // The gap of 0.05 lies below the threshold, so even a frame of a whole second must not move
    // the point.
    sound->SetCurrentPoint(VX5Vector(999.95f, 0.0f));
    sound->UpdatePosition(VX5Vector(1000.0f, 0.0f), VX5Vector(1.0f, 0.0f), 100.0f, 1000.0f);
    EXPECT_FLOAT_EQ(999.95f, sound->GetCurrentPoint().x) << "closer than 0.1 stays";
}

TEST_F(RMEnvSoundTest, ShouldRefuseARegionOutsideTheMap)
{
    std::unique_ptr<RMEnvSound> sound = Parse(SearchedSound);
    // The region is added by hand and not through AddRegions, which would pass index 0. The
    // message has to carry the index given to AddRegion, here 3. Only u is out of range; v = 10 is
    // valid.
    m_regions.push_back(MakeRegion({2500.0f, 10.0f, 5.0f}));
    EXPECT_EQ("Environment sound region 3 of 'surf' lies outside 0 to 2000.",
              ErrorOf([&] { sound->AddRegion(m_regions.back().get(), 3); }));
}

// A listener height and the level in dB expected from the rolloff at that height.
struct AltitudeCase
{
    float height;
    float decibels;
};

TEST_F(RMEnvSoundTest, ShouldInterpolateTheAltitudeRolloff)
{
    std::unique_ptr<RMEnvSound> sound =
        Parse("<envsound name=\"surf\"><layer layertype=\"looping\"><altrolloff type=\"vector2d\">100, -6</altrolloff>"
              "<altrolloff type=\"vector2d\">300, -20</altrolloff></layer><layer layertype=\"periodic\"/></envsound>");
    ASSERT_EQ(2u, sound->GetLayers().size());
    // The highest rolloff point over the layers decides; the periodic layer has no points and does
    // not lower it.
    EXPECT_FLOAT_EQ(300.0f, sound->GetMaxAltitude());
    // Below the first point the curve starts from 0 dB at height 0, so 50 gives half of -6. Height
    // 200 is midway between the points: (-6 - 20) / 2 = -13. Above the last point its level holds,
    // so 500 gives -20.
    for (const AltitudeCase& test : {AltitudeCase{50.0f, -3.0f}, AltitudeCase{200.0f, -13.0f}, AltitudeCase{500.0f, -20.0f}})
        EXPECT_FLOAT_EQ(test.decibels, sound->GetLayers()[0]->GetAltRolloff(test.height)) << "at " << test.height;
    EXPECT_FLOAT_EQ(0.0f, sound->GetLayers()[1]->GetAltRolloff(200.0f)) << "no points";
    // The present height: the listener above the ground the designer keeps (0 here).
    m_manager->SetListener(VX5Vector3D(0.0f, 200.0f, 0.0f), VX5Vector3D(), VX5Vector3D(0.0f, 0.0f, 1.0f),
                           VX5Vector3D(0.0f, 1.0f, 0.0f));
    // A height of -1 asks for the present one. The listener was placed 200 up, so the result
    // equals that of the explicit 200 above.
    EXPECT_FLOAT_EQ(-13.0f, sound->GetLayers()[0]->GetAltRolloff(-1.0f));
}

TEST_F(RMEnvSoundTest, ShouldReadTheLayerKeys)
{
    // The XML mixes the cases to tell apart: a type and a detail level in capitals, a season list
    // with an extra word, an unknown layer type in the middle, and a last layer that leaves most
    // keys out to show the defaults.
    std::unique_ptr<RMEnvSound> sound = Parse(
        "<envsound name=\"birds\"><colour>0.1 0.2 0.3 1</colour><maxdist>15</maxdist>"
        "<layer layertype=\"PERIODIC\"><mindetaillevel>HIGH</mindetaillevel><pos>3d</pos><minperiod>4000</minperiod>"
        "<maxperiod>9000</maxperiod><flags type=\"stringlist\">spring, winter, autumn</flags></layer>"
        "<layer layertype=\"echo\"/><layer layertype=\"looping\"><fadeinrate>5</fadeinrate></layer></envsound>");
    EXPECT_EQ("birds", sound->GetName());
    EXPECT_FLOAT_EQ(15.0f, sound->GetMaxDistance());
    EXPECT_FLOAT_EQ(0.2f, sound->GetColour()[1]);
    // The skipped layer leaves no gap, so the looping layer, third in the XML, is found at index
    // 1.
    ASSERT_EQ(2u, sound->GetLayers().size()) << "an unknown layer type is skipped";
    const auto* periodic = dynamic_cast<const RMEnvSoundPeriodicLayer*>(sound->GetLayers()[0].get());
    ASSERT_NE(nullptr, periodic);
    EXPECT_EQ(2, periodic->GetMinDetailLevel());
    EXPECT_TRUE(periodic->IsPositional());
    EXPECT_EQ(4000u, periodic->GetMinPeriod());
    EXPECT_EQ(9000u, periodic->GetMaxPeriod());
    // The word "autumn" in the list adds no bit and raises no error; only spring and winter are
    // set.
    EXPECT_EQ(RMEnvSoundLayerBase::SeasonSpring | RMEnvSoundLayerBase::SeasonWinter, periodic->GetSeasons());
    const auto* looping = dynamic_cast<const RMEnvSoundLoopingLayer*>(sound->GetLayers()[1].get());
    ASSERT_NE(nullptr, looping);
    EXPECT_FLOAT_EQ(5.0f, looping->GetFadeInRate());
    // Only the fade-in rate was given; the fade-out rate keeps its default of 20, and the detail
    // level below its default of 1.
    EXPECT_FLOAT_EQ(20.0f, looping->GetFadeOutRate());
    EXPECT_EQ(1, looping->GetMinDetailLevel());
    EXPECT_FALSE(looping->IsPositional());

    // Changing the setting alone does not reach the layers, so UpdateLayerDetail has to follow. A
    // layer is on when its minimum is not above the setting: 2 > 1 turns the periodic layer off, 1
    // keeps the looping one on.
    App()->GetSettings().advancedSoundDetail = RMSettings::AdvancedSoundDetail(1);
    sound->UpdateLayerDetail();
    EXPECT_FALSE(periodic->IsEnabled()) << "a high-detail layer is silent at detail 1";
    EXPECT_TRUE(looping->IsEnabled());
}

// A name for the test, the faulty layer element and the exact error text it must raise.
struct BadLayerCase
{
    const char* name;
    const char* layer;
    const char* error;
};

class RMEnvSoundBadLayer : public RMEnvSoundTest, public ::testing::WithParamInterface<BadLayerCase>
{
};

// The layer is wrapped in a sound named "surf", the name that several of the expected messages
// carry. The whole text is compared, so a changed wording in the parser fails here.
TEST_P(RMEnvSoundBadLayer, ShouldFailTheLoadNamingTheKey)
{
    const std::string xml = std::string("<envsound name=\"surf\">") + GetParam().layer + "</envsound>";
    // The designer the layers find their groups through, without groups.
    Designer();
    EXPECT_EQ(GetParam().error, ErrorOf([&] { Parse(xml); }));
}

// Unlike an unknown layer type, which is skipped, these faults stop the load. The value 1e39 is a
// well-formed number but lies beyond the largest float, about 3.4e38, so it counts as not finite.
INSTANTIATE_TEST_SUITE_P(
    Keys, RMEnvSoundBadLayer,
    ::testing::Values(
        BadLayerCase{"DetailLevel", "<layer layertype=\"looping\"><mindetaillevel>medium</mindetaillevel></layer>",
                     "Uknown sound detail level when parsing env sound layer: medium"},
        BadLayerCase{"NegativePeriod", "<layer layertype=\"periodic\"><minperiod>-5</minperiod></layer>",
                     "Environment sound 'surf': the value of 'minperiod' is negative."},
        BadLayerCase{"FallingHeights",
                     "<layer layertype=\"looping\"><altrolloff type=\"vector2d\">300, -20</altrolloff>"
                     "<altrolloff type=\"vector2d\">100, -6</altrolloff></layer>",
                     "Environment sound 'surf': the heights of 'altrolloff' must rise."},
        BadLayerCase{"NotANumber", "<layer layertype=\"looping\"><fadeinrate>1e39</fadeinrate></layer>",
                     "Environment sound 'surf': the value of 'fadeinrate' is not a finite number."},
        BadLayerCase{"UnknownGroup", "<layer layertype=\"looping\"><soundgroup name=\"nowhere\"/></layer>",
                     "Sound Group not found: nowhere"}),
    [](const ::testing::TestParamInfo<BadLayerCase>& info) { return std::string(info.param.name); });

TEST_F(RMEnvSoundTest, ShouldReadRegionRecordsOfBothLayouts)
{
    RMMapStream circle(CircleRecord({660.5f, 700.25f, 12.0f}, 2, "surf"));
    RMEnvSoundRegion region;
    // Version 28 selects the circle layout and 27, used further down, the older polygon layout.
    region.Read(circle.Reader(), 28);
    EXPECT_FLOAT_EQ(660.5f, region.GetCentre().x);
    EXPECT_FLOAT_EQ(700.25f, region.GetCentre().y);
    EXPECT_FLOAT_EQ(12.0f, region.GetRadius());
    EXPECT_EQ(2u, region.GetSoundIndex());
    EXPECT_EQ("surf", region.GetName());
    // 711 - 700.25 = 10.75 lies within the radius of 12, while 712.25 is exactly 12 away and so
    // already outside.
    EXPECT_TRUE(region.Contains(VX5Vector(660.5f, 711.0f)));
    EXPECT_FALSE(region.Contains(VX5Vector(660.5f, 712.25f))) << "the edge is outside";
    EXPECT_FLOAT_EQ(712.25f, region.GetClosestEdgePoint(VX5Vector(660.5f, 800.0f)).y);
    // From the centre there is no direction towards an edge, so the point comes back unchanged
    // instead of through a division by a zero length.
    EXPECT_FLOAT_EQ(700.25f, region.GetClosestEdgePoint(region.GetCentre()).y) << "the centre for the centre";

    RMMapBytes old;
    // An older record with a count of 2 and two points, then three floats and a byte. The last
    // byte, 0xEE, does not belong to it: it shows whether the reader stops where the record ends.
    old.U8(2).Point(1.0f, 2.0f).Point(3.0f, 4.0f).F32(5.0f).F32(6.0f).F32(7.0f).U8(1).U8(0xEE);
    RMMapStream polygon(old.Bytes());
    RMEnvSoundRegion dropped;
    dropped.Read(polygon.Reader(), 27);
    // The old record is consumed but not kept. The position still has to be exact, because the
    // next record in a stream would be read from there; the region itself stays at its empty
    // values.
    EXPECT_EQ(old.Bytes().size() - 1, polygon.Position()) << "the whole record, and no more";
    EXPECT_FLOAT_EQ(0.0f, dropped.GetCentre().x);
    EXPECT_FLOAT_EQ(0.0f, dropped.GetRadius());
    EXPECT_EQ(0u, dropped.GetSoundIndex());
    EXPECT_TRUE(dropped.GetName().empty());
}

TEST_F(RMEnvSoundTest, ShouldPlayALoopingLayerInsideARegionAndReleaseItOutside)
{
    LoadToneGroup();
    // The rolloff point "1000, 0" takes nothing off the level but lets the search run below a
    // height of 1000. The high fade rates let the level arrive within a few frames.
    std::unique_ptr<RMEnvSound> sound =
        Parse("<envsound name=\"surf\"><layer layertype=\"looping\"><soundgroup name=\"g\"/><fadeinrate>400</fadeinrate>"
              "<fadeoutrate>400</fadeoutrate><altrolloff type=\"vector2d\">1000, 0</altrolloff></layer></envsound>");
    AddRegions(*sound, {{1000.0f, 1000.0f, 10.0f}});
    RMEnvSoundLayerBase& layer = *sound->GetLayers()[0];
    // The position comes first, since the layer's Think works from the distance that the update
    // sets. This lambda renders nothing; sound and time move on only through the fixture's Frame.
    auto frame = [&](float x) {
        sound->UpdatePosition(VX5Vector(x, 1000.0f), VX5Vector(1.0f, 0.0f), 0.0f, 100.0f);
        layer.Think(100.0f);
    };
    frame(1000.0f);
    ASSERT_NE(nullptr, layer.GetHandle());
    for (int k = 0; k < 3; ++k)
    {
        Frame(100);
        frame(1000.0f);
    }
    EXPECT_NEAR(0.0, HeardDecibels(), 1.0) << "the group's full level inside the region";
    // At 1500 the region's edge is 490 away, far beyond reach. The layer is updated before each
    // rendered frame, so its falling level is applied to the sound that follows.
    for (int k = 0; k < 3; ++k)
    {
        frame(1500.0f);
        Frame(100);
    }
    EXPECT_EQ(nullptr, layer.GetHandle()) << "released once its level fell below -40 dB";
    // The layer has let go of its handle, but the manager still needs updates of its own before
    // the handle leaves its list.
    Frame(100);
    Frame(100);
    EXPECT_TRUE(m_manager->GetHandles().empty());
    EXPECT_LT(HeardDecibels(), -60.0);
}

TEST_F(RMEnvSoundTest, ShouldScheduleAPeriodicSoundTheMinimumPeriodAhead)
{
    LoadToneGroup();
    // Equal minimum and maximum periods take the chance out of the schedule, so exact times can be
    // compared.
    std::unique_ptr<RMEnvSound> sound =
        Parse("<envsound name=\"birds\"><global>true</global><layer layertype=\"periodic\"><soundgroup name=\"g\"/>"
              "<minperiod>5000</minperiod><maxperiod>5000</maxperiod></layer></envsound>");
    // The sound is global, so this update puts it at distance 0 without a region.
    sound->UpdatePosition(VX5Vector(1000.0f, 1000.0f), VX5Vector(1.0f, 0.0f), 0.0f, 0.0f);
    RMEnvSoundLayerBase& layer = *sound->GetLayers()[0];
    layer.Think(16.0f);
    ASSERT_NE(nullptr, layer.GetHandle());
    ASSERT_NE(nullptr, layer.GetHandle()->GetFrontAction());
    EXPECT_EQ(m_manager->GetTime() + 5000, layer.GetHandle()->GetFrontAction()->GetTime());
    // The start time serves to tell the first play from the next one, as the layer may go on using
    // the same handle.
    const uint32_t first = layer.GetHandle()->GetFrontAction()->GetTime();
    // While it waits and plays (2 s), nothing more is scheduled.
    const VX5SoundActionBase* next = nullptr;
    // Eighty frames are 8 s, enough for the 5 s of waiting and the 2 s of tone. The bound ends the
    // loop if nothing more is ever scheduled.
    for (int k = 0; k < 80 && next == nullptr; ++k)
    {
        Frame(100);
        layer.Think(100.0f);
        // The handle may be gone or have no action left between two plays, so both are checked
        // before the time is read.
        const VX5SoundActionBase* front = layer.GetHandle() != nullptr ? layer.GetHandle()->GetFrontAction() : nullptr;
        if (front != nullptr && front->GetTime() != first)
            next = front;
    }
    ASSERT_NE(nullptr, next) << "the next sound once the first has ended";
    // The new period counts from the moment the layer finds the first sound ended, not from that
    // sound's start.
    EXPECT_EQ(m_manager->GetTime() + 5000, next->GetTime());
    EXPECT_GE(next->GetTime(), first + 2000 + 5000);
}
} // namespace
