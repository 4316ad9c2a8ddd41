// Tests of the music composer: its file, the odds and the grid, the traced scenarios of intensity and section changes, fills, and the music level heard through the loopback device.
#include "game/sound/RMMusicComposer.h"
#include "game/sound/RMSoundDesignTestSupport.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/Sound/VX5SoundActionBase.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Collects the debugger output while it lives.
class TraceCapture
{
public:
    // The sink holds a pointer to this object, so the object must stay in place while it is
    // installed. It is set in the body, when m_lines already exists to take the first line.
    TraceCapture()
    {
        m_previous = PlatformSetDebugSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    // Puts the earlier sink back before the members go, so no line can reach a destroyed list.
    ~TraceCapture() { PlatformSetDebugSink(m_previous); }
    // Hands out the lines gathered since the last call and leaves the list empty. Tests call it
    // once just to drop the lines of their preparation.
    std::vector<std::string> Take()
    {
        std::vector<std::string> lines;
        lines.swap(m_lines);
        return lines;
    }

private:
    PlatformDebugSink m_previous;
    std::vector<std::string> m_lines;
};

// Section "A" (and "B") with a theme and a percussion segment of 8 s at High, a Low percussion,
// a universal fill; High wants one High theme and one High percussion layer, Low one Low
// percussion layer.
std::string ComposerXML(const std::string& loopLength = "32000")
{
    // The odds "0, 1" give no layer the weight 0 and one layer the weight 1, so the number of
    // layers is certain and the tests need not allow for chance. Section "B" leaves its loop
    // length and its theme's duration out to show the defaults. The second composition for Low is
    // there to be ignored.
    return "<composer>"
           "<section name=\"A\"><looplength>" + loopLength +
           "</looplength><intensity name=\"High\"><theme><file>music\\theme.wav</file><duration>8000</duration></theme>"
           "<percussion><file>music\\perc.wav</file><duration>8000</duration></percussion></intensity>"
           "<intensity name=\"Low\"><percussion><file>music\\low.wav</file><duration>8000</duration></percussion></intensity>"
           "</section>"
           "<section name=\"B\"><intensity name=\"High\"><theme><file>music\\btheme.wav</file></theme></intensity></section>"
           "<universal><intensity name=\"Low\"><fill><file>music\\fill.wav</file><duration>8000</duration></fill></intensity></universal>"
           "<composition intensity=\"High\"><numthemelayers intensity=\"High\">0, 1</numthemelayers>"
           "<numpercussionlayers intensity=\"High\">0, 1</numpercussionlayers>"
           "<filltiming intensity=\"Low\">16 128</filltiming></composition>"
           "<composition intensity=\"Low\"><numpercussionlayers intensity=\"Low\">0, 1</numpercussionlayers>"
           "<filltiming intensity=\"Low\">16 128</filltiming></composition>"
           "<composition intensity=\"Low\"><numthemelayers intensity=\"High\">0, 1</numthemelayers></composition>"
           "</composer>";
}

// Base of the composer tests: real sound files, a composer parsed from XML, and time that moves
// only when a test runs it.
class RMMusicComposerTest : public RMSoundDesignFixture
{
protected:
    void SetUp() override
    {
        RMSoundDesignFixture::SetUp();
        // A fixed seed makes the composer's random draws the same in each run. The base fixture
        // has to be set up first, as the files below are written into what it prepares.
        VX5SRand(7);
        for (const char* name : {"theme", "perc", "low", "btheme", "fill"})
            WriteTone(std::string("music/") + name + ".wav", 8000);
    }
    // The parsed definition is kept in the fixture, so it outlives this call; a further Load
    // replaces it. The composer works with the fixture's designer.
    std::unique_ptr<RMMusicComposer> Load(const std::string& xml)
    {
        m_parsed = ParseDefinition(App(), xml);
        auto composer = std::make_unique<RMMusicComposer>(&Designer());
        composer->Parse(m_parsed.definition);
        return composer;
    }
    // Milliseconds of sound, then the composer's and the manager's updates.
    void Run(RMMusicComposer& composer, uint32_t milliseconds, uint32_t frame = 100)
    {
        // Runs whole frames: 250 ms in frames of 100 become 300 ms. Tests that compare exact times
        // therefore ask for multiples of the frame.
        for (uint32_t done = 0; done < milliseconds; done += frame)
        {
            // The order matters: the clock moves, the device renders the same span, the manager
            // takes up the new time, and the composer goes last so that it decides by the updated
            // sound clock.
            m_clock.Advance(frame);
            RenderFrames(*m_device, Rate * frame / 1000);
            m_manager->Think(static_cast<float>(frame));
            composer.Think(static_cast<float>(frame));
        }
    }
    // Section "A" current at the start of a loop, at the intensity.
    std::unique_ptr<RMMusicComposer> StartInA(int32_t intensity, const std::string& loopLength = "32000")
    {
        std::unique_ptr<RMMusicComposer> composer = Load(ComposerXML(loopLength));
        // Both are set before the first update, so the whole first loop runs with them pending or
        // in force.
        composer->SetIntensity(intensity);
        composer->SetSection("A");
        // A section becomes current at the end of the first loop, which has the default length.
        Run(*composer, 32000);
        // A helper that returns a value cannot use ASSERT, so a failure is recorded here and the
        // test goes on.
        EXPECT_EQ(composer->FindSection("A"), composer->GetCurrentSection());
        return composer;
    }
    // The first segment of a kind and intensity in section "A". The list must not be empty, which
    // holds for the segments that ComposerXML defines there.
    const RMMusicSegment& Segment(RMMusicComposer& composer, int32_t kind, int32_t intensity)
    {
        return *composer.FindSection("A")->GetSegments(kind, intensity).front();
    }

    ParsedDefinition m_parsed;
    TraceCapture m_trace;
};

TEST_F(RMMusicComposerTest, ShouldNameIntensities)
{
    // Case does not matter in a name. An unknown or empty name gives 0, the same as "Off", rather
    // than an error.
    for (const auto& [name, intensity] : std::vector<std::pair<std::string, int32_t>>{
             {"Calm", 1}, {"low", 2}, {"MID", 3}, {"High", 4}, {"Off", 0}, {"loud", 0}, {"", 0}})
        EXPECT_EQ(intensity, RMMusicComposer::IntensityFromName(name)) << name;
}

TEST_F(RMMusicComposerTest, ShouldMakeTheOddsCumulative)
{
    // The weights 1, 2, 1 add up to 4 and become 0.25, 0.75 and 1. A sum of 0 cannot be divided
    // by, so two zeros share the chance equally: 0.5 and 1. An empty list stays empty.
    for (const auto& [odds, cumulative] : std::vector<std::pair<std::vector<float>, std::vector<float>>>{
             {{1.0f, 2.0f, 1.0f}, {0.25f, 0.75f, 1.0f}}, {{0.0f, 0.0f}, {0.5f, 1.0f}}, {{}, {}}})
    {
        std::vector<float> list = odds;
        RMMusicComposition::MakeCumulative(list);
        ASSERT_EQ(cumulative.size(), list.size());
        for (size_t k = 0; k < list.size(); ++k)
            EXPECT_FLOAT_EQ(cumulative[k], list[k]);
    }
}

TEST_F(RMMusicComposerTest, ShouldReadTheFileWithItsDefaults)
{
    std::unique_ptr<RMMusicComposer> composer = Load(ComposerXML());
    ASSERT_EQ(2u, composer->GetSections().size());
    // The section is named "B" in the file, so this lookup also shows that case is ignored.
    const RMMusicSection& b = *composer->FindSection("b");
    EXPECT_EQ(32000u, b.GetLoopLength());
    EXPECT_FLOAT_EQ(64.0f, b.GetAverageThemeChangeTime());
    EXPECT_FLOAT_EQ(32.0f, b.GetAveragePercussionChangeTime());
    // A segment without a duration element reports 0; the length of its sound file is not filled
    // in at this point.
    EXPECT_EQ(0u, b.GetSegments(RMMusicSegmentTheme, RMMusicIntensityHigh).front()->GetDuration());
    ASSERT_NE(nullptr, composer->GetUniversalSection());
    EXPECT_EQ(1u, composer->GetUniversalSection()->GetSegments(RMMusicSegmentFill, RMMusicIntensityLow).size());
    const RMMusicComposition* low = composer->GetComposition(RMMusicIntensityLow);
    ASSERT_NE(nullptr, low);
    // The file holds a later Low composition with theme odds. They must not be merged into the
    // first one, whose theme odds stay empty.
    EXPECT_TRUE(low->GetOdds(RMMusicSegmentTheme, RMMusicIntensityHigh).empty()) << "only the first composition counts";
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f}), low->GetOdds(RMMusicSegmentPercussion, RMMusicIntensityLow));
    EXPECT_EQ(RMMusicIntensityLow, low->GetFillIntensity());
    // The file has no composition for Mid, and asking for it gives null rather than a neighbouring
    // one.
    EXPECT_EQ(nullptr, composer->GetComposition(RMMusicIntensityMid));
    EXPECT_EQ(composer->GetLoopStart(), m_manager->GetTime()) << "the loop starts at the sound clock";
}

// A text of the valid file, its faulty replacement and the exact error expected. Changing one
// place keeps the rest of the file valid, so the error can only come from there.
struct BadFileCase
{
    const char* name;
    std::string from;
    std::string to;
    const char* error;
};

class RMMusicComposerBadFile : public RMMusicComposerTest, public ::testing::WithParamInterface<BadFileCase>
{
};

TEST_P(RMMusicComposerBadFile, ShouldFailNamingWhereAndTheKey)
{
    std::string xml = ComposerXML();
    // The first match is the one replaced. This is why "16 128", which occurs in two compositions,
    // leads to an error naming 'High'.
    const size_t at = xml.find(GetParam().from);
    // Stops the test when ComposerXML no longer holds the text; replacing at npos would throw.
    ASSERT_NE(std::string::npos, at);
    xml.replace(at, GetParam().from.size(), GetParam().to);
    EXPECT_EQ(GetParam().error, ErrorOf([&] { Load(xml); }));
}

// A maximum equal to the minimum is refused too, so the range can never be empty. The text "inf"
// is read as a number but is not finite. A fault in a segment is reported with both its section
// and its file.
INSTANTIATE_TEST_SUITE_P(
    Keys, RMMusicComposerBadFile,
    ::testing::Values(
        BadFileCase{"FillMaximumNotAboveMinimum", "16 128", "16 16",
                    "Music composer: composition 'High': the maximum of 'filltiming' must lie above its minimum."},
        BadFileCase{"NegativeLoopLength", "<looplength>32000", "<looplength>-1",
                    "Music composer: section 'A': the value of 'looplength' is negative."},
        BadFileCase{"NegativeDuration", "theme.wav</file><duration>8000", "theme.wav</file><duration>-8000",
                    "Music composer: section 'A', segment 'music\\theme.wav': the value of 'duration' is negative."},
        BadFileCase{"OddsNotANumber", ">0, 1</numthemelayers>", ">0, inf</numthemelayers>",
                    "Music composer: composition 'High': the value of 'numthemelayers' is not a finite number."}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(RMMusicComposerTest, ShouldKeepSegmentsOnTheGrid)
{
    std::unique_ptr<RMMusicComposer> composer = Load(ComposerXML());
    const RMMusicSegment& theme = Segment(*composer, RMMusicSegmentTheme, RMMusicIntensityHigh);
    // The grid runs from the loop start in steps of the segment's 8 s, so the expected times are
    // offsets from it and not bare clock values.
    const uint32_t start = composer->GetLoopStart();
    EXPECT_EQ(start + 16030, theme.GetNextStart(start + 16030)) << "30 ms past a boundary counts as now";
    // At 51 ms past the boundary the start is missed and the next one is 16000 + 8000. With the 30
    // ms case above, this places the tolerance between the two.
    EXPECT_EQ(start + 24000, theme.GetNextStart(start + 16051));
    // One millisecond before the boundary at 24000 the previous start is still 16000: the time is
    // rounded down, without a tolerance.
    EXPECT_EQ(start + 16000, theme.GetPreviousStart(start + 23999));
}

TEST_F(RMMusicComposerTest, ShouldFadeInPercussionAndScheduleThemesWhenTheIntensityRisesMidLoop)
{
    std::unique_ptr<RMMusicComposer> composer = StartInA(RMMusicIntensityLow);
    const uint32_t loopStart = composer->GetLoopStart();
    // 12 s into the loop lies midway between the grid points at 8 s and 16 s, so starting at once,
    // at the last point and at the next point give different times.
    Run(*composer, 12000);
    m_trace.Take();
    composer->SetIntensity(RMMusicIntensityHigh);
    Run(*composer, 100);
    const uint32_t now = m_manager->GetTime();
    // The change is seen about 12.1 s into the loop. The grid point at 16 s is then only 3.9 s
    // ahead, less than the 4 s needed, so the fade runs until 24 s.
    EXPECT_EQ((std::vector<std::string>{"*** Changing Intensity: High\n",
                                        "Fading Segment from " + std::to_string(now) + " till " +
                                            std::to_string(loopStart + 24000) + ", music\\low.wav\n"}),
              m_trace.Take())
        << "the Low layer that High does not want leaves at a grid point at least 4 s ahead";
    const RMMusicSegment& percussion = Segment(*composer, RMMusicSegmentPercussion, RMMusicIntensityHigh);
    // Only the new percussion is managed: the Low layer is already on its way out, and the theme
    // is scheduled but has not begun.
    ASSERT_EQ(1u, composer->GetManagedSegments().size());
    EXPECT_EQ(&percussion, composer->GetManagedSegments().front());
    EXPECT_TRUE(percussion.GetHandle()->IsPlaying(true)) << "faded in at once";
    // The start time is the grid point before the change, although the layer is first heard some 4
    // s later. It enters in the middle of its segment and so stays in step with the others.
    EXPECT_EQ(loopStart + 8000, percussion.startTime) << "in time with the grid";
    const RMMusicSegment& theme = Segment(*composer, RMMusicSegmentTheme, RMMusicIntensityHigh);
    ASSERT_NE(nullptr, theme.GetHandle()->GetFrontAction());
    EXPECT_EQ(loopStart + 16000, theme.GetHandle()->GetFrontAction()->GetTime()) << "a theme waits for its grid point";
    Run(*composer, 2000);
    // The volume is in dB, so 0 is the full level.
    EXPECT_FLOAT_EQ(0.0f, percussion.GetHandle()->GetVolume()) << "faded in within 2 s";
    EXPECT_FALSE(composer->SetLoopTime(1000)) << "refused while a layer is managed";
}

TEST_F(RMMusicComposerTest, ShouldChangeTheSectionAtTheLoopEnd)
{
    std::unique_ptr<RMMusicComposer> composer = StartInA(RMMusicIntensityLow);
    composer->SetIntensity(RMMusicIntensityHigh);
    Run(*composer, 100);
    m_trace.Take();
    EXPECT_TRUE(composer->SetSection("B"));
    // An unknown section is refused and leaves the request for "B" in place, as the change further
    // down shows.
    EXPECT_FALSE(composer->SetSection("C"));
    const uint32_t loopEnd = composer->GetLoopStart() + 32000;
    // Runs exactly up to the loop end. The change is expected in the last of these updates,
    // without a frame to spare.
    Run(*composer, loopEnd - m_manager->GetTime());
    const std::vector<std::string> trace = m_trace.Take();
    // Guards the calls to front and back below, which need a list that is not empty.
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ("Changing Section: B\n", trace.front());
    EXPECT_EQ("Segment Stopped: music\\perc.wav\n", trace.back()) << "the managed layers stop at the loop end";
    EXPECT_EQ(composer->FindSection("B"), composer->GetCurrentSection());
    EXPECT_TRUE(composer->GetManagedSegments().empty());
}

TEST_F(RMMusicComposerTest, ShouldEvaluateAShortLoopOnlyOnIntensityChanges)
{
    std::unique_ptr<RMMusicComposer> composer = StartInA(RMMusicIntensityHigh, "4000");
    // A loop of 4 s never reaches its last 8 s: nothing is scheduled at the loop ends.
    const RMMusicSegment& theme = Segment(*composer, RMMusicSegmentTheme, RMMusicIntensityHigh);
    // Four whole loops of 4 s pass, so several loop ends go by without an evaluation.
    Run(*composer, 16000);
    EXPECT_FALSE(theme.GetHandle() != nullptr && theme.GetHandle()->HasActions());
    // Both changes fall between two updates, so the intensity ends where it began. The next frame
    // must evaluate all the same, which ties the evaluation to the change itself and not to a
    // comparison of levels.
    composer->SetIntensity(RMMusicIntensityLow);
    composer->SetIntensity(RMMusicIntensityHigh);
    Run(*composer, 100);
    ASSERT_NE(nullptr, theme.GetHandle());
    EXPECT_TRUE(theme.GetHandle()->HasActions()) << "an intensity change evaluates";
}

TEST_F(RMMusicComposerTest, ShouldIgnoreTheDesignerWhileTheIntensityIsOverridden)
{
    std::unique_ptr<RMMusicComposer> composer = Load(ComposerXML());
    composer->OverrideIntensity(RMMusicComposer::IntensityFromName("mid"));
    // This call must change nothing and write no line, as the trace below lists only two changes.
    // The designer's intensity takes effect only when it is set again after the override has been
    // cleared.
    composer->SetIntensity(RMMusicIntensityHigh);
    EXPECT_EQ(RMMusicIntensityMid, composer->GetIntensity());
    composer->ClearIntensityOverride();
    composer->SetIntensity(RMMusicIntensityHigh);
    EXPECT_EQ((std::vector<std::string>{"*** Changing Intensity: Mid\n", "*** Changing Intensity: High\n"}),
              m_trace.Take());
}

TEST_F(RMMusicComposerTest, ShouldSetTheLoopTime)
{
    std::unique_ptr<RMMusicComposer> composer = Load(ComposerXML());
    // The clock moves without an update of the manager, so the sound clock is 5 ms behind when
    // SetLoopTime is called.
    m_clock.Advance(5);
    ASSERT_TRUE(composer->SetLoopTime(30000));
    // Read after the call on purpose: SetLoopTime has moved the sound clock, and a time taken
    // earlier would be 5 ms short.
    const uint32_t now = m_manager->GetTime();
    EXPECT_EQ(now - 30000, composer->GetLoopStart()) << "the clock is brought up to date first";
    EXPECT_EQ((std::vector<std::string>{"Setting loop time. Cur Time: " + std::to_string(now) +
                                        ", Loop Start: " + std::to_string(now - 30000) + ", Loop Time: 30000\n"}),
              m_trace.Take());
    // The loop start is an unsigned time. A loop time one above the clock would put it before 0,
    // where it would wrap round to a huge value.
    EXPECT_FALSE(composer->SetLoopTime(now + 1)) << "not beyond the clock";
}

TEST_F(RMMusicComposerTest, ShouldLeaveTheMusicSilentWhenTheDeviceGivesNoVoice)
{
    // A sound manager without a device loads sounds but gives them no voice.
    m_device = nullptr;
    // From here m_device is null, so this test cannot use Run, which renders from it, and calls
    // the caching step directly.
    m_manager->Init(App(), nullptr);
    std::unique_ptr<RMMusicComposer> composer = Load(ComposerXML());
    RMMusicSection& section = *composer->FindSection("A");
    // The bound turns a caching that tries the same segment again and again into a failure instead
    // of a hang.
    int steps = 0;
    // Each segment is tried once: the caching ends, and without an error.
    while (section.CacheNextSegment())
        ASSERT_LT(++steps, 100) << "the caching step does not end";
    const RMMusicSegment& theme = Segment(*composer, RMMusicSegmentTheme, RMMusicIntensityHigh);
    EXPECT_TRUE(theme.IsVoiceless());
    EXPECT_EQ(nullptr, theme.GetHandle());
    // A segment without a voice is refused with false and not an error, so the composer can carry
    // on in silence. The const_cast is needed because Segment hands out a const reference.
    EXPECT_FALSE(composer->StartSegment(const_cast<RMMusicSegment*>(&theme), m_manager->GetTime() + 100, true));
}

TEST_F(RMMusicComposerTest, ShouldBringBackASegmentWhosePlayWasDroppedLate)
{
    std::unique_ptr<RMMusicComposer> composer = StartInA(RMMusicIntensityHigh);
    const RMMusicSegment& theme = Segment(*composer, RMMusicSegmentTheme, RMMusicIntensityHigh);
    ASSERT_TRUE(composer->StartSegment(const_cast<RMMusicSegment*>(&theme), m_manager->GetTime() + 100, true));
    // The manager reaches the play 300 ms late: dropped, the handle finished.
    m_clock.Advance(8400);
    m_manager->Think(8400.0f);
    ASSERT_TRUE(theme.GetHandle()->IsFinished());
    // The composer's update has to renew the finished handle. Otherwise the segment would stay
    // finished and could not be chosen for a later layer.
    composer->Think(16.0f);
    EXPECT_FALSE(theme.GetHandle()->IsFinished());
    EXPECT_FALSE(theme.GetHandle()->HasActions()) << "a candidate again";
}

TEST_F(RMMusicComposerTest, ShouldStartFillsAtHalfChanceSeventyTwoSecondsAfterTheLast)
{
    // Several seeds are tried so that one lucky draw cannot pass the test, and each starts with a
    // new composer so that no fill carries over.
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
    {
        std::unique_ptr<RMMusicComposer> composer = StartInA(RMMusicIntensityLow);
        // No fill before the bar at 16 s (a fill started with the loop has ended by then), and
        // no evaluation of the layers, which draws too.
        composer->SetFillTimer(0.0f);
        Run(*composer, 15800);
        // The two frames below add 0.2 s, so the timer reaches 72 s just at the bar. With a fill
        // timing of 16 to 128, 72 lies halfway: (72 - 16) / (128 - 16) = 0.5.
        composer->SetFillTimer(72.0f - 0.2f);
        VX5SRand(seed);
        // Makes the draw that the composer is expected to make, then seeds again so that it gets
        // the same number. This holds only while the decision on the fill is the first draw in
        // these two frames.
        const bool expected = static_cast<float>(VX5Rand() % 1000) / 1000.0f < 0.5f;
        VX5SRand(seed);
        Run(*composer, 200);
        const RMMusicSegment& fill = *composer->GetUniversalSection()->GetSegments(RMMusicSegmentFill, RMMusicIntensityLow).front();
        EXPECT_EQ(expected, fill.GetHandle() != nullptr && fill.GetHandle()->HasActions()) << "seed " << seed;
        // Starting a fill sets the timer back to 0; without one it stays near 72 s. The check
        // would notice a fill that starts without restarting the wait.
        EXPECT_EQ(expected, composer->GetFillTimer() < 1.0f) << "seed " << seed;
    }
}

TEST_F(RMMusicComposerTest, ShouldHearTheMusicFollowTheListenerHeight)
{
    std::unique_ptr<RMMusicComposer> composer = StartInA(RMMusicIntensityLow);
    m_manager->SetListener(VX5Vector3D(0.0f, 10.0f, 0.0f), VX5Vector3D(), VX5Vector3D(0.0f, 0.0f, 1.0f),
                           VX5Vector3D(0.0f, 1.0f, 0.0f));
    // Run is not enough here, because the music level also needs the game time and the designer to
    // move on. Each frame is rendered before the designer's update, so a change of level is heard
    // one frame later.
    auto run = [&](uint32_t milliseconds) {
        MixedSound heard;
        for (uint32_t done = 0; done < milliseconds; done += 100)
        {
            m_clock.Advance(100);
            heard = RenderFrames(*m_device, Rate / 10);
            Game().GetGameTime().Advance(100.0f);
            Designer().Think(100.0f);
            m_manager->Think(100.0f);
            composer->Think(100.0f);
        }
        // Only the last 100 ms are measured, as each frame replaces the one before. The level is
        // relative to the full tone, as in a fixed scale where 0 dB is unchanged.
        return 20.0 * std::log10(heard.Level(0, 256, heard.GetFrames()) / SineLevel(Amplitude));
    };
    // Three seconds let the percussion come in and the level settle for a listener at height 10,
    // before anything is measured.
    run(3000);
    ASSERT_EQ(1u, composer->GetManagedSegments().size()) << "the Low percussion plays";
    EXPECT_NEAR(-15.0, run(100), 1.0);
    m_manager->SetListener(VX5Vector3D(0.0f, 40.0f, 0.0f), VX5Vector3D(), VX5Vector3D(0.0f, 0.0f, 1.0f),
                           VX5Vector3D(0.0f, 1.0f, 0.0f));
    // The last 100 ms are heard after four steps of 1 dB.
    EXPECT_NEAR(-11.0, run(500), 1.0) << "10 dB a second";
    // Another second at 10 dB would lead from -11 to -1, so stopping at -6 shows the level that
    // belongs to height 40 and that the rise does not go past it.
    EXPECT_NEAR(-6.0, run(1000), 1.0);
}
} // namespace
