// PlatformSDLKeyMap: from the keys the real window reports to virtual-key codes, system keys and control
// characters.
#pragma once

#include <cstdint>

// The key at a physical position, reported as a USB HID keyboard usage id (SDL's scancodes are
// these ids), together with the character it types in the current layout without modifiers (0
// when it types none), gives a virtual-key code. Letter keys follow the layout (the key that
// types 'a' is 'A'; a letter position whose key types no Latin letter keeps its position's
// letter); digits, punctuation (as on a US keyboard) and all other keys are taken by position.
// Keypad digits and the keypad's decimal key give the keypad codes with Num Lock on and the
// navigation codes without it, Enter on the keypad gives PlatformVK_RETURN, and both Shift, Ctrl
// and Alt keys give the side-neutral codes. A key without a code answers 0.
uint32_t PlatformVirtualKeyForScancode(uint32_t scancode, char32_t layoutCharacter, bool numLock);

// Whether a key goes out as a system key (SysKeyDown, SysKeyUp): F10, Alt itself, and any key
// while Alt is held without Ctrl (Ctrl with Alt is the AltGr of many layouts, which types
// ordinary text).
bool PlatformIsSystemKey(uint32_t virtualKey, bool altHeld, bool controlHeld);

// The character a key press types besides the text the system reports: Backspace 0x08, Tab 0x09,
// Enter 0x0D, Escape 0x1B, and Ctrl with a letter its control character (Ctrl+A 0x01). 0 for
// every other key and for system keys.
char32_t PlatformControlCharacterForKey(uint32_t virtualKey, bool altHeld, bool controlHeld);
