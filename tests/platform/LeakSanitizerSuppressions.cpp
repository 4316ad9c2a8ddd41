// LeakSanitizerSuppressions: leaks of system libraries that the real window and the OpenGL probe load,
// which this program cannot free.
//
// The session-bus library keeps a read buffer of the connection SDL opens while its video starts,
// even after SDL has closed the connection and shut the library down. Mesa's GLX library, while it
// looks for its drivers, leaves the C library's buffer of a failed dynamic load behind. The leak
// checker would fail every run of the real-window and hardware-detection tests on them; nothing
// of ours is hidden by this. Mesa's software rasteriser keeps two small records of what it compiled
// for a program's first draw past the context's end (a present and a clear of part of the target
// draw too); the
// driver is unloaded by then, so they are known by the device's calls that made them, which
// allocate nothing of their own.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:PlatformGLGraphicsDevice::DrawPrimitive\n"
           "leak:PlatformGLGraphicsDevice::Present\n"
           "leak:PlatformGLGraphicsDevice::Clear\n";
}

// The GLX library's allocation is only seen to come from it when the whole stack is walked: the
// quick walk stops in the driver, which has already been unloaded when leaks are looked for.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
