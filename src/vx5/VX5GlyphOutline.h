// VX5GlyphOutline: a glyph's outline and advance, cached by its sized font.
#pragma once

#include "vx5/VX5FreeTypeLibrary.h"

#include FT_OUTLINE_H

#include <cstdint>

/*
 One glyph of a sized font, ready to rasterise: a copy of the loaded glyph's outline (already
 transformed and emboldened as the font's style asks) in 26.6 pixel units, y up from the
 baseline, and the pen advance in whole pixels. Owns the outline, which FreeType's library of the
 process allocated; not copyable.
*/
class VX5GlyphOutline
{
public:
    // A copy of source; raises VX5FontManagerException "Couldn't copy glyph outline" when
    // FreeType cannot allocate it.
    VX5GlyphOutline(const FT_Outline& source, int32_t advance);
    ~VX5GlyphOutline();
    VX5GlyphOutline(const VX5GlyphOutline&) = delete;
    VX5GlyphOutline& operator=(const VX5GlyphOutline&) = delete;

    int32_t GetAdvance() const { return m_advance; }
    const FT_Outline& GetOutline() const { return m_outline; }

    // Rasterises the outline with FreeType's rasteriser as params ask (params.source is set to
    // the outline). Answers FreeType's result: 0 for success.
    FT_Error Render(FT_Raster_Params& params);

private:
    FT_Outline m_outline = {};
    int32_t m_advance;
};
