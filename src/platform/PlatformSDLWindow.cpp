// PlatformSDLWindow: creating and showing the SDL window, and turning SDL's events into messages.
#include "platform/PlatformSDLWindow.h"

#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformImage.h"
#include "platform/PlatformResources.h"
#include "platform/PlatformSDLKeyMap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace
{
// Owns one SDL window: creates it hidden, gives it the program's icon, shows and reshapes it, and
// answers questions about its state and geometry. Without a window, the state queries answer false
// and the size is zero. PumpSystemEvents empties SDL's event queue and hands each event to
// Translate, which enqueues the matching messages in the order of arrival. The hold on the video
// subsystem decides whether a window can be made at all, and its error or driver name explains a
// refusal.
constexpr const char* IconResourceType = "GROUP_ICON";

// Gives the window the program's first icon picture; a window without one keeps the desktop's
// default. A picture that does not decode is reported on the debug output.
void SetProgramIcon(SDL_Window* window)
{
    std::string name;
    std::span<const uint8_t> bytes;
    if (!PlatformFirstResourceName(IconResourceType, name) || !PlatformFindResource(name, IconResourceType, bytes))
        return;
    PlatformImage picture;
    std::string error;
    if (!PlatformDecodePNG(bytes.data(), bytes.size(), PlatformPixelFormat::RGBA8, picture, &error))
    {
        PlatformDebugOutput("The program's icon '" + name + "' is not a picture: " + error);
        return;
    }
    // The surface uses the picture's pixels in place, without a copy, so the picture has to
    // outlive it. SDL_PIXELFORMAT_RGBA32 means the byte order R, G, B, A on every machine, which
    // is how the picture was decoded.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        picture.GetData(), static_cast<int>(picture.GetWidth()), static_cast<int>(picture.GetHeight()), 32,
        static_cast<int>(picture.GetStride()), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
    {
        PlatformDebugOutput(std::string("The program's icon could not be set: ") + SDL_GetError());
        return;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed right after this call.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// The code points of a UTF-8 text as SDL reports typed text; a malformed sequence gives U+FFFD
// and decoding goes on after its first byte.
template <typename Sink> void ForEachCodePoint(const char* text, Sink sink)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes != 0)
    {
        const unsigned char lead = *bytes;
        // The number of continuation bytes after the lead byte; -1 marks a byte that cannot begin
        // a sequence.
        int32_t extra = 0;
        // Starts with the payload bits of the lead byte and takes six more from each continuation
        // byte. For E2 82 AC: 0x2, then 0x82, then 0x20AC.
        char32_t codePoint = 0;
        if (lead < 0x80)
            codePoint = lead;
        else if ((lead & 0xE0) == 0xC0)
            extra = 1, codePoint = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2, codePoint = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3, codePoint = lead & 0x07;
        else
            extra = -1;
        bool valid = extra >= 0;
        // The terminating zero is not a continuation byte, so a sequence cut off at the end of the
        // text stops here and nothing behind the terminator is read.
        for (int32_t i = 1; valid && i <= extra; ++i)
        {
            if ((bytes[i] & 0xC0) != 0x80)
                valid = false;
            else
                codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
        }
        if (!valid)
        {
            // Only the first byte is skipped, so a good character behind a broken lead byte
            // survives: E2 41 gives U+FFFD and then 'A'.
            sink(U'\uFFFD');
            ++bytes;
            continue;
        }
        sink(codePoint);
        bytes += 1 + extra;
    }
}

// A wheel's movement in notches (fractions for smooth wheels) as a delta in PlatformWheelDelta units.
int32_t WheelDelta(float notches, bool flipped)
{
    // Movements below half a unit round to 0, for which Translate sends no message.
    const float delta = std::round(notches * static_cast<float>(PlatformWheelDelta));
    return static_cast<int32_t>(flipped ? -delta : delta);
}
} // namespace

// Construction succeeds without a display and only records the reason; Create checks again and
// refuses.
PlatformSDLWindow::PlatformSDLWindow()
{
    if (!m_video.ReachesDisplay())
        SetErrorText(NoDisplayText());
}

// Called only when no display is reached, which has two causes: the subsystem runs with a driver
// that shows nothing, or it did not start and SDL's error tells why.
std::string PlatformSDLWindow::NoDisplayText() const
{
    if (m_video.IsReady())
        return "No display: the video driver \"" + m_video.GetDriverName() + "\" shows nothing.";
    std::string text = "No display: " + m_video.GetErrorText();
    // The fixed beginning keeps the text from being empty, so back() is valid even when SDL gave
    // no error text.
    if (text.back() != '.')
        text += '.';
    return text;
}

// The body runs before the members are destroyed, so the window goes while m_video still holds the
// video subsystem.
PlatformSDLWindow::~PlatformSDLWindow()
{
    if (m_window != nullptr)
        SDL_DestroyWindow(m_window);
}

// All checks come before anything is changed, so a refused call leaves an existing window as it
// was. Each failure records its reason, and success clears the text.
bool PlatformSDLWindow::Create(const PlatformWindowParams& params)
{
    if (!m_video.ReachesDisplay())
    {
        SetErrorText(NoDisplayText());
        return false;
    }
    if (m_window != nullptr)
    {
        SetErrorText("The window exists already.");
        return false;
    }
    if (params.width <= 0 || params.height <= 0)
    {
        SetErrorText("A window needs a positive width and height.");
        return false;
    }
    // The window stays hidden until Show, so its icon is set before it is first seen.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (params.openGL)
    {
        // The window's framebuffer is the graphics device's back buffer with its depth-stencil
        // buffer; the visual is chosen with the window.
        flags |= SDL_WINDOW_OPENGL;
        // SDL reads these attributes while it creates the window; set after SDL_CreateWindow they
        // would not affect it. The sizes are minimums, so the framebuffer may get more bits.
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    }
    if (params.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN;
    m_window = SDL_CreateWindow(params.title.c_str(), params.x, params.y, params.width, params.height, flags);
    if (m_window == nullptr)
    {
        SetErrorText(std::string("The window could not be created: ") + SDL_GetError());
        return false;
    }
    // SDL's events name their window by this id, not by pointer.
    m_windowId = SDL_GetWindowID(m_window);
    SetProgramIcon(m_window);
    // An OpenGL window is drawn by the graphics device; PaintBackground blackens only the others.
    m_paintsBackground = !params.openGL;
    // Makes SDL send SDL_TEXTINPUT events, from which Translate takes ordinary typed characters.
    SDL_StartTextInput();
    SetErrorText(std::string());
    return true;
}

void PlatformSDLWindow::PaintBackground()
{
    if (!m_paintsBackground)
        return;
    // The system's own image of the window, not one that a renderer of SDL keeps: no graphics
    // context is made for a window that the graphics device may draw into later. The surface goes
    // with the window's size; SDL makes it anew after a resize.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL owns this surface, so it is not freed here, and it is fetched for each paint because a
    // resize makes an earlier pointer invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (surface == nullptr)
        return;
    // The fill changes memory only; the window shows it after SDL_UpdateWindowSurface.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(m_window);
}

// The 0 for a missing window has no state bit set, which lets IsActive, IsMinimised and IsVisible
// answer false without a check of their own.
uint32_t PlatformSDLWindow::Flags() const
{
    return m_window != nullptr ? SDL_GetWindowFlags(m_window) : 0;
}

void PlatformSDLWindow::Show(PlatformShowCommand command)
{
    if (m_window == nullptr)
        return;
    switch (command)
    {
    case PlatformShowCommand::Hide:
        SDL_HideWindow(m_window);
        break;
    case PlatformShowCommand::Minimise:
        // Shown first, because a window fresh from Create is still hidden.
        SDL_ShowWindow(m_window);
        SDL_MinimizeWindow(m_window);
        break;
    case PlatformShowCommand::ShowNormal:
    case PlatformShowCommand::Restore:
    case PlatformShowCommand::ShowDefault:
    {
        // The flags are read anew for each test below, since showing and restoring can change
        // them.
        SDL_ShowWindow(m_window);
        // Only a minimised or maximised window is restored, and only a window without the focus
        // raised, so that showing a window that is already shown asks nothing of the system.
        if ((Flags() & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0)
            SDL_RestoreWindow(m_window);
        if ((Flags() & SDL_WINDOW_INPUT_FOCUS) == 0)
            SDL_RaiseWindow(m_window);
        break;
    }
    }
}

void PlatformSDLWindow::SetTitle(const std::string& utf8Title)
{
    if (m_window != nullptr)
        SDL_SetWindowTitle(m_window, utf8Title.c_str());
}

std::string PlatformSDLWindow::GetTitle() const
{
    return m_window != nullptr ? SDL_GetWindowTitle(m_window) : "";
}

bool PlatformSDLWindow::IsActive() const
{
    const uint32_t flags = Flags();
    return (flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_INPUT_FOCUS) != 0 &&
           (flags & SDL_WINDOW_MINIMIZED) == 0;
}

bool PlatformSDLWindow::IsMinimised() const
{
    return (Flags() & SDL_WINDOW_MINIMIZED) != 0;
}

// Unlike IsActive, this looks at neither the focus nor the minimised state.
bool PlatformSDLWindow::IsVisible() const
{
    const uint32_t flags = Flags();
    return (flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_HIDDEN) == 0;
}

void PlatformSDLWindow::GetClientSize(int32_t& width, int32_t& height) const
{
    int w = 0;
    int h = 0;
    if (m_window != nullptr)
        SDL_GetWindowSize(m_window, &w, &h);
    width = w;
    height = h;
}

// The outer rectangle in desktop coordinates, with right and bottom just past the last pixel. A
// 640 by 480 client area at (100, 100) with a 30 pixel top border and 5 elsewhere gives left 95,
// top 70, right 745, bottom 585.
PlatformRect PlatformSDLWindow::GetWindowRect() const
{
    if (m_window == nullptr)
        return PlatformRect{};
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &w, &h);
    PlatformRect rect{x, y, x + w, y + h};
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    // Without a window manager that tells the frame, the window is its client area.
    if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) == 0)
    {
        rect.left -= left;
        rect.top -= top;
        rect.right += right;
        rect.bottom += bottom;
    }
    return rect;
}

// Changes the existing window in place, so its id and m_windowId stay valid. A missing window or a
// size that is not positive answers false without a new error text.
bool PlatformSDLWindow::Reconfigure(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen)
{
    if (m_window == nullptr || width <= 0 || height <= 0)
        return false;
    // Full screen is left before the new size and position are set, so that these apply to an
    // ordinary window. A failure here returns with the size still unchanged.
    if (!fullScreen && SDL_SetWindowFullscreen(m_window, 0) != 0)
    {
        SetErrorText(std::string("The window cannot leave full screen: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowSize(m_window, width, height);
    if (fullScreen)
    {
        // Pixel format and refresh rate stay 0, which tells SDL to prefer those of the desktop.
        SDL_DisplayMode wanted{};
        wanted.w = width;
        wanted.h = height;
        SDL_DisplayMode mode{};
        // SDL looks for a mode at least as large as wanted. When there is none, the window keeps
        // its earlier display mode and full screen is still tried. The mode is set first so that
        // the switch below uses it.
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(m_window), &wanted, &mode) != nullptr)
            SDL_SetWindowDisplayMode(m_window, &mode);
        if (SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN) != 0)
        {
            SetErrorText(std::string("The window cannot cover the display: ") + SDL_GetError());
            return false;
        }
        return true;
    }
    // Only this path uses x and y; full screen ignores them.
    SDL_SetWindowBordered(m_window, SDL_TRUE);
    SDL_SetWindowPosition(m_window, x, y);
    return true;
}

// The smallest rectangle around all displays. With one at (0, 0) of 1920 by 1080 and one at
// (-1280, 0) of 1280 by 1024, the result runs from (-1280, 0) to (1920, 1080). A display whose
// bounds cannot be read is left out.
PlatformRect PlatformSDLWindow::GetVirtualScreen() const
{
    PlatformRect screen;
    const int displays = SDL_GetNumVideoDisplays();
    for (int display = 0; display < displays; ++display)
    {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) != 0)
            continue;
        const PlatformRect rect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
        // A rectangle without width means no display has been counted yet, so the first one is
        // taken whole instead of being merged with a starting value.
        if (screen.right <= screen.left)
            screen = rect;
        else
            screen = PlatformRect{std::min(screen.left, rect.left), std::min(screen.top, rect.top),
                                  std::max(screen.right, rect.right), std::max(screen.bottom, rect.bottom)};
    }
    return screen;
}

// Asks for the first display only. On failure width and height keep the caller's values.
bool PlatformSDLWindow::GetDesktopSize(int32_t& width, int32_t& height) const
{
    SDL_DisplayMode mode{};
    if (!m_video.IsReady() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    width = mode.w;
    height = mode.h;
    return true;
}

// Desktop coordinates, as SetCursorPosition takes them; the positions in mouse messages are
// relative to the window's client area.
void PlatformSDLWindow::GetCursorPosition(int32_t& x, int32_t& y) const
{
    int cx = 0;
    int cy = 0;
    SDL_GetGlobalMouseState(&cx, &cy);
    x = cx;
    y = cy;
}

void PlatformSDLWindow::SetCursorPosition(int32_t x, int32_t y)
{
    SDL_WarpMouseGlobal(x, y);
}

void PlatformSDLWindow::ApplyCursorVisibility(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Runs until the queue is empty. The queue is shared by the whole program, so events that
// Translate ignores are taken off it as well.
void PlatformSDLWindow::PumpSystemEvents()
{
    if (!m_video.IsReady())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Translate(event);
}

void PlatformSDLWindow::Translate(const SDL_Event& event)
{
    switch (event.type)
    {
    // A quit request belongs to no window, so it passes without a window check.
    case SDL_QUIT:
        Enqueue(PlatformMessage::Quit());
        return;
    case SDL_WINDOWEVENT:
    {
        if (!IsOwnWindow(event.window.windowID))
            return;
        // Size and flags are those at the time of translation, which may already be newer than the
        // event.
        int32_t width = 0;
        int32_t height = 0;
        GetClientSize(width, height);
        const uint32_t flags = Flags();
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_SHOWN:
        // The system may have lost the window's contents in both cases, so the background is
        // painted again.
        case SDL_WINDOWEVENT_EXPOSED:
            PaintBackground();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // Only reported: the window stays until its owner destroys it.
            Enqueue(PlatformMessage::Close());
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        {
            // The system may report the same focus twice; the window changes state only once.
            const bool active = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (active != m_reportedActive)
            {
                m_reportedActive = active;
                Enqueue(PlatformMessage::Activate(active, (flags & SDL_WINDOW_MINIMIZED) != 0));
            }
            break;
        }
        // This event and the next two carry no size of their own, so the current client size goes
        // with the message.
        case SDL_WINDOWEVENT_MINIMIZED:
            Enqueue(PlatformMessage::Size(PlatformSizeKind::Minimised, width, height));
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            Enqueue(PlatformMessage::Size(PlatformSizeKind::Maximised, width, height));
            break;
        case SDL_WINDOWEVENT_RESTORED:
            Enqueue(PlatformMessage::Size(PlatformSizeKind::Restored, width, height));
            break;
        // SDL sends this for every size change, whether by the program or the user.
        // SDL_WINDOWEVENT_RESIZED only follows it for outside changes and is left to the default
        // case, so one change is not reported twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Enqueue(PlatformMessage::Size((flags & SDL_WINDOW_MAXIMIZED) != 0 ? PlatformSizeKind::Maximised
                                                                              : PlatformSizeKind::Restored,
                                          event.window.data1, event.window.data2));
            break;
        case SDL_WINDOWEVENT_MOVED:
            Enqueue(PlatformMessage::Moved(event.window.data1, event.window.data2));
            break;
        default:
            break;
        }
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        if (!IsOwnWindow(event.key.windowID))
            return;
        const SDL_Keysym& key = event.key.keysym;
        // Keycodes of keys that type a character are that character; the others carry a mask.
        const char32_t character = (key.sym & SDLK_SCANCODE_MASK) == 0 ? static_cast<char32_t>(key.sym) : 0;
        // Num Lock comes from the event's own modifiers, so a later toggle does not change what an
        // already queued key means.
        const uint32_t virtualKey = PlatformVirtualKeyForScancode(static_cast<uint32_t>(key.scancode),
                                                                  character, (key.mod & KMOD_NUM) != 0);
        // A key without a code sends no key message, but text it types still arrives through
        // SDL_TEXTINPUT.
        if (virtualKey == 0)
            return;
        const bool alt = (key.mod & KMOD_ALT) != 0;
        const bool control = (key.mod & KMOD_CTRL) != 0;
        const bool down = event.type == SDL_KEYDOWN;
        const bool system = PlatformIsSystemKey(virtualKey, alt, control);
        const PlatformMessageKind kind =
            system ? (down ? PlatformMessageKind::SysKeyDown : PlatformMessageKind::SysKeyUp)
                   : (down ? PlatformMessageKind::KeyDown : PlatformMessageKind::KeyUp);
        // Only a press can count as a repeat; a release is sent with false.
        Enqueue(PlatformMessage::Key(kind, virtualKey, down && event.key.repeat != 0));
        if (down)
        {
            // SDL does not report these characters as text, so they follow their key message here:
            // Ctrl+A gives KeyDown and then Char 0x01. Keys that type ordinary text give 0, or
            // their character would arrive twice. A held key sends its character again with each
            // repeat.
            const char32_t controlCharacter = PlatformControlCharacterForKey(virtualKey, alt, control);
            if (controlCharacter != 0)
                Enqueue(PlatformMessage::Char(controlCharacter));
        }
        return;
    }
    case SDL_TEXTINPUT:
        if (!IsOwnWindow(event.text.windowID))
            return;
        // One event can hold several characters, as from an input method; each code point becomes
        // its own message.
        ForEachCodePoint(event.text.text,
                         [this](char32_t codePoint) { Enqueue(PlatformMessage::Char(codePoint)); });
        return;
    case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches and marks them with SDL_TOUCH_MOUSEID. They
        // are dropped here, and likewise for buttons and the wheel.
        if (IsOwnWindow(event.motion.windowID) && event.motion.which != SDL_TOUCH_MOUSEID)
            Enqueue(PlatformMessage::Mouse(PlatformMessageKind::MouseMove, event.motion.x, event.motion.y));
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (!IsOwnWindow(event.button.windowID) || event.button.which == SDL_TOUCH_MOUSEID)
            return;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const int32_t x = event.button.x;
        const int32_t y = event.button.y;
        switch (event.button.button)
        {
        case SDL_BUTTON_LEFT:
            Enqueue(PlatformMessage::Mouse(
                down ? PlatformMessageKind::LeftButtonDown : PlatformMessageKind::LeftButtonUp, x, y));
            break;
        case SDL_BUTTON_RIGHT:
            Enqueue(PlatformMessage::Mouse(
                down ? PlatformMessageKind::RightButtonDown : PlatformMessageKind::RightButtonUp, x, y));
            break;
        case SDL_BUTTON_MIDDLE:
            Enqueue(PlatformMessage::Mouse(
                down ? PlatformMessageKind::MiddleButtonDown : PlatformMessageKind::MiddleButtonUp, x, y));
            break;
        // Both extra buttons share one message kind; the last argument tells them apart.
        case SDL_BUTTON_X1:
        case SDL_BUTTON_X2:
            Enqueue(PlatformMessage::Mouse(
                down ? PlatformMessageKind::ExtraButtonDown : PlatformMessageKind::ExtraButtonUp, x, y,
                event.button.button == SDL_BUTTON_X1 ? PlatformExtraButton1 : PlatformExtraButton2));
            break;
        default:
            break;
        }
        return;
    }
    case SDL_MOUSEWHEEL:
    {
        if (!IsOwnWindow(event.wheel.windowID) || event.wheel.which == SDL_TOUCH_MOUSEID)
            return;
        // With the direction flipped SDL reports the movement with opposite sign, so WheelDelta
        // negates it back.
        const bool flipped = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
        const int32_t vertical = WheelDelta(event.wheel.preciseY, flipped);
        const int32_t horizontal = WheelDelta(event.wheel.preciseX, flipped);
        // A diagonal movement gives two messages, the vertical one first; the second argument
        // marks the horizontal one.
        if (vertical != 0)
            Enqueue(PlatformMessage::Wheel(vertical, false, event.wheel.mouseX, event.wheel.mouseY));
        if (horizontal != 0)
            Enqueue(PlatformMessage::Wheel(horizontal, true, event.wheel.mouseX, event.wheel.mouseY));
        return;
    }
    default:
        return;
    }
}
