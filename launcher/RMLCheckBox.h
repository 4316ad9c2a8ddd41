// RMLCheckBox: the skinned check box, drawn from the shared check-box pictures.
#pragma once

#include "RMLControl.h"

/*
 Takes the size of the largest shared check-box picture. It never toggles itself: a click (press
 and release over it, Return or Space while focused) is notified and its owner sets the checked
 flag. Look: the checked or unchecked picture of disabled, else hover, else focus, else normal.
*/
class RMLCheckBox final : public RMLControl
{
public:
    RMLCheckBox(int32_t id, int32_t x, int32_t y, const RMLSkin& skin);

    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    // The index into the shared check-box pictures.
    uint32_t ImageIndex() const;

    void Draw(PlatformImage& target, const RMLSkin& skin) const override;
    void OnMouseDown(int32_t x, int32_t y) override;
    void OnMouseUp(int32_t x, int32_t y) override;
    bool OnKey(PlatformCanvasKey key) override;
    void Press() override;

private:
    bool m_checked = false;
    bool m_pressed = false;
};
