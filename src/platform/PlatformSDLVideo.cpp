// PlatformSDLVideo: starting and stopping SDL's video subsystem.
#include "platform/PlatformSDLVideo.h"

#include <SDL.h>

PlatformSDLVideo::PlatformSDLVideo()
{
    // A close box only asks the program to close; the program decides whether it quits.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        m_errorText = SDL_GetError();
        return;
    }
    m_ready = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    m_driverName = driver != nullptr ? driver : "";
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
    return m_ready && m_driverName != "dummy" && m_driverName != "offscreen";
}
