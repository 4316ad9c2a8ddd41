// VX5FileManager: mounting, the ascending-id search, finding files and the user's folders.
#include "vx5/VX5FileManager.h"

#include "platform/PlatformKnownFolders.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <filesystem>
#include <system_error>

// Routes file requests to the mounted systems and builds the user's folder paths. Mount fills a
// map sorted by id, and the look-ups walk it in that order, so the ids given at mounting decide
// which system answers first. A request that names a system goes to that one alone. The folder
// queries do not touch the mounted systems: they join names from the identity to a platform folder
// and create the result on disk.
VX5FileManager::VX5FileManager(const VX5AppIdentity* identity) : m_identity(identity) {}

VX5FileManager::~VX5FileManager()
{
    // Two passes, so that no system is destroyed while another has still to shut down.
    for (auto& [id, system] : m_fileSystems)
        system->Shutdown();
    for (auto& [id, system] : m_fileSystems)
        delete system;
    m_fileSystems.clear();
}

bool VX5FileManager::Init()
{
    return true;
}

uint32_t VX5FileManager::Mount(VX5FileSystem* system, uint32_t id)
{
    if (system == nullptr)
        VX5_THROW(VX5Exception, L"Cannot mount NULL file system.");
    // The id picked here is checked for duplicates like a given one. After mounting 5 and then 2,
    // the next two automatic ids are 3 and 4, and a third would be 5 and raise.
    if (id == 0)
        id = m_nextFreeId;
    if (m_fileSystems.count(id) != 0)
        VX5_THROW(VX5Exception, VX5FormatWString(L"Cannot add file system. ID already exists (%d).",
                                                 static_cast<int32_t>(id)));
    // SetID comes before the insertion because it can raise, and the map must then be unchanged.
    system->SetID(id);
    m_fileSystems.emplace(id, system);
    m_nextFreeId = id + 1;
    return id;
}

VX5FileSystem* VX5FileManager::GetFileSystem(uint32_t id) const
{
    const auto found = m_fileSystems.find(id);
    return found == m_fileSystems.end() ? nullptr : found->second;
}

VX5FileSystem& VX5FileManager::SystemById(const VX5FileReference& reference) const
{
    VX5FileSystem* system = GetFileSystem(reference.systemId);
    if (system == nullptr)
    {
        // Raising here lets callers use the answer without a null test.
        VX5_THROW(VX5Exception,
                  VX5FormatWString(L"Cannot open file %s. System ID (%d) not found.", reference.path.c_str(),
                                   static_cast<int32_t>(reference.systemId)));
    }
    return *system;
}

VX5File* VX5FileManager::LoadFile(const VX5FileReference& reference, uint32_t flags)
{
    if (reference.systemId != 0)
        return SystemById(reference).LoadFile(reference, flags);
    for (auto& [id, system] : m_fileSystems)
    {
        // A null answer only means that the next system is asked; the first file returned ends the
        // search.
        if (VX5File* file = system->LoadFile(reference, flags))
            return file;
    }
    return nullptr;
}

VX5IStream VX5FileManager::Open(const VX5FileReference& reference)
{
    if (reference.systemId != 0)
        return SystemById(reference).Open(reference);
    for (auto& [id, system] : m_fileSystems)
    {
        // Open answers a stream, not a pointer that could be null, so Exists has to pick the
        // system beforehand.
        if (system->Exists(reference.path))
            return system->Open(reference);
    }
    VX5_THROW(VX5Exception,
              VX5FormatWString(L"Cannot open file %s. Not found in any system.", reference.path.c_str()));
}

int32_t VX5FileManager::ListFolders(const std::string& folder, std::list<std::string>& names)
{
    for (auto& [id, system] : m_fileSystems)
        system->ListFolders(folder, names);
    return 0;
}

bool VX5FileManager::CreateFolder(const std::wstring& path)
{
    for (auto& [id, system] : m_fileSystems)
    {
        if (system->CreateFolder(path))
            return true;
    }
    return false;
}

bool VX5FileManager::CreateFolder(const std::string& path)
{
    for (auto& [id, system] : m_fileSystems)
    {
        if (system->CreateFolder(path))
            return true;
    }
    return false;
}

bool VX5FileManager::FindFile(VX5FileReference& reference, bool deep)
{
    if (reference.path.empty())
        return false;
    // Either separator counts: "maps/a.dat" gives "a.dat". A path ending in a separator gives an
    // empty name, which switches off both searches by name.
    const size_t separator = reference.path.find_last_of(L"\\/");
    const std::wstring name =
        separator == std::wstring::npos ? reference.path : reference.path.substr(separator + 1);
    // All the steps are tried in one system before the next, so a deep match under a low id wins
    // over an exact path under a higher one.
    for (auto& [id, system] : m_fileSystems)
    {
        if (reference.systemId != 0 && reference.systemId != id)
            continue;
        if (system->Exists(reference.path))
            return true;
        if (!name.empty() && system->Exists(name))
            return true;
        if (deep && !name.empty())
        {
            // Matches are gathered in a local list, so the caller's reference stays as it was when
            // nothing is found.
            std::list<VX5FileReference> found;
            VX5FileSystem::FileNameInserter<std::list<VX5FileReference>> inserter(&found);
            system->List(name, std::wstring(), true, inserter);
            if (!found.empty())
            {
                reference = found.front();
                return true;
            }
        }
    }
    return false;
}

std::string VX5FileManager::GetKnownFolder(PlatformKnownFolder folder)
{
    std::string path;
    if (!PlatformGetKnownFolder(folder, path))
        VX5_THROW(VX5Exception, L"Could not find requested directory");
    return path;
}

std::wstring VX5FileManager::MakeUserFolder(PlatformKnownFolder folder, bool withMaker)
{
    if (m_identity == nullptr)
        VX5_THROW(VX5Exception, L"The file manager has no application identity to name the user's folders.");
    std::string path = GetKnownFolder(folder);
    // The maker's part is null when not wanted, and null or empty parts are skipped without adding
    // a slash. With base "/b", maker "M" and product "P" the path is "/b/M/P", or "/b/P" without
    // the maker.
    for (const std::wstring* part :
         {withMaker ? &m_identity->makerFolderName : nullptr, &m_identity->productFolderName})
    {
        if (part != nullptr && !part->empty())
        {
            path += '/';
            path += VX5ToNarrow(*part);
        }
    }
    // Taken as written (the user's own folders are not content paths).
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The error code is tested, not the returned bool, which is also false when the folder already
    // exists.
    if (error)
        VX5_THROW(VX5Exception, "Could not create the folder " + path + ": " + error.message());
    return VX5ToWide(path);
}

std::wstring VX5FileManager::GetAppDataFolder()
{
    return MakeUserFolder(PlatformKnownFolder::RoamingAppData, true);
}

std::wstring VX5FileManager::GetCommonDataFolder()
{
    return MakeUserFolder(PlatformKnownFolder::ProgramData, true);
}

std::wstring VX5FileManager::GetSavedGamesFolder()
{
    return MakeUserFolder(PlatformKnownFolder::SavedGames, false);
}

std::wstring VX5FileManager::GetCacheFolder()
{
    return MakeUserFolder(PlatformKnownFolder::Cache, true);
}
