// VX5Buffer: a growable block of memory with the file interface; archive entries arrive as one.
#pragma once

#include "vx5/files/VX5File.h"

#include <memory>

// The buffer never reads or writes outside its block and its position never passes its size.
// Reads with too few bytes left answer their filler (3, or 3.0 for float and double), do not
// move and set StateFailed; successful reads and seeks set StateOk. Writes that do not fit grow
// the block first (by 1024 bytes, or by what is missing when more is needed). The size is the
// block's size: a buffer grown by a write is larger than what was written into it.
// ReadBlock16 and WriteBlock16 move nothing in a buffer.
class VX5Buffer : public VX5File
{
public:
    // A buffer with no data, in StateFailed; owner may be null.
    explicit VX5Buffer(VX5FileSystem* owner);
    ~VX5Buffer() override = default;

    // Start: an offset below the size is taken. Current: position + offset, at or past the size
    // the position becomes the size and the answer is false. End: the offset counts back from the
    // end (0 is the end); one outside the block is refused and the position stays.
    bool Seek(uint32_t origin, int32_t offset) override;
    uint32_t GetSize() override { return m_size; }
    uint8_t* GetData() override { return m_data.get(); }

    std::string ReadString() override;
    // Sixteen zero bytes; nothing is read.
    VX5Block16 ReadBlock16() override;
    // With fewer than size bytes left copies nothing and answers 3 (StateFailed).
    uint32_t ReadRaw(uint32_t size, void* dest) override;

    // Writes nothing, answers 0.
    uint32_t WriteBlock16(const void* block) override;
    // Size 0 answers 0; a null source answers 0 with StateFailed; the state is kept on success.
    uint32_t WriteRaw(uint32_t size, const void* src) override;

    uint32_t Tell() override { return m_position; }
    bool IsEOF() override { return m_position >= m_size; }
    // Nothing to do for memory.
    void SetBufferMode(uint32_t) override {}

    // Replaces the data by size bytes set to fill; position 0, StateOk.
    virtual void Allocate(uint32_t size, uint8_t fill);
    // Sets every byte to 0.
    virtual void Zero();
    // Enlarges the block by extra bytes, keeping the old ones (the new tail is not cleared);
    // answers the new size. A size that would pass 4 GiB is left as it is.
    virtual uint32_t Grow(uint32_t extra);
    // The smallest offset i below the position where the text's bytes (without the terminator)
    // lie and i + their length is below the size; -1 when there is none or the position is 0.
    virtual int32_t Find(const char* text);

protected:
    // Reads nothing when fewer than width bytes are left.
    bool ReadWord(uint32_t width, uint64_t& bits) override;
    // Makes room for width bytes at the position first.
    uint32_t WriteWord(uint32_t width, uint64_t bits) override;
    bool AnswersFillerOnFailedRead() const override { return true; }

private:
    uint32_t BytesLeft() const { return m_size - m_position; }

    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_position = 0;
    uint32_t m_size = 0;
};
