// Tests of the sound designer: the shared groups and their index, the cache file, the GUI sounds heard through the loopback device, Init and the loading steps.
#include "game/sound/RMSoundDesignTestSupport.h"
#include "game/world/ComposerLoadItem.h"
#include "game/world/SoundDesignerLoadItem.h"
#include "game/world/SoundGroupLoadItem.h"
#include "vx5/Sound/VX5Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Reads in binary so that the comparison with the saved text is byte for byte. A file that cannot
// be opened gives an empty string and no error.
std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds small sound designs from text and drives the designer through them. The Write methods put
// the definition files in place, RunGroupStep then caches the groups that Init has loaded, and
// HeardDecibels and Silence measure and drain what the loopback device plays. Caching has to come
// before playing, since a group without a cached sound stays silent.
class RMSoundDesignerTest : public RMSoundDesignFixture
{
protected:
    void WriteGroups(const std::string& groups) const
    {
        WriteFile("resources/sounds/SoundsGroups.xnt",
                  "<?xml version=\"1.0\"?>\n<soundgroupcache>\n" + groups + "\n</soundgroupcache>\n");
    }
    void WriteGUISounds(const std::string& records) const
    {
        WriteFile("resources/sounds/gui sounds.xnt", "<?xml version=\"1.0\"?>\n<guisounds>\n" + records + "\n</guisounds>\n");
    }
    // The keys are further child elements of the group, placed before its single sound. The sound
    // is marked as no wildcard, so the file name is taken literally.
    static std::string Group(const std::string& name, const std::string& file, const std::string& keys = "")
    {
        return "<soundgroup name=\"" + name + "\">" + keys + "<sound wildcard=\"false\"><file>" + file +
               "</file></sound></soundgroup>";
    }
    // An empty group or volume leaves its element out altogether, which lets a test write a record
    // without a group or with the default volume.
    static std::string GUISound(const std::string& type, const std::string& group, const std::string& volume = "")
    {
        return "<guisound soundtype=\"" + type + "\">" +
               (group.empty() ? "" : "<soundgroup name=\"" + group + "\"/>") +
               (volume.empty() ? "" : "<volumedb>" + volume + "</volumedb>") + "</guisound>";
    }
    // Runs the group step to its end; answers the progress after each step.
    std::vector<float> RunGroupStep()
    {
        // A new item each time, so the step starts again from the first group.
        SoundGroupLoadItem item(App());
        return RunSteps(item);
    }
    // Runs a loading step to its end; answers the progress after each step.
    static std::vector<float> RunSteps(LoadItem& item)
    {
        std::vector<float> progress;
        // The limit of 100 steps keeps an item that never finishes from hanging the test; the
        // check after the loop then reports it. An item that rightly needs more than 100 steps
        // would fail there too.
        for (int step = 0; step < 100 && !item.IsDone(); ++step)
        {
            // No real progress is negative, so a step that leaves the value unwritten shows up as
            // -1 in the answered list.
            float done = -1.0f;
            EXPECT_EQ(1, item.Step(&done));
            progress.push_back(done);
        }
        EXPECT_TRUE(item.IsDone());
        return progress;
    }
    // The level (dB) of what plays over the next 100 ms against the level of the tone itself.
    double HeardDecibels(double reference)
    {
        // The first 20 ms are mixed and thrown away, so that the start of the sound does not enter
        // the measurement.
        Frame(20);
        const MixedSound mixed = Frame(100);
        // The level is taken from frame 256 on and set against the reference as 20 * log10 of the
        // ratio: half the reference reads about -6 dB. Silence gives minus infinity, which fails
        // any nearness check.
        return 20.0 * std::log10(mixed.Level(0, 256, mixed.GetFrames()) / reference);
    }
    // Lets everything that plays end.
    void Silence()
    {
        // Eight frames of 100 ms are 800 ms, longer than the 500 ms that WriteTone gives by
        // default. A longer tone would still hold its handle at the check below.
        for (int frame = 0; frame < 8; ++frame)
            Frame(100);
        EXPECT_TRUE(m_manager->GetHandles().empty());
    }
    // The design of one tone: a group "click" played by "buttondefault" at -3 dB.
    void WriteClickDesign() const
    {
        // Init answers 0 when the composer or atmosphere file is missing, so these must be in
        // place before a test expects 1.
        WriteQuietMusicAndAtmosphere();
        WriteTone("sounds/click.wav");
        WriteGroups(Group("click", "sounds\\click.wav"));
        WriteGUISounds(GUISound("buttondefault", "click", "-3"));
    }
};

TEST_F(RMSoundDesignerTest, ShouldPublishItselfWhileItLives)
{
    EXPECT_EQ(nullptr, RMSoundDesigner::GetInstance());
    {
        // The inner scope ends the designer's life before the last check, which shows that its
        // destructor takes the published pointer back.
        RMSoundDesigner designer(App());
        EXPECT_EQ(&designer, RMSoundDesigner::GetInstance());
        EXPECT_EQ(2, designer.GetMusicMode());
        EXPECT_EQ(-1, designer.GetAppliedDetailLevel());
        EXPECT_EQ(-1, designer.GetPendingSound());
        EXPECT_FALSE(designer.IsBackgroundCaching());
    }
    EXPECT_EQ(nullptr, RMSoundDesigner::GetInstance());
}

TEST_F(RMSoundDesignerTest, ShouldRefuseADuplicateGroupUnlessItReloadsItInPlace)
{
    WriteTone("sounds/a.wav", 50);
    WriteTone("sounds/b.wav", 50);
    // The third element repeats the name "a" with another file and a volume, so the outcome tells
    // which of the two definitions was used.
    WriteGroups(Group("a", "sounds\\a.wav") + Group("b", "sounds\\b.wav") + Group("a", "sounds\\b.wav", "<volume>-5</volume>"));
    EXPECT_EQ("Sound group already defined: a", ErrorOf([this] { Designer().LoadSoundGroups(false); }));
    ASSERT_EQ(2u, Designer().GetSoundGroups().size()) << "the groups read before the duplicate stay";
    // The addresses are kept to show that the reload fills the existing groups and makes no new
    // ones. Anything that refers to a group, such as a layer, relies on this.
    RMSoundGroup* a = Designer().FindSoundGroup("a").Get();
    RMSoundGroup* b = Designer().FindSoundGroup("b").Get();
    ASSERT_NE(nullptr, a);
    const RMSoundDesigner::SoundGroupLink held = Designer().FindSoundGroup("a");

    // The same file is now accepted: "a" is loaded twice into the same object and ends with the
    // values of the later element, while the count stays at 2.
    Designer().LoadSoundGroups(true);
    EXPECT_EQ(2u, Designer().GetSoundGroups().size());
    EXPECT_EQ(a, Designer().FindSoundGroup("a").Get());
    EXPECT_EQ(b, Designer().FindSoundGroup("b").Get());
    EXPECT_EQ(a, held.Get()) << "a layer's link stays valid";
    EXPECT_EQ(-5.0f, a->GetVolume()) << "the second element redefines the group";
    EXPECT_EQ("sounds\\b.wav", a->GetSounds()[0].file);
    EXPECT_TRUE(Designer().IsBackgroundCaching());
}

// The look-up takes the name from the node's attribute and is case sensitive, so "A" does not find
// "a", and a node without a name is reported with an empty one. With the second argument true, the
// group found is also loaded again from the node, here with a minimum size of 4, and remains the
// same object.
TEST_F(RMSoundDesignerTest, ShouldFindGroupsByTheNodesNameAndReloadThemFromIt)
{
    WriteTone("sounds/a.wav", 50);
    WriteGroups(Group("a", "sounds\\a.wav"));
    Designer().LoadSoundGroups(false);
    const ParsedDefinition unnamed = ParseDefinition(App(), "<soundgroup/>");
    EXPECT_EQ("Sound Group not found: ", ErrorOf([&] { Designer().FindSoundGroup(*unnamed.definition, false); }));
    const ParsedDefinition other = ParseDefinition(App(), "<soundgroup name=\"A\"/>");
    EXPECT_EQ("Sound Group not found: A", ErrorOf([&] { Designer().FindSoundGroup(*other.definition, false); }));
    const ParsedDefinition again = ParseDefinition(
        App(), "<soundgroup name=\"a\"><minsize>4</minsize><sound wildcard=\"false\"><file>x.wav</file></sound></soundgroup>");
    const RMSoundDesigner::SoundGroupLink found = Designer().FindSoundGroup(*again.definition, true);
    EXPECT_EQ(4.0f, found->GetMinSize());
    EXPECT_EQ(Designer().FindSoundGroup("a").Get(), found.Get());
}

TEST_F(RMSoundDesignerTest, ShouldIndexOnlyNamedGroupsKeepingTheFirstOfAName)
{
    EXPECT_EQ("Error adding sound group. Shared sound groups must have names.",
              ErrorOf([this] { Designer().AddSharedGroup(std::make_unique<RMSoundGroup>(m_manager)); }));
    auto first = LoadGroup("<soundgroup name=\"same\"><mintocache>0</mintocache></soundgroup>");
    auto second = LoadGroup("<soundgroup name=\"same\"><mintocache>0</mintocache></soundgroup>");
    // The plain pointer has to be taken before the move, because the unique_ptr is empty
    // afterwards.
    RMSoundGroup* kept = first.get();
    Designer().AddSharedGroup(std::move(first));
    // A second group of the same name is stored and its link points to it, but the name still
    // leads to the first. The second can then be reached only through this link or the list.
    const RMSoundDesigner::SoundGroupLink link = Designer().AddSharedGroup(std::move(second));
    EXPECT_EQ(2u, Designer().GetSoundGroups().size());
    EXPECT_EQ(kept, Designer().FindSoundGroup("same").Get());
    EXPECT_NE(kept, link.Get());
}

TEST_F(RMSoundDesignerTest, ShouldWriteTheCacheOverTheDefinitionAndReloadItInPlace)
{
    WriteTone("sounds/w1.wav", 50);
    WriteTone("sounds/w2.wav", 50);
    // Group "many" leaves out the wildcard attribute, so its file name is a pattern that matches
    // both w1.wav and w2.wav. Group "one" carries the flag "shield", which is expected back as 8
    // after the reload.
    WriteGroups(Group("one", "sounds\\w1.wav", "<flags type=\"stringlist\">shield</flags>") +
                "<soundgroup name=\"many\"><sound><file>sounds\\w*.wav</file><weight>0.4</weight></sound></soundgroup>");
    Designer().LoadSoundGroups(false);
    RMSoundGroup* many = Designer().FindSoundGroup("many").Get();
    Designer().SaveSoundGroupCache();

    const std::filesystem::path file = m_folder.Path() / "resources/sounds/SoundsGroups.xnt";
    const std::string text = ReadWholeFile(file);
    // The expected text is put together from each group's own Save in list order. The comparison
    // therefore fixes the root element, the order and the lack of anything else, while the form of
    // a group is left to RMSoundGroup.
    std::string expected = "<soundgroupcache>\n";
    for (auto it = Designer().GetSoundGroups().begin(); it != Designer().GetSoundGroups().end(); ++it)
        it->Save(expected);
    EXPECT_EQ(expected + "</soundgroupcache>", text);
    EXPECT_NE(std::string::npos, text.find("<file>sounds\\w2.wav</file>")) << "the wildcard is written as its files";
    // The text goes through a temporary file beside the definition, and none may be left behind
    // after a successful save.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    // Needs xmllint on the machine: a shell that cannot find the command answers non-zero, and the
    // check fails just as it does for malformed XML.
    EXPECT_EQ(0, std::system(("xmllint --noout '" + file.string() + "'").c_str()));

    // The reload reads the file just saved. Group "many" now lists its two files by name and must
    // still come out with two sounds in the same object.
    Designer().LoadSoundGroups(true);
    EXPECT_EQ(2u, Designer().GetSoundGroups().size());
    EXPECT_EQ(many, Designer().FindSoundGroup("many").Get());
    ASSERT_EQ(2u, many->GetSounds().size());
    EXPECT_EQ(0.0f, many->GetSounds()[1].weight) << "the cache keeps the weights it wrote";
    EXPECT_EQ(8u, Designer().FindSoundGroup("one")->GetFlags());
}

TEST_F(RMSoundDesignerTest, ShouldLeaveTheDefinitionWholeWhenTheCacheCannotBeWritten)
{
    WriteTone("sounds/a.wav", 50);
    WriteGroups(Group("a", "sounds\\a.wav"));
    Designer().LoadSoundGroups(false);
    const std::filesystem::path folder = m_folder.Path() / "resources/sounds";
    const std::string before = ReadWholeFile(folder / "SoundsGroups.xnt");
    // A folder in the way of the temporary file.
    std::filesystem::create_directories(folder / "SoundsGroups.xnt.tmp" / "x");
    // The temporary file cannot be opened, as a folder has its name. The save has to return
    // without raising, since an exception would fail the test, and must not have touched the
    // definition by then.
    Designer().SaveSoundGroupCache();
    EXPECT_EQ(before, ReadWholeFile(folder / "SoundsGroups.xnt"));
}

TEST_F(RMSoundDesignerTest, ShouldTakeTheLaterOfTwoRecordsOfAGUISoundType)
{
    WriteTone("sounds/a.wav", 50);
    WriteGroups(Group("a", "sounds\\a.wav"));
    // "LINK" and "link" are the same type, 2, as the type name is read without regard to case. The
    // later record replaces the earlier one as a whole: it has no group, and the group of the
    // first is not carried over. The foreign element is skipped, and "newsgood" without a volume
    // gets 0 dB.
    WriteGUISounds(GUISound("LINK", "a", "-1") + GUISound("link", "", "-7") + "<other/>" + GUISound("newsgood", "a"));
    Designer().LoadSoundGroups(false);
    EXPECT_EQ(1, Designer().LoadGUISounds(false));
    const RMGUISound* link = Designer().GetGUISound(2);
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(-7.0f, link->GetVolume());
    EXPECT_EQ(nullptr, link->GetSoundGroup());
    ASSERT_NE(nullptr, Designer().GetGUISound(3));
    EXPECT_EQ(0.0f, Designer().GetGUISound(3)->GetVolume());
    EXPECT_EQ(Designer().FindSoundGroup("a").Get(), Designer().GetGUISound(3)->GetSoundGroup());
    EXPECT_EQ(nullptr, Designer().GetGUISound(0));
    Designer().ClearGUISounds();
    EXPECT_EQ(nullptr, Designer().GetGUISound(3));
}

// A GUI sound record that must be refused, with the exact message expected for it.
struct BadRecordCase
{
    const char* record;
    const char* error;
};

// Takes the parameter through WithParamInterface because the base is already a gtest fixture.
class RMSoundDesignerBadRecords : public RMSoundDesignerTest, public ::testing::WithParamInterface<BadRecordCase>
{
};

TEST_P(RMSoundDesignerBadRecords, ShouldEndTheGUISoundFileAtABadRecord)
{
    WriteGUISounds(GetParam().record);
    EXPECT_EQ(GetParam().error, ErrorOf([this] { Designer().LoadGUISounds(false); }));
}

// A missing sound type and an unknown one give the same message. The last record fails because
// 1e39 does not fit a float; that message names both the type and the element.
INSTANTIATE_TEST_SUITE_P(
    Records, RMSoundDesignerBadRecords,
    ::testing::Values(BadRecordCase{"<guisound/>", "Error initializing gui sound. Soundtype not recognized."},
                      BadRecordCase{"<guisound soundtype=\"clack\"/>",
                                    "Error initializing gui sound. Soundtype not recognized."},
                      BadRecordCase{"<guisound soundtype=\"link\"><soundgroup name=\"none\"/></guisound>",
                                    "Sound Group not found: none"},
                      BadRecordCase{"<guisound soundtype=\"link\"><volumedb>1e39</volumedb></guisound>",
                                    "Error initializing gui sound 'link'. The value of 'volumedb' is not a finite "
                                    "number."}));

// A missing file is no exception: the load prints a line and answers 0, and Init passes the
// failure on with the same single line. The music and atmosphere files are written before Init so
// that the GUI sound file is the one it reports.
TEST_F(RMSoundDesignerTest, ShouldSayOnTheStandardOutputThatTheGUISoundFileIsMissing)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, Designer().LoadGUISounds(false));
    EXPECT_EQ("Error Loading GUI Sound File\n", testing::internal::GetCapturedStdout());
    WriteQuietMusicAndAtmosphere();
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, Designer().Init());
    EXPECT_EQ("Error Loading GUI Sound File\n", testing::internal::GetCapturedStdout());
}

TEST_F(RMSoundDesignerTest, ShouldHearAGUISoundAtItsVolumeSumAndFollowTheGUIVolume)
{
    WriteClickDesign();
    ASSERT_EQ(1, Designer().Init());
    // Init loads the groups but leaves their sounds uncached; without this step the click would
    // not play.
    RunGroupStep();
    const RMSoundGroup& click = *Designer().FindSoundGroup("click").Get();
    ASSERT_EQ(1u, click.GetCachedCount());

    // The sound is first played directly at 0 dB, past the designer, to get the reference level.
    // The later levels are measured against it, so whatever the playback path itself does to the
    // tone cancels out.
    ASSERT_TRUE(m_manager->PlaySound(click.GetSounds()[0].soundId, 0.0f, nullptr, nullptr, L""));
    Frame(20);
    const MixedSound full = Frame(100);
    const double reference = full.Level(0, 256, full.GetFrames());
    EXPECT_NEAR(SineLevel(Amplitude), reference, 0.01);
    // The reference tone must have ended before the next one starts, or both would be mixed and
    // the level would read too high.
    Silence();

    // The decibels add up: master -2, GUI -4 and the record's own -3 make -9. With the GUI volume
    // at -10 the sum is -15, which shows that the settings are read at each play and not kept from
    // Init.
    App()->GetSettings().masterVolume = -2.0f;
    App()->GetSettings().guiVolume = -4.0f;
    Designer().PlayGUISound(0);
    EXPECT_NEAR(-9.0, HeardDecibels(reference), 0.5);
    Silence();
    App()->GetSettings().guiVolume = -10.0f;
    Designer().PlayGUISound(0);
    EXPECT_NEAR(-15.0, HeardDecibels(reference), 0.5);
}

// Type 17 returns quietly even though no design is loaded. The types 16 and -1, and type 0 while
// it has no record, raise the same error.
TEST_F(RMSoundDesignerTest, ShouldPlayNothingForTypeSeventeenOrWithoutSoundDetailAndRefuseOtherTypes)
{
    const std::string invalid = "Error playing gui sound. Invalid sound type, or sound type node defined.";
    Designer().PlayGUISound(17);
    EXPECT_EQ(invalid, ErrorOf([this] { Designer().PlayGUISound(16); }));
    EXPECT_EQ(invalid, ErrorOf([this] { Designer().PlayGUISound(-1); }));
    EXPECT_EQ(invalid, ErrorOf([this] { Designer().PlayGUISound(0); })) << "no record for the type";

    WriteClickDesign();
    ASSERT_EQ(1, Designer().Init());
    RunGroupStep();
    // With sound detail off the call returns before it looks at the type, so even 16 and 99, which
    // would otherwise be refused, raise nothing. The 100 ms mixed afterwards are 4410 frames at
    // 44100 Hz, and each must be silent.
    App()->GetSettings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::Off;
    for (const int32_t type : {0, 5, 16, 17, 99})
        Designer().PlayGUISound(type);
    EXPECT_TRUE(m_manager->GetHandles().empty());
    EXPECT_EQ(0.0, Frame(100).Peak(0, 4410));
}

// The two records fail to sound for different reasons: "link" has no group, and the group of
// "newsbad" has no cached sound because the group step is left out on purpose. Neither case is an
// error, and neither may leave a handle in the manager.
TEST_F(RMSoundDesignerTest, ShouldPlayNothingForARecordWithoutGroupOrPlayableSound)
{
    WriteTone("sounds/a.wav", 50);
    WriteGroups(Group("uncached", "sounds\\a.wav"));
    WriteGUISounds(GUISound("link", "") + GUISound("newsbad", "uncached"));
    WriteQuietMusicAndAtmosphere();
    ASSERT_EQ(1, Designer().Init());
    Designer().PlayGUISound(2);
    Designer().PlayGUISound(5);
    EXPECT_TRUE(m_manager->GetHandles().empty());
}

TEST_F(RMSoundDesignerTest, ShouldApplyAChangedSoundDetailInItsFrame)
{
    App()->GetSettings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::Low;
    // The setting is picked up by Think, so a change made in the options takes effect in the next
    // frame without a reload.
    Designer().Think(16.0f);
    EXPECT_EQ(1, Designer().GetAppliedDetailLevel());
}

TEST_F(RMSoundDesignerTest, ShouldCacheEachGroupToItsMinimumOneGroupAStep)
{
    WriteTone("sounds/a1.wav", 50);
    WriteTone("sounds/a2.wav", 50);
    WriteTone("sounds/a3.wav", 50);
    // The pattern of the first group matches all three files, but its minimum of 2 stops the
    // caching after two. The other groups are one that only streams, one whose file does not
    // exist, and one plain group.
    WriteGroups("<soundgroup name=\"two\"><mintocache>2</mintocache><sound><file>sounds\\a*.wav</file></sound></soundgroup>" +
                Group("stream", "sounds\\a3.wav", "<streamonly>1</streamonly>") +
                Group("gone", "sounds\\gone.wav") + Group("one", "sounds\\a3.wav"));
    WriteGUISounds("");
    WriteQuietMusicAndAtmosphere();
    ASSERT_EQ(1, Designer().Init());
    // Each of the four groups takes one step and adds a quarter, including the streaming group and
    // the one that cannot load. A group with nothing to cache must not hold up the rest.
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}), RunGroupStep());
    const RMSoundGroup& two = *Designer().FindSoundGroup("two").Get();
    EXPECT_EQ(2u, two.GetCachedCount());
    EXPECT_FALSE(two.GetSounds()[2].cached);
    EXPECT_EQ(0.5f, two.GetSounds()[0].weight);
    EXPECT_EQ(0u, Designer().FindSoundGroup("stream")->GetCachedCount());
    EXPECT_EQ(0u, Designer().FindSoundGroup("gone")->GetCachedCount()) << "a sound that cannot load is left out";
    EXPECT_EQ(1u, Designer().FindSoundGroup("one")->GetCachedCount());
}

TEST_F(RMSoundDesignerTest, ShouldFinishTheGroupStepAtOnceWithoutADesigner)
{
    // Designer() is not called here, since it would create one. The item must cope with an
    // application that has none and report itself done in a single step.
    EXPECT_EQ((std::vector<float>{1.0f}), RunGroupStep());
}

TEST_F(RMSoundDesignerTest, ShouldLoadTheSampleSoundDesignAndCacheItsGroups)
{
    CopySampleSounds();
    SoundDesignerLoadItem designerStep(App());
    EXPECT_EQ(1, designerStep.Step(nullptr));
    ASSERT_NE(nullptr, App()->GetSoundDesigner());
    RMSoundDesigner& designer = *App()->GetSoundDesigner();
    EXPECT_FALSE(designer.IsBackgroundCaching());
    EXPECT_EQ(2u, designer.GetRolloffCurves().size());
    // All sixteen types, 0 to 15, need a record with a group in the sample design, as playing a
    // type without a record raises an error.
    for (int32_t type = 0; type < 16; ++type)
    {
        ASSERT_NE(nullptr, designer.GetGUISound(type)) << type;
        EXPECT_NE(nullptr, designer.GetGUISound(type)->GetSoundGroup()) << type;
    }
    const std::vector<float> progress = RunGroupStep();
    // One step for each group, so the number of progress values equals the number of groups, and
    // the last one is exactly 1.
    ASSERT_EQ(designer.GetSoundGroups().size(), progress.size());
    EXPECT_EQ(1.0f, progress.back());
    EXPECT_EQ(3u, designer.FindSoundGroup("wind")->GetSounds().size());
    EXPECT_TRUE(designer.FindSoundGroup("drone")->IsStreamOnly());
    EXPECT_FALSE(designer.FindSoundGroup("windgusts")->GetLodPoints().empty());
    EXPECT_FALSE(designer.FindSoundGroup("campfire")->GetCustomRolloff().empty());
    for (auto it = designer.GetSoundGroups().begin(); it != designer.GetSoundGroups().end(); ++it)
        if (!it->IsStreamOnly())
            EXPECT_GE(it->GetCachedCount(), it->GetMinToCache()) << it->GetName();
    // The handles of the music segments cached by the designer's step are there already.
    const size_t music = m_manager->GetHandles().size();
    // The count is compared with the one taken just before, because the cached music already holds
    // handles.
    designer.PlayGUISound(4);
    EXPECT_EQ(music + 1, m_manager->GetHandles().size()) << "a news tag's notice sound plays";
}

// Each file is removed in turn while the other definitions stay in place, so the printed line
// tells which one stopped Init. The quiet files are written again in between to bring the composer
// file back before the atmosphere file goes.
TEST_F(RMSoundDesignerTest, ShouldSayOnTheStandardOutputThatTheComposerFileIsMissing)
{
    WriteClickDesign();
    std::filesystem::remove(m_folder.Path() / "resources/sounds/composer.xnt");
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, Designer().Init());
    EXPECT_EQ("Error Loading Composer File\n", testing::internal::GetCapturedStdout());
    WriteQuietMusicAndAtmosphere();
    std::filesystem::remove(m_folder.Path() / "resources/sounds/atmos sounds.xnt");
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, Designer().Init());
    EXPECT_EQ("Error Loading environment Sound File\n", testing::internal::GetCapturedStdout());
}

TEST_F(RMSoundDesignerTest, ShouldLoadTheSampleMusicAndAtmosphereAndCacheTheMusicStepByStep)
{
    CopySampleSounds();
    SoundDesignerLoadItem designerStep(App());
    EXPECT_EQ(1, designerStep.Step(nullptr));
    RMSoundDesigner& designer = *App()->GetSoundDesigner();
    ASSERT_EQ(3u, designer.GetEnvSoundCount());
    EXPECT_EQ("wind", designer.GetEnvSound(0)->GetName()) << "in file order";
    EXPECT_TRUE(designer.GetEnvSound(0)->IsGlobal());
    EXPECT_FLOAT_EQ(300.0f, designer.GetEnvSound(1)->GetMaxAltitude());
    RMMusicComposer* composer = designer.GetComposer();
    ASSERT_NE(nullptr, composer);
    ASSERT_EQ(2u, composer->GetSections().size());
    // Section "A" and the universal one are cached by the designer's step, "B" by the composer's.
    const RMMusicSection& a = *composer->FindSection("A");
    // The two sections show the split of the work: right after the designer's step the segments of
    // "A" have handles while those of "B" have none, until the composer's item has run.
    const RMMusicSection& b = *composer->FindSection("B");
    EXPECT_NE(nullptr, a.GetSegments(RMMusicSegmentTheme, RMMusicIntensityCalm).front()->GetHandle());
    EXPECT_EQ(8000u, a.GetSegments(RMMusicSegmentPercussion, RMMusicIntensityLow).front()->GetDuration())
        << "from the sound, in whole seconds";
    EXPECT_NE(nullptr, composer->GetUniversalSection()->GetSegments(RMMusicSegmentFill, RMMusicIntensityLow).front()->GetHandle());
    EXPECT_EQ(nullptr, b.GetSegments(RMMusicSegmentTheme, RMMusicIntensityCalm).front()->GetHandle());

    ComposerLoadItem music(App());
    // Progress counts finished sections and not segments: it stays at 0.5 while "B" is being
    // cached and reaches 1 only with the last step.
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}), RunSteps(music)) << "one segment a step, then the next section";
    EXPECT_NE(nullptr, b.GetSegments(RMMusicSegmentTheme, RMMusicIntensityCalm).front()->GetHandle());
    EXPECT_NE(nullptr, b.GetSegments(RMMusicSegmentPercussion, RMMusicIntensityMid).front()->GetHandle());
}

TEST_F(RMSoundDesignerTest, ShouldPlaySectionAAtCalmOnceTheGameStarts)
{
    CopySampleSounds();
    SoundDesignerLoadItem designerStep(App());
    designerStep.Step(nullptr);
    RMSoundDesigner& designer = *App()->GetSoundDesigner();
    // Mode 0 sets the high intensity, marks it as changed and places the start of the loop 30
    // seconds in the past.
    designer.SetMusicMode(0);
    RMMusicComposer& composer = *designer.GetComposer();
    EXPECT_EQ(RMMusicIntensityHigh, composer.GetIntensity());
    EXPECT_TRUE(composer.IsIntensityChanged());
    EXPECT_EQ(30000u, m_manager->GetTime() - composer.GetLoopStart());
    // Mode 2 brings the intensity back to calm and puts section "A" in line as the next to play.
    // The section is only pending here, as no Think has run since.
    designer.SetMusicMode(2);
    EXPECT_EQ(RMMusicIntensityCalm, composer.GetIntensity());
    EXPECT_EQ(composer.FindSection("A"), composer.GetPendingSection());
}
} // namespace
