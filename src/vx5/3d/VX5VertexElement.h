// VX5VertexElement: one element of a shader method's vertex stream: which vertex data fills it and how it
// is declared.
#pragma once

#include <cstdint>
#include <string>

// A value record. The name says which vertex data fills the element and id is that name's vertex
// data id, which meshes match against their vertex maps; usage, usageIndex and type are how the
// element is declared to the device, and floatCount is how many 4-byte values it takes.
class VX5VertexElement
{
public:
    VX5VertexElement() = default;
    // Built from the words of a "vertexelement" entry: the vertex data name (an unknown or empty
    // one gives position), the usage with an optional trailing digit, which becomes the usage
    // index (an unknown usage gives texcoord), and the type (an unknown one gives float3).
    VX5VertexElement(const std::string& name, const std::string& usageWord, const std::string& typeWord);

    // The byte this element adds to its stream's key: (id + 32 x floatCount) modulo 256.
    uint8_t GetKeyByte() const { return static_cast<uint8_t>((id + 32u * floatCount) & 0xFFu); }

    std::string name;
    uint32_t id = 1;
    uint32_t usage = 0;
    uint32_t usageIndex = 0;
    uint32_t type = 2;
    uint32_t floatCount = 3;
};
