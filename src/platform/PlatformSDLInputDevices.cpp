// PlatformSDLInputDevices: SDL's joysticks opened, followed and compared with their last state.
#include "platform/PlatformSDLInputDevices.h"
#include "platform/PlatformScanCodes.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

struct PlatformSDLInputDevices::Joystick
{
    SDL_Joystick* joystick = nullptr;
    std::array<uint8_t, 16> id{};
    std::vector<int32_t> buttons;
    std::vector<int32_t> axes;
    std::vector<int32_t> hats;
    bool disabled = false;

    ~Joystick()
    {
        if (joystick != nullptr)
            SDL_JoystickClose(joystick);
    }
};

namespace
{
// SDL's hat bits as hundredths of a degree clockwise from up.
int32_t HatDegrees(uint8_t hat)
{
    switch (hat)
    {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return PlatformHatCentred;
    }
}

PlatformInputDeviceEvent Event(PlatformInputDeviceEvent::Kind kind, const std::array<uint8_t, 16>& device,
                               uint32_t index = 0, int32_t value = 0)
{
    PlatformInputDeviceEvent event;
    event.kind = kind;
    event.device = device;
    event.index = index;
    event.value = value;
    return event;
}
} // namespace

PlatformSDLInputDevices::PlatformSDLInputDevices()
{
    m_started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    SDL_AddEventWatch(&PlatformSDLInputDevices::WatchEvents, this);
}

PlatformSDLInputDevices::~PlatformSDLInputDevices()
{
    SDL_DelEventWatch(&PlatformSDLInputDevices::WatchEvents, this);
    m_joysticks.clear();
    if (m_started)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void PlatformSDLInputDevices::Disable(const std::array<uint8_t, 16>& device)
{
    for (auto& [instance, joystick] : m_joysticks)
        if (joystick->id == device)
            joystick->disabled = true;
}

void PlatformSDLInputDevices::Poll(std::vector<PlatformInputDeviceEvent>& events)
{
    using Kind = PlatformInputDeviceEvent::Kind;
    if (!m_started)
        return;
    SDL_JoystickUpdate();

    // Unplugged joysticks go first, then new ones are opened.
    std::set<int32_t> attached;
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index)
        attached.insert(SDL_JoystickGetDeviceInstanceID(index));
    for (auto joystick = m_joysticks.begin(); joystick != m_joysticks.end();)
    {
        if (attached.count(joystick->first) != 0 && SDL_JoystickGetAttached(joystick->second->joystick))
        {
            ++joystick;
            continue;
        }
        events.push_back(Event(Kind::Removed, joystick->second->id));
        joystick = m_joysticks.erase(joystick);
    }
    for (int index = 0; index < count; ++index)
    {
        const int32_t instance = SDL_JoystickGetDeviceInstanceID(index);
        if (instance < 0 || m_joysticks.count(instance) != 0 || m_failed.count(instance) != 0)
            continue;
        auto joystick = std::make_unique<Joystick>();
        const SDL_JoystickGUID model = SDL_JoystickGetDeviceGUID(index);
        std::memcpy(joystick->id.data(), model.data, 12);
        std::memcpy(joystick->id.data() + 12, &instance, 4);
        joystick->joystick = SDL_JoystickOpen(index);
        if (joystick->joystick == nullptr)
        {
            m_failed[instance] = true;
            PlatformInputDeviceEvent failed = Event(Kind::Failed, joystick->id);
            failed.text = SDL_GetError();
            events.push_back(failed);
            continue;
        }
        const int buttons = SDL_JoystickNumButtons(joystick->joystick);
        const int axes = SDL_JoystickNumAxes(joystick->joystick);
        const int hats = SDL_JoystickNumHats(joystick->joystick);
        joystick->buttons.assign(buttons > 0 ? buttons : 0, 0);
        joystick->axes.assign(axes > 0 ? axes : 0, 0);
        joystick->hats.assign(hats > 0 ? hats : 0, PlatformHatCentred);
        PlatformInputDeviceEvent added = Event(Kind::Added, joystick->id);
        const char* name = SDL_JoystickName(joystick->joystick);
        added.text = name != nullptr ? name : "";
        added.buttonCount = static_cast<uint32_t>(joystick->buttons.size());
        events.push_back(added);
        m_joysticks.emplace(instance, std::move(joystick));
    }

    for (auto& [instance, joystick] : m_joysticks)
    {
        if (joystick->disabled)
            continue;
        for (size_t i = 0; i < joystick->buttons.size(); ++i)
        {
            const int32_t value = SDL_JoystickGetButton(joystick->joystick, static_cast<int>(i));
            if (value != joystick->buttons[i])
                events.push_back(Event(Kind::Button, joystick->id, static_cast<uint32_t>(i), value));
            joystick->buttons[i] = value;
        }
        for (size_t i = 0; i < joystick->axes.size(); ++i)
        {
            const int32_t value = SDL_JoystickGetAxis(joystick->joystick, static_cast<int>(i));
            if (value != joystick->axes[i])
                events.push_back(Event(Kind::Axis, joystick->id, static_cast<uint32_t>(i), value));
            joystick->axes[i] = value;
        }
        for (size_t i = 0; i < joystick->hats.size(); ++i)
        {
            const int32_t value = HatDegrees(SDL_JoystickGetHat(joystick->joystick, static_cast<int>(i)));
            if (value != joystick->hats[i])
                events.push_back(Event(Kind::Hat, joystick->id, static_cast<uint32_t>(i), value));
            joystick->hats[i] = value;
        }
    }
}

namespace
{
// The bit of a mouse button in PlatformRawMouseState::buttons; 0 for a button beyond the five.
uint32_t ButtonBit(uint8_t button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return 1u << 0;
    case SDL_BUTTON_RIGHT:
        return 1u << 1;
    case SDL_BUTTON_MIDDLE:
        return 1u << 2;
    case SDL_BUTTON_X1:
        return 1u << 3;
    case SDL_BUTTON_X2:
        return 1u << 4;
    default:
        return 0;
    }
}
} // namespace

int PlatformSDLInputDevices::WatchEvents(void* self, SDL_Event* event)
{
    auto& devices = *static_cast<PlatformSDLInputDevices*>(self);
    if (event->type == SDL_KEYDOWN)
    {
        const uint32_t scanCode = PlatformScanCodeForUsage(static_cast<uint32_t>(event->key.keysym.scancode));
        if (scanCode != 0)
            devices.m_pressedKeys[scanCode] = 0x80;
    }
    else if (event->type == SDL_MOUSEBUTTONDOWN)
    {
        devices.m_pressedButtons |= ButtonBit(event->button.button);
    }
    else if (event->type == SDL_MOUSEWHEEL)
    {
        const int32_t notches = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event->wheel.y : event->wheel.y;
        int32_t& wheel = devices.m_wheel;
        // Turns beyond what 32 bits hold between two reads are kept at the limit.
        const int64_t sum = static_cast<int64_t>(wheel) + static_cast<int64_t>(notches) * 120;
        wheel = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    }
    return 0;
}

bool PlatformSDLInputDevices::ReadsKeyboardAndMouse() const
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void PlatformSDLInputDevices::ReadKeyboard(std::array<uint8_t, 256>& keys)
{
    keys = m_pressedKeys;
    m_pressedKeys.fill(0);
    if (!ReadsKeyboardAndMouse())
        return;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int usage = 0; usage < count; ++usage)
    {
        const uint32_t scanCode = PlatformScanCodeForUsage(static_cast<uint32_t>(usage));
        if (scanCode != 0 && state[usage] != 0)
            keys[scanCode] = 0x80;
    }
}

void PlatformSDLInputDevices::ReadMouse(PlatformRawMouseState& state)
{
    state = PlatformRawMouseState();
    state.wheel = m_wheel;
    state.buttons = m_pressedButtons;
    m_wheel = 0;
    m_pressedButtons = 0;
    if (!ReadsKeyboardAndMouse())
        return;
    int dx = 0;
    int dy = 0;
    const Uint32 held = SDL_GetRelativeMouseState(&dx, &dy);
    state.dx = dx;
    state.dy = dy;
    for (uint8_t button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button)
    {
        if ((held & SDL_BUTTON(button)) != 0)
            state.buttons |= ButtonBit(button);
    }
}
