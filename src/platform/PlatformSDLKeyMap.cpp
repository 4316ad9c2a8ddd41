// PlatformSDLKeyMap: the position table and the rules for letters, the keypad and system keys.
#include "platform/PlatformSDLKeyMap.h"

#include "platform/PlatformVirtualKeys.h"

#include <SDL_scancode.h>

namespace
{
struct ScancodeKey
{
    SDL_Scancode scancode;
    uint32_t virtualKey;
};

// Keys whose code depends only on their position.
constexpr ScancodeKey PositionTable[] = {
    {SDL_SCANCODE_RETURN, PlatformVK_RETURN},
    {SDL_SCANCODE_RETURN2, PlatformVK_RETURN},
    {SDL_SCANCODE_ESCAPE, PlatformVK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, PlatformVK_BACK},
    {SDL_SCANCODE_TAB, PlatformVK_TAB},
    {SDL_SCANCODE_SPACE, PlatformVK_SPACE},
    {SDL_SCANCODE_MINUS, PlatformVK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, PlatformVK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, PlatformVK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, PlatformVK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, PlatformVK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, PlatformVK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, PlatformVK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, PlatformVK_OEM_7},
    {SDL_SCANCODE_GRAVE, PlatformVK_OEM_3},
    {SDL_SCANCODE_COMMA, PlatformVK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, PlatformVK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, PlatformVK_OEM_2},
    {SDL_SCANCODE_NONUSBACKSLASH, PlatformVK_OEM_102},
    {SDL_SCANCODE_CAPSLOCK, PlatformVK_CAPITAL},
    {SDL_SCANCODE_PRINTSCREEN, PlatformVK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, PlatformVK_SCROLL},
    {SDL_SCANCODE_PAUSE, PlatformVK_PAUSE},
    {SDL_SCANCODE_INSERT, PlatformVK_INSERT},
    {SDL_SCANCODE_HOME, PlatformVK_HOME},
    {SDL_SCANCODE_PAGEUP, PlatformVK_PRIOR},
    {SDL_SCANCODE_DELETE, PlatformVK_DELETE},
    {SDL_SCANCODE_END, PlatformVK_END},
    {SDL_SCANCODE_PAGEDOWN, PlatformVK_NEXT},
    {SDL_SCANCODE_RIGHT, PlatformVK_RIGHT},
    {SDL_SCANCODE_LEFT, PlatformVK_LEFT},
    {SDL_SCANCODE_DOWN, PlatformVK_DOWN},
    {SDL_SCANCODE_UP, PlatformVK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, PlatformVK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, PlatformVK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, PlatformVK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, PlatformVK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, PlatformVK_ADD},
    {SDL_SCANCODE_KP_ENTER, PlatformVK_RETURN},
    {SDL_SCANCODE_KP_COMMA, PlatformVK_SEPARATOR},
    {SDL_SCANCODE_KP_CLEAR, PlatformVK_CLEAR},
    {SDL_SCANCODE_CLEAR, PlatformVK_CLEAR},
    {SDL_SCANCODE_APPLICATION, PlatformVK_APPS},
    {SDL_SCANCODE_MENU, PlatformVK_APPS},
    {SDL_SCANCODE_EXECUTE, PlatformVK_EXECUTE},
    {SDL_SCANCODE_HELP, PlatformVK_HELP},
    {SDL_SCANCODE_SELECT, PlatformVK_SELECT},
    {SDL_SCANCODE_MUTE, PlatformVK_VOLUME_MUTE},
    {SDL_SCANCODE_VOLUMEUP, PlatformVK_VOLUME_UP},
    {SDL_SCANCODE_VOLUMEDOWN, PlatformVK_VOLUME_DOWN},
    {SDL_SCANCODE_LANG1, PlatformVK_KANA},
    {SDL_SCANCODE_LANG2, PlatformVK_HANJA},
    {SDL_SCANCODE_LCTRL, PlatformVK_CONTROL},
    {SDL_SCANCODE_RCTRL, PlatformVK_CONTROL},
    {SDL_SCANCODE_LSHIFT, PlatformVK_SHIFT},
    {SDL_SCANCODE_RSHIFT, PlatformVK_SHIFT},
    {SDL_SCANCODE_LALT, PlatformVK_MENU},
    {SDL_SCANCODE_RALT, PlatformVK_MENU},
    {SDL_SCANCODE_LGUI, PlatformVK_LWIN},
    {SDL_SCANCODE_RGUI, PlatformVK_RWIN},
    {SDL_SCANCODE_AUDIONEXT, PlatformVK_MEDIA_NEXT_TRACK},
    {SDL_SCANCODE_AUDIOPREV, PlatformVK_MEDIA_PREV_TRACK},
    {SDL_SCANCODE_AUDIOSTOP, PlatformVK_MEDIA_STOP},
    {SDL_SCANCODE_AUDIOPLAY, PlatformVK_MEDIA_PLAY_PAUSE},
    {SDL_SCANCODE_AUDIOMUTE, PlatformVK_VOLUME_MUTE},
    {SDL_SCANCODE_MEDIASELECT, PlatformVK_LAUNCH_MEDIA_SELECT},
    {SDL_SCANCODE_MAIL, PlatformVK_LAUNCH_MAIL},
    {SDL_SCANCODE_COMPUTER, PlatformVK_LAUNCH_APP1},
    {SDL_SCANCODE_CALCULATOR, PlatformVK_LAUNCH_APP2},
    {SDL_SCANCODE_AC_SEARCH, PlatformVK_BROWSER_SEARCH},
    {SDL_SCANCODE_AC_HOME, PlatformVK_BROWSER_HOME},
    {SDL_SCANCODE_AC_BACK, PlatformVK_BROWSER_BACK},
    {SDL_SCANCODE_AC_FORWARD, PlatformVK_BROWSER_FORWARD},
    {SDL_SCANCODE_AC_STOP, PlatformVK_BROWSER_STOP},
    {SDL_SCANCODE_AC_REFRESH, PlatformVK_BROWSER_REFRESH},
    {SDL_SCANCODE_AC_BOOKMARKS, PlatformVK_BROWSER_FAVORITES},
    {SDL_SCANCODE_SLEEP, PlatformVK_SLEEP},
};

// The keypad keys that type digits with Num Lock on and move without it, from keypad 1 to
// keypad 0 and the decimal key, in the order of their scancodes.
struct KeypadKey
{
    uint32_t withNumLock;
    uint32_t withoutNumLock;
};
constexpr KeypadKey KeypadTable[] = {
    {PlatformVK_NUMPAD1, PlatformVK_END},    {PlatformVK_NUMPAD2, PlatformVK_DOWN},
    {PlatformVK_NUMPAD3, PlatformVK_NEXT},   {PlatformVK_NUMPAD4, PlatformVK_LEFT},
    {PlatformVK_NUMPAD5, PlatformVK_CLEAR},  {PlatformVK_NUMPAD6, PlatformVK_RIGHT},
    {PlatformVK_NUMPAD7, PlatformVK_HOME},   {PlatformVK_NUMPAD8, PlatformVK_UP},
    {PlatformVK_NUMPAD9, PlatformVK_PRIOR},  {PlatformVK_NUMPAD0, PlatformVK_INSERT},
    {PlatformVK_DECIMAL, PlatformVK_DELETE},
};
} // namespace

uint32_t PlatformVirtualKeyForScancode(uint32_t scancode, char32_t layoutCharacter, bool numLock)
{
    if (layoutCharacter >= U'a' && layoutCharacter <= U'z')
        return static_cast<uint32_t>(layoutCharacter - U'a') + 'A';
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return scancode - SDL_SCANCODE_A + 'A';
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return scancode - SDL_SCANCODE_1 + '1';
    if (scancode == SDL_SCANCODE_0)
        return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return scancode - SDL_SCANCODE_F1 + PlatformVK_F1;
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return scancode - SDL_SCANCODE_F13 + PlatformVK_F13;
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_PERIOD)
    {
        const KeypadKey& key = KeypadTable[scancode - SDL_SCANCODE_KP_1];
        return numLock ? key.withNumLock : key.withoutNumLock;
    }
    for (const ScancodeKey& entry : PositionTable)
        if (entry.scancode == scancode)
            return entry.virtualKey;
    return 0;
}

bool PlatformIsSystemKey(uint32_t virtualKey, bool altHeld, bool controlHeld)
{
    // The Alt key itself counts as held: pressing Alt alone is a system key too.
    const bool alt = altHeld || virtualKey == PlatformVK_MENU;
    return virtualKey == PlatformVK_F10 || (alt && !controlHeld);
}

char32_t PlatformControlCharacterForKey(uint32_t virtualKey, bool altHeld, bool controlHeld)
{
    if (PlatformIsSystemKey(virtualKey, altHeld, controlHeld))
        return 0;
    switch (virtualKey)
    {
    case PlatformVK_BACK:
        return 0x08;
    case PlatformVK_TAB:
        return 0x09;
    case PlatformVK_RETURN:
        return 0x0D;
    case PlatformVK_ESCAPE:
        return 0x1B;
    default:
        break;
    }
    if (controlHeld && virtualKey >= 'A' && virtualKey <= 'Z')
        return virtualKey - 'A' + 1;
    return 0;
}
