// LeakSanitizerSuppressions: leaks of system libraries that the real window loads, which this program cannot
// free.
//
// The session-bus library keeps a read buffer of the connection SDL opens while its video starts,
// even after SDL has closed the connection and shut the library down. The leak checker would fail
// every run of the real-window tests on it; nothing of ours is hidden by this.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
