// PlatformProcess: /proc/self/exe, posix_spawn of a program reaped by a detached thread, and the executable bits.
#include "platform/PlatformProcess.h"

#include "platform/PlatformFiles.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

std::string PlatformProgramPath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

bool PlatformStartProgram(const std::string& path, const std::vector<std::string>& arguments)
{
    const std::string program = PlatformResolvePath(path).string();
    std::vector<std::string> texts;
    texts.push_back(program);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // The started program outlives no one's wait: reap it elsewhere so that it leaves no zombie
    // while this program still runs.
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

bool PlatformMakeExecutable(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path resolved = PlatformResolvePath(path);
    std::error_code error;
    const fs::perms current = fs::status(resolved, error).permissions();
    if (error)
        return false;
    fs::perms wanted = current;
    if ((current & fs::perms::owner_read) != fs::perms::none)
        wanted |= fs::perms::owner_exec;
    if ((current & fs::perms::group_read) != fs::perms::none)
        wanted |= fs::perms::group_exec;
    if ((current & fs::perms::others_read) != fs::perms::none)
        wanted |= fs::perms::others_exec;
    fs::permissions(resolved, wanted, fs::perm_options::replace, error);
    return !error;
}
