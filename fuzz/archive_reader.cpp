// Fuzz target: the archive reader must accept, ignore or refuse any bytes as an archive, and every
// entry it accepts must load whole, inside the bytes given.
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5Buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>

namespace
{
// A file system holding one file, the fuzzer's input, handed out as a buffer.
class InputHost : public VX5FileSystem
{
public:
    InputHost(const uint8_t* data, size_t size) : VX5FileSystem(L""), m_data(data), m_size(size) {}

    bool List(const std::wstring&, const std::wstring&, bool, FileNameInserterBase&) override
    {
        return false;
    }
    VX5File* LoadFile(const VX5FileReference&, uint32_t) override
    {
        auto* buffer = new VX5Buffer(this);
        buffer->Allocate(static_cast<uint32_t>(m_size), 0);
        if (m_size > 0)
            std::memcpy(buffer->GetData(), m_data, m_size);
        return buffer;
    }
    VX5IStream Open(const VX5FileReference&) override { return VX5IStream(nullptr); }
    uint32_t CloseFile(VX5File*) override { return CloseClosed; }
    using VX5FileSystem::Exists;
    bool Exists(const std::wstring&) override { return true; }

private:
    const uint8_t* m_data;
    size_t m_size;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    InputHost host(data, size);
    std::unique_ptr<VX5ArchiveSystem> archive;
    try
    {
        archive = std::make_unique<VX5ArchiveSystem>(&host, L"", "input.vxa");
    }
    catch (const VX5Exception&)
    {
        return 0; // refused as damaged
    }
    std::list<VX5FileReference> entries;
    VX5FileSystem::FileNameInserter<std::list<VX5FileReference>> inserter(&entries);
    const bool listed = archive->List(L"*", L"", true, inserter);
    if (listed != archive->IsInitialized())
        __builtin_trap();
    for (const VX5FileReference& entry : entries)
    {
        if (!archive->Exists(entry.path) && !entry.path.empty())
            __builtin_trap(); // every listed name is found (the first of equal names)
        std::unique_ptr<VX5File> file(archive->LoadFile(entry, VX5FileSystem::OpenRead));
        if (entry.path.empty())
            continue;
        if (!file || file->GetSize() > size)
            __builtin_trap();
        VX5IStream stream = archive->Open(entry);
        size_t read = 0;
        while (stream.get() != std::char_traits<char>::eof())
            ++read;
        if (read > size)
            __builtin_trap();
    }
    return 0;
}
