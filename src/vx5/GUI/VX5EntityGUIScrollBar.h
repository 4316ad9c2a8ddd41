// VX5EntityGUIScrollBar: the base of the scroll bars: a trough, a thumb and two buttons, its value, paging,
// dragging and stepping.
#pragma once

#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIScrollBarType.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/GUI/VX5ScrollBarFrameSet.h"

class VX5EntityGUIButton;

/*
 The value is where the thumb starts, as a fraction of the track; the thumb size is the fraction
 of the track it covers (1 at first, at most 1). Think keeps the value in 0 .. 1 - thumb size.
 Whatever moves the value by itself (the buttons' step, a press on the trough, a drag of the
 thumb) sets the changed flag, which its user reads and clears with TakeChanged; SetValue, which
 its user calls, does not, and ignores a move smaller than one screen pixel.

 Input: the "GUI" callback. A press on the lit thumb grabs it and drags it until the release,
 wherever on the thumb it was grabbed (also at its very edge); a press on the lit trough pages by
 one thumb size towards the cursor. The advance and recede buttons step the value by the step at
 the bar's next Think.

 The frames and buttons are child windows made from the type (a part the type does not name is
 left out). The vertical and horizontal bars lay them out and say which way the track runs.
 Main thread only.
*/
class VX5EntityGUIScrollBar : public VX5EntityGUIElement
{
public:
    explicit VX5EntityGUIScrollBar(VX5EntityGUIScrollBarType* type);
    ~VX5EntityGUIScrollBar() override;

    VX5EntityGUIScrollBarType* GetType() const override { return m_barType; }
    void Think(float frameTime) override;
    // The trough's and the thumb's current frames, then the advance and recede buttons; true.
    bool Draw() override;
    // The buttons, enabled, and the "GUI" callback; then the element's.
    uint32_t Initialize() override;
    // Only a change of visibility does anything; it invalidates the tree.
    void SetVisible(bool visible) override;
    // Disabled: both sets in the disabled state and both buttons disabled; enabled: normal.
    void SetDisabled(bool disabled) override;

    // Follows a held thumb to the point (in the trough's coordinates).
    virtual void Drag(const VX5Vector& point);
    // The "GUI" press: grabs the lit thumb or pages on the lit trough; false for neither.
    virtual bool Press();
    // Whether the cursor is on the bar.
    virtual bool IsCursorOver();
    // The "GUI" release: lets go of the thumb.
    void EndDrag();

    // v, at most 1, when it differs from the value by more than one screen pixel.
    void SetValue(float value);
    float GetValue() const { return m_value; }
    // s, at most 1.
    void SetThumbSize(float size);
    float GetThumbSize() const { return m_thumbSize; }
    void SetStep(float step) { m_step = step; }
    float GetStep() const { return m_step; }
    // The changed flag, cleared.
    bool TakeChanged();
    bool IsDragging() const { return m_dragging; }
    float GetGrab() const { return m_grab; }

    VX5EntityGUIButton* GetAdvanceButton() const { return m_advance; }
    VX5EntityGUIButton* GetRecedeButton() const { return m_recede; }
    VX5ScrollBarFrameSet& GetTroughSet() { return m_trough; }
    VX5ScrollBarFrameSet& GetThumbSet() { return m_thumb; }
    // Whether either button is lit.
    bool IsButtonLit() const;
    // The cursor position in view units.
    VX5Vector GetCursor() const;

protected:
    // The component of a vector along the track.
    virtual float Along(const VX5Vector& vector) const = 0;
    // Places every frame of the set at that rectangle.
    static void PlaceFrames(VX5ScrollBarFrameSet& set, float x, float y, float width, float height);

private:
    VX5EntityGUIButton* MakeButton(const VX5EntitySpec& spec);
    // The track's length: the current trough frame's extent along the track.
    float TrackLength() const;

    VX5EntityGUIScrollBarType* m_barType;
    VX5EntityGUIButton* m_advance = nullptr;
    VX5EntityGUIButton* m_recede = nullptr;
    VX5ScrollBarFrameSet m_trough{*this};
    VX5ScrollBarFrameSet m_thumb{*this};
    float m_thumbSize = 1.0f;
    float m_value = 0.0f;
    float m_step = 0.0f;
    float m_grab = 0.0f;
    bool m_dragging = false;
    bool m_changed = false;
    VX5InputCallbackHandle m_callback;
};
