// VX5Win32FileSystem: opening, listing, testing and managing loose files through the platform layer.
#include "vx5/files/VX5Win32FileSystem.h"

#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformFiles.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5PathUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Win32File.h"

#include <algorithm>
#include <fstream>

namespace
{
// Maps paths relative to a root folder onto the platform layer's file calls. UnderRoot builds the
// narrow disk path for every operation that takes one. LoadFile registers each file it opens in
// m_openFiles, CloseFile removes it and closes its stream, and the destructor closes and deletes
// whatever is still registered. m_openFilesLock guards that list. Streams from Open are not
// registered and live on their own.
bool IsSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

// Names on disk are bytes; one that is not UTF-8 cannot be asked for by a wide path.
bool DecodeName(const std::string& name, std::wstring& wide)
{
    // The exception stops here, so one undecodable name costs one entry and not the whole listing.
    try
    {
        wide = VX5ToWide(name);
        return true;
    }
    catch (const VX5UnicodeException&)
    {
        PlatformDebugOutput("Skipping a file whose name is not UTF-8: " + name + "\n");
        return false;
    }
}

void CloseStream(std::FILE* stream)
{
    if (stream != nullptr)
    {
        std::fflush(stream);
        std::fclose(stream);
    }
}
} // namespace

VX5Win32FileSystem::VX5Win32FileSystem(const std::wstring& root) : VX5FileSystem(root) {}

VX5Win32FileSystem::~VX5Win32FileSystem()
{
    std::lock_guard<std::mutex> lock(m_openFilesLock);
    for (VX5File* file : m_openFiles)
    {
        // The cast holds because LoadFile, the one place that adds to the list, adds only this
        // type.
        VX5Win32File* loose = static_cast<VX5Win32File*>(file);
        CloseStream(loose->DetachStream());
        // With an owner still set, the file's destructor would call CloseFile, which locks the
        // mutex already held here and erases from the list being walked.
        loose->m_owner = nullptr;
        // Pointers that callers still hold to these files are dangling from here on.
        delete loose;
    }
    m_openFiles.clear();
}

std::string VX5Win32FileSystem::UnderRoot(const std::wstring& path) const
{
    const std::wstring& root = GetRoot();
    if (root.empty())
        return VX5ToNarrow(path);
    if (path.empty())
        return VX5ToNarrow(root);
    std::wstring joined = root;
    // Adds a separator only when neither side has one: "data" and "a.txt" give "data/a.txt". back
    // and front need non-empty texts, which the two tests above ensure.
    if (!IsSeparator(joined.back()) && !IsSeparator(path.front()))
        joined += L'/';
    joined += path;
    return VX5ToNarrow(joined);
}

bool VX5Win32FileSystem::List(const std::wstring& pattern, const std::wstring& prefix, bool recursive,
                              FileNameInserterBase& out)
{
    std::wstring folderPart, namePattern;
    // Names are appended straight to folderPart below, so it has to keep its trailing separator.
    VX5SplitPath(pattern, folderPart, namePattern);
    const std::string folder = UnderRoot(folderPart);

    if (recursive)
    {
        // Lists with "*.*" instead of the name pattern, so that folders not matching the pattern
        // are entered too. Their files are reported before this folder's own.
        for (const PlatformFolderEntry& entry : PlatformListFolder(folder, "*.*"))
        {
            std::wstring name;
            // Skipping names that start with a dot keeps "." and ".." from recursing without end;
            // it leaves out other dot folders as well.
            if (!entry.isFolder || entry.name[0] == '.' || !DecodeName(entry.name, name))
                continue;
            List(folderPart + name + L"\\" + namePattern, prefix, recursive, out);
        }
    }
    for (const PlatformFolderEntry& entry : PlatformListFolder(folder, VX5ToNarrow(namePattern)))
    {
        std::wstring name;
        if (entry.name[0] == '.' || !DecodeName(entry.name, name))
            continue;
        // The prefix goes only into the reported path, not into the folder searched. With an empty
        // prefix the path is relative to the root and can be given to LoadFile.
        out.Insert(VX5FileReference(prefix + folderPart + name, GetID(), entry.lastWriteSeconds));
    }
    return true;
}

VX5File* VX5Win32FileSystem::LoadFile(const VX5FileReference& reference, uint32_t flags)
{
    if (reference.path.empty())
        return nullptr;
    std::string mode;
    const bool read = (flags & OpenRead) != 0;
    const bool write = (flags & OpenWrite) != 0;
    // Append wins over the other two flags and creates a missing file. Read with write needs an
    // existing file and keeps its content, while write alone creates or empties it. Read, write
    // and binary together (1 + 2 + 4 = 7) give "r+b".
    if ((flags & OpenAppend) != 0)
        mode = "a+";
    else if (read && write)
        mode = "r+";
    else if (read)
        mode = "r";
    else if (write)
        mode = "w";
    else
        return nullptr;
    if ((flags & OpenBinary) != 0)
        mode += 'b';

    const std::string path = UnderRoot(reference.path);
    // Only write mode creates missing folders; the other modes expect them to exist.
    if (mode[0] == 'w')
    {
        const auto end = std::find_if(reference.path.rbegin(), reference.path.rend(), IsSeparator);
        if (end != reference.path.rend())
        {
            // base() points just past the separator found, so one less ends the folder before it:
            // "a/b/c.txt" gives "a/b". For "/c.txt" the folder is empty and nothing is created.
            const std::wstring folder(reference.path.begin(), end.base() - 1);
            std::string error;
            if (!folder.empty() && !PlatformCreateFolders(UnderRoot(folder), error))
                VX5_THROW(VX5Exception, "Could not create the folders of " + path + ": " + error);
        }
    }
    std::FILE* stream = PlatformOpenFile(path, mode.c_str());
    if (stream == nullptr)
        return nullptr;
    VX5Win32File* file = new VX5Win32File(this, stream);
    // Taken only once the file is open, so slow disk work does not hold up other threads.
    std::lock_guard<std::mutex> lock(m_openFilesLock);
    m_openFiles.push_back(file);
    return file;
}

VX5IStream VX5Win32FileSystem::Open(const VX5FileReference& reference)
{
    auto* buffer = new std::filebuf();
    // An empty path or a failed open leaves the buffer closed but not null, so the stream looks
    // good until its first read fails.
    if (!reference.path.empty())
        buffer->open(PlatformResolvePath(UnderRoot(reference.path)),
                     std::ios_base::in | std::ios_base::binary);
    return VX5IStream(buffer);
}

uint32_t VX5Win32FileSystem::CloseFile(VX5File* file)
{
    if (file == nullptr)
        return CloseNotOpenHere;
    {
        std::lock_guard<std::mutex> lock(m_openFilesLock);
        // Compares pointers only, so a file of another system is turned away before the cast
        // below.
        const auto found = std::find(m_openFiles.begin(), m_openFiles.end(), file);
        if (found == m_openFiles.end())
            return CloseNotOpenHere;
        m_openFiles.erase(found);
    }
    // The entry is gone and the lock released before the stream closes. The file object stays and
    // remains the caller's to delete.
    CloseStream(static_cast<VX5Win32File*>(file)->DetachStream());
    return CloseClosed;
}

bool VX5Win32FileSystem::Exists(const std::wstring& path)
{
    // UnderRoot turns an empty path into the root itself, which would then be reported as
    // existing.
    if (path.empty())
        return false;
    return PlatformPathExists(UnderRoot(path));
}

int32_t VX5Win32FileSystem::ListFolders(const std::string& folder, std::list<std::string>& names)
{
    for (const PlatformFolderEntry& entry : PlatformListFolder(UnderRoot(VX5ToWide(folder)), "*.*"))
    {
        if (entry.isFolder && entry.name[0] != '.')
            names.push_back(entry.name);
    }
    // Answers 1 even when no folder was found, unlike the base's 0 for a system that lists none.
    return 1;
}

bool VX5Win32FileSystem::CreateFolder(const std::wstring& path)
{
    const std::string target = UnderRoot(path);
    switch (PlatformCreateFolder(target))
    {
    case PlatformCreateFolderResult::Created:
    case PlatformCreateFolderResult::AlreadyExists:
        return true;
    case PlatformCreateFolderResult::PathNotFound:
        break;
    case PlatformCreateFolderResult::Failed:
        return false;
    }
    const size_t last = path.find_last_of(L"\\/");
    if (last == std::wstring::npos)
        return false;
    // Creates the parent first, one element shorter at each step, until a folder can be made or no
    // separator is left. For "a/b/c" with nothing there, "a" is made first, then "a/b", and the
    // retry below makes the last.
    if (!CreateFolder(VX5ToNarrow(path.substr(0, last))))
        return false;
    const PlatformCreateFolderResult again = PlatformCreateFolder(target);
    // A folder that appeared in the meantime, for example from another thread, counts as success.
    return again == PlatformCreateFolderResult::Created || again == PlatformCreateFolderResult::AlreadyExists;
}

bool VX5Win32FileSystem::CreateFolder(const std::string& path)
{
    return CreateFolder(VX5ToWide(path));
}

bool VX5Win32FileSystem::Delete(const std::wstring& path)
{
    return PlatformDeletePath(UnderRoot(path));
}

bool VX5Win32FileSystem::Delete(const std::string& path)
{
    // Bytes that are not UTF-8 raise VX5UnicodeException here instead of answering false.
    return Delete(VX5ToWide(path));
}

bool VX5Win32FileSystem::Move(const std::wstring& from, const std::wstring& to)
{
    // Both paths are taken under the same root.
    return PlatformMovePath(UnderRoot(from), UnderRoot(to));
}

bool VX5Win32FileSystem::Move(const std::string& from, const std::string& to)
{
    return Move(VX5ToWide(from), VX5ToWide(to));
}

bool VX5Win32FileSystem::Copy(const std::wstring& from, const std::wstring& to)
{
    return PlatformCopyFile(UnderRoot(from), UnderRoot(to));
}

bool VX5Win32FileSystem::Copy(const std::string& from, const std::string& to)
{
    // Both paths are decoded before the copy starts, so a bad one raises with nothing copied.
    return Copy(VX5ToWide(from), VX5ToWide(to));
}
