// PlatformSDLInputDevices: SDL's joysticks opened, followed and compared with their last state.
#include "platform/PlatformSDLInputDevices.h"

#include <SDL.h>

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
}

PlatformSDLInputDevices::~PlatformSDLInputDevices()
{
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
