// Tests of the sound cache step against its indexes: the machine's index missing or damaged, a changed
// stamp, nothing to do, and the whole-number percentage while files are converted one a step.
#include "game/world/OggConvertLoadItem.h"

#include "game/RMLoadingTestSupport.h"
#include "support/TestPaths.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5LexicalCast.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Three copies of the sample game's Ogg sound in the folder, "a", "b" and "c".
class OggConvertLoadItemTest : public RMLoadingFixture
{
protected:
    OggConvertLoadItemTest()
    {
        // The paths in the indexes, such as Sounds/a.ogg, are relative to the same folder that
        // receives the game's index.
        fs::create_directories(m_folder.Path() / "Sounds");
        for (const char* name : {"a", "b", "c"})
            fs::copy_file(SampleGameDir() / "Resources/Sounds/drone.ogg", m_folder.Path() / "Sounds" / (std::string(name) + ".ogg"));
    }
    void WriteGameIndex(const std::string& lines) const { m_folder.Write("cacheindex.txt", lines); }
    // The machine's index has the same file name as the game's but lies in the cache folder, which
    // is asked of the file manager at each call.
    fs::path MachineIndex() const
    {
        return fs::path(VX5ToNarrow(App()->GetFileManager()->GetCacheFolder())) / "cacheindex.txt";
    }
    void WriteMachineIndex(const std::string& lines) const
    {
        // An output stream does not create folders, and a failed open would pass silently and
        // leave the test without an index.
        fs::create_directories(MachineIndex().parent_path());
        // Binary mode keeps each line end a single byte on every platform. The temporary stream
        // closes at the end of the statement, so the text is on disk before Init reads it.
        std::ofstream(MachineIndex(), std::ios::binary) << lines;
    }
    std::string ReadMachineIndex() const
    {
        // A missing file reads as an empty string, so a comparison with the expected lines fails
        // with a readable difference.
        std::ifstream in(MachineIndex(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Each line is a stamp, a tab and a path. The lines are out of name order on purpose, so that
    // converting by name (a, b, c) can be told from converting in the order of the index (c, a,
    // b).
    static constexpr const char* ThreeSounds = "5\tSounds/c.ogg\n6\tSounds/a.ogg\n7\tSounds/b.ogg\n";
};

TEST_F(OggConvertLoadItemTest, ShouldConvertEverythingInNameOrderWithoutAMachineIndex)
{
    WriteGameIndex(ThreeSounds);
    OggConvertLoadItem item(App(), "*.ogg");
    ASSERT_TRUE(item.Init());
    EXPECT_EQ(L"0%", item.GetProgressText());
    EXPECT_EQ(L"Strings::LoadingUnpackingSound", item.GetStatus());
    float progress = 0.0f;
    // One of three files gives 100 / 3 = 33 in the text, while the float keeps the full third. The
    // machine's index already holds the converted file after this one step.
    item.Step(&progress);
    EXPECT_EQ(L"33%", item.GetProgressText()) << "whole files, whole-number division";
    EXPECT_FLOAT_EQ(1.0f / 3.0f, progress);
    EXPECT_EQ("6\tSounds/a.ogg\n", ReadMachineIndex()) << "the first name in order";
    item.Step(&progress);
    item.Step(&progress);
    EXPECT_TRUE(item.IsDone());
    EXPECT_EQ(L"100%", item.GetProgressText());
    EXPECT_EQ("6\tSounds/a.ogg\n7\tSounds/b.ogg\n5\tSounds/c.ogg\n", ReadMachineIndex());
}

TEST_F(OggConvertLoadItemTest, ShouldConvertAChangedStampAgainAndDropDamagedLinesOfTheMachineIndex)
{
    WriteGameIndex(ThreeSounds);
    // Line by line against the game's index: c has the equal stamp 5, a has 1 where the game says
    // 6, the third line has no tab, b has a stamp that is no number, and gone.ogg is not listed by
    // the game.
    WriteMachineIndex("5\tSounds/c.ogg\n1\tSounds/a.ogg\nno tab\nsoon\tSounds/b.ogg\n9\tSounds/gone.ogg\n");
    OggConvertLoadItem item(App(), "*.ogg");
    ASSERT_TRUE(item.Init());
    EXPECT_EQ(2u, item.GetWaitingCount()) << "a changed and b unreadable; c is up to date";
    EXPECT_EQ("5\tSounds/c.ogg\n9\tSounds/gone.ogg\n", ReadMachineIndex())
        << "the changed and damaged lines go, a file the game no longer lists keeps its line";
    while (!item.IsDone())
        item.Step(nullptr);
    // Newly converted files are added after the lines that were kept, so the result is in name
    // order only among a and b.
    EXPECT_EQ("5\tSounds/c.ogg\n9\tSounds/gone.ogg\n6\tSounds/a.ogg\n7\tSounds/b.ogg\n", ReadMachineIndex());
}

TEST_F(OggConvertLoadItemTest, ShouldBeDoneAtOnceWhenEveryStampIsEqual)
{
    WriteGameIndex(ThreeSounds);
    WriteMachineIndex(ThreeSounds);
    OggConvertLoadItem item(App(), "*.ogg");
    ASSERT_TRUE(item.Init());
    // Done straight after Init, without a single Step; the status and the percentage are then
    // empty, not "100%".
    EXPECT_TRUE(item.IsDone());
    EXPECT_EQ(L"", item.GetStatus());
    EXPECT_EQ(L"", item.GetProgressText());
}

TEST_F(OggConvertLoadItemTest, ShouldKeepRefusingABadStampInTheShippedIndex)
{
    // The same unreadable stamp that only costs a line in the machine's index raises an error out
    // of Init when it stands in the game's own index.
    WriteGameIndex("soon\tSounds/a.ogg\n");
    OggConvertLoadItem item(App(), "*.ogg");
    EXPECT_THROW(item.Init(), VX5BadLexicalCast);
}
} // namespace
