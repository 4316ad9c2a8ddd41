// FolderSnapshot: every file and folder below a folder with the files' contents, to tell that a folder was left as it was.
#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <map>
#include <string>

// Relative path to content; folders as "<folder>", links as "<link to TARGET>".
inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        const std::string relative = fs::relative(it->path(), root).string();
        if (it->is_symlink())
        {
            entries[relative] = "<link to " + fs::read_symlink(it->path()).string() + ">";
            it.disable_recursion_pending();
        }
        else if (it->is_directory())
            entries[relative] = "<folder>";
        else
            entries[relative] = ReadWholeFile(it->path());
    }
    return entries;
}
