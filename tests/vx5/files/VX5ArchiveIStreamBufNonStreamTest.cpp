// Tests of VX5ArchiveIStreamBufNonStream: reading, seeking to the edges and refused put-backs.
#include "vx5/files/VX5ArchiveIStreamBufNonStream.h"

#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/files/VX5IStream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Exposes the protected stream-buffer operations for the tests.
class EntryBuffer : public VX5ArchiveIStreamBufNonStream
{
public:
    explicit EntryBuffer(const std::string& bytes) : VX5ArchiveIStreamBufNonStream(MakeBuffer(bytes)) {}
    using VX5ArchiveIStreamBufNonStream::seekoff;
    using VX5ArchiveIStreamBufNonStream::seekpos;
    using VX5ArchiveIStreamBufNonStream::showmanyc;

private:
    // Static because it runs while the base class is still being constructed, before this object
    // has members to use. The base receives the raw pointer and nothing here deletes it.
    static VX5Buffer* MakeBuffer(const std::string& bytes)
    {
        auto* buffer = new VX5Buffer(nullptr);
        buffer->Allocate(static_cast<uint32_t>(bytes.size()), 0);
        // An empty block has a null data pointer, which memcpy must not be given even for zero
        // bytes.
        if (!bytes.empty())
            std::memcpy(buffer->GetData(), bytes.data(), bytes.size());
        return buffer;
    }
};
} // namespace

TEST(VX5ArchiveIStreamBufNonStream, ShouldReadEveryByteThenEnd)
{
    EntryBuffer buffer("abc");
    EXPECT_EQ(3, buffer.showmanyc());
    EXPECT_EQ('a', buffer.sbumpc());
    EXPECT_EQ(2, buffer.in_avail());
    EXPECT_EQ('b', buffer.sbumpc());
    EXPECT_EQ('c', buffer.sbumpc());
    EXPECT_EQ(std::char_traits<char>::eof(), buffer.sgetc());
    EXPECT_EQ(0, buffer.showmanyc());
}

TEST(VX5ArchiveIStreamBufNonStream, ShouldSeekInsideTheEntryOnly)
{
    EntryBuffer buffer("0123456789");
    // Position 10 is one past the last byte: the seek is refused, yet the next read meets the end.
    // The seek to 9 makes bytes readable again.
    EXPECT_EQ(-1, buffer.pubseekpos(10));
    EXPECT_EQ(std::char_traits<char>::eof(), buffer.sgetc());
    EXPECT_EQ(9, buffer.pubseekpos(9));
    EXPECT_EQ('9', buffer.sbumpc());
    EXPECT_EQ(-1, buffer.pubseekpos(-1));
    EXPECT_EQ(2, buffer.pubseekoff(2, std::ios_base::beg));
    EXPECT_EQ('2', buffer.sbumpc());
    // Reading '2' left the position at 3, so 3 more gives 6.
    EXPECT_EQ(6, buffer.pubseekoff(3, std::ios_base::cur));
    EXPECT_EQ('6', buffer.sbumpc());
    EXPECT_EQ(8, buffer.pubseekoff(-2, std::ios_base::end));
    EXPECT_EQ(-1, buffer.pubseekoff(0, std::ios_base::end));
    try
    {
        // The value 7 is none of beg, cur and end, so it reaches the branch for an unknown
        // direction.
        buffer.seekoff(0, static_cast<std::ios_base::seekdir>(7), std::ios_base::in);
        ADD_FAILURE() << "expected an exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(L"Invalid 'way' parameter specified for VX5ArchiveIStreamBuf::seekoff()", e.GetMessage());
    }
}

TEST(VX5ArchiveIStreamBufNonStream, ShouldRefuseToPutBackAnotherByteOrBeforeTheStart)
{
    EntryBuffer buffer("ab");
    EXPECT_THROW(buffer.sputbackc('z'), VX5Exception);
    buffer.sbumpc();
    // Stepping back over the byte just read is no put-back: the byte is still there.
    EXPECT_EQ('a', buffer.sungetc());
    try
    {
        // The sungetc above went back to the start, so no byte lies before the position and 'x' is
        // refused.
        buffer.sputbackc('x');
        ADD_FAILURE() << "expected an exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(L"Not supporting putback", e.GetMessage());
    }
}

TEST(VX5ArchiveIStreamBufNonStream, ShouldMakeAStreamBadWhenPutBackIsRefused)
{
    VX5IStream stream(new EntryBuffer("ab"));
    // The standard putback catches what the buffer throws and sets the bad bit instead, so no
    // exception arrives here.
    stream.putback('q');
    EXPECT_TRUE(stream.bad());
}

TEST(VX5IStream, ShouldShareItsBufferWithCopies)
{
    // A weak pointer does not keep the buffer alive, so it shows when the last stream lets go of
    // it.
    std::weak_ptr<std::streambuf> watch;
    {
        VX5IStream original(new EntryBuffer("xyz"));
        watch = original.GetBuffer();
        VX5IStream copy(original);
        EXPECT_EQ('x', original.get());
        EXPECT_EQ('y', copy.get());
        VX5IStream assigned(new EntryBuffer("other"));
        // All three streams now read through one buffer and one position, so the next byte is 'z'
        // and not the 'o' of "other".
        assigned = copy;
        EXPECT_EQ('z', assigned.get());
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

TEST(VX5IStream, ShouldBeBadWithoutABuffer)
{
    VX5IStream stream(nullptr);
    EXPECT_TRUE(stream.bad());
    EXPECT_EQ(nullptr, stream.GetBuffer());
}
