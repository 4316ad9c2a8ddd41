// PlatformOpenURL: posix_spawnp of the desktop's opener, reaped by a detached thread.
#include "platform/PlatformOpenURL.h"

#include <cerrno>
#include <mutex>
#include <thread>
#include <utility>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
std::mutex& OpenerMutex()
{
    static std::mutex mutex;
    return mutex;
}

PlatformURLOpener& Opener()
{
    static PlatformURLOpener opener;
    return opener;
}

bool SpawnDesktopOpener(const std::string& address)
{
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener may run as long as the browser it starts; wait for it elsewhere so that it
    // leaves no zombie and the frame does not stall.
    std::thread(
        [child]
        {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
    return true;
}
} // namespace

bool PlatformOpenURL(const std::string& address)
{
    PlatformURLOpener opener;
    {
        std::lock_guard<std::mutex> lock(OpenerMutex());
        opener = Opener();
    }
    if (opener)
        return opener(address);
    return SpawnDesktopOpener(address);
}

PlatformURLOpener PlatformSetURLOpener(PlatformURLOpener opener)
{
    std::lock_guard<std::mutex> lock(OpenerMutex());
    PlatformURLOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}
