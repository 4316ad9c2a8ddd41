// VX5PageLayoutTexture::RenderPolicy: the walk that draws the page: glyphs, decorations, images and links.
#include "vx5/GUI/VX5PageLayoutRenderPolicy.h"

#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUISpriteType.h"
#include "vx5/GUI/VX5PageLayoutLineEmitter.h"
#include "vx5/VX5App.h"
#include "vx5/VX5SizedFont.h"
#include "vx5/types/VX5Matrix.h"

#include <memory>

VX5PageLayoutTexture::RenderPolicy::RenderPolicy(VX5PageLayoutTexture& texture, const VX5RasterRegion& level)
    : LayoutPolicy(texture),
      m_renderer(level, texture.m_pageSize.x, texture.m_pageSize.y, texture.m_scrollPosition.x,
                 texture.m_scrollPosition.y)
{
    // Emit appends its links straight to the texture's own list, so they outlive this policy and
    // serve UpdateHover and FindElementRect until the next render.
    m_anchors = &texture.m_anchors;
}

bool VX5PageLayoutTexture::RenderPolicy::Walk()
{
    SetPageTransform();
    m_renderer.Clear();
    if (m_texture.m_imageHost)
        m_texture.m_imageHost->ClearInlineImages();
    // Emit only ever adds anchors, so the list must be emptied before the walk or links of the
    // previous render would remain beside the new ones.
    m_texture.m_anchors.clear();
    return LayoutPolicy::Walk();
}

void VX5PageLayoutTexture::RenderPolicy::SetPageTransform() const
{
    VX5ShaderManager* const shaders = m_texture.m_application ? m_texture.m_application->GetShaderManager() : nullptr;
    if (shaders == nullptr)
        return;
    const VX5Matrix identity;
    VX5Matrix pixelsToClip;
    // The scale uses the texture's size, which can exceed the page's when sides are rounded to
    // powers of two. The offsets sit in row 3, as for row vectors: with width 200, x = 50 becomes
    // 0.5 - 1 = -0.5, and y = 0 becomes 1.
    pixelsToClip.m[0][0] = 2.0f / static_cast<float>(m_texture.m_textureSize.x);
    pixelsToClip.m[1][1] = -2.0f / static_cast<float>(m_texture.m_textureSize.y);
    pixelsToClip.m[3][0] = -1.0f;
    pixelsToClip.m[3][1] = 1.0f;
    shaders->SetMatrixParam(VX5ShaderParamViewMat, &identity.m[0][0]);
    shaders->SetMatrixParam(VX5ShaderParamProjMat, &pixelsToClip.m[0][0]);
    shaders->SetMatrixParam(VX5ShaderParamViewProjMat, &pixelsToClip.m[0][0]);
}

bool VX5PageLayoutTexture::RenderPolicy::OnGlyph()
{
    m_renderer.DrawGlyph(*m_glyph, m_penX, m_penY, m_line.ascent, m_line.descent, m_renderStyles.Top().colours);
    // Drawing never stops the walk, so the whole page is emitted.
    return true;
}

bool VX5PageLayoutTexture::RenderPolicy::OnUnderline()
{
    // Emit calls this before moving the pen, so m_penX is the item's left edge and m_emitAdvance
    // its width with any justification included.
    m_renderer.DrawUnderline(*m_renderFont, m_penX, m_penY, m_emitAdvance, m_line.ascent, m_line.descent,
                             m_renderStyles.Top().colours);
    return true;
}

bool VX5PageLayoutTexture::RenderPolicy::OnStrike()
{
    m_renderer.DrawStrike(*m_renderFont, m_penX, m_penY, m_emitAdvance, m_line.ascent, m_line.descent,
                          m_renderStyles.Top().colours);
    return true;
}

bool VX5PageLayoutTexture::RenderPolicy::OnImage(const VX5EntityGUISpriteType* sprite, float left, float top,
                                                 float width, float height)
{
    VX5EntityGUIPageLayout* const host = m_texture.m_imageHost;
    VX5EntityManager* const entities = m_texture.m_application->GetEntityManager();
    // Without a host or an entity manager the picture is left out, though Emit still reserves its
    // width.
    if (!host || !entities)
        return true;
    // The pointer owns the new entity until it proves to be a window, so one of another type is
    // destroyed on return.
    std::unique_ptr<VX5EntityBase> entity(entities->CreateFromType(const_cast<VX5EntityGUISpriteType*>(sprite)));
    auto* const window = dynamic_cast<VX5EntityGUIWindow*>(entity.get());
    if (!window)
        return true;
    // Ownership ends here, since the host is handed the plain pointer below.
    entity.release();
    window->SetSize(width, height);
    window->SetPosition(left, top);
    host->AddInlineImage(window);
    return true;
}
