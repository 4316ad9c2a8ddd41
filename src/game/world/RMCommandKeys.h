// RMCommandKeys: the key tables of the command layer: command names, command error keys and formation names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/*
 * The words by which definitions, data files, scripts and saved games name the values of three
 * enumerations of the command layer. Each table is a constant array whose position is the value
 * (the command errors carry their codes with their keys); the letters, case included, are part
 * of the formats that use them. The tables never change; any thread may read them.
 */

// The commands: one name per command value, 0 "Unknown" being no valid command.
constexpr int32_t CommandNameCount = 88;
extern const std::array<const char*, CommandNameCount> CommandNames;
// The command of that name, compared without case; 0 for a name not in the table.
int32_t RMCommandFromName(std::string_view name);
// The name of the command; "unknown" (lower case, unlike entry 0) outside the table.
const char* RMCommandName(int32_t command);

// The command errors: the key of each error's text in the command error file, with its code.
// Code 3 has no key.
struct RMCommandErrorKey
{
    const char* key;
    int32_t code;
};
constexpr int32_t CommandErrorKeyCount = 51;
extern const std::array<RMCommandErrorKey, CommandErrorKeyCount> CommandErrorKeys;
// The code of the error with that key, compared without case. Raises VX5Exception
// "Uknown command error: <key>" for a key not in the table.
int32_t RMCommandErrorFromKey(std::string_view key);

// The formation kinds: 0 "None" is no formation, 1 to 13 the shapes of the formation commands,
// 14 to 17 the layouts of camping, siege, construction and rout.
constexpr int32_t FormationNameCount = 18;
extern const std::array<const char*, FormationNameCount> FormationNames;
// The formation of that name, compared without case; 0 ("None") for a name not in the table.
int32_t RMFormationFromName(std::string_view name);
// The name of the formation; "None" outside the table.
const char* RMFormationName(int32_t formation);
