// PlatformFiles: path resolution, listings, folders, trash, moves and copies over POSIX and std::filesystem.
#include "platform/PlatformFiles.h"

#include "platform/PlatformKnownFolders.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Takes paths written with either slash and in any ASCII letter case, finds the names that exist
// on a case-sensitive file system, and does the file work on those. The path functions go through
// PlatformResolvePath first, which falls back to a folder listing when an element has no exact
// match. Copies and replacements are written to a temporary file beside the target, flushed and
// then renamed over it, so a failed write leaves the old target as it was. Deletion tries the
// trash before it removes anything for good.
char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Empty pieces are dropped, so "a//b/" gives "a" and "b". A leading slash is lost too, which is
// why PlatformResolvePath asks IsAbsolute for the root.
std::vector<std::string> SplitElements(const std::string& path)
{
    std::vector<std::string> elements;
    std::string current;
    for (const char c : path)
    {
        if (c == '/' || c == '\\')
        {
            if (!current.empty())
                elements.push_back(current);
            current.clear();
        }
        else
        {
            current += c;
        }
    }
    if (!current.empty())
        elements.push_back(current);
    return elements;
}

bool IsAbsolute(const std::string& path)
{
    return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

// The first entry of folder, in listing order, whose name equals name without case; empty when none.
std::string FindNameIgnoringCase(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    // The first element of a relative path has no folder before it and is looked up in the current
    // one.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
    std::string best;
    for (; !error && it != fs::directory_iterator(); it.increment(error))
    {
        const std::string candidate = it->path().filename().string();
        // The system lists entries in no fixed order, so the least by PlatformNameLess is taken to
        // keep the answer stable: for "readme", "README" wins over "ReadMe".
        if (PlatformNamesEqualIgnoringCase(candidate, name) &&
            (best.empty() || PlatformNameLess(candidate, best)))
            best = candidate;
    }
    return best;
}

bool Exists(const fs::path& path)
{
    // lstat does not follow a final link, so a link whose target is gone still counts as existing
    // and can be resolved and deleted.
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Makes a rename or a new file's contents durable by flushing the folder that holds it.
void SyncFolderOf(const fs::path& path)
{
    fs::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    // Failure here is not reported, because the rename has already taken effect.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

bool CopyFileContents(const fs::path& from, const fs::path& to)
{
    struct stat sourceInfo;
    // stat follows links, so a link to a regular file is copied as that file's contents. Folders,
    // pipes and devices are refused before the open, which could block on a pipe.
    if (::stat(from.c_str(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return false;
    const int source = ::open(from.c_str(), O_RDONLY);
    if (source < 0)
        return false;

    std::string temporary = to.string() + ".tmpXXXXXX";
    const int target = ::mkstemp(temporary.data());
    if (target < 0)
    {
        ::close(source);
        return false;
    }
    bool ok = true;
    char block[65536];
    for (;;)
    {
        const ssize_t got = ::read(source, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            // 0 is the end of the file and a negative count a read error, which must not pass for
            // a complete copy.
            ok = got == 0;
            break;
        }
        // write may take less than it was given: if 40000 of 65536 bytes go out, the next round
        // starts at 40000 with the remaining 25536.
        ssize_t done = 0;
        while (done < got)
        {
            const ssize_t wrote = ::write(target, block + done, static_cast<size_t>(got - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
            {
                ok = false;
                break;
            }
            done += wrote;
        }
        if (!ok)
            break;
    }
    ::close(source);
    // mkstemp creates the file with mode 0600, so the source's permission bits are put on before
    // it gets its final name.
    ok = ok && ::fchmod(target, sourceInfo.st_mode & 07777) == 0;
    // The data is flushed before the rename; otherwise a power loss could leave the new name on
    // incomplete contents.
    ok = ok && ::fsync(target) == 0;
    // close comes first in the expression so that it runs after an earlier failure too; its own
    // error also fails the copy.
    ok = (::close(target) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), to.c_str()) == 0;
    if (!ok)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(to);
    return true;
}

// Percent-encodes a path for a trash information file; '/' and unreserved characters stay.
std::string EncodeTrashPath(const std::string& path)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '/' ||
            u == '-' || u == '_' || u == '.' || u == '~')
        {
            out += c;
        }
        else
        {
            out += '%';
            // The unsigned value keeps both indexes within 0 to 15, even for bytes above 127. A
            // space (0x20) becomes "%20".
            out += digits[u >> 4];
            out += digits[u & 15];
        }
    }
    return out;
}

// Moves the path into the user's trash; false when the trash cannot take it.
bool MoveToTrash(const fs::path& path)
{
    std::string dataHome;
    if (!PlatformGetKnownFolder(PlatformKnownFolder::ProgramData, dataHome))
        return false;
    const fs::path trash = fs::path(dataHome) / "Trash";
    std::error_code error;
    fs::create_directories(trash / "files", error);
    fs::create_directories(trash / "info", error);
    if (error)
        return false;

    const fs::path absolute = fs::absolute(path, error);
    if (error)
        return false;
    const std::string baseName = absolute.filename().string();

    // The information file claims the name: created exclusively, so two deletions never share one.
    for (int32_t attempt = 1; attempt < 10000; ++attempt)
    {
        // A second "notes.txt" goes in as "notes.txt.2", the next as "notes.txt.3".
        const std::string name = attempt == 1 ? baseName : baseName + "." + std::to_string(attempt);
        const fs::path info = trash / "info" / (name + ".trashinfo");
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // The trash may hold a file without its information file. The rename could replace it, so
        // the claim is given up and the next number tried.
        if (Exists(trash / "files" / name))
        {
            ::close(fd);
            ::unlink(info.c_str());
            continue;
        }
        char stamp[32] = {};
        const std::time_t now = std::time(nullptr);
        struct tm local;
        ::localtime_r(&now, &local);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
        const std::string text =
            "[Trash Info]\nPath=" + EncodeTrashPath(absolute.string()) + "\nDeletionDate=" + stamp + "\n";
        const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        // rename cannot cross file systems. When it fails, the claim is withdrawn and the path
        // stays where it was, for PlatformDeletePath to remove.
        if (written && ::rename(absolute.c_str(), (trash / "files" / name).c_str()) == 0)
            return true;
        ::unlink(info.c_str());
        return false;
    }
    return false;
}
} // namespace

// Only ASCII letters fold. Other bytes, such as those of accented UTF-8 letters, must be
// identical, so equal names always have equal sizes.
bool PlatformNamesEqualIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

bool PlatformNameLess(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        // Compared unsigned, so that bytes above 127 sort after ASCII even where char is signed.
        const unsigned char x = static_cast<unsigned char>(FoldCase(a[i]));
        const unsigned char y = static_cast<unsigned char>(FoldCase(b[i]));
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names that differ only in case are ordered by their raw bytes, so two different names never
    // tie and sorted listings come out the same each time.
    return a < b;
}

bool PlatformMatchesPattern(const std::string& name, const std::string& pattern)
{
    // This pattern also takes names without a dot, such as "Makefile", which the matching below
    // would refuse.
    if (pattern == "*.*")
        return true;
    // Greedy match with one backtracking point: the last star seen.
    size_t n = 0, p = 0;
    size_t starPattern = std::string::npos, starName = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n])))
        {
            ++n;
            ++p;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            starPattern = p++;
            starName = n;
        }
        else if (starPattern != std::string::npos)
        {
            // The last star takes one more character and matching resumes behind it. For "*ab" on
            // "aab", the first try fails at the second 'a'; the star then takes the first 'a' and
            // "ab" matches the rest.
            p = starPattern + 1;
            n = ++starName;
        }
        else
        {
            return false;
        }
    }
    // Stars left at the end match nothing, so "ab*" accepts "ab".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

fs::path PlatformResolvePath(const std::string& path)
{
    // With "/Data/save.txt" on disk, "\data\SAVE.txt" resolves to it. An empty path gives an empty
    // result, which callers handle themselves.
    fs::path result = IsAbsolute(path) ? fs::path("/") : fs::path();
    bool resolving = true;
    for (const std::string& element : SplitElements(path))
    {
        const fs::path exact = result / element;
        // An exact name wins over one that differs in case. "." and ".." are taken as they stand
        // because a folder listing does not contain them.
        if (!resolving || element == "." || element == ".." || Exists(exact))
        {
            result = exact;
            continue;
        }
        const std::string match = FindNameIgnoringCase(result, element);
        if (match.empty())
        {
            // Nothing below a missing element can exist: the rest is kept as written.
            result = exact;
            resolving = false;
        }
        else
        {
            result /= match;
        }
    }
    return result;
}

std::vector<PlatformFolderEntry> PlatformListFolder(const std::string& folder, const std::string& pattern)
{
    std::vector<PlatformFolderEntry> entries;
    fs::path resolved = PlatformResolvePath(folder);
    if (resolved.empty())
        resolved = ".";
    std::error_code error;
    // A folder that is missing or cannot be read sets error, and the list comes back empty.
    fs::directory_iterator it(resolved, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error))
    {
        std::string name = it->path().filename().string();
        if (name == "." || name == ".." || !PlatformMatchesPattern(name, pattern))
            continue;
        struct stat info;
        // stat makes a link to a folder count as a folder. A link whose target is gone is
        // described by lstat instead, and an entry that vanished meanwhile is left out.
        if (::stat(it->path().c_str(), &info) != 0 && ::lstat(it->path().c_str(), &info) != 0)
            continue;
        PlatformFolderEntry entry;
        entry.name = std::move(name);
        entry.isFolder = S_ISDIR(info.st_mode);
        entry.lastWriteSeconds = static_cast<int64_t>(info.st_mtime);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const PlatformFolderEntry& a, const PlatformFolderEntry& b)
              { return PlatformNameLess(a.name, b.name); });
    return entries;
}

bool PlatformPathExists(const std::string& path)
{
    if (path.empty())
        return false;
    struct stat info;
    // Links are followed here, so one whose target is gone does not exist for this function,
    // though PlatformDeletePath accepts it.
    return ::stat(PlatformResolvePath(path).c_str(), &info) == 0;
}

PlatformCreateFolderResult PlatformCreateFolder(const std::string& path)
{
    const fs::path resolved = PlatformResolvePath(path);
    if (::mkdir(resolved.c_str(), 0777) == 0)
        return PlatformCreateFolderResult::Created;
    switch (errno)
    {
    case EEXIST:
        // Also the answer when a file, not a folder, has the name.
        return PlatformCreateFolderResult::AlreadyExists;
    case ENOENT:
        return PlatformCreateFolderResult::PathNotFound;
    default:
        return PlatformCreateFolderResult::Failed;
    }
}

bool PlatformCreateFolders(const std::string& path, std::string& error)
{
    const fs::path resolved = PlatformResolvePath(path);
    // An empty path stands for the current folder, which needs no making.
    if (resolved.empty())
        return true;
    std::error_code code;
    fs::create_directories(resolved, code);
    if (code)
    {
        error = resolved.string() + ": " + code.message();
        return false;
    }
    return true;
}

std::FILE* PlatformOpenFile(const std::string& path, const char* mode)
{
    if (path.empty())
        return nullptr;
    // A new file can be opened too: its folders get their existing spelling and the missing name
    // stays as written. The caller closes the file.
    return std::fopen(PlatformResolvePath(path).c_str(), mode);
}

bool PlatformDeletePath(const std::string& path)
{
    if (path.empty())
        return false;
    const fs::path resolved = PlatformResolvePath(path);
    // remove_all reports no error for a missing path, so without this check deleting nothing would
    // count as success.
    if (!Exists(resolved))
        return false;
    if (MoveToTrash(resolved))
        return true;
    std::error_code error;
    // Permanent, with everything inside a folder; a link is removed itself, not what it points to.
    fs::remove_all(resolved, error);
    return !error;
}

bool PlatformMovePath(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty())
        return false;
    const fs::path source = PlatformResolvePath(from);
    const fs::path target = PlatformResolvePath(to);
    if (::rename(source.c_str(), target.c_str()) == 0)
    {
        SyncFolderOf(target);
        return true;
    }
    // EXDEV means the two paths lie on different file systems, where only a copy can help. errno
    // must be read before another call changes it.
    if (errno != EXDEV)
        return false;
    // Takes regular files only, so a folder cannot be moved to another file system this way.
    if (!CopyFileContents(source, target))
        return false;
    // The source goes only once the copy is complete under its final name. If it cannot be
    // removed, both files remain and the answer is false.
    return ::unlink(source.c_str()) == 0;
}

bool PlatformReplaceFile(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return false;
    const fs::path target = PlatformResolvePath(path);
    // Beside the target, so that the rename stays in one file system; a target whose name leaves
    // no room for the suffix within a file name's 255 bytes gets a short hidden name instead.
    constexpr size_t NameMax = 255;
    constexpr std::string_view Suffix = ".tmpXXXXXX";
    // The suffix has 10 characters: a name of 245 bytes still takes it, one of 246 gets the short
    // name.
    std::string temporary = target.filename().string().size() + Suffix.size() > NameMax
                                ? (target.parent_path() / std::string(Suffix)).string()
                                : target.string() + std::string(Suffix);
    // mkstemp fills in the X's in place, so temporary then holds the real name that rename and
    // unlink need.
    const int file = ::mkstemp(temporary.data());
    if (file < 0)
        return false;
    bool ok = true;
    size_t done = 0;
    // Empty bytes skip the loop and leave an empty file as the new contents.
    while (ok && done < bytes.size())
    {
        const ssize_t wrote = ::write(file, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            ok = false;
        else
            done += static_cast<size_t>(wrote);
    }
    struct stat existing;
    // An existing file's permissions carry over to its replacement; without one, mkstemp's 0600
    // stays.
    if (ok && ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ok = ::fchmod(file, existing.st_mode & 07777) == 0;
    ok = ok && ::fsync(file) == 0;
    ok = (::close(file) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

bool PlatformCopyFile(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty())
        return false;
    return CopyFileContents(PlatformResolvePath(from), PlatformResolvePath(to));
}
