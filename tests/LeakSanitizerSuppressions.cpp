// LeakSanitizerSuppressions: leaks of system libraries that the real window and the OpenGL probe load,
// which this program cannot free.
//
// The session-bus library keeps a read buffer of the connection SDL opens while its video starts,
// even after SDL has closed the connection and shut the library down. Mesa's GLX library, while it
// looks for its drivers, leaves the C library's buffer of a failed dynamic load behind. The leak
// checker would fail every run of the real-window and hardware-detection tests on them; nothing
// of ours is hidden by this.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n";
}

// The GLX library's allocation is only seen to come from it when the whole stack is walked: the
// quick walk stops in the driver, which has already been unloaded when leaks are looked for.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
