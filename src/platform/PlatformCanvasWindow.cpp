// PlatformCanvasWindow: an SDL window with a streaming texture the size of the window.
#include "platform/PlatformCanvasWindow.h"

#include "platform/PlatformSDLVideo.h"

#include <SDL.h>

// Shows pictures the program has drawn in an SDL window and turns SDL's events into
// PlatformCanvasEvent values. The constructor makes the window, the renderer and two textures in
// that order, each only if the step before it succeeded, so a null member marks a stage that was
// not reached. Both textures existing is what counts as ready, and Show does nothing until then.
// Show picks the texture that matches the picture's pixel format, while WaitEvent filters and
// translates what SDL delivers.
struct PlatformCanvasWindow::State
{
    PlatformSDLVideo video;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* textureRGBA = nullptr;
    SDL_Texture* textureBGRA = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

namespace
{
PlatformCanvasKey KeyOf(SDL_Keycode code)
{
    switch (code)
    {
    case SDLK_TAB:
        return PlatformCanvasKey::Tab;
    case SDLK_LEFT:
        return PlatformCanvasKey::Left;
    case SDLK_RIGHT:
        return PlatformCanvasKey::Right;
    case SDLK_UP:
        return PlatformCanvasKey::Up;
    case SDLK_DOWN:
        return PlatformCanvasKey::Down;
    // The main Enter key and the one on the numeric keypad are the same key to a dialog.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return PlatformCanvasKey::Return;
    case SDLK_ESCAPE:
        return PlatformCanvasKey::Escape;
    case SDLK_SPACE:
        return PlatformCanvasKey::Space;
    case SDLK_BACKSPACE:
        return PlatformCanvasKey::Backspace;
    case SDLK_PAGEUP:
        return PlatformCanvasKey::PageUp;
    case SDLK_PAGEDOWN:
        return PlatformCanvasKey::PageDown;
    default:
        return PlatformCanvasKey::Other;
    }
}
} // namespace

PlatformCanvasWindow::PlatformCanvasWindow(const std::string& title, int32_t width, int32_t height)
    : m_state(std::make_unique<State>())
{
    m_state->width = width;
    m_state->height = height;
    if (!m_state->video.IsReady())
    {
        // Without SDL's video the textures stay null, so IsReady answers false and the destructor
        // has nothing to destroy.
        m_errorText = m_state->video.GetErrorText();
        return;
    }
    m_state->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (m_state->window != nullptr)
        m_state->renderer = SDL_CreateRenderer(m_state->window, -1, SDL_RENDERER_SOFTWARE);
    if (m_state->renderer != nullptr)
    {
        // SDL names these packed formats from the highest byte down, so on a little-endian machine
        // ABGR8888 lies in memory as R, G, B, A and ARGB8888 as B, G, R, A. That is why the names
        // look reversed against the members.
        m_state->textureRGBA = SDL_CreateTexture(m_state->renderer, SDL_PIXELFORMAT_ABGR8888,
                                                 SDL_TEXTUREACCESS_STREAMING, width, height);
        m_state->textureBGRA = SDL_CreateTexture(m_state->renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    // Covers a failure at any of the stages above. The text is copied before the next SDL call,
    // which could replace it.
    if (m_state->textureRGBA == nullptr || m_state->textureBGRA == nullptr)
        m_errorText = SDL_GetError();
    // Typed characters arrive as text events, for the window's text fields.
    SDL_StartTextInput();
}

// Destroys in the reverse order of creation: a renderer takes its textures with it, so they must
// go first. The video member is released with m_state, after this body has run.
PlatformCanvasWindow::~PlatformCanvasWindow()
{
    if (m_state->textureRGBA != nullptr)
        SDL_DestroyTexture(m_state->textureRGBA);
    if (m_state->textureBGRA != nullptr)
        SDL_DestroyTexture(m_state->textureBGRA);
    if (m_state->renderer != nullptr)
        SDL_DestroyRenderer(m_state->renderer);
    if (m_state->window != nullptr)
        SDL_DestroyWindow(m_state->window);
}

bool PlatformCanvasWindow::IsReady() const
{
    return m_state->textureRGBA != nullptr && m_state->textureBGRA != nullptr;
}

void PlatformCanvasWindow::Show(const PlatformImage& picture)
{
    // A picture of another size is dropped, not scaled; the textures were made for exactly the
    // window's size.
    if (!IsReady() || static_cast<int32_t>(picture.GetWidth()) != m_state->width ||
        static_cast<int32_t>(picture.GetHeight()) != m_state->height)
        return;
    SDL_Texture* texture =
        picture.GetFormat() == PlatformPixelFormat::RGBA8 ? m_state->textureRGBA : m_state->textureBGRA;
    // The stride is passed as the pitch, so rows may be longer than the visible pixels.
    SDL_UpdateTexture(texture, nullptr, picture.GetData(), static_cast<int>(picture.GetStride()));
    SDL_RenderClear(m_state->renderer);
    SDL_RenderCopy(m_state->renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(m_state->renderer);
}

bool PlatformCanvasWindow::WaitEvent(PlatformCanvasEvent& event, uint32_t timeoutMilliseconds)
{
    SDL_Event sdl;
    while (SDL_WaitEventTimeout(&sdl, static_cast<int>(timeoutMilliseconds)) != 0)
    {
        // Clears what the previous event left, such as its text or shift state, because each case
        // below fills only its own fields.
        event = PlatformCanvasEvent();
        int screenX = 0;
        int screenY = 0;
        // This is where the pointer is now, read for each event type; x and y come from the mouse
        // event itself and are relative to the window.
        SDL_GetGlobalMouseState(&screenX, &screenY);
        event.screenX = screenX;
        event.screenY = screenY;
        switch (sdl.type)
        {
        case SDL_QUIT:
            event.type = PlatformCanvasEvent::Type::Quit;
            return true;
        case SDL_WINDOWEVENT:
            if (sdl.window.event == SDL_WINDOWEVENT_CLOSE)
                event.type = PlatformCanvasEvent::Type::Quit;
            else if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED || sdl.window.event == SDL_WINDOWEVENT_SHOWN)
                event.type = PlatformCanvasEvent::Type::Exposed;
            else
                continue;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (sdl.button.button != SDL_BUTTON_LEFT)
                continue;
            event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? PlatformCanvasEvent::Type::MouseDown
                                                         : PlatformCanvasEvent::Type::MouseUp;
            event.x = sdl.button.x;
            event.y = sdl.button.y;
            return true;
        case SDL_MOUSEMOTION:
            event.type = PlatformCanvasEvent::Type::MouseMove;
            event.x = sdl.motion.x;
            event.y = sdl.motion.y;
            return true;
        case SDL_KEYDOWN:
            event.type = PlatformCanvasEvent::Type::KeyDown;
            // A letter key arrives here as Other; its character follows separately as a Text
            // event.
            event.key = KeyOf(sdl.key.keysym.sym);
            event.shift = (sdl.key.keysym.mod & KMOD_SHIFT) != 0;
            return true;
        case SDL_TEXTINPUT:
            event.type = PlatformCanvasEvent::Type::Text;
            event.text = sdl.text.text;
            return true;
        default:
            continue;
        }
    }
    return false;
}

void PlatformCanvasWindow::GetPosition(int32_t& x, int32_t& y) const
{
    int px = 0;
    int py = 0;
    if (m_state->window != nullptr)
        SDL_GetWindowPosition(m_state->window, &px, &py);
    x = px;
    y = py;
}

void PlatformCanvasWindow::Move(int32_t x, int32_t y)
{
    if (m_state->window != nullptr)
        SDL_SetWindowPosition(m_state->window, x, y);
}

void PlatformCanvasWindow::Raise()
{
    if (m_state->window != nullptr)
        SDL_RaiseWindow(m_state->window);
}
