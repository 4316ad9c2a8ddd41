// PlatformHLSLConstantReader: the constants an HLSL text declares, with the registers they take.
#pragma once

#include "platform/PlatformShaderCompiler.h"

#include <string>
#include <string_view>

// Reads the constants declared outside functions and structs (float, int, bool, half and their
// vectors and matrices, arrays of them, samplers and textures; "static" ones excluded) into the
// table, in the order the text declares them, placed by PlatformShaderRegisterAllocator with any
// "register(...)" they name. False, the reason in error, for a constant the registers cannot hold.
bool PlatformReadHLSLConstants(std::string_view source, PlatformShaderConstantTable& table,
                               std::string& error);
