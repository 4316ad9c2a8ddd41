// VX5CachedVertexStream: the record's buffer reference and the search by key.
#include "vx5/3d/VX5CachedVertexStream.h"

#include "vx5/3d/VX5VertexStream.h"
#include "vx5/Resources/VX5VBResource.h"

// The key is copied, so the record stays usable after the stream is gone.
VX5CachedVertexStream::VX5CachedVertexStream(const VX5VertexStream& stream) : m_key(stream.GetKeys()) {}

VX5CachedVertexStream::~VX5CachedVertexStream()
{
    DropVertexBuffer();
}

void VX5CachedVertexStream::AdoptVertexBuffer(VX5VBResource* buffer)
{
    // Adopting the buffer already held must change nothing: the drop below would release the very
    // buffer about to be stored.
    if (buffer == m_vertexBuffer)
        return;
    DropVertexBuffer();
    m_vertexBuffer = buffer;
}

void VX5CachedVertexStream::DropVertexBuffer()
{
    if (m_vertexBuffer == nullptr)
        return;
    // Flush comes first because the object may no longer exist once this reference is released.
    m_vertexBuffer->Flush();
    m_vertexBuffer->Release();
    m_vertexBuffer = nullptr;
}

VX5CachedVertexStream* VX5FindCachedStream(const VX5CachedVertexStreamList& records,
                                           const VX5VertexStream& stream)
{
    for (const auto& record : records)
    {
        // Empty entries are skipped. Keys match only with the same values in the same order and
        // number.
        if (record != nullptr && record->GetKey() == stream.GetKeys())
            return record.get();
    }
    return nullptr;
}
