// RMCommonFolder: removing the common application-data folder for the "-deletecommon" mode.
#pragma once

#include <filesystem>

// Removes the folder and everything in it. Every entry below it that is not a folder is removed
// first (files, and symbolic links as links: the walk never follows a link, so nothing outside
// the folder is touched, whatever the links point at); then the folder with the sub-folders that
// remain. A folder that is itself a link loses only the link. A missing folder is no error.
// Raises std::filesystem::filesystem_error when an entry cannot be removed.
void RMDeleteCommonFolder(const std::filesystem::path& folder);
