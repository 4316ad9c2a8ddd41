// VX5ExceptionUnexpectedEndOfParams: the error of a command line that runs out of parameters.
#pragma once

#include "vx5/VX5Exception.h"

#include <string>

// Raised when a parameter is read from a command line that has no available token left for it,
// and when a named option is missing and has no default. Containers catch it to know where their
// items end.
VX5_DECLARE_EXCEPTION(VX5ExceptionUnexpectedEndOfParams, VX5Exception);

// The message of the exception: the engine table's text for it, used unchanged.
std::wstring VX5UnexpectedEndOfParamsText();
