// VX5VirtualKeyNames: the names of the virtual keys ("VK_RETURN", "VK_F1", "VK_A") and their codes.
#pragma once

#include <cstdint>
#include <string>

// The code of a key name: the character's code for "VK_" and one character ("VK_A" is 65, as a
// signed byte), the table's code for a named key (with the aliases "VK_HANGEUL", "VK_HANGUL" and
// "VK_KANJI"); 0 for anything else. Names compare exactly.
uint32_t VX5KeyNameToCode(const std::string& name);
// The table's name of a code ("VK_KANA" for 21, "VK_HANJA" for 25); empty for letters, digits and
// codes without a name.
std::string VX5KeyCodeToName(uint32_t code);
