// RMStringFields: the fields of a compound string of the game's table ("Command_Move::NAME", an error's
// "TITLE").
#pragma once

#include <cstdint>

class VX5Language;

// The index of the field of that name ("TITLE", "ERRMSG", "TOOLTIP") of the string, found by its
// code; false when the table has no such field, or no such field name at all.
bool RMFindStringField(const VX5Language& strings, uint32_t text, const char* field, uint32_t& index);
