// PlatformGLShader: a vertex or pixel program of the OpenGL device: its code and its GLSL translation.
#pragma once

#include "platform/PlatformGLShaderTranslation.h"
#include "platform/PlatformGraphicsShader.h"

#include <cstdint>
#include <vector>

// Made by the device once the translation's GLSL compiled; linked with the other side's program
// when a draw first uses the pair. The number tells programs apart for as long as the device lives.
class PlatformGLShader final : public PlatformGraphicsShader
{
public:
    PlatformGLShader(const void* owner, std::vector<uint32_t> code, PlatformGLShaderTranslation translation,
                     uint64_t number)
        : PlatformGraphicsShader(owner, translation.kind, std::move(code)),
          m_translation(std::move(translation)), m_number(number)
    {
    }

    const PlatformGLShaderTranslation& GetTranslation() const { return m_translation; }
    uint64_t GetNumber() const { return m_number; }

private:
    PlatformGLShaderTranslation m_translation;
    uint64_t m_number;
};
