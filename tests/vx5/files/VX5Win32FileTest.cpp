// Tests of VX5Win32File: typed reads with their states, strings, the memory copy, lines and writes.
#include "vx5/files/VX5Win32File.h"

#include "support/TempFolder.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// A loose-file system over a temporary folder, with helpers to open files in it.
class VX5Win32FileTest : public ::testing::Test
{
protected:
    VX5Win32FileTest() : m_system(m_folder.WideText()) {}

    // Writes the bytes to "file.bin" and opens it, so each call replaces what the previous one
    // left there. The result is null if the open fails, and otherwise the caller must close and
    // delete it, usually through a FilePtr. The cast relies on this system handing out
    // VX5Win32File objects.
    VX5Win32File* OpenWith(const std::string& bytes,
                           uint32_t flags = VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary)
    {
        m_folder.Write("file.bin", bytes);
        return static_cast<VX5Win32File*>(m_system.LoadFile(VX5FileReference("file.bin"), flags));
    }

    TempFolder m_folder;
    VX5Win32FileSystem m_system;
};

// Lets a unique_ptr close the file before deleting it. A null pointer never reaches the deleter.
struct Closer
{
    void operator()(VX5File* file) const { VX5ShutdownAndDelete(file); }
};
using FilePtr = std::unique_ptr<VX5Win32File, Closer>;
} // namespace

TEST_F(VX5Win32FileTest, ShouldReadLittleEndianValues)
{
    // The length is given because the text holds zero bytes, where a plain literal would be cut.
    // Lowest byte first, 01 02 03 04 reads as 0x04030201, FE FF as -2 and 00 00 80 3F as
    // 0x3F800000, which is 1.0f.
    FilePtr file(OpenWith(std::string("\x01\x02\x03\x04\xFE\xFF\x00\x00\x80\x3F\x7F", 11)));
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(VX5File::StateOk, file->GetState());
    EXPECT_EQ(0x04030201u, file->ReadUInt32());
    EXPECT_EQ(-2, file->ReadInt16());
    EXPECT_EQ(1.0f, file->ReadFloat());
    EXPECT_EQ(0x7F, file->ReadUInt8());
    // Reading exactly up to the last byte is no failure; only asking for more is.
    EXPECT_EQ(VX5File::StateOk, file->GetState());
}

// A 4-byte read with 2 bytes left keeps them in the low half, zeros above, and fails.
TEST_F(VX5Win32FileTest, ShouldKeepTheBytesOfAShortReadAndFail)
{
    FilePtr file(OpenWith("\x34\x12"));
    EXPECT_EQ(0x1234u, file->ReadUInt32());
    EXPECT_EQ(VX5File::StateFailed, file->GetState());

    FilePtr second(OpenWith("\x34\x12"));
    EXPECT_EQ(0x1234, second->ReadInt32());
    EXPECT_EQ(VX5File::StateFailed, second->GetState());
    EXPECT_TRUE(second->IsEOF());
}

TEST_F(VX5Win32FileTest, ShouldRoundTripStringsAndCutThemAtAZeroByte)
{
    FilePtr writer(OpenWith("", VX5FileSystem::OpenWrite | VX5FileSystem::OpenBinary));
    ASSERT_NE(nullptr, writer);
    // A string is stored as a 4-byte count and then its bytes: 4 + 5 = 9. The next one gives 4 + 3
    // = 7, with the zero byte counted, and the raw form writes no count.
    EXPECT_EQ(9u, writer->WriteString("hello"));
    EXPECT_EQ(7u, writer->WriteString(std::string("a\0b", 3)));
    EXPECT_EQ(2u, writer->WriteStringRaw("zz"));
    // Closes the file, so that all bytes are on disk before it is opened for reading.
    writer.reset();

    FilePtr reader(static_cast<VX5Win32File*>(m_system.LoadFile(VX5FileReference("file.bin"), 5)));
    EXPECT_EQ("hello", reader->ReadString());
    EXPECT_EQ("a", reader->ReadString());
    // The second string reads as "a", but all three stored bytes are consumed: 9 + 7 = 16.
    // Stopping at the zero byte would leave the next read in the middle of the string.
    EXPECT_EQ(16u, reader->Tell());
    EXPECT_EQ(VX5File::StateOk, reader->GetState());
}

TEST_F(VX5Win32FileTest, ShouldRefuseAStringCountThatIsNegativeOrPastTheEnd)
{
    // The first count is -1 as a signed number; the second asks for 4 bytes where only 3 follow.
    for (const std::string& count : {std::string("\xFF\xFF\xFF\xFF", 4), std::string("\x04\x00\x00\x00", 4)})
    {
        FilePtr file(OpenWith(count + "abc"));
        EXPECT_EQ("", file->ReadString());
        EXPECT_EQ(VX5File::StateFailed, file->GetState());
        // A refused string puts the position back in front of its count.
        EXPECT_EQ(0u, file->Tell());
    }
    // A count that matches the remaining bytes exactly is still accepted.
    FilePtr exact(OpenWith(std::string("\x03\x00\x00\x00", 4) + "abc"));
    EXPECT_EQ("abc", exact->ReadString());
}

TEST_F(VX5Win32FileTest, ShouldKeepOneMemoryCopyOfTheWholeFile)
{
    FilePtr file(OpenWith("contents"));
    EXPECT_EQ(8u, file->GetSize());
    uint8_t* data = file->GetData();
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(0, std::memcmp(data, "contents", 8));
    // The second call returns the same block and makes no new copy. The file owns it, so callers
    // must not free it.
    EXPECT_EQ(data, file->GetData());
    EXPECT_EQ(8u, file->GetSize());

    FilePtr empty(OpenWith(""));
    // An empty file has no copy, so a null result does not by itself mean a failed read.
    EXPECT_EQ(nullptr, empty->GetData());
}

TEST_F(VX5Win32FileTest, ShouldReadLinesEndedByEveryKindOfLineEnd)
{
    // "\r\n" and "\n\r" each count as one line end, and so do a lone "\r" or "\n". In "e\r\rf" the
    // two returns can't pair up, so an empty line lies between "e" and "f".
    FilePtr file(OpenWith("a\r\nb\n\rc\rd\ne\r\rf"));
    const char* expected[] = {"a", "b", "c", "d", "e", "", "f"};
    for (const char* line : expected)
        EXPECT_EQ(line, file->ReadLine());
    // The last line ran into the end of the file.
    EXPECT_TRUE(file->IsEOF());
    // Past the end the result is empty, just like a blank line; only IsEOF tells them apart.
    EXPECT_EQ("", file->ReadLine());
    EXPECT_TRUE(file->IsEOF());
}

TEST_F(VX5Win32FileTest, ShouldReadLinesThroughTheSharedLineReader)
{
    FilePtr file(OpenWith("a\r\nb\nx\ry"));
    std::string line;
    std::vector<std::string> lines;
    // The qualified name calls the base class version, which fills a string and returns false once
    // no line is left. The last line, "y", is still delivered although no line end follows it.
    while (file->VX5File::ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "x", "y"}), lines);
}

TEST_F(VX5Win32FileTest, ShouldWriteEveryTypeAndReadItBack)
{
    FilePtr writer(OpenWith("", VX5FileSystem::OpenWrite | VX5FileSystem::OpenBinary));
    EXPECT_EQ(1u, writer->WriteInt8(-1));
    EXPECT_EQ(2u, writer->WriteUInt16(0xBEEF));
    EXPECT_EQ(4u, writer->WriteFloat(0.5f));
    EXPECT_EQ(8u, writer->WriteDouble(1.25));
    VX5Block16 block;
    // Marking the last byte shows that the whole block is written and read, not just its start.
    block.bytes[15] = 9;
    EXPECT_EQ(16u, writer->WriteBlock16(block.bytes));
    EXPECT_EQ(0u, writer->WriteRaw(0, "x"));
    writer.reset();

    FilePtr reader(static_cast<VX5Win32File*>(m_system.LoadFile(VX5FileReference("file.bin"), 5)));
    EXPECT_EQ(-1, reader->ReadInt8());
    EXPECT_EQ(0xBEEF, reader->ReadUInt16());
    EXPECT_EQ(0.5f, reader->ReadFloat());
    EXPECT_EQ(1.25, reader->ReadDouble());
    EXPECT_EQ(9, reader->ReadBlock16().bytes[15]);
    // 1 + 2 + 4 + 8 + 16 = 31, so values are stored without padding and the empty raw write added
    // nothing.
    EXPECT_EQ(31u, reader->GetSize());
}

TEST_F(VX5Win32FileTest, ShouldSeekFromEveryOrigin)
{
    FilePtr file(OpenWith("0123456789"));
    // Of 10 bytes, two before the end is offset 8. Reading '8' moves to 9, and five back from
    // there is 4.
    EXPECT_TRUE(file->Seek(VX5File::SeekEnd, -2));
    EXPECT_EQ('8', file->ReadInt8());
    EXPECT_TRUE(file->Seek(VX5File::SeekCurrent, -5));
    EXPECT_EQ('4', file->ReadInt8());
    EXPECT_TRUE(file->Seek(VX5File::SeekStart, 1));
    EXPECT_EQ('1', file->ReadInt8());
    // An offset before the start of the file is refused.
    EXPECT_FALSE(file->Seek(VX5File::SeekStart, -1));
}

TEST(VX5Win32File, ShouldFailEveryOperationWithoutAStreamButRaiseForTheBufferMode)
{
    // With neither owner nor stream, reads give zero or empty values, writes report 0 bytes and
    // seeks return false. Only SetBufferMode raises.
    VX5Win32File file(nullptr, nullptr);
    EXPECT_EQ(VX5File::StateFailed, file.GetState());
    EXPECT_EQ(0, file.ReadInt32());
    EXPECT_EQ("", file.ReadString());
    EXPECT_EQ(0u, file.WriteUInt32(1));
    EXPECT_FALSE(file.Seek(VX5File::SeekStart, 0));
    EXPECT_EQ(nullptr, file.GetData());
    EXPECT_EQ("", file.ReadLine());
    EXPECT_EQ(VX5File::StateFailed, file.GetState());
    try
    {
        file.SetBufferMode(0);
        FAIL() << "expected an exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(L"Attempted to set buffer mode before opening a file.", e.GetMessage());
    }
}

TEST_F(VX5Win32FileTest, ShouldRaiseWhenClosedTwice)
{
    VX5Win32File* file = OpenWith("x");
    EXPECT_EQ(VX5FileSystem::CloseClosed, file->Close());
    // Closing detaches the file from its system, so the raw pointer has to be deleted here by
    // hand.
    EXPECT_EQ(nullptr, file->GetOwner());
    EXPECT_EQ(VX5File::StateFailed, file->GetState());
    try
    {
        // Unlike CloseFile on the system, which reports a file it doesn't hold, a second Close on
        // the file itself raises.
        file->Close();
        ADD_FAILURE() << "expected an exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(L"Error closing file. File already closed.", e.GetMessage());
    }
    delete file;
}

TEST_F(VX5Win32FileTest, ShouldAcceptEveryBufferMode)
{
    FilePtr file(OpenWith("", VX5FileSystem::OpenWrite));
    for (const uint32_t mode : {0u, 1u, 2u})
        EXPECT_NO_THROW(file->SetBufferMode(mode));
}
