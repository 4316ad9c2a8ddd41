// PlatformHeadlessGraphicsDevice: the in-memory device, its checks, its call log and its forced answers.
#include "platform/PlatformHeadlessGraphicsDevice.h"

#include "platform/PlatformHeadlessTexture.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace
{
std::string SizeText(uint32_t width, uint32_t height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string FormatText(PlatformFormat format)
{
    return std::to_string(static_cast<uint32_t>(format));
}

template <class T> void ForgetExpired(std::vector<std::weak_ptr<T>>& list)
{
    std::erase_if(list, [](const std::weak_ptr<T>& entry) { return entry.expired(); });
}
} // namespace

// An event query: answers False for the set number of polls after each Issue, then Ok.
class PlatformHeadlessGraphicsDevice::Query final : public PlatformGraphicsQuery
{
public:
    explicit Query(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    PlatformResult Issue() override
    {
        PlatformResult result = PlatformResultOk;
        if (m_shared->log.IsFailureForced(PlatformGraphicsCall::QueryIssue, result))
            return m_shared->log.Answer(PlatformGraphicsCall::QueryIssue, "QueryIssue", result);
        m_pending = m_shared->pendingPolls;
        return m_shared->log.Answer(PlatformGraphicsCall::QueryIssue, "QueryIssue", PlatformResultOk);
    }

    PlatformResult GetData(bool flush) override
    {
        const std::string text = flush ? "QueryGetData flush" : "QueryGetData";
        PlatformResult result = PlatformResultOk;
        if (m_shared->log.IsFailureForced(PlatformGraphicsCall::QueryGetData, result))
            return m_shared->log.Answer(PlatformGraphicsCall::QueryGetData, text, result);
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
    uint32_t m_pending = 0;
};

PlatformHeadlessGraphicsDevice::PlatformHeadlessGraphicsDevice(PlatformWindow& window,
                                                               const PlatformGraphicsCaps& caps)
    : m_window(window), m_caps(caps), m_shared(std::make_shared<Shared>())
{
    m_caps.simultaneousRenderTargets = std::max(m_caps.simultaneousRenderTargets, 1u);
}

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

bool PlatformHeadlessGraphicsDevice::ResolveParams(PlatformPresentParams& params) const
{
    if (!m_window.Exists())
        return false;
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
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0 ||
        params.backBufferWidth > MaxBackBufferSide || params.backBufferHeight > MaxBackBufferSide)
        return false;
    if (!PlatformIsColourFormat(params.backBufferFormat))
        return false;
    return params.depthStencilFormat == PlatformFormat::Unknown ||
           PlatformIsDepthFormat(params.depthStencilFormat);
}

void PlatformHeadlessGraphicsDevice::MakeBuffers(const PlatformPresentParams& params)
{
    m_params = params;
    m_backBuffer = std::make_shared<PlatformHeadlessSurface>(
        this, "back buffer", params.backBufferWidth, params.backBufferHeight, params.backBufferFormat, true);
    m_autoDepth = nullptr;
    if (params.depthStencilFormat != PlatformFormat::Unknown)
        m_autoDepth = std::make_shared<PlatformHeadlessSurface>(this, "depth buffer", params.backBufferWidth,
                                                                params.backBufferHeight,
                                                                params.depthStencilFormat, false);
    m_renderTargets.assign(m_caps.simultaneousRenderTargets, nullptr);
    m_renderTargets[0] = m_backBuffer;
    m_depthStencil = m_autoDepth;
}

bool PlatformHeadlessGraphicsDevice::HoldsOutsideReferences()
{
    ForgetExpired(m_textures);
    ForgetExpired(m_surfaces);
    if (!m_textures.empty() || !m_surfaces.empty())
        return true;
    return (m_backBuffer && m_backBuffer.use_count() > 1) || (m_autoDepth && m_autoDepth.use_count() > 1);
}

PlatformResult PlatformHeadlessGraphicsDevice::NotOkResult() const
{
    return m_shared->level == CooperativeLevel::Error ? PlatformResultDriverInternalError
                                                      : PlatformResultDeviceLost;
}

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

PlatformResult PlatformHeadlessGraphicsDevice::FailReset(const std::string& text, PlatformResult result)
{
    m_backBuffer = nullptr;
    m_autoDepth = nullptr;
    std::fill(m_renderTargets.begin(), m_renderTargets.end(), nullptr);
    m_depthStencil = nullptr;
    m_inScene = false;
    if (m_shared->level == CooperativeLevel::Ok)
        m_shared->level = CooperativeLevel::NotReset;
    return m_shared->log.Answer(PlatformGraphicsCall::Reset, text, result);
}

PlatformResult PlatformHeadlessGraphicsDevice::Reset(const PlatformPresentParams& params)
{
    PlatformPresentParams resolved = params;
    const bool valid = ResolveParams(resolved);
    const std::string text = "Reset " + SizeText(resolved.backBufferWidth, resolved.backBufferHeight);
    // A lost device cannot be reset at all; it stays as it was.
    if (m_shared->level == CooperativeLevel::Lost || m_shared->level == CooperativeLevel::Error)
        return m_shared->log.Answer(PlatformGraphicsCall::Reset, text, NotOkResult());
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::Reset, result))
        return FailReset(text, result);
    if (!valid)
        return FailReset(text, PlatformResultInvalidCall);
    // The device's own hold on its targets goes with the reset; anyone else's hold blocks it.
    std::fill(m_renderTargets.begin(), m_renderTargets.end(), nullptr);
    m_depthStencil = nullptr;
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
    std::snprintf(buffer, sizeof buffer, "Clear flags %u colour %08X depth %g stencil %u", flags, colour,
                  static_cast<double>(depth), stencil);
    std::string text = buffer;
    if (!rects.empty())
        text += " rects " + std::to_string(rects.size());

    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::Clear, result))
        return m_shared->log.Answer(PlatformGraphicsCall::Clear, text, result);
    const uint32_t all = PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil;
    const bool wantsDepth = (flags & PlatformClearZBuffer) != 0;
    const bool wantsStencil = (flags & PlatformClearStencil) != 0;
    if (flags == 0 || (flags & ~all) != 0 || ((wantsDepth || wantsStencil) && !m_depthStencil) ||
        (wantsStencil && !m_depthStencil->HoldsStencil()))
        return m_shared->log.Answer(PlatformGraphicsCall::Clear, text, PlatformResultInvalidCall);
    if (IsOk())
    {
        // Each surface is cleared where the rectangles cover it, all of it without rectangles.
        auto clearSurface = [&](PlatformHeadlessSurface& surface, auto fill)
        {
            if (rects.empty())
                fill(surface, surface.GetBounds());
            for (const PlatformRect& rect : rects)
                fill(surface, rect);
        };
        if ((flags & PlatformClearTarget) != 0)
            for (const std::shared_ptr<PlatformHeadlessSurface>& target : m_renderTargets)
                if (target)
                    clearSurface(*target, [&](PlatformHeadlessSurface& s, const PlatformRect& r)
                                 { s.FillColour(r, colour); });
        if (wantsDepth)
            clearSurface(*m_depthStencil,
                         [&](PlatformHeadlessSurface& s, const PlatformRect& r) { s.FillDepth(r, depth); });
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
        if (m_inScene)
            result = PlatformResultInvalidCall;
        else if (!IsOk())
            result = NotOkResult();
        else
            ++m_presentCount;
    }
    return m_shared->log.Answer(PlatformGraphicsCall::Present, "Present", result);
}

std::shared_ptr<PlatformGraphicsSurface> PlatformHeadlessGraphicsDevice::GetRenderTarget(uint32_t index)
{
    return index < m_renderTargets.size() ? m_renderTargets[index] : nullptr;
}

PlatformResult
PlatformHeadlessGraphicsDevice::SetRenderTarget(uint32_t index,
                                                std::shared_ptr<PlatformGraphicsSurface> surface)
{
    const std::string text = "SetRenderTarget " + std::to_string(index) + " " + LabelOf(surface);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::SetRenderTarget, result))
        return m_shared->log.Answer(PlatformGraphicsCall::SetRenderTarget, text, result);
    PlatformHeadlessSurface* headless = AsHeadless(surface);
    const bool usable = surface ? headless != nullptr && headless->IsRenderTarget() : index != 0;
    if (index >= m_renderTargets.size() || !usable)
        return m_shared->log.Answer(PlatformGraphicsCall::SetRenderTarget, text, PlatformResultInvalidCall);
    m_renderTargets[index] = surface ? std::static_pointer_cast<PlatformHeadlessSurface>(surface) : nullptr;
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
    if (surface && (headless == nullptr || !headless->HoldsDepth()))
        return m_shared->log.Answer(PlatformGraphicsCall::SetDepthStencilSurface, text,
                                    PlatformResultInvalidCall);
    m_depthStencil = surface ? std::static_pointer_cast<PlatformHeadlessSurface>(surface) : nullptr;
    return m_shared->log.Answer(PlatformGraphicsCall::SetDepthStencilSurface, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                                             uint32_t usage, PlatformFormat format,
                                                             std::shared_ptr<PlatformGraphicsTexture>& out)
{
    const std::string text = "CreateTexture " + SizeText(width, height) + " levels " +
                             std::to_string(levels) + " usage " + std::to_string(usage) + " format " +
                             FormatText(format);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::CreateTexture, result))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateTexture, text, result);
    if (width == 0 || height == 0 || width > m_caps.maxTextureWidth || height > m_caps.maxTextureHeight ||
        !PlatformIsColourFormat(format) || (usage & ~PlatformUsageRenderTarget) != 0)
        return m_shared->log.Answer(PlatformGraphicsCall::CreateTexture, text, PlatformResultInvalidCall);
    auto texture = std::make_shared<PlatformHeadlessTexture>(
        this, "texture " + std::to_string(++m_lastTexture), width, height, levels, usage, format);
    ForgetExpired(m_textures);
    ForgetExpired(m_surfaces);
    m_textures.push_back(texture);
    for (uint32_t level = 0; level < texture->GetLevelCount(); ++level)
        m_surfaces.push_back(texture->GetSurfaceLevel(level));
    out = std::move(texture);
    return m_shared->log.Answer(PlatformGraphicsCall::CreateTexture, text, PlatformResultOk);
}

PlatformResult PlatformHeadlessGraphicsDevice::CreateDepthStencilSurface(
    uint32_t width, uint32_t height, PlatformFormat format, std::shared_ptr<PlatformGraphicsSurface>& out)
{
    const std::string text =
        "CreateDepthStencilSurface " + SizeText(width, height) + " format " + FormatText(format);
    PlatformResult result = PlatformResultOk;
    if (m_shared->log.IsFailureForced(PlatformGraphicsCall::CreateDepthStencilSurface, result))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateDepthStencilSurface, text, result);
    if (width == 0 || height == 0 || width > MaxBackBufferSide || height > MaxBackBufferSide ||
        !PlatformIsDepthFormat(format))
        return m_shared->log.Answer(PlatformGraphicsCall::CreateDepthStencilSurface, text,
                                    PlatformResultInvalidCall);
    auto surface = std::make_shared<PlatformHeadlessSurface>(
        this, "depth surface " + std::to_string(++m_lastDepthSurface), width, height, format, false);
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
    PlatformImage image(headless->GetWidth(), headless->GetHeight(), PlatformPixelFormat::BGRA8);
    uint8_t* bytes = image.GetData();
    for (const uint32_t texel : headless->GetTexels())
    {
        *bytes++ = static_cast<uint8_t>(texel);
        *bytes++ = static_cast<uint8_t>(texel >> 8);
        *bytes++ = static_cast<uint8_t>(texel >> 16);
        *bytes++ = static_cast<uint8_t>(texel >> 24);
    }
    out = std::move(image);
    return m_shared->log.Answer(PlatformGraphicsCall::ReadSurface, text, PlatformResultOk);
}
