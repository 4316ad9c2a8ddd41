// PlatformMessage: one record of the game window's message queue (window, keyboard and mouse events).
#pragma once

#include <cstdint>
#include <string>

// What happened. The kinds are numbered as the window messages they stand for, so that a window
// procedure written against those numbers (and a log that prints them) reads the same.
enum class PlatformMessageKind : uint32_t
{
    Size = 0x0005,             // the client area changed size, or the window was minimised or restored
    Activate = 0x0006,         // the window came to the foreground or left it
    Close = 0x0010,            // the player asked to close the window (close box, window manager)
    Quit = 0x0012,             // the program is asked to end (a quit request or a termination signal)
    WindowPosChanged = 0x0047, // the window moved
    KeyDown = 0x0100,
    KeyUp = 0x0101,
    Char = 0x0102,       // a character was typed
    SysKeyDown = 0x0104, // a key went down while Alt was held, or F10
    SysKeyUp = 0x0105,
    MouseMove = 0x0200,
    LeftButtonDown = 0x0201,
    LeftButtonUp = 0x0202,
    RightButtonDown = 0x0204,
    RightButtonUp = 0x0205,
    MiddleButtonDown = 0x0207,
    MiddleButtonUp = 0x0208,
    MouseWheel = 0x020A,
    ExtraButtonDown = 0x020B, // the fourth or fifth mouse button
    ExtraButtonUp = 0x020C,
    MouseHorizontalWheel = 0x020E,
};

// The state a Size message reports, numbered as the size messages number it.
enum class PlatformSizeKind : uint32_t
{
    Restored = 0,
    Minimised = 1,
    Maximised = 2,
};

// The two extra mouse buttons, numbered as the extra-button messages number them.
inline constexpr uint32_t PlatformExtraButton1 = 1;
inline constexpr uint32_t PlatformExtraButton2 = 2;
// One notch of a mouse wheel.
inline constexpr int32_t PlatformWheelDelta = 120;

// One message. Only the fields of its kind mean anything; the others keep their defaults.
// Positions of mouse messages are in client-area pixels from the top-left corner; the position of
// a WindowPosChanged message is the screen position of the client area's top-left corner, the
// same position a window is created at.
struct PlatformMessage
{
    PlatformMessageKind kind = PlatformMessageKind::Quit;
    uint32_t virtualKey = 0; // key messages: the key's virtual-key code
    bool repeat = false;     // KeyDown, SysKeyDown: the key was already down (auto-repeat)
    char32_t character = 0;  // Char: the character typed, as a Unicode code point
    int32_t x = 0;           // mouse messages, WindowPosChanged
    int32_t y = 0;
    int32_t width = 0; // Size: the client area's new size in pixels
    int32_t height = 0;
    PlatformSizeKind sizeKind = PlatformSizeKind::Restored; // Size
    bool active = false;    // Activate: true when the window came to the foreground
    bool minimised = false; // Activate: the window is minimised
    int32_t wheelDelta = 0; // wheels: multiples of PlatformWheelDelta; positive away from the player or right
    uint32_t extraButton = 0; // ExtraButtonDown, ExtraButtonUp: PlatformExtraButton1 or 2

    static PlatformMessage Quit();
    static PlatformMessage Close();
    static PlatformMessage Activate(bool active, bool minimised = false);
    static PlatformMessage Size(PlatformSizeKind sizeKind, int32_t width, int32_t height);
    static PlatformMessage Moved(int32_t x, int32_t y);
    // KeyDown/KeyUp or SysKeyDown/SysKeyUp, as given by the kind.
    static PlatformMessage Key(PlatformMessageKind kind, uint32_t virtualKey, bool repeat = false);
    static PlatformMessage Char(char32_t character);
    // MouseMove or one of the button messages, at a client-area position.
    static PlatformMessage Mouse(PlatformMessageKind kind, int32_t x, int32_t y, uint32_t extraButton = 0);
    static PlatformMessage Wheel(int32_t delta, bool horizontal = false, int32_t x = 0, int32_t y = 0);

    bool operator==(const PlatformMessage&) const = default;
};

// A short readable form of a message ("KeyDown 0x0D", "Size Minimised 640x480"), for logs and
// test failures.
std::string PlatformDescribeMessage(const PlatformMessage& message);
