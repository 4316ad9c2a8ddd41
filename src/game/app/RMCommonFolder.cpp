// RMCommonFolder: the link-safe removal of the common folder.
#include "game/app/RMCommonFolder.h"

#include <vector>

void RMDeleteCommonFolder(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    const fs::file_status status = fs::symlink_status(folder);
    if (!fs::exists(status))
        return;
    if (fs::is_directory(status))
    {
        // Collected first, so that removing entries does not disturb the walk. The walk reports
        // links without entering them; link status, not the status of their target, decides.
        std::vector<fs::path> entries;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        {
            if (!fs::is_directory(entry.symlink_status()))
                entries.push_back(entry.path());
        }
        for (const fs::path& entry : entries)
            fs::remove(entry);
    }
    // Removes links as links and never descends through them.
    fs::remove_all(folder);
}
