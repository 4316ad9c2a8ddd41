// PlatformSDLVirtualController: SDL's virtual joystick attached, set and detached.
#include "platform/PlatformSDLVirtualController.h"

#include <SDL.h>

// Attaches a virtual game controller to SDL, opens it, and passes button, axis and hat states on
// through the opened joystick. The device index and the handle are kept apart because attaching
// can succeed while opening fails; the setters then do nothing.
PlatformSDLVirtualController::PlatformSDLVirtualController(uint32_t axes, uint32_t buttons, uint32_t hats)
{
    m_index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, static_cast<int>(axes),
                                        static_cast<int>(buttons), static_cast<int>(hats));
    if (m_index >= 0)
        m_joystick = SDL_JoystickOpen(m_index);
    if (m_joystick == nullptr)
        m_error = SDL_GetError();
}

void PlatformSDLVirtualController::SetButton(uint32_t button, bool pressed)
{
    if (m_joystick != nullptr)
        SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(m_joystick), static_cast<int>(button),
                                     pressed ? SDL_PRESSED : SDL_RELEASED);
}

void PlatformSDLVirtualController::SetAxis(uint32_t axis, int16_t value)
{
    if (m_joystick != nullptr)
        SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(m_joystick), static_cast<int>(axis), value);
}

// Eight directions lie 4500 apart, clockwise from up: 13500 / 4500 = 3 gives right-down. Anything
// else centres the hat, including -1, 36000 and angles between two directions such as 4000.
void PlatformSDLVirtualController::SetHat(uint32_t hat, int32_t hundredthsOfDegree)
{
    static const Uint8 directions[] = {SDL_HAT_UP,   SDL_HAT_RIGHTUP,  SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
                                       SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT,  SDL_HAT_LEFTUP};
    Uint8 value = SDL_HAT_CENTERED;
    if (hundredthsOfDegree >= 0 && hundredthsOfDegree % 4500 == 0 && hundredthsOfDegree < 36000)
        value = directions[hundredthsOfDegree / 4500];
    if (m_joystick != nullptr)
        SDL_JoystickSetVirtualHat(static_cast<SDL_Joystick*>(m_joystick), static_cast<int>(hat), value);
}

// The handle is closed before its device goes away. Both members are reset, so the destructor's
// call after an explicit Detach does nothing.
void PlatformSDLVirtualController::Detach()
{
    if (m_joystick != nullptr)
        SDL_JoystickClose(static_cast<SDL_Joystick*>(m_joystick));
    m_joystick = nullptr;
    if (m_index >= 0)
        SDL_JoystickDetachVirtual(m_index);
    m_index = -1;
}
