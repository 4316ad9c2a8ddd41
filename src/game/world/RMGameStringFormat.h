// RMGameStringFormat: giving a macro string a text of the game's string table by name.
#pragma once

#include <cstdint>

class VX5MacroString;

// The index of the game table's string of that name; a missing name raises with the name.
uint32_t RMGameStringIndex(const char* name);

// The macro string takes the game table's string of that name: its arguments are kept when it
// already holds that string, else it is reset first.
VX5MacroString& RMFormatGameString(VX5MacroString& text, const char* name);
