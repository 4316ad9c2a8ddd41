// VX5XMLException: the error of the XML layer that has no position in a text.
#pragma once

#include "vx5/VX5Exception.h"

// Raised for the XML layer's errors that carry no text position, among them every failure of the
// Fast Infoset encoding and decoding. Adds nothing to VX5Exception but its name.
VX5_DECLARE_EXCEPTION(VX5XMLException, VX5Exception);
