// PlatformGraphicsVertexDeclaration: the layout of the vertices a draw reads from the device's streams.
#pragma once

#include "platform/PlatformShaderStates.h"

#include "platform/PlatformGraphicsStates.h"

#include <cstdint>
#include <string>
#include <vector>

/*
 The elements of a vertex declaration, without the end marker, as a device's
 CreateVertexDeclaration checked them. Check answers why a list cannot make a declaration: no end
 marker (or more than PlatformMaxVertexElements elements before it), a stream of 16 or more, a
 type, method, usage or usage index out of range, an offset that is not a multiple of 4, or a
 usage and usage index given twice. Set on the device of its making only.
*/
class PlatformGraphicsVertexDeclaration
{
public:
    // Empty when the elements (ended by PlatformVertexElementEnd) make a declaration, else the reason.
    static std::string Check(const std::vector<PlatformVertexElement>& elements);

    // The elements must have passed Check; the end marker and what follows it are dropped.
    PlatformGraphicsVertexDeclaration(const void* owner, const std::vector<PlatformVertexElement>& elements);
    virtual ~PlatformGraphicsVertexDeclaration() = default;

    // The device that made the declaration.
    const void* GetOwner() const { return m_owner; }
    // The elements before the end marker.
    const std::vector<PlatformVertexElement>& GetElements() const { return m_elements; }
    // The bytes a vertex of the stream takes at least: the end of its last element (0 when the
    // declaration reads nothing from it).
    uint32_t GetStreamSize(uint32_t stream) const;
    // "stream 0 offset 12 type 4 method 0 usage 10 index 0; ..." for logs.
    std::string Describe() const;

private:
    const void* m_owner;
    std::vector<PlatformVertexElement> m_elements;
};

class PlatformGraphicsStateBlock;
// Whether a draw of primCount primitives of the type from startVertex finds every element of
// the declaration in the buffers bound to its streams (a stream's stride 0 counts as the bytes
// the declaration reads from it).
bool PlatformDeclarationDrawFits(const PlatformGraphicsVertexDeclaration& declaration,
                                 const PlatformGraphicsStateBlock& state, PlatformPrimitiveType type,
                                 uint32_t startVertex, uint32_t primCount);
// Whether vertices first .. first + count - 1 (first not negative, count not 0) lie inside the
// buffer of every stream the declaration reads, as above (for indexed draws).
bool PlatformDeclarationVerticesFit(const PlatformGraphicsVertexDeclaration& declaration,
                                    const PlatformGraphicsStateBlock& state, int64_t first, uint32_t count);
