// VX5FileManager: the mounted file systems, the search order over them, and the user's folders.
#pragma once

#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5FileSystem.h"
#include "vx5/files/VX5IStream.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

struct VX5AppIdentity;
class VX5File;
enum class PlatformKnownFolder;

// The one place through which the engine and the game reach their content and the user's
// folders. It owns the mounted file systems, each under a 32-bit id, and answers a request either
// in the one system a reference names or, for system id 0, by asking every system in ascending id
// (the search order): with the game's mounts DATA, DFLT, ENTS, IMAG, SHDR, SNDS, so the data
// archive hides loose files and loose files hide the other archives.
//
// Systems are mounted at start-up and stay until the manager is destroyed; the manager takes no
// lock (the map is only read once mounting is done).
//
// The user's folders live in the XDG base directories (see PlatformKnownFolders.h), each in a
// folder named after the maker and in it one named after the product (saved games: the product
// only). Each query creates the folders that are missing.
class VX5FileManager
{
public:
    // identity stays the application's; only the maker's and the product's folder names are read.
    explicit VX5FileManager(const VX5AppIdentity* identity);
    VX5FileManager(const VX5FileManager&) = delete;
    VX5FileManager& operator=(const VX5FileManager&) = delete;
    // Shuts every system down in ascending id, then destroys them.
    virtual ~VX5FileManager();

    // Always true.
    virtual bool Init();
    // A new file owned by the caller, or null when no system gives one. Flags are the open flags of
    // VX5FileSystem. Raises "Cannot open file %s. System ID (%d) not found." for an id not mounted.
    virtual VX5File* LoadFile(const VX5FileReference& reference, uint32_t flags);
    // With id 0 the first system that has the path opens it; raises "Cannot open file %s. Not found
    // in any system." when none has it, and the message above for an id not mounted.
    virtual VX5IStream Open(const VX5FileReference& reference);
    // Every system appends the names of folder's sub-folders; answers 0.
    virtual int32_t ListFolders(const std::string& folder, std::list<std::string>& names);
    // True as soon as one system creates the folder.
    virtual bool CreateFolder(const std::wstring& path);
    virtual bool CreateFolder(const std::string& path);
    // Looks for the path in the systems (all, or the one reference names): the exact path, then
    // the bare file name at a system's root, then, when deep, the name anywhere below its root, in
    // which case the reference is rewritten to the first match.
    virtual bool FindFile(VX5FileReference& reference, bool deep);
    // Settings: the roaming application data, maker, product.
    virtual std::wstring GetAppDataFolder();
    // Machine-wide program data, maker, product.
    virtual std::wstring GetCommonDataFolder();
    // Saved games, product.
    virtual std::wstring GetSavedGamesFolder();
    // Caches that can be rebuilt (the sound cache): the user's cache folder, maker, product.
    virtual std::wstring GetCacheFolder();

    // Takes ownership of system and answers its id. An id of 0 takes the next free id; the next
    // free id is always one more than the last id mounted. Raises "Cannot mount NULL file system.",
    // "Cannot add file system. ID already exists (%d)." and the system's own error when it already
    // has an id; on a failure the manager is unchanged and the caller keeps the system.
    uint32_t Mount(VX5FileSystem* system, uint32_t id);

    // Asks every system, in ascending id, to list the files matching pattern into out (a set, a
    // multiset or a list of references); pattern, prefix and recursive mean what each system says.
    template <class Container>
    void List(const std::wstring& pattern, const std::wstring& prefix, bool recursive, Container& out)
    {
        VX5FileSystem::FileNameInserter<Container> inserter(&out);
        for (auto& [id, system] : m_fileSystems)
            system->List(pattern, prefix, recursive, inserter);
    }

    // The system mounted under id, or null.
    VX5FileSystem* GetFileSystem(uint32_t id) const;

private:
    // The known folder's path, created when missing; raises "Could not find requested directory".
    static std::string GetKnownFolder(PlatformKnownFolder folder);
    // The known folder joined with the given sub-folders, all created.
    std::wstring MakeUserFolder(PlatformKnownFolder folder, bool withMaker);
    VX5FileSystem& SystemById(const VX5FileReference& reference) const;

    const VX5AppIdentity* m_identity;
    uint32_t m_nextFreeId = 1;
    std::map<uint32_t, VX5FileSystem*> m_fileSystems;
};
