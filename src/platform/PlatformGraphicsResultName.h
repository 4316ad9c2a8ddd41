// PlatformGraphicsResultName: the name of a graphics-device result code, as error texts print it.
#pragma once

#include "platform/PlatformGraphicsTypes.h"

#include <string>

// The name of the code's constant ("S_OK", "D3DERR_INVALIDCALL", "E_OUTOFMEMORY", ...); a code
// without a name reads as its value in hexadecimal ("0x80004005").
std::string PlatformGraphicsResultName(PlatformResult result);
