// VX5Log: appending one line to "log.txt" and echoing it to the debugger output.
#include "vx5/VX5Log.h"

#include <cstdio>

#include "platform/PlatformDebugOutput.h"

namespace
{
constexpr const char* LogFileName = "log.txt";
}

void VX5WriteLog(const std::string& message)
{
    const std::string line = message + "\r\n";
    PlatformDebugOutput(line);
    // Logging is the last resort for reporting: a log that cannot be written has nowhere to
    // report to, and the line has already gone to the debugger output.
    std::FILE* file = std::fopen(LogFileName, "ab");
    if (file == nullptr)
        return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}
