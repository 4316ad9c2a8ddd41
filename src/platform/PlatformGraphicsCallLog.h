// PlatformGraphicsCallLog: the record of the calls a headless graphics device received, and the results
// forced on them.
#pragma once

#include "platform/PlatformGraphicsTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The operations of the graphics device that change something; reads (getters) are not logged.
enum class PlatformGraphicsCall : uint32_t
{
    TestCooperativeLevel,
    Reset,
    Clear,
    BeginScene,
    EndScene,
    Present,
    SetRenderTarget,
    SetDepthStencilSurface,
    CreateTexture,
    CreateDepthStencilSurface,
    CreateEventQuery,
    QueryIssue,
    QueryGetData,
    ReadSurface,
    GetFrontBufferData,
    SetViewport,
    SetRenderState,
    SetTransform,
    CreateVertexBuffer,
    SetStreamSource,
    SetFVF,
    DrawPrimitive,
    // Programs, declarations, stages and samplers.
    SetTextureStageState,
    SetSamplerState,
    CreateVertexDeclaration,
    SetVertexDeclaration,
    CreateVertexShader,
    CreatePixelShader,
    SetVertexShader,
    SetPixelShader,
    SetVertexShaderConstant,
    SetPixelShaderConstant,
    // Textures and surfaces.
    CreateCubeTexture,
    CreateVolumeTexture,
    CreateOffscreenPlainSurface,
    UpdateTexture,
    SetTexture,
    // Index buffers and indexed drawing.
    CreateIndexBuffer,
    SetIndices,
    DrawIndexedPrimitive,
    SetScissorRect,
    SetClipPlane,
    SetGammaRamp,
    // Further swap chains.
    CreateAdditionalSwapChain,
    SwapChainPresent,
};

// One call: which operation, its arguments as text ("Clear flags 7 colour FF000000 depth 1
// stencil 0") and what it answered.
struct PlatformGraphicsCallRecord
{
    PlatformGraphicsCall call;
    std::string text;
    PlatformResult result;
};

/*
 What a headless device and its queries were asked, in order, so that a test can check which
 calls a pass made and in which order. A run that makes many frames can switch the record off;
 it is on at first. A test can also force the answer of an operation: a forced failure makes the
 operation do nothing and answer it, a forced success code is answered after the operation ran
 normally. A forced answer holds until it is cleared.
*/
class PlatformGraphicsCallLog
{
public:
    void Record(PlatformGraphicsCall call, std::string text, PlatformResult result);
    const std::vector<PlatformGraphicsCallRecord>& GetRecords() const { return m_records; }
    // The texts of the records, in order.
    std::vector<std::string> GetTexts() const;
    void Clear() { m_records.clear(); }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    void Force(PlatformGraphicsCall call, PlatformResult result) { m_forced[call] = result; }
    void Unforce(PlatformGraphicsCall call) { m_forced.erase(call); }
    std::optional<PlatformResult> GetForced(PlatformGraphicsCall call) const;

    // True, with the failure in result, when a failure is forced on the call.
    bool IsFailureForced(PlatformGraphicsCall call, PlatformResult& result) const;
    // Records the call and answers its result: the forced success code instead of a success
    // when one is forced.
    PlatformResult Answer(PlatformGraphicsCall call, std::string text, PlatformResult result);

private:
    std::vector<PlatformGraphicsCallRecord> m_records;
    std::map<PlatformGraphicsCall, PlatformResult> m_forced;
    bool m_enabled = true;
};
