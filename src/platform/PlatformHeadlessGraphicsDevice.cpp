// PlatformHeadlessGraphicsDevice: the in-memory device, its checks, its call log and its forced answers.
#include "platform/PlatformHeadlessGraphicsDevice.h"

#include "platform/PlatformGraphicsBufferMemory.h"
#include "platform/PlatformHeadlessTexture.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <utility>

namespace
{
using VertexMemory = PlatformGraphicsBufferMemory<PlatformGraphicsVertexBuffer>;
using IndexMemory = PlatformGraphicsBufferMemory<PlatformGraphicsIndexBuffer>;

// A buffer in memory that adds the bytes written at each Unlock to its device's upload count.
template <class Memory> class CountedMemory : public Memory
{
public:
    // kind is handed through to Memory: the vertex format code for vertex buffers, the index
    // format for index buffers. Both creating methods pass the same counter, so vertex and index
    // uploads add up in one number.
    CountedMemory(const void* owner, uint32_t length, uint32_t usage, uint32_t kind, std::shared_ptr<uint64_t> uploaded)
        : Memory(owner, length, usage, kind), m_uploaded(std::move(uploaded))
    {
    }

protected:
    // Adds the sizes of the ranges the base class reports as written; whether the old contents
    // were discarded makes no difference to the count.
    void Upload(const std::vector<PlatformBufferRange>& written, bool /*discarded*/) override
    {
        for (const PlatformBufferRange& range : written)
            *m_uploaded += range.size;
    }

private:
    // Shared ownership keeps the counter alive for a buffer that outlives its device.
    std::shared_ptr<uint64_t> m_uploaded;
};

std::string SizeText(uint32_t width, uint32_t height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// Prints the enumeration's number in decimal: A8R8G8B8 gives 21, DXT1 gives 827611204.
std::string FormatText(PlatformFormat format)
{
    return std::to_string(static_cast<uint32_t>(format));
}

// Weak entries do not keep their objects alive, but they stay in the list after the object is
// gone. The create methods call this before adding an entry, so the lists do not grow without end,
// and HoldsOutsideReferences calls it so that what is left is alive.
template <class T> void ForgetExpired(std::vector<std::weak_ptr<T>>& list)
{
    std::erase_if(list, [](const std::weak_ptr<T>& entry) { return entry.expired(); });
}

// Texels 0xAARRGGBB as the ramp shows them; alpha as it is.
void ShowThroughGammaRamp(std::vector<uint32_t>& texels, const PlatformGammaRamp& ramp)
{
    if (ramp.IsIdentity())
        return;
    // Red, green and blue are looked up separately and put back in their places; the casts to
    // uint8_t drop the higher channels. For 0x80FF4010 the lookups get FF, 40 and 10, and 80 stays
    // as alpha.
    for (uint32_t& texel : texels)
        texel = (texel & 0xFF000000u) |
                static_cast<uint32_t>(PlatformGammaRamp::Shown(ramp.red, static_cast<uint8_t>(texel >> 16))) << 16 |
                static_cast<uint32_t>(PlatformGammaRamp::Shown(ramp.green, static_cast<uint8_t>(texel >> 8))) << 8 |
                PlatformGammaRamp::Shown(ramp.blue, static_cast<uint8_t>(texel));
}

// A top-down BGRA8 picture of texels 0xAARRGGBB, row by row from the top.
PlatformImage TexelsToImage(const std::vector<uint32_t>& texels, uint32_t width, uint32_t height)
{
    // texels must hold width * height entries, since the loop runs over them and writes four bytes
    // for each without a bound of its own.
    PlatformImage image(width, height, PlatformPixelFormat::BGRA8);
    uint8_t* bytes = image.GetData();
    // Lowest byte first gives blue, green, red, alpha: 0x80FF4010 is written as 10 40 FF 80.
    for (const uint32_t texel : texels)
    {
        *bytes++ = static_cast<uint8_t>(texel);
        *bytes++ = static_cast<uint8_t>(texel >> 8);
        *bytes++ = static_cast<uint8_t>(texel >> 16);
        *bytes++ = static_cast<uint8_t>(texel >> 24);
    }
    return image;
}

// A program of the headless device: the code it was made from.
class HeadlessShader final : public PlatformGraphicsShader
{
public:
    HeadlessShader(const void* owner, PlatformShaderKind kind, std::vector<uint32_t> code)
        : PlatformGraphicsShader(owner, kind, std::move(code))
    {
    }
};

const char* SideName(PlatformShaderKind kind)
{
    return kind == PlatformShaderKind::Vertex ? "Vertex" : "Pixel";
}

// Puts a space before each value, so the result can follow a prefix such as " :" directly; a null
// pointer or a count of 0 gives an empty text. The count is in single values, not registers.
template <typename Value> std::string ValuesText(const Value* values, uint32_t count)
{
    std::string text;
    for (uint32_t index = 0; values != nullptr && index < count; ++index)
    {
        text += ' ';
        if constexpr (std::is_floating_point_v<Value>)
        {
            char number[32];
            std::snprintf(number, sizeof(number), "%g", static_cast<double>(values[index]));
            text += number;
        }
        else
            text += std::to_string(values[index]);
    }
    return text;
}
} // namespace

// An event query: answers False for the set number of polls after each Issue, then Ok.
class PlatformHeadlessGraphicsDevice::Query final : public PlatformGraphicsQuery
{
public:
    // Holds the state it shares with the device instead of the device itself, so a query can still
    // be polled after the device is gone.
    explicit Query(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    PlatformResult Issue() override
    {
        PlatformResult result = PlatformResultOk;
        // A forced failure leaves m_pending as it was, so an earlier Issue goes on counting down.
        if (m_shared->log.IsFailureForced(PlatformGraphicsCall::QueryIssue, result))
            return m_shared->log.Answer(PlatformGraphicsCall::QueryIssue, "QueryIssue", result);
        // The number of polls is taken at the time of Issue; a later change of pendingPolls takes
        // effect at the next Issue. With 2, the following three GetData calls on a working device
        // answer False, False and Ok, unless a failure is forced.
        m_pending = m_shared->pendingPolls;
        return m_shared->log.Answer(PlatformGraphicsCall::QueryIssue, "QueryIssue", PlatformResultOk);
    }

    PlatformResult GetData(bool flush) override
    {
        // flush shows in the log text and has no other effect here.
        const std::string text = flush ? "QueryGetData flush" : "QueryGetData";
        PlatformResult result = PlatformResultOk;
        if (m_shared->log.IsFailureForced(PlatformGraphicsCall::QueryGetData, result))
            return m_shared->log.Answer(PlatformGraphicsCall::QueryGetData, text, result);
        // The device's state comes before the countdown, so polls made while it is lost do not use
        // up m_pending. Lost and NotReset both answer DeviceLost.
        if (m_shared->level == CooperativeLevel::Error)
            result = PlatformResultDriverInternalError;
        else if (m_shared->level != CooperativeLevel::Ok)
            result = PlatformResultDeviceLost;
        else if (m_pending > 0)
        {
            --m_pending;
            result = PlatformResultFalse;
        }
        return m_shared->log.Answer(PlatformGraphicsCall::QueryGetData, text, result);
    }

private:
    std::shared_ptr<Shared> m_shared;
    // 0 before the first Issue, so a query that was never issued answers Ok on a working device.
    uint32_t m_pending = 0;
};

PlatformHeadlessGraphicsDevice::PlatformHeadlessGraphicsDevice(PlatformWindow& window,
                                                               const PlatformGraphicsCaps& caps)
    : m_window(window), m_caps(caps), m_shared(std::make_shared<Shared>())
{
    // MakeBuffers writes slot 0 of the render targets, so capabilities that name 0 targets are
    // raised to 1.
    m_caps.numSimultaneousRTs = std::max(m_caps.numSimultaneousRTs, 1u);
}

// Builds the device first, because ResolveParams is a member and needs the window the constructor
// stored. out is assigned after the parameters pass; on failure it keeps its old value and the
// half-made device is destroyed.
PlatformResult PlatformHeadlessGraphicsDevice::Create(PlatformWindow& window,
                                                      const PlatformPresentParams& params,
                                                      std::unique_ptr<PlatformHeadlessGraphicsDevice>& out,
                                                      const PlatformGraphicsCaps& caps)
{
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device(new PlatformHeadlessGraphicsDevice(window, caps));
    PlatformPresentParams resolved = params;
    if (!device->ResolveParams(resolved))
        return PlatformResultInvalidCall;
    device->MakeBuffers(resolved);
    out = std::move(device);
    return PlatformResultOk;
}

// Completes the parameters in place and tells whether a back buffer can be made from them. params
// may already carry the window's size when the answer is false; Reset uses that for its log text.
bool PlatformHeadlessGraphicsDevice::ResolveParams(PlatformPresentParams& params) const
{
    if (!m_window.Exists())
        return false;
    // One missing side replaces both: 800 x 0 in a window of 640 x 480 becomes 640 x 480, not 800
    // x 480.
    if (params.windowed && (params.backBufferWidth == 0 || params.backBufferHeight == 0))
    {
        int32_t width = 0;
        int32_t height = 0;
        m_window.GetClientSize(width, height);
        if (width <= 0 || height <= 0)
            return false;
        params.backBufferWidth = static_cast<uint32_t>(width);
        params.backBufferHeight = static_cast<uint32_t>(height);
    }
    // Catches a full-screen request with a side of 0, which the block above does not fill in.
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0 ||
        params.backBufferWidth > MaxBackBufferSide || params.backBufferHeight > MaxBackBufferSide)
        return false;
    // The 16-bit formats are refused here, as PlatformIsColourFormat knows R8G8B8, A8R8G8B8 and
    // X8R8G8B8.
    if (!PlatformIsColourFormat(params.backBufferFormat))
        return false;
    return params.depthStencilFormat == PlatformFormat::Unknown ||
           PlatformIsDepthFormat(params.depthStencilFormat);
}

// Gives the device the buffers and state it has right after creation, and serves both Create and
// Reset. The parameters must have passed ResolveParams, since sizes and formats are used as they
// come.
void PlatformHeadlessGraphicsDevice::MakeBuffers(const PlatformPresentParams& params)
{
    m_params = params;
    m_backBuffer = std::make_shared<PlatformHeadlessSurface>(
        this, "back buffer", params.backBufferWidth, params.backBufferHeight, params.backBufferFormat, true);
    // Dropped first, so that parameters without a depth format do not leave the previous depth
    // buffer in place.
    m_autoDepth = nullptr;
    if (params.depthStencilFormat != PlatformFormat::Unknown)
        m_autoDepth = std::make_shared<PlatformHeadlessSurface>(this, "depth buffer", params.backBufferWidth,
                                                                params.backBufferHeight,
                                                                params.depthStencilFormat, false);
    // The list has one slot for each target the capabilities allow; slot 0 starts with the back
    // buffer and the others empty.
    m_renderTargets.assign(m_caps.numSimultaneousRTs, nullptr);
    m_renderTargets[0] = m_backBuffer;
    // Both pointers name one surface for now. SetDepthStencilSurface moves m_depthStencil alone,
    // while m_autoDepth goes on holding the surface made with the back buffer.
    m_depthStencil = m_autoDepth;
    m_state.Restore(m_autoDepth != nullptr, params.backBufferWidth, params.backBufferHeight);
    m_shaderState.Restore();
    // The front picture starts as zeros until the first Present. The cast comes before the
    // product, so that it is computed as size_t.
    m_frontTexels.assign(static_cast<size_t>(params.backBufferWidth) * params.backBufferHeight, 0);
}

// Tells whether something still holds a resource that a reset must replace. It cannot tell holders
// apart, so the device's own bindings have to be released first, as Reset does; a bound vertex
// buffer or default-pool texture would otherwise count as held from outside.
bool PlatformHeadlessGraphicsDevice::HoldsOutsideReferences()
{
    ForgetExpired(m_textures);
    ForgetExpired(m_surfaces);
    ForgetExpired(m_vertexBuffers);
    ForgetExpired(m_indexBuffers);
    if (!m_textures.empty() || !m_surfaces.empty() || !m_vertexBuffers.empty() || !m_indexBuffers.empty())
        return true;
    // One reference is the member's own; more means another holder, such as a caller that kept the
    // result of GetRenderTarget. The null tests matter after a failed reset, which leaves both
    // pointers empty.
    return (m_backBuffer && m_backBuffer.use_count() > 1) || (m_autoDepth && m_autoDepth.use_count() > 1);
}

// Meant for a level other than Ok: with Ok it would answer DeviceLost. NotReset is reported as
// DeviceLost too; TestCooperativeLevel is the call that tells the two apart.
PlatformResult PlatformHeadlessGraphicsDevice::NotOkResult() const
{
    return m_shared->level == CooperativeLevel::Error ? PlatformResultDriverInternalError
                                                      : PlatformResultDeviceLost;
}

// Null for an empty pointer, for a surface of another class and for one of another device, so
// callers need one test for all three. The plain pointer is good as long as the caller's
// shared_ptr holds the surface.
PlatformHeadlessSurface*
PlatformHeadlessGraphicsDevice::AsHeadless(const std::shared_ptr<PlatformGraphicsSurface>& surface) const
{
    auto* headless = dynamic_cast<PlatformHeadlessSurface*>(surface.get());
    return headless != nullptr && headless->GetOwner() == this ? headless : nullptr;
}

std::string
PlatformHeadlessGraphicsDevice::LabelOf(const std::shared_ptr<PlatformGraphicsSurface>& surface) const
{
    return surface ? surface->GetLabel() : std::string("none");
}

PlatformResult PlatformHeadlessGraphicsDevice::TestCooperativeLevel()
{
    PlatformResult result = PlatformResultOk;
    if (!m_shared->log.IsFailureForced(PlatformGraphicsCall::TestCooperativeLevel, result))
    {
        // Reset is refused for Lost and Error, so NotReset is the answer a program has to wait for
        // after a loss.
        switch (m_shared->level)
        {
        case CooperativeLevel::Ok:
            result = PlatformResultOk;
            break;
        case CooperativeLevel::Lost:
            result = PlatformResultDeviceLost;
            break;
        case CooperativeLevel::NotReset:
            result = PlatformResultDeviceNotReset;
            break;
        case CooperativeLevel::Error:
            result = PlatformResultDriverInternalError;
            break;
        }
    }
    return m_shared->log.Answer(PlatformGraphicsCall::TestCooperativeLevel, "TestCooperativeLevel", result);
}

// Ends a reset that went wrong. The buffers and the bindings to them are let go, the scene is
// closed, and Present is refused until a later Reset succeeds.
PlatformResult PlatformHeadlessGraphicsDevice::FailReset(const std::string& text, PlatformResult result)
{
    m_backBuffer = nullptr;
    m_autoDepth = nullptr;
    std::fill(m_renderTargets.begin(), m_renderTargets.end(), nullptr);
    m_depthStencil = nullptr;
    m_inScene = false;
    // Present counts on a back buffer when the level is Ok, so Ok must not remain once the buffers
    // are dropped.
    if (m_shared->level == CooperativeLevel::Ok)
        m_shared->level = CooperativeLevel::NotReset;
    return m_shared->log.Answer(PlatformGraphicsCall::Reset, text, result);
}

PlatformResult PlatformHeadlessGraphicsDevice::Reset(const PlatformPresentParams& params)
{
    // A copy, because ResolveParams fills in the window's size and the caller's parameters are
    // const.
    PlatformPresentParams resolved = params;
    // Checked early so that the log text shows the resolved size, but acted on later: a lost
    // device and a forced failure take precedence over bad parameters.
    const bool valid = ResolveParams(resolved);
    const std::string text = "Reset " + SizeText(resolved.backBufferWidth, resolved.backBufferHeight);
    // A lost device cannot be reset at all; it stays as it was.
    if (m_shared->level == CooperativeLevel::Lost || m_shared->level == CooperativeLevel::Error)
        return m_shared->log.Answer(PlatformGraphicsCall::Reset, text, NotOkResult());
    PlatformResult result = PlatformResultOk;
    // A forced failure has the same consequences as a real one: the buffers are dropped and a
    // working device becomes NotReset.
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::Reset, result))
        return FailReset(text, result);
    if (!valid)
        return FailReset(text, PlatformResultInvalidCall);
    // The device's own hold on its targets and streams goes with the reset; anyone else's hold
    // blocks it.
    std::fill(m_renderTargets.begin(), m_renderTargets.end(), nullptr);
    m_depthStencil = nullptr;
    m_state.Restore(false, 0, 0);
    m_shaderState.Restore();
    // Textures bound to stages must go before the check below, since a bound texture of the
    // default pool would otherwise look like one the program kept.
    std::fill(m_stages.begin(), m_stages.end(), nullptr);
    // A default-pool texture the program kept ends the reset here with InvalidCall and level
    // NotReset. Once it is released, the next Reset can succeed.
    if (HoldsOutsideReferences())
        return FailReset(text, PlatformResultInvalidCall);
    MakeBuffers(resolved);
    m_inScene = false;
    m_shared->level = CooperativeLevel::Ok;
    return m_shared->log.Answer(PlatformGraphicsCall::Reset, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::Clear(const std::vector<PlatformRect>& rects, uint32_t flags,
                                                     uint32_t colour, float depth, uint32_t stencil)
{
    char buffer[96];
    // colour is printed as eight hexadecimal digits, the rest as plain numbers, e.g. "Clear flags
    // 3 colour FF0000FF depth 1 stencil 0".
    std::snprintf(buffer, sizeof buffer, "Clear flags %u colour %08X depth %g stencil %u", flags, colour,
                  static_cast<double>(depth), stencil);
    std::string text = buffer;
    if (!rects.empty())
        text += " rects " + std::to_string(rects.size());

    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::Clear, result))
        return m_shared->log.Answer(PlatformGraphicsCall::Clear, text, result);
    // Flags outside these three bits make the call invalid: 7 passes, 8 does not.
    const uint32_t all = PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil;
    const bool wantsDepth = (flags & PlatformClearZBuffer) != 0;
    const bool wantsStencil = (flags & PlatformClearStencil) != 0;
    // The order of the terms matters: a missing depth surface is caught before HoldsStencil is
    // called on it. Depth needs some depth surface, stencil one whose format has stencil bits.
    if (flags == 0 || (flags & ~all) != 0 || ((wantsDepth || wantsStencil) && !m_depthStencil) ||
        (wantsStencil && !m_depthStencil->HoldsStencil()))
        return m_shared->log.Answer(PlatformGraphicsCall::Clear, text, PlatformResultInvalidCall);
    // A device that is not Ok answers success but touches no texels.
    if (IsOk())
    {
        // Each surface is cleared where the rectangles cover the viewport, all the viewport without
        // rectangles.
        const PlatformViewport& viewport = m_state.GetViewport();
        // The viewport as corners, the form the rectangles have: x 10 and width 100 give left 10
        // and right 110.
        const PlatformRect view{static_cast<int32_t>(viewport.x), static_cast<int32_t>(viewport.y),
                                static_cast<int32_t>(viewport.x + viewport.width),
                                static_cast<int32_t>(viewport.y + viewport.height)};
        // Runs one fill over the parts to clear. A rectangle is cut to the viewport by taking the
        // larger left and top and the smaller right and bottom: 50 to 150 in a viewport of 0 to
        // 100 becomes 50 to 100.
        auto clearSurface = [&](PlatformHeadlessSurface& surface, auto fill)
        {
            if (rects.empty())
                fill(surface, view);
            for (const PlatformRect& rect : rects)
                fill(surface, PlatformRect{std::max(rect.left, view.left), std::max(rect.top, view.top),
                                           std::min(rect.right, view.right), std::min(rect.bottom, view.bottom)});
        };
        // Bound targets beyond slot 0 are cleared as well, through the same viewport.
        if ((flags & PlatformClearTarget) != 0)
            for (const std::shared_ptr<PlatformHeadlessSurface>& target : m_renderTargets)
                if (target)
                    clearSurface(*target, [&](PlatformHeadlessSurface& s, const PlatformRect& r)
                                 { s.FillColour(r, colour); });
        // m_depthStencil is not null here, as the flag check above refused the call otherwise.
        if (wantsDepth)
            clearSurface(*m_depthStencil,
                         [&](PlatformHeadlessSurface& s, const PlatformRect& r) { s.FillDepth(r, depth); });
        // The fill takes 8 bits, so a stencil value of 0x1FF is passed on as 0xFF.
        if (wantsStencil)
            clearSurface(*m_depthStencil, [&](PlatformHeadlessSurface& s, const PlatformRect& r)
                         { s.FillStencil(r, static_cast<uint8_t>(stencil & 0xFF)); });
    }
    return m_shared->log.Answer(PlatformGraphicsCall::Clear, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::BeginScene()
{
    PlatformResult result = PlatformResultOk;
    if (!m_shared->log.IsFailureForced(PlatformGraphicsCall::BeginScene, result))
    {
        // The answer is taken from the old flag before it is set. A second BeginScene is invalid
        // but leaves the scene open, so one EndScene still closes it. A forced failure does not
        // change the flag.
        result = m_inScene ? PlatformResultInvalidCall : PlatformResultOk;
        m_inScene = true;
    }
    return m_shared->log.Answer(PlatformGraphicsCall::BeginScene, "BeginScene", result);
}

PlatformResult PlatformHeadlessGraphicsDevice::EndScene()
{
    PlatformResult result = PlatformResultOk;
    if (!m_shared->log.IsFailureForced(PlatformGraphicsCall::EndScene, result))
    {
        // Mirrors BeginScene: without an open scene the call is invalid and the flag stays false.
        result = m_inScene ? PlatformResultOk : PlatformResultInvalidCall;
        m_inScene = false;
    }
    return m_shared->log.Answer(PlatformGraphicsCall::EndScene, "EndScene", result);
}

PlatformResult PlatformHeadlessGraphicsDevice::Present()
{
    PlatformResult result = PlatformResultOk;
    if (!m_shared->log.IsFailureForced(PlatformGraphicsCall::Present, result))
    {
        // An open scene is reported before a lost device, so a lost device inside a scene answers
        // InvalidCall.
        if (m_inScene)
            result = PlatformResultInvalidCall;
        else if (!IsOk())
            result = NotOkResult();
        else
        {
            // Counts presents that succeeded; forced failures and refused calls are left out.
            ++m_presentCount;
            // The ramp is applied to the front copy, so the back buffer keeps its own colours and
            // reading it back shows them without the ramp.
            m_frontTexels = m_backBuffer->GetTexels();
            ShowThroughGammaRamp(m_frontTexels, m_gammaRamp);
        }
    }
    return m_shared->log.Answer(PlatformGraphicsCall::Present, "Present", result);
}

std::shared_ptr<PlatformGraphicsSurface> PlatformHeadlessGraphicsDevice::GetRenderTarget(uint32_t index)
{
    // Null stands for an empty slot as well as for an index past the slots.
    return index < m_renderTargets.size() ? m_renderTargets[index] : nullptr;
}

PlatformResult
PlatformHeadlessGraphicsDevice::SetRenderTarget(uint32_t index,
                                                std::shared_ptr<PlatformGraphicsSurface> surface)
{
    // Built before the checks, so that a refused call is recorded with its arguments too.
    const std::string text = "SetRenderTarget " + std::to_string(index) + " " + LabelOf(surface);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::SetRenderTarget, result))
        return m_shared->log.Answer(PlatformGraphicsCall::SetRenderTarget, text, result);
    PlatformHeadlessSurface* headless = AsHeadless(surface);
    // Null empties a slot other than 0; slot 0 must keep a target, as SetViewport measures against
    // it. A real surface has to be this device's own and made as a render target.
    const bool usable = surface ? headless != nullptr && headless->IsRenderTarget() : index != 0;
    if (index >= m_renderTargets.size() || !usable)
        return m_shared->log.Answer(PlatformGraphicsCall::SetRenderTarget, text, PlatformResultInvalidCall);
    // The static cast is enough because AsHeadless has already found the surface to be of this
    // class.
    m_renderTargets[index] = surface ? std::static_pointer_cast<PlatformHeadlessSurface>(surface) : nullptr;
    // A new main target resets viewport and scissor rectangle to its whole area, so a viewport set
    // before this call is lost. surface is not null here, since null was refused for index 0.
    if (index == 0)
    {
        m_state.SetViewport(PlatformViewport{0, 0, surface->GetWidth(), surface->GetHeight(), 0.0f, 1.0f});
        m_state.SetScissorRect(PlatformRect{0, 0, static_cast<int32_t>(surface->GetWidth()),
                                            static_cast<int32_t>(surface->GetHeight())});
    }
    return m_shared->log.Answer(PlatformGraphicsCall::SetRenderTarget, text, PlatformResultOk);
}

PlatformResult
PlatformHeadlessGraphicsDevice::SetDepthStencilSurface(std::shared_ptr<PlatformGraphicsSurface> surface)
{
    const std::string text = "SetDepthStencilSurface " + LabelOf(surface);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::SetDepthStencilSurface, result))
        return m_shared->log.Answer(PlatformGraphicsCall::SetDepthStencilSurface, text, result);
    PlatformHeadlessSurface* headless = AsHeadless(surface);
    // Null is accepted and leaves the device without depth, after which Clear refuses the depth
    // and stencil flags.
    if (surface && (headless == nullptr || !headless->HoldsDepth()))
        return m_shared->log.Answer(PlatformGraphicsCall::SetDepthStencilSurface, text,
                                    PlatformResultInvalidCall);
    m_depthStencil = surface ? std::static_pointer_cast<PlatformHeadlessSurface>(surface) : nullptr;
    return m_shared->log.Answer(PlatformGraphicsCall::SetDepthStencilSurface, text, PlatformResultOk);
}

// The common part of the three texture calls. call and id name the same operation, once for the
// log text and once for the forced failures, so they have to agree.
PlatformResult PlatformHeadlessGraphicsDevice::MakeTexture(const char* call, PlatformGraphicsCall id,
                                                           const PlatformTextureDescription& d,
                                                           std::shared_ptr<PlatformGraphicsTexture>& out)
{
    std::string text = std::string(call) + " " + SizeText(d.width, d.height);
    if (d.kind == PlatformTextureKind::Volume)
        text += "x" + std::to_string(d.depth);
    text += " levels " + std::to_string(d.levels) + " usage " + std::to_string(d.usage) + " format " +
            FormatText(d.format);
    // The default pool goes without mention, so a text without "pool" means pool 0.
    if (d.pool != PlatformPool::Default)
        text += " pool " + std::to_string(static_cast<int32_t>(d.pool));
    PlatformResult result = PlatformResultOk;
    // A forced answer wins over the check below, whatever the arguments.
    if (m_shared->log.IsFailureForced(id, result))
        return m_shared->log.Answer(id, text, result);
    result = PlatformCheckTextureDescription(d, m_caps);
    if (!PlatformSucceeded(result))
        return m_shared->log.Answer(id, text, result);
    // The counter moves on after the checks, so the labels number the textures really made:
    // "texture 1", "texture 2".
    auto texture =
        std::make_shared<PlatformHeadlessTexture>(this, "texture " + std::to_string(++m_lastTexture), d, m_pitchAlignment);
    // Only what lives in the device's own memory has to be let go before a reset.
    if (d.pool == PlatformPool::Default)
    {
        ForgetExpired(m_textures);
        ForgetExpired(m_surfaces);
        m_textures.push_back(texture);
        // Level surfaces are listed on their own, because a program can let go of the texture and
        // still keep one of its surfaces, which has to block a reset as well.
        for (uint32_t level = 0; level < texture->GetLevelCount(); ++level)
            if (std::shared_ptr<PlatformGraphicsSurface> surface = texture->GetSurfaceLevel(level))
                m_surfaces.push_back(surface);
    }
    out = std::move(texture);
    return m_shared->log.Answer(id, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                                             uint32_t usage, PlatformFormat format, PlatformPool pool,
                                                             std::shared_ptr<PlatformGraphicsTexture>& out)
{
    const PlatformTextureDescription description{PlatformTextureKind::Texture2D, width, height, 1, levels, usage,
                                                 format, pool};
    return MakeTexture("CreateTexture", PlatformGraphicsCall::CreateTexture, description, out);
}

PlatformResult PlatformHeadlessGraphicsDevice::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage,
                                                                 PlatformFormat format, PlatformPool pool,
                                                                 std::shared_ptr<PlatformGraphicsTexture>& out)
{
    // The edge serves as width and height, as the faces are square; depth stays 1.
    const PlatformTextureDescription description{PlatformTextureKind::Cube, edge, edge, 1, levels, usage, format,
                                                 pool};
    return MakeTexture("CreateCubeTexture", PlatformGraphicsCall::CreateCubeTexture, description, out);
}

PlatformResult PlatformHeadlessGraphicsDevice::CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth,
                                                                   uint32_t levels, uint32_t usage,
                                                                   PlatformFormat format, PlatformPool pool,
                                                                   std::shared_ptr<PlatformGraphicsTexture>& out)
{
    const PlatformTextureDescription description{PlatformTextureKind::Volume, width, height, depth, levels, usage,
                                                 format, pool};
    return MakeTexture("CreateVolumeTexture", PlatformGraphicsCall::CreateVolumeTexture, description, out);
}

PlatformResult PlatformHeadlessGraphicsDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height,
                                                                           PlatformFormat format, PlatformPool pool,
                                                                           std::shared_ptr<PlatformGraphicsSurface>& out)
{
    std::string text = "CreateOffscreenPlainSurface " + SizeText(width, height) + " format " + FormatText(format) +
                       " pool " + std::to_string(static_cast<int32_t>(pool));
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::CreateOffscreenPlainSurface, result))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateOffscreenPlainSurface, text, result);
    // Accepts the uncompressed and compressed texture formats; depth formats have neither texel
    // nor block bytes and are refused. The size limits are those of textures, not of the back
    // buffer.
    if (width == 0 || height == 0 || width > m_caps.maxTextureWidth || height > m_caps.maxTextureHeight ||
        !PlatformIsTextureFormat(format))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateOffscreenPlainSurface, text,
                                    PlatformResultInvalidCall);
    // Plain surfaces of the default and managed pools cannot be locked, as on a real device.
    auto surface = std::make_shared<PlatformHeadlessSurface>(
        this, "plain surface " + std::to_string(++m_lastPlainSurface), width, height, format, m_pitchAlignment,
        pool == PlatformPool::SystemMemory);
    // Managed and system-memory surfaces survive a reset, so they are not listed and do not block
    // one.
    if (pool == PlatformPool::Default)
    {
        ForgetExpired(m_surfaces);
        m_surfaces.push_back(surface);
    }
    out = std::move(surface);
    return m_shared->log.Answer(PlatformGraphicsCall::CreateOffscreenPlainSurface, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::UpdateTexture(const std::shared_ptr<PlatformGraphicsTexture>& source,
                                                             const std::shared_ptr<PlatformGraphicsTexture>& destination)
{
    // A null pointer and a texture of another class both end up as null here and are refused
    // below.
    const auto* from = dynamic_cast<const PlatformHeadlessTexture*>(source.get());
    const auto* to = dynamic_cast<const PlatformHeadlessTexture*>(destination.get());
    const std::string text = "UpdateTexture " + std::string(source ? "texture" : "none") + " to " +
                             std::string(destination ? "texture" : "none");
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::UpdateTexture, result))
        return m_shared->log.Answer(PlatformGraphicsCall::UpdateTexture, text, result);
    // The copy runs from the program's memory to the device's, between textures of one kind,
    // format and size, both of this device and unlocked. Level counts may differ.
    if (from == nullptr || to == nullptr || from->GetOwner() != this || to->GetOwner() != this ||
        from->GetPool() != PlatformPool::SystemMemory || to->GetPool() != PlatformPool::Default ||
        from->GetKind() != to->GetKind() || from->GetFormat() != to->GetFormat() ||
        from->GetWidth() != to->GetWidth() || from->GetHeight() != to->GetHeight() ||
        from->GetDepth() != to->GetDepth() || from->IsLocked() || to->IsLocked())
        return m_shared->log.Answer(PlatformGraphicsCall::UpdateTexture, text, PlatformResultInvalidCall);
    const uint32_t faces = from->GetKind() == PlatformTextureKind::Cube ? PlatformCubeFaceCount : 1;
    // With 5 levels in the source and 3 in the destination, levels 0 to 2 are copied.
    const uint32_t levels = std::min(from->GetLevelCount(), to->GetLevelCount());
    for (uint32_t face = 0; face < faces; ++face)
        for (uint32_t level = 0; level < levels; ++level)
        {
            // A destination without texel memory, which the null pointer shows, is written through
            // the surface of that face and level instead.
            if (PlatformTexelMemory* memory = to->GetMemory(face, level))
                memory->CopyFrom(*from->GetMemory(face, level));
            else
                to->GetFaceLevel(face, level)->Write(*from->GetMemory(face, level));
        }
    return m_shared->log.Answer(PlatformGraphicsCall::UpdateTexture, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetTexture(uint32_t stage,
                                                          std::shared_ptr<PlatformGraphicsTexture> texture)
{
    const auto* headless = dynamic_cast<const PlatformHeadlessTexture*>(texture.get());
    const std::string text = "SetTexture " + std::to_string(stage) + " " +
                             (texture ? std::to_string(texture->GetWidth()) + "x" +
                                            std::to_string(texture->GetHeight()) + " format " +
                                            FormatText(texture->GetFormat())
                                      : std::string("none"));
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::SetTexture, result))
        return m_shared->log.Answer(PlatformGraphicsCall::SetTexture, text, result);
    // Null unbinds the stage. A system-memory texture is refused because it is not drawn from; its
    // contents have to go through UpdateTexture into a default texture first.
    if (stage >= PlatformTextureStageCount ||
        (texture && (headless == nullptr || headless->GetOwner() != this ||
                     headless->GetPool() == PlatformPool::SystemMemory)))
        return m_shared->log.Answer(PlatformGraphicsCall::SetTexture, text, PlatformResultInvalidCall);
    // The stage holds a reference, so a bound texture stays alive after the program drops it,
    // until the stage is changed or Reset clears it.
    m_stages[stage] = std::move(texture);
    return m_shared->log.Answer(PlatformGraphicsCall::SetTexture, text, PlatformResultOk);
}

std::shared_ptr<PlatformGraphicsTexture> PlatformHeadlessGraphicsDevice::GetTexture(uint32_t stage) const
{
    return stage < m_stages.size() ? m_stages[stage] : nullptr;
}

PlatformResult PlatformHeadlessGraphicsDevice::CreateDepthStencilSurface(
    uint32_t width, uint32_t height, PlatformFormat format, std::shared_ptr<PlatformGraphicsSurface>& out)
{
    const std::string text =
        "CreateDepthStencilSurface " + SizeText(width, height) + " format " + FormatText(format);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::CreateDepthStencilSurface, result))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateDepthStencilSurface, text, result);
    // The limit is the back buffer's, not the texture size in the capabilities.
    if (width == 0 || height == 0 || width > MaxBackBufferSide || height > MaxBackBufferSide ||
        !PlatformIsDepthFormat(format))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateDepthStencilSurface, text,
                                    PlatformResultInvalidCall);
    auto surface = std::make_shared<PlatformHeadlessSurface>(
        this, "depth surface " + std::to_string(++m_lastDepthSurface), width, height, format, false);
    // Depth surfaces have no pool to choose and are listed without condition, so a kept one blocks
    // Reset.
    ForgetExpired(m_surfaces);
    m_surfaces.push_back(surface);
    out = std::move(surface);
    return m_shared->log.Answer(PlatformGraphicsCall::CreateDepthStencilSurface, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::CreateEventQuery(std::unique_ptr<PlatformGraphicsQuery>& out)
{
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::CreateEventQuery, result))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateEventQuery, "CreateEventQuery", result);
    out = std::make_unique<Query>(m_shared);
    return m_shared->log.Answer(PlatformGraphicsCall::CreateEventQuery, "CreateEventQuery", PlatformResultOk);
}

PlatformResult
PlatformHeadlessGraphicsDevice::ReadSurface(const std::shared_ptr<PlatformGraphicsSurface>& surface,
                                            PlatformImage& out)
{
    const std::string text = "ReadSurface " + LabelOf(surface);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::ReadSurface, result))
        return m_shared->log.Answer(PlatformGraphicsCall::ReadSurface, text, result);
    const PlatformHeadlessSurface* headless = AsHeadless(surface);
    if (headless == nullptr || !headless->HoldsColour())
        return m_shared->log.Answer(PlatformGraphicsCall::ReadSurface, text, PlatformResultInvalidCall);
    // Two kinds of surface end here: those with texel memory convert themselves through ToImage,
    // which may refuse, and the others give their texels as 0xAARRGGBB values. The device's level
    // is not asked, so reading works on a lost device too.
    if (const PlatformTexelMemory* memory = headless->GetMemory())
    {
        if (!memory->ToImage(out))
            return m_shared->log.Answer(PlatformGraphicsCall::ReadSurface, text, PlatformResultInvalidCall);
    }
    else
        out = TexelsToImage(headless->GetTexels(), headless->GetWidth(), headless->GetHeight());
    return m_shared->log.Answer(PlatformGraphicsCall::ReadSurface, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::GetFrontBufferData(PlatformImage& out)
{
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::GetFrontBufferData, result))
        return m_shared->log.Answer(PlatformGraphicsCall::GetFrontBufferData, "GetFrontBufferData", result);
    if (!IsOk())
        return m_shared->log.Answer(PlatformGraphicsCall::GetFrontBufferData, "GetFrontBufferData",
                                    NotOkResult());
    // m_frontTexels and m_params are set together in MakeBuffers, so the number of texels matches
    // the size given here. The gamma ramp has been applied at Present already.
    out = TexelsToImage(m_frontTexels, m_params.backBufferWidth, m_params.backBufferHeight);
    return m_shared->log.Answer(PlatformGraphicsCall::GetFrontBufferData, "GetFrontBufferData",
                                PlatformResultOk);
}

namespace
{
// A further back buffer in memory; Present copies it into what the chain shows.
class HeadlessSwapChain final : public PlatformGraphicsSwapChain
{
public:
    // The chain refers to the device without owning it, so deviceAlive comes along as the sign
    // that the reference may still be used.
    HeadlessSwapChain(PlatformHeadlessGraphicsDevice& device, std::weak_ptr<bool> deviceAlive,
                      const PlatformPresentParams& params, std::shared_ptr<PlatformHeadlessSurface> backBuffer)
        : m_device(device), m_deviceAlive(std::move(deviceAlive)), m_params(params),
          m_backBuffer(std::move(backBuffer)),
          m_shown(static_cast<size_t>(params.backBufferWidth) * params.backBufferHeight, 0)
    {
    }

    const PlatformPresentParams& GetPresentParams() const override { return m_params; }
    std::shared_ptr<PlatformGraphicsSurface> GetBackBuffer() override { return m_backBuffer; }
    PlatformResult Present() override
    {
        // Tested before m_device is touched, because a chain can outlive its device. An expired
        // pointer and a false flag both mean the device is gone.
        const std::shared_ptr<bool> alive = m_deviceAlive.lock();
        if (!alive || !*alive)
            return PlatformResultDeviceLost;
        // The device does the work, since the scene flag, level, gamma ramp and call log are its
        // own.
        return m_device.PresentSwapChain(*m_backBuffer, m_shown);
    }
    // Answers from the chain's own copy without asking the device, so it works after the device is
    // gone and leaves no entry in the call log. Before the first Present the picture is zeros.
    PlatformResult GetFrontBufferData(PlatformImage& out) override
    {
        out = TexelsToImage(m_shown, m_params.backBufferWidth, m_params.backBufferHeight);
        return PlatformResultOk;
    }

private:
    PlatformHeadlessGraphicsDevice& m_device;
    std::weak_ptr<bool> m_deviceAlive;
    PlatformPresentParams m_params;
    std::shared_ptr<PlatformHeadlessSurface> m_backBuffer;
    std::vector<uint32_t> m_shown;
};
} // namespace

// Takes the size from the window's client area, not from params. On success params is overwritten
// with what was made; on failure params and out stay as they were.
PlatformResult PlatformHeadlessGraphicsDevice::CreateAdditionalSwapChain(PlatformWindow& window,
                                                                         PlatformPresentParams& params,
                                                                         std::shared_ptr<PlatformGraphicsSwapChain>& out)
{
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::CreateAdditionalSwapChain, result))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateAdditionalSwapChain, "CreateAdditionalSwapChain",
                                    result);
    if (!IsOk())
        return m_shared->log.Answer(PlatformGraphicsCall::CreateAdditionalSwapChain, "CreateAdditionalSwapChain",
                                    NotOkResult());
    // Stay 0 when the window does not exist, which the size check below then refuses.
    int32_t width = 0;
    int32_t height = 0;
    if (window.Exists())
        window.GetClientSize(width, height);
    // Unknown asks for the format of the main back buffer.
    const PlatformFormat format =
        params.backBufferFormat == PlatformFormat::Unknown ? m_params.backBufferFormat : params.backBufferFormat;
    // The device's own window is refused, as its picture belongs to the main back buffer.
    if (&window == &m_window || width <= 0 || height <= 0 || static_cast<uint32_t>(width) > MaxBackBufferSide ||
        static_cast<uint32_t>(height) > MaxBackBufferSide || !PlatformIsColourFormat(format))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateAdditionalSwapChain, "CreateAdditionalSwapChain",
                                    PlatformResultInvalidCall);
    PlatformPresentParams chain;
    chain.windowed = true;
    chain.backBufferWidth = static_cast<uint32_t>(width);
    chain.backBufferHeight = static_cast<uint32_t>(height);
    chain.backBufferFormat = format;
    // A chain has no depth surface of its own; the field's default is D24S8, so it has to be set.
    chain.depthStencilFormat = PlatformFormat::Unknown;
    chain.verticalSync = params.verticalSync;
    params = chain;
    out = std::make_shared<HeadlessSwapChain>(
        *this, m_alive, chain,
        std::make_shared<PlatformHeadlessSurface>(this, "swap chain back buffer", chain.backBufferWidth,
                                                  chain.backBufferHeight, format, true));
    // Built after the checks, so refused calls are logged by name without a size.
    const std::string text = "CreateAdditionalSwapChain " + std::to_string(width) + "x" + std::to_string(height);
    return m_shared->log.Answer(PlatformGraphicsCall::CreateAdditionalSwapChain, text, PlatformResultOk);
}

// Does for a further chain what Present does for the main back buffer, with the same order of
// checks. shown keeps its old picture on failure, and m_presentCount does not move.
PlatformResult PlatformHeadlessGraphicsDevice::PresentSwapChain(const PlatformHeadlessSurface& backBuffer,
                                                                std::vector<uint32_t>& shown)
{
    PlatformResult result = PlatformResultOk;
    if (!m_shared->log.IsFailureForced(PlatformGraphicsCall::SwapChainPresent, result))
    {
        if (m_inScene)
            result = PlatformResultInvalidCall;
        else if (!IsOk())
            result = NotOkResult();
        else
        {
            shown = backBuffer.GetTexels();
            ShowThroughGammaRamp(shown, m_gammaRamp);
        }
    }
    return m_shared->log.Answer(PlatformGraphicsCall::SwapChainPresent, "SwapChainPresent", result);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetGammaRamp(const PlatformGammaRamp& ramp)
{
    PlatformResult result = PlatformResultOk;
    // Stored for the presents to come, of swap chains too; a picture already shown does not
    // change.
    if (!m_shared->log.IsFailureForced(PlatformGraphicsCall::SetGammaRamp, result))
        m_gammaRamp = ramp;
    return m_shared->log.Answer(PlatformGraphicsCall::SetGammaRamp, "SetGammaRamp", result);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetScissorRect(const PlatformRect& rect)
{
    const std::string text = "SetScissorRect " + std::to_string(rect.left) + " " + std::to_string(rect.top) +
                             " " + std::to_string(rect.right) + " " + std::to_string(rect.bottom);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::SetScissorRect, result))
        return m_shared->log.Answer(PlatformGraphicsCall::SetScissorRect, text, result);
    // Empty rectangles pass: left 5 and right 5 is accepted, left 5 and right 4 is not. The
    // target's size is not compared.
    if (rect.right < rect.left || rect.bottom < rect.top)
        return m_shared->log.Answer(PlatformGraphicsCall::SetScissorRect, text, PlatformResultInvalidCall);
    m_state.SetScissorRect(rect);
    return m_shared->log.Answer(PlatformGraphicsCall::SetScissorRect, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetViewport(const PlatformViewport& viewport)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "SetViewport %u %u %ux%u z %g %g", viewport.x, viewport.y, viewport.width,
                  viewport.height, static_cast<double>(viewport.minZ), static_cast<double>(viewport.maxZ));
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::SetViewport, result))
        return m_shared->log.Answer(PlatformGraphicsCall::SetViewport, buffer, result);
    // Measured against the target in slot 0, so the target has to be set before a viewport larger
    // than the old one.
    if (!PlatformViewportFits(viewport, m_renderTargets[0].get()))
        return m_shared->log.Answer(PlatformGraphicsCall::SetViewport, buffer, PlatformResultInvalidCall);
    m_state.SetViewport(viewport);
    return m_shared->log.Answer(PlatformGraphicsCall::SetViewport, buffer, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetRenderState(PlatformRenderState state, uint32_t value)
{
    const std::string text = "SetRenderState " + std::to_string(static_cast<uint32_t>(state)) + " " +
                             std::to_string(value);
    // The state block judges the number, and false from it becomes InvalidCall. This call does not
    // ask for forced failures.
    const bool known = m_state.SetRenderState(static_cast<uint32_t>(state), value);
    return m_shared->log.Answer(PlatformGraphicsCall::SetRenderState, text,
                                known ? PlatformResultOk : PlatformResultInvalidCall);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetClipPlane(uint32_t index, const std::array<float, 4>& plane)
{
    char text[160];
    std::snprintf(text, sizeof(text), "SetClipPlane %u %g %g %g %g", index,
                  static_cast<double>(plane[0]), static_cast<double>(plane[1]), static_cast<double>(plane[2]),
                  static_cast<double>(plane[3]));
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::SetClipPlane, result))
        return m_shared->log.Answer(PlatformGraphicsCall::SetClipPlane, text, result);
    // The plane is stored while the arguments of Answer are worked out, that is after the test for
    // a forced failure; an index the state block refuses gives InvalidCall.
    return m_shared->log.Answer(PlatformGraphicsCall::SetClipPlane, text,
                                m_state.SetClipPlane(index, plane) ? PlatformResultOk : PlatformResultInvalidCall);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetTransform(PlatformTransformState state,
                                                            const PlatformMatrix& matrix)
{
    const std::string text = "SetTransform " + std::to_string(static_cast<uint32_t>(state));
    const bool known = m_state.SetTransform(state, matrix);
    return m_shared->log.Answer(PlatformGraphicsCall::SetTransform, text,
                                known ? PlatformResultOk : PlatformResultInvalidCall);
}

PlatformResult
PlatformHeadlessGraphicsDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                                   std::shared_ptr<PlatformGraphicsVertexBuffer>& out)
{
    const std::string text = "CreateVertexBuffer " + std::to_string(length) + " usage " + std::to_string(usage) +
                             " fvf " + std::to_string(fvf);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::CreateVertexBuffer, result))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateVertexBuffer, text, result);
    // The two usage bits named here may be combined or left out; another bit makes the request
    // invalid.
    if (length == 0 || length > MaxVertexBufferLength ||
        (usage & ~(PlatformUsageDynamic | PlatformUsageWriteOnly)) != 0)
        return m_shared->log.Answer(PlatformGraphicsCall::CreateVertexBuffer, text, PlatformResultInvalidCall);
    auto buffer = std::make_shared<CountedMemory<VertexMemory>>(this, length, usage, fvf, m_uploadedBytes);
    // Vertex buffers have no pool to choose, so each one made here is listed and must be released
    // before a reset.
    ForgetExpired(m_vertexBuffers);
    m_vertexBuffers.push_back(buffer);
    out = std::move(buffer);
    return m_shared->log.Answer(PlatformGraphicsCall::CreateVertexBuffer, text, PlatformResultOk);
}

PlatformResult
PlatformHeadlessGraphicsDevice::SetStreamSource(uint32_t stream, std::shared_ptr<PlatformGraphicsVertexBuffer> buffer,
                                                uint32_t offset, uint32_t stride)
{
    const std::string text = "SetStreamSource " + std::to_string(stream) + " " +
                             (buffer ? std::to_string(buffer->GetLength()) + " bytes" : std::string("none")) +
                             " offset " + std::to_string(offset) + " stride " + std::to_string(stride);
    // The cast finds the base of CountedMemory, so buffers made by CreateVertexBuffer pass and
    // those of another implementation do not. Null stays null and unbinds the stream.
    const auto* memory = dynamic_cast<const VertexMemory*>(buffer.get());
    if ((buffer && (memory == nullptr || memory->GetOwner() != this)) ||
        stream >= PlatformGraphicsStateBlock::MaxStreams)
        return m_shared->log.Answer(PlatformGraphicsCall::SetStreamSource, text, PlatformResultInvalidCall);
    // offset and stride are handed on unchecked; whether the vertices lie inside the buffer is
    // decided at the draw.
    m_state.SetStream(stream, std::move(buffer), offset, stride);
    return m_shared->log.Answer(PlatformGraphicsCall::SetStreamSource, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetFVF(uint32_t fvf)
{
    m_state.SetFVF(fvf);
    // A declaration would win over the format in DrawPrimitive, so it has to be cleared for the
    // new format to count.
    m_shaderState.SetVertexDeclaration(nullptr);
    return m_shared->log.Answer(PlatformGraphicsCall::SetFVF, "SetFVF " + std::to_string(fvf), PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::DrawPrimitive(PlatformPrimitiveType type, uint32_t startVertex,
                                                             uint32_t primCount)
{
    const std::string text = "DrawPrimitive " + std::to_string(static_cast<uint32_t>(type)) + " " +
                             std::to_string(startVertex) + " " + std::to_string(primCount);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::DrawPrimitive, result))
        return m_shared->log.Answer(PlatformGraphicsCall::DrawPrimitive, text, result);
    const std::shared_ptr<PlatformGraphicsVertexDeclaration>& declaration = m_shaderState.GetVertexDeclaration();
    // With a declaration, element offsets decide how many bytes each stream needs; without one,
    // PlatformDrawFits judges the draw from the state block.
    const bool fits = declaration ? PlatformDeclarationDrawFits(*declaration, m_state, type, startVertex, primCount)
                                  : PlatformDrawFits(m_state, type, startVertex, primCount);
    // A draw needs an open scene. Nothing is drawn into the targets: the call is checked and
    // recorded, and their texels stay as they were.
    if (!m_inScene || !fits)
        return m_shared->log.Answer(PlatformGraphicsCall::DrawPrimitive, text, PlatformResultInvalidCall);
    return m_shared->log.Answer(PlatformGraphicsCall::DrawPrimitive, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetTextureStageState(uint32_t stage, PlatformTextureStageState type,
                                                                    uint32_t value)
{
    const std::string text = "SetTextureStageState " + std::to_string(stage) + " " +
                             std::to_string(static_cast<uint32_t>(type)) + " " + std::to_string(value);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::SetTextureStageState, result))
        return m_shared->log.Answer(PlatformGraphicsCall::SetTextureStageState, text, result);
    if (!m_shaderState.SetTextureStageState(stage, static_cast<uint32_t>(type), value))
        result = PlatformResultInvalidCall;
    return m_shared->log.Answer(PlatformGraphicsCall::SetTextureStageState, text, result);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetSamplerState(uint32_t sampler, PlatformSamplerState type,
                                                               uint32_t value)
{
    const std::string text = "SetSamplerState " + std::to_string(sampler) + " " +
                             std::to_string(static_cast<uint32_t>(type)) + " " + std::to_string(value);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::SetSamplerState, result))
        return m_shared->log.Answer(PlatformGraphicsCall::SetSamplerState, text, result);
    if (!m_shaderState.SetSamplerState(sampler, static_cast<uint32_t>(type), value))
        result = PlatformResultInvalidCall;
    return m_shared->log.Answer(PlatformGraphicsCall::SetSamplerState, text, result);
}

PlatformResult PlatformHeadlessGraphicsDevice::CreateVertexDeclaration(
    const std::vector<PlatformVertexElement>& elements, std::shared_ptr<PlatformGraphicsVertexDeclaration>& out)
{
    // The reason is kept as text because it goes into the log in place of the element list when
    // the list is refused.
    const std::string reason = PlatformGraphicsVertexDeclaration::Check(elements);
    auto declaration = std::make_shared<PlatformGraphicsVertexDeclaration>(this, elements);
    const std::string text = "CreateVertexDeclaration " + (reason.empty() ? declaration->Describe() : reason);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::CreateVertexDeclaration, result))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateVertexDeclaration, text, result);
    if (!reason.empty())
        return m_shared->log.Answer(PlatformGraphicsCall::CreateVertexDeclaration, text, PlatformResultInvalidCall);
    out = std::move(declaration);
    return m_shared->log.Answer(PlatformGraphicsCall::CreateVertexDeclaration, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetVertexDeclaration(
    std::shared_ptr<PlatformGraphicsVertexDeclaration> declaration)
{
    const std::string text = "SetVertexDeclaration " + (declaration ? declaration->Describe() : std::string("none"));
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::SetVertexDeclaration, result))
        return m_shared->log.Answer(PlatformGraphicsCall::SetVertexDeclaration, text, result);
    // The owner is the device address given at creation, so a declaration made by another device
    // is refused; null passes and unbinds.
    if (declaration && declaration->GetOwner() != this)
        return m_shared->log.Answer(PlatformGraphicsCall::SetVertexDeclaration, text, PlatformResultInvalidCall);
    // Format and declaration exclude each other, the counterpart of SetFVF. Unbinding with null
    // leaves the format alone.
    if (declaration)
        m_state.SetFVF(0);
    m_shaderState.SetVertexDeclaration(std::move(declaration));
    return m_shared->log.Answer(PlatformGraphicsCall::SetVertexDeclaration, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::CreateShader(PlatformShaderKind kind, const std::vector<uint32_t>& code,
                                                            std::shared_ptr<PlatformGraphicsShader>& out)
{
    const PlatformGraphicsCall call =
        kind == PlatformShaderKind::Vertex ? PlatformGraphicsCall::CreateVertexShader : PlatformGraphicsCall::CreatePixelShader;
    // The upper half of the first code word tells the kind: 0xFFFE0300 masks to 0xFFFE0000 and is
    // a vertex shader, 0xFFFF0300 is a pixel shader.
    const uint32_t side = kind == PlatformShaderKind::Vertex ? 0xFFFE0000u : 0xFFFF0000u;
    // Eight hexadecimal digits and the terminator fit; "none" stands for empty code.
    char version[16] = "none";
    if (!code.empty())
        std::snprintf(version, sizeof(version), "%08X", code.front());
    const std::string text = std::string("Create") + SideName(kind) + "Shader " + version + " words " +
                             std::to_string(code.size());
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(call, result))
        return m_shared->log.Answer(call, text, result);
    // Empty code is tested first, as front() needs an element. The words after the first are not
    // examined.
    if (code.empty() || (code.front() & 0xFFFF0000u) != side)
        return m_shared->log.Answer(call, text, PlatformResultInvalidCall);
    out = std::make_shared<HeadlessShader>(this, kind, code);
    return m_shared->log.Answer(call, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::CreateVertexShader(const std::vector<uint32_t>& code,
                                                                  std::shared_ptr<PlatformGraphicsShader>& out)
{
    return CreateShader(PlatformShaderKind::Vertex, code, out);
}

PlatformResult PlatformHeadlessGraphicsDevice::CreatePixelShader(const std::vector<uint32_t>& code,
                                                                 std::shared_ptr<PlatformGraphicsShader>& out)
{
    return CreateShader(PlatformShaderKind::Pixel, code, out);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetShader(PlatformShaderKind kind,
                                                         std::shared_ptr<PlatformGraphicsShader> shader)
{
    // Vertex and pixel shaders have separate call numbers, so a failure can be forced for one side
    // alone.
    const PlatformGraphicsCall call =
        kind == PlatformShaderKind::Vertex ? PlatformGraphicsCall::SetVertexShader : PlatformGraphicsCall::SetPixelShader;
    char version[16] = "none";
    if (shader && !shader->GetCode().empty())
        std::snprintf(version, sizeof(version), "%08X", shader->GetCode().front());
    const std::string text = std::string("Set") + SideName(kind) + "Shader " + version;
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(call, result))
        return m_shared->log.Answer(call, text, result);
    // A pixel shader cannot be bound to the vertex side or the other way round. Null passes and
    // unbinds the side.
    if (shader && (shader->GetOwner() != this || shader->GetKind() != kind))
        return m_shared->log.Answer(call, text, PlatformResultInvalidCall);
    m_shaderState.SetShader(kind, std::move(shader));
    return m_shared->log.Answer(call, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetVertexShader(std::shared_ptr<PlatformGraphicsShader> shader)
{
    return SetShader(PlatformShaderKind::Vertex, std::move(shader));
}

PlatformResult PlatformHeadlessGraphicsDevice::SetPixelShader(std::shared_ptr<PlatformGraphicsShader> shader)
{
    return SetShader(PlatformShaderKind::Pixel, std::move(shader));
}

// One body serves the six constant calls. count is in registers, and values must point to count *
// perRegister values; file is the register letter used in the log and, for integers, in choosing
// the register file.
template <typename Value>
PlatformResult PlatformHeadlessGraphicsDevice::SetConstants(PlatformShaderKind kind, char file, uint32_t start,
                                                            const Value* values, uint32_t count)
{
    const PlatformGraphicsCall call = kind == PlatformShaderKind::Vertex ? PlatformGraphicsCall::SetVertexShaderConstant
                                                                         : PlatformGraphicsCall::SetPixelShaderConstant;
    // Float and integer registers hold four values, boolean ones a single value: 3 registers of F
    // take 12 values, 3 of B take 3.
    const uint32_t perRegister = file == 'B' ? 1 : 4;
    const std::string head = std::string("Set") + SideName(kind) + "ShaderConstant" + file + " " +
                             std::to_string(start) + " " + std::to_string(count);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(call, result))
        return m_shared->log.Answer(call, head, result);
    bool set = false;
    if constexpr (std::is_floating_point_v<Value>)
        set = m_shaderState.SetConstantsF(kind, start, values, count);
    else if (file == 'I')
        set = m_shaderState.SetConstantsI(kind, start, values, count);
    else
        set = m_shaderState.SetConstantsB(kind, start, values, count);
    // Refused constants return before the upload count grows. Accepted ones add their bytes, e.g.
    // 3 float registers add 3 * 4 * 4 = 48.
    if (!set)
        return m_shared->log.Answer(call, head, PlatformResultInvalidCall);
    *m_uploadedBytes += uint64_t{count} * perRegister * sizeof(Value);
    // The values' text is the dearest part of the record: a run that switched the log off skips it.
    return m_shared->log.Answer(call, m_shared->log.IsEnabled() ? head + " :" + ValuesText(values, count * perRegister)
                                                                : head,
                                PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetVertexShaderConstantF(uint32_t start, const float* values,
                                                                        uint32_t count)
{
    return SetConstants(PlatformShaderKind::Vertex, 'F', start, values, count);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetVertexShaderConstantI(uint32_t start, const int32_t* values,
                                                                        uint32_t count)
{
    return SetConstants(PlatformShaderKind::Vertex, 'I', start, values, count);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetVertexShaderConstantB(uint32_t start, const int32_t* values,
                                                                        uint32_t count)
{
    return SetConstants(PlatformShaderKind::Vertex, 'B', start, values, count);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetPixelShaderConstantF(uint32_t start, const float* values,
                                                                       uint32_t count)
{
    return SetConstants(PlatformShaderKind::Pixel, 'F', start, values, count);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetPixelShaderConstantI(uint32_t start, const int32_t* values,
                                                                       uint32_t count)
{
    return SetConstants(PlatformShaderKind::Pixel, 'I', start, values, count);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetPixelShaderConstantB(uint32_t start, const int32_t* values,
                                                                       uint32_t count)
{
    return SetConstants(PlatformShaderKind::Pixel, 'B', start, values, count);
}

// ---- Index buffers and indexed drawing

PlatformResult
PlatformHeadlessGraphicsDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format,
                                                  std::shared_ptr<PlatformGraphicsIndexBuffer>& out)
{
    const std::string text = "CreateIndexBuffer " + std::to_string(length) + " usage " +
                             std::to_string(usage) + " format " + std::to_string(format);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::CreateIndexBuffer, result))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateIndexBuffer, text, result);
    if (!PlatformIndexBufferRequestValid(length, usage, format) || length > MaxIndexBufferLength)
        return m_shared->log.Answer(PlatformGraphicsCall::CreateIndexBuffer, text, PlatformResultInvalidCall);
    auto buffer = std::make_shared<CountedMemory<IndexMemory>>(this, length, usage, format, m_uploadedBytes);
    ForgetExpired(m_indexBuffers);
    m_indexBuffers.push_back(buffer);
    out = std::move(buffer);
    return m_shared->log.Answer(PlatformGraphicsCall::CreateIndexBuffer, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::SetIndices(std::shared_ptr<PlatformGraphicsIndexBuffer> buffer)
{
    const std::string text =
        "SetIndices " + (buffer ? std::to_string(buffer->GetLength()) + " bytes" : std::string("none"));
    const auto* memory = dynamic_cast<const IndexMemory*>(buffer.get());
    // This check is what DrawIndexedPrimitive relies on when it casts the bound buffer without
    // testing its class.
    if (buffer && (memory == nullptr || memory->GetOwner() != this))
        return m_shared->log.Answer(PlatformGraphicsCall::SetIndices, text, PlatformResultInvalidCall);
    m_state.SetIndices(std::move(buffer));
    return m_shared->log.Answer(PlatformGraphicsCall::SetIndices, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::DrawIndexedPrimitive(const PlatformIndexedDraw& draw)
{
    const std::string text = "DrawIndexedPrimitive " + std::to_string(static_cast<uint32_t>(draw.type)) +
                             " " + std::to_string(draw.baseVertex) + " " + std::to_string(draw.minIndex) +
                             " " + std::to_string(draw.numVertices) + " " + std::to_string(draw.startIndex) +
                             " " + std::to_string(draw.primCount);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::DrawIndexedPrimitive, result))
        return m_shared->log.Answer(PlatformGraphicsCall::DrawIndexedPrimitive, text, result);
    // A static cast is enough, since SetIndices admits nothing but IndexMemory; without a bound
    // buffer the pointer is null and the call is refused below.
    const auto* indices = static_cast<const IndexMemory*>(m_state.GetIndices().get());
    // Filled by PlatformIndexedDrawFits with the first vertex to check. The terms below therefore
    // keep their order: null test, index check, then the vertex check that reads first.
    uint32_t first = 0;
    // The vertices the indices name are checked as a draw of as many points.
    const std::shared_ptr<PlatformGraphicsVertexDeclaration>& declaration = m_shaderState.GetVertexDeclaration();
    // The vertices the indices name are read as the declaration says when there is one.
    if (!m_inScene || indices == nullptr || !PlatformIndexedDrawFits(indices->GetBytes(), draw, first) ||
        !(declaration ? PlatformDeclarationDrawFits(*declaration, m_state, PlatformPrimitiveType::PointList, first,
                                                    draw.numVertices)
                      : PlatformDrawFits(m_state, PlatformPrimitiveType::PointList, first, draw.numVertices)))
        return m_shared->log.Answer(PlatformGraphicsCall::DrawIndexedPrimitive, text,
                                    PlatformResultInvalidCall);
    return m_shared->log.Answer(PlatformGraphicsCall::DrawIndexedPrimitive, text, PlatformResultOk);
}
