// VX5GlyphOutline: copying, freeing and rasterising a glyph's outline.
#include "vx5/VX5GlyphOutline.h"

#include "vx5/VX5FontManagerException.h"

// FT_Outline_New only makes arrays of the source's size. FT_Outline_Copy then fills them and needs
// the point and contour counts of both outlines to be equal.
VX5GlyphOutline::VX5GlyphOutline(const FT_Outline& source, int32_t advance) : m_advance(advance)
{
    FT_Library library = VX5FreeTypeLibrary::Instance().GetHandle();
    if (FT_Outline_New(library, static_cast<FT_UInt>(source.n_points), source.n_contours, &m_outline) != 0)
        VX5_THROW(VX5FontManagerException, "Couldn't copy glyph outline");
    if (FT_Outline_Copy(&source, &m_outline) != 0)
    {
        // The destructor does not run for an object whose constructor raises, so the arrays must
        // be freed here.
        FT_Outline_Done(library, &m_outline);
        VX5_THROW(VX5FontManagerException, "Couldn't copy glyph outline");
    }
}

VX5GlyphOutline::~VX5GlyphOutline()
{
    FT_Outline_Done(VX5FreeTypeLibrary::Instance().GetHandle(), &m_outline);
}

FT_Error VX5GlyphOutline::Render(FT_Raster_Params& params)
{
    return FT_Outline_Render(VX5FreeTypeLibrary::Instance().GetHandle(), &m_outline, &params);
}
