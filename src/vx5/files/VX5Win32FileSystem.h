// VX5Win32FileSystem: the file system of loose files in the operating system's folders.
#pragma once

#include "vx5/files/VX5FileSystem.h"

#include <list>
#include <mutex>

// Paths may use "\" or "/" and any letter case: they are resolved against the folders on disk
// (the first case-insensitive match in name order), and listings come in case-insensitive name
// order, so "the first one found" is the same on every machine. Every path is taken below the
// root (an empty root is the current folder, the program's folder for the game).
//
// The files it opens stay in its list of open files until they are closed; the list is guarded
// by a lock so that files may be opened and closed on more than one thread. Destroying the system
// closes and deletes the files still open. No operation raises on a missing file.
class VX5Win32FileSystem : public VX5FileSystem
{
public:
    explicit VX5Win32FileSystem(const std::wstring& root);
    ~VX5Win32FileSystem() override;

    // Splits pattern into a folder part and a name pattern ('*' and '?'). Reports the matching
    // files and folders (names beginning with '.' are skipped) as prefix + folder part + name with
    // their modification times; with recursive, every sub-folder's matches come first, depth first,
    // as folder part + sub-folder + "\" + name pattern.
    bool List(const std::wstring& pattern, const std::wstring& prefix, bool recursive,
              FileNameInserterBase& out) override;
    // Opens root + path: append "a+", read and write "r+", read "r", write "w" (creating the
    // missing folders first and truncating), each with "b" when binary. Null for an empty path,
    // flags with none of read, write and append, or a failed open; raises when the folders of a
    // write cannot be created.
    VX5File* LoadFile(const VX5FileReference& reference, uint32_t flags) override;
    // A binary input stream; a missing file gives a stream that fails at its first read.
    VX5IStream Open(const VX5FileReference& reference) override;
    uint32_t CloseFile(VX5File* file) override;
    using VX5FileSystem::Exists;
    // Files and folders alike.
    bool Exists(const std::wstring& path) override;
    // The sub-folders of folder whose names do not begin with '.'; answers 1, also when the
    // folder cannot be read.
    int32_t ListFolders(const std::string& folder, std::list<std::string>& names) override;
    // Creates the folder, and its missing parents; an existing folder answers true.
    bool CreateFolder(const std::wstring& path) override;
    bool CreateFolder(const std::string& path) override;

    // Moves the file or folder into the user's trash (removed for good where no trash can take it).
    virtual bool Delete(const std::wstring& path);
    virtual bool Delete(const std::string& path);
    // Replaces an existing target; flushed to the disk before answering.
    virtual bool Move(const std::wstring& from, const std::wstring& to);
    virtual bool Move(const std::string& from, const std::string& to);
    // Overwrites an existing target through a temporary file, so a failed copy keeps the old one.
    virtual bool Copy(const std::wstring& from, const std::wstring& to);
    virtual bool Copy(const std::string& from, const std::string& to);

private:
    // The UTF-8 path of path below the root.
    std::string UnderRoot(const std::wstring& path) const;

    std::list<VX5File*> m_openFiles;
    std::mutex m_openFilesLock;
};
