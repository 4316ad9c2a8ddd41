// PlatformKnownFolders: XDG base directories from the environment, with the home folder's defaults.
#include "platform/PlatformKnownFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/types.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{
// A variable's value when it is set to an absolute path; empty otherwise.
std::string AbsoluteVariable(const char* name)
{
    // getenv hands back a pointer into the environment itself, so the text is copied into a
    // std::string on return and later changes to the environment do not reach it.
    const char* value = std::getenv(name);
    // An empty value fails here too, because its first character is the terminator and not a
    // slash.
    if (value == nullptr || value[0] != '/')
        return std::string();
    return value;
}

// Tries $HOME first and asks the user database only when that gives nothing absolute. Callers must
// test for an empty result.
std::string HomeFolder()
{
    std::string home = AbsoluteVariable("HOME");
    if (!home.empty())
        return home;
    // The strings that entry points to live in this buffer, so pw_dir has to be copied into the
    // returned string before the buffer goes.
    std::vector<char> text(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and then leaves found null, so both
    // are tested.
    if (::getpwuid_r(::getuid(), &entry, text.data(), text.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    return std::string();
}

// With XDG_CACHE_HOME unset and HOME=/home/player, ".cache" gives /home/player/.cache. The result
// is empty only when no home folder is known either.
std::string BaseFolder(const char* variable, const char* homeDefault)
{
    std::string folder = AbsoluteVariable(variable);
    if (!folder.empty())
        return folder;
    const std::string home = HomeFolder();
    if (home.empty())
        return std::string();
    return home + "/" + homeDefault;
}
// The documents folder that the user's "user-dirs.dirs" names (lines such as XDG_DOCUMENTS_DIR="$HOME/Papers"),
// else ~/Documents, else the home folder: the first that exists.
std::string DocumentsFolder()
{
    const std::string home = HomeFolder();
    std::vector<std::string> candidates;
    const std::string settings = BaseFolder("XDG_CONFIG_HOME", ".config");
    std::ifstream dirs(settings + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(dirs, line);)
    {
        // The length test drops a line that is nothing but the key, whose own quote would
        // otherwise pass for the closing one.
        if (line.compare(0, key.size(), key) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        // For XDG_DOCUMENTS_DIR="$HOME/Papers" the key takes 19 of 32 characters and the closing
        // quote one, which leaves the 12 of $HOME/Papers.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Without a home folder the value keeps its leading dollar sign and fails the
        // absolute-path test below.
        if (value.compare(0, 5, "$HOME") == 0 && !home.empty())
            value = home + value.substr(5);
        if (!value.empty() && value[0] == '/')
            candidates.push_back(value);
    }
    if (!home.empty())
    {
        candidates.push_back(home + "/Documents");
        candidates.push_back(home);
    }
    for (const std::string& candidate : candidates)
    {
        // With an error code is_directory does not throw; a folder that is missing or cannot be
        // examined just passes the turn to the next candidate.
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
    }
    return std::string();
}
} // namespace

bool PlatformGetKnownFolder(PlatformKnownFolder folder, std::string& path)
{
    std::string found;
    switch (folder)
    {
    case PlatformKnownFolder::RoamingAppData:
        found = BaseFolder("XDG_CONFIG_HOME", ".config");
        break;
    case PlatformKnownFolder::ProgramData:
    // Both kinds share one folder, so equal file names from the two would meet there.
    case PlatformKnownFolder::SavedGames:
        found = BaseFolder("XDG_DATA_HOME", ".local/share");
        break;
    case PlatformKnownFolder::Cache:
        found = BaseFolder("XDG_CACHE_HOME", ".cache");
        break;
    case PlatformKnownFolder::Documents:
        // This case returns by itself, so that the creation step below is not reached.
        found = DocumentsFolder();
        if (found.empty())
            return false;
        path = found;
        return true;
    }
    if (found.empty())
        return false;
    // Taken as written: these are the system's own paths, not content paths.
    std::error_code error;
    // Missing parents are created as well. A folder that already exists is no error but makes the
    // call return false, so error is tested instead of the result.
    std::filesystem::create_directories(found, error);
    if (error)
        return false;
    path = found;
    return true;
}
