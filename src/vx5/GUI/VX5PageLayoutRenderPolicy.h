// VX5PageLayoutTexture::RenderPolicy: the walk that draws the page: glyph spans, decorations, images and links.
#pragma once

#include "vx5/3d/VX5RasterRegion.h"
#include "vx5/GUI/VX5PageLayoutLayoutPolicy.h"
#include "vx5/VX5FreeTypeLibrary.h"

#include FT_IMAGE_H

class VX5SizedFont;

/*
 Renders the page into a locked texture level of 32-bit pixels (bytes blue, green, red, alpha):
 the level is cleared to transparent black, the anchors of the texture are rebuilt, the images
 of the previous render are taken from the image host, and each line is emitted with hooks that
 draw. A glyph's outline is rasterised straight into the level through FreeType's span output:
 its colour comes from the style's colour list sampled at the span's row over the line's height,
 its alpha is the coverage (overlapping glyphs OR theirs). Underlines and strikethroughs are
 opaque rows across the advance. Images are made as GUI sprites and handed to the image host.
 Glyphs whose cell lies outside the visible page are not rasterised; every write is cut to the level.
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
    // FreeType's span callback: row y (up from the baseline) of the glyph being drawn.
    static void DrawSpans(int y, int count, const FT_Span* spans, void* user);
    // Fills the rows p, p - 1, ..., p - thickness (pixels above the baseline) across the advance.
    void FillRows(int32_t position, int32_t thickness);

    VX5RasterRegion m_level;
    FT_Raster_Params m_params{};
};
