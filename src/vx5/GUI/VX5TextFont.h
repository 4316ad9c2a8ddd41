// VX5TextFont: a family of the font registry at one pixel height, measuring plain text and drawing it on the screen.
#pragma once

#include "vx5/2d/VX5PageTexture.h"
#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"

#include <cstdint>
#include <string>

class VX5App;
class VX5SizedFont;

/*
 The engine's plain screen text, for the debug views: the regular style of a family of the
 application's font registry at one pixel height. Text is UTF-8; a line ends at '\n'. Measure
 gives the rectangle a text covers from its top-left corner: as wide as its widest line, one line
 height per line. Draw renders the text as white coverage into a texture of its own, then lays
 that texture on the screen at a pixel position through the fixed-function stages, tinted by the
 colour, whose alpha blends it over what is there; the render states it changes are put back.

 Create answers whether the family exists and has a face (GetErrorText says why not). A font that
 was not created measures an empty rectangle and draws nothing, so its users test the creation
 once. The device-lost step gives the texture and the vertex buffer back and nothing is drawn
 until the reset step; the first draw after it makes them again. Measure and Draw may be given
 another form by a derived font (a test's font of fixed advance). Main thread only.
*/
class VX5TextFont
{
public:
    // Pixels from the screen's top-left corner; right and bottom lie just past the text.
    struct Rect
    {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;

        bool operator==(const Rect&) const = default;
    };

    explicit VX5TextFont(VX5App* application) : m_application(application), m_page(application) {}
    VX5TextFont(const VX5TextFont&) = delete;
    VX5TextFont& operator=(const VX5TextFont&) = delete;
    virtual ~VX5TextFont() = default;

    // Takes the family (compared without case) at the pixel height; false, with the reason kept,
    // for an unknown family, one without a face, or a height of 0.
    bool Create(const std::string& family, uint32_t pixelHeight);
    bool IsCreated() const { return m_font != nullptr; }
    const std::string& GetErrorText() const { return m_errorText; }
    uint32_t GetPixelHeight() const { return m_pixelHeight; }
    // The distance from one line's top to the next; 0 before Create.
    int32_t GetLineHeight() const;

    // The device-lost and device-reset steps.
    void OnLostDevice();
    void OnResetDevice() { m_lost = false; }
    bool IsLost() const { return m_lost; }

    // The rectangle the text covers with its top-left corner at (left, top).
    virtual Rect Measure(const std::string& text, int32_t left = 0, int32_t top = 0) const;
    // Draws the text with its top-left corner at the screen pixel (x, y) in the colour
    // (0xAARRGGBB); false when nothing was drawn: not created, lost, no device, an empty text, or
    // a texture or buffer the device refused.
    virtual bool Draw(const std::string& text, int32_t x, int32_t y, uint32_t colour);

private:
    // The texture's side for a text extent: a power of two, at least 64, so that texts of
    // similar size share one texture.
    static int32_t TextureSide(int32_t extent);
    // Renders the lines into the page texture; false when it could not be locked.
    bool RenderLines(const std::string& text, int32_t width, int32_t height);
    // Lays the first width x height texels of the page texture on the screen at (x, y).
    bool DrawQuad(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);

    VX5App* m_application;
    VX5SizedFont* m_font = nullptr;
    uint32_t m_pixelHeight = 0;
    std::string m_errorText;
    bool m_lost = false;
    VX5PageTexture m_page;
    int32_t m_pageWidth = 0;
    int32_t m_pageHeight = 0;
    VX5ResourceHolder<VX5DynamicVBResource> m_quad;
};
