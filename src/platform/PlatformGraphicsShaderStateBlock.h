// PlatformGraphicsShaderStateBlock: the texture stages, samplers, vertex declaration, programs and program
// constants a graphics device draws with.
#pragma once

#include "platform/PlatformGraphicsShader.h"
#include "platform/PlatformGraphicsVertexDeclaration.h"
#include "platform/PlatformShaderStates.h"

#include <array>
#include <cstdint>
#include <memory>

/*
 The device state of programmable and stage-based drawing, kept alike by every backend beside
 PlatformGraphicsStateBlock. A new device and a device after Reset start from Restore: every
 texture-stage and sampler state at its documented default (stage 0 modulates the texture with
 the diffuse colour and takes the texture's alpha, the other stages are off, each stage reads
 the texture coordinates of its own number, the stage constants are opaque white; samplers wrap,
 filter by point without mipmaps and take at most one sample), no vertex declaration, no
 programs (drawing by the stages), and every constant register zero.

 The setters check numbers and ranges and answer false, nothing set, for a stage, sampler, state
 or register range out of range; values are not checked (a backend answers which it cannot draw).
*/
class PlatformGraphicsShaderStateBlock
{
public:
    PlatformGraphicsShaderStateBlock() { Restore(); }

    void Restore();

    static bool IsTextureStageState(uint32_t type);
    static uint32_t DefaultTextureStageState(uint32_t stage, uint32_t type);
    // 0 for a stage or state out of range.
    uint32_t GetTextureStageState(uint32_t stage, uint32_t type) const;
    bool SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);

    static bool IsSamplerState(uint32_t type);
    static uint32_t DefaultSamplerState(uint32_t type);
    uint32_t GetSamplerState(uint32_t sampler, uint32_t type) const;
    bool SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value);

    const std::shared_ptr<PlatformGraphicsVertexDeclaration>& GetVertexDeclaration() const
    {
        return m_declaration;
    }
    void SetVertexDeclaration(std::shared_ptr<PlatformGraphicsVertexDeclaration> declaration)
    {
        m_declaration = std::move(declaration);
    }
    // The program of the side; null for drawing by the fixed transforms and the texture stages.
    const std::shared_ptr<PlatformGraphicsShader>& GetShader(PlatformShaderKind kind) const
    {
        return kind == PlatformShaderKind::Vertex ? m_vertexShader : m_pixelShader;
    }
    void SetShader(PlatformShaderKind kind, std::shared_ptr<PlatformGraphicsShader> shader)
    {
        (kind == PlatformShaderKind::Vertex ? m_vertexShader : m_pixelShader) = std::move(shader);
    }

    // The float4 registers of a side (PlatformMaxVertexShaderConstantsF or
    // PlatformMaxPixelShaderConstantsF of them), the int4 and the bool registers
    // (PlatformMaxShaderConstantsI and B); count registers from start, 4 values each but bools.
    static uint32_t FloatRegisterCount(PlatformShaderKind kind);
    bool SetConstantsF(PlatformShaderKind kind, uint32_t start, const float* values, uint32_t count);
    bool SetConstantsI(PlatformShaderKind kind, uint32_t start, const int32_t* values, uint32_t count);
    bool SetConstantsB(PlatformShaderKind kind, uint32_t start, const int32_t* values, uint32_t count);
    // The 4 floats of a register (zeros out of range).
    std::array<float, 4> GetConstantF(PlatformShaderKind kind, uint32_t index) const;
    std::array<int32_t, 4> GetConstantI(PlatformShaderKind kind, uint32_t index) const;
    int32_t GetConstantB(PlatformShaderKind kind, uint32_t index) const;
    // All float registers of a side, 4 floats each, for a backend to upload.
    const float* GetConstantsF(PlatformShaderKind kind) const
    {
        return kind == PlatformShaderKind::Vertex ? m_vertexF.data() : m_pixelF.data();
    }

private:
    struct IntRegisters
    {
        std::array<int32_t, PlatformMaxShaderConstantsI * 4> ints{};
        std::array<int32_t, PlatformMaxShaderConstantsB> bools{};
    };
    const IntRegisters& Ints(PlatformShaderKind kind) const
    {
        return kind == PlatformShaderKind::Vertex ? m_vertexInts : m_pixelInts;
    }
    IntRegisters& Ints(PlatformShaderKind kind)
    {
        return kind == PlatformShaderKind::Vertex ? m_vertexInts : m_pixelInts;
    }

    std::array<std::array<uint32_t, PlatformTextureStageStateLimit>, PlatformMaxTextureStages> m_stages{};
    std::array<std::array<uint32_t, PlatformSamplerStateLimit>, PlatformMaxSamplers> m_samplers{};
    std::shared_ptr<PlatformGraphicsVertexDeclaration> m_declaration;
    std::shared_ptr<PlatformGraphicsShader> m_vertexShader;
    std::shared_ptr<PlatformGraphicsShader> m_pixelShader;
    std::array<float, PlatformMaxVertexShaderConstantsF * 4> m_vertexF{};
    std::array<float, PlatformMaxPixelShaderConstantsF * 4> m_pixelF{};
    IntRegisters m_vertexInts;
    IntRegisters m_pixelInts;
};

// Whether count registers from start lie inside a file of limit registers (no overflow).
inline constexpr bool PlatformRegisterRangeFits(uint32_t start, uint32_t count, uint32_t limit)
{
    return start <= limit && count <= limit - start;
}
