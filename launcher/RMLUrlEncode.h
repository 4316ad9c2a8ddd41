// RMLUrlEncode: form-encoding of the texts the launcher sends in its request addresses.
#pragma once

#include <string>

// Every byte that is not an ASCII letter or digit becomes "%" and its two upper-case hexadecimal
// digits; a blank becomes "+" when blankAsPlus, else "%20".
std::string RMLUrlEncode(const std::string& bytes, bool blankAsPlus);
