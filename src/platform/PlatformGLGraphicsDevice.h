// PlatformGLGraphicsDevice: the graphics device on the machine's graphics card, drawing with OpenGL 3.3 core
// into a window on the display.
#pragma once

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformTextureDescription.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlatformSDLWindow;
class PlatformGLDrawPipeline;
class PlatformGLGammaPass;
class PlatformGLProgram;
class PlatformGLSurface;
class PlatformGLTexture;

/*
 A device whose back buffer is the window's own double-buffered framebuffer with a 24-bit depth
 and 8-bit stencil buffer, made with an OpenGL 3.3 core context (functions found through
 libepoxy). The engine sees the device's calls only; coordinates, depth range, winding and pixel
 centres are those of the engine's own conventions: rows count from the top, depth runs from 0
 to 1, clockwise triangles face front, and pixel centres lie on whole screen coordinates.

 Draws go through the bound vertex and pixel programs (made of the GLSL that
 PlatformGLShaderTranslation makes of the compiler's code, fed from the constant registers), or,
 for a side without one, through the device's own programs (PlatformGLFixedFunction): positions
 through world, view and projection (or given in screen pixels), the diffuse colour black with
 lighting on, as no lights exist, and the texture stages' operations on the textures bound to
 them. The vertices are read as the vertex declaration (or else the vertex format) says; samplers
 follow the sampler states, and the alpha test applies after every pixel program. Render states
 reach OpenGL at each draw: depth test, depth writes and compare, culling, fill mode, colour
 writes and blending. Clears reach the viewport (or its part the rectangles cover) whatever the
 write masks.

 Textures (PlatformGLTexture) are OpenGL textures; render-target textures' levels are drawn into
 through a framebuffer object of the device, upside down as OpenGL counts rows, so that row 0 of
 the texture is the top of what was drawn, as everywhere else. Depth-stencil surfaces of their
 own are renderbuffers; a texture target draws with the depth-stencil surface set only when that
 is one of those (the window's own depth buffer cannot go with it), and the back buffer only with
 the window's.

 The device is never lost: TestCooperativeLevel answers Ok. Reset takes a new mode: the back
 buffer takes the window's size (the window is resized and restyled by its owner first), the
 vertical sync is set, and every state is back at its default, with nothing bound; it fails while
 anything of the default pool (render targets, dynamic textures, depth surfaces) is held.

 The context is current on the thread that made the device; everything runs there. The window
 must outlive the device and be made for OpenGL (PlatformWindowParams::openGL).
*/
class PlatformGLGraphicsDevice final : public PlatformGraphicsDevice
{
public:
    // The OpenGL version the device needs.
    static constexpr int32_t RequiredMajor = 3;
    static constexpr int32_t RequiredMinor = 3;

    ~PlatformGLGraphicsDevice() override;

    // Makes the context and the device for the window in the mode. NotAvailable, out untouched and
    // the reason in error (when given), when the window cannot carry an OpenGL 3.3 core context;
    // InvalidCall for parameters the device cannot take.
    static PlatformResult Create(PlatformSDLWindow& window, const PlatformPresentParams& params,
                                 std::unique_ptr<PlatformGLGraphicsDevice>& out,
                                 std::string* error = nullptr);

    bool IsHeadless() const override { return false; }
    const PlatformGraphicsCaps& GetCaps() const override { return m_caps; }
    const PlatformPresentParams& GetPresentParams() const override { return m_params; }

    PlatformResult TestCooperativeLevel() override { return PlatformResultOk; }
    PlatformResult Reset(const PlatformPresentParams& params) override;
    using PlatformGraphicsDevice::Clear;
    PlatformResult Clear(const std::vector<PlatformRect>& rects, uint32_t flags, uint32_t colour, float depth,
                         uint32_t stencil) override;
    PlatformResult BeginScene() override;
    PlatformResult EndScene() override;
    PlatformResult Present() override;

    std::shared_ptr<PlatformGraphicsSurface> GetBackBuffer() override;
    std::shared_ptr<PlatformGraphicsSurface> GetAutoDepthStencilSurface() override;
    std::shared_ptr<PlatformGraphicsSurface> GetRenderTarget(uint32_t index) override;
    PlatformResult SetRenderTarget(uint32_t index, std::shared_ptr<PlatformGraphicsSurface> surface) override;
    std::shared_ptr<PlatformGraphicsSurface> GetDepthStencilSurface() override;
    PlatformResult SetDepthStencilSurface(std::shared_ptr<PlatformGraphicsSurface> surface) override;

    using PlatformGraphicsDevice::CreateTexture;
    PlatformResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                 PlatformFormat format, PlatformPool pool,
                                 std::shared_ptr<PlatformGraphicsTexture>& out) override;
    PlatformResult CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, PlatformFormat format,
                                     PlatformPool pool,
                                     std::shared_ptr<PlatformGraphicsTexture>& out) override;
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
    PlatformResult CreateDepthStencilSurface(uint32_t width, uint32_t height, PlatformFormat format,
                                             std::shared_ptr<PlatformGraphicsSurface>& out) override;
    // A fence in the command stream.
    PlatformResult CreateEventQuery(std::unique_ptr<PlatformGraphicsQuery>& out) override;
    // A bottom-up BGRA8 picture of the back buffer (alpha 0xFF); a top-down one of a render-target
    // texture's level or of an off-screen plain surface (not compressed).
    PlatformResult ReadSurface(const std::shared_ptr<PlatformGraphicsSurface>& surface,
                               PlatformImage& out) override;

    PlatformResult SetViewport(const PlatformViewport& viewport) override;
    const PlatformViewport& GetViewport() const override { return m_state.GetViewport(); }
    PlatformResult SetScissorRect(const PlatformRect& rect) override;
    const PlatformRect& GetScissorRect() const override { return m_state.GetScissorRect(); }
    PlatformResult SetRenderState(PlatformRenderState state, uint32_t value) override;
    uint32_t GetRenderState(PlatformRenderState state) const override
    {
        return m_state.GetRenderState(state);
    }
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
    PlatformResult DrawPrimitive(PlatformPrimitiveType type, uint32_t startVertex,
                                 uint32_t primCount) override;
    // ---- Index buffers and indexed drawing
    using PlatformGraphicsDevice::DrawIndexedPrimitive;
    PlatformResult CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format,
                                     std::shared_ptr<PlatformGraphicsIndexBuffer>& out) override;
    PlatformResult SetIndices(std::shared_ptr<PlatformGraphicsIndexBuffer> buffer) override;
    PlatformResult DrawIndexedPrimitive(const PlatformIndexedDraw& draw) override;
    // ---- End of index buffers and indexed drawing
    // A bottom-up BGRA8 picture of the frame the last Present showed (black before the first).
    PlatformResult GetFrontBufferData(PlatformImage& out) override;
    // A chain of a render-target texture, for another window of the device's visual (PlatformGLSwapChain).
    PlatformResult CreateAdditionalSwapChain(PlatformWindow& window, PlatformPresentParams& params,
                                             std::shared_ptr<PlatformGraphicsSwapChain>& out) override;
    // Shows a chain's back buffer in its window and copies what it shows into shown; the device's own
    // window has the context again afterwards.
    PlatformResult PresentSwapChain(PlatformSDLWindow& window, const PlatformGLSurface& backBuffer,
                                    PlatformImage& shown);
    // Kept by the device; each Present shows the frame through it (PlatformGLGammaPass).
    PlatformResult SetGammaRamp(const PlatformGammaRamp& ramp) override;
    const PlatformGammaRamp& GetGammaRamp() const override { return m_gammaRamp; }

    // Programs, declarations, stages and samplers (see PlatformGraphicsDevice).
    PlatformShaderCompiler& GetShaderCompiler() override;
    PlatformResult SetTextureStageState(uint32_t stage, PlatformTextureStageState type,
                                        uint32_t value) override;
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
    PlatformResult
    SetVertexDeclaration(std::shared_ptr<PlatformGraphicsVertexDeclaration> declaration) override;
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

    // The OpenGL renderer, vendor and version the context reports.
    const std::string& GetRendererName() const { return m_renderer; }
    const std::string& GetVendorName() const { return m_vendor; }
    const std::string& GetVersionText() const { return m_version; }

    // Whether Create could make a context on this window's display now, without keeping it; the
    // reason in error when not.
    static bool CanCreateContext(PlatformSDLWindow& window, std::string* error = nullptr);

private:
    PlatformGLGraphicsDevice(PlatformSDLWindow& window, void* context);

    // The back-buffer size of the parameters in this window; false when it is not allowed.
    bool ResolveParams(PlatformPresentParams& params) const;
    void MakeBuffers(const PlatformPresentParams& params);
    // Reads the limits and version of the context into the capabilities.
    void ReadCaps();
    // The viewport's rectangle in OpenGL's window coordinates (rows from the bottom).
    void ApplyViewport() const;
    // Sends the render states that drawing reads.
    void ApplyRenderStates() const;
    // Ends the state of a draw that would outlast it: the scissor test.
    void EndDraw() const;
    // Reads the bound read framebuffer's colour into a picture of the size (rows as OpenGL counts
    // them: bottom-up for the window); opaque: alpha 0xFF.
    void ReadPixels(uint32_t width, uint32_t height, bool bottomUp, bool opaque, PlatformImage& out) const;
    // Textures and render targets.
    PlatformResult MakeTexture(const PlatformTextureDescription& description,
                               std::shared_ptr<PlatformGraphicsTexture>& out);
    // Whether render target 0 is a texture's level (drawn upside down, see above).
    bool IsDrawingIntoTexture() const;
    uint32_t GetTargetHeight() const;
    // Binds the window's framebuffer or the device's framebuffer object with the targets set.
    void BindTargets();
    // The surface as one of this device's, null for any other.
    PlatformGLSurface* AsGL(const std::shared_ptr<PlatformGraphicsSurface>& surface) const;
    // Makes the copy of the shown frame for the back buffer's size, black.
    void MakeFrontCopy();
    bool HoldsOutsideReferences();
    // Whether a draw finds its vertices: through the declaration, or the vertex format.
    bool DrawFits(PlatformPrimitiveType type, uint32_t startVertex, uint32_t primCount) const;
    // Sets up the program, its uniforms, samplers, render states and vertex inputs of a draw; false
    // (said on the debugger output) when the programs do not link.
    bool PrepareDraw();
    PlatformResult CreateShader(PlatformShaderKind kind, const std::vector<uint32_t>& code,
                                std::shared_ptr<PlatformGraphicsShader>& out);
    PlatformResult SetShader(PlatformShaderKind kind, std::shared_ptr<PlatformGraphicsShader> shader);

    PlatformSDLWindow& m_window;
    void* m_context;
    // False once the context is gone, for the buffers that outlive the device.
    std::shared_ptr<bool> m_alive;
    PlatformGraphicsCaps m_caps;
    PlatformPresentParams m_params;
    PlatformGraphicsStateBlock m_state;
    PlatformGraphicsShaderStateBlock m_shaderState;
    std::unique_ptr<PlatformShaderCompiler> m_compiler;
    std::shared_ptr<PlatformGLSurface> m_backBuffer;
    std::shared_ptr<PlatformGLSurface> m_autoDepth;
    std::shared_ptr<PlatformGLSurface> m_depthStencil;
    std::vector<std::weak_ptr<PlatformGraphicsVertexBuffer>> m_vertexBuffers;
    std::unique_ptr<PlatformGLDrawPipeline> m_pipeline;
    uint64_t m_lastShaderNumber = 0;
    std::vector<std::weak_ptr<PlatformGraphicsIndexBuffer>> m_indexBuffers;
    uint32_t m_vertexArray = 0;
    // What the window shows, copied at each Present: a window's own front buffer cannot be read
    // back while the window is hidden or covered.
    uint32_t m_frontFramebuffer = 0;
    uint32_t m_frontRenderbuffer = 0;
    // The ramp, and the pass that applies it while it is not the identity (made at first need).
    PlatformGammaRamp m_gammaRamp = PlatformGammaRamp::Identity();
    bool m_gammaIdentity = true;
    std::unique_ptr<PlatformGLGammaPass> m_gammaPass;
    // Textures and render targets: the targets by index (0 the back buffer at first), the stages'
    // textures, what of the default pool was made (which must be let go before a reset), and the
    // framebuffer objects for texture targets and for reading texture levels back.
    std::vector<std::shared_ptr<PlatformGLSurface>> m_renderTargets;
    std::array<std::shared_ptr<PlatformGLTexture>, PlatformTextureStageCount> m_stages;
    std::vector<std::weak_ptr<void>> m_deviceMemory;
    uint32_t m_targetFramebuffer = 0;
    uint32_t m_readFramebuffer = 0;
    uint32_t m_lastRenderbuffer = 0;
    uint32_t m_lastPlainSurface = 0;
    std::string m_renderer;
    std::string m_vendor;
    std::string m_version;
    bool m_inScene = false;
};
