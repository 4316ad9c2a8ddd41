// RMSoundKeys: the key tables of the sound design: GUI sound types and object sound types.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/*
 * Constant tables whose position is the sound type, read by the sound design and by the
 * definitions of commands, units, buildings and terrain props that name their sounds. A name
 * not in a table gives a fixed value two past its last entry (17 and 56), never the first value
 * after the table. The tables never change; any thread may read them.
 */

// The sounds of the interface: buttons, links, news, alerts, commands.
constexpr int32_t GUISoundTypeNameCount = 16;
constexpr int32_t GUISoundTypeNotFound = 17;
extern const std::array<const char*, GUISoundTypeNameCount> GUISoundTypeNames;
// The GUI sound type of that name, compared without case; GUISoundTypeNotFound when absent.
int32_t RMGUISoundTypeFromName(std::string_view name);

// The sounds world objects make: movement, terrain, water, battle, ships, fires, buildings.
constexpr int32_t ObjectSoundTypeNameCount = 55;
constexpr int32_t ObjectSoundTypeNotFound = 56;
extern const std::array<const char*, ObjectSoundTypeNameCount> ObjectSoundTypeNames;
// The object sound type of that name, compared without case; ObjectSoundTypeNotFound when absent.
int32_t RMObjectSoundTypeFromName(std::string_view name);
// The name of the object sound type; the empty text outside the table.
const char* RMObjectSoundTypeName(int32_t type);
