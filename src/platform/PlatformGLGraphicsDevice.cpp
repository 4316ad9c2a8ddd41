// PlatformGLGraphicsDevice: the context, the window's framebuffer as back buffer, clears, draws and reads.
#include "platform/PlatformGLGraphicsDevice.h"

#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformGLDrawPipeline.h"
#include "platform/PlatformGLGammaPass.h"
#include "platform/PlatformGLProgram.h"
#include "platform/PlatformGLQuery.h"
#include "platform/PlatformGLShaderCompiler.h"
#include "platform/PlatformGLShaderModels.h"
#include "platform/PlatformGLSurface.h"
#include "platform/PlatformGLSwapChain.h"
#include "platform/PlatformGLIndexBuffer.h"
#include "platform/PlatformGLTexture.h"
#include "platform/PlatformGLVertexBuffer.h"
#include "platform/PlatformSDLWindow.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace
{
// The table is indexed by value - 1, so its order must follow the PlatformCmp values, which are
// taken to run from 1 without gaps. A value outside the range compares as GL_ALWAYS, which lets
// the fragment through.
GLenum CompareFunction(uint32_t value)
{
    static constexpr GLenum Functions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                           GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return value >= PlatformCmpNever && value <= PlatformCmpAlways ? Functions[value - 1] : GL_ALWAYS;
}

// Indexed by value - 1 like the comparison table. OpenGL's plain GL_INCR and GL_DECR stop at the
// ends of the range, while the last two entries wrap round; swapping the pairs would change how
// counts overflow. An unknown value keeps the stencil.
GLenum StencilOperation(uint32_t value)
{
    static constexpr GLenum Operations[] = {GL_KEEP,   GL_ZERO,   GL_REPLACE,   GL_INCR,
                                            GL_DECR,   GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return value >= PlatformStencilOpKeep && value <= PlatformStencilOpDecr ? Operations[value - 1] : GL_KEEP;
}

// Serves the colour factors and the separate alpha factors alike, because OpenGL takes the alpha
// part of a colour factor when it stands in the alpha slot. A value without a case becomes GL_ONE.
GLenum BlendFactor(uint32_t value)
{
    switch (value)
    {
    case PlatformBlendZero:
        return GL_ZERO;
    case PlatformBlendOne:
        return GL_ONE;
    case PlatformBlendSrcColour:
        return GL_SRC_COLOR;
    case PlatformBlendInvSrcColour:
        return GL_ONE_MINUS_SRC_COLOR;
    case PlatformBlendSrcAlpha:
        return GL_SRC_ALPHA;
    case PlatformBlendInvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case PlatformBlendDestAlpha:
        return GL_DST_ALPHA;
    case PlatformBlendInvDestAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case PlatformBlendDestColour:
        return GL_DST_COLOR;
    case PlatformBlendInvDestColour:
        return GL_ONE_MINUS_DST_COLOR;
    case PlatformBlendSrcAlphaSat:
        return GL_SRC_ALPHA_SATURATE;
    case PlatformBlendBlendFactor:
        return GL_CONSTANT_COLOR;
    case PlatformBlendInvBlendFactor:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

// Subtract is source minus destination and the reverse form destination minus source. Minimum and
// maximum ignore the blend factors in OpenGL. Anything else, plain addition included, adds.
GLenum BlendEquation(uint32_t value)
{
    switch (value)
    {
    case PlatformBlendOpSubtract:
        return GL_FUNC_SUBTRACT;
    case PlatformBlendOpRevSubtract:
        return GL_FUNC_REVERSE_SUBTRACT;
    case PlatformBlendOpMin:
        return GL_MIN;
    case PlatformBlendOpMax:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

// The fan leaves the switch for the final return, so the function gives a mode even for a number
// outside the enumeration.
GLenum PrimitiveMode(PlatformPrimitiveType type)
{
    switch (type)
    {
    case PlatformPrimitiveType::PointList:
        return GL_POINTS;
    case PlatformPrimitiveType::LineList:
        return GL_LINES;
    case PlatformPrimitiveType::LineStrip:
        return GL_LINE_STRIP;
    case PlatformPrimitiveType::TriangleList:
        return GL_TRIANGLES;
    case PlatformPrimitiveType::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case PlatformPrimitiveType::TriangleFan:
        break;
    }
    return GL_TRIANGLE_FAN;
}

// The four channels of a colour 0xAARRGGBB, each 0 to 1.
void ColourChannels(uint32_t colour, float channels[4])
{
    // The result is in OpenGL's order of red, green, blue, alpha, while the packed colour has
    // alpha on top: 0x80FF0000 gives 1.0, 0.0, 0.0 and about 0.502.
    channels[0] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    channels[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    channels[2] = static_cast<float>(colour & 0xFF) / 255.0f;
    channels[3] = static_cast<float>((colour >> 24) & 0xFF) / 255.0f;
}

// The value starts at 0 because OpenGL leaves it untouched when it rejects the name; callers then
// see 0 and not garbage.
GLint Integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// glGetString can return null, from which a std::string must not be built, so null becomes the
// empty string.
std::string GLString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

// Asks SDL for a 3.3 core context on the window; null (the reason in error) when there is none.
SDL_GLContext MakeContext(SDL_Window* window, std::string* error)
{
    // SDL reads these attributes while it creates the context, so they have to be set first. They
    // stay set in SDL afterwards.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, PlatformGLGraphicsDevice::RequiredMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, PlatformGLGraphicsDevice::RequiredMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // On success SDL also makes the new context current on the window, which the version question
    // below depends on.
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr)
    {
        if (error != nullptr)
            *error = std::string("No OpenGL 3.3 core context: ") +
                     (window != nullptr ? SDL_GetError() : "the window does not exist");
        return nullptr;
    }
    // Epoxy gives the version as major times ten plus minor, so 3.3 is 33 and a context of 3.2
    // fails as 32. The context is deleted on that path, so a caller owns one only when the result
    // is not null.
    if (epoxy_gl_version() <
        PlatformGLGraphicsDevice::RequiredMajor * 10 + PlatformGLGraphicsDevice::RequiredMinor)
    {
        if (error != nullptr)
            *error = "No OpenGL 3.3 core context: the context is version " + GLString(GL_VERSION);
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return context;
}
} // namespace

// The device takes over the context and deletes it in its destructor. The shared flag m_alive is
// handed to the objects made by the device, which may outlive it, and turns false when the context
// is about to go.
PlatformGLGraphicsDevice::PlatformGLGraphicsDevice(PlatformSDLWindow& window, void* context)
    : m_window(window), m_context(context), m_alive(std::make_shared<bool>(true))
{
}

// Everything that owns OpenGL names has to let go while the context is still current, so the order
// is: bindings and the device's references, then framebuffers, pipeline, vertex array and gamma
// pass, then the flag, and the context last.
PlatformGLGraphicsDevice::~PlatformGLGraphicsDevice()
{
    m_state.Restore(false, 0, 0);
    // Going through SetTexture unbinds each texture from its unit as well as dropping the device's
    // reference to it.
    for (uint32_t stage = 0; stage < m_stages.size(); ++stage)
        SetTexture(stage, nullptr);
    m_renderTargets.clear();
    m_depthStencil = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // These two framebuffers are made on first use, so either may still be 0.
    for (const GLuint framebuffer : {m_targetFramebuffer, m_readFramebuffer})
        if (framebuffer != 0)
            glDeleteFramebuffers(1, &framebuffer);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The pipeline frees its programs and samplers here, before m_alive turns false; it checks
    // that flag to know whether the context still exists.
    m_pipeline = nullptr;
    if (m_vertexArray != 0)
    {
        const GLuint name = m_vertexArray;
        glDeleteVertexArrays(1, &name);
    }
    m_gammaPass = nullptr;
    // Create can give the device up before MakeBuffers has made these names. They are then 0,
    // which the delete calls ignore.
    const GLuint framebuffer = m_frontFramebuffer;
    const GLuint renderbuffer = m_frontRenderbuffer;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
    *m_alive = false;
    // The flag is already false at this point, so an object released later can tell that its
    // OpenGL names went with the context. The context is taken off the window before it is
    // deleted.
    SDL_GL_MakeCurrent(m_window.GetSDLWindow(), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
}

// Goes through the same steps as Create, version test included, and then throws the context away.
// Making a context changes which one is current, so this belongs before a device is made, not
// beside a running one.
bool PlatformGLGraphicsDevice::CanCreateContext(PlatformSDLWindow& window, std::string* error)
{
    SDL_GLContext context = MakeContext(window.GetSDLWindow(), error);
    if (context == nullptr)
        return false;
    SDL_GL_DeleteContext(context);
    return true;
}

// Builds the device in an order its steps depend on and hands it out only when complete; on
// failure out keeps what it held, and error, when given, has the reason.
PlatformResult PlatformGLGraphicsDevice::Create(PlatformSDLWindow& window,
                                                const PlatformPresentParams& params,
                                                std::unique_ptr<PlatformGLGraphicsDevice>& out,
                                                std::string* error)
{
    SDL_GLContext context = MakeContext(window.GetSDLWindow(), error);
    if (context == nullptr)
        return PlatformResultNotAvailable;
    // From here the device owns the context, so an early return destroys both together.
    std::unique_ptr<PlatformGLGraphicsDevice> device(new PlatformGLGraphicsDevice(window, context));
    // ResolveParams writes the window's real size into its argument, so it works on a copy and the
    // caller's parameters stay as they were.
    PlatformPresentParams resolved = params;
    if (!device->ResolveParams(resolved))
    {
        if (error != nullptr)
            *error = "The display mode cannot be drawn.";
        return PlatformResultInvalidCall;
    }
    device->m_pipeline = std::make_unique<PlatformGLDrawPipeline>(device->m_alive);
    // A core context draws only with a vertex array bound. This single one serves the device for
    // its whole life and is bound again before each draw.
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    device->m_vertexArray = vertexArray;
    glBindVertexArray(vertexArray);
    device->m_renderer = GLString(GL_RENDERER);
    device->m_vendor = GLString(GL_VENDOR);
    device->m_version = GLString(GL_VERSION);
    // ReadCaps uses the version and renderer strings stored just above, and MakeBuffers sizes the
    // list of render targets from the caps, so the three steps cannot change places.
    device->ReadCaps();
    device->MakeBuffers(resolved);
    out = std::move(device);
    return PlatformResultOk;
}

// Begins with the standard caps and replaces those that depend on the context. Where the rest of
// the device works with a fixed upper number, the context's limit is cut to it, so a strong
// context does not report more than the device handles.
void PlatformGLGraphicsDevice::ReadCaps()
{
    m_caps = PlatformStandardGraphicsCaps();
    // At least 1, so that a failed query, which reads as 0, does not leave a largest texture of no
    // size.
    const uint32_t maxTexture = static_cast<uint32_t>(std::max(Integer(GL_MAX_TEXTURE_SIZE), 1));
    m_caps.maxTextureWidth = maxTexture;
    m_caps.maxTextureHeight = maxTexture;
    m_caps.maxTextureAspectRatio = maxTexture;
    m_caps.maxTextureRepeat = maxTexture;
    m_caps.maxVolumeExtent = static_cast<uint32_t>(std::max(Integer(GL_MAX_3D_TEXTURE_SIZE), 0));
    m_caps.maxSimultaneousTextures =
        std::min<uint32_t>(8, static_cast<uint32_t>(Integer(GL_MAX_TEXTURE_IMAGE_UNITS)));
    m_caps.maxStreams = std::min<uint32_t>(16, static_cast<uint32_t>(Integer(GL_MAX_VERTEX_ATTRIBS)));
    // Between 1 and 4: a context with 8 draw buffers reports 4. MakeBuffers and BindTargets use
    // this number as the count of target slots.
    m_caps.numSimultaneousRTs =
        std::clamp<uint32_t>(static_cast<uint32_t>(Integer(GL_MAX_DRAW_BUFFERS)), 1, 4);
    m_caps.maxUserClipPlanes = std::min<uint32_t>(6, static_cast<uint32_t>(Integer(GL_MAX_CLIP_DISTANCES)));
    // OpenGL counts single components and a constant register has four: 1024 components make 256
    // registers, and 4096 would make 1024, cut to 256.
    m_caps.maxVertexShaderConst =
        std::min<uint32_t>(256, static_cast<uint32_t>(Integer(GL_MAX_VERTEX_UNIFORM_COMPONENTS)) / 4);
    GLfloat pointSizes[2] = {1.0f, 1.0f};
    glGetFloatv(GL_POINT_SIZE_RANGE, pointSizes);
    m_caps.maxPointSize = pointSizes[1];
    // Anisotropic filtering is an extension at this OpenGL version, known under two names. With
    // neither present, one sample is reported, which means no anisotropy.
    if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") &&
        !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        m_caps.maxAnisotropy = 1;

    // The shader versions are worked out from plain facts about the context, gathered here, so the
    // deciding function needs no context of its own.
    PlatformGLFacts facts;
    facts.version = m_version;
    facts.shadingLanguageVersion = GLString(GL_SHADING_LANGUAGE_VERSION);
    facts.renderer = m_renderer;
    facts.hasExtension = [](const char* name) { return epoxy_has_gl_extension(name); };
    const PlatformGLShaderModels models = PlatformShaderModelsFromGL(facts);
    m_caps.vertexShaderVersion =
        PlatformVertexShaderVersion(models.vertexShader.major, models.vertexShader.minor);
    m_caps.pixelShaderVersion =
        PlatformPixelShaderVersion(models.pixelShader.major, models.pixelShader.minor);
}

// Replaces the requested size with that of the window's drawable area, which is in pixels and can
// differ from the window's size on a dense display. The size may already be written when a format
// is then refused, so callers pass a copy.
bool PlatformGLGraphicsDevice::ResolveParams(PlatformPresentParams& params) const
{
    int32_t width = 0;
    int32_t height = 0;
    SDL_GL_GetDrawableSize(m_window.GetSDLWindow(), &width, &height);
    // A window without a drawable area cannot hold a back buffer.
    if (width <= 0 || height <= 0)
        return false;
    // The window's framebuffer is what the device draws into: its size is the back buffer's.
    params.backBufferWidth = static_cast<uint32_t>(width);
    params.backBufferHeight = static_cast<uint32_t>(height);
    // The colour format must be given and valid, while an unknown depth format means that no depth
    // buffer is wanted.
    return PlatformIsColourFormat(params.backBufferFormat) &&
           (params.depthStencilFormat == PlatformFormat::Unknown ||
            PlatformIsDepthFormat(params.depthStencilFormat));
}

// Puts the device into its starting state for the given parameters. Create and both outcomes of
// Reset end here, so whatever must be fresh after a reset has to be set in this method. It expects
// m_caps to be filled.
void PlatformGLGraphicsDevice::MakeBuffers(const PlatformPresentParams& params)
{
    m_params = params;
    // The surface object stands for the window's framebuffer: BindTargets draws to framebuffer 0
    // while it is in slot 0.
    m_backBuffer = std::make_shared<PlatformGLSurface>(this, "back buffer", params.backBufferWidth,
                                                       params.backBufferHeight, params.backBufferFormat);
    m_autoDepth = nullptr;
    if (params.depthStencilFormat != PlatformFormat::Unknown)
        m_autoDepth = std::make_shared<PlatformGLSurface>(this, "depth buffer", params.backBufferWidth,
                                                          params.backBufferHeight, params.depthStencilFormat);
    m_depthStencil = m_autoDepth;
    // The slots are fixed in number here, and SetRenderTarget refuses an index beyond them. Slot 0
    // starts with the back buffer, the others empty.
    m_renderTargets.assign(m_caps.numSimultaneousRTs, nullptr);
    m_renderTargets[0] = m_backBuffer;
    m_state.Restore(m_autoDepth != nullptr, params.backBufferWidth, params.backBufferHeight);
    m_shaderState.Restore();
    m_inScene = false;
    SDL_GL_SetSwapInterval(params.verticalSync ? 1 : 0);
    // The front copy takes its size from m_params, set at the top. It leaves its own framebuffer
    // bound, which is why framebuffer 0 is bound right after.
    MakeFrontCopy();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    // Comes last because it reads the restored viewport, the target in slot 0 and that target's
    // height.
    ApplyViewport();
}

// Keeps a copy of the shown frame, which Present fills before the swap and GetFrontBufferData
// reads. The names are made once; storage is given anew on each call, as the size may have
// changed.
void PlatformGLGraphicsDevice::MakeFrontCopy()
{
    if (m_frontFramebuffer == 0)
    {
        GLuint framebuffer = 0;
        GLuint renderbuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &renderbuffer);
        m_frontFramebuffer = framebuffer;
        m_frontRenderbuffer = renderbuffer;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_frontRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, static_cast<GLsizei>(m_params.backBufferWidth),
                          static_cast<GLsizei>(m_params.backBufferHeight));
    glBindFramebuffer(GL_FRAMEBUFFER, m_frontFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_frontRenderbuffer);
    // A clear obeys the scissor test and the colour mask, so both are opened first. Until the
    // first Present a read of the front buffer then gives opaque black and not undefined memory.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Tells whether the caller still holds something that stands in the way of a reset. It counts
// references, so the device's own uses in the target slots, the depth slot and the streams must be
// dropped first, as Reset does; otherwise the device would find itself.
bool PlatformGLGraphicsDevice::HoldsOutsideReferences()
{
    // The lists hold weak pointers, so an entry whose object is gone is merely stale. After the
    // clean-up a list that is not empty means a living object.
    std::erase_if(m_vertexBuffers, [](const auto& entry) { return entry.expired(); });
    std::erase_if(m_deviceMemory, [](const auto& entry) { return entry.expired(); });
    std::erase_if(m_indexBuffers, [](const auto& entry) { return entry.expired(); });
    // One reference is the device's own member, so a count of 2 or more means someone else has the
    // surface. The depth buffer may not exist, hence the test before its count.
    return !m_vertexBuffers.empty() || !m_deviceMemory.empty() || !m_indexBuffers.empty() ||
           m_backBuffer.use_count() > 1 ||
           (m_autoDepth && m_autoDepth.use_count() > 1);
}

// Drops what the device itself holds, checks that nobody else holds device objects, and builds the
// buffers again. On success and on failure alike the render states, textures and targets are back
// at their defaults and the buffer surfaces are new objects.
PlatformResult PlatformGLGraphicsDevice::Reset(const PlatformPresentParams& params)
{
    PlatformPresentParams resolved = params;
    m_state.Restore(false, 0, 0);
    m_shaderState.Restore();
    m_depthStencil = nullptr;
    for (uint32_t stage = 0; stage < m_stages.size(); ++stage)
        SetTexture(stage, nullptr);
    std::fill(m_renderTargets.begin(), m_renderTargets.end(), nullptr);
    // With the slots empty this binds framebuffer 0.
    BindTargets();
    if (!ResolveParams(resolved) || HoldsOutsideReferences())
    {
        // The old parameters are used again, so the device can go on drawing after a refused
        // reset. MakeBuffers assigns m_params to itself here, which changes nothing.
        MakeBuffers(m_params);
        return PlatformResultInvalidCall;
    }
    MakeBuffers(resolved);
    return PlatformResultOk;
}

// Must run again whenever the viewport, the target in slot 0 or its height changes, since the row
// conversion depends on all three.
void PlatformGLGraphicsDevice::ApplyViewport() const
{
    const PlatformViewport& viewport = m_state.GetViewport();
    // OpenGL counts rows from the bottom of the window, and from row 0 of a texture drawn upside down.
    const int32_t bottom = IsDrawingIntoTexture() ? static_cast<int32_t>(viewport.y)
                                                  : static_cast<int32_t>(GetTargetHeight()) -
                                                        static_cast<int32_t>(viewport.y + viewport.height);
    // In a window 480 rows high, a viewport at y 0 with height 100 starts at row 480 - 100 = 380
    // from the bottom. In a texture the same viewport starts at row 0.
    glViewport(static_cast<GLint>(viewport.x), bottom, static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    glDepthRange(viewport.minZ, viewport.maxZ);
}

// Clears the given rectangles, each cut to the viewport, or the whole viewport when the list is
// empty. The requested flags are checked before any OpenGL state changes, so a refused call has no
// effect.
PlatformResult PlatformGLGraphicsDevice::Clear(const std::vector<PlatformRect>& rects, uint32_t flags,
                                               uint32_t colour, float depth, uint32_t stencil)
{
    const uint32_t all = PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil;
    const bool wantsDepth = (flags & PlatformClearZBuffer) != 0;
    const bool wantsStencil = (flags & PlatformClearStencil) != 0;
    // Zero flags, an unknown flag, or depth or stencil without a surface are refused. The order
    // matters: the null test ends the condition before the stencil test looks at the surface's
    // format.
    if (flags == 0 || (flags & ~all) != 0 || ((wantsDepth || wantsStencil) && !m_depthStencil) ||
        (wantsStencil && !PlatformHasStencil(m_depthStencil->GetFormat())))
        return PlatformResultInvalidCall;

    GLbitfield mask = 0;
    if ((flags & PlatformClearTarget) != 0)
    {
        float channels[4];
        ColourChannels(colour, channels);
        glClearColor(channels[0], channels[1], channels[2], channels[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (wantsDepth)
    {
        // Depth is limited to 0..1, so 1.5 clears to 1.0.
        glClearDepth(std::clamp(depth, 0.0f, 1.0f));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (wantsStencil)
    {
        // The stencil value is cut to 8 bits: 0x1FF clears to 0xFF.
        glClearStencil(static_cast<GLint>(stencil & 0xFF));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // A clear reaches every channel, depth and stencil bit whatever the write masks say.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The masks stay open afterwards. Each draw runs ApplyRenderStates, which sets the colour and
    // depth masks again, and the stencil mask when the stencil test is on.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glEnable(GL_SCISSOR_TEST);
    const PlatformViewport& viewport = m_state.GetViewport();
    const PlatformRect view{static_cast<int32_t>(viewport.x), static_cast<int32_t>(viewport.y),
                            static_cast<int32_t>(viewport.x + viewport.width),
                            static_cast<int32_t>(viewport.y + viewport.height)};
    // OpenGL has no clear for a rectangle, so each one becomes a scissor box. With a window 480
    // rows high and a viewport that fills it, a rectangle from top 20 to bottom 50 gives a box at
    // row 480 - 50 = 430 with height 30.
    const auto clearRect = [&](const PlatformRect& rect)
    {
        const int32_t left = std::max(rect.left, view.left);
        const int32_t top = std::max(rect.top, view.top);
        const int32_t right = std::min(rect.right, view.right);
        const int32_t bottom = std::min(rect.bottom, view.bottom);
        // A rectangle outside the viewport ends up with no area or with crossed edges; a negative
        // width or height would be an error to glScissor.
        if (left >= right || top >= bottom)
            return;
        glScissor(left, IsDrawingIntoTexture() ? top : static_cast<GLint>(GetTargetHeight()) - bottom,
                  right - left, bottom - top);
        glClear(mask);
    };
    // The empty list stands for the whole viewport. The loop below then has nothing to do, so the
    // area is not cleared twice.
    if (rects.empty())
        clearRect(view);
    for (const PlatformRect& rect : rects)
        clearRect(rect);
    // Outside a draw the scissor test is kept off, because the blits in Present obey it too.
    glDisable(GL_SCISSOR_TEST);
    return PlatformResultOk;
}

// The scene is a flag alone and does no OpenGL work. Draws are refused outside a scene and
// presenting inside one, and a second BeginScene without an EndScene fails.
PlatformResult PlatformGLGraphicsDevice::BeginScene()
{
    if (m_inScene)
        return PlatformResultInvalidCall;
    m_inScene = true;
    return PlatformResultOk;
}

// Fails without an open scene, so the calls have to come in pairs.
PlatformResult PlatformGLGraphicsDevice::EndScene()
{
    if (!m_inScene)
        return PlatformResultInvalidCall;
    m_inScene = false;
    return PlatformResultOk;
}

// Copies the finished frame aside, maps it through the gamma ramp when there is one, and swaps.
// The copy has to come first, because the contents of the back buffer are undefined after a swap.
PlatformResult PlatformGLGraphicsDevice::Present()
{
    if (m_inScene)
        return PlatformResultInvalidCall;
    const GLint width = static_cast<GLint>(m_params.backBufferWidth);
    const GLint height = static_cast<GLint>(m_params.backBufferHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_frontFramebuffer);
    // Source and destination are the same size and the same way up. The blit covers the whole
    // frame because Clear and EndDraw leave the scissor test off.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The gamma pass reads the frame back to memory, so it is skipped for an identity ramp and
    // made only when a ramp first needs it.
    if (!m_gammaIdentity)
    {
        if (m_gammaPass == nullptr)
            m_gammaPass = std::make_unique<PlatformGLGammaPass>();
        // Works from the copy just made and writes to both the copy and the back buffer, so a
        // later front-buffer read gives the mapped colours that the window shows.
        m_gammaPass->Apply(m_frontFramebuffer, m_params.backBufferWidth, m_params.backBufferHeight, m_gammaRamp,
                           PlatformGLTexture::WorkUnit);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(m_window.GetSDLWindow());
    return PlatformResultOk;
}

// Gives a second window a back buffer in the form of a render-target texture; PresentSwapChain
// later copies it to that window. It refuses the device's own window, a window of another class
// and one not made for OpenGL, since the device's context must be made current on it.
PlatformResult PlatformGLGraphicsDevice::CreateAdditionalSwapChain(PlatformWindow& window, PlatformPresentParams& params,
                                                                   std::shared_ptr<PlatformGraphicsSwapChain>& out)
{
    // The cast gives null for a window that is not an SDL one, and the tests below stop there
    // before they use it.
    auto* other = dynamic_cast<PlatformSDLWindow*>(&window);
    if (other == nullptr || other == &m_window || other->GetSDLWindow() == nullptr ||
        (SDL_GetWindowFlags(other->GetSDLWindow()) & SDL_WINDOW_OPENGL) == 0)
        return PlatformResultInvalidCall;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(other->GetSDLWindow(), &width, &height);
    if (width <= 0 || height <= 0)
        return PlatformResultInvalidCall;
    // The parameters are built afresh and not copied: the chain is windowed, has the size of its
    // own window and no depth buffer. An unknown format takes the device's, and the caller's
    // choice of vertical sync is kept.
    PlatformPresentParams chain;
    chain.windowed = true;
    chain.backBufferWidth = static_cast<uint32_t>(width);
    chain.backBufferHeight = static_cast<uint32_t>(height);
    chain.backBufferFormat =
        params.backBufferFormat == PlatformFormat::Unknown ? m_params.backBufferFormat : params.backBufferFormat;
    chain.depthStencilFormat = PlatformFormat::Unknown;
    chain.verticalSync = params.verticalSync;
    std::shared_ptr<PlatformGraphicsTexture> texture;
    const PlatformResult made = CreateTexture(chain.backBufferWidth, chain.backBufferHeight, 1,
                                              PlatformUsageRenderTarget, chain.backBufferFormat, texture);
    if (!PlatformSucceeded(made))
        return made;
    // Written after the texture exists, so the caller sees the resolved size and format on success
    // and its own values after a failure.
    params = chain;
    out = std::make_shared<PlatformGLSwapChain>(
        *this, m_alive, *other, chain,
        PlatformGLSurface::MakeTextureLevel(std::static_pointer_cast<PlatformGLTexture>(texture), 0));
    return PlatformResultOk;
}

// Shows a swap chain's texture in its window by moving the device's one context there and back.
// Textures belong to the context, not to the window, so the back buffer can be read while the
// other window is current. The picture is returned in shown, read before the swap.
PlatformResult PlatformGLGraphicsDevice::PresentSwapChain(PlatformSDLWindow& window, const PlatformGLSurface& backBuffer,
                                                          PlatformImage& shown)
{
    if (m_inScene)
        return PlatformResultInvalidCall;
    // A failure here returns before any binding or target has been touched.
    if (SDL_GL_MakeCurrent(window.GetSDLWindow(), static_cast<SDL_GLContext>(m_context)) != 0)
        return PlatformResultNotAvailable;
    const auto width = static_cast<GLint>(backBuffer.GetWidth());
    const auto height = static_cast<GLint>(backBuffer.GetHeight());
    // Made on first use and shared with ReadSurface. Both attach their texture, read, and detach
    // it again.
    if (m_readFramebuffer == 0)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        m_readFramebuffer = framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, backBuffer.GetTexture()->GetName(),
                           0);
    // The read buffer is a setting of the bound framebuffer, so it is chosen after the bind and
    // again after the switch to the window's own framebuffer.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    glDisable(GL_SCISSOR_TEST);
    // Texture targets are drawn upside down (row 0 the top row), the window's rows run from the bottom.
    glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Detached so that the framebuffer does not keep the texture's storage in use after the swap
    // chain lets it go.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    // What the window is about to show, read from its own buffer before the swap.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    ReadPixels(backBuffer.GetWidth(), backBuffer.GetHeight(), true, true, shown);
    SDL_GL_SwapWindow(window.GetSDLWindow());
    // The context returns to the device's window before BindTargets, because framebuffer 0 means
    // the window that is current.
    SDL_GL_MakeCurrent(m_window.GetSDLWindow(), static_cast<SDL_GLContext>(m_context));
    BindTargets();
    return PlatformResultOk;
}

// The ramp takes effect at the next Present. Whether it is the identity is worked out once here,
// so Present does not have to compare the tables each frame.
PlatformResult PlatformGLGraphicsDevice::SetGammaRamp(const PlatformGammaRamp& ramp)
{
    m_gammaRamp = ramp;
    m_gammaIdentity = ramp.IsIdentity();
    return PlatformResultOk;
}

std::shared_ptr<PlatformGraphicsSurface> PlatformGLGraphicsDevice::GetBackBuffer()
{
    return m_backBuffer;
}

std::shared_ptr<PlatformGraphicsSurface> PlatformGLGraphicsDevice::GetAutoDepthStencilSurface()
{
    return m_autoDepth;
}

// An index past the slots and an empty slot both give null.
std::shared_ptr<PlatformGraphicsSurface> PlatformGLGraphicsDevice::GetRenderTarget(uint32_t index)
{
    return index < m_renderTargets.size() ? m_renderTargets[index] : nullptr;
}

// Narrows a surface to this device's own kind. Null comes back for a null surface, for one of
// another class and for one made by another device, so callers need a single test for the three.
PlatformGLSurface*
PlatformGLGraphicsDevice::AsGL(const std::shared_ptr<PlatformGraphicsSurface>& surface) const
{
    auto* gl = dynamic_cast<PlatformGLSurface*>(surface.get());
    return gl != nullptr && gl->GetOwner() == this ? gl : nullptr;
}

// Slot 0 alone decides. The answer turns the row direction round in the viewport, scissor and
// clear boxes, the winding in ApplyRenderStates and the flip given to the draw pipeline; these
// have to agree or a picture comes out upside down or wrongly culled.
bool PlatformGLGraphicsDevice::IsDrawingIntoTexture() const
{
    return !m_renderTargets.empty() && m_renderTargets[0] &&
           m_renderTargets[0]->GetKind() == PlatformGLSurface::Kind::TextureLevel;
}

// Slot 0 is empty for a while during Reset, and the back buffer's height stands in then.
uint32_t PlatformGLGraphicsDevice::GetTargetHeight() const
{
    return !m_renderTargets.empty() && m_renderTargets[0] ? m_renderTargets[0]->GetHeight()
                                                          : m_params.backBufferHeight;
}

// Makes the OpenGL framebuffer match the target slots and the depth surface. It runs after either
// changes, and also after a read or swap-chain present has bound other framebuffers. The back
// buffer is framebuffer 0, whose attachments belong to the window, so nothing is attached in that
// case.
void PlatformGLGraphicsDevice::BindTargets()
{
    if (!IsDrawingIntoTexture())
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (m_targetFramebuffer == 0)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        m_targetFramebuffer = framebuffer;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_targetFramebuffer);
    std::vector<GLenum> buffers;
    // The loop covers the empty slots as well and attaches 0 to them, which removes a texture left
    // from an earlier set of targets.
    for (uint32_t index = 0; index < m_caps.numSimultaneousRTs; ++index)
    {
        const PlatformGLSurface* target =
            index < m_renderTargets.size() ? m_renderTargets[index].get() : nullptr;
        const bool level = target != nullptr && target->GetKind() == PlatformGLSurface::Kind::TextureLevel;
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + index, GL_TEXTURE_2D,
                               level ? target->GetTexture()->GetName() : 0,
                               level ? static_cast<GLint>(target->GetLevel()) : 0);
        // An empty slot keeps its place as GL_NONE, so that shader output n still reaches slot n.
        // Targets in slots 0 and 2 of four give attachment 0, none, attachment 2, none.
        buffers.push_back(level ? GL_COLOR_ATTACHMENT0 + index : GL_NONE);
    }
    glDrawBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    // A surface that is not a renderbuffer cannot be attached here; the texture is then drawn
    // without a depth attachment.
    const GLuint depth = m_depthStencil && m_depthStencil->GetKind() == PlatformGLSurface::Kind::Renderbuffer
                             ? m_depthStencil->GetRenderbuffer()
                             : 0;
    const bool stencil = depth != 0 && PlatformHasStencil(m_depthStencil->GetFormat());
    // The combined attachment is cleared first. Changing from a format with stencil to one without
    // sets the depth point alone, and the old stencil would otherwise stay attached.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth);
}

// Slot 0 takes the back buffer or a level of a render-target texture and cannot be empty; the
// other slots take such a level or null. A refused call leaves the slots as they were.
PlatformResult PlatformGLGraphicsDevice::SetRenderTarget(uint32_t index,
                                                         std::shared_ptr<PlatformGraphicsSurface> surface)
{
    PlatformGLSurface* gl = AsGL(surface);
    const bool level = gl != nullptr && gl->GetKind() == PlatformGLSurface::Kind::TextureLevel &&
                       (gl->GetTexture()->GetUsage() & PlatformUsageRenderTarget) != 0;
    // The window's back buffer draws alone: it cannot share a framebuffer with textures.
    const bool usable = index == 0 ? level || (surface && surface == m_backBuffer) : !surface || level;
    if (index >= m_renderTargets.size() || !usable)
        return PlatformResultInvalidCall;
    // The slot has to be filled before BindTargets and ApplyViewport, which both read it to learn
    // where drawing goes.
    m_renderTargets[index] = surface ? std::static_pointer_cast<PlatformGLSurface>(surface) : nullptr;
    BindTargets();
    // A new main target resets the viewport and the scissor rectangle to its full size. The
    // surface is not null here, because the test above refuses null for slot 0.
    if (index == 0)
    {
        m_state.SetViewport(PlatformViewport{0, 0, surface->GetWidth(), surface->GetHeight(), 0.0f, 1.0f});
        m_state.SetScissorRect(PlatformRect{0, 0, static_cast<int32_t>(surface->GetWidth()),
                                            static_cast<int32_t>(surface->GetHeight())});
        ApplyViewport();
    }
    return PlatformResultOk;
}

std::shared_ptr<PlatformGraphicsSurface> PlatformGLGraphicsDevice::GetDepthStencilSurface()
{
    return m_depthStencil;
}

// Null turns depth off. Otherwise the surface must be this device's and either the automatic depth
// buffer or a renderbuffer. BindTargets then attaches it if a texture is being drawn into.
PlatformResult
PlatformGLGraphicsDevice::SetDepthStencilSurface(std::shared_ptr<PlatformGraphicsSurface> surface)
{
    PlatformGLSurface* gl = AsGL(surface);
    if (surface &&
        (gl == nullptr || (surface != m_autoDepth && gl->GetKind() != PlatformGLSurface::Kind::Renderbuffer)))
        return PlatformResultInvalidCall;
    m_depthStencil = surface ? std::static_pointer_cast<PlatformGLSurface>(surface) : nullptr;
    BindTargets();
    return PlatformResultOk;
}

// The three texture creators end here. The description is checked against the caps before an
// OpenGL texture is made, and out is written only on success.
PlatformResult PlatformGLGraphicsDevice::MakeTexture(const PlatformTextureDescription& description,
                                                     std::shared_ptr<PlatformGraphicsTexture>& out)
{
    PlatformResult result = PlatformCheckTextureDescription(description, m_caps);
    if (!PlatformSucceeded(result))
        return result;
    std::shared_ptr<PlatformGLTexture> texture;
    result = PlatformGLTexture::Create(this, m_alive, description, texture);
    if (!PlatformSucceeded(result))
        return result;
    // Only textures of the default pool are remembered, so they alone among textures make
    // HoldsOutsideReferences refuse a reset.
    if (description.pool == PlatformPool::Default)
    {
        std::erase_if(m_deviceMemory, [](const auto& entry) { return entry.expired(); });
        // A weak entry that does not keep the texture alive. It has to be taken before the move
        // below, which empties the pointer.
        m_deviceMemory.push_back(texture);
    }
    out = std::move(texture);
    return PlatformResultOk;
}

PlatformResult PlatformGLGraphicsDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                                       uint32_t usage, PlatformFormat format,
                                                       PlatformPool pool,
                                                       std::shared_ptr<PlatformGraphicsTexture>& out)
{
    return MakeTexture({PlatformTextureKind::Texture2D, width, height, 1, levels, usage, format, pool}, out);
}

// A cube face is square, so the one edge length serves as width and height; the depth is 1 as for
// a flat texture.
PlatformResult PlatformGLGraphicsDevice::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage,
                                                           PlatformFormat format, PlatformPool pool,
                                                           std::shared_ptr<PlatformGraphicsTexture>& out)
{
    return MakeTexture({PlatformTextureKind::Cube, edge, edge, 1, levels, usage, format, pool}, out);
}

PlatformResult PlatformGLGraphicsDevice::CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth,
                                                             uint32_t levels, uint32_t usage,
                                                             PlatformFormat format, PlatformPool pool,
                                                             std::shared_ptr<PlatformGraphicsTexture>& out)
{
    return MakeTexture({PlatformTextureKind::Volume, width, height, depth, levels, usage, format, pool}, out);
}

// The surface lives in memory and has no OpenGL storage, so it is not listed with the device
// memory and does not hold up a reset. The size is still held to the texture limits. The counter
// gives each surface a name of its own.
PlatformResult
PlatformGLGraphicsDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, PlatformFormat format,
                                                      PlatformPool pool,
                                                      std::shared_ptr<PlatformGraphicsSurface>& out)
{
    if (width == 0 || height == 0 || width > m_caps.maxTextureWidth || height > m_caps.maxTextureHeight ||
        !PlatformIsTextureFormat(format))
        return PlatformResultInvalidCall;
    out = PlatformGLSurface::MakeMemory(this, "plain surface " + std::to_string(++m_lastPlainSurface), width,
                                        height, format, 4, pool == PlatformPool::SystemMemory);
    return PlatformResultOk;
}

// Copies a system-memory texture into a default-pool texture of the same kind, format and size.
// Both must belong to this device and neither may be locked, since a lock means the caller may
// still be writing.
PlatformResult
PlatformGLGraphicsDevice::UpdateTexture(const std::shared_ptr<PlatformGraphicsTexture>& source,
                                        const std::shared_ptr<PlatformGraphicsTexture>& destination)
{
    // The casts give null for a null texture and for one of another class, and the condition below
    // tests for that before it asks anything else.
    const auto* from = dynamic_cast<const PlatformGLTexture*>(source.get());
    const auto* to = dynamic_cast<const PlatformGLTexture*>(destination.get());
    if (from == nullptr || to == nullptr || from->GetOwner() != this || to->GetOwner() != this ||
        from->GetPool() != PlatformPool::SystemMemory || to->GetPool() != PlatformPool::Default ||
        from->GetKind() != to->GetKind() || from->GetFormat() != to->GetFormat() ||
        from->GetWidth() != to->GetWidth() || from->GetHeight() != to->GetHeight() ||
        from->GetDepth() != to->GetDepth() || from->IsLocked() || to->IsLocked())
        return PlatformResultInvalidCall;
    const uint32_t faces = from->GetKind() == PlatformTextureKind::Cube ? PlatformCubeFaceCount : 1;
    // The base sizes are equal, so level n has the same size on both sides and the shorter chain
    // sets the end: 8 levels into 5 copies levels 0 to 4.
    const uint32_t levels = std::min(from->GetLevelCount(), to->GetLevelCount());
    for (uint32_t face = 0; face < faces; ++face)
        for (uint32_t level = 0; level < levels; ++level)
            to->Upload(face, level, *from->GetMemory(face, level));
    return PlatformResultOk;
}

// Null empties the stage. A texture of another class or device is refused, and so is one in system
// memory, which has to reach the device through UpdateTexture.
PlatformResult PlatformGLGraphicsDevice::SetTexture(uint32_t stage,
                                                    std::shared_ptr<PlatformGraphicsTexture> texture)
{
    auto gl = std::dynamic_pointer_cast<PlatformGLTexture>(texture);
    if (stage >= m_stages.size() ||
        (texture && (!gl || gl->GetOwner() != this || gl->GetPool() == PlatformPool::SystemMemory)))
        return PlatformResultInvalidCall;
    glActiveTexture(GL_TEXTURE0 + stage);
    // A texture unit has a separate binding for each target, so putting a cube where a 2-D texture
    // was would leave the 2-D one bound. The old target is emptied first.
    if (m_stages[stage])
        glBindTexture(m_stages[stage]->GetTarget(), 0);
    if (gl)
        glBindTexture(gl->GetTarget(), gl->GetName());
    // Unit 0 is left active, as the gamma pass does too, so code that binds a texture without
    // choosing a unit does not land on this stage.
    glActiveTexture(GL_TEXTURE0);
    // Replacing the reference comes last: if it was the final one, the old texture is destroyed
    // after it has been unbound.
    m_stages[stage] = std::move(gl);
    return PlatformResultOk;
}

std::shared_ptr<PlatformGraphicsTexture> PlatformGLGraphicsDevice::GetTexture(uint32_t stage) const
{
    return stage < m_stages.size() ? m_stages[stage] : nullptr;
}

// Makes a renderbuffer surface for SetDepthStencilSurface. It is entered in the device memory, so
// a reset is refused while the caller keeps it.
PlatformResult
PlatformGLGraphicsDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, PlatformFormat format,
                                                    std::shared_ptr<PlatformGraphicsSurface>& out)
{
    if (width == 0 || height == 0 || width > m_caps.maxTextureWidth || height > m_caps.maxTextureHeight ||
        !PlatformIsDepthFormat(format))
        return PlatformResultInvalidCall;
    std::shared_ptr<PlatformGLSurface> surface = PlatformGLSurface::MakeRenderbuffer(
        this, m_alive, "depth surface " + std::to_string(++m_lastRenderbuffer), width, height, format);
    std::erase_if(m_deviceMemory, [](const auto& entry) { return entry.expired(); });
    m_deviceMemory.push_back(surface);
    out = std::move(surface);
    return PlatformResultOk;
}

// The query gets the shared flag, not the device, and so can tell by itself whether the context is
// still there.
PlatformResult PlatformGLGraphicsDevice::CreateEventQuery(std::unique_ptr<PlatformGraphicsQuery>& out)
{
    out = std::make_unique<PlatformGLQuery>(m_alive);
    return PlatformResultOk;
}

// Reads from whichever framebuffer and read buffer the caller has bound, starting at its lower
// left corner. bottomUp only tells the image how its rows run; no rows are moved here.
void PlatformGLGraphicsDevice::ReadPixels(uint32_t width, uint32_t height, bool bottomUp, bool opaque,
                                          PlatformImage& out) const
{
    PlatformImage image(width, height, PlatformPixelFormat::BGRA8, bottomUp);
    // A pixel is 4 bytes, so rows meet an alignment of 4 at any width without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, static_cast<GLsizei>(image.GetWidth()), static_cast<GLsizei>(image.GetHeight()),
                 GL_BGRA, GL_UNSIGNED_BYTE, image.GetData());
    // The alpha is byte 3 of each pixel, so the loop touches bytes 3, 7, 11 and so on.
    if (opaque)
        for (size_t alpha = 3; alpha < image.GetSize(); alpha += 4)
            image.GetData()[alpha] = 0xFF;
    out = std::move(image);
}

// The way to the pixels depends on the surface: the back buffer is read from framebuffer 0, a
// memory surface converts itself, and a level of a render-target texture is attached to the read
// framebuffer. Other surfaces are refused.
PlatformResult PlatformGLGraphicsDevice::ReadSurface(const std::shared_ptr<PlatformGraphicsSurface>& surface,
                                                     PlatformImage& out)
{
    const PlatformGLSurface* gl = AsGL(surface);
    if (gl == nullptr)
        return PlatformResultInvalidCall;
    if (surface == m_backBuffer)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        // The window's framebuffer has no alpha: what it shows is opaque.
        ReadPixels(m_params.backBufferWidth, m_params.backBufferHeight, true, true, out);
        // Reading has changed the read binding, so the device's own targets are bound again before
        // returning.
        BindTargets();
        return PlatformResultOk;
    }
    // No framebuffer is involved for a memory surface, so there is no binding to put back.
    if (gl->GetKind() == PlatformGLSurface::Kind::Memory)
        return gl->GetMemory()->ToImage(out) ? PlatformResultOk : PlatformResultInvalidCall;
    if (gl->GetKind() != PlatformGLSurface::Kind::TextureLevel ||
        (gl->GetTexture()->GetUsage() & PlatformUsageRenderTarget) == 0)
        return PlatformResultInvalidCall;
    if (m_readFramebuffer == 0)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        m_readFramebuffer = framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           gl->GetTexture()->GetName(), static_cast<GLint>(gl->GetLevel()));
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Drawn upside down: row 0 is the top row.
    ReadPixels(gl->GetWidth(), gl->GetHeight(), false, gl->GetFormat() != PlatformFormat::A8R8G8B8, out);
    // Detached for the same reason as in PresentSwapChain: the framebuffer must not hold on to a
    // texture that its owner may release.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    BindTargets();
    return PlatformResultOk;
}

// Gives the frame of the last Present from the copy, not what has been drawn since. Before the
// first Present after a creation or reset it is black.
PlatformResult PlatformGLGraphicsDevice::GetFrontBufferData(PlatformImage& out)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frontFramebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    ReadPixels(m_params.backBufferWidth, m_params.backBufferHeight, true, true, out);
    BindTargets();
    return PlatformResultOk;
}

// A viewport that does not fit the target in slot 0 is refused and the old one stays. A good one
// is sent to OpenGL at once, as Clear and later draws work with it.
PlatformResult PlatformGLGraphicsDevice::SetViewport(const PlatformViewport& viewport)
{
    if (!PlatformViewportFits(viewport, GetRenderTarget(0).get()))
        return PlatformResultInvalidCall;
    m_state.SetViewport(viewport);
    ApplyViewport();
    return PlatformResultOk;
}

PlatformResult PlatformGLGraphicsDevice::SetScissorRect(const PlatformRect& rect)
{
    // Crossed edges are refused, but a rectangle of no width or height passes and clips away
    // whatever is drawn under it.
    if (rect.right < rect.left || rect.bottom < rect.top)
        return PlatformResultInvalidCall;
    // Stored only; ApplyRenderStates sends it with the next draw if the scissor test is on,
    // because the row conversion needs the target of that moment.
    m_state.SetScissorRect(rect);
    return PlatformResultOk;
}

// The state block keeps the value and decides whether the number is valid. OpenGL hears of it when
// ApplyRenderStates runs for the next draw, so setting a state several times between draws costs
// no OpenGL calls.
PlatformResult PlatformGLGraphicsDevice::SetRenderState(PlatformRenderState state, uint32_t value)
{
    return m_state.SetRenderState(static_cast<uint32_t>(state), value) ? PlatformResultOk
                                                                       : PlatformResultInvalidCall;
}

PlatformResult PlatformGLGraphicsDevice::SetClipPlane(uint32_t index, const std::array<float, 4>& plane)
{
    return m_state.SetClipPlane(index, plane) ? PlatformResultOk : PlatformResultInvalidCall;
}

// The matrix is stored and reaches the shader as a uniform when the pipeline prepares a draw.
PlatformResult PlatformGLGraphicsDevice::SetTransform(PlatformTransformState state,
                                                      const PlatformMatrix& matrix)
{
    return m_state.SetTransform(state, matrix) ? PlatformResultOk : PlatformResultInvalidCall;
}

PlatformResult
PlatformGLGraphicsDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                             std::shared_ptr<PlatformGraphicsVertexBuffer>& out)
{
    // Dynamic and write-only are the usages accepted; one other bit is enough to refuse the
    // request.
    if (length == 0 || (usage & ~(PlatformUsageDynamic | PlatformUsageWriteOnly)) != 0)
        return PlatformResultInvalidCall;
    auto buffer = std::make_shared<PlatformGLVertexBuffer>(this, m_alive, length, usage, fvf);
    std::erase_if(m_vertexBuffers, [](const auto& entry) { return entry.expired(); });
    // Vertex buffers are listed whatever their usage, so one still held by the caller makes Reset
    // fail.
    m_vertexBuffers.push_back(buffer);
    out = std::move(buffer);
    return PlatformResultOk;
}

// Null empties the stream. Binding to OpenGL is left to BindVertices, which needs the vertex
// elements of the draw to know how to read the buffer.
PlatformResult PlatformGLGraphicsDevice::SetStreamSource(uint32_t stream,
                                                         std::shared_ptr<PlatformGraphicsVertexBuffer> buffer,
                                                         uint32_t offset, uint32_t stride)
{
    const auto* gl = dynamic_cast<const PlatformGLVertexBuffer*>(buffer.get());
    // The stream limit comes from the caps. A buffer of another class or device is refused, and
    // this is what makes it right to treat stream buffers as this device's own later.
    if ((buffer && (gl == nullptr || gl->GetOwner() != this)) || stream >= m_caps.maxStreams)
        return PlatformResultInvalidCall;
    m_state.SetStream(stream, std::move(buffer), offset, stride);
    return PlatformResultOk;
}

// A vertex format and a vertex declaration exclude each other. DrawFits and PrepareDraw prefer a
// declaration, so an old one left in place would hide the format set here.
PlatformResult PlatformGLGraphicsDevice::SetFVF(uint32_t fvf)
{
    m_state.SetFVF(fvf);
    m_shaderState.SetVertexDeclaration(nullptr);
    return PlatformResultOk;
}

// Sends the stored render states in full before each draw. Clear and the blits change some of the
// same OpenGL settings, and this is what lets them do so without putting back the old values.
void PlatformGLGraphicsDevice::ApplyRenderStates() const
{
    using RS = PlatformRenderState;
    // Without a depth surface the depth test, depth writes and stencil test are switched off,
    // whatever the states ask for.
    const bool depth = m_depthStencil != nullptr;
    if (depth && m_state.GetRenderState(RS::ZEnable) != 0)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(CompareFunction(m_state.GetRenderState(RS::ZFunc)));
    }
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(depth && m_state.GetRenderState(RS::ZWriteEnable) != 0 ? GL_TRUE : GL_FALSE);

    // Triangles that run clockwise on the screen face front; the cull mode names the winding culled.
    // Drawing upside down into a texture turns every winding round.
    const bool flipped = IsDrawingIntoTexture();
    // OpenGL removes back faces here, so the front is set to the winding that must stay. Culling
    // clockwise in the window makes counter-clockwise the front; in a texture, where the picture
    // is mirrored top to bottom, the same request makes clockwise the front.
    switch (m_state.GetRenderState(RS::CullMode))
    {
    case PlatformCullCW:
        glEnable(GL_CULL_FACE);
        glFrontFace(flipped ? GL_CW : GL_CCW);
        glCullFace(GL_BACK);
        break;
    case PlatformCullCCW:
        glEnable(GL_CULL_FACE);
        glFrontFace(flipped ? GL_CCW : GL_CW);
        glCullFace(GL_BACK);
        break;
    // An unknown mode is treated like no culling, so both sides are drawn.
    default:
        glDisable(GL_CULL_FACE);
        break;
    }
    const uint32_t fill = m_state.GetRenderState(RS::FillMode);
    glPolygonMode(GL_FRONT_AND_BACK, fill == PlatformFillPoint       ? GL_POINT
                                     : fill == PlatformFillWireframe ? GL_LINE
                                                                     : GL_FILL);
    if (m_state.GetRenderState(RS::ScissorTestEnable) != 0)
    {
        // Rows count from the bottom of the window, as for the viewport.
        const PlatformRect& rect = m_state.GetScissorRect();
        glEnable(GL_SCISSOR_TEST);
        // In a window 600 rows high, a rectangle from top 100 to bottom 300 starts at row 600 -
        // 300 = 300 and is 200 high.
        glScissor(rect.left,
                  IsDrawingIntoTexture() ? rect.top : static_cast<GLint>(GetTargetHeight()) - rect.bottom,
                  rect.right - rect.left, rect.bottom - rect.top);
    }
    else
        glDisable(GL_SCISSOR_TEST);
    // The stencil test needs a stencil buffer; without one every fragment passes, as with the test off.
    if (depth && PlatformHasStencil(m_depthStencil->GetFormat()) && m_state.GetRenderState(RS::StencilEnable) != 0)
    {
        glEnable(GL_STENCIL_TEST);
        // The reference is cut to 8 bits, the same width that Clear uses for the stencil value.
        glStencilFunc(CompareFunction(m_state.GetRenderState(RS::StencilFunc)),
                      static_cast<GLint>(m_state.GetRenderState(RS::StencilRef) & 0xFF),
                      m_state.GetRenderState(RS::StencilMask));
        glStencilMask(m_state.GetRenderState(RS::StencilWriteMask));
        glStencilOp(StencilOperation(m_state.GetRenderState(RS::StencilFail)),
                    StencilOperation(m_state.GetRenderState(RS::StencilZFail)),
                    StencilOperation(m_state.GetRenderState(RS::StencilPass)));
    }
    else
        glDisable(GL_STENCIL_TEST);
    const uint32_t writes = m_state.GetRenderState(RS::ColourWriteEnable);
    // Bits 1, 2, 4 and 8 stand for red, green, blue and alpha: the value 7 writes colour and keeps
    // the target's alpha, and 0 writes no colour at all.
    glColorMask((writes & 1) != 0, (writes & 2) != 0, (writes & 4) != 0, (writes & 8) != 0);

    if (m_state.GetRenderState(RS::AlphaBlendEnable) != 0)
    {
        glEnable(GL_BLEND);
        const GLenum source = BlendFactor(m_state.GetRenderState(RS::SrcBlend));
        const GLenum destination = BlendFactor(m_state.GetRenderState(RS::DestBlend));
        const GLenum equation = BlendEquation(m_state.GetRenderState(RS::BlendOp));
        // With the separate switch off, the colour factors and equation serve alpha too, and the
        // stored alpha settings have no effect.
        if (m_state.GetRenderState(RS::SeparateAlphaBlendEnable) != 0)
        {
            glBlendFuncSeparate(source, destination, BlendFactor(m_state.GetRenderState(RS::SrcBlendAlpha)),
                                BlendFactor(m_state.GetRenderState(RS::DestBlendAlpha)));
            glBlendEquationSeparate(equation, BlendEquation(m_state.GetRenderState(RS::BlendOpAlpha)));
        }
        else
        {
            glBlendFunc(source, destination);
            glBlendEquation(equation);
        }
        // The constant colour matters just to factors that name it, and is sent with each blended
        // draw so that a changed state cannot be overlooked.
        float factor[4];
        ColourChannels(m_state.GetRenderState(RS::BlendFactor), factor);
        glBlendColor(factor[0], factor[1], factor[2], factor[3]);
    }
    else
        glDisable(GL_BLEND);
}

// Nothing reaches OpenGL unless a scene is open and the bound streams hold the vertices asked for.
// PrepareDraw stands last in the condition because it changes OpenGL state, while the tests before
// it only look.
PlatformResult PlatformGLGraphicsDevice::DrawPrimitive(PlatformPrimitiveType type, uint32_t startVertex,
                                                       uint32_t primCount)
{
    if (!m_inScene || !DrawFits(type, startVertex, primCount) || !PrepareDraw())
        return PlatformResultInvalidCall;
    // OpenGL wants vertices where the caller counts primitives: two triangles are 6 vertices as a
    // list and 4 as a strip.
    glDrawArrays(PrimitiveMode(type), static_cast<GLint>(startVertex),
                 static_cast<GLsizei>(PlatformPrimitiveVertexCount(type, primCount)));
    EndDraw();
    return PlatformResultOk;
}

// ---- Index buffers and indexed drawing

PlatformResult PlatformGLGraphicsDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format,
                                                           std::shared_ptr<PlatformGraphicsIndexBuffer>& out)
{
    // Length, usage and format are judged together by one shared rule before a buffer is made.
    if (!PlatformIndexBufferRequestValid(length, usage, format))
        return PlatformResultInvalidCall;
    auto buffer = std::make_shared<PlatformGLIndexBuffer>(this, m_alive, length, usage, format);
    std::erase_if(m_indexBuffers, [](const auto& entry) { return entry.expired(); });
    // Listed weakly like the vertex buffers, for the check in Reset.
    m_indexBuffers.push_back(buffer);
    out = std::move(buffer);
    return PlatformResultOk;
}

// Null removes the index buffer, after which indexed draws are refused. The buffer is bound to
// OpenGL only when a draw uses it.
PlatformResult PlatformGLGraphicsDevice::SetIndices(std::shared_ptr<PlatformGraphicsIndexBuffer> buffer)
{
    const auto* gl = dynamic_cast<const PlatformGLIndexBuffer*>(buffer.get());
    if (buffer && (gl == nullptr || gl->GetOwner() != this))
        return PlatformResultInvalidCall;
    m_state.SetIndices(std::move(buffer));
    return PlatformResultOk;
}

PlatformResult PlatformGLGraphicsDevice::DrawIndexedPrimitive(const PlatformIndexedDraw& draw)
{
    // The static cast holds because SetIndices lets in no other class of buffer. Null stays null
    // and is caught below.
    const auto* indices = static_cast<const PlatformGLIndexBuffer*>(m_state.GetIndices().get());
    // Filled by PlatformIndexedDrawFits, and read by the DrawFits test after it; the left-to-right
    // order of the condition is needed for that.
    uint32_t first = 0;
    // The vertices the indices name are checked as a draw of as many points.
    if (!m_inScene || indices == nullptr || !PlatformIndexedDrawFits(indices->GetBytes(), draw, first) ||
        !DrawFits(PlatformPrimitiveType::PointList, first, draw.numVertices) ||
        !PrepareDraw())
        return PlatformResultInvalidCall;
    // The vertex array keeps its index buffer: bound after the vertex array is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->GetName());
    // The indices are 16-bit, so the start is given in bytes as twice the index: start 300 is byte
    // 600. It is widened to pointer size before the multiplication. OpenGL adds the base vertex to
    // each index after reading it.
    glDrawElementsBaseVertex(PrimitiveMode(draw.type),
                             static_cast<GLsizei>(PlatformPrimitiveVertexCount(draw.type, draw.primCount)),
                             GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(uintptr_t{draw.startIndex} * 2),
                             draw.baseVertex);
    EndDraw();
    return PlatformResultOk;
}

void PlatformGLGraphicsDevice::EndDraw() const
{
    // The scissor clips draws only: clears, and the blit that presents the frame, reach the whole target.
    glDisable(GL_SCISSOR_TEST);
}

// Checks the vertex range against the bound streams, by the declaration when one is set and by the
// vertex format otherwise. PrepareDraw makes the same choice, so the check and the draw agree on
// the layout.
bool PlatformGLGraphicsDevice::DrawFits(PlatformPrimitiveType type, uint32_t startVertex,
                                        uint32_t primCount) const
{
    const std::shared_ptr<PlatformGraphicsVertexDeclaration>& declaration =
        m_shaderState.GetVertexDeclaration();
    return declaration ? PlatformDeclarationDrawFits(*declaration, m_state, type, startVertex, primCount)
                       : PlatformDrawFits(m_state, type, startVertex, primCount);
}

// Brings OpenGL to the state of the next draw: it finds the program and its uniforms, then sends
// the render states, then the vertex inputs. False means that the two programs do not link; the
// reason goes to the debug output and the caller must not draw.
bool PlatformGLGraphicsDevice::PrepareDraw()
{
    // Starts as zeros, which stand for a stage without a texture. The kinds decide the sampler
    // types that the stage program declares, so a change of kind leads to another program.
    PlatformGLDrawPipeline::StageTextures textures{};
    for (uint32_t stage = 0; stage < textures.size() && stage < m_stages.size(); ++stage)
        if (m_stages[stage])
            switch (m_stages[stage]->GetKind())
            {
            case PlatformTextureKind::Texture2D:
                textures[stage] = '2';
                break;
            case PlatformTextureKind::Cube:
                textures[stage] = 'C';
                break;
            default:
                textures[stage] = '3';
                break;
            }
    // A declaration wins over the vertex format. Either way the rest of the method works with one
    // list of elements.
    const std::shared_ptr<PlatformGraphicsVertexDeclaration>& declaration =
        m_shaderState.GetVertexDeclaration();
    const std::vector<PlatformVertexElement> elements =
        declaration ? declaration->GetElements() : PlatformFVFElements(m_state.GetFVF());
    // One element with a transformed position is enough to treat the vertices as screen pixels,
    // which bypasses the transforms in the fixed vertex program.
    const bool screenPositions = std::any_of(elements.begin(), elements.end(),
                                             [](const PlatformVertexElement& element)
                                             { return element.usage == PlatformDeclUsage::PositionT; });
    std::string error;
    // The flip follows from the target in slot 0. The program still belongs to the pipeline, so
    // the pointer is for this draw and not to be kept.
    const PlatformGLShaderProgram* program =
        m_pipeline->Prepare(m_shaderState, m_state, textures, IsDrawingIntoTexture(), screenPositions, error);
    if (program == nullptr)
    {
        PlatformDebugOutput("Graphics device: the programs of a draw do not link: " + error);
        return false;
    }
    ApplyRenderStates();
    // The vertex array stores the input bindings, so it has to be bound before BindVertices sets
    // them.
    glBindVertexArray(m_vertexArray);
    m_pipeline->BindVertices(*program, elements, m_state);
    return true;
}

// Made at the first request and kept as long as the device, so the reference returned is good
// while the device lives.
PlatformShaderCompiler& PlatformGLGraphicsDevice::GetShaderCompiler()
{
    if (!m_compiler)
        m_compiler = std::make_unique<PlatformGLShaderCompiler>();
    return *m_compiler;
}

// Stored until the next draw. Where no pixel program is set, a changed stage state can change the
// text of the stage program and so lead to another linked program.
PlatformResult PlatformGLGraphicsDevice::SetTextureStageState(uint32_t stage, PlatformTextureStageState type,
                                                              uint32_t value)
{
    return m_shaderState.SetTextureStageState(stage, static_cast<uint32_t>(type), value)
               ? PlatformResultOk
               : PlatformResultInvalidCall;
}

// Stored here; the pipeline compares the values with those each sampler object was last given and
// sends the ones that differ.
PlatformResult PlatformGLGraphicsDevice::SetSamplerState(uint32_t sampler, PlatformSamplerState type,
                                                         uint32_t value)
{
    return m_shaderState.SetSamplerState(sampler, static_cast<uint32_t>(type), value)
               ? PlatformResultOk
               : PlatformResultInvalidCall;
}

PlatformResult
PlatformGLGraphicsDevice::CreateVertexDeclaration(const std::vector<PlatformVertexElement>& elements,
                                                  std::shared_ptr<PlatformGraphicsVertexDeclaration>& out)
{
    // Check answers with a text, and an empty one means that the elements are in order.
    if (!PlatformGraphicsVertexDeclaration::Check(elements).empty())
        return PlatformResultInvalidCall;
    out = std::make_shared<PlatformGraphicsVertexDeclaration>(this, elements);
    return PlatformResultOk;
}

// Setting a declaration clears the vertex format, the other half of the rule in SetFVF. Null takes
// the declaration away and leaves the format as it is.
PlatformResult
PlatformGLGraphicsDevice::SetVertexDeclaration(std::shared_ptr<PlatformGraphicsVertexDeclaration> declaration)
{
    if (declaration && declaration->GetOwner() != this)
        return PlatformResultInvalidCall;
    if (declaration)
        m_state.SetFVF(0);
    m_shaderState.SetVertexDeclaration(std::move(declaration));
    return PlatformResultOk;
}

// Turns shader code into GLSL and compiles that once as a test, so that a bad program fails here
// with its message and not at the first draw. Linking has to wait for a draw, when the other half
// of the pair is known.
PlatformResult PlatformGLGraphicsDevice::CreateShader(PlatformShaderKind kind,
                                                      const std::vector<uint32_t>& code,
                                                      std::shared_ptr<PlatformGraphicsShader>& out)
{
    PlatformGLShaderTranslation translation;
    std::string error;
    if (!PlatformGLShaderTranslation::Translate(kind, code, translation, error))
    {
        PlatformDebugOutput("Graphics device: a program cannot be made: " + error);
        return PlatformResultInvalidCall;
    }
    error = PlatformGLProgram::CheckShader(kind == PlatformShaderKind::Vertex ? GL_VERTEX_SHADER
                                                                              : GL_FRAGMENT_SHADER,
                                           translation.source.c_str());
    if (!error.empty())
    {
        PlatformDebugOutput("Graphics device: a program's translation does not compile: " + error);
        return PlatformResultInvalidCall;
    }
    // The number is what the pipeline knows a program by in its map of linked pairs, where 0 means
    // the fixed vertex side. Numbers therefore must not be given out twice within a device.
    out = std::make_shared<PlatformGLShader>(this, code, std::move(translation), ++m_lastShaderNumber);
    return PlatformResultOk;
}

PlatformResult PlatformGLGraphicsDevice::CreateVertexShader(const std::vector<uint32_t>& code,
                                                            std::shared_ptr<PlatformGraphicsShader>& out)
{
    return CreateShader(PlatformShaderKind::Vertex, code, out);
}

PlatformResult PlatformGLGraphicsDevice::CreatePixelShader(const std::vector<uint32_t>& code,
                                                           std::shared_ptr<PlatformGraphicsShader>& out)
{
    return CreateShader(PlatformShaderKind::Pixel, code, out);
}

// Null goes back to the device's own program for that side. A shader of the other kind is refused,
// which keeps a pixel program out of the vertex slot.
PlatformResult PlatformGLGraphicsDevice::SetShader(PlatformShaderKind kind,
                                                   std::shared_ptr<PlatformGraphicsShader> shader)
{
    if (shader && (shader->GetOwner() != this || shader->GetKind() != kind))
        return PlatformResultInvalidCall;
    m_shaderState.SetShader(kind, std::move(shader));
    return PlatformResultOk;
}

PlatformResult PlatformGLGraphicsDevice::SetVertexShader(std::shared_ptr<PlatformGraphicsShader> shader)
{
    return SetShader(PlatformShaderKind::Vertex, std::move(shader));
}

PlatformResult PlatformGLGraphicsDevice::SetPixelShader(std::shared_ptr<PlatformGraphicsShader> shader)
{
    return SetShader(PlatformShaderKind::Pixel, std::move(shader));
}

// Constants are kept by shader kind in the state block and sent as uniforms when a draw is
// prepared, so they outlast a change of program. The block decides whether the range from start
// with count registers is valid.
PlatformResult PlatformGLGraphicsDevice::SetVertexShaderConstantF(uint32_t start, const float* values,
                                                                  uint32_t count)
{
    return m_shaderState.SetConstantsF(PlatformShaderKind::Vertex, start, values, count)
               ? PlatformResultOk
               : PlatformResultInvalidCall;
}

PlatformResult PlatformGLGraphicsDevice::SetVertexShaderConstantI(uint32_t start, const int32_t* values,
                                                                  uint32_t count)
{
    return m_shaderState.SetConstantsI(PlatformShaderKind::Vertex, start, values, count)
               ? PlatformResultOk
               : PlatformResultInvalidCall;
}

// Booleans arrive as 32-bit integers, one for each register, and have registers apart from the
// float and integer ones.
PlatformResult PlatformGLGraphicsDevice::SetVertexShaderConstantB(uint32_t start, const int32_t* values,
                                                                  uint32_t count)
{
    return m_shaderState.SetConstantsB(PlatformShaderKind::Vertex, start, values, count)
               ? PlatformResultOk
               : PlatformResultInvalidCall;
}

// The same path as for the vertex side, with the pixel kind: setting register 0 here leaves vertex
// register 0 as it was.
PlatformResult PlatformGLGraphicsDevice::SetPixelShaderConstantF(uint32_t start, const float* values,
                                                                 uint32_t count)
{
    return m_shaderState.SetConstantsF(PlatformShaderKind::Pixel, start, values, count)
               ? PlatformResultOk
               : PlatformResultInvalidCall;
}

PlatformResult PlatformGLGraphicsDevice::SetPixelShaderConstantI(uint32_t start, const int32_t* values,
                                                                 uint32_t count)
{
    return m_shaderState.SetConstantsI(PlatformShaderKind::Pixel, start, values, count)
               ? PlatformResultOk
               : PlatformResultInvalidCall;
}

PlatformResult PlatformGLGraphicsDevice::SetPixelShaderConstantB(uint32_t start, const int32_t* values,
                                                                 uint32_t count)
{
    return m_shaderState.SetConstantsB(PlatformShaderKind::Pixel, start, values, count)
               ? PlatformResultOk
               : PlatformResultInvalidCall;
}
