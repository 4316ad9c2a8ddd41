// PlatformFont: FreeType faces, glyph by glyph.
#include "platform/PlatformFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

// Owns one FreeType instance for a font. The font's destructor body releases its face first; the
// library goes afterwards, when the m_library member is destroyed.
struct PlatformFont::Library
{
    FT_Library library = nullptr;
    // A failed start leaves library null, which is how the font's constructor recognises it.
    Library() { FT_Init_FreeType(&library); }
    ~Library()
    {
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

namespace
{
// The code points of UTF-8 text; a malformed sequence gives U+FFFD and decoding goes on after its first byte.
std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell how many bytes follow: 0xC3 gives 1, 0xE2 gives 2. A
        // stray continuation byte such as 0x80 gives -1 and is malformed.
        int32_t extra = lead < 0x80             ? 0
                        : (lead & 0xE0) == 0xC0 ? 1
                        : (lead & 0xF0) == 0xE0 ? 2
                        : (lead & 0xF8) == 0xF0 ? 3
                                                : -1;
        char32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        // The last byte of the sequence must lie inside the text: 0xC3 as the final byte of a text
        // needs one more and is malformed.
        bool valid = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int32_t k = 1; valid && k <= extra; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each following byte adds six bits: 0xC3 0xA9 starts as 0x03 and becomes (0x03 << 6)
            // | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : U'\uFFFD');
        i += valid ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

FT_Face Face(void* face)
{
    return static_cast<FT_Face>(face);
}
} // namespace

// The steps run as a chain that stops at the first failure and leaves its reason in m_errorText.
// m_face is set only when all of them succeed, so a non-null face also means that the size is set.
PlatformFont::PlatformFont(const std::string& path, uint32_t pixelHeight)
    : m_library(std::make_shared<Library>())
{
    FT_Face face = nullptr;
    if (m_library->library == nullptr)
        m_errorText = "FreeType could not start";
    else if (FT_New_Face(m_library->library, path.c_str(), 0, &face) != 0)
        m_errorText = "the font file \"" + path + "\" cannot be read";
    else if (FT_Set_Pixel_Sizes(face, 0, pixelHeight) != 0)
    {
        m_errorText = "the font \"" + path + "\" has no size of that height";
        // The face was opened although the size was refused, so it is released here and nulled to
        // keep the font not ready.
        FT_Done_Face(face);
        face = nullptr;
    }
    m_face = face;
    if (face != nullptr)
    {
        // FreeType gives these metrics in 1/64 pixel; the shift keeps whole pixels, so 832 becomes
        // 13.
        m_ascent = static_cast<int32_t>(face->size->metrics.ascender >> 6);
        m_lineHeight = static_cast<int32_t>(face->size->metrics.height >> 6);
    }
}

PlatformFont::~PlatformFont()
{
    if (m_face != nullptr)
        FT_Done_Face(Face(m_face));
}

int32_t PlatformFont::MeasureWidth(const std::string& text) const
{
    if (m_face == nullptr)
        return 0;
    int32_t width = 0;
    // Each advance is cut to whole pixels before it is added, as Draw does with its pen, so the
    // two agree. A glyph that cannot be loaded adds nothing.
    for (const char32_t code : CodePoints(text))
        if (FT_Load_Char(Face(m_face), code, FT_LOAD_DEFAULT) == 0)
            width += static_cast<int32_t>(Face(m_face)->glyph->advance.x >> 6);
    return width;
}

void PlatformFont::Draw(PlatformImage& target, int32_t x, int32_t y, const std::string& text,
                        PlatformRGBA colour) const
{
    if (m_face == nullptr)
        return;
    const bool bgra = target.GetFormat() == PlatformPixelFormat::BGRA8;
    int32_t penX = x;
    for (const char32_t code : CodePoints(text))
    {
        // Loading overwrites the face's single glyph slot, so a glyph must be drawn completely
        // before the next is loaded. One that fails is skipped without moving the pen.
        if (FT_Load_Char(Face(m_face), code, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = Face(m_face)->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int32_t left = penX + glyph->bitmap_left;
        // bitmap_top counts upwards from the base line while the picture's rows count downwards: y
        // 10, ascent 12 and bitmap_top 9 put the first row at 13.
        const int32_t top = y + m_ascent - glyph->bitmap_top;
        for (uint32_t row = 0; row < bitmap.rows; ++row)
        {
            const int32_t py = top + static_cast<int32_t>(row);
            if (py < 0 || py >= static_cast<int32_t>(target.GetHeight()))
                continue;
            for (uint32_t column = 0; column < bitmap.width; ++column)
            {
                const int32_t px = left + static_cast<int32_t>(column);
                if (px < 0 || px >= static_cast<int32_t>(target.GetWidth()))
                    continue;
                // The glyph's coverage is scaled by the colour's alpha: full coverage 255 with
                // alpha 128 gives 128.
                const uint32_t coverage =
                    bitmap.buffer[static_cast<ptrdiff_t>(row) * bitmap.pitch + column] * colour.a / 255u;
                uint8_t* pixel = target.GetData() + static_cast<size_t>(py) * target.GetStride() +
                                 static_cast<size_t>(px) * 4;
                // The colour is put into the picture's byte order once, so the blend below is the
                // same for both formats.
                const uint8_t channels[3] = {bgra ? colour.b : colour.r, colour.g,
                                             bgra ? colour.r : colour.b};
                // Adding 127 rounds to the nearest value: 200 over 100 at coverage 128 gives
                // (25600 + 12700 + 127) / 255 = 150.
                for (int32_t c = 0; c < 3; ++c)
                    pixel[c] = static_cast<uint8_t>(
                        (channels[c] * coverage + pixel[c] * (255u - coverage) + 127u) / 255u);
                // Alpha is only ever raised, so text on an opaque picture leaves it opaque.
                pixel[3] = static_cast<uint8_t>(std::max<uint32_t>(pixel[3], coverage));
            }
        }
        penX += static_cast<int32_t>(glyph->advance.x >> 6);
    }
}
