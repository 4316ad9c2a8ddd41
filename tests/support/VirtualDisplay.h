// VirtualDisplay: running a test program's display tests under a virtual X display when there is no display.
#pragma once

#include <filesystem>
#include <string>

// Whether the environment names a display (X or Wayland).
bool HasDisplay();

// The program's full path when it is found in a folder of PATH, empty otherwise.
std::filesystem::path FindProgram(const std::string& name);

// Starts a virtual display (Xvfb) with one screen of the given geometry ("1024x768x24") on a free
// display number, runs the tests of this program that match the GoogleTest filter on it (with
// QUENDRAL_VIRTUAL_DISPLAY set, so that they know the display's geometry), stops it and answers
// the shell's exit status (0 when the server started and every test passed).
int RunTestsUnderVirtualDisplay(const std::string& filter, const std::string& screen);

// RunTestsUnderVirtualDisplay on a 1024x768x24 screen for the tests that draw through the system's
// OpenGL stack: its libraries' leaks are only known to the leak checker when it walks whole stacks,
// so the run walks them (fast_unwind_on_malloc=0 added to ASAN_OPTIONS for the run).
int RunDrawingTestsUnderVirtualDisplay(const std::string& filter);
