// RMOrderDrag: tells a click of the order button from a drag, and hands a drag to the camera.
#pragma once

#include "vx5/VX5InputBinding.h"
#include "vx5/types/VX5Vector.h"

#include <string>
#include <vector>

class VX5InputManager;

/*
 The right button both gives orders (a click: press and release at one place) and turns the camera
 (a drag). The order callback takes the press first while something is selected; this class
 follows the cursor while that press is held, and once the cursor has left the press point by more
 than Threshold pixels along either axis (the size of the usual drag rectangle) the press is a
 drag: HandOver ends the order press in the input manager and presses the binding's device buttons
 again while IsHandingOver answers true, so that the order callback's gate refuses them and the
 next callback of those buttons, the camera's, takes them until the real release.

 Keys of the binding that are virtual keys (Shift of "Waypoint") are held by the player and are
 not pressed again. Main thread only.
*/
class RMOrderDrag
{
public:
    static constexpr float Threshold = 4.0f;

    // Whether a cursor at `to` has left a press at `from` (pixels) far enough to be a drag.
    static bool IsDrag(const VX5Vector& from, const VX5Vector& to);

    // An order press under the name, by the binding that fired, at the cursor's pixel position.
    void Begin(VX5InputManager& input, const std::string& name, const VX5InputCallbackBinding& binding,
               const VX5Vector& pixel);
    // The cursor is at the pixel while the press is held: true once, when the press becomes a drag.
    bool Follow(const VX5Vector& pixel);
    // Gives the press to the next callback of its buttons (see the class comment). Nothing without
    // a held press.
    void HandOver();
    // The order press ended; true when it had been handed over, so that its release gives nothing.
    bool End();

    bool IsHeld() const { return m_held; }
    bool IsDragging() const { return m_dragging; }
    bool IsHandingOver() const { return m_handingOver; }

private:
    VX5InputManager* m_input = nullptr;
    std::string m_name;
    std::vector<VX5InputButton> m_buttons;
    VX5Vector m_pressPixel;
    bool m_held = false;
    bool m_dragging = false;
    bool m_handingOver = false;
    bool m_handedOver = false;
};
