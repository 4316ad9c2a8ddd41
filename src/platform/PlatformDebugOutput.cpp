// PlatformDebugOutput: standard error or an installed sink, one writer at a time.
#include "platform/PlatformDebugOutput.h"

#include <cstdio>
#include <mutex>

namespace
{
// Passes diagnostic text to the installed sink, or to standard error when none is set, with one
// mutex guarding both the sink and the writing.
std::mutex& SinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

PlatformDebugSink& Sink()
{
    static PlatformDebugSink sink;
    return sink;
}
} // namespace

void PlatformDebugOutput(const std::string& utf8Text)
{
    std::lock_guard<std::mutex> lock(SinkMutex());
    if (Sink())
    {
        // The mutex is held during this call and is not recursive, so a sink must not write debug
        // output itself.
        Sink()(utf8Text);
        return;
    }
    std::fwrite(utf8Text.data(), 1, utf8Text.size(), stderr);
}

PlatformDebugSink PlatformSetDebugSink(PlatformDebugSink sink)
{
    std::lock_guard<std::mutex> lock(SinkMutex());
    PlatformDebugSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}
