// VX5PageLayoutTexture::RenderPolicy: the walk that draws the page: glyph spans, decorations, images and links.
#include "vx5/GUI/VX5PageLayoutRenderPolicy.h"

#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUISpriteType.h"
#include "vx5/GUI/VX5PageLayoutLineEmitter.h"
#include "vx5/VX5App.h"
#include "vx5/VX5FontManagerException.h"
#include "vx5/VX5SizedFont.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
constexpr int32_t BytesPerPixel = 4;
} // namespace

VX5PageLayoutTexture::RenderPolicy::RenderPolicy(VX5PageLayoutTexture& texture, const VX5RasterRegion& level)
    : LayoutPolicy(texture), m_level(level)
{
    m_anchors = &texture.m_anchors;
    m_params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT;
    m_params.gray_spans = &RenderPolicy::DrawSpans;
    m_params.user = this;
}

bool VX5PageLayoutTexture::RenderPolicy::Walk()
{
    for (int32_t row = 0; row < m_level.height; ++row)
        std::memset(m_level.Texel(0, row, BytesPerPixel), 0, static_cast<size_t>(m_level.width) * BytesPerPixel);
    if (m_texture.m_imageHost)
        m_texture.m_imageHost->ClearInlineImages();
    m_texture.m_anchors.clear();
    return LayoutPolicy::Walk();
}

bool VX5PageLayoutTexture::RenderPolicy::OnGlyph()
{
    const VX5PageLayoutTexture& texture = m_texture;
    const VX5Point& scroll = texture.m_scrollPosition;
    if (m_penX > scroll.x + texture.m_pageSize.x || m_penX + m_glyphAdvance < scroll.x ||
        m_penY - m_line.ascent > scroll.y + texture.m_pageSize.y || m_penY - m_line.descent < scroll.y)
        return true;
    if (m_glyph->Render(m_params) != 0)
        VX5_THROW(VX5FontManagerException, "Could not render glyph.");
    return true;
}

void VX5PageLayoutTexture::RenderPolicy::DrawSpans(int y, int count, const FT_Span* spans, void* user)
{
    RenderPolicy& policy = *static_cast<RenderPolicy*>(user);
    const VX5PageLayoutTexture& texture = policy.m_texture;
    const int64_t row = static_cast<int64_t>(policy.m_penY) - y - texture.m_scrollPosition.y;
    if (row < 0 || row >= policy.m_level.height)
        return;
    const VX5ColourList::Colour colour =
        policy.m_renderStyles.Top().colours.Sample(policy.m_line.ascent, policy.m_line.descent, y);
    const int64_t origin = static_cast<int64_t>(policy.m_penX) - texture.m_scrollPosition.x;
    for (int span = 0; span < count; ++span)
    {
        const int64_t first = std::max<int64_t>(0, origin + spans[span].x);
        const int64_t end = std::min<int64_t>(policy.m_level.width, origin + spans[span].x + spans[span].len);
        for (int64_t column = first; column < end; ++column)
        {
            uint8_t* const pixel =
                policy.m_level.Texel(static_cast<int32_t>(column), static_cast<int32_t>(row), BytesPerPixel);
            pixel[0] = colour.blue;
            pixel[1] = colour.green;
            pixel[2] = colour.red;
            pixel[3] = static_cast<uint8_t>(pixel[3] | spans[span].coverage);
        }
    }
}

void VX5PageLayoutTexture::RenderPolicy::FillRows(int32_t position, int32_t thickness)
{
    const VX5PageLayoutTexture& texture = m_texture;
    const VX5ColourList& colours = m_renderStyles.Top().colours;
    const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(m_penX) - texture.m_scrollPosition.x);
    const int64_t last = std::min<int64_t>(m_level.width - 1, static_cast<int64_t>(m_penX) -
                                                                  texture.m_scrollPosition.x + m_emitAdvance);
    for (int32_t y = position; y >= position - thickness; --y)
    {
        const int64_t row = static_cast<int64_t>(m_penY) - y - texture.m_scrollPosition.y;
        if (row < 0 || row >= m_level.height)
            continue;
        VX5ColourList::Colour colour = colours.Sample(m_line.ascent, m_line.descent, y);
        colour.alpha = 255;
        for (int64_t column = first; column <= last; ++column)
        {
            uint8_t* const pixel = m_level.Texel(static_cast<int32_t>(column), static_cast<int32_t>(row), BytesPerPixel);
            pixel[0] = colour.blue;
            pixel[1] = colour.green;
            pixel[2] = colour.red;
            pixel[3] = colour.alpha;
        }
    }
}

bool VX5PageLayoutTexture::RenderPolicy::OnUnderline()
{
    FillRows(m_renderFont->GetUnderlinePosition(), m_renderFont->GetUnderlineThickness());
    return true;
}

bool VX5PageLayoutTexture::RenderPolicy::OnStrike()
{
    FillRows(m_renderFont->GetStrikePosition(), m_renderFont->GetUnderlineThickness());
    return true;
}

bool VX5PageLayoutTexture::RenderPolicy::OnImage(const VX5EntityGUISpriteType* sprite, float left, float top,
                                                 float width, float height)
{
    VX5EntityGUIPageLayout* const host = m_texture.m_imageHost;
    VX5EntityManager* const entities = m_texture.m_application->GetEntityManager();
    if (!host || !entities)
        return true;
    std::unique_ptr<VX5EntityBase> entity(
        entities->CreateFromType(const_cast<VX5EntityGUISpriteType*>(sprite)));
    auto* const window = dynamic_cast<VX5EntityGUIWindow*>(entity.get());
    if (!window)
        return true;
    entity.release();
    window->SetSize(width, height);
    window->SetPosition(left, top);
    host->AddInlineImage(window);
    return true;
}
