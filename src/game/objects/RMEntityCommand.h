// RMEntityCommand: the command entities' error texts, as far as start-up needs them: read from
// "commanderrors.xnt".
#pragma once

#include <array>
#include <cstdint>

class VX5App;

// A command that may not be given carries an error code (0 to 51); its texts are strings of the
// game's string table, bound to the codes by "resources\data\commanderrors.xnt", which the
// application reads once at start-up. The table of those strings lives for the whole run.
//
// The command entities themselves (their types, targets, saving and the %ERROR% texts) come with
// the commandable objects; this holds only the error text table.
class RMEntityCommand
{
public:
    // One entry per error code.
    static constexpr uint32_t ErrorCodeCount = 52;

    // Reads the error texts through the application's file manager: each "string" child of the
    // root "commanderrors" binds the code of its "cmderr" key to the game string named by its
    // text (a later child for a code replaces an earlier one; an empty text binds nothing). A file
    // that does not open or does not read leaves the table as it is. Raises for a key that names
    // no error code and for a string name the game's table lacks.
    static void LoadCommandErrors(VX5App* application);

    // The game string index of an error code's text, 0 when it has none (or the code is beyond
    // the table).
    static uint32_t GetErrorTextIndex(int32_t code);
    // Empties the table (every code without text).
    static void ClearCommandErrors() { s_errorTexts.fill(0); }

private:
    static std::array<uint32_t, ErrorCodeCount> s_errorTexts;
};
