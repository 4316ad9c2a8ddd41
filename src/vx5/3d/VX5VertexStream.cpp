// VX5VertexStream: elements, keys and the stride.
#include "vx5/3d/VX5VertexStream.h"

// Appends elements while packing their key bytes four to a word: id 1 then id 4, three floats
// each, give 0x61 and 0x64, so the word is 0x6461.
void VX5VertexStream::AddElement(const VX5VertexElement& element)
{
    const size_t position = m_elements.size();
    if (position % 4 == 0)
        m_keys.push_back(0);
    m_keys[position / 4] |= static_cast<uint32_t>(element.GetKeyByte()) << (8 * (position % 4));
    m_elements.push_back(element);
}

uint32_t VX5VertexStream::GetFloatCount() const
{
    uint32_t count = 0;
    for (const VX5VertexElement& element : m_elements)
        count += element.floatCount;
    return count;
}
