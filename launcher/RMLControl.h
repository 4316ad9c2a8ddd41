// RMLControl: what every skinned control of the launcher's window shares: its place, visibility, hover and
// focus, and its notifications.
#pragma once

#include "platform/PlatformCanvasKeys.h"
#include "platform/PlatformImage.h"

#include <cstdint>
#include <functional>
#include <string>

class RMLSkin;

// A rectangle of window pixels: its top-left corner and size.
struct RMLRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool Contains(int32_t px, int32_t py) const
    {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

// Fills the part of the rectangle that lies inside the picture with the colour.
void RMLFillRect(PlatformImage& target, const RMLRect& rect, PlatformRGBA colour);

// What a control tells its window: a click (buttons, the check box, a label that notifies), a new
// selection (drop-downs), the end of a slider action.
enum class RMLNotification : uint32_t
{
    Clicked = 0,
    SelectionChanged = 1,
    SliderEnded = 0x402,
};
using RMLNotify = std::function<void(int32_t id, RMLNotification notification)>;

/*
 A control draws itself into the window's picture from the shared skin and its own images, and
 takes the window's mouse and key events while visible. Mouse positions are window pixels. Hover
 is on while the pointer is over the control's hover area; focus while it holds the keyboard.
 Controls start hidden, enabled, without hover or focus.
*/
class RMLControl
{
public:
    RMLControl(int32_t id, const RMLRect& rect) : m_rect(rect), m_id(id) {}
    virtual ~RMLControl() = default;
    RMLControl(const RMLControl&) = delete;
    RMLControl& operator=(const RMLControl&) = delete;

    int32_t GetId() const { return m_id; }
    const RMLRect& GetRect() const { return m_rect; }
    bool IsVisible() const { return m_visible; }
    // Showing or hiding clears the hover look.
    virtual void SetVisible(bool visible);
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool HasHover() const { return m_hover; }
    bool HasFocus() const { return m_focus; }
    virtual void SetFocus(bool focus) { m_focus = focus; }
    // Whether Tab stops at the control.
    virtual bool TakesFocus() const { return true; }
    // The area that takes mouse presses (a drop-down's grows while its list is open).
    virtual RMLRect GetHitRect() const { return m_rect; }
    void SetNotify(RMLNotify notify) { m_notify = std::move(notify); }

    virtual void Draw(PlatformImage& target, const RMLSkin& skin) const = 0;
    // A left press on the control, the release after it (anywhere), and every pointer move.
    virtual void OnMouseDown(int32_t, int32_t) {}
    virtual void OnMouseUp(int32_t, int32_t) {}
    virtual void OnMouseMove(int32_t x, int32_t y) { TrackHover(x, y, m_rect); }
    // A key while the control has the focus; answers whether it used it.
    virtual bool OnKey(PlatformCanvasKey) { return false; }
    // Typed characters (UTF-8) while the control has the focus; answers whether it used them.
    virtual bool OnText(const std::string&) { return false; }
    // Return on the focused control: presses it.
    virtual void Press() {}

protected:
    // Hover on while the point lies in the area, off otherwise.
    void TrackHover(int32_t x, int32_t y, const RMLRect& area);
    void Notify(RMLNotification notification) const;
    // 0 normal, 1 hover only, 2 focus only, 3 hover and focus, 4 disabled.
    uint32_t FiveStateIndex() const;

    RMLRect m_rect;

private:
    int32_t m_id;
    bool m_visible = false;
    bool m_enabled = true;
    bool m_hover = false;
    bool m_focus = false;
    RMLNotify m_notify;
};
