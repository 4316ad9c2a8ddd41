// VX5ArchiveSystem: a read-only file system over one resource archive (".vxa", "entities.arc").
#pragma once

#include "vx5/files/VX5FileSystem.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class VX5Buffer;

// The archive is one file: the magic 0x56584130 ("VXA0" as a four-character value, so the file
// begins 30 41 58 56), three ignored bytes, an ignored u32, the u32 entry count, then per entry
// the u32 name length, the name (UTF-8, a zero byte ends it early), the u32 data offset from the
// start of the file and the u32 data size; all little-endian. Entries are stored as they are.
//
// Names are found without regard to the case of A to Z, and "\" and "/" are the same character:
// "DATA\Globals.xnt" finds "data/globals.xnt". When a name appears twice the first entry counts.
//
// The directory is read once, when the system is made. A file that does not begin with the magic
// (or cannot be opened) gives a system with no entries. A directory that runs past the end of the
// file (entry count, name lengths, offsets or sizes) or holds a name that is not UTF-8 is refused:
// the constructor raises, naming the archive and the fault.
//
// Entries are handed out as memory copies (a VX5Buffer, or a stream over one) that stay valid
// after the system is shut down. Reading from the one archive file is serialised by a lock, so
// entries may be loaded on several threads. Writing is not possible: a request to write or append
// answers no file, so that the file manager's search goes on to a writable file system.
// The host must outlive the system, or the system be shut down first.
class VX5ArchiveSystem : public VX5FileSystem
{
public:
    static constexpr uint32_t Magic = 0x56584130;

    // Opens archivePath (UTF-8) through host (read, binary) and reads its directory.
    VX5ArchiveSystem(VX5FileSystem* host, const std::wstring& root, const std::string& archivePath);
    ~VX5ArchiveSystem() override;

    // Reports, in file order, every entry whose name ends with the part of pattern after its last
    // '*' (compared as names are found); without a '*' the entry's name must be the pattern or end
    // with a separator and the pattern. Prefix and recursive are not used. False when the system
    // has no directory.
    bool List(const std::wstring& pattern, const std::wstring& prefix, bool recursive,
              FileNameInserterBase& out) override;
    // Closes the archive file; the system has no entries afterwards.
    bool Shutdown() override;
    // A memory copy of the entry at position 0, owned by the caller; null when there is no such
    // entry, the path is empty, or flags ask to write or append.
    VX5File* LoadFile(const VX5FileReference& reference, uint32_t flags) override;
    // A stream over a memory copy of the entry; raises "Invalid filename or archive system is not
    // initialized." and "Invalid file".
    VX5IStream Open(const VX5FileReference& reference) override;
    // Answers CloseClosed: buffers hold nothing of the archive.
    uint32_t CloseFile(VX5File* file) override;
    bool Exists(const std::wstring& path) override;
    bool Exists(const std::string& path) override;

    bool IsInitialized() const { return m_initialized; }
    const std::string& GetArchivePath() const { return m_archivePath; }

    // The order in which names are found: A to Z lower-cased, "\" and "/" equal, otherwise the
    // characters compared as signed 8-bit values (wide characters by their lowest 8 bits).
    struct EntryNameLess
    {
        bool operator()(const std::string& a, const std::string& b) const;
    };

private:
    struct Entry
    {
        std::string name;
        std::wstring wideName;
        uint32_t offset;
        uint32_t size;
    };

    // Reads the header and the directory; false for a file that is not an archive.
    bool ReadDirectory();
    [[noreturn]] void RaiseDamaged(const std::wstring& fault) const;
    // The entry's bytes in a new buffer; raises when the archive file cannot give them.
    VX5Buffer* ReadEntry(const Entry& entry);
    const Entry* FindEntry(const std::wstring& path) const;

    VX5FileSystem* m_host;
    VX5File* m_archive = nullptr;
    std::string m_archivePath;
    // Entries in file order (every one, for listing) and the first of each name (for finding).
    std::vector<Entry> m_entries;
    std::map<std::string, size_t, EntryNameLess> m_directory;
    bool m_initialized = false;
    std::mutex m_readLock;
};
