// Tests of the sound and music commands: their lines and write-back, the channel names with their volume
// sources, volumes and muting, object sound layers muted and soloed, the music's intensity and section, the
// definitions reloaded, and what each does without what it needs.
#include "RMScriptCommandTestSupport.h"
#include "RMScriptSampleLines.h"

#include "game/RMMapRecordBytes.h"
#include "game/app/RMApp.h"
#include "game/scripting/VX5ScriptCommandPlaySound.h"
#include "game/sound/RMEnvSoundLayer.h"
#include "game/sound/RMEnvSoundRegion.h"
#include "game/sound/RMMusicComposer.h"
#include "game/sound/RMObjectSound.h"
#include "game/sound/RMObjectSoundLayer.h"
#include "game/sound/RMSoundDesignTestSupport.h"
#include "support/TestPaths.h"
#include "support/ThrownMessage.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/Sound/VX5OggWaveCache.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/Sound/VX5SoundHandleBase.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
/*
 The sound design fixture's game with the sample game's sounds and definitions loaded by the
 sound designer (object sounds with the "cavalry" hooves, three environment sounds, the composer
 with sections "A" and "B"), every volume setting at full and sound detail high.
*/
class RMScriptSoundCommandsTest : public RMScriptCommandsOn<RMSoundDesignFixture>
{
protected:
    // The fixture below runs first, because it makes the game, the designer and the sound manager
    // that the later steps use. A fatal failure in it only returns from that function, so it has
    // to be asked for here, or the set-up would go on with half a game.
    void SetUp() override
    {
        RMScriptCommandsOn<RMSoundDesignFixture>::SetUp();
        if (HasFatalFailure())
            return;
        // The files are copied before Init, which loads the sounds and definitions from them; in
        // the other order there would be nothing to load.
        CopySampleSounds();
        ASSERT_EQ(Designer().Init(), 1);
        // With the detail off, playsound answers Done and makes no handle, so the tests that look
        // at handles need this setting rather than whatever the default is.
        Settings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::High;
    }
    // These are the application's own settings, the same ones that soundvolume and mute write, so
    // a test can set a value here or read a command's effect without any further step.
    RMSettings& Settings() const { return App()->GetSettings(); }
    // Mixes milliseconds of sound on the loopback device, then lets the sound manager step.
    MixedSound Mix(uint32_t milliseconds) { return RMSoundDesignFixture::Frame(milliseconds); }
    // The line is read and also executed, so the message may come from either step. The read error
    // tests call Parse instead, to show that their errors come from the reading alone.
    std::wstring ErrorOfLine(const std::wstring& line)
    {
        return ThrownMessage([&] { Run(line); });
    }

    // The names of the object sound layers whose mute flag is set, over every object sound.
    std::set<std::string> MutedLayers()
    {
        // A set of names drops duplicates and order: two layers of one name count once, and the
        // name is in the set as soon as one of them is muted.
        std::set<std::string> muted;
        // Slots may be empty, so each one is tested for null before its layers are read.
        for (int32_t type = 0; type < static_cast<int32_t>(RMSoundDesigner::ObjectSoundSlots); ++type)
            if (const RMObjectSound* sound = Designer().GetObjectSound(type))
                for (const auto& layer : sound->GetLayers())
                    if (layer->IsMuted())
                        muted.insert(layer->GetName());
        return muted;
    }
    // Walks the same slots as MutedLayers but ignores the flag. The solo tests start from this set
    // and take away the names that stay audible, so they need no fixed list of the sample's
    // layers.
    std::set<std::string> AllLayers()
    {
        std::set<std::string> all;
        for (int32_t type = 0; type < static_cast<int32_t>(RMSoundDesigner::ObjectSoundSlots); ++type)
            if (const RMObjectSound* sound = Designer().GetObjectSound(type))
                for (const auto& layer : sound->GetLayers())
                    all.insert(layer->GetName());
        return all;
    }
    // The one playing handle's volume as the mix hears it: its own plus its source's share.
    float HandleVolume()
    {
        // ASSERT cannot be used in a function that returns a value, so this check reports a wrong
        // count without stopping. A caller has to make sure that a handle exists, since front()
        // needs a list that is not empty.
        EXPECT_EQ(m_manager->GetHandles().size(), 1u);
        VX5SoundHandleBase* handle = m_manager->GetHandles().front();
        // Decibels add up where amplitudes would multiply. The callback gets the designer and the
        // handle and is asked anew on each call, so the result follows the current settings: -2 of
        // its own with master -3 and GUI -5 gives -10 plus the GUI level.
        return handle->GetVolume() + handle->GetVolumeCallback()(&Designer(), handle);
    }
    // A sound region of the map read from its record.
    void AddRegion(float u, float v, uint8_t index)
    {
        // The calls follow the order in which Read takes the fields: two coordinates, the value
        // 10, one byte for the index of the environment sound, then a text with its length ahead.
        // The 4 counts the letters of "test", so a change of the text needs a change of the
        // number.
        RMMapBytes bytes;
        bytes.F32(u).F32(v).F32(10.0f).U8(index).U32(4).U8('t').U8('e').U8('s').U8('t');
        RMMapStream stream(bytes.Bytes());
        auto region = std::make_unique<RMEnvSoundRegion>();
        // The version passed has to match the layout of the bytes above.
        region->Read(stream.Reader(), RMEnvSoundRegion::CircleVersion);
        // The game's list takes ownership, in the order of the calls, so the first region added is
        // entry 0. This only extends the list; a sound gets the region when "soundreload atmos"
        // hands the list out.
        Game().GetEnvSoundRegions().push_back(std::move(region));
    }
};

// ---- Write-back: every line reads, writes back, and the written text reads again to itself; and
// which of them a saved game may bring.

struct RoundTripCase
{
    // The line as a script would give it, with its options in any order and defaults left out.
    const wchar_t* line;
    // The one normal form the command writes for it, with defaults spelled out or dropped as the
    // command does.
    const wchar_t* written;
    // What IsAllowedInSavedGame must answer for the line. For playsound this depends on the path,
    // not just on the command.
    bool savedGame;
};

// The fixture is already a gtest test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base. The other parameterized fixtures below do the
// same.
class RMScriptSoundRoundTripTest : public RMScriptSoundCommandsTest,
                                   public testing::WithParamInterface<RoundTripCase>
{
};

// Two passes are needed: the first shows the normal form, the second that this form is stable.
// "mute" becomes "mute all true name", and that text must come back unchanged, or a script written
// and read repeatedly would drift.
TEST_P(RMScriptSoundRoundTripTest, ShouldWriteBackWhatItReadsAndReadItAgainTheSame)
{
    const std::wstring written = RoundTrip(GetParam().line);
    EXPECT_EQ(written, GetParam().written);
    EXPECT_EQ(RoundTrip(written), written);
    EXPECT_EQ(Parse(GetParam().line)->IsAllowedInSavedGame(), GetParam().savedGame);
}

// The cases fix the normal form. Playsound writes its options in the order stream, volume, tag,
// system, however they were given, and leaves out the master channel as the default. Soundreload
// writes "master" as "all". Mute writes on and off as true and false and adds the match word
// "name" when none was given.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptSoundRoundTripTest,
    testing::Values(
        RoundTripCase{L"playsound resources/sounds/horn.wav", L"playsound resources/sounds/horn.wav", true},
        RoundTripCase{L"playsound horn.wav -system gui -volume -6 -tag fanfare -stream",
                      L"playsound horn.wav -stream -volume -6 -tag fanfare -system gui", true},
        RoundTripCase{L"playsound horn.wav -system master", L"playsound horn.wav", true},
        RoundTripCase{L"playsound horn.wav -system cutscene", L"playsound horn.wav -system cutscene", true},
        // The file name comes first: a leading "-stream" is the file's name.
        RoundTripCase{L"playsound -stream horn.wav", L"playsound -stream", true},
        // Outside the game folder a saved game may not reach.
        RoundTripCase{L"playsound /etc/hostname", L"playsound /etc/hostname", false},
        RoundTripCase{L"playsound ../outside.wav", L"playsound ../outside.wav", false},
        RoundTripCase{L"soundreload master", L"soundreload all", false},
        RoundTripCase{L"soundreload atmos", L"soundreload atmos", false},
        RoundTripCase{L"soundvolume gui -10", L"soundvolume gui -10", false},
        RoundTripCase{L"mute", L"mute all true name", false},
        RoundTripCase{L"mute music", L"mute music true name", false},
        RoundTripCase{L"mute all off", L"mute all false name", false},
        RoundTripCase{L"mute objects on class cavalry", L"mute objects true class cavalry", false},
        RoundTripCase{L"mute objects on name walkhooves splash", L"mute objects true name walkhooves splash",
                      false},
        RoundTripCase{L"solo objects", L"solo objects name", false},
        RoundTripCase{L"solo all class cavalry battle", L"solo all class cavalry battle", false},
        RoundTripCase{L"solo objects name splash", L"solo objects name splash", false},
        RoundTripCase{L"musicoverrideintensity HIGH", L"musicoverrideintensity HIGH", true},
        RoundTripCase{L"musicoverrideintensity", L"musicoverrideintensity \"\"", true},
        RoundTripCase{L"musicsetsection B", L"musicsetsection B", true},
        RoundTripCase{L"savesoundcache", L"savesoundcache", false},
        RoundTripCase{L"loadsoundcache", L"loadsoundcache", false}));

// The first word after the command is the file, whatever it looks like. Here that is "-stream", so
// the stream flag stays off; "horn.wav" is then no option and changes nothing, and "-volume -3"
// after it is still read.
TEST_F(RMScriptSoundCommandsTest, ShouldReadTheFileNameBeforeTheOptions)
{
    const std::unique_ptr<VX5ScriptCommand> command = Parse(L"playsound -stream horn.wav -volume -3");
    // The cast to a reference throws if the line gave another type of command. The reference
    // points into the object that command owns, so command has to live as long as play is used.
    const auto& play = dynamic_cast<const VX5ScriptCommandPlaySound&>(*command);
    EXPECT_EQ(play.GetFile(), "-stream");
    EXPECT_FALSE(play.IsStream());
    EXPECT_EQ(play.GetVolume(), -3.0f);
    // No "-system" was given, so the channel is the default one, which the write-back leaves out.
    EXPECT_EQ(play.GetSystem(), SoundScripts::SoundEngine::All);
}

// ---- Read errors: the channel table, the match word and mute's usage wrapping.

struct ReadErrorCase
{
    const wchar_t* line;
    // A wide string rather than a pointer, because the mute cases join the message and the usage
    // text at run time.
    std::wstring message;
};

class RMScriptSoundReadErrorTest : public RMScriptSoundCommandsTest,
                                   public testing::WithParamInterface<ReadErrorCase>
{
};

// The line is only parsed and never executed, so a script with such a line is refused before it
// can have an effect. The message is compared whole, so a change of the command's wording has to
// be made here too.
TEST_P(RMScriptSoundReadErrorTest, ShouldRefuseTheLineWithItsText)
{
    EXPECT_EQ(ThrownMessage([this] { Parse(GetParam().line); }), GetParam().message);
}

// Mute puts this behind the message of an error met while reading its words. The leading line
// break belongs to the text and separates the two. The solo cases below show the same messages
// without it.
constexpr const wchar_t* MuteUsage = L"\nSyntax: mute [all|atmos|objects|music=all] [on|off=on] [class|name] "
                                     L"[class1/name1, class2/name2, ...]";

// "Master" fails where "master" reads, so channel names keep their letter case. "solo Class" shows
// that the first word is taken as the channel even where it resembles a match word. "mute objects
// on cavalry" shows that names may not follow on or off directly: "class" or "name" has to come
// between.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptSoundReadErrorTest,
    testing::Values(ReadErrorCase{L"soundreload Master", L"Unnown Sound Engine"},
                    ReadErrorCase{L"soundvolume sfx -10", L"Unnown Sound Engine"},
                    ReadErrorCase{L"playsound horn.wav -system voice", L"Unnown Sound Engine"},
                    ReadErrorCase{L"solo objects names", L"Neither name nor class specified."},
                    ReadErrorCase{L"solo Class", L"Unnown Sound Engine"},
                    ReadErrorCase{L"mute loud", std::wstring(L"Unnown Sound Engine") + MuteUsage},
                    ReadErrorCase{L"mute all maybe", std::wstring(L"Bad lexical cast.") + MuteUsage},
                    ReadErrorCase{L"mute objects on cavalry",
                                  std::wstring(L"Neither name nor class specified.") + MuteUsage},
                    ReadErrorCase{L"soundvolume all nan", L"Bad lexical cast."}));

// Mute alone reads as "mute all on", but these commands have no such default. "soundvolume all"
// has its channel and still lacks the value, and playsound lacks its file. Only the type of the
// exception is checked here, not its text.
TEST_F(RMScriptSoundCommandsTest, ShouldNeedTheChannelOfSoundVolumeSoloAndSoundReload)
{
    for (const wchar_t* line : {L"solo", L"soundreload", L"soundvolume", L"soundvolume all", L"playsound"})
        EXPECT_THROW(Parse(line), VX5Exception) << VX5ToNarrow(line);
}

// ---- soundvolume: each channel name to its setting.

struct VolumeCase
{
    const wchar_t* channel;
    // The member of RMSettings that the channel writes, as a pointer to member, so that the test
    // can compare it with each setting in turn. Null stands for a channel that writes none of
    // them.
    float RMSettings::*setting;
};

class RMScriptSoundVolumeTest : public RMScriptSoundCommandsTest,
                                public testing::WithParamInterface<VolumeCase>
{
};

// The settings start at 0, which is full volume. For "gui" the loop expects -10 in guiVolume and 0
// in the other five, so a channel wired to the wrong setting fails twice: once where the value is
// missing and once where it turns up.
TEST_P(RMScriptSoundVolumeTest, ShouldSetTheChannelsSettingAndNoOther)
{
    EXPECT_EQ(Run(std::wstring(L"soundvolume ") + GetParam().channel + L" -10"), VX5ScriptCommand::Done);
    // A null setting equals none of the six pointers, so for "cutscene" the loop expects 0
    // throughout, while the command still has to answer Done.
    for (float RMSettings::*setting :
         {&RMSettings::masterVolume, &RMSettings::musicVolume, &RMSettings::effectsVolume,
          &RMSettings::atmosVolume, &RMSettings::guiVolume, &RMSettings::cutsceneVolume})
        EXPECT_EQ(Settings().*setting, setting == GetParam().setting ? -10.0f : 0.0f);
}

// "all" and "master" are two names of one setting, and "objects" writes effectsVolume; the name of
// a channel and of its setting need not agree.
INSTANTIATE_TEST_SUITE_P(Cases, RMScriptSoundVolumeTest,
                         testing::Values(VolumeCase{L"all", &RMSettings::masterVolume},
                                         VolumeCase{L"master", &RMSettings::masterVolume},
                                         VolumeCase{L"music", &RMSettings::musicVolume},
                                         VolumeCase{L"objects", &RMSettings::effectsVolume},
                                         VolumeCase{L"atmos", &RMSettings::atmosVolume},
                                         VolumeCase{L"gui", &RMSettings::guiVolume},
                                         // The cutscene channel has no setting of its own here.
                                         VolumeCase{L"cutscene", nullptr}));

// A value out of range is held at the nearer end and is no error: 12 ends at MaxVolume and -250 at
// MinVolume. An exception from Run would end the test.
TEST_F(RMScriptSoundCommandsTest, ShouldHoldAVolumeWithinTheSettingsRange)
{
    Run(L"soundvolume all 12");
    EXPECT_EQ(Settings().masterVolume, RMSettings::MaxVolume);
    Run(L"soundvolume gui -250");
    EXPECT_EQ(Settings().guiVolume, RMSettings::MinVolume);
}

// ---- playsound: the channel's volume source, followed when the values change.

TEST_F(RMScriptSoundCommandsTest, ShouldPlayOnAHandleThatFollowsMasterGUIVolumeAndGUILevel)
{
    // Three different values for master, GUI and the sound itself, so that a missing or doubled
    // share shows in the sum.
    Settings().masterVolume = -3.0f;
    Settings().guiVolume = -5.0f;
    ASSERT_EQ(Run(L"playsound resources/sounds/horn.wav -system gui -volume -2 -tag fanfare"),
              VX5ScriptCommand::Done);
    ASSERT_EQ(m_manager->GetHandles().size(), 1u);
    VX5SoundHandleBase* handle = m_manager->GetHandles().front();
    EXPECT_EQ(handle->GetHandleName(), L"fanfare");
    EXPECT_EQ(handle->GetVolume(), -2.0f);
    // Apart from the GUI level, the sums are -2 - 3 - 5 = -10 here, -25 once the GUI volume is
    // -20, and -22 once the master is back at 0. The sound is not played again in between: the
    // handle keeps its volume source, not a number worked out at the start.
    EXPECT_EQ(HandleVolume(), -2.0f - 3.0f - 5.0f + Designer().GetGUILevel());
    Run(L"soundvolume gui -20");
    EXPECT_EQ(HandleVolume(), -2.0f - 3.0f - 20.0f + Designer().GetGUILevel());
    Run(L"soundvolume all 0");
    EXPECT_EQ(HandleVolume(), -2.0f - 20.0f + Designer().GetGUILevel());
    // A change of another channel leaves it be.
    Run(L"soundvolume objects -40");
    EXPECT_EQ(HandleVolume(), -2.0f - 20.0f + Designer().GetGUILevel());
}

struct SourceCase
{
    const wchar_t* system;
    // The static function the handle must hold. It is compared by address, so two channels with
    // the same function have one and the same source.
    VX5SoundVolumeCallback source;
};

class RMScriptPlaySoundSourceTest : public RMScriptSoundCommandsTest,
                                    public testing::WithParamInterface<SourceCase>
{
};

// Only the choice of the function is checked here; the level that comes of it is measured by the
// heard tests further down.
TEST_P(RMScriptPlaySoundSourceTest, ShouldGiveTheHandleTheChannelsVolumeSource)
{
    ASSERT_EQ(Run(std::wstring(L"playsound resources/sounds/click.wav -system ") + GetParam().system),
              VX5ScriptCommand::Done);
    ASSERT_EQ(m_manager->GetHandles().size(), 1u);
    EXPECT_EQ(m_manager->GetHandles().front()->GetVolumeCallback(), GetParam().source);
}

// "music" shares the master's source, so a sound played on that channel ignores the music volume.
// The heard case MusicFollowsMasterOnly relies on the same rule.
INSTANTIATE_TEST_SUITE_P(Cases, RMScriptPlaySoundSourceTest,
                         testing::Values(SourceCase{L"all", &RMSoundDesigner::MasterSoundVolume},
                                         SourceCase{L"master", &RMSoundDesigner::MasterSoundVolume},
                                         SourceCase{L"music", &RMSoundDesigner::MasterSoundVolume},
                                         SourceCase{L"objects", &RMSoundDesigner::ObjectSoundVolume},
                                         SourceCase{L"atmos", &RMSoundDesigner::AtmosSoundVolume},
                                         SourceCase{L"gui", &RMSoundDesigner::GUISoundVolume},
                                         SourceCase{L"cutscene", &RMSoundDesigner::CutsceneSoundVolume}));

// The command answers Done, not CannotAct, so a script runs on for a player who has the sound
// switched off. The loaded and the streamed way are both tried, as each could make a handle.
TEST_F(RMScriptSoundCommandsTest, ShouldPlayNothingWhileSoundDetailIsOff)
{
    Settings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::Off;
    EXPECT_EQ(Run(L"playsound resources/sounds/horn.wav"), VX5ScriptCommand::Done);
    EXPECT_EQ(Run(L"playsound resources/sounds/drone.ogg -stream"), VX5ScriptCommand::Done);
    EXPECT_TRUE(m_manager->GetHandles().empty());
}

TEST_F(RMScriptSoundCommandsTest, ShouldTellTheScriptsLogOfAMissingSoundAndGoOn)
{
    // The test keeps its own pointer to the stream so that it can read the text after both lines
    // have run.
    auto* log = new std::wostringstream;
    m_script.SetLog(log);
    // A missing file is no failure of the command: it answers Done, leaves no handle and tells the
    // log.
    EXPECT_EQ(Run(L"playsound resources/sounds/nothing.wav"), VX5ScriptCommand::Done);
    EXPECT_EQ(Run(L"playsound resources/sounds/nothing.ogg -stream"), VX5ScriptCommand::Done);
    EXPECT_TRUE(m_manager->GetHandles().empty());
    // The log holds the text of both lines, so each is searched for rather than compared with the
    // whole.
    EXPECT_NE(log->str().find(L"playsound: Sound File Not Found: resources/sounds/nothing.wav"),
              std::wstring::npos)
        << VX5ToNarrow(log->str());
    EXPECT_NE(log->str().find(L"nothing.ogg"), std::wstring::npos) << VX5ToNarrow(log->str());
}

// ---- Heard on the loopback device: the level the channel's volume source gives, silence while
// muted, the level back once unmuted.

// The amplitude factor of a volume in the engine's decibels.
double Gain(double decibels)
{
    return std::pow(10.0, decibels / 20.0);
}

struct HeardCase
{
    const char* name;
    // Lines run before the sound starts, in this order, to set the channel volumes.
    std::vector<const wchar_t*> before;
    const wchar_t* play;
    // The whole change expected against the tone's own level: the sound's volume plus the shares
    // of its channel.
    double decibels;
};

class RMScriptPlaySoundHeardTest : public RMScriptSoundCommandsTest,
                                   public testing::WithParamInterface<HeardCase>
{
};

// Checks the real output instead of the handle's numbers: the level in the mix must be that of the
// written sine times the gain. For "soundvolume all -4" with "soundvolume gui -6" that is -10 dB,
// about 0.316 of the full level.
TEST_P(RMScriptPlaySoundHeardTest, ShouldBeHeardAtTheLevelOfItsVolumeSource)
{
    // The tone is written before the play line runs, since playsound looks for the file at that
    // moment.
    WriteTone("resources/sounds/tone.wav", 1000);
    for (const wchar_t* line : GetParam().before)
        Run(line);
    ASSERT_EQ(Run(GetParam().play), VX5ScriptCommand::Done);
    ASSERT_EQ(m_manager->GetHandles().size(), 1u);
    const MixedSound mixed = Mix(200);
    // After the first block, over which OpenAL eases the gain in.
    const size_t from = PlatformOpenALSoundDevice::RenderBlockFrames;
    EXPECT_NEAR(mixed.Level(0, from, mixed.GetFrames()), SineLevel(Amplitude) * Gain(GetParam().decibels),
                0.002);
}

// The expected decibels are sums: -8 of the effects and -2 of the sound give -10 for the objects
// case. In the music case the two -6 lines are there to have no effect, so -4 of the master is all
// that remains. The function at the end names the tests, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptPlaySoundHeardTest,
    testing::Values(HeardCase{"Full", {}, L"playsound resources/sounds/tone.wav", 0.0},
                    HeardCase{"OwnVolume", {}, L"playsound resources/sounds/tone.wav -volume -6", -6.0},
                    HeardCase{
                        "Master", {L"soundvolume all -10"}, L"playsound resources/sounds/tone.wav", -10.0},
                    HeardCase{"GUIFollowsMasterAndGUI",
                              {L"soundvolume all -4", L"soundvolume gui -6"},
                              L"playsound resources/sounds/tone.wav -system gui",
                              -10.0},
                    HeardCase{"MusicFollowsMasterOnly",
                              {L"soundvolume all -4", L"soundvolume music -6", L"soundvolume gui -6"},
                              L"playsound resources/sounds/tone.wav -system music",
                              -4.0},
                    HeardCase{"ObjectsFollowEffects",
                              {L"soundvolume objects -8"},
                              L"playsound resources/sounds/tone.wav -system objects -volume -2",
                              -10.0}),
    [](const testing::TestParamInfo<HeardCase>& info) { return std::string(info.param.name); });

// One play line serves all three mixes, and each mix goes on where the last one stopped. The sound
// must therefore keep running while muted and last for the 300 ms mixed in all.
TEST_F(RMScriptSoundCommandsTest, ShouldBeSilentWhileMutedAndHeardAgainOnceUnmuted)
{
    WriteTone("resources/sounds/tone.wav", 1000);
    ASSERT_EQ(Run(L"playsound resources/sounds/tone.wav -system gui"), VX5ScriptCommand::Done);
    const size_t from = PlatformOpenALSoundDevice::RenderBlockFrames;
    const MixedSound first = Mix(100);
    EXPECT_NEAR(first.Level(0, from, first.GetFrames()), SineLevel(Amplitude), 0.002);
    Run(L"mute all on");
    const MixedSound muted = Mix(100);
    // Muted means -80 dB, a factor of 0.0001, and not an exact zero, so the check is for a level
    // under 0.001. The first block is left out here too, because the gain also eases down.
    EXPECT_LT(muted.Level(0, from, muted.GetFrames()), 0.001);
    Run(L"mute all off");
    const MixedSound back = Mix(100);
    // Unmuting sets the master to full. The level before was full as well, so the two agree; a
    // master at -10 would not come back to -10.
    EXPECT_NEAR(back.Level(0, from, back.GetFrames()), SineLevel(Amplitude), 0.002);
}

TEST_F(RMScriptSoundCommandsTest, ShouldHearTheSampleSoundsLoadedAndStreamed)
{
    struct Sample
    {
        const wchar_t* play;
        // Only a label for the failure messages; it tells the loaded drone from the streamed one.
        const wchar_t* file;
    };
    // The loaded Ogg file comes before the streamed one, which writes its WAV copy.
    for (const Sample& sample : {Sample{L"playsound resources/sounds/horn.wav", L"horn.wav"},
                                 Sample{L"playsound resources/sounds/drone.ogg", L"drone.ogg loaded"},
                                 Sample{L"playsound resources/sounds/drone.ogg -stream", L"drone.ogg"}})
    {
        // The turn before left the master at -80, so it is raised again before the next sound is
        // judged.
        Run(L"mute all off");
        ASSERT_EQ(Run(sample.play), VX5ScriptCommand::Done);
        ASSERT_EQ(m_manager->GetHandles().size(), 1u) << VX5ToNarrow(sample.file);
        const MixedSound heard = Mix(200);
        // The samples are not plain tones, so the test asks only that something is heard, and
        // measures from the first frame on.
        EXPECT_GT(heard.Level(0, 0, heard.GetFrames()), 0.01) << VX5ToNarrow(sample.file);
        Run(L"mute all on");
        const MixedSound muted = Mix(100);
        EXPECT_LT(muted.Level(0, PlatformOpenALSoundDevice::RenderBlockFrames, muted.GetFrames()), 0.001)
            << VX5ToNarrow(sample.file);
        // The old sound must be gone before the next turn, which asserts that there is exactly one
        // handle. The short mix after it lets the sound manager step.
        m_manager->StopHandlesByName(L"", 0);
        Mix(50);
    }
}

TEST_F(RMScriptSoundCommandsTest, ShouldDecodeALoadedOggWithoutACurrentCopyStraightIntoItsSound)
{
    VX5OggWaveCache cache(App()->GetFileManager());
    const std::wstring ogg = L"resources/sounds/drone.ogg";
    const std::filesystem::path copy = VX5ToNarrow(cache.GetCachePath(ogg));
    // With a copy already there the sound could come from it, and the test would say nothing about
    // decoding, so its absence is asserted first.
    ASSERT_FALSE(std::filesystem::exists(copy));
    ASSERT_EQ(Run(L"playsound resources/sounds/drone.ogg"), VX5ScriptCommand::Done);
    ASSERT_EQ(m_manager->GetHandles().size(), 1u);
    // The loaded Ogg file is found under the name with the ending ".wav", though the line named
    // ".ogg".
    const VX5Sound* sound = m_manager->GetSound("resources/sounds/drone.wav", true);
    // The sound has to hold its data before the format and the bytes are compared.
    ASSERT_TRUE(sound->IsCached());
    // A second decoding of the same file gives the bytes to compare with. The sizes are asserted
    // first, since memcmp reads that many bytes from both sides.
    const VX5DecodedOgg decoded = cache.DecodeOgg(ogg);
    EXPECT_EQ(decoded.GetFormat(), sound->GetFormat());
    ASSERT_EQ(decoded.samples.size(), sound->GetDataSize());
    EXPECT_EQ(0, std::memcmp(decoded.samples.data(), sound->GetData(), decoded.samples.size()));
    EXPECT_FALSE(std::filesystem::exists(copy)) << "the copy stays the loading step's to write";
}

// ---- The sample game's start-up script plays a sound and asks for the music's second section.

TEST_F(RMScriptSoundCommandsTest, ShouldPlayTheStartUpScriptsSoundAndChangeItsMusicSection)
{
    // The line comes without leading blanks and the must-run mark, so Run can take it as it
    // stands. If the script gives no such line, the helper has already failed the test and returns
    // an empty text.
    const std::wstring play = RMSampleStartupLine("playsound");
    ASSERT_EQ(Run(play), VX5ScriptCommand::Done) << VX5ToNarrow(play);
    ASSERT_EQ(m_manager->GetHandles().size(), 1u) << "the sample's sound is found and played";
    // A fifth of the rate is the number of frames in the 200 ms just mixed.
    EXPECT_GT(Mix(200).Level(0, 0, Rate / 5), 0.01);
    RMMusicComposer& composer = *Designer().GetComposer();
    const std::wstring section = RMSampleStartupLine("musicsetsection");
    ASSERT_EQ(Run(section), VX5ScriptCommand::Done) << VX5ToNarrow(section);
    // "musicsetsection" has 15 letters and one blank follows, so the name starts at 16:
    // "musicsetsection B" gives "B". The helper matches the command with its blank, so the line is
    // long enough for this.
    const RMMusicSection* asked = composer.FindSection(VX5ToNarrow(section.substr(16)));
    ASSERT_NE(asked, nullptr) << "a section of the sample's composer";
    // Both places count, because the section asked for may be waiting for its turn or be the one
    // already in use.
    EXPECT_TRUE(composer.GetPendingSection() == asked || composer.GetCurrentSection() == asked);
}

// ---- mute: channels to -80 and back to 0, object sound layers by name or class.

struct MuteCase
{
    const char* name;
    // Run in order on fresh settings; the three numbers after them are the volumes expected at the
    // end.
    std::vector<const wchar_t*> lines;
    float master;
    float music;
    float atmos;
};

class RMScriptSoundMuteTest : public RMScriptSoundCommandsTest, public testing::WithParamInterface<MuteCase>
{
};

// Muting a channel is a change of its volume setting and nothing more: the GUI volume stays at 0,
// and no object sound layer gets its mute flag.
TEST_P(RMScriptSoundMuteTest, ShouldSetTheChannelsVolume)
{
    for (const wchar_t* line : GetParam().lines)
        EXPECT_EQ(Run(line), VX5ScriptCommand::Done) << VX5ToNarrow(line);
    EXPECT_EQ(Settings().masterVolume, GetParam().master);
    EXPECT_EQ(Settings().musicVolume, GetParam().music);
    EXPECT_EQ(Settings().atmosVolume, GetParam().atmos);
    EXPECT_EQ(Settings().guiVolume, 0.0f);
    EXPECT_TRUE(MutedLayers().empty());
}

// Mute does not remember the volume it replaces: master -10 followed by "mute all off" ends at 0,
// and atmos -5 followed by "mute atmos" at -80. The GUI and cutscene channels are read and
// answered with Done, yet change none of the volumes checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptSoundMuteTest,
    testing::Values(
        MuteCase{"Alone", {L"mute"}, -80.0f, 0.0f, 0.0f},
        MuteCase{"AllOn", {L"mute all on"}, -80.0f, 0.0f, 0.0f},
        MuteCase{"OffGivesFullNotThePrevious", {L"soundvolume all -10", L"mute all off"}, 0.0f, 0.0f, 0.0f},
        MuteCase{"Music", {L"mute music"}, 0.0f, -80.0f, 0.0f},
        MuteCase{"AtmosOnThenOff", {L"mute atmos on", L"mute atmos off"}, 0.0f, 0.0f, 0.0f},
        MuteCase{"Atmos", {L"soundvolume atmos -5", L"mute atmos"}, 0.0f, 0.0f, -80.0f},
        MuteCase{"GUIAndCutsceneNothing", {L"mute gui on", L"mute cutscene on"}, 0.0f, 0.0f, 0.0f}),
    [](const testing::TestParamInfo<MuteCase>& info) { return std::string(info.param.name); });

struct LayerCase
{
    const char* name;
    const wchar_t* line;
    // Layer names, also where the line gives a class: the test looks at which layers the class
    // matched.
    std::vector<std::string> names;
    // Every layer but the names is muted; otherwise the names alone.
    bool allBut;
};

class RMScriptSoundLayerTest : public RMScriptSoundCommandsTest, public testing::WithParamInterface<LayerCase>
{
};

// For a solo line the expected set is all the layers less the names. "solo all class cavalry" must
// leave walkhooves and runhooves audible and mute the rest. For a mute line it is the names alone.
TEST_P(RMScriptSoundLayerTest, ShouldMuteTheMatchingObjectSoundLayers)
{
    EXPECT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    const std::set<std::string> expected =
        GetParam().allBut ? AllLayers()
                          : std::set<std::string>(GetParam().names.begin(), GetParam().names.end());
    std::set<std::string> muted = expected;
    if (GetParam().allBut)
        for (const std::string& name : GetParam().names)
            muted.erase(name);
    EXPECT_EQ(MutedLayers(), muted);
    // "solo all" differs here from "mute all": it sets flags on layers and leaves the master
    // volume at 0.
    EXPECT_EQ(Settings().masterVolume, 0.0f) << "layers are not the master channel";
}

// An empty list means opposite things that end alike: mute without names takes in all layers, and
// solo without names spares none. Solo on the atmos or music channel touches no layer. A word that
// matches nothing is no error either; the line is Done and mutes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptSoundLayerTest,
    testing::Values(
        LayerCase{"MuteEveryLayer", L"mute objects on name", {}, true},
        LayerCase{"MuteByClass", L"mute objects on class cavalry", {"walkhooves", "runhooves"}, false},
        LayerCase{"MuteByName", L"mute objects on name splash walkhooves", {"splash", "walkhooves"}, false},
        // A class name is not a layer name, nor the other way round; letter case counts.
        LayerCase{"ClassIsNoName", L"mute objects on name cavalry", {}, false},
        LayerCase{"NameIsNoClass", L"mute objects on class splash", {}, false},
        LayerCase{"CaseCounts", L"mute objects on class Cavalry", {}, false},
        LayerCase{"SoloNothingNamed", L"solo objects", {}, true},
        LayerCase{"SoloAllByClass", L"solo all class cavalry", {"walkhooves", "runhooves"}, true},
        LayerCase{"SoloAtmosNothing", L"solo atmos class cavalry", {}, false},
        LayerCase{"SoloMusicNothing", L"solo music", {}, false}),
    [](const testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

// The flags outlast the command that set them, and later lines build on them: after the solo only
// splash and walkfeet sound, and after the unmute of the class walkhooves and runhooves do as
// well.
TEST_F(RMScriptSoundCommandsTest, ShouldSoloOnlyTheNamedLayers)
{
    Run(L"solo objects name splash walkfeet");
    std::set<std::string> expected = AllLayers();
    expected.erase("splash");
    expected.erase("walkfeet");
    EXPECT_EQ(MutedLayers(), expected);
    // Unmuting a class on top leaves the others as they are.
    Run(L"mute objects off class cavalry");
    expected.erase("walkhooves");
    expected.erase("runhooves");
    EXPECT_EQ(MutedLayers(), expected);
    // Reloading the object sounds makes fresh layers, none muted.
    Run(L"soundreload objects");
    EXPECT_TRUE(MutedLayers().empty());
}

// ---- musicoverrideintensity and musicsetsection

struct IntensityCase
{
    const wchar_t* line;
    int32_t intensity;
};

// Intensity names ignore letter case, unlike the channel, class and layer names above.
class RMScriptMusicIntensityTest : public RMScriptSoundCommandsTest,
                                   public testing::WithParamInterface<IntensityCase>
{
};

// Goes through the whole life of the lock: set by the command, upheld against SetIntensity,
// released by the command without an argument, and then open to SetIntensity again.
TEST_P(RMScriptMusicIntensityTest, ShouldLockTheMusicAtTheIntensityInAnyCase)
{
    // The composer belongs to the designer; the same object is used throughout, as no line here
    // reloads it.
    RMMusicComposer& composer = *Designer().GetComposer();
    EXPECT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    EXPECT_EQ(composer.GetIntensity(), GetParam().intensity);
    EXPECT_TRUE(composer.IsIntensityOverridden());
    // The game's own changes are ignored while it is locked.
    composer.SetIntensity(GetParam().intensity == RMMusicIntensityLow ? RMMusicIntensityHigh
                                                                      : RMMusicIntensityLow);
    // The call before asks for an intensity that differs from the locked one: high when it is low,
    // otherwise low. With the same value an ignored call could not be told from one that took
    // effect.
    EXPECT_EQ(composer.GetIntensity(), GetParam().intensity);
    // No argument releases the lock and keeps the intensity.
    EXPECT_EQ(Run(L"musicoverrideintensity"), VX5ScriptCommand::Done);
    EXPECT_FALSE(composer.IsIntensityOverridden());
    EXPECT_EQ(composer.GetIntensity(), GetParam().intensity);
    composer.SetIntensity(RMMusicIntensityMid);
    EXPECT_EQ(composer.GetIntensity(), RMMusicIntensityMid);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMScriptMusicIntensityTest,
                         testing::Values(IntensityCase{L"musicoverrideintensity high", RMMusicIntensityHigh},
                                         IntensityCase{L"musicoverrideintensity HIGH", RMMusicIntensityHigh},
                                         IntensityCase{L"musicoverrideintensity Calm", RMMusicIntensityCalm},
                                         IntensityCase{L"musicoverrideintensity low", RMMusicIntensityLow},
                                         IntensityCase{L"musicoverrideintensity mId", RMMusicIntensityMid}));

// Calm, low, mid and high are the names taken. "off" does not release the lock, and a number is
// refused as well.
TEST_F(RMScriptSoundCommandsTest, ShouldRefuseAnIntensityOutsideTheFourAndKeepTheLock)
{
    RMMusicComposer& composer = *Designer().GetComposer();
    Run(L"musicoverrideintensity mid");
    for (const wchar_t* line : {L"musicoverrideintensity off", L"musicoverrideintensity Off",
                                L"musicoverrideintensity loud", L"musicoverrideintensity 3"})
        EXPECT_EQ(ErrorOfLine(line), L"Bad intensity string!") << VX5ToNarrow(line);
    // The refused lines must leave the composer as "mid" left it, both the intensity and the lock.
    EXPECT_EQ(composer.GetIntensity(), RMMusicIntensityMid);
    EXPECT_TRUE(composer.IsIntensityOverridden());
    // An empty quoted text releases the lock as a missing one does.
    Run(L"musicoverrideintensity \"\"");
    EXPECT_FALSE(composer.IsIntensityOverridden());
}

// An unknown or missing section is answered with Done and changes nothing, so a script goes on
// when the composer lacks it.
TEST_F(RMScriptSoundCommandsTest, ShouldAskTheComposerForAKnownSectionOnly)
{
    RMMusicComposer& composer = *Designer().GetComposer();
    // The state before the lines is kept for comparison, because a section may already be current
    // or pending after the set-up.
    const RMMusicSection* current = composer.GetCurrentSection();
    const RMMusicSection* pending = composer.GetPendingSection();
    for (const wchar_t* line : {L"musicsetsection", L"musicsetsection C", L"musicsetsection \"\""})
    {
        EXPECT_EQ(Run(line), VX5ScriptCommand::Done) << VX5ToNarrow(line);
        EXPECT_EQ(composer.GetPendingSection(), pending) << VX5ToNarrow(line);
        EXPECT_EQ(composer.GetCurrentSection(), current);
    }
    // Picks a section that is not the current one, since the test needs a real change to see it
    // pending: "B" while "A" is current, otherwise "A", also when there is no current section.
    const RMMusicSection* other =
        composer.FindSection(current != nullptr && current == composer.FindSection("A") ? "B" : "A");
    ASSERT_NE(other, nullptr);
    // The name in lower case, while the composer's sections are "A" and "B", so the last check
    // also covers the letter case.
    const std::string otherName = other == composer.FindSection("A") ? "a" : "b";
    EXPECT_EQ(Run(L"musicsetsection " + VX5ToWide(otherName)), VX5ScriptCommand::Done);
    EXPECT_EQ(composer.GetPendingSection(), other) << "letter case is ignored";
}

// ---- soundreload: the environment sounds with the game's regions.

TEST_F(RMScriptSoundCommandsTest, ShouldPutTheGamesRegionsBackIntoTheReloadedEnvironmentSounds)
{
    // The last number is the index of the environment sound that the region belongs to: 1 is the
    // one called surf below, 2 is birds.
    AddRegion(600.0f, 700.0f, 1);
    AddRegion(900.0f, 950.0f, 2);
    ASSERT_EQ(Run(L"soundreload atmos"), VX5ScriptCommand::Done);
    ASSERT_EQ(Designer().GetEnvSoundCount(), 3u);
    const auto& regions = Game().GetEnvSoundRegions();
    // Taken after the reload, so that the test looks at the sounds which the reload left in place.
    RMEnvSound& surf = *Designer().GetEnvSound(1);
    // The position is the region's own centre, which puts it inside at a distance of 0.
    surf.UpdatePosition(VX5Vector(600.0f, 700.0f), VX5Vector(1.0f, 0.0f), 10.0f, 0.0f);
    EXPECT_EQ(surf.GetCurrentRegion(), regions[0].get());
    RMEnvSound& birds = *Designer().GetEnvSound(2);
    birds.UpdatePosition(VX5Vector(900.0f, 950.0f), VX5Vector(1.0f, 0.0f), 10.0f, 0.0f);
    EXPECT_EQ(birds.GetCurrentRegion(), regions[1].get());
    // Each region is in its own sound's tree only.
    birds.UpdatePosition(VX5Vector(600.0f, 700.0f), VX5Vector(1.0f, 0.0f), 10.0f, 0.0f);
    // The point lies in the first region but about 390 away from the birds' own one, far beyond
    // its 10. A region handed to the wrong sound would be found here.
    EXPECT_EQ(birds.GetCurrentRegion(), nullptr);
}

// The sample has three environment sounds, 0 to 2, so index 3 is the first one missing. The
// regions are handed out in the order of the list, and the error ends that walk at the second.
TEST_F(RMScriptSoundCommandsTest, ShouldStopAtARegionWhoseSoundIsMissing)
{
    AddRegion(600.0f, 700.0f, 1);
    AddRegion(900.0f, 950.0f, 3);
    for (const wchar_t* line : {L"soundreload atmos", L"soundreload all"})
        EXPECT_EQ(ErrorOfLine(line),
                  L"Error loading environment sound region. Environment sound index not found.")
            << VX5ToNarrow(line);
    // The region before the missing one is in place.
    ASSERT_NE(Designer().GetEnvSound(1), nullptr);
    // The reload is not undone by the error: the sounds are there, and the region placed before it
    // is found as usual.
    RMEnvSound& surf = *Designer().GetEnvSound(1);
    surf.UpdatePosition(VX5Vector(600.0f, 700.0f), VX5Vector(1.0f, 0.0f), 10.0f, 0.0f);
    EXPECT_EQ(surf.GetCurrentRegion(), Game().GetEnvSoundRegions()[0].get());
    // The object sounds and GUI sounds need no regions.
    EXPECT_EQ(Run(L"soundreload objects"), VX5ScriptCommand::Done);
    // The region with the missing sound is still in the game's list, so Done shows that these two
    // reloads do not look at the regions.
    EXPECT_EQ(Run(L"soundreload gui"), VX5ScriptCommand::Done);
    EXPECT_NE(Designer().GetGUISound(0), nullptr);
}

// ---- The sound group cache written and read back.

TEST_F(RMScriptSoundCommandsTest, ShouldWriteTheSoundGroupCacheAndReadItBack)
{
    // The count before the commands is the measure for the one after; it must be above 0, or the
    // comparison would hold for an empty design too.
    const size_t groups = Designer().GetSoundGroups().size();
    ASSERT_GT(groups, 0u);
    EXPECT_EQ(Run(L"savesoundcache"), VX5ScriptCommand::Done);
    // Reads what the line before has just written, so the order of the two matters.
    EXPECT_EQ(Run(L"loadsoundcache"), VX5ScriptCommand::Done);
    EXPECT_EQ(Designer().GetSoundGroups().size(), groups) << "reloaded in place, none added";
    EXPECT_EQ(Designer().GetRolloffCurves().size(), 2u);
}

// ---- Without the application's sound design, or without a game.

TEST(RMScriptSoundCommandsBareTest, ShouldAnswerCannotActWithoutTheSoundDesign)
{
    RMApp application(nullptr);
    VX5ScriptManager& manager = application.GetScriptManager();
    VX5Script script(&manager, L"test");
    // The condition the whole test rests on: a designer made by the application itself would give
    // other answers.
    ASSERT_EQ(application.GetSoundDesigner(), nullptr);
    // The lines that need the designer. They read without trouble and only the execution answers
    // CannotAct, so a script can be loaded where there is no sound.
    for (const wchar_t* line : {L"soundreload all", L"soundreload atmos", L"soundreload objects",
                                L"solo objects", L"musicoverrideintensity high", L"musicoverrideintensity",
                                L"musicsetsection A", L"savesoundcache", L"loadsoundcache"})
        EXPECT_EQ(manager.ParseCommand(line)->Execute(0.0f, 0.0f, script), VX5ScriptCommand::CannotAct)
            << VX5ToNarrow(line);
    // The intensity's name is checked all the same.
    EXPECT_EQ(ThrownMessage(
                  [&] { manager.ParseCommand(L"musicoverrideintensity off")->Execute(0.0f, 0.0f, script); }),
              L"Bad intensity string!");
    // The volume settings are the application's own, game or none.
    EXPECT_EQ(manager.ParseCommand(L"mute music")->Execute(0.0f, 0.0f, script), VX5ScriptCommand::Done);
    // Muting a channel needs only the settings, so it works with neither the designer nor a game.
    EXPECT_EQ(application.GetSettings().musicVolume, -80.0f);
}

TEST(RMScriptSoundCommandsBareTest, ShouldReloadTheEnvironmentOnlyWithAGame)
{
    RMApp application(nullptr);
    // The designer is there but Init was not called. CannotAct can then only come from the missing
    // game, and not from a missing designer as in the test before.
    application.SetSoundDesigner(new RMSoundDesigner(&application));
    VX5ScriptManager& manager = application.GetScriptManager();
    VX5Script script(&manager, L"test");
    ASSERT_EQ(application.GetGame(), nullptr);
    // Nothing is reloaded before the missing game is noticed.
    for (const wchar_t* line : {L"soundreload all", L"soundreload atmos"})
        EXPECT_EQ(manager.ParseCommand(line)->Execute(0.0f, 0.0f, script), VX5ScriptCommand::CannotAct)
            << VX5ToNarrow(line);
    // These two channels have no regions to put back, so they need no game and answer Done.
    for (const wchar_t* line : {L"soundreload music", L"soundreload cutscene"})
        EXPECT_EQ(manager.ParseCommand(line)->Execute(0.0f, 0.0f, script), VX5ScriptCommand::Done)
            << VX5ToNarrow(line);
}
// Checks that the script can be read and names the sound commands; none of its lines is executed,
// so the bare application is enough.
TEST(RMScriptSoundCommandsBareTest, ShouldReadTheConsoleTryOutThatGivesEverySoundCommand)
{
    RMApp application(nullptr);
    VX5ScriptManager& manager = application.GetScriptManager();
    const std::filesystem::path path = SampleGameDir() / "Resources/Scripts/tests/console.gsc";
    ASSERT_NE(manager.LoadScriptFile(path.wstring()), nullptr) << "every line reads";
    // A set, so a command given repeatedly counts once and each count below is 0 or 1.
    std::set<std::string> given;
    // The file is read a second time as plain text, because loading it shows that its lines parse
    // but not which commands they give.
    std::ifstream file(path);
    std::string line;
    // Blank lines and comments are passed over. The name is the text up to the first blank: "mute
    // all on" gives "mute", and a line without a blank, such as "savesoundcache", is taken whole.
    while (std::getline(file, line))
        if (!line.empty() && line[0] != '#')
            given.insert(line.substr(0, line.find(' ')));
    // A new sound command has to be added to this list as well as to the script, since the loop
    // looks only for the names given here.
    for (const char* command :
         {"playsound", "soundreload", "soundvolume", "mute", "solo", "musicoverrideintensity",
          "musicsetsection", "savesoundcache", "loadsoundcache"})
        EXPECT_EQ(given.count(command), 1u) << command;
}
} // namespace
