// PlatformDebugger: the tracer of this process from its status file.
#include "platform/PlatformDebugger.h"

#include <charconv>
#include <fstream>
#include <sstream>

// Looks in the kernel's status text of this process for a tracer id other than 0; the parsing is
// separate and works on any text.
bool PlatformIsDebuggerPresent()
{
    std::ifstream status("/proc/self/status");
    if (!status)
        return false;
    std::ostringstream text;
    text << status.rdbuf();
    return PlatformTracerPidFromStatus(text.str()) != 0;
}

int64_t PlatformTracerPidFromStatus(const std::string& statusText)
{
    static constexpr char Key[] = "TracerPid:";
    size_t line = 0;
    while (line < statusText.size())
    {
        size_t end = statusText.find('\n', line);
        if (end == std::string::npos)
            end = statusText.size();
        // Compared at the line's start only, so the key inside another line's value does not
        // count.
        if (statusText.compare(line, sizeof(Key) - 1, Key) == 0)
        {
            size_t digits = line + sizeof(Key) - 1;
            while (digits < end && (statusText[digits] == ' ' || statusText[digits] == '\t'))
                ++digits;
            // "TracerPid:", a tab and "1234" give 1234; without digits the answer is 0, as for no
            // tracer.
            int64_t pid = 0;
            const auto [next, error] = std::from_chars(statusText.data() + digits, statusText.data() + end, pid);
            return error == std::errc() ? pid : 0;
        }
        line = end + 1;
    }
    return 0;
}
