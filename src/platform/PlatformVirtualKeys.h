// PlatformVirtualKeys: the virtual-key codes that key messages carry, with the numbers that files and texts
// show.
#pragma once

#include <cstdint>

// Key messages name keys by virtual-key code: the numbers the controls file and the key names
// ("VK_RETURN" is 0x0D) are written in, so they keep those values. Letter keys are their
// upper-case ASCII codes ('A' is 0x41) and the digit keys of the main block their digit's code
// ('0' is 0x30); those have no named constant. Key messages carry the side-neutral Shift, Ctrl
// and Alt codes; the left and right codes exist for readers that fold them.
inline constexpr uint32_t PlatformVK_BACK = 0x08; // Backspace
inline constexpr uint32_t PlatformVK_TAB = 0x09;
inline constexpr uint32_t PlatformVK_CLEAR = 0x0C;   // keypad 5 without Num Lock
inline constexpr uint32_t PlatformVK_RETURN = 0x0D;  // Enter, also on the keypad
inline constexpr uint32_t PlatformVK_SHIFT = 0x10;   // either Shift key
inline constexpr uint32_t PlatformVK_CONTROL = 0x11; // either Ctrl key
inline constexpr uint32_t PlatformVK_MENU = 0x12;    // either Alt key
inline constexpr uint32_t PlatformVK_PAUSE = 0x13;
inline constexpr uint32_t PlatformVK_CAPITAL = 0x14; // Caps Lock
inline constexpr uint32_t PlatformVK_KANA = 0x15;    // also named HANGEUL and HANGUL
inline constexpr uint32_t PlatformVK_JUNJA = 0x17;
inline constexpr uint32_t PlatformVK_FINAL = 0x18;
inline constexpr uint32_t PlatformVK_HANJA = 0x19; // also named KANJI
inline constexpr uint32_t PlatformVK_ESCAPE = 0x1B;
inline constexpr uint32_t PlatformVK_CONVERT = 0x1C;
inline constexpr uint32_t PlatformVK_NONCONVERT = 0x1D;
inline constexpr uint32_t PlatformVK_ACCEPT = 0x1E;
inline constexpr uint32_t PlatformVK_MODECHANGE = 0x1F;
inline constexpr uint32_t PlatformVK_SPACE = 0x20;
inline constexpr uint32_t PlatformVK_PRIOR = 0x21; // Page Up
inline constexpr uint32_t PlatformVK_NEXT = 0x22;  // Page Down
inline constexpr uint32_t PlatformVK_END = 0x23;
inline constexpr uint32_t PlatformVK_HOME = 0x24;
inline constexpr uint32_t PlatformVK_LEFT = 0x25;
inline constexpr uint32_t PlatformVK_UP = 0x26;
inline constexpr uint32_t PlatformVK_RIGHT = 0x27;
inline constexpr uint32_t PlatformVK_DOWN = 0x28;
inline constexpr uint32_t PlatformVK_SELECT = 0x29;
inline constexpr uint32_t PlatformVK_PRINT = 0x2A;
inline constexpr uint32_t PlatformVK_EXECUTE = 0x2B;
inline constexpr uint32_t PlatformVK_SNAPSHOT = 0x2C; // Print Screen
inline constexpr uint32_t PlatformVK_INSERT = 0x2D;
inline constexpr uint32_t PlatformVK_DELETE = 0x2E;
inline constexpr uint32_t PlatformVK_HELP = 0x2F;
inline constexpr uint32_t PlatformVK_LWIN = 0x5B;
inline constexpr uint32_t PlatformVK_RWIN = 0x5C;
inline constexpr uint32_t PlatformVK_APPS = 0x5D; // the context-menu key
inline constexpr uint32_t PlatformVK_SLEEP = 0x5F;
inline constexpr uint32_t PlatformVK_NUMPAD0 = 0x60;
inline constexpr uint32_t PlatformVK_NUMPAD1 = 0x61;
inline constexpr uint32_t PlatformVK_NUMPAD2 = 0x62;
inline constexpr uint32_t PlatformVK_NUMPAD3 = 0x63;
inline constexpr uint32_t PlatformVK_NUMPAD4 = 0x64;
inline constexpr uint32_t PlatformVK_NUMPAD5 = 0x65;
inline constexpr uint32_t PlatformVK_NUMPAD6 = 0x66;
inline constexpr uint32_t PlatformVK_NUMPAD7 = 0x67;
inline constexpr uint32_t PlatformVK_NUMPAD8 = 0x68;
inline constexpr uint32_t PlatformVK_NUMPAD9 = 0x69;
inline constexpr uint32_t PlatformVK_MULTIPLY = 0x6A;
inline constexpr uint32_t PlatformVK_ADD = 0x6B;
inline constexpr uint32_t PlatformVK_SEPARATOR = 0x6C;
inline constexpr uint32_t PlatformVK_SUBTRACT = 0x6D;
inline constexpr uint32_t PlatformVK_DECIMAL = 0x6E;
inline constexpr uint32_t PlatformVK_DIVIDE = 0x6F;
inline constexpr uint32_t PlatformVK_F1 = 0x70;
inline constexpr uint32_t PlatformVK_F2 = 0x71;
inline constexpr uint32_t PlatformVK_F3 = 0x72;
inline constexpr uint32_t PlatformVK_F4 = 0x73;
inline constexpr uint32_t PlatformVK_F5 = 0x74;
inline constexpr uint32_t PlatformVK_F6 = 0x75;
inline constexpr uint32_t PlatformVK_F7 = 0x76;
inline constexpr uint32_t PlatformVK_F8 = 0x77;
inline constexpr uint32_t PlatformVK_F9 = 0x78;
inline constexpr uint32_t PlatformVK_F10 = 0x79;
inline constexpr uint32_t PlatformVK_F11 = 0x7A;
inline constexpr uint32_t PlatformVK_F12 = 0x7B;
inline constexpr uint32_t PlatformVK_F13 = 0x7C;
inline constexpr uint32_t PlatformVK_F14 = 0x7D;
inline constexpr uint32_t PlatformVK_F15 = 0x7E;
inline constexpr uint32_t PlatformVK_F16 = 0x7F;
inline constexpr uint32_t PlatformVK_F17 = 0x80;
inline constexpr uint32_t PlatformVK_F18 = 0x81;
inline constexpr uint32_t PlatformVK_F19 = 0x82;
inline constexpr uint32_t PlatformVK_F20 = 0x83;
inline constexpr uint32_t PlatformVK_F21 = 0x84;
inline constexpr uint32_t PlatformVK_F22 = 0x85;
inline constexpr uint32_t PlatformVK_F23 = 0x86;
inline constexpr uint32_t PlatformVK_F24 = 0x87;
inline constexpr uint32_t PlatformVK_NUMLOCK = 0x90;
inline constexpr uint32_t PlatformVK_SCROLL = 0x91; // Scroll Lock
inline constexpr uint32_t PlatformVK_LSHIFT = 0xA0;
inline constexpr uint32_t PlatformVK_RSHIFT = 0xA1;
inline constexpr uint32_t PlatformVK_LCONTROL = 0xA2;
inline constexpr uint32_t PlatformVK_RCONTROL = 0xA3;
inline constexpr uint32_t PlatformVK_LMENU = 0xA4;
inline constexpr uint32_t PlatformVK_RMENU = 0xA5;
inline constexpr uint32_t PlatformVK_BROWSER_BACK = 0xA6;
inline constexpr uint32_t PlatformVK_BROWSER_FORWARD = 0xA7;
inline constexpr uint32_t PlatformVK_BROWSER_REFRESH = 0xA8;
inline constexpr uint32_t PlatformVK_BROWSER_STOP = 0xA9;
inline constexpr uint32_t PlatformVK_BROWSER_SEARCH = 0xAA;
inline constexpr uint32_t PlatformVK_BROWSER_FAVORITES = 0xAB;
inline constexpr uint32_t PlatformVK_BROWSER_HOME = 0xAC;
inline constexpr uint32_t PlatformVK_VOLUME_MUTE = 0xAD;
inline constexpr uint32_t PlatformVK_VOLUME_DOWN = 0xAE;
inline constexpr uint32_t PlatformVK_VOLUME_UP = 0xAF;
inline constexpr uint32_t PlatformVK_MEDIA_NEXT_TRACK = 0xB0;
inline constexpr uint32_t PlatformVK_MEDIA_PREV_TRACK = 0xB1;
inline constexpr uint32_t PlatformVK_MEDIA_STOP = 0xB2;
inline constexpr uint32_t PlatformVK_MEDIA_PLAY_PAUSE = 0xB3;
inline constexpr uint32_t PlatformVK_LAUNCH_MAIL = 0xB4;
inline constexpr uint32_t PlatformVK_LAUNCH_MEDIA_SELECT = 0xB5;
inline constexpr uint32_t PlatformVK_LAUNCH_APP1 = 0xB6;
inline constexpr uint32_t PlatformVK_LAUNCH_APP2 = 0xB7;
inline constexpr uint32_t PlatformVK_OEM_1 = 0xBA;    // ; and : on a US keyboard
inline constexpr uint32_t PlatformVK_OEM_PLUS = 0xBB; // = and +
inline constexpr uint32_t PlatformVK_OEM_COMMA = 0xBC;
inline constexpr uint32_t PlatformVK_OEM_MINUS = 0xBD;
inline constexpr uint32_t PlatformVK_OEM_PERIOD = 0xBE;
inline constexpr uint32_t PlatformVK_OEM_2 = 0xBF; // / and ? on a US keyboard
inline constexpr uint32_t PlatformVK_OEM_3 = 0xC0; // ` and ~ on a US keyboard
inline constexpr uint32_t PlatformVK_OEM_4 = 0xDB; // [ and { on a US keyboard
inline constexpr uint32_t PlatformVK_OEM_5 = 0xDC; // \ and | on a US keyboard
inline constexpr uint32_t PlatformVK_OEM_6 = 0xDD; // ] and } on a US keyboard
inline constexpr uint32_t PlatformVK_OEM_7 = 0xDE; // ' and " on a US keyboard
inline constexpr uint32_t PlatformVK_OEM_8 = 0xDF;
inline constexpr uint32_t PlatformVK_OEM_102 = 0xE2; // the extra key beside the left Shift on ISO keyboards
