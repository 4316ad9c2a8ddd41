// RMLButton: an image button with four looks (normal, hover, focus, disabled) and its caption.
#pragma once

#include "RMLControl.h"
#include "RMLImage.h"

#include <array>
#include <string>

class PlatformMessageBox;

/*
 Takes the size of its largest image. Its look: disabled wins, then hover, then focus, else
 normal. Our skin pictures carry no lettering, so the caption is drawn centred over the picture in
 the labels' font. A press and a release over it, or Return or Space while focused, notify a click.
*/
class RMLButton final : public RMLControl
{
public:
    // Loads the four images firstImageId to firstImageId + 3 and places the button at (x, y).
    RMLButton(int32_t id, const std::string& caption, int32_t x, int32_t y, uint32_t firstImageId,
              PlatformMessageBox& boxes, const std::string& folder = RMLImage::Folder);

    const std::string& GetCaption() const { return m_caption; }
    // 0 normal, 1 hover, 2 focus, 3 disabled.
    uint32_t StateIndex() const;

    void Draw(PlatformImage& target, const RMLSkin& skin) const override;
    void OnMouseDown(int32_t x, int32_t y) override;
    void OnMouseUp(int32_t x, int32_t y) override;
    bool OnKey(PlatformCanvasKey key) override;
    void Press() override;

private:
    std::string m_caption;
    std::array<RMLImage, 4> m_images;
    bool m_pressed = false;
};
