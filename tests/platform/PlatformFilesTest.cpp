// Tests of PlatformFiles: path resolution, wildcard matching, listing order, folders, copies and moves.
#include "platform/PlatformFiles.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(PlatformFiles, ShouldResolveEitherSeparatorAndAnyCaseElementByElement)
{
    TempFolder folder;
    folder.Write("Resources/Entities/Units.xnt", "u");
    const std::string base = folder.Text();
    // An element found on disk takes the spelling it has there; from the first one not found, the
    // rest stays as written, so "missing/Units.xnt" is kept. A doubled separator becomes one,
    // while "." and ".." stay in the result.
    const struct
    {
        std::string path;
        std::string resolved;
    } cases[] = {
        {base + "/resources\\entities\\units.XNT", base + "/Resources/Entities/Units.xnt"},
        {base + "\\RESOURCES/Entities//units.xnt", base + "/Resources/Entities/Units.xnt"},
        {base + "/resources/missing/Units.xnt", base + "/Resources/missing/Units.xnt"},
        {base + "/resources/./entities/../Entities/units.xnt",
         base + "/Resources/./Entities/../Entities/Units.xnt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.resolved, PlatformResolvePath(c.path).string()) << c.path;
    EXPECT_EQ("", PlatformResolvePath("").string());
    // Nothing has to exist: without a match on disk the separator is still turned into a slash.
    EXPECT_EQ("relative/name", PlatformResolvePath("relative\\name").string());
}

TEST(PlatformFiles, ShouldMatchWildcardsWithoutCase)
{
    // The pattern has to cover the whole name, so "a.xnt.bak" fails "*.xnt". A "?" takes exactly
    // one character, and "*.*" also takes a name without a dot. In "*bc*bc" each star takes one
    // "a" of "abcabc". The last pair differs by 0x20 in a byte outside ASCII, which is not folded
    // as a letter's case would be.
    const struct
    {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"a.xnt", "*.xnt", true},
        {"A.XNT", "*.xnt", true},
        {"a.xnt.bak", "*.xnt", false},
        {"noext", "*.*", true},
        {"noext", "*", true},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"abcabc", "*bc*bc", true},
        {"abc", "*bd*", false},
        {"", "*", true},
        {"", "?", false},
        {"x.y", "X.Y", true},
        {"\xC3\x89.txt", "\xC3\xA9.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.match, PlatformMatchesPattern(c.name, c.pattern)) << c.name << " " << c.pattern;
}

TEST(PlatformFiles, ShouldListMatchingEntriesInCaseInsensitiveOrder)
{
    TempFolder folder;
    // Written out of order on purpose. A.txt and a.txt are two files here, so the test needs a
    // file system that tells case apart.
    for (const char* name : {"b.txt", "A.txt", "a.txt", "C.TXT", "d.bin"})
        folder.Write(name, "x");
    // A folder whose name fits the pattern is listed too, with isFolder set; the file inside it is
    // not, as the listing stays on one level.
    folder.Write("sub.txt/inner", "x");
    std::vector<std::string> names;
    std::vector<bool> folders;
    for (const PlatformFolderEntry& entry : PlatformListFolder(folder.Text(), "*.txt"))
    {
        names.push_back(entry.name);
        folders.push_back(entry.isFolder);
        EXPECT_GT(entry.lastWriteSeconds, 0);
    }
    // C.TXT after b.txt shows that case is ignored; plain byte order would put it before a.txt.
    // Names equal but for case have a fixed order too, A.txt first.
    EXPECT_EQ((std::vector<std::string>{"A.txt", "a.txt", "b.txt", "C.TXT", "sub.txt"}), names);
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true}), folders);
    EXPECT_TRUE(PlatformListFolder(folder.Text() + "/missing", "*").empty());
}

TEST(PlatformFiles, ShouldTellHowCreatingAFolderWent)
{
    TempFolder folder;
    const std::string base = folder.Text();
    EXPECT_EQ(PlatformCreateFolderResult::Created, PlatformCreateFolder(base + "/New"));
    // The lookup ignores case, so "new" meets the existing "New" instead of becoming a second
    // folder beside it.
    EXPECT_EQ(PlatformCreateFolderResult::AlreadyExists, PlatformCreateFolder(base + "/new"));
    // One call makes one level only: the parent "a" is missing, which is told apart from a parent
    // that is a file, answered with Failed below.
    EXPECT_EQ(PlatformCreateFolderResult::PathNotFound, PlatformCreateFolder(base + "/a/b"));
    folder.Write("file", "x");
    EXPECT_EQ(PlatformCreateFolderResult::Failed, PlatformCreateFolder(base + "/file/below"));
    std::string error;
    // Unlike the single call, this one makes each missing level, here x, y and z, and takes both
    // separators in one path.
    EXPECT_TRUE(PlatformCreateFolders(base + "/x\\y/z", error));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "x/y/z"));
    EXPECT_FALSE(PlatformCreateFolders(base + "/file/below", error));
    EXPECT_FALSE(error.empty());
}

TEST(PlatformFiles, ShouldCopyThroughATemporaryFileKeepingTheOldTargetOnFailure)
{
    TempFolder folder;
    folder.Write("src", "source bytes");
    folder.Write("dst", "old");
    // 0640 is neither the usual 0644 of a new file nor a private 0600, so finding it on the target
    // shows that it came from the source.
    chmod((folder.Path() / "src").c_str(), 0640);
    EXPECT_TRUE(PlatformCopyFile(folder.Text() + "/SRC", folder.Text() + "/dst"));
    EXPECT_EQ("source bytes", ReadWholeFile(folder.Path() / "dst"));
    EXPECT_EQ(std::filesystem::perms(0640),
              std::filesystem::status(folder.Path() / "dst").permissions() & std::filesystem::perms::mask);
    EXPECT_FALSE(PlatformCopyFile(folder.Text() + "/missing", folder.Text() + "/dst"));
    // A folder is no source for a file copy. Both failed copies have to leave the bytes of the
    // first one in dst.
    EXPECT_FALSE(PlatformCopyFile(folder.Text(), folder.Text() + "/dst"));
    EXPECT_EQ("source bytes", ReadWholeFile(folder.Path() / "dst"));
    // No temporary file is left behind.
    int32_t entries = 0;
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(2, entries);
}

TEST(PlatformFiles, ShouldReplaceAFileThroughATemporaryFileKeepingItsPermissions)
{
    TempFolder folder;
    // Counts the top level only, so a folder is one entry whatever it holds, and a leftover
    // temporary file would raise the count.
    const auto entryCount = [&folder]
    {
        int32_t entries = 0;
        for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(folder.Path()))
            ++entries;
        return entries;
    };
    const auto permissions = [](const std::filesystem::path& path)
    { return std::filesystem::status(path).permissions() & std::filesystem::perms::mask; };

    // A new file, private to its owner; empty content is a content too.
    EXPECT_TRUE(PlatformReplaceFile(folder.Text() + "/new.xml", "first"));
    EXPECT_EQ("first", ReadWholeFile(folder.Path() / "new.xml"));
    EXPECT_EQ(std::filesystem::perms(0600), permissions(folder.Path() / "new.xml"));
    EXPECT_TRUE(PlatformReplaceFile(folder.Text() + "/empty", ""));
    EXPECT_EQ("", ReadWholeFile(folder.Path() / "empty"));

    // An existing file, found by its name in any case, keeps its permissions.
    folder.Write("Old.xml", "old content that is longer");
    chmod((folder.Path() / "Old.xml").c_str(), 0640);
    EXPECT_TRUE(PlatformReplaceFile(folder.Text() + "/old.XML", "new"));
    // The new content is shorter than the old, so a tail left from the old bytes would show here.
    EXPECT_EQ("new", ReadWholeFile(folder.Path() / "Old.xml"));
    EXPECT_EQ(std::filesystem::perms(0640), permissions(folder.Path() / "Old.xml"));

    // A folder in the way, a missing folder or no path fail and leave no temporary file.
    folder.Write("busy/inside", "i");
    EXPECT_FALSE(PlatformReplaceFile(folder.Text() + "/busy", "x"));
    EXPECT_FALSE(PlatformReplaceFile(folder.Text() + "/missing/file", "x"));
    EXPECT_FALSE(PlatformReplaceFile("", "x"));
    EXPECT_EQ("i", ReadWholeFile(folder.Path() / "busy/inside"));
    // The four are new.xml, empty, Old.xml and busy. A fifth would be a temporary file, or an
    // old.XML made beside Old.xml.
    EXPECT_EQ(4, entryCount());
}

TEST(PlatformFiles, ShouldMoveFilesAndFoldersReplacingAFileTarget)
{
    TempFolder folder;
    folder.Write("from", "moving");
    folder.Write("to", "old");
    // The source is found in any case, and the existing file "to" gives way to it.
    EXPECT_TRUE(PlatformMovePath(folder.Text() + "/FROM", folder.Text() + "/to"));
    EXPECT_EQ("moving", ReadWholeFile(folder.Path() / "to"));
    folder.Write("dir/inside", "i");
    EXPECT_TRUE(PlatformMovePath(folder.Text() + "/dir", folder.Text() + "/renamed"));
    EXPECT_EQ("i", ReadWholeFile(folder.Path() / "renamed/inside"));
    EXPECT_FALSE(PlatformMovePath(folder.Text() + "/gone", folder.Text() + "/x"));
    EXPECT_FALSE(PlatformMovePath("", folder.Text() + "/x"));
}

TEST(PlatformFiles, ShouldOpenAndTestResolvedPaths)
{
    TempFolder folder;
    folder.Write("Data/File.txt", "abc");
    EXPECT_TRUE(PlatformPathExists(folder.Text() + "/data\\file.TXT"));
    EXPECT_TRUE(PlatformPathExists(folder.Text() + "/DATA"));
    EXPECT_FALSE(PlatformPathExists(folder.Text() + "/data/other"));
    EXPECT_FALSE(PlatformPathExists(""));
    std::FILE* stream = PlatformOpenFile(folder.Text() + "/data/file.txt", "rb");
    // Has to stop the test on failure, since fgetc on a null stream is undefined.
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ('a', std::fgetc(stream));
    std::fclose(stream);
    EXPECT_EQ(nullptr, PlatformOpenFile("", "rb"));
    EXPECT_EQ(nullptr, PlatformOpenFile(folder.Text() + "/missing", "rb"));
}
