// PlatformGraphicsShader: a vertex or pixel program of a graphics device, made from compiled code.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Which side of drawing a program runs on.
enum class PlatformShaderKind : uint32_t
{
    Vertex,
    Pixel,
};

/*
 A program made by a device's CreateVertexShader or CreatePixelShader from the words a shader
 compiler produced. It keeps the code it was made from; a backend adds what it built from it.
 Set on the device of its making only.
*/
class PlatformGraphicsShader
{
public:
    virtual ~PlatformGraphicsShader() = default;
    PlatformGraphicsShader(const PlatformGraphicsShader&) = delete;
    PlatformGraphicsShader& operator=(const PlatformGraphicsShader&) = delete;

    PlatformShaderKind GetKind() const { return m_kind; }
    // The device that made the program.
    const void* GetOwner() const { return m_owner; }
    const std::vector<uint32_t>& GetCode() const { return m_code; }

protected:
    PlatformGraphicsShader(const void* owner, PlatformShaderKind kind, std::vector<uint32_t> code)
        : m_owner(owner), m_kind(kind), m_code(std::move(code))
    {
    }

private:
    const void* m_owner;
    PlatformShaderKind m_kind;
    std::vector<uint32_t> m_code;
};
