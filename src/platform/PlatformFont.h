// PlatformFont: one TrueType face at one pixel height, measuring and drawing UTF-8 text into a picture.
#pragma once

#include "platform/PlatformImage.h"

#include <cstdint>
#include <memory>
#include <string>

/*
 A font file read through FreeType and set to a pixel height. Text is UTF-8; a malformed byte is
 drawn as U+FFFD, never refused. Drawing blends each glyph's coverage with the colour into an RGBA8
 or BGRA8 picture, clipped to the picture. Main thread only.
*/
class PlatformFont
{
public:
    // Reads the face; IsReady tells whether it could be read, GetErrorText why not.
    PlatformFont(const std::string& path, uint32_t pixelHeight);
    ~PlatformFont();
    PlatformFont(const PlatformFont&) = delete;
    PlatformFont& operator=(const PlatformFont&) = delete;

    bool IsReady() const { return m_face != nullptr; }
    const std::string& GetErrorText() const { return m_errorText; }
    // The height of one line and the distance from its top to the base line, in pixels.
    int32_t GetLineHeight() const { return m_lineHeight; }
    int32_t GetAscent() const { return m_ascent; }
    // The advance width of the text on one line.
    int32_t MeasureWidth(const std::string& text) const;
    // Draws the text on one line with the top of its line at (x, y).
    void Draw(PlatformImage& target, int32_t x, int32_t y, const std::string& text,
              PlatformRGBA colour) const;

private:
    struct Library;
    std::shared_ptr<Library> m_library;
    void* m_face = nullptr;
    std::string m_errorText;
    int32_t m_lineHeight = 0;
    int32_t m_ascent = 0;
};
