// PlatformResources: named, typed blocks of bytes built into the program, found by name and type.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/*
 The program's resource table. The build compiles the blocks of its resource list (a name, a
 type and a file of the project for each) into the program; PlatformFindResource finds one by
 its exact name and type. Tests replace or hide a block with PlatformOverrideResource or
 PlatformHideResource and undo all of that with PlatformClearResourceOverrides.

 Main thread only. The bytes a find answers stay valid until the next override of that block.
*/

// Sets out to the block's bytes and answers true; false, out empty, when no block has that name
// and type. A block may hold no bytes.
bool PlatformFindResource(std::string_view name, std::string_view type, std::span<const uint8_t>& out);

// Sets name to the first block of the type, in the order the build lists them (then the blocks
// that only overrides add, by name) and answers true; false, name empty, when the type has none.
bool PlatformFirstResourceName(std::string_view type, std::string& name);

// From now on the block of that name and type holds a copy of bytes, whether it existed or not.
void PlatformOverrideResource(std::string_view name, std::string_view type, std::span<const uint8_t> bytes);
// From now on no block of that name and type is found.
void PlatformHideResource(std::string_view name, std::string_view type);
// Brings back the blocks built into the program, as they were built.
void PlatformClearResourceOverrides();
