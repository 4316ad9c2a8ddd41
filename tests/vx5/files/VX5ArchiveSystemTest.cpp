// Tests of VX5ArchiveSystem: finding, loading and listing entries, refused archives, writes and threads.
#include "vx5/files/VX5ArchiveSystem.h"

#include "support/TempFolder.h"
#include "tools/VXAWriter.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <list>
#include <memory>
#include <thread>

namespace
{
// Builds small archives in memory, writes them to a temporary folder and mounts them through
// VX5ArchiveSystem to check lookup, loading, listing, refusal and shutdown. A test usually fills a
// VXAWriter, Mount puts the bytes on disk and opens them through the host file system, and Load or
// ListAll turns the outcome into strings and paths to compare. The damage tests start from the
// one-entry archive and overwrite its fields at fixed offsets, so they depend on the byte layout
// given at OneEntry.
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Overwrites four bytes in place, lowest byte first: 100 becomes 64 00 00 00 in hex. The vector
// must already reach to offset + 3, since nothing is appended.
void PatchU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string Contents(VX5File* file)
{
    // An empty file may have no data pointer, and a string must not be built from null. The size
    // sets the length, so zero bytes inside the contents are kept.
    const uint8_t* data = file->GetData();
    return data == nullptr ? std::string() : std::string(data, data + file->GetSize());
}

// A loose-file host over a temporary folder in which the tests put their archives.
class VX5ArchiveSystemTest : public ::testing::Test
{
protected:
    VX5ArchiveSystemTest() : m_host(m_folder.WideText()) {}

    // The file has to be on disk before the archive system is constructed, because the constructor
    // reads the directory and throws if it is damaged. Mounting again under the same name writes
    // to the same file, so a test that keeps two archives open gives the second another name.
    std::unique_ptr<VX5ArchiveSystem> Mount(const std::vector<uint8_t>& bytes,
                                            const std::string& name = "test.vxa")
    {
        m_folder.Write(name, bytes);
        auto archive = std::make_unique<VX5ArchiveSystem>(&m_host, L"", name);
        // Listed references carry this number as their systemId, which the listing test compares.
        archive->SetID(5);
        return archive;
    }

    std::unique_ptr<VX5ArchiveSystem> Mount(const VXAWriter& writer) { return Mount(writer.Build()); }

    static std::list<VX5FileReference> ListAll(VX5ArchiveSystem& archive, const std::wstring& pattern)
    {
        std::list<VX5FileReference> found;
        VX5FileSystem::FileNameInserter<std::list<VX5FileReference>> inserter(&found);
        // The folder argument is a name that no entry has, and paths still come back just as they
        // are stored in the archive.
        archive.List(pattern, L"ignored/", true, inserter);
        return found;
    }

    static std::string Load(VX5ArchiveSystem& archive, const std::wstring& path)
    {
        std::unique_ptr<VX5File> file(archive.LoadFile(VX5FileReference(path), VX5FileSystem::OpenRead));
        if (!file)
            return "<none>";
        EXPECT_EQ(0u, file->Tell());
        return Contents(file.get());
    }

    // One entry "ab" holding "xyz": header 15 bytes, name length at 15, offset at 21, size at 25,
    // data at 29, 32 bytes in all.
    static std::vector<uint8_t> OneEntry()
    {
        // The entry count is the last header field, at 11, and the two bytes of the name lie at 19
        // and 20; the damage cases patch these too.
        VXAWriter writer;
        writer.AddEntry("ab", Bytes("xyz"));
        return writer.Build();
    }

    // Must stay declared before m_host: members are initialized in this order, and the host is
    // built from the folder's path. The folder is also destroyed last.
    TempFolder m_folder;
    VX5Win32FileSystem m_host;
};
} // namespace

TEST_F(VX5ArchiveSystemTest, ShouldFindEntriesWithAnyCaseAndEitherSeparator)
{
    VXAWriter writer;
    writer.AddEntry("data/globals.xnt", Bytes("globals"));
    writer.AddEntry("Resources\\Images\\Sky.dds", Bytes("sky"));
    auto archive = Mount(writer);
    ASSERT_TRUE(archive->IsInitialized());
    // Either separator stands for the other, one for one, so a doubled slash makes a different
    // name. A name has to match in full: one character less or more finds nothing.
    const struct
    {
        const wchar_t* path;
        const char* contents;
    } cases[] = {
        {L"data/globals.xnt", "globals"},      {L"DATA\\Globals.xnt", "globals"},
        {L"Data/GLOBALS.XNT", "globals"},      {L"resources/images/sky.dds", "sky"},
        {L"RESOURCES\\images/SKY.dds", "sky"}, {L"data//globals.xnt", "<none>"},
        {L"data/globals.xn", "<none>"},        {L"data/globals.xnt2", "<none>"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.contents, Load(*archive, c.path)) << c.path;
        // Exists has to agree with LoadFile for each path, found or not.
        EXPECT_EQ(std::string(c.contents) != "<none>", archive->Exists(std::wstring(c.path))) << c.path;
    }
}

TEST_F(VX5ArchiveSystemTest, ShouldMountAnEmptyArchiveThatHasNothing)
{
    auto archive = Mount(VXAWriter());
    EXPECT_TRUE(archive->IsInitialized());
    EXPECT_FALSE(archive->Exists(std::wstring(L"anything")));
    EXPECT_FALSE(archive->Exists(std::string("")));
    EXPECT_TRUE(ListAll(*archive, L"*.*").empty());
}

TEST_F(VX5ArchiveSystemTest, ShouldFindTheFirstOfTwoEqualNamesAndListBoth)
{
    VXAWriter writer;
    writer.AddEntry("dup.txt", Bytes("first"));
    // The two names are equal for lookup, where the entry stored first wins. Listing walks the
    // entries themselves and so gives both, each in its own spelling.
    writer.AddEntry("DUP.TXT", Bytes("second"));
    auto archive = Mount(writer);
    EXPECT_EQ("first", Load(*archive, L"dup.txt"));
    const std::list<VX5FileReference> listed = ListAll(*archive, L"*.txt");
    ASSERT_EQ(2u, listed.size());
    EXPECT_EQ(L"dup.txt", listed.front().path);
    EXPECT_EQ(L"DUP.TXT", listed.back().path);
}

TEST_F(VX5ArchiveSystemTest, ShouldLoadAnEmptyEntryAsAnEmptyBuffer)
{
    VXAWriter writer;
    writer.AddEntry("empty", {});
    auto archive = Mount(writer);
    // An entry of size zero is still a file: the answer is an object already at its end, not null.
    std::unique_ptr<VX5File> file(archive->LoadFile(VX5FileReference("empty"), VX5FileSystem::OpenRead));
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(0u, file->GetSize());
    EXPECT_TRUE(file->IsEOF());
    EXPECT_EQ(archive.get(), file->GetOwner());
    VX5IStream stream = archive->Open(VX5FileReference("empty"));
    EXPECT_EQ(std::char_traits<char>::eof(), stream.peek());
}

TEST_F(VX5ArchiveSystemTest, ShouldCutANameAtItsFirstZeroByte)
{
    VXAWriter writer;
    // The length 10 is passed because a string built from the bare literal would already stop at
    // the zero byte, and the writer would never see the tail.
    writer.AddEntry(std::string("short\0tail", 10), Bytes("z"));
    auto archive = Mount(writer);
    EXPECT_EQ("z", Load(*archive, L"short"));
    EXPECT_EQ((std::wstring(L"short")), ListAll(*archive, L"*").front().path);
}

TEST_F(VX5ArchiveSystemTest, ShouldHandEntriesOutAsBuffersAndStreamsOwnedByTheCaller)
{
    VXAWriter writer;
    writer.AddEntry("a.txt", Bytes("alpha"));
    writer.AddEntry("b.txt", Bytes("beta"));
    auto archive = Mount(writer);
    // LoadFile hands over a raw pointer that the caller must delete, also after Close. The second
    // entry is taken so that its offset in the archive has to be honoured.
    VX5File* file = archive->LoadFile(VX5FileReference("b.txt"), 0);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(VX5File::StateOk, file->GetState());
    EXPECT_EQ("beta", Contents(file));
    EXPECT_EQ(VX5FileSystem::CloseClosed, file->Close());
    delete file;

    VX5IStream stream = archive->Open(VX5FileReference("A.TXT"));
    std::string text;
    stream >> text;
    EXPECT_EQ("alpha", text);
}

TEST_F(VX5ArchiveSystemTest, ShouldAnswerNoFileToAWriteOrAppendRequest)
{
    VXAWriter writer;
    writer.AddEntry("a.txt", Bytes("alpha"));
    auto archive = Mount(writer);
    // Each refused value has bit 2 or bit 8 set, for example 6 = 4 + 2 and 13 = 8 + 4 + 1. The
    // accepted values below use bits 1 and 4 only.
    for (const uint32_t flags : {2u, 3u, 6u, 8u, 9u, 13u})
        EXPECT_EQ(nullptr, archive->LoadFile(VX5FileReference("a.txt"), flags)) << flags;
    for (const uint32_t flags : {0u, 1u, 4u, 5u})
        EXPECT_EQ(
            "alpha",
            Contents(std::unique_ptr<VX5File>(archive->LoadFile(VX5FileReference("a.txt"), flags)).get()))
            << flags;
}

TEST_F(VX5ArchiveSystemTest, ShouldRaiseFromOpenForAMissingEntryOrArchive)
{
    auto archive = Mount(OneEntry());
    try
    {
        // LoadFile reports a missing entry with null, while Open has no such answer and throws.
        archive->Open(VX5FileReference("missing"));
        ADD_FAILURE() << "expected an exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(L"Invalid file", e.GetMessage());
    }
    // A file that does not exist makes no exception in the constructor; the system just stays
    // uninitialized.
    VX5ArchiveSystem missing(&m_host, L"", "no-such.vxa");
    EXPECT_FALSE(missing.IsInitialized());
    EXPECT_EQ(nullptr, missing.LoadFile(VX5FileReference("ab"), VX5FileSystem::OpenRead));
    for (VX5ArchiveSystem* system : {&missing, archive.get()})
    {
        // Two causes share one message: a usable path on the system that never mounted, and an
        // empty path on the one that did.
        const wchar_t* path = system == archive.get() ? L"" : L"ab";
        try
        {
            system->Open(VX5FileReference(path));
            ADD_FAILURE() << "expected an exception";
        }
        catch (const VX5Exception& e)
        {
            EXPECT_EQ(L"Invalid filename or archive system is not initialized.", e.GetMessage());
        }
    }
}

TEST_F(VX5ArchiveSystemTest, ShouldNotTakeAFileWithAnotherMagicAsAnArchive)
{
    // The three contents are a full 15 bytes with other leading bytes, a file shorter than the
    // magic, and an empty file. All are taken quietly as "not an archive", unlike the damaged ones
    // below, which throw.
    for (const std::string& bytes :
         {std::string("\x30\x41\x58\x57", 4) + std::string(11, '\0'), std::string("VX"), std::string()})
    {
        auto archive = Mount(Bytes(bytes));
        EXPECT_FALSE(archive->IsInitialized());
        EXPECT_FALSE(archive->Exists(std::wstring(L"ab")));
        EXPECT_TRUE(ListAll(*archive, L"*").empty());
        std::list<VX5FileReference> found;
        VX5FileSystem::FileNameInserter<std::list<VX5FileReference>> inserter(&found);
        EXPECT_FALSE(archive->List(L"*", L"", false, inserter));
    }
}

// One way to spoil the healthy archive of OneEntry: damage edits its bytes in place, and fault is
// the end of the message expected after the archive's name.
struct DamagedArchive
{
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const wchar_t* fault;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const DamagedArchive& c, std::ostream* out)
{
    *out << c.name;
}

// Joins the fixture with WithParamInterface, because TestWithParam would bring in testing::Test a
// second time.
class VX5ArchiveSystemDamaged : public VX5ArchiveSystemTest,
                                public ::testing::WithParamInterface<DamagedArchive>
{
};

TEST_P(VX5ArchiveSystemDamaged, ShouldRefuseAnArchiveWhoseDirectoryRunsPastTheEnd)
{
    std::vector<uint8_t> bytes = OneEntry();
    GetParam().damage(bytes);
    try
    {
        // The exception comes from the constructor inside Mount, so no archive object exists
        // afterwards.
        Mount(bytes);
        FAIL() << "expected the archive to be refused";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(L"Archive test.vxa is damaged: " + std::wstring(GetParam().fault), e.GetMessage());
    }
    // The refused archive's file was closed and deleted again (the leak check would tell).
}

// Offsets refer to the 32 bytes of OneEntry. An entry needs at least 12 bytes for its three
// numbers, so two need 24 where only 17 follow the header. Data at 29 with size 4 would end at 33.
// In 32-bit arithmetic 0xFFFFFFF0 + 0x20 wraps to 0x10, which would look like a place inside the
// file. Byte 0xFF never occurs in UTF-8, and C1 A1 is a two-byte form of 'a', which has to be
// written as one byte.
INSTANTIATE_TEST_SUITE_P(
    Faults, VX5ArchiveSystemDamaged,
    ::testing::Values(DamagedArchive{"CountOneTooMany", [](auto& b) { PatchU32(b, 11, 2); },
                                     L"its entry count (2) does not fit in the file."},
                      DamagedArchive{"HugeCount", [](auto& b) { PatchU32(b, 11, 0xFFFFFFFF); },
                                     L"its entry count (4294967295) does not fit in the file."},
                      DamagedArchive{"NameLongerThanTheFile", [](auto& b) { PatchU32(b, 15, 100); },
                                     L"entry 0 has a name longer than the rest of the file."},
                      DamagedArchive{"HugeNameLength", [](auto& b) { PatchU32(b, 15, 0xFFFFFFFF); },
                                     L"entry 0 has a name longer than the rest of the file."},
                      DamagedArchive{"OffsetPastTheEnd", [](auto& b) { PatchU32(b, 21, 33); },
                                     L"entry 0 has data past the end of the file."},
                      DamagedArchive{"SizePastTheEnd", [](auto& b) { PatchU32(b, 25, 4); },
                                     L"entry 0 has data past the end of the file."},
                      DamagedArchive{"OffsetAndSizeWrapAround",
                                     [](auto& b) { PatchU32(b, 21, 0xFFFFFFF0), PatchU32(b, 25, 0x20); },
                                     L"entry 0 has data past the end of the file."},
                      DamagedArchive{"DataCutShort", [](auto& b) { b.pop_back(); },
                                     L"entry 0 has data past the end of the file."},
                      DamagedArchive{"HeaderCutShort", [](auto& b) { b.resize(12); },
                                     L"the header is cut short."},
                      DamagedArchive{"NameNotUTF8", [](auto& b) { b[19] = 0xFF; },
                                     L"entry 0 has a name that is not UTF-8 text."},
                      DamagedArchive{"NameWithAnOverlongForm", [](auto& b) { b[19] = 0xC1, b[20] = 0xA1; },
                                     L"entry 0 has a name that is not UTF-8 text."}),
    [](const ::testing::TestParamInfo<DamagedArchive>& info) { return std::string(info.param.name); });

TEST_F(VX5ArchiveSystemTest, ShouldAcceptEntriesThatEndExactlyAtTheEnd)
{
    std::vector<uint8_t> bytes = OneEntry();
    // Offset 32 equals the file size, which is allowed as long as the size is 0; offset 33 is
    // refused above.
    PatchU32(bytes, 21, 32);
    PatchU32(bytes, 25, 0);
    auto atEnd = Mount(bytes);
    EXPECT_EQ("", Load(*atEnd, L"ab"));
    auto whole = Mount(OneEntry(), "whole.vxa");
    EXPECT_EQ("xyz", Load(*whole, L"ab"));
}

TEST_F(VX5ArchiveSystemTest, ShouldListEntriesEndingWithThePatternsSuffixInFileOrder)
{
    VXAWriter writer;
    writer.AddEntry("resources/entities/b.xnt", Bytes("b"));
    writer.AddEntry("resources/other/a.XNT", Bytes("a"));
    writer.AddEntry("resources/entities/c.ent", Bytes("c"));
    writer.AddEntry("resources/entities/myb.xnt", Bytes("m"));
    auto archive = Mount(writer);
    std::vector<std::wstring> paths;
    // Only the part after the star counts, in any case: the folder in the pattern does not keep
    // out resources/other/a.XNT, while c.ent fails on its ending.
    for (const VX5FileReference& r : ListAll(*archive, L"Resources/Entities/*.xnt"))
    {
        paths.push_back(r.path);
        EXPECT_EQ(5u, r.systemId);
        EXPECT_EQ(0, r.modifiedTime);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"resources/entities/b.xnt", L"resources/other/a.XNT",
                                         L"resources/entities/myb.xnt"}),
              paths);
    // A plain name matches a whole last element only.
    const std::list<VX5FileReference> named = ListAll(*archive, L"B.xnt");
    // The entry myb.xnt ends in the same letters but is not listed, since its last element is
    // longer than the name.
    ASSERT_EQ(1u, named.size());
    EXPECT_EQ(L"resources/entities/b.xnt", named.front().path);
    EXPECT_EQ(4u, ListAll(*archive, L"*").size());
}

TEST_F(VX5ArchiveSystemTest, ShouldKeepHandedOutEntriesValidAfterShutdown)
{
    VXAWriter writer;
    writer.AddEntry("a.txt", Bytes("alpha"));
    auto archive = Mount(writer);
    std::unique_ptr<VX5File> file(archive->LoadFile(VX5FileReference("a.txt"), VX5FileSystem::OpenRead));
    VX5IStream stream = archive->Open(VX5FileReference("a.txt"));
    // The file and the stream were taken before the shutdown and must not depend on the archive
    // any more, while new requests find nothing.
    EXPECT_TRUE(archive->Shutdown());
    EXPECT_FALSE(archive->IsInitialized());
    EXPECT_FALSE(archive->Exists(std::wstring(L"a.txt")));
    EXPECT_EQ(nullptr, archive->LoadFile(VX5FileReference("a.txt"), VX5FileSystem::OpenRead));
    EXPECT_EQ("alpha", Contents(file.get()));
    std::string text;
    stream >> text;
    EXPECT_EQ("alpha", text);
}

TEST_F(VX5ArchiveSystemTest, ShouldNotInterleaveLoadsFromTwoThreads)
{
    VXAWriter writer;
    std::vector<std::string> contents;
    for (int32_t i = 0; i < 64; ++i)
    {
        // Each entry differs from the others in its bytes: letters repeat after 26 entries, but
        // entries 0 and 26, both of 'A', have 1000 and 1962 bytes. A load that mixes two entries
        // therefore shows.
        contents.push_back(std::string(1000 + i * 37, static_cast<char>('A' + i % 26)));
        writer.AddEntry("entry" + std::to_string(i), Bytes(contents.back()));
    }
    auto archive = Mount(writer);
    std::atomic<int32_t> wrong{0};
    auto worker = [&](int32_t start)
    {
        for (int32_t round = 0; round < 200; ++round)
        {
            // As 7 and 64 share no factor, each thread comes to all 64 entries within 64 rounds.
            // The different starts keep the threads on different entries at first.
            const int32_t i = (start + round * 7) % 64;
            std::unique_ptr<VX5File> file(
                archive->LoadFile(VX5FileReference("entry" + std::to_string(i)), VX5FileSystem::OpenRead));
            // Failures are only counted here, atomically, and checked after both threads have been
            // joined.
            if (!file || Contents(file.get()) != contents[i])
                ++wrong;
        }
    };
    std::thread first(worker, 0);
    std::thread second(worker, 31);
    first.join();
    second.join();
    EXPECT_EQ(0, wrong.load());
}

TEST(VX5ArchiveSystemEntryNameLess, ShouldFoldCaseAndSeparatorsOnly)
{
    const VX5ArchiveSystem::EntryNameLess less;
    // Two names are equal when neither sorts before the other, the same rule by which an ordered
    // container finds its keys.
    auto same = [&](const std::string& a, const std::string& b) { return !less(a, b) && !less(b, a); };
    EXPECT_TRUE(same("Data\\Globals.XNT", "data/globals.xnt"));
    EXPECT_FALSE(same("a//b", "a/b"));
    EXPECT_FALSE(same("\xC3\x89", "\xC3\xA9")); // only A to Z fold
    EXPECT_TRUE(less("a", "ab"));
    // Signed 8-bit comparison: bytes from 0x80 sort before ASCII.
    EXPECT_TRUE(less("\x80", "a"));
    // A separator sorts the same whichever one it is.
    EXPECT_EQ(less("a/x", "a0"), less("a\\x", "a0"));
}
