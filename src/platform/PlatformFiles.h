// PlatformFiles: loose-file services with the game's path rules ("\" or "/", any letter case) on a POSIX file
// system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Every path here is UTF-8 text. Content paths may separate their elements with "\" or "/" and
// may spell names in any letter case; the file system underneath is case-sensitive. Resolution
// turns such a path into one the system can open, element by element: an entry whose name is the
// element exactly is taken; otherwise the first entry, in case-insensitive name order, whose name
// equals the element when the letters A to Z are compared without case. Elements that match
// nothing are kept as written (and the rest of the path after them), so a path to a new file
// resolves to the name given. Absolute paths stay absolute; relative ones stay relative to the
// current folder. These functions raise nothing: failures come back as their answers.

// The path with both separators and letter case resolved against what exists.
std::filesystem::path PlatformResolvePath(const std::string& path);

// Whether two names are equal when A to Z are compared without case.
bool PlatformNamesEqualIgnoringCase(const std::string& a, const std::string& b);
// The listing order of names: case-insensitive (A to Z), then by bytes, so that equal-looking
// names still come in the same order everywhere.
bool PlatformNameLess(const std::string& a, const std::string& b);
// Wildcard match of a whole name: '*' any run of characters, '?' any one byte, letters A to Z
// without case; "*.*" matches every name, as "*" does.
bool PlatformMatchesPattern(const std::string& name, const std::string& pattern);

// One entry of a folder listing.
struct PlatformFolderEntry
{
    std::string name;             // as stored on disk
    bool isFolder = false;        // a folder, or a link to one
    int64_t lastWriteSeconds = 0; // last modification, whole seconds since 1970-01-01 00:00 UTC
};

// The entries of folder (resolved; empty is the current folder) whose names match pattern,
// sorted by PlatformNameLess; "." and ".." never appear. Empty when the folder cannot be read.
std::vector<PlatformFolderEntry> PlatformListFolder(const std::string& folder, const std::string& pattern);

// Whether a file or folder exists at the resolved path.
bool PlatformPathExists(const std::string& path);

// Outcome of creating one folder; the caller decides what a missing parent means.
enum class PlatformCreateFolderResult
{
    Created,
    AlreadyExists, // a folder or a file of that name is there
    PathNotFound,  // a folder above it is missing
    Failed,
};
// Creates the one folder at the resolved path.
PlatformCreateFolderResult PlatformCreateFolder(const std::string& path);
// Creates the folder and every missing folder above it; on failure answers false and puts the
// system's reason into error.
bool PlatformCreateFolders(const std::string& path, std::string& error);

// Opens a C stream on the resolved path with a C library mode ("r", "w", "a+", "rb" ...);
// null when the open fails.
std::FILE* PlatformOpenFile(const std::string& path, const char* mode);

// Moves a file or a folder with its contents into the user's trash (the freedesktop.org trash
// under the user's data folder), so that it can be restored. When the trash cannot take it (no
// trash folder, another device) it is removed for good. False when nothing is at the path or it
// cannot be removed.
bool PlatformDeletePath(const std::string& path);

// Moves a file or folder, replacing an existing file at the target; across devices a file is
// copied (as PlatformCopyFile) and the source removed. The move is flushed to the disk before
// the answer. True on success.
bool PlatformMovePath(const std::string& from, const std::string& to);

// Writes bytes as the whole content of the file at the resolved path, replacing an existing file:
// they go to a temporary file beside it, which is flushed to the disk and then renamed over it,
// so a failed or interrupted write never destroys the old file. The replaced file's permissions
// are kept; a new file is readable and writable by its owner only. True on success; on failure
// the temporary file is removed.
bool PlatformReplaceFile(const std::string& path, std::string_view bytes);

// Copies a file over an existing target. The copy is written to a temporary file beside the
// target, flushed to the disk and renamed over it, so a failed copy never destroys the old
// target. True on success.
bool PlatformCopyFile(const std::string& from, const std::string& to);
