// Fuzz target: any bytes taken as a font file either are refused with VX5FontManagerException or
// open as a face whose sized fonts (plain, and emboldened and slanted) answer their metrics,
// glyphs, kerning and decorations with no failure but VX5FontManagerException, and whose glyphs
// and rules drawn into a page never touch a byte outside it.
#include "vx5/2d/VX5GlyphRenderer.h"
#include "vx5/VX5App.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5Colour.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace
{
// An application whose file manager reads a folder of its own, into which each input is written.
class FontFuzzApp : public VX5App
{
public:
    // The random number in the folder name keeps fuzzing processes that run side by side from
    // overwriting each other's face.ttf. The file manager is handed to the application first and
    // then given the folder, so a face built on this application can load by bare file name.
    FontFuzzApp()
    {
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) /
                   ("quendral-font-fuzz-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder, error);
        m_identity.makerFolderName = L"Quendral Fuzz";
        m_identity.productFolderName = L"Fonts";
        auto* files = new VX5FileManager(&m_identity);
        SetFileManager(files);
        files->Mount(new VX5Win32FileSystem(m_folder.wstring()), VX5FourCC("ENTS"));
    }
    ~FontFuzzApp() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    // Truncation matters because one path serves every input: a short input after a long one would
    // otherwise keep the old tail. The stream closes on return, so the bytes are written out
    // before the face loads them.
    void WriteFace(const uint8_t* data, size_t size) const
    {
        std::ofstream out(m_folder / "face.ttf", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::filesystem::path m_folder;
    VX5AppIdentity m_identity;
};

constexpr int32_t PageSize = 48;
constexpr int32_t Guard = 64;
constexpr uint8_t GuardByte = 0x5A;

// Draws one run of characters with a sized font into the page inside bytes. The buffer is not
// cleared between calls, so marks from all styles and sizes pile up and the guard bytes are
// compared once, at the end of the input.
void Exercise(VX5SizedFont& font, std::vector<uint8_t>& bytes, const VX5ColourList& colours)
{
    VX5RasterRegion region;
    region.width = PageSize;
    region.height = PageSize;
    // Each row has 48 * 4 = 192 bytes of texels and 8 of padding, a pitch of 200. A renderer that
    // took the pitch for the width would write into the padding and be caught.
    region.pitch = PageSize * 4 + 8;
    region.format = VX5Colour::FormatA8R8G8B8;
    // The page starts 64 bytes into the buffer, so a write slightly before its first texel changes
    // a guard byte instead of leaving the allocation.
    region.bits = bytes.data() + Guard;
    VX5GlyphRenderer renderer(region, PageSize, PageSize, 3, 2);
    const int32_t ascender = font.GetAscender();
    const int32_t descender = font.GetDescender();
    const int32_t baseline = ascender;
    int32_t penX = 0;
    uint32_t previous = 0;
    for (const uint32_t character : {0x41u, 0x56u, 0x78u, 0x20u, 0xE9u, 0x2014u, 0u})
    {
        // The try sits inside the loop so that one refused glyph does not end the run. After a
        // refusal, previous still holds the last glyph drawn in full, and the next character is
        // kerned against that one.
        try
        {
            const uint32_t index = font.GetGlyphIndex(character);
            // Zero doubles as "no glyph yet", so the first character is not kerned, nor is one
            // that follows glyph index 0.
            if (previous != 0)
                penX += font.GetKerning(previous, index);
            VX5GlyphOutline& glyph = font.GetGlyph(index);
            renderer.DrawGlyph(glyph, penX, baseline, ascender, descender, colours);
            renderer.DrawUnderline(font, penX, baseline, glyph.GetAdvance(), ascender, descender, colours);
            renderer.DrawStrike(font, penX, baseline, glyph.GetAdvance(), ascender, descender, colours);
            penX += glyph.GetAdvance();
            previous = index;
        }
        catch (const VX5FontManagerException&)
        {
        }
    }
    static_cast<void>(font.GetLineHeight());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FontFuzzApp application;
    application.WriteFace(data, size);
    VX5FontFace face(&application);
    try
    {
        face.Load("face.ttf");
    }
    catch (const VX5FontManagerException&)
    {
        return 0;
    }
    VX5ColourList colours;
    colours.Parse(std::string("0#fff,100#000"));
    const size_t pageBytes = static_cast<size_t>(PageSize) * (PageSize * 4 + 8);
    // 48 rows of 200 bytes make 9600, and a guard on both sides brings the buffer to 9728, all
    // filled with the guard value.
    std::vector<uint8_t> bytes(pageBytes + 2 * Guard, GuardByte);
    for (const bool styled : {false, true})
    {
        VX5FontVariant variant;
        variant.SetFace(&face);
        if (styled)
        {
            variant.SetEmbolden(0.1f);
            variant.GetTransform().xy = 13107;
            variant.GetTransform().yy = -65536;
        }
        // At 200 pixels the font is far larger than the 48-pixel page, so drawing has to clip at
        // the edges; 1 pixel tries the other extreme.
        for (const uint32_t pixelSize : {1u, 13u, 200u})
        {
            try
            {
                Exercise(variant.GetSizedFont(pixelSize), bytes, colours);
            }
            catch (const VX5FontManagerException&)
            {
            }
        }
    }
    // One index walks both guards: k = 0 looks at bytes 0 and 9727, k = 63 at bytes 63 and 9664,
    // the two that touch the page.
    for (size_t k = 0; k < Guard; ++k)
        if (bytes[k] != GuardByte || bytes[bytes.size() - 1 - k] != GuardByte)
            std::abort();
    // The padding at the end of each row is no texel either.
    for (int32_t row = 0; row < PageSize; ++row)
        for (int32_t k = PageSize * 4; k < PageSize * 4 + 8; ++k)
            if (bytes[Guard + static_cast<size_t>(row) * (PageSize * 4 + 8) + static_cast<size_t>(k)] != GuardByte)
                std::abort();
    return 0;
}
