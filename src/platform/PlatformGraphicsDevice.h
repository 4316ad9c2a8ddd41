// PlatformGraphicsDevice: the graphics device the engine draws with (its targets, scenes, clears and
// presents).
#pragma once

#include "platform/PlatformGammaRamp.h"
#include "platform/PlatformGraphicsIndexBuffer.h"
#include "platform/PlatformGraphicsIndexedDraw.h"
#include "platform/PlatformGraphicsQuery.h"
#include "platform/PlatformGraphicsShader.h"
#include "platform/PlatformGraphicsShaderStateBlock.h"
#include "platform/PlatformGraphicsStateBlock.h"
#include "platform/PlatformGraphicsSurface.h"
#include "platform/PlatformGraphicsSwapChain.h"
#include "platform/PlatformGraphicsTexture.h"
#include "platform/PlatformGraphicsTypes.h"
#include "platform/PlatformGraphicsVertexBuffer.h"
#include "platform/PlatformGraphicsVertexDeclaration.h"
#include "platform/PlatformImage.h"
#include "platform/PlatformShaderCompiler.h"
#include "platform/PlatformWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

/*
 The one graphics device of a program, made for its window. It has a back buffer (and, when
 asked for, a depth-stencil surface made with it), draws into the current render targets between
 BeginScene and EndScene, and shows the back buffer in the window with Present.

 A device can be lost (the program lost the screen to another); TestCooperativeLevel tells:
 Ok, DeviceLost (nothing can be done until the device can be reset), DeviceNotReset (Reset will
 bring it back) or another failure. Reset gives the device a new display mode; it fails while
 anything made in the device's memory (textures, depth-stencil surfaces, the back buffer) is still
 held outside the device, so every user lets go of those first and makes them again afterwards.

 Drawing reads the device's state block (PlatformGraphicsStateBlock): render states, the
 transforms of drawing without a vertex program, the viewport and the vertex streams. A new device
 and a reset one start from the default block; SetRenderTarget of index 0 sets the viewport to the
 whole new target. Clear without rectangles clears the viewport.

 Every operation answers a PlatformResult and never throws. Everything runs on the thread that
 made the device. A backend supplies the device: the headless one in memory (tests and runs
 without a display), the real one on the machine's graphics card.
*/
class PlatformGraphicsDevice
{
public:
    virtual ~PlatformGraphicsDevice() = default;
    PlatformGraphicsDevice(const PlatformGraphicsDevice&) = delete;
    PlatformGraphicsDevice& operator=(const PlatformGraphicsDevice&) = delete;

    // True for the backend that draws into memory only.
    virtual bool IsHeadless() const = 0;
    // The device's capabilities, as the adapter report and the shader version limits read them.
    virtual const PlatformGraphicsCaps& GetCaps() const = 0;
    // The present parameters of the current mode, the back-buffer size filled in.
    virtual const PlatformPresentParams& GetPresentParams() const = 0;

    // Whether the device can draw now (see above).
    virtual PlatformResult TestCooperativeLevel() = 0;
    // Makes the back buffer (and depth-stencil surface) again for the given mode; the previous
    // ones are forgotten. Render target 0 becomes the back buffer, the others none.
    virtual PlatformResult Reset(const PlatformPresentParams& params) = 0;

    // Clears the given rectangles (the viewport when rects is empty) of the current render
    // target 0 to the colour (0xAARRGGBB), of the depth-stencil surface to depth (0 to 1) and
    // stencil, as the flags ask. Asking for depth or stencil that the surface lacks is an
    // invalid call.
    virtual PlatformResult Clear(const std::vector<PlatformRect>& rects, uint32_t flags, uint32_t colour,
                                 float depth, uint32_t stencil) = 0;
    PlatformResult Clear(uint32_t flags, uint32_t colour, float depth, uint32_t stencil)
    {
        return Clear({}, flags, colour, depth, stencil);
    }
    // Scenes do not nest; drawing happens inside one.
    virtual PlatformResult BeginScene() = 0;
    virtual PlatformResult EndScene() = 0;
    // Shows the back buffer in the window; not inside a scene. DeviceLost while the device is
    // lost or not reset.
    virtual PlatformResult Present() = 0;

    // The back buffer; null while the device has none (after a failed reset).
    virtual std::shared_ptr<PlatformGraphicsSurface> GetBackBuffer() = 0;
    // The depth-stencil surface made with the back buffer; null when there is none.
    virtual std::shared_ptr<PlatformGraphicsSurface> GetAutoDepthStencilSurface() = 0;
    // The current render target of an index (null when none is set).
    virtual std::shared_ptr<PlatformGraphicsSurface> GetRenderTarget(uint32_t index) = 0;
    // Sets a render target; target 0 cannot be none, the others can. The surface must be a
    // colour surface of this device (the back buffer or a render-target texture's level).
    virtual PlatformResult SetRenderTarget(uint32_t index,
                                           std::shared_ptr<PlatformGraphicsSurface> surface) = 0;
    // The current depth-stencil surface (null when none is set).
    virtual std::shared_ptr<PlatformGraphicsSurface> GetDepthStencilSurface() = 0;
    // Sets the depth-stencil surface; none turns depth and stencil off.
    virtual PlatformResult SetDepthStencilSurface(std::shared_ptr<PlatformGraphicsSurface> surface) = 0;

    // Makes a texture in the device's own memory (the default pool, see below).
    PlatformResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                 PlatformFormat format, std::shared_ptr<PlatformGraphicsTexture>& out)
    {
        return CreateTexture(width, height, levels, usage, format, PlatformPool::Default, out);
    }
    virtual PlatformResult CreateDepthStencilSurface(uint32_t width, uint32_t height, PlatformFormat format,
                                                     std::shared_ptr<PlatformGraphicsSurface>& out) = 0;
    // Makes an event query (see PlatformGraphicsQuery).
    virtual PlatformResult CreateEventQuery(std::unique_ptr<PlatformGraphicsQuery>& out) = 0;

    // The viewport (see above); InvalidCall for one that does not lie inside render target 0 or
    // whose depth range is not within 0 to 1 with minZ <= maxZ.
    virtual PlatformResult SetViewport(const PlatformViewport& viewport) = 0;
    virtual const PlatformViewport& GetViewport() const = 0;
    // The scissor rectangle in pixels of render target 0 (top-left origin, right and bottom
    // excluded): while the ScissorTestEnable render state is on, draws reach only the pixels
    // inside it. Setting render target 0 sets it to the whole target. InvalidCall, nothing set,
    // for a rectangle whose right lies left of its left or whose bottom lies above its top.
    virtual PlatformResult SetScissorRect(const PlatformRect& rect) = 0;
    virtual const PlatformRect& GetScissorRect() const = 0;
    // InvalidCall, nothing set, for a number that names no render state.
    virtual PlatformResult SetRenderState(PlatformRenderState state, uint32_t value) = 0;
    virtual uint32_t GetRenderState(PlatformRenderState state) const = 0;
    // User clip plane index (below PlatformGraphicsStateBlock::MaxClipPlanes) in the clip space of
    // the vertex program, as (a, b, c, d); InvalidCall, nothing set, for another index.
    virtual PlatformResult SetClipPlane(uint32_t index, const std::array<float, 4>& plane) = 0;
    virtual const std::array<float, 4>& GetClipPlane(uint32_t index) const = 0;
    virtual PlatformResult SetTransform(PlatformTransformState state, const PlatformMatrix& matrix) = 0;
    virtual const PlatformMatrix& GetTransform(PlatformTransformState state) const = 0;

    // Makes a vertex buffer of length bytes (not 0); usage PlatformUsageDynamic and
    // PlatformUsageWriteOnly; fvf the format it is meant for (0 for none).
    virtual PlatformResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                              std::shared_ptr<PlatformGraphicsVertexBuffer>& out) = 0;
    // Binds a buffer of this device (or none) to a stream, its vertices starting offset bytes in
    // and stride bytes apart (0: the size of the vertex format's vertex).
    virtual PlatformResult SetStreamSource(uint32_t stream, std::shared_ptr<PlatformGraphicsVertexBuffer> buffer,
                                           uint32_t offset, uint32_t stride) = 0;
    // The vertex format of the vertices that DrawPrimitive reads from stream 0 (see
    // PlatformFVFVertexSize); 0 for none.
    virtual PlatformResult SetFVF(uint32_t fvf) = 0;
    // Draws primCount primitives of the type from the vertices from startVertex on, inside a
    // scene, with the vertices read as the vertex declaration (or else the vertex format) says and
    // the render states set. Without a vertex program: untransformed positions through world, view
    // and projection, screen positions as they are; the diffuse colour (opaque white without one),
    // black with lighting on, as no lights are set. Without a pixel program: the texture stages'
    // operations on that colour and the stages' textures. The alpha test applies after either.
    // InvalidCall outside a scene, without a declaration or vertex format, without a buffer on a
    // stream they read, or when the vertices run past the end of a buffer.
    virtual PlatformResult DrawPrimitive(PlatformPrimitiveType type, uint32_t startVertex, uint32_t primCount) = 0;

    // Textures and surfaces of every pool, their copies and their stages.
    // Makes a 2-D texture in a pool (see PlatformGraphicsTexture); levels 0 makes the whole chain.
    // Usage PlatformUsageRenderTarget (default pool, a render-target format) or
    // PlatformUsageDynamic (not managed), or neither. InvalidCall for a size of 0 or above the
    // caps' largest, a format the device cannot hold, or a usage the pool does not take;
    // NotAvailable for a compressed format the device lacks.
    virtual PlatformResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                         PlatformFormat format, PlatformPool pool,
                                         std::shared_ptr<PlatformGraphicsTexture>& out) = 0;
    // A cube texture of square faces edge texels wide, checked as CreateTexture is (no render targets).
    virtual PlatformResult CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, PlatformFormat format,
                                             PlatformPool pool, std::shared_ptr<PlatformGraphicsTexture>& out) = 0;
    // A volume texture of depth slices; InvalidCall also for a depth above the caps' volume extent.
    virtual PlatformResult CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                                               uint32_t usage, PlatformFormat format, PlatformPool pool,
                                               std::shared_ptr<PlatformGraphicsTexture>& out) = 0;
    // A surface outside any texture, to lock (system memory) or to read a render target into.
    // InvalidCall for a size of 0 or above the caps' largest texture, or a format that is no
    // texture format.
    virtual PlatformResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, PlatformFormat format,
                                                       PlatformPool pool,
                                                       std::shared_ptr<PlatformGraphicsSurface>& out) = 0;
    // Copies every level of a system-memory texture into a default-pool texture of this device
    // (a render target too) of the same kind, format and size (the levels both have).
    // InvalidCall otherwise, or while a level of either is locked.
    virtual PlatformResult UpdateTexture(const std::shared_ptr<PlatformGraphicsTexture>& source,
                                         const std::shared_ptr<PlatformGraphicsTexture>& destination) = 0;
    // Binds a texture of this device (or none) to a stage below PlatformTextureStageCount; drawing
    // samples stage 0 (see DrawPrimitive). InvalidCall for another stage, a system-memory texture
    // or a texture of another device.
    virtual PlatformResult SetTexture(uint32_t stage, std::shared_ptr<PlatformGraphicsTexture> texture) = 0;
    // The texture bound to a stage; null for none or a stage past the last.
    virtual std::shared_ptr<PlatformGraphicsTexture> GetTexture(uint32_t stage) const = 0;
    // ---- Index buffers and indexed drawing
    // Makes an index buffer of length bytes (not 0, even); usage as for vertex buffers; format
    // PlatformFormatIndex16 (the only one).
    virtual PlatformResult CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format,
                                             std::shared_ptr<PlatformGraphicsIndexBuffer>& out) = 0;
    // Makes a buffer of this device (or none) the index buffer of indexed draws.
    virtual PlatformResult SetIndices(std::shared_ptr<PlatformGraphicsIndexBuffer> buffer) = 0;
    // Draws as DrawPrimitive does, the vertices found through the indices (PlatformIndexedDraw).
    // InvalidCall, nothing drawn, outside a scene or when the draw would read anything outside its
    // buffers (PlatformIndexedDrawFits).
    virtual PlatformResult DrawIndexedPrimitive(const PlatformIndexedDraw& draw) = 0;
    PlatformResult DrawIndexedPrimitive(PlatformPrimitiveType type, int32_t baseVertex, uint32_t minIndex,
                                        uint32_t numVertices, uint32_t startIndex, uint32_t primCount)
    {
        return DrawIndexedPrimitive(
            PlatformIndexedDraw{type, baseVertex, minIndex, numVertices, startIndex, primCount});
    }
    // ---- End of index buffers and indexed drawing

    // Reads what the window shows (the last presented frame) into a picture of the back buffer's
    // size, for screenshots.
    virtual PlatformResult GetFrontBufferData(PlatformImage& out) = 0;

    // Makes a further swap chain that shows its back buffer in another window (see
    // PlatformGraphicsSwapChain): windowed, the window's client area in size, the back-buffer
    // format of params (the device's own when Unknown), no depth-stencil surface. params gets the
    // chain's parameters. InvalidCall for the device's own window or one it cannot show into; the
    // device's failures (lost, out of memory) as for CreateTexture.
    virtual PlatformResult CreateAdditionalSwapChain(PlatformWindow& window, PlatformPresentParams& params,
                                                     std::shared_ptr<PlatformGraphicsSwapChain>& out) = 0;

    // The gamma ramp through which each Present shows the back buffer in the window, so that
    // GetFrontBufferData reads the frame as shown. A new device holds the identity ramp; Reset
    // keeps the ramp. It belongs to the device, never to the screen, which other programs share.
    virtual PlatformResult SetGammaRamp(const PlatformGammaRamp& ramp) = 0;
    virtual const PlatformGammaRamp& GetGammaRamp() const = 0;

    // Reads what a colour surface of this device holds into a picture of its size (the layout of
    // the texels as the backend keeps them, top-down or bottom-up), for saving it as an image
    // file. InvalidCall, out untouched, for a depth-stencil surface or a surface of another device.
    virtual PlatformResult ReadSurface(const std::shared_ptr<PlatformGraphicsSurface>& surface,
                                       PlatformImage& out) = 0;

    // Programs, vertex declarations, texture stages and samplers. Stages and samplers start from
    // the defaults of PlatformGraphicsShaderStateBlock, as after Reset, which also unbinds the
    // declaration and the programs and zeroes every constant register.
    // The compiler whose code this device's CreateVertexShader and CreatePixelShader take.
    virtual PlatformShaderCompiler& GetShaderCompiler() = 0;
    // InvalidCall, nothing set, for a stage of PlatformMaxTextureStages or more or a number that
    // names no stage state; the getter answers 0 for those.
    virtual PlatformResult SetTextureStageState(uint32_t stage, PlatformTextureStageState type, uint32_t value) = 0;
    virtual uint32_t GetTextureStageState(uint32_t stage, PlatformTextureStageState type) const = 0;
    // The same for samplers (PlatformMaxSamplers of them).
    virtual PlatformResult SetSamplerState(uint32_t sampler, PlatformSamplerState type, uint32_t value) = 0;
    virtual uint32_t GetSamplerState(uint32_t sampler, PlatformSamplerState type) const = 0;
    // Makes a declaration of the elements, ended by PlatformVertexElementEnd; InvalidCall, out
    // untouched, for a list PlatformGraphicsVertexDeclaration::Check refuses.
    virtual PlatformResult CreateVertexDeclaration(const std::vector<PlatformVertexElement>& elements,
                                                   std::shared_ptr<PlatformGraphicsVertexDeclaration>& out) = 0;
    // Draws read their vertices as the declaration says instead of by the vertex format; a
    // declaration clears the vertex format and SetFVF clears the declaration. None unbinds it.
    virtual PlatformResult SetVertexDeclaration(std::shared_ptr<PlatformGraphicsVertexDeclaration> declaration) = 0;
    virtual std::shared_ptr<PlatformGraphicsVertexDeclaration> GetVertexDeclaration() const = 0;
    // Makes a program of the compiler's code for the side; InvalidCall, out untouched, for code
    // that is no program of that side, or one the device cannot run.
    virtual PlatformResult CreateVertexShader(const std::vector<uint32_t>& code,
                                              std::shared_ptr<PlatformGraphicsShader>& out) = 0;
    virtual PlatformResult CreatePixelShader(const std::vector<uint32_t>& code,
                                             std::shared_ptr<PlatformGraphicsShader>& out) = 0;
    // None draws by the fixed transforms (vertex) or the texture stages (pixel). InvalidCall for a
    // program of the other side or of another device.
    virtual PlatformResult SetVertexShader(std::shared_ptr<PlatformGraphicsShader> shader) = 0;
    virtual PlatformResult SetPixelShader(std::shared_ptr<PlatformGraphicsShader> shader) = 0;
    virtual std::shared_ptr<PlatformGraphicsShader> GetVertexShader() const = 0;
    virtual std::shared_ptr<PlatformGraphicsShader> GetPixelShader() const = 0;
    // count registers from start: 4 floats or 4 ints each, one bool (non-zero true) each.
    // InvalidCall, nothing set, for a range past the register file's end.
    virtual PlatformResult SetVertexShaderConstantF(uint32_t start, const float* values, uint32_t count) = 0;
    virtual PlatformResult SetVertexShaderConstantI(uint32_t start, const int32_t* values, uint32_t count) = 0;
    virtual PlatformResult SetVertexShaderConstantB(uint32_t start, const int32_t* values, uint32_t count) = 0;
    virtual PlatformResult SetPixelShaderConstantF(uint32_t start, const float* values, uint32_t count) = 0;
    virtual PlatformResult SetPixelShaderConstantI(uint32_t start, const int32_t* values, uint32_t count) = 0;
    virtual PlatformResult SetPixelShaderConstantB(uint32_t start, const int32_t* values, uint32_t count) = 0;
    // The stage, sampler, declaration, program and constant state.
    virtual const PlatformGraphicsShaderStateBlock& GetShaderStateBlock() const = 0;

protected:
    PlatformGraphicsDevice() = default;
};
