// PlatformSDLVideo: starting and stopping SDL's video subsystem.
#include "platform/PlatformSDLVideo.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace
{
// How often and how far apart a start that missed the X server is tried again.
constexpr int32_t DisplayRetries = 20;
constexpr std::chrono::milliseconds DisplayRetryPause(50);

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
} // namespace

bool PlatformSDLVideo::ShowsNothing(const std::string& driverName)
{
    return driverName == "dummy" || driverName == "offscreen";
}

bool PlatformSDLVideo::ShouldTryDisplayAgain(const std::string& driverName, const std::string& display,
                                             const std::string& askedDriver)
{
    return ShowsNothing(driverName) && !display.empty() && askedDriver.empty();
}

PlatformSDLVideo::PlatformSDLVideo()
{
    // A close box only asks the program to close; the program decides whether it quits.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SDL takes a driver that shows nothing when it cannot reach the X server at that moment. An X
    // server started without -noreset resets when its last client leaves, and the program's own
    // probes of the display come and go at start-up: the next start can then fall into the reset.
    // When DISPLAY names a server and no driver was asked for, the first hold tries again for about
    // a second before it settles for a driver that shows nothing.
    const bool first = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    for (int32_t attempt = 0;; ++attempt)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            m_errorText = SDL_GetError();
            return;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        m_driverName = driver != nullptr ? driver : "";
        if (!first || attempt == DisplayRetries ||
            !ShouldTryDisplayAgain(m_driverName, Environment("DISPLAY"), Environment("SDL_VIDEODRIVER")))
            break;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::this_thread::sleep_for(DisplayRetryPause);
    }
    m_ready = true;
}

PlatformSDLVideo::~PlatformSDLVideo()
{
    if (!m_ready)
        return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Shutting down the subsystems leaves SDL's own connections (the session bus among them)
    // open; when no part of SDL is in use any more, they are closed as well.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

bool PlatformSDLVideo::ReachesDisplay() const
{
    return m_ready && !ShowsNothing(m_driverName);
}
