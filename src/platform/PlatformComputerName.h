// PlatformComputerName: the name of this machine as the reports that carry it need it.
#pragma once

#include <string>

// The machine's host name, cut to its first PlatformComputerNameMaxLength characters; empty when
// the system cannot tell it. The text is passed on as the system gives it: callers that build
// file names from it decide themselves which characters they accept.
inline constexpr size_t PlatformComputerNameMaxLength = 15;
std::string PlatformGetComputerName();
