// VX5NumberText: numbers read from the start of a text the way the C library reads them, and
// numbers written as short decimal wide texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The readers behave like strtod, strtol and strtoul of a runtime whose long is 32 bits, in the
// "C" locale, whatever the process's locale and long width are, so that stored texts give the
// same numbers on every machine:
// - leading blanks (space, tab, line feed, vertical tab, form feed, carriage return) are
//   skipped, then an optional sign;
// - reading stops at the first character that cannot continue the number; text after it is
//   ignored, and a text without a number gives 0;
// - wide texts are read the same way; characters beyond ASCII end the number.

// A decimal number with optional fraction and exponent ("12", "-1.5", ".5", "3e-2"). Only the
// decimal form is read: "0x1F" gives 0, "inf" and "nan" give 0. Values too large for a double
// give plus or minus infinity, values too small plus or minus 0.
double VX5ReadDecimal(std::string_view text);
double VX5ReadDecimal(std::wstring_view text);

// An integer in base 0: "0x" or "0X" before hexadecimal digits, a leading "0" before octal
// digits, decimal otherwise. Values beyond the 32-bit range saturate at INT32_MIN / INT32_MAX.
int32_t VX5ReadLong(std::string_view text);
int32_t VX5ReadLong(std::wstring_view text);

// As VX5ReadLong, as an unsigned value: a magnitude beyond 32 bits gives 4294967295, and a
// negative number gives the negation of its magnitude modulo 2^32 ("-1" gives 4294967295).
uint32_t VX5ReadULong(std::string_view text);
uint32_t VX5ReadULong(std::wstring_view text);

// Decimal digits with a leading minus for negative values.
std::wstring VX5DecimalText(int32_t value);
std::wstring VX5DecimalText(uint32_t value);
// The shortest decimal text that reads back to the same float ("0.1", "1e+10", "-3.75").
std::wstring VX5DecimalText(float value);
