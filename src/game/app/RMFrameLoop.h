// RMFrameLoop: the game's single-threaded main loop and the game window's procedure.
#pragma once

#include <cstdint>
#include <string>

class PlatformWindow;
struct PlatformMessage;
class RMFrameLoopHost;

// Runs passes until the quit flag is set, then has the profiler write its reports into "..\stats\"
// and answers 0 (always). A pass first lets input follow the window's activation; then, when
// messages wait, it takes and dispatches them all (a Quit message, or a failure to take one, sets
// the quit flag and ends the draining) and makes no frame; otherwise, while the window is in the
// background (with debugging off and no loading scene running) it restarts the frame clock and
// makes no frame, so that the time away never reaches the game; otherwise it makes a frame when
// the pacer says one is due: the profiler's frame boundary, the clock restarted, then the think
// and the draw pass with the pacer's frame time, each in its profiler section. The loop never
// sleeps. It catches nothing: an error of a pass leaves the loop.
int32_t RunFrameLoop(RMFrameLoopHost& host);

// The game window's procedure, for the window's dispatch. Without an application (host null)
// every message gets the default handling. Otherwise input is offered the message first and its
// answer stands when it took it; a move is kept in the settings; activation restores a minimised
// window; the close box sets the quit flag (the window stays: the program entry closes it after
// the loop); Alt and F10 keys are swallowed so they reach no system menu. Everything else gets
// the default handling.
int64_t GameWindowProc(RMFrameLoopHost* host, PlatformWindow& window, const PlatformMessage& message);

// The environment variable that ends a run without a display after that many frames.
inline constexpr const char* RMHeadlessFramesVariable = "QUENDRAL_HEADLESS_FRAMES";
// The environment variable that names a file of window events a run without a display replays
// (PlatformHeadlessEventScript); a file that cannot be read is reported and the run goes on without.
inline constexpr const char* RMHeadlessEventsVariable = "QUENDRAL_HEADLESS_EVENTS";

// The loop of the process's application (g_application) over its window. A run on the headless
// window ends after the number of frames QUENDRAL_HEADLESS_FRAMES gives, when it is set (a value
// that is no whole number of frames is reported to the debugger output and the run goes on until
// it is asked to quit). Raises VX5Exception when there is no application or it has no window.
int32_t RunFrameLoop();
// The procedure of the game window, for the display's window: GameWindowProc for the process's
// application, the default handling while there is none.
int64_t GameWindowProc(PlatformWindow& window, const PlatformMessage& message);
// Reads a frame count: decimal digits only, within 64 bits. False (frames unchanged) otherwise.
bool RMReadFrameCount(const std::string& text, uint64_t& frames);
