// RMLImage: one of the launcher's skin pictures, premultiplied for blending, and drawing it into the window's
// picture.
#pragma once

#include "platform/PlatformImage.h"

#include <cstdint>
#include <string>

class PlatformMessageBox;

/*
 A picture of the skin: the PNG file "<id>.png" of the skin folder, held as RGBA8. Drawing blends
 it over the target with its per-pixel alpha (colours premultiplied when loaded so) or copies it.
 An empty image (not loaded) draws nothing and measures 0 x 0.
*/
class RMLImage
{
public:
    // The skin folder, relative to the current folder (the game folder).
    static constexpr const char* Folder = "Resources/launcher";

    // Loads "<id>.png" of the folder, replacing what was held. A file that is missing leaves the
    // image empty in silence; one that cannot be decoded shows "Error with resource: " and the id
    // (caption "Error", error icon) and leaves it empty too. With premultiply every colour channel
    // c of a pixel whose alpha is below 255 becomes (c * alpha + 127) / 255.
    void Load(uint32_t id, bool premultiply, PlatformMessageBox& boxes, const std::string& folder = Folder);
    void Assign(PlatformImage picture) { m_picture = std::move(picture); }

    bool IsLoaded() const { return m_picture.GetWidth() != 0; }
    int32_t GetWidth() const { return static_cast<int32_t>(m_picture.GetWidth()); }
    int32_t GetHeight() const { return static_cast<int32_t>(m_picture.GetHeight()); }
    const PlatformImage& GetPicture() const { return m_picture; }

    // Blends the premultiplied picture over the target with its top-left corner at (x, y),
    // stretched to width (its own width for -1), clipped to the target.
    void Blend(PlatformImage& target, int32_t x, int32_t y, int32_t width = -1) const;
    // Copies the part (sx, sy, width, height) to (x, y) of the target, clipped to both.
    void Copy(PlatformImage& target, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t width,
              int32_t height) const;

    // The premultiplication of one picture (RGBA8 or BGRA8).
    static void Premultiply(PlatformImage& picture);

private:
    PlatformImage m_picture;
};
