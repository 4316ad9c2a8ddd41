// VX5Win32File: a loose file: the file interface over a C library stream.
#pragma once

#include "vx5/files/VX5File.h"

#include <cstdio>
#include <memory>

class VX5Win32FileSystem;

// Made by VX5Win32FileSystem::LoadFile, which owns the stream and closes it when the file is
// closed (or when the file system is destroyed with the file still open; the file object is then
// deleted too). Deleting a file that is still open closes it first.
//
// Typed reads take the type's width; bytes that were not there read as 0 and the state becomes
// StateFailed. Operations on a file without a stream set StateFailed and answer 0, false or an
// empty string; SetBufferMode raises instead.
class VX5Win32File : public VX5File
{
public:
    // A file in StateOk over stream, or in StateFailed without one.
    VX5Win32File(VX5FileSystem* owner, std::FILE* stream);
    ~VX5Win32File() override;

    // The C library seek; StateOk.
    bool Seek(uint32_t origin, int32_t offset) override;
    // The memory copy's size when GetData made one, otherwise the stream's length.
    uint32_t GetSize() override;
    // Reads the rest of the file from the current position into a memory copy, once; later calls
    // answer the same copy. Null for an empty file.
    uint8_t* GetData() override;

    std::string ReadString() override;
    // Sixteen bytes, zeros where nothing was read.
    VX5Block16 ReadBlock16() override;
    // Raises "Error reading raw file data. (%d, %d/%d)" when the stream reports an error; a read
    // that ends early at the end of the file sets StateFailed.
    uint32_t ReadRaw(uint32_t size, void* dest) override;

    uint32_t WriteBlock16(const void* block) override;
    uint32_t WriteRaw(uint32_t size, const void* src) override;

    uint32_t Tell() override;
    // The stream's end-of-file indicator: set only after a read ran into the end.
    bool IsEOF() override;
    // Raises "Attempted to set buffer mode before opening a file." without a stream.
    void SetBufferMode(uint32_t mode) override;

    using VX5File::ReadLine;
    // The next line without its end: CR LF, LF CR, a lone CR and a lone LF each end one line.
    // At the end of the file it answers an empty string and IsEOF is true.
    virtual std::string ReadLine();

protected:
    bool ReadWord(uint32_t width, uint64_t& bits) override;
    uint32_t WriteWord(uint32_t width, uint64_t bits) override;

private:
    friend class VX5Win32FileSystem;

    // The stream's length in bytes, its position kept.
    uint64_t StreamLength();
    // Hands the stream to the closing file system; the file is left without one.
    std::FILE* DetachStream();

    std::FILE* m_stream;
    std::unique_ptr<uint8_t[]> m_memory;
    uint32_t m_memorySize = 0;
};
