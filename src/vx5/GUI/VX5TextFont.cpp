// VX5TextFont: taking the face from the registry, measuring lines, rendering them and laying them on the screen.
#include "vx5/GUI/VX5TextFont.h"

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformGraphicsStates.h"
#include "platform/PlatformShaderStates.h"
#include "vx5/2d/VX5GlyphRenderer.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5ColourList.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FontFamily.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5FontVariant.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SizedFont.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// A vertex in screen pixels with a reciprocal w, a diffuse colour and one texture coordinate pair.
struct ScreenVertex
{
    // The order and sizes of these members must match ScreenVertexFormat: four floats of position,
    // the colour, then u and v. DrawQuad copies the structs into the vertex buffer byte for byte
    // and uses their size as the stride.
    float x;
    float y;
    float z;
    float rhw;
    uint32_t colour;
    float u;
    float v;
};
constexpr uint32_t ScreenVertexFormat = PlatformFVFXYZRHW | PlatformFVFDiffuse | 0x100;
constexpr int32_t SmallestTextureSide = 64;
constexpr uint32_t PointFilter = 1;

// The characters of each line of the text (one line for a text without '\n'); a malformed
// sequence stands as U+FFFD rather than refusing the whole text.
std::vector<std::wstring> SplitLines(const std::string& text)
{
    // Starting with one line means there is always a last line to append to. A text ending in '\n'
    // gets an empty last line, so "a\n" counts as two lines.
    std::vector<std::wstring> lines(1);
    const char* position = text.c_str();
    const char* end = position + text.size();
    while (position < end)
    {
        if (*position == '\n')
        {
            lines.emplace_back();
            ++position;
            continue;
        }
        int32_t length = 0;
        // This value stands when the decoder raises, because the assignment below is then never
        // carried out.
        wchar_t character = L'\xFFFD';
        const char* start = position;
        try
        {
            character = VX5UTF8DecodeChar(position, length);
            ++position;
        }
        catch (const std::exception&)
        {
            // Decoding starts again one byte after the failed start, wherever the decoder left the
            // position. The loop therefore always moves on, and one broken sequence can yield
            // several U+FFFD.
            position = start + 1;
        }
        lines.back().push_back(character);
    }
    return lines;
}

// The advance of one line in pixels, with the kerning between its glyphs.
int32_t LineWidth(VX5SizedFont& font, const std::wstring& line)
{
    int32_t width = 0;
    uint32_t previous = 0;
    for (const wchar_t character : line)
    {
        const uint32_t glyph = font.GetGlyphIndex(static_cast<uint32_t>(character));
        if (previous != 0 && glyph != 0)
            width += font.GetKerning(previous, glyph);
        width += font.GetGlyph(glyph).GetAdvance();
        previous = glyph;
    }
    return width;
}

// The render states the draw changes, which it puts back as it found them.
constexpr std::array<PlatformRenderState, 8> SavedStates = {
    PlatformRenderState::ZEnable,         PlatformRenderState::ZWriteEnable,
    PlatformRenderState::AlphaTestEnable, PlatformRenderState::AlphaBlendEnable,
    PlatformRenderState::SrcBlend,        PlatformRenderState::DestBlend,
    PlatformRenderState::CullMode,        PlatformRenderState::Lighting};
// DrawQuad pairs this list by index with its own list of stage values, so the order here and there
// must stay the same.
constexpr std::array<PlatformTextureStageState, 6> SavedStageStates = {
    PlatformTextureStageState::ColourOp, PlatformTextureStageState::ColourArg1,
    PlatformTextureStageState::ColourArg2, PlatformTextureStageState::AlphaOp,
    PlatformTextureStageState::AlphaArg1, PlatformTextureStageState::AlphaArg2};
} // namespace

bool VX5TextFont::Create(const std::string& family, uint32_t pixelHeight)
{
    // The old font is forgotten before anything can fail, so after a failed Create the object has
    // no font: Draw answers false and GetLineHeight answers 0.
    m_font = nullptr;
    m_pixelHeight = 0;
    m_errorText.clear();
    if (m_application == nullptr || pixelHeight == 0)
    {
        m_errorText = "No font at a height of 0 pixels or without an application";
        return false;
    }
    VX5FontFamily* found = m_application->GetFontManager().FindFamily(family);
    if (found == nullptr)
    {
        m_errorText = "Couldn't find font family: " + family;
        return false;
    }
    // Only the font manager's own exception becomes an error text; any other passes on to the
    // caller.
    try
    {
        VX5FontDesc description;
        description.family = found;
        description.emHeight = static_cast<int32_t>(pixelHeight);
        description.sizeFactor = 1.0f;
        // Only the address of the sized font is kept, so that font must live as long as it is used
        // here.
        m_font = &VX5FontManager::GetSizedFont(description);
    }
    catch (const VX5FontManagerException& error)
    {
        m_errorText = error.what();
        return false;
    }
    m_pixelHeight = pixelHeight;
    return true;
}

int32_t VX5TextFont::GetLineHeight() const
{
    return m_font != nullptr ? m_font->GetLineHeight() : 0;
}

void VX5TextFont::OnLostDevice()
{
    // The flag makes Draw refuse from now on. The page sizes go to 0, which no result of
    // TextureSide equals, so the page cannot be mistaken for one that still fits.
    m_lost = true;
    m_page.Release();
    m_pageWidth = 0;
    m_pageHeight = 0;
    m_quad.Reset();
}

VX5TextFont::Rect VX5TextFont::Measure(const std::string& text, int32_t left, int32_t top) const
{
    // Without a font or text the result is an empty rectangle at the given corner.
    Rect rect{left, top, left, top};
    if (m_font == nullptr || text.empty())
        return rect;
    const std::vector<std::wstring> lines = SplitLines(text);
    int32_t widest = 0;
    for (const std::wstring& line : lines)
        widest = std::max(widest, LineWidth(*m_font, line));
    rect.right = left + widest;
    // Empty lines count too: three lines of 16 pixels from top 10 end at 58.
    rect.bottom = top + static_cast<int32_t>(lines.size()) * m_font->GetLineHeight();
    return rect;
}

int32_t VX5TextFont::TextureSide(int32_t extent)
{
    // The result is a power of two of at least 64: 20 gives 64, 64 stays 64, and 65 gives 128.
    int32_t side = SmallestTextureSide;
    while (side < extent)
        side *= 2;
    return side;
}

bool VX5TextFont::Draw(const std::string& text, int32_t x, int32_t y, uint32_t colour)
{
    // The tests run from left to right, so the application and the display are known to exist
    // before they are followed.
    if (m_font == nullptr || m_lost || text.empty() || m_application == nullptr ||
        m_application->GetDisplay() == nullptr || m_application->GetDisplay()->GetDevice() == nullptr)
        return false;
    // Right and bottom serve as width and height below, which needs a rectangle that starts at (0,
    // 0).
    const Rect extent = Measure(text);
    const int32_t width = extent.right;
    const int32_t height = extent.bottom;
    // A text of nothing but line breaks has no width and ends here with false.
    if (width <= 0 || height <= 0)
        return false;
    const int32_t textureWidth = TextureSide(width);
    const int32_t textureHeight = TextureSide(height);
    // The page is reused while the rounded size stays the same and its resource is cached. Texts
    // of 100 by 20 and 120 by 30 pixels both fit a 128 by 64 page.
    if (textureWidth != m_pageWidth || textureHeight != m_pageHeight || m_page.GetResource() == nullptr ||
        !m_page.GetResource()->IsCached())
    {
        m_page.Release();
        m_page.Prepare(textureWidth, textureHeight);
        if (m_page.GetResource() == nullptr)
            return false;
        // The size is recorded only once there is a resource; after a failure the missing resource
        // makes the next Draw try again.
        m_pageWidth = textureWidth;
        m_pageHeight = textureHeight;
    }
    // The text is rendered anew on each call, even when it has not changed, and the quad is drawn
    // only when that succeeded.
    return RenderLines(text, textureWidth, textureHeight) && DrawQuad(x, y, width, height, colour);
}

bool VX5TextFont::RenderLines(const std::string& text, int32_t width, int32_t height)
{
    VX5RasterRegion region;
    if (!m_page.Lock(region))
        return false;
    VX5GlyphRenderer renderer(region, width, height, 0, 0);
    // A reused page still belongs to the text drawn before, which would show through between the
    // new glyphs.
    renderer.Clear();
    // White coverage: the draw's diffuse colour tints it.
    const VX5ColourList white(255, 255, 255, 255);
    const int32_t lineHeight = m_font->GetLineHeight();
    const int32_t ascent = m_font->GetAscender();
    const int32_t descent = m_font->GetDescender();
    int32_t lineTop = 0;
    for (const std::wstring& line : SplitLines(text))
    {
        // Glyphs stand on the baseline, one ascent below the line's top: a line at 16 with an
        // ascent of 12 has it at 28.
        const int32_t baseline = lineTop + ascent;
        int32_t pen = 0;
        uint32_t previous = 0;
        for (const wchar_t character : line)
        {
            // The pen must move by the same rules as in LineWidth. If the two differed, glyphs
            // would run past the measured width, and the quad, which shows only that width, would
            // cut them off.
            const uint32_t index = m_font->GetGlyphIndex(static_cast<uint32_t>(character));
            if (previous != 0 && index != 0)
                pen += m_font->GetKerning(previous, index);
            VX5GlyphOutline& glyph = m_font->GetGlyph(index);
            renderer.DrawGlyph(glyph, pen, baseline, ascent, descent, white);
            pen += glyph.GetAdvance();
            previous = index;
        }
        lineTop += lineHeight;
    }
    return m_page.Unlock();
}

bool VX5TextFont::DrawQuad(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour)
{
    // Followed without a test because Draw has already checked the display and its device.
    PlatformGraphicsDevice& device = *m_application->GetDisplay()->GetDevice();
    // Made on first use and kept for later draws until OnLostDevice drops it.
    if (!m_quad)
    {
        VX5ResourceManager* resources = m_application->GetResourceManager();
        if (resources == nullptr)
            return false;
        m_quad = resources->CreateDynamicVB(ScreenVertexFormat, 4, "Text Font Quad");
    }
    // Pixel centres lie at whole coordinates, so the quad's edges lie half a pixel before them.
    const float left = static_cast<float>(x) - 0.5f;
    const float top = static_cast<float>(y) - 0.5f;
    const float right = left + static_cast<float>(width);
    const float bottom = top + static_cast<float>(height);
    // The text fills only the top left part of the page, so the coordinates stop at its edge: a
    // width of 100 on a 128 page gives u = 0.78125.
    const float u = static_cast<float>(width) / static_cast<float>(m_pageWidth);
    const float v = static_cast<float>(height) / static_cast<float>(m_pageHeight);
    // In strip order the first three corners make one triangle and the last three the other.
    const ScreenVertex strip[4] = {{left, top, 0.0f, 1.0f, colour, 0.0f, 0.0f},
                                   {right, top, 0.0f, 1.0f, colour, u, 0.0f},
                                   {left, bottom, 0.0f, 1.0f, colour, 0.0f, v},
                                   {right, bottom, 0.0f, 1.0f, colour, u, v}};
    void* data = nullptr;
    // Up to here no device state has been changed, so this return has nothing to put back.
    if (!m_quad || !m_quad->Lock(data) || data == nullptr)
        return false;
    std::memcpy(data, strip, sizeof(strip));
    m_quad->Unlock();

    // All states are read before the first is set; otherwise the values put back at the end would
    // be the ones set here.
    std::array<uint32_t, SavedStates.size()> states{};
    for (size_t i = 0; i < SavedStates.size(); ++i)
        states[i] = device.GetRenderState(SavedStates[i]);
    std::array<uint32_t, SavedStageStates.size()> stageStates{};
    for (size_t i = 0; i < SavedStageStates.size(); ++i)
        stageStates[i] = device.GetTextureStageState(0, SavedStageStates[i]);
    const uint32_t nextStage = device.GetTextureStageState(1, PlatformTextureStageState::ColourOp);
    const uint32_t magFilter = device.GetSamplerState(0, PlatformSamplerState::MagFilter);
    const uint32_t minFilter = device.GetSamplerState(0, PlatformSamplerState::MinFilter);
    // These shared pointers keep the caller's texture and shaders alive while they are unbound
    // from the device.
    std::shared_ptr<PlatformGraphicsTexture> previousTexture = device.GetTexture(0);
    std::shared_ptr<PlatformGraphicsShader> vertexShader = device.GetVertexShader();
    std::shared_ptr<PlatformGraphicsShader> pixelShader = device.GetPixelShader();

    // With no shaders bound the device uses its fixed pipeline, which the vertex format and the
    // texture stage states below depend on.
    device.SetVertexShader(nullptr);
    device.SetPixelShader(nullptr);
    const std::array<std::pair<PlatformRenderState, uint32_t>, SavedStates.size()> wanted = {{
        {PlatformRenderState::ZEnable, 0},
        {PlatformRenderState::ZWriteEnable, 0},
        {PlatformRenderState::AlphaTestEnable, 0},
        {PlatformRenderState::AlphaBlendEnable, 1},
        {PlatformRenderState::SrcBlend, PlatformBlendSrcAlpha},
        {PlatformRenderState::DestBlend, PlatformBlendInvSrcAlpha},
        {PlatformRenderState::CullMode, PlatformCullNone},
        {PlatformRenderState::Lighting, 0},
    }};
    for (const auto& [state, value] : wanted)
        device.SetRenderState(state, value);
    // Colour and alpha are each the texture multiplied by the diffuse value. As the glyphs are
    // white, the colour comes from the vertex, and half coverage under a half-transparent colour
    // gives a quarter alpha.
    const std::array<uint32_t, SavedStageStates.size()> stage = {PlatformTopModulate, PlatformTaTexture,
                                                                  PlatformTaDiffuse,   PlatformTopModulate,
                                                                  PlatformTaTexture,   PlatformTaDiffuse};
    for (size_t i = 0; i < SavedStageStates.size(); ++i)
        device.SetTextureStageState(0, SavedStageStates[i], stage[i]);
    // Ends the chain after stage 0, so a texture left on a later stage does not mix in.
    device.SetTextureStageState(1, PlatformTextureStageState::ColourOp, PlatformTopDisable);
    // One texel falls on one pixel, so point sampling copies the glyphs without blurring them.
    device.SetSamplerState(0, PlatformSamplerState::MagFilter, PointFilter);
    device.SetSamplerState(0, PlatformSamplerState::MinFilter, PointFilter);
    device.SetTexture(0, m_page.GetResource()->GetTexture());
    device.SetFVF(ScreenVertexFormat);
    m_quad->SetStreamSource(0, sizeof(ScreenVertex));
    // The outcome is held back rather than returned at once, so that the states below are restored
    // after a failed draw as well.
    const bool drawn = PlatformSucceeded(device.DrawPrimitive(PlatformPrimitiveType::TriangleStrip, 0, 2));

    device.SetTexture(0, previousTexture);
    device.SetSamplerState(0, PlatformSamplerState::MagFilter, magFilter);
    device.SetSamplerState(0, PlatformSamplerState::MinFilter, minFilter);
    device.SetTextureStageState(1, PlatformTextureStageState::ColourOp, nextStage);
    for (size_t i = 0; i < SavedStageStates.size(); ++i)
        device.SetTextureStageState(0, SavedStageStates[i], stageStates[i]);
    for (size_t i = 0; i < SavedStates.size(); ++i)
        device.SetRenderState(SavedStates[i], states[i]);
    device.SetVertexShader(vertexShader);
    device.SetPixelShader(pixelShader);
    return drawn;
}
