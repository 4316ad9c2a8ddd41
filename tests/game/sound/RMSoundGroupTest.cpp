// Tests of the sound groups: loading, the picks, the weights and play counts, the volume and the cache format.
#include "game/sound/RMSoundDesignTestSupport.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class RMSoundGroupTest : public RMSoundDesignFixture
{
protected:
    // Four single-file entries a.wav to d.wav, without normalizing.
    std::string FourFiles(const std::string& keys = "") const
    {
        // The weight of 0.1 is the same for the four entries, so a normalized result depends only
        // on how many of them are playable.
        std::string xml = "<soundgroup name=\"four\" normalize=\"" + m_normalize + "\">" + keys;
        for (const char* file : {"a", "b", "c", "d"})
            xml += std::string("<sound wildcard=\"false\"><file>sounds\\") + file + ".wav</file><weight>0.1</weight></sound>";
        return xml + "</soundgroup>";
    }
    // The first value x (0 to 32767) of a seed whose draw r = (x mod 1000) / 1000 is the given
    // one, after which the generator continues from that seed.
    static void SeedForDraw(uint32_t thousandths)
    {
        // The argument must be from 0 to 999. A larger value matches no remainder, and the search
        // would not end.
        for (uint32_t seed = 1;; ++seed)
        {
            VX5SRand(seed);
            if (static_cast<uint32_t>(VX5Rand() % 1000) == thousandths)
            {
                // The trial draw has used up the seed's first value, so the generator is seeded
                // again to let the code under test draw that same value.
                VX5SRand(seed);
                return;
            }
        }
    }
    // Copies the weights in entry order, so a whole group can be compared in one expectation. In a
    // normalized group they are running sums, not single shares.
    std::vector<float> Weights(const RMSoundGroup& group) const
    {
        std::vector<float> weights;
        for (const SoundGroupEntry& entry : group.GetSounds())
            weights.push_back(entry.weight);
        return weights;
    }

    // FourFiles reads this when it is called, so a test has to change it before it builds the
    // definition.
    std::string m_normalize = "true";
};

TEST_F(RMSoundGroupTest, ShouldTakeTheDefaultsOfAnEmptyDefinition)
{
    // Nothing is loaded into this group, so the values come from the constructor alone.
    const RMSoundGroup group(m_manager);
    EXPECT_EQ(1u, group.GetMinToCache());
    EXPECT_EQ(1.0f, group.GetMinSize());
    EXPECT_EQ(1.0f, group.GetMaxSize());
    EXPECT_EQ(1.0f, group.GetProbability());
    EXPECT_EQ(0, group.GetRolloffCurve());
    EXPECT_EQ(0.0f, group.GetVolume());
    EXPECT_EQ(0u, group.GetPlayCount());
}

// The default minimum is 1, so a group without sounds is refused unless its definition lowers the
// minimum to 0. An empty group that does load answers a pick with -1 or null, and callers have to
// expect that.
TEST_F(RMSoundGroupTest, ShouldRefuseFewerSoundsThanItsMinimumToCache)
{
    EXPECT_EQ("Error initializing sound group: quiet. Min sounds to cache exceeds number of defined soudns.",
              ErrorOf([this] { LoadGroup("<soundgroup name=\"quiet\"></soundgroup>"); }));
    const auto group = LoadGroup("<soundgroup name=\"quiet\"><mintocache>0</mintocache></soundgroup>");
    EXPECT_EQ(-1, group->PickSound());
    EXPECT_EQ(nullptr, group->PickEntry());
    EXPECT_EQ(0u, group->GetPlayCount());
}

TEST_F(RMSoundGroupTest, ShouldReadTheKeysInAnyOrderWithTheFirstOfANameWinning)
{
    // The sound comes first and maxsize appears twice on purpose: 3 is kept and 9 ignored. The lod
    // key is different, as each of its occurrences adds a point. No x.wav is written, because an
    // entry with wildcard false is taken without looking for the file.
    const auto group = LoadGroup(
        "<soundgroup name=\"keys\"><sound wildcard=\"false\"><file>x.wav</file><channels type=\"stringlist\">l, "
        "lfe</channels></sound><maxsize>3</maxsize><minsize>0.5</minsize><maxsize>9</maxsize>"
        "<probability>0.25</probability><flags type=\"stringlist\">shield, Cavalry</flags><notflags type=\"stringlist\">forest</notflags>"
        "<lod type=\"vector2d\">1, 4</lod><lod>0.5</lod><volume>-4</volume><custrolloff type=\"vector2d\">5, -1</custrolloff>"
        "<streamonly>true</streamonly><mintocache>1</mintocache></soundgroup>");
    EXPECT_EQ("keys", group->GetName());
    EXPECT_EQ(0.5f, group->GetMinSize());
    EXPECT_EQ(3.0f, group->GetMaxSize());
    EXPECT_EQ(0.25f, group->GetProbability());
    // Names in the list are matched without regard to case, as "Cavalry" shows, and their bits are
    // combined into one mask.
    EXPECT_EQ(8u | 32u, group->GetFlags());
    EXPECT_EQ(256u, group->GetNotFlags());
    // A lod with a single number gets -1 as its count, which the play count reads as no limit.
    EXPECT_EQ((std::vector<RMSoundGroup::Point>{{1.0f, 4.0f}, {0.5f, -1.0f}}), group->GetLodPoints());
    EXPECT_EQ(-4.0f, group->GetVolume());
    EXPECT_EQ((std::vector<RMSoundGroup::Point>{{5.0f, -1.0f}}), group->GetCustomRolloff());
    EXPECT_TRUE(group->IsStreamOnly());
    ASSERT_EQ(1u, group->GetSounds().size());
    EXPECT_EQ("x.wav", group->GetSounds()[0].file);
    EXPECT_EQ(1u | 8u, group->GetSounds()[0].channels);
}

TEST_F(RMSoundGroupTest, ShouldListAWildcardOnceSortedByNameWithTheSameWeightAndChannels)
{
    for (const char* file : {"sounds/Wind02.wav", "sounds/wind01.wav", "sounds/wind03.wav", "sounds/other.wav"})
        WriteTone(file, 50);
    // A converted file of the sound cache matches too.
    const std::filesystem::path cache = VX5ToNarrow(m_manager->GetSoundCacheFolder());
    std::filesystem::create_directories(cache / "sounds");
    // Four letters are enough, because loading a group only lists the file by name and does not
    // decode it. The temporary stream closes the file at the end of the statement, before the
    // group is loaded.
    std::ofstream(cache / "sounds" / "wind04.wav") << "RIFF";
    const auto group = LoadGroup("<soundgroup name=\"wind\" normalize=\"false\"><sound><file>sounds\\wind*.wav</file>"
                                 "<weight>0.3</weight><channels type=\"stringlist\">stereo</channels></sound></soundgroup>");
    ASSERT_EQ(4u, group->GetSounds().size());
    std::vector<std::string> files;
    for (const SoundGroupEntry& entry : group->GetSounds())
    {
        files.push_back(entry.file);
        EXPECT_EQ(0.3f, entry.weight);
        EXPECT_EQ(3u, entry.channels);
        EXPECT_FALSE(entry.cached);
    }
    // The order ignores case: a plain byte comparison would put "Wind02" before "wind01". The file
    // from the cache folder is listed under the same relative path as the others, and other.wav
    // does not match the pattern.
    EXPECT_EQ((std::vector<std::string>{"sounds\\wind01.wav", "sounds\\Wind02.wav", "sounds\\wind03.wav",
                                        "sounds\\wind04.wav"}),
              files);
    EXPECT_EQ(0u, group->GetCachedCount());
}

TEST_F(RMSoundGroupTest, ShouldTakeAFileWithAStarAsOneEntryWhenItIsNoWildcard)
{
    // No sound files are written here, so the first entry can only come from taking its text
    // literally. The second is searched for as a pattern and finds nothing.
    const auto group = LoadGroup(
        "<soundgroup name=\"star\"><sound wildcard=\"false\"><file>sounds\\*.wav</file></sound>"
        "<sound wildcard=\"FALSE\"><file>sounds\\none*.wav</file></sound><sound wildcard=\"false\"/></soundgroup>");
    ASSERT_EQ(1u, group->GetSounds().size()) << "\"FALSE\" is a wildcard, and a sound without a file adds nothing";
    EXPECT_EQ("sounds\\*.wav", group->GetSounds()[0].file);
}

// With two of the four sounds cached, the playable total is 0.1 + 0.1 = 0.2 and each entry adds
// 0.1 / 0.2 = 0.5 to the running sum. Uncached entries add their share too, which is why the last
// weight is 2 and not 1.
TEST_F(RMSoundGroupTest, ShouldWeighTheCachedEntriesAndPickTheFirstWhoseWeightIsNotBelowTheDraw)
{
    const auto group = LoadGroup(FourFiles());
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}), Weights(*group)) << "nothing is playable yet";
    group->MarkCached(group->GetSounds()[0].soundId);
    group->MarkCached(group->GetSounds()[2].soundId);
    // Marking a sound a second time must not count it twice, or the cached count would drift away
    // from the marks.
    group->MarkCached(group->GetSounds()[2].soundId);
    EXPECT_EQ(2u, group->GetCachedCount());
    EXPECT_EQ((std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f}), Weights(*group));
    // A draw of 0.500 equals the first weight and takes the first entry, so the comparison
    // includes equality.
    SeedForDraw(500);
    EXPECT_EQ(static_cast<int32_t>(group->GetSounds()[0].soundId), group->PickSound());
    // A draw of 0.501 passes the first entry. The second has a weight of 1.0 but is not cached, so
    // the pick skips it and takes the third.
    SeedForDraw(501);
    EXPECT_EQ(&group->GetSounds()[2], group->PickEntry());
    EXPECT_EQ(static_cast<int32_t>(group->GetSounds()[1].soundId), group->NextUncachedSound());
}

// A streamed sound needs no caching, so the total is the full 0.4 and each entry adds 0.25. The
// draws 0 and 0.999 are the two ends of the range and must land on the first and last entry.
TEST_F(RMSoundGroupTest, ShouldCountEveryEntryOfAStreamOnlyGroupAsPlayable)
{
    const auto group = LoadGroup(FourFiles("<streamonly>true</streamonly>"));
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}), Weights(*group));
    SeedForDraw(0);
    EXPECT_EQ(static_cast<int32_t>(group->GetSounds()[0].soundId), group->PickSound());
    SeedForDraw(999);
    EXPECT_EQ(static_cast<int32_t>(group->GetSounds()[3].soundId), group->PickSound());
}

// Without normalizing, the weights are neither divided by the total nor summed up, and the missing
// cached marks do not set them to 0.
TEST_F(RMSoundGroupTest, ShouldKeepTheDefinedWeightsWithoutNormalizing)
{
    m_normalize = "false";
    const auto group = LoadGroup(FourFiles());
    EXPECT_EQ((std::vector<float>{0.1f, 0.1f, 0.1f, 0.1f}), Weights(*group));
}

// Half of four sounds is a play count of 2, so the surplus is taken from the end and the first two
// marks stay. The weights have to follow: with four marks the steps would be 0.25, with two they
// are 0.5.
TEST_F(RMSoundGroupTest, ShouldReleaseTheLastCachedMarksBeyondThePlayCount)
{
    App()->GetSettings().soundVariations = 0.5f;
    const auto group = LoadGroup(FourFiles());
    EXPECT_EQ(2u, group->GetPlayCount());
    MarkAllCached(*group);
    group->ReleaseSurplus();
    EXPECT_EQ(2u, group->GetCachedCount());
    EXPECT_TRUE(group->GetSounds()[1].cached);
    EXPECT_FALSE(group->GetSounds()[2].cached);
    EXPECT_EQ((std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f}), Weights(*group));
    EXPECT_EQ(static_cast<int32_t>(group->GetSounds()[2].soundId), group->NextUncachedSound());
    // An id from outside the group is an error and is not ignored.
    EXPECT_EQ("Sound id not found in sound group.", ErrorOf([&group] { group->MarkCached(999999); }));
}

struct PlayCountCase
{
    float variations;
    // A piece of XML set into the definition as it stands. When it is empty, the setting is used
    // as a share of the entries.
    const char* lod;
    uint32_t entries;
    uint32_t playCount;
};

class RMSoundGroupPlayCounts : public RMSoundGroupTest, public ::testing::WithParamInterface<PlayCountCase>
{
};

TEST_P(RMSoundGroupPlayCounts, ShouldCountFromTheLastLodPointAtOrAboveTheSetting)
{
    App()->GetSettings().soundVariations = GetParam().variations;
    std::string xml = std::string("<soundgroup name=\"lod\">") + GetParam().lod;
    // The minimum to cache stays at its default of 1, so a case needs at least one entry to load.
    for (uint32_t k = 0; k < GetParam().entries; ++k)
        xml += "<sound wildcard=\"false\"><file>s" + std::to_string(k) + ".wav</file></sound>";
    EXPECT_EQ(GetParam().playCount, LoadGroup(xml + "</soundgroup>")->GetPlayCount());
}

constexpr const char* ThreeLodPoints = "<lod type=\"vector2d\">1.0, 8</lod><lod type=\"vector2d\">0.5, 4</lod><lod type=\"vector2d\">0.25, 2</lod>";

// Without points the share is rounded up: 0.75 of 5 is 3.75, so 4. With points at 1.0, 0.5 and
// 0.25, a setting of 0.3 stops at 0.5 and gives 4, while 0.2 reaches 0.25 and gives 2. No point
// reaches 1.5, so the 8 of the first one is used, cut to 5 when there are only five entries. A
// point without a count means all entries, 2.2 rounds up to 3, and 1e30 is cut to the six entries.
INSTANTIATE_TEST_SUITE_P(
    Settings, RMSoundGroupPlayCounts,
    ::testing::Values(PlayCountCase{0.75f, "", 5, 4}, PlayCountCase{0.0f, "", 5, 0}, PlayCountCase{1.0f, "", 5, 5},
                      PlayCountCase{0.3f, ThreeLodPoints, 10, 4}, PlayCountCase{0.2f, ThreeLodPoints, 10, 2},
                      PlayCountCase{1.5f, ThreeLodPoints, 10, 8}, PlayCountCase{1.5f, ThreeLodPoints, 5, 5},
                      PlayCountCase{0.3f, "<lod>0.5</lod>", 6, 6}, PlayCountCase{0.3f, "<lod type=\"vector2d\">0.5, 2.2</lod>", 6, 3},
                      PlayCountCase{0.3f, "<lod type=\"vector2d\">0.5, 1e30</lod>", 6, 6}));

// The group volume is added to the curve and the sum is capped at 0. At 10 it is 12 - 6 = 6, so 0.
// At 25, halfway between the points, the curve gives -18 and the sum is -6. Beyond the last point
// the curve stays at -30, which gives -18.
TEST_F(RMSoundGroupTest, ShouldNeverAnswerAVolumeAboveZero)
{
    const auto group = LoadGroup("<soundgroup name=\"loud\"><mintocache>0</mintocache><volume>12</volume>"
                                 "<custrolloff type=\"vector2d\">10, -6</custrolloff><custrolloff type=\"vector2d\">40, -30</custrolloff></soundgroup>");
    EXPECT_EQ(0.0f, group->VolumeAt(0.0f));
    EXPECT_EQ(0.0f, group->VolumeAt(10.0f));
    EXPECT_FLOAT_EQ(-6.0f, group->VolumeAt(25.0f));
    EXPECT_FLOAT_EQ(-18.0f, group->VolumeAt(100.0f));
}

TEST_F(RMSoundGroupTest, ShouldEvaluateTheSharedCurveThatItNames)
{
    WriteFile("resources/sounds/RolloffCurves.xnt",
              "<?xml version=\"1.0\"?>\n<rolloffcurves><rolloffcurve name=\"a\"/><rolloffcurve name=\"b\"><pt type=\"vector2d\">10, "
              "-6</pt></rolloffcurve></rolloffcurves>\n");
    // The curves must be loaded before the group, because the group looks up its curve name while
    // loading and refuses one it does not find.
    Designer().LoadRolloffCurves();
    const auto group = LoadGroup(
        "<soundgroup name=\"shared\"><mintocache>0</mintocache><rollofftype>b</rollofftype><volume>-1</volume></soundgroup>");
    // The index follows the order in the file, and curve "a" takes index 0 although it has no
    // points.
    EXPECT_EQ(1, group->GetRolloffCurve());
    // Below its first point the curve runs from 0 at distance 0, so at 5 it is half of -6. With
    // the group volume that makes -3 - 1 = -4.
    EXPECT_FLOAT_EQ(-4.0f, group->VolumeAt(5.0f));
    EXPECT_EQ("Unknown rolloff curve: c.", ErrorOf([this] {
                  LoadGroup("<soundgroup name=\"x\"><mintocache>0</mintocache><rollofftype>c</rollofftype></soundgroup>");
              }));
}

// 1e39 is beyond the range of a float. The minimum to cache is set to 0 so that the missing sounds
// do not raise their own error in place of the one tested.
TEST_F(RMSoundGroupTest, ShouldRefuseValuesThatAreNoFiniteNumbersNamingTheGroupAndKey)
{
    for (const char* key : {"volume", "minsize", "maxsize", "probability", "lod", "custrolloff"})
    {
        const std::string error = ErrorOf([this, key] {
            LoadGroup(std::string("<soundgroup name=\"odd\"><mintocache>0</mintocache><") + key + " type=\"vector2d\">1e39, 1e39</" + key +
                      "></soundgroup>");
        });
        EXPECT_NE(std::string::npos, error.find("odd")) << key << ": " << error;
        EXPECT_NE(std::string::npos, error.find(std::string("'") + key + "'")) << key << ": " << error;
    }
}

// Even an identical definition is refused, so a second load cannot add the same entries twice.
TEST_F(RMSoundGroupTest, ShouldRefuseToLoadAGroupThatHasSounds)
{
    const auto group = LoadGroup(FourFiles());
    const ParsedDefinition again = ParseDefinition(App(), FourFiles());
    EXPECT_EQ("Error initializing sound group. Sound group already has sounds.",
              ErrorOf([&] { group->Load(*again.definition); }));
}

TEST_F(RMSoundGroupTest, ShouldClearTheDefinitionButKeepNameCachingPolicyCurveAndVolume)
{
    App()->GetSettings().soundVariations = 0.5f;
    const auto group = LoadGroup(FourFiles("<mintocache>2</mintocache><streamonly>1</streamonly><volume>-3</volume>"
                                           "<minsize>2</minsize><probability>0.5</probability><flags type=\"stringlist\">forest</flags>"
                                           "<lod type=\"vector2d\">1, 3</lod><custrolloff type=\"vector2d\">1, -1</custrolloff>"));
    // The values that go back to their defaults were all set to something else above; otherwise
    // the checks below would pass without a reset.
    EXPECT_EQ(1u, group->Clear());
    EXPECT_TRUE(group->GetSounds().empty());
    EXPECT_EQ(0u, group->GetCachedCount());
    EXPECT_EQ(1.0f, group->GetMinSize());
    EXPECT_EQ(1.0f, group->GetProbability());
    EXPECT_EQ(0u, group->GetFlags());
    EXPECT_TRUE(group->GetLodPoints().empty());
    EXPECT_TRUE(group->GetCustomRolloff().empty());
    EXPECT_EQ("four", group->GetName());
    EXPECT_EQ(2u, group->GetMinToCache());
    EXPECT_TRUE(group->IsStreamOnly());
    EXPECT_EQ(-3.0f, group->GetVolume());
    // The point (1, 3) gave this count at a setting of 0.5. Clear leaves it alone, although the
    // points and sounds it came from are gone.
    EXPECT_EQ(3u, group->GetPlayCount());
}

TEST_F(RMSoundGroupTest, ShouldCacheEverySoundOrAnswerZeroAtTheFirstThatFails)
{
    WriteTone("sounds/a.wav", 50);
    WriteTone("sounds/b.wav", 50);
    const auto group = LoadGroup("<soundgroup name=\"two\"><sound wildcard=\"false\"><file>sounds\\a.wav</file>"
                                 "</sound><sound><file>sounds\\b.wav</file></sound></soundgroup>");
    EXPECT_EQ(1u, group->CacheAll());
    EXPECT_TRUE(m_manager->GetSoundByIndex(group->GetSounds()[1].soundId, true)->IsCached());
    // CacheAll caches the sounds in the manager but does not mark them in the group. The marks,
    // and the weights that depend on them, change only through the group's own calls.
    EXPECT_EQ(0u, group->GetCachedCount()) << "the marks stay";
    const auto missing = LoadGroup("<soundgroup name=\"gone\"><sound wildcard=\"false\"><file>sounds\\gone.wav</file>"
                                   "</sound></soundgroup>");
    EXPECT_EQ(0u, missing->CacheAll());
    // A group without a manager has nothing to cache with and answers 0, as it does for a failed
    // load.
    EXPECT_EQ(0u, RMSoundGroup(nullptr).CacheAll());
}

// ---- The cache format ----

constexpr const char* SavedGroup =
    "\t<soundgroup name=\"saved\" normalize=\"false\">\n"
    "\t\t<minsize>0.50</minsize>\n"
    "\t\t<maxsize>2.25</maxsize>\n"
    "\t\t<probability>0.33</probability>\n"
    "\t\t<flags type=\"stringlist\">shield, cavalry</flags>\n"
    "\t\t<notflags type=\"stringlist\">forest</notflags>\n"
    "\t\t<lod type=\"vector2d\">1.00, 4.00</lod>\n"
    "\t\t<lod type=\"vector2d\">0.50, -1.00</lod>\n"
    "\t\t<volume>-3.50</volume>"
    "\t\t<custrolloff type=\"vector2d\">10.00, -6.00</custrolloff>\n"
    "\t\t<sound wildcard=\"false\">\n"
    "\t\t\t<file>sounds\\a.wav</file>\n"
    "\t\t\t<weight>0.50</weight>\n"
    "\t\t\t<channels type=\"stringlist\">l, lfe</channels>\n"
    "\t\t</sound>\n"
    "\t\t<sound wildcard=\"false\">\n"
    "\t\t\t<file>sounds\\b.wav</file>\n"
    "\t\t\t<weight>1.00</weight>\n"
    "\t\t</sound>\n"
    "\t</soundgroup>\n";

TEST_F(RMSoundGroupTest, ShouldSaveLineForLineInTheCacheFormat)
{
    const auto group = LoadGroup(
        "<soundgroup name=\"saved\"><minsize>0.5</minsize><maxsize>2.254</maxsize><probability>0.333</probability>"
        "<flags type=\"stringlist\">Cavalry, shield</flags><notflags type=\"stringlist\">forest</notflags><lod type=\"vector2d\">1, 4</lod><lod>0.5</lod><volume>-3.5</volume>"
        "<custrolloff type=\"vector2d\">10, -6</custrolloff><streamonly>1</streamonly><sound wildcard=\"false\"><file>sounds\\a.wav</file>"
        "<channels type=\"stringlist\">l, lfe</channels></sound><sound wildcard=\"false\"><file>sounds\\b.wav</file></sound></soundgroup>");
    std::string text;
    group->Save(text);
    EXPECT_EQ(SavedGroup, text);
}

// Values with more than two decimals lose the rest, so 0.123 returns as 0.12 and 3.333 as 3.33.
// The others fit the format and must return exactly.
TEST_F(RMSoundGroupTest, ShouldReadItsSavedTextBackAsTheSameGroup)
{
    const auto group = LoadGroup(
        "<soundgroup name=\"round\"><minsize>0.123</minsize><probability>0.5</probability><flags type=\"stringlist\">javelins, "
        "waterdeep</flags><lod type=\"vector2d\">0.7, 3</lod><volume>-2.25</volume><custrolloff type=\"vector2d\">3.333, -1</custrolloff>"
        "<custrolloff type=\"vector2d\">9, -9</custrolloff><sound wildcard=\"false\"><file>sounds\\a.wav</file><channels type=\"stringlist\">stereo</channels>"
        "</sound><sound wildcard=\"false\"><file>sounds\\b.wav</file></sound></soundgroup>");
    // One mark gives the entries the weights 1 and 2. The text is saved with normalize false, so
    // reading it keeps them; normalizing again with nothing cached would turn both into 0.
    group->MarkCached(group->GetSounds()[1].soundId);
    std::string text;
    group->Save(text);
    const auto read = LoadGroup(text);
    EXPECT_EQ(group->GetName(), read->GetName());
    EXPECT_NEAR(group->GetMinSize(), read->GetMinSize(), 0.005f);
    EXPECT_EQ(group->GetProbability(), read->GetProbability());
    EXPECT_EQ(group->GetFlags(), read->GetFlags());
    EXPECT_EQ(group->GetLodPoints(), read->GetLodPoints());
    EXPECT_EQ(group->GetVolume(), read->GetVolume());
    ASSERT_EQ(2u, read->GetCustomRolloff().size());
    EXPECT_NEAR(3.33f, read->GetCustomRolloff()[0].first, 1e-5f);
    ASSERT_EQ(2u, read->GetSounds().size());
    for (size_t k = 0; k < 2; ++k)
    {
        EXPECT_EQ(group->GetSounds()[k].file, read->GetSounds()[k].file);
        EXPECT_EQ(group->GetSounds()[k].channels, read->GetSounds()[k].channels);
        EXPECT_EQ(group->GetSounds()[k].weight, read->GetSounds()[k].weight) << "weights are kept, not normalized";
    }
}

TEST_F(RMSoundGroupTest, ShouldEscapeNamesAndPathsAndReadThePathsBack)
{
    const auto group = LoadGroup("<soundgroup name=\"a&amp;b\"><sound wildcard=\"false\"><file>sounds\\"
                                 "x&amp;y&lt;z.wav</file></sound></soundgroup>");
    ASSERT_EQ("sounds\\x&y<z.wav", group->GetSounds()[0].file);
    std::string text;
    group->Save(text);
    // The name keeps its entity as it stood in the definition, so its ampersand is escaped once
    // more on saving. The path is decoded on loading and needs only one round of escaping.
    EXPECT_NE(std::string::npos, text.find("name=\"a&amp;amp;b\""));
    EXPECT_NE(std::string::npos, text.find("<file>sounds\\x&amp;y&lt;z.wav</file>"));
    const auto read = LoadGroup(text);
    EXPECT_EQ("sounds\\x&y<z.wav", read->GetSounds()[0].file);
}

TEST_F(RMSoundGroupTest, ShouldWriteTextThatAnXMLCheckerAccepts)
{
    const auto group = LoadGroup(FourFiles("<flags type=\"stringlist\">shield</flags><lod type=\"vector2d\">1, 2</lod><custrolloff type=\"vector2d\">1, -1</custrolloff>"));
    std::string text = "<soundgroupcache>\n";
    group->Save(text);
    text += "</soundgroupcache>";
    const std::filesystem::path file = m_folder.Path() / "saved.xml";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the checker opens it.
    std::ofstream(file) << text;
    // Needs xmllint on the search path, since a command that cannot be started also gives a result
    // other than 0. The quotes keep a path with spaces in one piece.
    EXPECT_EQ(0, std::system(("xmllint --noout '" + file.string() + "'").c_str()));
}
} // namespace
