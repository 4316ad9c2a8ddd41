// PlatformHeadlessGraphicsDevice: the graphics device of a run without a display, drawing into memory.
#pragma once

#include "platform/PlatformGraphicsCallLog.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformHeadlessShaderCompiler.h"
#include "platform/PlatformHeadlessSurface.h"
#include "platform/PlatformTextureDescription.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/*
 A graphics device whose back buffer, depth-stencil surfaces and textures are memory (headless
 surfaces). Clear writes into that memory, scenes and render targets are checked as a real device
 checks them (a nested scene, a present inside a scene, a depth clear without depth surface and a
 target that is not a render target are invalid calls), and Present counts the frames shown.
 It keeps the state block as a real device does and checks draws, but draws no geometry.
 Textures and plain surfaces keep their texels in memory; the rows that locks hand out are
 padded to the pitch alignment (64 bytes at first), so that code which ignores the pitch shows.

 For tests it records every call that changes something (GetCallLog), plays whatever state of
 the device it is told (SetCooperativeLevel), answers what it is told to answer (ForceResult) and
 has the capabilities it was made with. While the device is lost or failed, clears and scenes
 succeed without drawing, Present and queries answer DeviceLost (or the failure), and Reset
 succeeds only from NotReset (or Ok) and only while nothing made in the device's memory is held
 outside it.

 The window is read for its client size when the device is made or reset; it must outlive the
 device.
*/
class PlatformHeadlessGraphicsDevice final : public PlatformGraphicsDevice
{
public:
    // The states of the device that TestCooperativeLevel reports (Error: a driver failure).
    enum class CooperativeLevel
    {
        Ok,
        Lost,
        NotReset,
        Error,
    };

    // Back buffers are at most this large on either side.
    static constexpr uint32_t MaxBackBufferSide = 16384;
    // Vertex buffers hold at most this many bytes.
    static constexpr uint32_t MaxVertexBufferLength = 64u * 1024 * 1024;
    // Index buffers hold at most this many bytes.
    static constexpr uint32_t MaxIndexBufferLength = 64u * 1024 * 1024;

    // Makes a device for the window (which must exist) in the given mode. InvalidCall, out
    // untouched, for a window that does not exist, a back buffer of no pixels or larger than
    // MaxBackBufferSide, a back-buffer format that is not a colour format, or a depth-stencil
    // format that is not a depth format.
    static PlatformResult Create(PlatformWindow& window, const PlatformPresentParams& params,
                                 std::unique_ptr<PlatformHeadlessGraphicsDevice>& out,
                                 const PlatformGraphicsCaps& caps = PlatformStandardGraphicsCaps());

    ~PlatformHeadlessGraphicsDevice() override { *m_alive = false; }

    bool IsHeadless() const override { return true; }
    const PlatformGraphicsCaps& GetCaps() const override { return m_caps; }
    const PlatformPresentParams& GetPresentParams() const override { return m_params; }

    PlatformResult TestCooperativeLevel() override;
    PlatformResult Reset(const PlatformPresentParams& params) override;
    using PlatformGraphicsDevice::Clear;
    PlatformResult Clear(const std::vector<PlatformRect>& rects, uint32_t flags, uint32_t colour, float depth,
                         uint32_t stencil) override;
    PlatformResult BeginScene() override;
    PlatformResult EndScene() override;
    PlatformResult Present() override;

    std::shared_ptr<PlatformGraphicsSurface> GetBackBuffer() override { return m_backBuffer; }
    std::shared_ptr<PlatformGraphicsSurface> GetAutoDepthStencilSurface() override { return m_autoDepth; }
    std::shared_ptr<PlatformGraphicsSurface> GetRenderTarget(uint32_t index) override;
    PlatformResult SetRenderTarget(uint32_t index, std::shared_ptr<PlatformGraphicsSurface> surface) override;
    std::shared_ptr<PlatformGraphicsSurface> GetDepthStencilSurface() override { return m_depthStencil; }
    PlatformResult SetDepthStencilSurface(std::shared_ptr<PlatformGraphicsSurface> surface) override;

    using PlatformGraphicsDevice::CreateTexture;
    PlatformResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                 PlatformFormat format, PlatformPool pool,
                                 std::shared_ptr<PlatformGraphicsTexture>& out) override;
    PlatformResult CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, PlatformFormat format,
                                     PlatformPool pool, std::shared_ptr<PlatformGraphicsTexture>& out) override;
    PlatformResult CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                                       uint32_t usage, PlatformFormat format, PlatformPool pool,
                                       std::shared_ptr<PlatformGraphicsTexture>& out) override;
    PlatformResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, PlatformFormat format,
                                               PlatformPool pool,
                                               std::shared_ptr<PlatformGraphicsSurface>& out) override;
    PlatformResult UpdateTexture(const std::shared_ptr<PlatformGraphicsTexture>& source,
                                 const std::shared_ptr<PlatformGraphicsTexture>& destination) override;
    PlatformResult SetTexture(uint32_t stage, std::shared_ptr<PlatformGraphicsTexture> texture) override;
    std::shared_ptr<PlatformGraphicsTexture> GetTexture(uint32_t stage) const override;
    // Rows of lockable texels are padded to this many bytes (a power of two; 64 at first), so that
    // code which ignores the pitch shows in tests; textures made afterwards take it.
    void SetPitchAlignment(uint32_t alignment) { m_pitchAlignment = alignment; }
    uint32_t GetPitchAlignment() const { return m_pitchAlignment; }
    PlatformResult CreateDepthStencilSurface(uint32_t width, uint32_t height, PlatformFormat format,
                                             std::shared_ptr<PlatformGraphicsSurface>& out) override;
    PlatformResult CreateEventQuery(std::unique_ptr<PlatformGraphicsQuery>& out) override;
    // A top-down BGRA8 picture: the texels 0xAARRGGBB as they lie in memory (InvalidCall for a
    // surface of a compressed format).
    PlatformResult ReadSurface(const std::shared_ptr<PlatformGraphicsSurface>& surface,
                               PlatformImage& out) override;

    PlatformResult SetViewport(const PlatformViewport& viewport) override;
    const PlatformViewport& GetViewport() const override { return m_state.GetViewport(); }
    PlatformResult SetScissorRect(const PlatformRect& rect) override;
    const PlatformRect& GetScissorRect() const override { return m_state.GetScissorRect(); }
    PlatformResult SetRenderState(PlatformRenderState state, uint32_t value) override;
    uint32_t GetRenderState(PlatformRenderState state) const override { return m_state.GetRenderState(state); }
    PlatformResult SetClipPlane(uint32_t index, const std::array<float, 4>& plane) override;
    const std::array<float, 4>& GetClipPlane(uint32_t index) const override { return m_state.GetClipPlane(index); }
    PlatformResult SetTransform(PlatformTransformState state, const PlatformMatrix& matrix) override;
    const PlatformMatrix& GetTransform(PlatformTransformState state) const override
    {
        return m_state.GetTransform(state);
    }
    PlatformResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                      std::shared_ptr<PlatformGraphicsVertexBuffer>& out) override;
    PlatformResult SetStreamSource(uint32_t stream, std::shared_ptr<PlatformGraphicsVertexBuffer> buffer,
                                   uint32_t offset, uint32_t stride) override;
    PlatformResult SetFVF(uint32_t fvf) override;
    // Checks the draw and records it; draws nothing.
    PlatformResult DrawPrimitive(PlatformPrimitiveType type, uint32_t startVertex, uint32_t primCount) override;
    // ---- Index buffers and indexed drawing
    using PlatformGraphicsDevice::DrawIndexedPrimitive;
    PlatformResult CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format,
                                     std::shared_ptr<PlatformGraphicsIndexBuffer>& out) override;
    PlatformResult SetIndices(std::shared_ptr<PlatformGraphicsIndexBuffer> buffer) override;
    // Checks the draw and records it; draws nothing.
    PlatformResult DrawIndexedPrimitive(const PlatformIndexedDraw& draw) override;
    // ---- End of index buffers and indexed drawing
    // The back buffer as the last successful Present showed it (all zero before the first).
    PlatformResult GetFrontBufferData(PlatformImage& out) override;
    // A chain whose back buffer is a memory target of the window's client size; its Present copies it.
    PlatformResult CreateAdditionalSwapChain(PlatformWindow& window, PlatformPresentParams& params,
                                             std::shared_ptr<PlatformGraphicsSwapChain>& out) override;
    // A chain's Present: the back buffer's texels, through the gamma ramp, into shown (logged as
    // SwapChainPresent; InvalidCall inside a scene, the lost and not-reset results as Present's).
    PlatformResult PresentSwapChain(const PlatformHeadlessSurface& backBuffer, std::vector<uint32_t>& shown);
    // Kept and logged ("SetGammaRamp"); each Present shows the back buffer through it.
    PlatformResult SetGammaRamp(const PlatformGammaRamp& ramp) override;
    const PlatformGammaRamp& GetGammaRamp() const override { return m_gammaRamp; }
    const PlatformGraphicsStateBlock& GetStateBlock() const { return m_state; }

    // Programs, declarations, stages and samplers: kept in the shader state block and logged
    // ("SetTextureStageState 0 1 4", "SetVertexShaderConstantF 4 2 : 1 0 0 0 0 1 0 0"). Programs
    // are made of any code that starts with a version word of their side (see
    // PlatformHeadlessShaderCompiler); a draw with a declaration checks its streams instead of the
    // vertex format.
    PlatformShaderCompiler& GetShaderCompiler() override { return m_compiler; }
    PlatformHeadlessShaderCompiler& GetHeadlessShaderCompiler() { return m_compiler; }
    PlatformResult SetTextureStageState(uint32_t stage, PlatformTextureStageState type, uint32_t value) override;
    uint32_t GetTextureStageState(uint32_t stage, PlatformTextureStageState type) const override
    {
        return m_shaderState.GetTextureStageState(stage, static_cast<uint32_t>(type));
    }
    PlatformResult SetSamplerState(uint32_t sampler, PlatformSamplerState type, uint32_t value) override;
    uint32_t GetSamplerState(uint32_t sampler, PlatformSamplerState type) const override
    {
        return m_shaderState.GetSamplerState(sampler, static_cast<uint32_t>(type));
    }
    PlatformResult CreateVertexDeclaration(const std::vector<PlatformVertexElement>& elements,
                                           std::shared_ptr<PlatformGraphicsVertexDeclaration>& out) override;
    PlatformResult SetVertexDeclaration(std::shared_ptr<PlatformGraphicsVertexDeclaration> declaration) override;
    std::shared_ptr<PlatformGraphicsVertexDeclaration> GetVertexDeclaration() const override
    {
        return m_shaderState.GetVertexDeclaration();
    }
    PlatformResult CreateVertexShader(const std::vector<uint32_t>& code,
                                      std::shared_ptr<PlatformGraphicsShader>& out) override;
    PlatformResult CreatePixelShader(const std::vector<uint32_t>& code,
                                     std::shared_ptr<PlatformGraphicsShader>& out) override;
    PlatformResult SetVertexShader(std::shared_ptr<PlatformGraphicsShader> shader) override;
    PlatformResult SetPixelShader(std::shared_ptr<PlatformGraphicsShader> shader) override;
    std::shared_ptr<PlatformGraphicsShader> GetVertexShader() const override
    {
        return m_shaderState.GetShader(PlatformShaderKind::Vertex);
    }
    std::shared_ptr<PlatformGraphicsShader> GetPixelShader() const override
    {
        return m_shaderState.GetShader(PlatformShaderKind::Pixel);
    }
    PlatformResult SetVertexShaderConstantF(uint32_t start, const float* values, uint32_t count) override;
    PlatformResult SetVertexShaderConstantI(uint32_t start, const int32_t* values, uint32_t count) override;
    PlatformResult SetVertexShaderConstantB(uint32_t start, const int32_t* values, uint32_t count) override;
    PlatformResult SetPixelShaderConstantF(uint32_t start, const float* values, uint32_t count) override;
    PlatformResult SetPixelShaderConstantI(uint32_t start, const int32_t* values, uint32_t count) override;
    PlatformResult SetPixelShaderConstantB(uint32_t start, const int32_t* values, uint32_t count) override;
    const PlatformGraphicsShaderStateBlock& GetShaderStateBlock() const override { return m_shaderState; }

    // The state that TestCooperativeLevel reports from now on; a successful Reset makes it Ok.
    void SetCooperativeLevel(CooperativeLevel level) { m_shared->level = level; }
    CooperativeLevel GetCooperativeLevel() const { return m_shared->level; }
    // Forces the answer of an operation (see PlatformGraphicsCallLog).
    void ForceResult(PlatformGraphicsCall call, PlatformResult result) { m_shared->log.Force(call, result); }
    void ClearForcedResult(PlatformGraphicsCall call) { m_shared->log.Unforce(call); }
    // How many times an issued query answers False before it answers Ok (0 at first).
    void SetQueryPendingPolls(uint32_t polls) { m_shared->pendingPolls = polls; }

    PlatformGraphicsCallLog& GetCallLog() { return m_shared->log; }
    const PlatformGraphicsCallLog& GetCallLog() const { return m_shared->log; }
    // Frames shown by a successful Present.
    uint32_t GetPresentCount() const { return m_presentCount; }
    // The bytes the program has sent the device so far: the ranges written into its vertex and
    // index buffers, counted at each Unlock, and the shader constants set (4 bytes a value).
    uint64_t GetUploadedBytes() const { return *m_uploadedBytes; }
    bool IsInScene() const { return m_inScene; }

    // The headless surface behind a surface of this device; null for any other surface.
    PlatformHeadlessSurface* AsHeadless(const std::shared_ptr<PlatformGraphicsSurface>& surface) const;

private:
    PlatformHeadlessGraphicsDevice(PlatformWindow& window, const PlatformGraphicsCaps& caps);

    // What the device shares with the queries it made, which may outlive it.
    struct Shared
    {
        PlatformGraphicsCallLog log;
        CooperativeLevel level = CooperativeLevel::Ok;
        uint32_t pendingPolls = 0;
    };
    class Query;

    // The back-buffer size the parameters ask for in this window; false when it is not allowed.
    bool ResolveParams(PlatformPresentParams& params) const;
    // Makes the back buffer and its depth-stencil surface for the parameters and sets them.
    void MakeBuffers(const PlatformPresentParams& params);
    // Whether anything made in the device's memory is still held outside the device.
    bool HoldsOutsideReferences();
    // The answer while the device is not Ok (DeviceLost, or the driver failure).
    PlatformResult NotOkResult() const;
    bool IsOk() const { return m_shared->level == CooperativeLevel::Ok; }
    // Fails a Reset: the buffers are gone and the device waits for the next Reset.
    PlatformResult FailReset(const std::string& text, PlatformResult result);
    std::string LabelOf(const std::shared_ptr<PlatformGraphicsSurface>& surface) const;
    PlatformResult CreateShader(PlatformShaderKind kind, const std::vector<uint32_t>& code,
                                std::shared_ptr<PlatformGraphicsShader>& out);
    PlatformResult SetShader(PlatformShaderKind kind, std::shared_ptr<PlatformGraphicsShader> shader);
    // Sets and logs count registers of a file ('F', 'I' or 'B') of the side.
    template <typename Value>
    PlatformResult SetConstants(PlatformShaderKind kind, char file, uint32_t start, const Value* values,
                                uint32_t count);

    PlatformWindow& m_window;
    PlatformGraphicsCaps m_caps;
    PlatformPresentParams m_params;
    std::shared_ptr<Shared> m_shared;
    // False once the device is gone, for the swap chains that outlive it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Shared with the buffers, which may outlive the device.
    std::shared_ptr<uint64_t> m_uploadedBytes = std::make_shared<uint64_t>(0);
    std::shared_ptr<PlatformHeadlessSurface> m_backBuffer;
    std::shared_ptr<PlatformHeadlessSurface> m_autoDepth;
    std::vector<std::shared_ptr<PlatformHeadlessSurface>> m_renderTargets;
    std::shared_ptr<PlatformHeadlessSurface> m_depthStencil;
    // Everything made in the device's memory besides the back buffer and its depth surface.
    std::vector<std::weak_ptr<PlatformGraphicsTexture>> m_textures;
    std::vector<std::weak_ptr<PlatformGraphicsSurface>> m_surfaces;
    std::vector<std::weak_ptr<PlatformGraphicsVertexBuffer>> m_vertexBuffers;
    std::vector<std::weak_ptr<PlatformGraphicsIndexBuffer>> m_indexBuffers;
    uint32_t m_lastTexture = 0;
    // Textures and surfaces.
    PlatformResult MakeTexture(const char* call, PlatformGraphicsCall id, const PlatformTextureDescription& description,
                               std::shared_ptr<PlatformGraphicsTexture>& out);
    std::array<std::shared_ptr<PlatformGraphicsTexture>, PlatformTextureStageCount> m_stages;
    uint32_t m_pitchAlignment = 64;
    uint32_t m_lastPlainSurface = 0;
    uint32_t m_lastDepthSurface = 0;
    uint32_t m_presentCount = 0;
    bool m_inScene = false;
    PlatformGraphicsStateBlock m_state;
    PlatformGraphicsShaderStateBlock m_shaderState;
    PlatformHeadlessShaderCompiler m_compiler;
    // The texels the window shows: the back buffer at the last Present.
    std::vector<uint32_t> m_frontTexels;
    PlatformGammaRamp m_gammaRamp = PlatformGammaRamp::Identity();
};
