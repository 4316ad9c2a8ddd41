// RMOrderDrag: the drag rule and the hand-over of a held order press.
#include "game/hud/RMOrderDrag.h"

#include "vx5/VX5InputManager.h"

#include <cmath>

// Follows one held order press from Begin to End: Follow reports the moment it turns into a drag,
// HandOver replays its buttons for another callback, and End tells whether that happened. A move
// of exactly 4 pixels is still a click.
bool RMOrderDrag::IsDrag(const VX5Vector& from, const VX5Vector& to)
{
    return std::fabs(to.x - from.x) > Threshold || std::fabs(to.y - from.y) > Threshold;
}

void RMOrderDrag::Begin(VX5InputManager& input, const std::string& name,
                        const VX5InputCallbackBinding& binding, const VX5Vector& pixel)
{
    m_input = &input;
    m_name = name;
    m_buttons.clear();
    for (const VX5InputButton& button : binding.buttons)
        if (button.codeIsVirtualKey == 0)
            m_buttons.push_back(button);
    m_pressPixel = pixel;
    m_held = true;
    m_dragging = false;
    m_handedOver = false;
}

bool RMOrderDrag::Follow(const VX5Vector& pixel)
{
    if (!m_held || m_dragging || !IsDrag(m_pressPixel, pixel))
        return false;
    m_dragging = true;
    return true;
}

void RMOrderDrag::HandOver()
{
    if (!m_held || m_input == nullptr || m_handingOver)
        return;
    // Both flags go up before the release, since End runs inside it and must already see the press
    // as handed over.
    m_handingOver = true;
    m_handedOver = true;
    // The release of the order press comes back here through End while the flag is up.
    const std::vector<VX5InputButton> buttons = m_buttons;
    // The loop uses a local copy of the buttons, so a callback that reaches Begin can't change the
    // list under it.
    VX5InputManager& input = *m_input;
    input.ReleaseBindingsNamed(m_name);
    for (const VX5InputButton& button : buttons)
        input.ButtonEvent(button, true);
    m_handingOver = false;
}

bool RMOrderDrag::End()
{
    // Read before the flags are reset below.
    const bool handedOver = m_held && m_handedOver;
    m_held = false;
    m_dragging = false;
    m_handedOver = false;
    return handedOver;
}
