// VX5FileSystem: the base of every file system the file manager mounts (loose files, archives).
#pragma once

#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5IStream.h"

#include <cstdint>
#include <list>
#include <string>

class VX5File;

// A root folder, the id under which the file manager mounted the system, and the operations
// through which the manager opens, finds, lists and creates files and folders. Narrow paths are
// UTF-8 and are decoded to the wide forms. The base answers "nothing" for folders (no listing,
// no creation); each file system supplies the rest.
class VX5FileSystem
{
public:
    // Open flags of LoadFile.
    static constexpr uint32_t OpenRead = 1;
    static constexpr uint32_t OpenWrite = 2;
    static constexpr uint32_t OpenBinary = 4;
    static constexpr uint32_t OpenAppend = 8; // reading and appending

    // Answers of CloseFile.
    static constexpr uint32_t CloseClosed = 1;
    static constexpr uint32_t CloseNotOpenHere = 2;

    // The part of path after its last '/', '\' or ':'; the whole path when it has none, the
    // empty text when it ends in one.
    static std::string GetFileName(const std::string& path);

    // The sink through which a listing reports its files.
    class FileNameInserterBase
    {
    public:
        virtual ~FileNameInserterBase() = default;
        virtual void Insert(const VX5FileReference& reference) = 0;
    };

    // Inserts into one container (a std::set or std::multiset, under either order of references,
    // or a std::list); ordered containers get the end as their hint, lists are appended to. A set
    // keeps the first reference of each path, so the earlier system in the search order wins.
    template <class Container> class FileNameInserter : public FileNameInserterBase
    {
    public:
        explicit FileNameInserter(Container* container) : m_container(container) {}
        void Insert(const VX5FileReference& reference) override
        {
            m_container->insert(m_container->end(), reference);
        }

    private:
        Container* m_container;
    };

    explicit VX5FileSystem(const std::wstring& root) : m_root(root) {}
    VX5FileSystem(const VX5FileSystem&) = delete;
    VX5FileSystem& operator=(const VX5FileSystem&) = delete;

    // Reports the files matching pattern; what pattern, prefix and recursive mean is each system's.
    virtual bool List(const std::wstring& pattern, const std::wstring& prefix, bool recursive,
                      FileNameInserterBase& out) = 0;
    virtual ~VX5FileSystem() = default;
    // Releases what the system holds before the manager destroys its systems.
    virtual bool Shutdown() { return true; }
    // A new file owned by the caller, or null. Flags are the Open... values.
    virtual VX5File* LoadFile(const VX5FileReference& reference, uint32_t flags) = 0;
    virtual VX5IStream Open(const VX5FileReference& reference) = 0;
    // Called by VX5File::Close: CloseClosed, or CloseNotOpenHere for a file this system did not open.
    virtual uint32_t CloseFile(VX5File* file) = 0;
    virtual bool Exists(const std::wstring& path) = 0;
    virtual bool Exists(const std::string& path);
    // Appends the names of folder's sub-folders; answers 0 and adds nothing here.
    virtual int32_t ListFolders(const std::string& folder, std::list<std::string>& names);
    // False here: this system creates no folders.
    virtual bool CreateFolder(const std::wstring& path);
    virtual bool CreateFolder(const std::string& path);
    virtual void SetRoot(const std::wstring& root) { m_root = root; }
    virtual const std::wstring& GetRoot() const { return m_root; }

    // Sets the id once; raises "Cannot set file system ID (%d). ID already set (%d)." when the
    // system already has one.
    void SetID(uint32_t id);
    uint32_t GetID() const { return m_id; }

private:
    std::wstring m_root;
    uint32_t m_id = 0;
};
