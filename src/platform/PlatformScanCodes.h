// PlatformScanCodes: keyboard scan codes as keyboard device data numbers them, from the keys the real
// window system reports, and the virtual keys they stand for.
#pragma once

#include <cstdint>

/*
 A scan code here is the key's set-1 make code, with 0x80 added for the extended keys that send
 0xE0 first (the arrows, the navigation block, the right Ctrl and Alt, keypad Enter and divide,
 the Windows and menu keys): 0x01 Escape, 0x1E A, 0xC8 the up arrow. Codes run from 1 to 0xFF.
*/

// The scan code of the key at a USB HID keyboard usage id (SDL's scancodes are these ids); 0
// when the key has none.
uint32_t PlatformScanCodeForUsage(uint32_t usage);

// The virtual key a scan code gives on a US layout, with Shift, Ctrl and Alt kept apart by side
// (the system's scan-code-to-key mapping). The keypad digits give their navigation keys, as with
// Num Lock off; the extended navigation keys and arrows answer 0, as the system's mapping does
// for codes past 0x7F that it does not know. 0 for a code without a key.
uint32_t PlatformVirtualKeyForScanCode(uint32_t scanCode);
