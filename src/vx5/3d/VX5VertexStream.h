// VX5VertexStream: one vertex stream of a shader method: its elements in order and the key that names
// its layout.
#pragma once

#include "vx5/3d/VX5VertexElement.h"

#include <cstdint>
#include <vector>

/*
 The elements one vertex buffer holds, in file order, each vertex laid out element after element.
 The key sequence names the layout: each element adds one byte (id + 32 x float count), four to a
 word, the first element of a word in its lowest byte. Streams with equal keys have the same
 layout and share one uploaded vertex buffer.

 A morph stream is declared twice, on two consecutive stream numbers, for the two key frames that
 morph meshes blend.
*/
class VX5VertexStream
{
public:
    VX5VertexStream() = default;

    // Appends the element and its key byte.
    void AddElement(const VX5VertexElement& element);
    // The values of one vertex: the sum of the elements' float counts.
    uint32_t GetFloatCount() const;
    // The bytes of one vertex.
    uint32_t GetStride() const { return 4 * GetFloatCount(); }

    bool IsMorph() const { return m_morph; }
    void SetMorph(bool morph) { m_morph = morph; }
    const std::vector<VX5VertexElement>& GetElements() const { return m_elements; }
    const std::vector<uint32_t>& GetKeys() const { return m_keys; }

private:
    bool m_morph = false;
    std::vector<VX5VertexElement> m_elements;
    std::vector<uint32_t> m_keys;
};
