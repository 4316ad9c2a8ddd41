// RMLSlider: a horizontal skinned slider from 0 to 100.
#pragma once

#include "RMLControl.h"
#include "RMLImage.h"

#include <array>

/*
 Its five track looks are composed for its width when it is made. The thumb (the shared thumb
 picture of the look) sits centred on the thumb rectangle for the position. A press sets the
 position under the pointer and drags it; the end of the drag, or each Left/Down (-1),
 Right/Up (+1), Page Up (-10) and Page Down (+10) key, notifies SliderEnded: the owner reads the
 position only when an action ends.
*/
class RMLSlider final : public RMLControl
{
public:
    static constexpr int32_t Maximum = 100;
    // How far a page key moves the thumb.
    static constexpr int32_t PageSize = 10;

    RMLSlider(int32_t id, const RMLRect& rect, const RMLSkin& skin);

    int32_t GetPosition() const { return m_position; }
    // Clamped into 0 ... 100.
    void SetPosition(int32_t position);
    // The thumb's rectangle for the current position.
    RMLRect GetThumbRect() const;

    void Draw(PlatformImage& target, const RMLSkin& skin) const override;
    void OnMouseDown(int32_t x, int32_t y) override;
    void OnMouseUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    bool OnKey(PlatformCanvasKey key) override;

private:
    void DragTo(int32_t x);

    std::array<RMLImage, 5> m_tracks;
    int32_t m_thumbWidth = 0;
    int32_t m_position = 0;
    bool m_dragging = false;
};
