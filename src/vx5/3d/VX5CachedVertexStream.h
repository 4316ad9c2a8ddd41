// VX5CachedVertexStream: a mesh type's uploaded vertex buffer for one vertex layout, and the search for
// the record that matches a shader's stream.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class VX5VBResource;
class VX5VertexStream;

/*
 A plain record owned by the list that holds it: the key sequence of a stream's layout (a copy)
 and the vertex buffer filled in that layout, of which it holds one reference. Streams with equal
 keys share the record. Destroying it gives the buffer's device object back and drops the
 reference.
*/
class VX5CachedVertexStream
{
public:
    // The stream's key copied, no buffer yet.
    explicit VX5CachedVertexStream(const VX5VertexStream& stream);
    VX5CachedVertexStream(const VX5CachedVertexStream&) = delete;
    VX5CachedVertexStream& operator=(const VX5CachedVertexStream&) = delete;
    ~VX5CachedVertexStream();

    const std::vector<uint32_t>& GetKey() const { return m_key; }
    VX5VBResource* GetVertexBuffer() const { return m_vertexBuffer; }
    // Takes over a reference the caller holds, dropping the old buffer's.
    void AdoptVertexBuffer(VX5VBResource* buffer);

private:
    void DropVertexBuffer();

    std::vector<uint32_t> m_key;
    VX5VBResource* m_vertexBuffer = nullptr;
};

using VX5CachedVertexStreamList = std::vector<std::unique_ptr<VX5CachedVertexStream>>;

// The first record whose key equals the stream's; null when none does.
VX5CachedVertexStream* VX5FindCachedStream(const VX5CachedVertexStreamList& records,
                                           const VX5VertexStream& stream);
