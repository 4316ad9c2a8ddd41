// RMStateReport: a small text picture of the running game, for the tools that drive the program from outside.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

class RMGame;

/*
 When the environment variable QUENDRAL_STATE_REPORT is set (to anything but "" or "0"), the frame
 loop rewrites the file "state.txt" in the current folder (the program's own folder, beside the
 log) at most every 100 ms: one line per brigade of the game, so that a test that drives the
 program with real pointer events can find a brigade on the screen and see what became of it.
 The player never sees it: without the variable nothing is written. The file is written under a
 temporary name and renamed, so a reader never sees half of it.

 The first line is "frame <n>", the count of reports written, the second "cursor <x> <y>", the
 game's cursor in pixels from the top left; while the game scene runs, "view over <0|1> mouse <u>
 <v> height <h>": whether the cursor is over the world, the map point under it and the camera's
 height; "dialogs" followed by the type names of the open dialogs in slot order; "details <0|1>
 <left> <top> <width> <height>": whether the details panel's title is shown and its rectangle in
 pixels from the top left (all 0 without one); and a line per cell of the command grid, "grid
 <slot> <command type name or -> <0|1> <left> <top> <width> <height>": the command the cell holds,
 whether its button is shown and the button's rectangle in pixels (all 0 without a button); "hud
 details <id> tooltip <0|1> <left> <top> <width> <height> pause <0|1> <left> <top> <width>
 <height>": the object whose details the panel shows (0 while nothing is selected), and the
 tooltip box and the "Pause" button, each whether it is shown and its rectangle in pixels; "drag
 <0|1> <left> <top> <width> <height>" and "framebottom <0|1> <left> <top> <width> <height>": the
 drag-selection box and the HUD's bottom frame strip, the same way; "wheel <state> <current> <x>
 <y>" followed by eight pairs "<command type name or -> <error code>": the context wheel's state (0
 closed, 1 idle, 2 hint, 3 open, 4 locked), its current entry, its centre in pixels and its entries
 in direction order (0 up, then clockwise), each with the code that refuses it (0 when allowed).
 Then a line per brigade: "brigade <id> faction <f> player <0|1> dummy <0|1> selected
 <0|1> hovered <0|1> seen <0|1> units <n> command <type name or -> map <x> <y> screen <x> <y>
 <0|1> unit <x> <y> <0|1> fighting <n>": "seen" whether the player sees it through the fog now;
 "screen" the screen point of its centre on the ground in pixels from the top left (0 0 while the
 camera shows nothing), followed by whether it lies inside the view; "unit" the same for the
 middle of its first live unit's picking box; "fighting" how many of its live units are neither
 dying nor dead.
*/
class RMStateReport
{
public:
    static constexpr const char* Variable = "QUENDRAL_STATE_REPORT";
    static constexpr const char* FileName = "state.txt";

    // The report the environment asks for; none when the variable is unset, empty or "0".
    static std::optional<RMStateReport> FromEnvironment();

    explicit RMStateReport(std::filesystem::path file);

    // Writes the report when 100 ms have passed since the last one. Raises VX5Exception when the
    // file cannot be written.
    void Update(RMGame& game);
    // The report's text for the game on a screen of that size in pixels.
    static std::string Describe(RMGame& game, float screenWidth, float screenHeight, uint64_t frame);

private:
    std::filesystem::path m_file;
    std::chrono::steady_clock::time_point m_last;
    uint64_t m_written = 0;
};
