// Tests of VX5Win32FileSystem: open modes, listings, existence, folders, closing and file operations.
#include "vx5/files/VX5Win32FileSystem.h"

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5File.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <set>

namespace
{
class VX5Win32FileSystemTest : public ::testing::Test
{
protected:
    // The system is built from the folder's path, so m_folder has to stay declared before
    // m_system. Members are destroyed in reverse order, which also ends the system, and closes its
    // files, before the folder object goes. The id 7 is what listed references must carry.
    VX5Win32FileSystemTest() : m_system(m_folder.WideText()) { m_system.SetID(7); }

    // Collects a listing through an inserter into a list, which keeps the order of discovery and
    // any duplicates. The success check is an EXPECT because the fatal ASSERT macros can't be used
    // in a function that returns a value.
    std::list<VX5FileReference> ListAll(const std::wstring& pattern, bool recursive,
                                        const std::wstring& prefix = L"")
    {
        std::list<VX5FileReference> found;
        VX5FileSystem::FileNameInserter<std::list<VX5FileReference>> inserter(&found);
        EXPECT_TRUE(m_system.List(pattern, prefix, recursive, inserter));
        return found;
    }

    static std::vector<std::wstring> Paths(const std::list<VX5FileReference>& references)
    {
        std::vector<std::wstring> paths;
        for (const VX5FileReference& r : references)
            paths.push_back(r.path);
        return paths;
    }

    // Reads straight from the disk and not through m_system, so a fault in the system's own
    // reading can't hide a fault in its writing. A file still open for writing may have bytes in
    // its buffer, so tests close it first.
    std::string ReadBack(const std::string& relative) const
    {
        return ReadWholeFile(m_folder.Path() / relative);
    }

    TempFolder m_folder;
    VX5Win32FileSystem m_system;
};
} // namespace

TEST_F(VX5Win32FileSystemTest, ShouldListSubFoldersFirstAndSkipDotFolders)
{
    m_folder.Write("Entities/a.xnt", "a");
    m_folder.Write("Entities/sub/b.xnt", "b");
    m_folder.Write("Entities/.svn/c.xnt", "c");
    m_folder.Write("Entities/notes.txt", "n");
    // The folder part of the pattern is kept as written, with its '/', while folders found during
    // the walk are joined with '\'. That gives the mixed "Entities/sub\b.xnt". Files of a sub
    // folder come before those of the folder itself, and .svn is not entered.
    EXPECT_EQ((std::vector<std::wstring>{L"Entities/sub\\b.xnt", L"Entities/a.xnt"}),
              Paths(ListAll(L"Entities/*.xnt", true)));
    EXPECT_EQ((std::vector<std::wstring>{L"Entities/a.xnt"}), Paths(ListAll(L"Entities/*.xnt", false)));
}

TEST_F(VX5Win32FileSystemTest, ShouldGiveListedFilesItsIdThePrefixAndTheirTimes)
{
    m_folder.Write("data/x.txt", "x");
    std::filesystem::last_write_time(m_folder.Path() / "data/x.txt",
                                     std::filesystem::file_time_type::clock::now());
    // The prefix is only put in front of each reported path; the search itself still starts at
    // "data" under the root.
    const std::list<VX5FileReference> found = ListAll(L"data\\*.txt", false, L"pre/");
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(L"pre/data\\x.txt", found.front().path);
    EXPECT_EQ(7u, found.front().systemId);
    // Times are in seconds since the epoch, as std::time gives them. The tolerance of two minutes
    // absorbs a slow run and coarse file times.
    EXPECT_NEAR(static_cast<double>(std::time(nullptr)), static_cast<double>(found.front().modifiedTime),
                120.0);
}

TEST_F(VX5Win32FileSystemTest, ShouldReportAFolderWhoseNameMatches)
{
    // "one.map" is a folder and "two.map" a file. Both match by name and are reported alike, and
    // the file inside the folder is not listed.
    m_folder.Write("maps/one.map/inside.txt", "i");
    m_folder.Write("maps/two.map", "t");
    EXPECT_EQ((std::vector<std::wstring>{L"maps/one.map", L"maps/two.map"}),
              Paths(ListAll(L"maps/*.map", false)));
}

TEST_F(VX5Win32FileSystemTest, ShouldListInCaseInsensitiveNameOrderWithAnyCaseInThePattern)
{
    // The folder on disk is "Defs" but results begin with "defs", as the pattern spells it, while
    // file names keep their spelling on disk. With case folded, "b.XNT" comes before "B2.xnt"
    // because '.' sorts below '2'; a case-sensitive order would put "B2.xnt" first.
    for (const char* name : {"b.XNT", "C.xnt", "a.xnt", "B2.xnt"})
        m_folder.Write(std::string("Defs/") + name, "x");
    EXPECT_EQ((std::vector<std::wstring>{L"defs/a.xnt", L"defs/b.XNT", L"defs/B2.xnt", L"defs/C.xnt"}),
              Paths(ListAll(L"defs/*.Xnt", false)));
}

TEST_F(VX5Win32FileSystemTest, ShouldListIntoASetOncePerPath)
{
    m_folder.Write("a/one.txt", "1");
    std::set<VX5FileReference> found;
    VX5FileSystem::FileNameInserter<std::set<VX5FileReference>> inserter(&found);
    m_system.List(L"a/*.txt", L"", false, inserter);
    // This pass yields "a\one.txt", which compares equal to the "a/one.txt" already in the set, so
    // the count stays at one.
    m_system.List(L"a\\*.txt", L"", false, inserter);
    EXPECT_EQ(1u, found.size());
}

TEST_F(VX5Win32FileSystemTest, ShouldResolvePathsWithEitherSeparatorAndAnyCase)
{
    m_folder.Write("Resources/Data/Globals.xnt", "globals");
    for (const wchar_t* path :
         {L"Resources/Data/Globals.xnt", L"resources\\data\\globals.xnt", L"RESOURCES/data\\GLOBALS.XNT"})
    {
        EXPECT_TRUE(m_system.Exists(std::wstring(path))) << path;
        VX5File* file = m_system.LoadFile(VX5FileReference(path), VX5FileSystem::OpenRead);
        // The assertion is fatal because the next lines use the pointer.
        ASSERT_NE(nullptr, file) << path;
        EXPECT_EQ(7u, file->GetSize());
        // LoadFile hands out a file that must be closed and deleted again, here in one step.
        VX5ShutdownAndDelete(file);
        VX5IStream stream = m_system.Open(VX5FileReference(path));
        std::string text;
        stream >> text;
        EXPECT_EQ("globals", text);
    }
    // Folders count as existing too, but the empty path does not, although it could be read as the
    // root.
    EXPECT_TRUE(m_system.Exists(std::string("resources/DATA")));
    EXPECT_FALSE(m_system.Exists(std::wstring(L"resources/data/missing.xnt")));
    EXPECT_FALSE(m_system.Exists(std::wstring(L"")));
}

// This needs a disk that tells case apart, since both names must exist side by side. An exact
// match wins; "NAME.txt" matches neither exactly and resolves to "Name.txt", whose text starts
// with 'u'.
TEST_F(VX5Win32FileSystemTest, ShouldPreferTheExactNameWhenTwoDifferOnlyInCase)
{
    m_folder.Write("pick/Name.txt", "upper");
    m_folder.Write("pick/name.txt", "lower");
    VX5File* exact = m_system.LoadFile(VX5FileReference("pick/name.txt"), VX5FileSystem::OpenRead);
    EXPECT_EQ('l', exact->ReadInt8());
    VX5ShutdownAndDelete(exact);
    VX5File* folded = m_system.LoadFile(VX5FileReference("pick/NAME.txt"), VX5FileSystem::OpenRead);
    EXPECT_EQ('u', folded->ReadInt8());
    VX5ShutdownAndDelete(folded);
}

TEST_F(VX5Win32FileSystemTest, ShouldFailToOpenMissingFilesWithoutRaising)
{
    EXPECT_EQ(nullptr, m_system.LoadFile(VX5FileReference("missing.txt"), VX5FileSystem::OpenRead));
    EXPECT_EQ(nullptr, m_system.LoadFile(VX5FileReference(""), VX5FileSystem::OpenRead));
    // Open gives no sign of a missing file: the stream is still good, and only the first read
    // reports the end and sets the fail state. Callers that must know beforehand can use LoadFile,
    // which returns null.
    VX5IStream stream = m_system.Open(VX5FileReference("missing.txt"));
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(std::char_traits<char>::eof(), stream.get());
    EXPECT_TRUE(stream.fail());
}

TEST_F(VX5Win32FileSystemTest, ShouldOpenNothingForFlagsWithoutReadWriteOrAppend)
{
    m_folder.Write("f.txt", "x");
    // The binary flag only modifies an access mode. Without read, write or append there is no mode
    // to open with, so the result is null even though the file exists.
    for (const uint32_t flags : {0u, VX5FileSystem::OpenBinary})
        EXPECT_EQ(nullptr, m_system.LoadFile(VX5FileReference("f.txt"), flags)) << flags;
}

TEST_F(VX5Win32FileSystemTest, ShouldCreateTheFoldersOfAWriteAndTruncate)
{
    // Neither "new" nor "deep" exists yet; opening for writing creates both.
    VX5File* file = m_system.LoadFile(VX5FileReference("new/deep/out.bin"),
                                      VX5FileSystem::OpenWrite | VX5FileSystem::OpenBinary);
    ASSERT_NE(nullptr, file);
    file->WriteRaw(5, "first");
    VX5ShutdownAndDelete(file);
    EXPECT_EQ("first", ReadBack("new/deep/out.bin"));

    // The other spelling must find the existing file and not create a second folder tree. Opening
    // for writing alone empties it: without that, writing "ab" over "first" would leave "abrst".
    file = m_system.LoadFile(VX5FileReference("NEW\\deep\\out.bin"), VX5FileSystem::OpenWrite);
    file->WriteRaw(2, "ab");
    VX5ShutdownAndDelete(file);
    EXPECT_EQ("ab", ReadBack("new/deep/out.bin"));
}

TEST_F(VX5Win32FileSystemTest, ShouldAppendAndReadWithTheAppendFlag)
{
    m_folder.Write("log.txt", "one");
    VX5File* file =
        m_system.LoadFile(VX5FileReference("log.txt"), VX5FileSystem::OpenAppend | VX5FileSystem::OpenBinary);
    ASSERT_NE(nullptr, file);
    file->WriteRaw(3, "two");
    // Besides going back to the first byte, the seek separates the write from the read, which
    // standard streams require when one stream changes direction.
    file->Seek(VX5File::SeekStart, 0);
    EXPECT_EQ('o', file->ReadInt8());
    VX5ShutdownAndDelete(file);
    // The write landed after the existing three bytes, so append mode kept the old contents.
    EXPECT_EQ("onetwo", ReadBack("log.txt"));
}

TEST_F(VX5Win32FileSystemTest, ShouldReadAndWriteInPlaceWithReadAndWriteFlags)
{
    m_folder.Write("rw.bin", "abcd");
    VX5File* file =
        m_system.LoadFile(VX5FileReference("rw.bin"), VX5FileSystem::OpenRead | VX5FileSystem::OpenWrite);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ('a', file->ReadInt8());
    // A seek by zero moves nothing, but a standard stream needs it between a read and a following
    // write. The position stays at 1, so 'X' replaces 'b'.
    file->Seek(VX5File::SeekCurrent, 0);
    file->WriteInt8('X');
    VX5ShutdownAndDelete(file);
    // Read together with write keeps the contents, unlike write alone, which truncates.
    EXPECT_EQ("aXcd", ReadBack("rw.bin"));
}

TEST_F(VX5Win32FileSystemTest, ShouldCloseOnlyItsOwnOpenFilesOnce)
{
    m_folder.Write("f.txt", "x");
    VX5File* file = m_system.LoadFile(VX5FileReference("f.txt"), VX5FileSystem::OpenRead);
    EXPECT_EQ(VX5FileSystem::CloseNotOpenHere, m_system.CloseFile(nullptr));
    // A second system over the same folder did not open this file. Ownership goes by the system
    // that loaded the file, not by where it lies on disk.
    VX5Win32FileSystem other(m_folder.WideText());
    EXPECT_EQ(VX5FileSystem::CloseNotOpenHere, other.CloseFile(file));
    EXPECT_EQ(VX5FileSystem::CloseClosed, m_system.CloseFile(file));
    // Closing again through the system is answered with a result and raises nothing.
    EXPECT_EQ(VX5FileSystem::CloseNotOpenHere, m_system.CloseFile(file));
    // CloseFile closes the file but leaves the object to the caller.
    delete file;
}

TEST_F(VX5Win32FileSystemTest, ShouldCloseAndDeleteFilesStillOpenWhenDestroyed)
{
    m_folder.Write("f.txt", "x");
    auto system = std::make_unique<VX5Win32FileSystem>(m_folder.WideText());
    // This file is left open with data written to it. Its bytes are checked after the system is
    // gone, so the destructor has to close it properly and not just free it.
    VX5File* file = system->LoadFile(VX5FileReference("pending.bin"), VX5FileSystem::OpenWrite);
    ASSERT_NE(nullptr, file);
    file->WriteRaw(4, "kept");
    // The returned pointer is dropped; the system still counts the file as open and has to delete
    // it itself.
    system->LoadFile(VX5FileReference("f.txt"), VX5FileSystem::OpenRead);
    system.reset(); // the sanitizer reports a leak or a double free if this is wrong
    EXPECT_EQ("kept", ReadBack("pending.bin"));
}

TEST_F(VX5Win32FileSystemTest, ShouldCloseAFileDeletedWhileOpen)
{
    m_folder.Write("f.txt", "x");
    // The file is deleted without a call to the system, so its own destructor has to take it off
    // the system's open files. Otherwise m_system, which lives longer, would close and delete it a
    // second time.
    delete m_system.LoadFile(VX5FileReference("f.txt"), VX5FileSystem::OpenRead);
    // Nothing stale is left for the destructor to close.
}

TEST_F(VX5Win32FileSystemTest, ShouldCreateMissingParentFoldersAndAcceptExistingOnes)
{
    std::filesystem::create_directory(m_folder.Path() / "a");
    // Only "a" exists, so one call has to create both "b" and "c".
    EXPECT_TRUE(m_system.CreateFolder(std::wstring(L"a\\b\\c")));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.Path() / "a/b/c"));
    // "A/b" resolves to the existing "a/b". That counts as success, and no second folder "A" may
    // appear beside "a".
    EXPECT_TRUE(m_system.CreateFolder(std::string("A/b")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "A"));
    m_folder.Write("file", "x");
    // A plain file stands where a parent folder is needed, so nothing can be created below it.
    EXPECT_FALSE(m_system.CreateFolder(std::wstring(L"file/below")));
}

TEST_F(VX5Win32FileSystemTest, ShouldListSubFolderNamesWithoutDotFolders)
{
    m_folder.Write("top/b/x", "x");
    m_folder.Write("top/A/x", "x");
    m_folder.Write("top/.hidden/x", "x");
    m_folder.Write("top/file", "x");
    std::list<std::string> names;
    EXPECT_EQ(1, m_system.ListFolders("Top", names));
    EXPECT_EQ((std::list<std::string>{"A", "b"}), names);
    // A missing folder also returns 1 and leaves the list as it was, so the return value does not
    // tell whether the folder was found. Names are added to the list, which is not cleared first.
    EXPECT_EQ(1, m_system.ListFolders("missing", names));
    EXPECT_EQ(2u, names.size());
}

TEST_F(VX5Win32FileSystemTest, ShouldCopyOverAndMoveOverExistingTargets)
{
    m_folder.Write("src.txt", "new");
    m_folder.Write("dst.txt", "old");
    // The source is found in any case, and an existing target is replaced without a question.
    EXPECT_TRUE(m_system.Copy(std::string("SRC.txt"), std::string("dst.txt")));
    EXPECT_EQ("new", ReadBack("dst.txt"));
    EXPECT_EQ("new", ReadBack("src.txt"));
    m_folder.Write("moved.txt", "moved");
    EXPECT_TRUE(m_system.Move(std::wstring(L"moved.txt"), std::wstring(L"dst.txt")));
    EXPECT_EQ("moved", ReadBack("dst.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "moved.txt"));
    // The missing source has to be noticed before the target is touched: "dst.txt" keeps its text.
    EXPECT_FALSE(m_system.Copy(std::wstring(L"missing"), std::wstring(L"dst.txt")));
    EXPECT_EQ("moved", ReadBack("dst.txt"));
    EXPECT_FALSE(m_system.Move(std::string("missing"), std::string("x")));
}

TEST_F(VX5Win32FileSystemTest, ShouldDeleteIntoTheUsersTrash)
{
    TempFolder data;
    ScopedEnvironment environment;
    // The trash lies below XDG_DATA_HOME, so this must be set before the first Delete; otherwise
    // the test would fill the real trash of whoever runs it.
    environment.Set("XDG_DATA_HOME", data.Text());
    m_folder.Write("Common/cache/a.wav", "a");
    // Deleting a folder moves it with everything inside. The trash entry takes the name on disk,
    // "Common", and not the spelling of the call.
    EXPECT_TRUE(m_system.Delete(std::wstring(L"common")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "Common"));
    EXPECT_EQ("a", ReadWholeFile(data.Path() / "Trash/files/Common/cache/a.wav"));
    // Each trashed item has a matching info file that records its absolute path, hence the '/'
    // right after "Path=", and the time of deletion.
    const std::string info = ReadWholeFile(data.Path() / "Trash/info/Common.trashinfo");
    EXPECT_NE(std::string::npos, info.find("[Trash Info]\nPath=/"));
    EXPECT_NE(std::string::npos, info.find("/Common\nDeletionDate="));
    m_folder.Write("Common/again.txt", "b");
    EXPECT_TRUE(m_system.Delete(std::string("Common")));
    // "Common" is already taken in the trash, so the second item becomes "Common.2" and the first
    // is kept.
    EXPECT_EQ("b", ReadWholeFile(data.Path() / "Trash/files/Common.2/again.txt"));
    // Both folders of that name have been moved away, so there is nothing left to delete.
    EXPECT_FALSE(m_system.Delete(std::wstring(L"Common")));
}
