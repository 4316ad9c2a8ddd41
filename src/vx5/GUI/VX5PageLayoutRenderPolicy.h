// VX5PageLayoutTexture::RenderPolicy: the walk that draws the page: glyphs, decorations, images and links.
#pragma once

#include "vx5/2d/VX5GlyphRenderer.h"
#include "vx5/3d/VX5RasterRegion.h"
#include "vx5/GUI/VX5PageLayoutLayoutPolicy.h"

/*
 Renders the page into a locked texture level of 32-bit pixels (A8R8G8B8): the level is cleared
 to transparent black, the images of the previous render are taken from the image host, the
 texture's anchors are rebuilt, and each line is emitted with hooks that draw through the glyph
 renderer: glyphs coloured from the style's colour list over the line's height, underlines and
 strikethroughs as opaque rules across the advance, images made as GUI sprites of the entity
 manager and handed to the image host. Glyphs outside the visible page are not rasterised; every
 write is cut to the level. Before drawing, the shader manager's view matrix is set to identity
 and its projection and view-projection matrices to the texture's pixel-to-clip transform
 (x' = 2x / width - 1, y' = 1 - 2y / height); they are left so after the pass.
*/
class VX5PageLayoutTexture::RenderPolicy : public LayoutPolicy
{
public:
    RenderPolicy(VX5PageLayoutTexture& texture, const VX5RasterRegion& level);

    bool Walk() override;
    bool EmitLine() override { return Emit(*this); }

    bool OnGlyph();
    bool OnImage(const VX5EntityGUISpriteType* sprite, float left, float top, float width, float height);
    bool OnUnderline();
    bool OnStrike();

private:
    void SetPageTransform() const;

    VX5GlyphRenderer m_renderer;
};
