// RMGroundCoverCache: the key of the generated patch meshes, their safe file names, and their reading and writing.
#include "game/scene/RMGroundCoverCache.h"

#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "platform/PlatformDebugOutput.h"

#include <cctype>
#include <fstream>
#include <system_error>

namespace
{
// Keeps generated patch meshes on disk in a folder named by a hash of what they are built from.
// Key hashes the definition text and the source meshes, and ForKey turns the result into a folder,
// so changed input leads to another folder and older files are not picked up. LoadDefinitions
// feeds the folder's files to the entity manager, and Write adds a file under the name FileName
// makes. Both work on m_folder and do nothing when it is empty.
constexpr uint64_t FnvOffset = 14695981039346656037ull;
constexpr uint64_t FnvPrime = 1099511628211ull;
// Read, binary.
constexpr uint32_t ReadFlags = 5;

// FNV-1a: each byte is xored in before the multiplication, which wraps modulo 2^64. Values are
// taken as they lie in memory, so byte order affects the key.
void HashBytes(uint64_t& hash, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t k = 0; k < size; ++k)
        hash = (hash ^ bytes[k]) * FnvPrime;
}

template <class Value> void HashValues(uint64_t& hash, const std::vector<Value>& values)
{
    // The count goes in first to mark where a list ends: {1, 2} then {3} hashes differently from
    // {1} then {2, 3}. The fixed 64-bit type keeps it independent of the width of size_t.
    const uint64_t count = values.size();
    HashBytes(hash, &count, sizeof(count));
    HashBytes(hash, values.data(), values.size() * sizeof(Value));
}

// Defines every definition of the file the entity manager does not know yet; raises what reading raises.
void DefineNewTypes(VX5EntityManager& entities, VX5Win32FileSystem& folder, const std::wstring& name)
{
    const VX5ConfigFilePtr file(folder.LoadFile(VX5FileReference(name), ReadFlags));
    if (file == nullptr)
        VX5_THROW(VX5Exception, L"Cannot open file.");
    VX5ConfigNode root(entities.GetApplication(), "entity", 0);
    // An empty result counts as a failure, which makes LoadDefinitions remove the file.
    if (root.Load(file.get(), "", 1) == 0)
        VX5_THROW(VX5Exception, L"The file holds no definitions.");
    root.Rewind();
    while (root.NextChild("entity"))
    {
        VX5ConfigNode* definition = root.CurrentChild();
        std::string className;
        std::string typeName;
        if (definition->FirstChild("class"))
            definition->ReadChildString(className);
        if (definition->FirstChild("type"))
            definition->ReadChildString(typeName);
        // A type that is already known wins over the cached definition.
        if (entities.FindType({.className = className, .typeName = typeName}, VX5EntityManager::AnyClass) == nullptr)
            entities.CreateTypeFromNode(definition, false);
    }
}
} // namespace

RMGroundCoverCache RMGroundCoverCache::ForKey(VX5FileManager& files, const std::string& key)
{
    return RMGroundCoverCache(std::filesystem::path(files.GetCacheFolder()) / "groundcover" / key);
}

std::string RMGroundCoverCache::Key(const std::string& definition,
                                    const std::vector<const VX5EntityObjectMeshType*>& meshes)
{
    // The hash runs on from mesh to mesh, so their order matters as much as their content.
    uint64_t hash = FnvOffset;
    HashBytes(hash, definition.data(), definition.size());
    for (const VX5EntityObjectMeshType* mesh : meshes)
    {
        // A missing mesh still adds a vertex count of 0, so it keeps its place in the sequence.
        const uint32_t vertices = mesh != nullptr ? mesh->GetVertexCount() : 0;
        HashBytes(hash, &vertices, sizeof(vertices));
        if (mesh == nullptr)
            continue;
        for (const auto& map : mesh->GetVertexMaps())
        {
            const uint32_t codes[] = {map->GetId(), map->GetUsage(), map->GetDimension()};
            HashBytes(hash, codes, sizeof(codes));
            HashValues(hash, map->GetData());
        }
        HashValues(hash, mesh->GetIndices());
    }
    // Zero padding gives every key 16 hexadecimal digits.
    return VX5FormatString("%016llx", static_cast<unsigned long long>(hash));
}

std::string RMGroundCoverCache::FileName(const std::string& cacheName)
{
    std::string safe = cacheName;
    for (char& c : safe)
    {
        // isalnum is undefined for negative char values, hence the cast. The 0x80 limit keeps the
        // result free of the locale: "Tall/Grass_8_0" becomes "Tall_Grass_8_0.xnt", and a two-byte
        // UTF-8 letter becomes two underscores.
        const auto byte = static_cast<unsigned char>(c);
        if (!(std::isalnum(byte) != 0 && byte < 0x80) && c != '_' && c != '-' && c != ' ')
            c = '_';
    }
    return safe + ".xnt";
}

void RMGroundCoverCache::LoadDefinitions(VX5EntityManager& entities) const
{
    if (m_folder.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error)
        return;
    VX5Win32FileSystem folder(m_folder.wstring() + L"/");
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, error))
    {
        // Also passes over ".part" files, which Write uses before a definition is complete.
        if (!entry.is_regular_file() || entry.path().extension() != ".xnt")
            continue;
        // Caught per file, so one that cannot be read is logged and deleted while the loop goes on
        // to the next.
        try
        {
            DefineNewTypes(entities, folder, entry.path().filename().wstring());
        }
        catch (const VX5Exception& failure)
        {
            PlatformDebugOutput(VX5FormatString("Ground cover cache file %s removed: %s\n",
                                                entry.path().string().c_str(),
                                                VX5ToNarrow(failure.GetMessage()).c_str()));
            std::filesystem::remove(entry.path(), error);
        }
    }
}

bool RMGroundCoverCache::Write(const VX5EntityObjectMeshType& type, const std::string& cacheName) const
{
    if (m_folder.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    const std::filesystem::path target = m_folder / FileName(cacheName);
    std::filesystem::path partial = target;
    // Appends to the file name, keeping the partial file in the target's folder so that the rename
    // need not cross volumes.
    partial += ".part";
    {
        // The enclosing block closes the stream before the rename, since Windows may refuse to
        // rename an open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        type.WriteDefinition(out, cacheName);
        // Stream errors stick, so this one test also catches writes that failed inside
        // WriteDefinition.
        if (!out.flush())
        {
            out.close();
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    // Replaces an existing target, so the final name does not show a half-written definition.
    std::filesystem::rename(partial, target, error);
    if (error)
        std::filesystem::remove(partial, error);
    return !error;
}
