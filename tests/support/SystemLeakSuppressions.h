// SystemLeakSuppressions: the leak checker's suppressions for system libraries that the real window and
// OpenGL load, shared by the test programs that use them.
#pragma once

// The session-bus library keeps a read buffer of the connection SDL opens while its video starts,
// even after SDL has closed the connection and shut the library down. Mesa's GLX library, while it
// looks for its drivers, leaves the C library's buffer of a failed dynamic load behind. Mesa's
// software rasteriser keeps two small records of what it compiled for a program's first draw past
// the context's end (an indexed draw, a present and a clear of part of the target draw too); the
// driver is unloaded by then, so they are known by the device's calls that made them, which
// allocate nothing of their own. Nothing of ours is hidden by these. The library names are only
// seen when the whole stack is walked (fast_unwind_on_malloc=0): the quick walk stops in a driver
// already unloaded.
inline constexpr const char* SystemLeakSuppressions = "leak:libdbus-1.so\n"
                                                      "leak:libGLX_mesa.so\n"
                                                      "leak:PlatformGLGraphicsDevice::DrawPrimitive\n"
                                                      "leak:PlatformGLGraphicsDevice::DrawIndexedPrimitive\n"
                                                      "leak:PlatformGLGraphicsDevice::Present\n"
                                                      "leak:PlatformGLGraphicsDevice::Clear\n";
