// VX5ResourceManager: the resource list, the texture name map, render-texture creation, the flushes and the
// report.
#include "vx5/VX5ResourceManager.h"

#include "platform/PlatformGraphicsDevice.h"

#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5AVITexture.h"
#include "vx5/Resources/VX5Resource.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/Resources/VX5TheoraTexture.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5FileReference.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <locale>
#include <sstream>

namespace
{
// The manager that Init made process-wide.
VX5ResourceManager* g_instance = nullptr;
} // namespace

VX5ResourceManager::~VX5ResourceManager()
{
    ReleaseAll();
}

bool VX5ResourceManager::Init(VX5App* application)
{
    m_application = application;
    g_instance = this;
    return true;
}

bool VX5ResourceManager::ReleaseAll()
{
    // Only the instance itself gives up the place, so releasing another manager leaves the current
    // one reachable. Once it is given up, GetInstance, GetDevice and GetShaderManager answer null,
    // also during the flushes below.
    if (g_instance == this)
        g_instance = nullptr;
    for (const std::unique_ptr<VX5Resource>& resource : m_resources)
        resource->Flush();
    // The name maps hold plain pointers to resources that m_resources owns, so they are emptied
    // before the owners go.
    m_textures.clear();
    m_surfaces.clear();
    m_resources.clear();
    m_sharedVBs.clear();
    m_sharedIBs.clear();
    return true;
}

VX5ShaderManager* VX5ResourceManager::GetShaderManager()
{
    return g_instance != nullptr && g_instance->m_application != nullptr
               ? g_instance->m_application->GetShaderManager()
               : nullptr;
}

VX5ResourceManager* VX5ResourceManager::GetInstance()
{
    return g_instance;
}

PlatformGraphicsDevice* VX5ResourceManager::GetDevice()
{
    if (g_instance == nullptr || g_instance->m_application == nullptr)
        return nullptr;
    VX5Display* display = g_instance->m_application->GetDisplay();
    return display != nullptr ? display->GetDevice() : nullptr;
}

void VX5ResourceManager::AddResource(VX5Resource* resource)
{
    resource->SetId(++m_lastId);
    // The list takes ownership here. When the vector grows, only the unique_ptrs move, not the
    // resources, which is why the maps, the pool lists and callers can keep plain pointers.
    m_resources.emplace_back(resource);
}

VX5ResourceHolder<VX5RenderTextureResource>
VX5ResourceManager::CreateRenderTexture(uint32_t width, uint32_t height, PlatformFormat format,
                                        PlatformFormat depthStencilFormat, uint32_t levels,
                                        const std::string& name)
{
    auto texture = std::make_unique<VX5RenderTextureResource>();
    texture->Setup(width, height, format, depthStencilFormat, levels);
    texture->SetName(name);
    texture->SetPool(VX5Resource::PoolDefault);
    // Cached before it is registered, unlike in CreateScreen and CreateDynamicTexture: on failure
    // the unique_ptr is still the owner and deletes the texture, so the list never sees it.
    if (!texture->Cache())
    {
        texture->Flush();
        return VX5ResourceHolder<VX5RenderTextureResource>();
    }
    texture->SetReferenceCount(1);
    VX5RenderTextureResource* created = texture.get();
    AddResource(texture.release());
    return VX5ResourceHolder<VX5RenderTextureResource>(created);
}

bool VX5ResourceManager::FlushDeviceObjects()
{
    // Uses and keep flags play no part here, unlike in FlushResources. No resource leaves the list
    // or the maps, so pointers held elsewhere stay valid.
    for (const std::unique_ptr<VX5Resource>& resource : m_resources)
        resource->Flush();
    return true;
}

bool VX5ResourceManager::FlushResources()
{
    // The loop head does not advance: each path below either steps on or takes the iterator that
    // erase answers, so no entry is skipped after a deletion.
    for (auto it = m_resources.begin(); it != m_resources.end();)
    {
        VX5Resource& resource = **it;
        if (resource.GetReferenceCount() > 0 || (resource.GetFlags() & VX5Resource::FlagKeep) != 0)
        {
            ++it;
            continue;
        }
        // File textures (of the texture type) are the ones with hints and a place in the name map.
        auto* texture = resource.GetType() == VX5Resource::TypeTexture
                            ? dynamic_cast<VX5TextureResource*>(&resource)
                            : nullptr;
        // The hint belongs to the texture object. Deleting the object would lose the record, so a
        // hinted texture stays registered and at most loses its device texture.
        const bool keptWithHint = texture != nullptr && texture->GetHint() != nullptr;
        if (keptWithHint && !texture->GetHint()->allowCleanup)
        {
            ++it;
            continue;
        }
        // The entry must go while the resource still exists: its key is the resource's own name,
        // and the map would otherwise keep a pointer to a deleted object for FindTexture to hand
        // out.
        if (texture != nullptr && !keptWithHint)
            m_textures.erase(texture->GetName());
        if (resource.GetType() == VX5Resource::TypeSurface)
            m_surfaces.erase(resource.GetName());
        {
            const VX5ProfilerScope section("flushresource", __LINE__);
            std::string note = "Type: ";
            note += GetTypeName(resource.GetType());
            note += ", Ref: " + std::to_string(resource.GetReferenceCount()) +
                    ", File: " + resource.GetName() + " " + resource.GetDescription();
            VX5Profiler::Instance().AddSectionNote(note);
            resource.Flush();
        }
        if (keptWithHint)
            ++it;
        else
        {
            // A pool nobody uses any more leaves its list too, so that no chunk is offered to it.
            std::erase(m_sharedVBs, &resource);
            std::erase(m_sharedIBs, &resource);
            // Deletes the resource, so the reference and pointer to it above are dead from here;
            // whatever needs its name or address has to come earlier.
            it = m_resources.erase(it);
        }
    }
    return true;
}

VX5TextureResource* VX5ResourceManager::GetTexture(const std::string& name, uint32_t flags)
{
    if (name.empty())
        return nullptr;
    const VX5ProfilerScope scope("VX5ResourceManager::GetTexture", __LINE__);
    VX5Profiler::Instance().AddSectionNote(name);
    // One file gets one texture whatever the letter case: "Sky.dds" and "sky.DDS" both give the
    // key "sky.dds".
    std::string key = name;
    VX5StringToLower(key);
    VX5TextureResource* texture = FindTexture(key);
    if (texture == nullptr)
    {
        texture = new VX5TextureResource();
        texture->SetPool(VX5Resource::PoolManaged);
        texture->SetName(key);
        // Only the keep flag belongs to the texture itself; the other two steer the call. A
        // texture found in the map keeps the flags it already has.
        texture->SetFlags(flags & TextureKeep);
        AddResource(texture);
        m_textures.emplace(key, texture);
    }
    // Done before Cache, so that a load in this call already finds the setting. A hint made here
    // lasts: FlushResources then does not delete the texture, and LoadTextureHints leaves its
    // record as it is.
    if ((flags & TextureNoMipMaps) != 0)
    {
        if (texture->GetHint() == nullptr)
            texture->SetHint(VX5TextureHint());
        texture->GetHint()->useMipMaps = false;
    }
    texture->AddRef();
    if ((flags & TextureNoCache) == 0)
        texture->Cache();
    return texture;
}

VX5SurfaceResource* VX5ResourceManager::GetSurface(const std::string& name, uint32_t width, uint32_t height,
                                                   PlatformFormat format, uint32_t flags)
{
    if (name.empty())
        return nullptr;
    std::string key = name;
    VX5StringToLower(key);
    VX5SurfaceResource* surface = FindSurface(key);
    // Size and format count only when the surface is made here: a later call for the same name
    // with 64 by 64 still gets the surface first set up at 128 by 128.
    if (surface == nullptr)
    {
        surface = new VX5SurfaceResource();
        surface->SetPool(VX5Resource::PoolSystemMemory);
        surface->SetName(key);
        surface->Setup(width, height, format);
        AddResource(surface);
        m_surfaces.emplace(key, surface);
    }
    surface->AddRef();
    if ((flags & TextureNoCache) == 0)
        surface->Cache();
    return surface;
}

VX5SurfaceResource* VX5ResourceManager::FindSurface(const std::string& name) const
{
    // The case is folded here too, so callers may pass a name as written. As the answer carries no
    // use, a later FlushResources may delete the surface unless someone holds one.
    std::string key = name;
    VX5StringToLower(key);
    const auto found = m_surfaces.find(key);
    return found != m_surfaces.end() ? found->second : nullptr;
}

VX5SurfaceResource* VX5ResourceManager::CreateOffscreenSurface(uint32_t width, uint32_t height, PlatformFormat format,
                                                               VX5Resource::Pool pool)
{
    PlatformGraphicsDevice* device = GetDevice();
    std::shared_ptr<PlatformGraphicsSurface> made;
    // The device surface is made first, so a refusal leaves no resource behind. The pool is cast
    // by value, which needs VX5Resource::Pool and PlatformPool to number the pools alike.
    if (device == nullptr ||
        !PlatformSucceeded(device->CreateOffscreenPlainSurface(width, height, format, static_cast<PlatformPool>(pool), made)))
        return nullptr;
    auto* surface = new VX5SurfaceResource();
    surface->SetPool(pool);
    surface->Setup(width, height, format);
    // The resource receives a finished device surface, so no Cache follows.
    surface->SetSurface(std::move(made));
    surface->SetReferenceCount(1);
    AddResource(surface);
    return surface;
}

VX5ScreenResource* VX5ResourceManager::CreateScreen(PlatformWindow& window, PlatformFormat depthStencilFormat)
{
    auto* screen = new VX5ScreenResource();
    screen->SetupAdditional(window, depthStencilFormat);
    screen->SetReferenceCount(1);
    // Registered before Cache, whose answer is not looked at: the caller gets the screen even when
    // its swap chain could not be made yet.
    AddResource(screen);
    screen->Cache();
    return screen;
}

VX5DynamicTextureResource* VX5ResourceManager::CreateDynamicTexture(uint32_t width, uint32_t height,
                                                                    PlatformFormat format, uint32_t levels,
                                                                    const std::string& name)
{
    auto* texture = new VX5DynamicTextureResource();
    texture->SetPool(VX5Resource::PoolDefault);
    texture->SetName(name);
    texture->Setup(width, height, format, levels);
    texture->SetReferenceCount(1);
    // The manager owns the texture before Cache runs, so a Cache that throws does not lose the
    // object.
    AddResource(texture);
    texture->Cache();
    return texture;
}

namespace
{
// Registers a new video texture with one use and caches it.
template <typename Video> Video* CreateVideoTexture(VX5ResourceManager& manager, const std::string& name, uint32_t levels)
{
    auto* texture = new Video();
    texture->SetPool(VX5Resource::PoolDefault);
    texture->SetName(name);
    // The size is not known to the caller, so 0 by 0 stands for the video's own.
    texture->Setup(0, 0, PlatformFormat::A8R8G8B8, levels);
    texture->SetReferenceCount(1);
    manager.AddResource(texture);
    texture->Cache();
    return texture;
}
} // namespace

VX5TheoraTexture* VX5ResourceManager::CreateTheoraTexture(const std::string& name, uint32_t levels)
{
    return CreateVideoTexture<VX5TheoraTexture>(*this, name, levels);
}

VX5AVITexture* VX5ResourceManager::CreateAVITexture(const std::string& name, uint32_t levels)
{
    return CreateVideoTexture<VX5AVITexture>(*this, name, levels);
}

VX5TextureResource* VX5ResourceManager::FindTexture(const std::string& name) const
{
    std::string key = name;
    VX5StringToLower(key);
    const auto found = m_textures.find(key);
    return found != m_textures.end() ? found->second : nullptr;
}

const char* VX5ResourceManager::GetTypeName(int32_t type)
{
    switch (type)
    {
    case VX5Resource::TypeSurface:
        return "Surface";
    case VX5Resource::TypeTexture:
        return "Texture";
    case VX5Resource::TypeDynamicTexture:
        return "Dynamic Texture";
    case VX5Resource::TypeScreen:
        return "Screen";
    case VX5Resource::TypeVertexBuffer:
        return "Vertex Buffer";
    case VX5Resource::TypeIndexBuffer:
        return "Index Buffer";
    case VX5Resource::TypeRenderTexture:
        return "Render Texture";
    case VX5Resource::TypeSharedVertexBuffer:
        return "Shared Vertex Buffer";
    case VX5Resource::TypeSharedIndexBuffer:
        return "Shared Index Buffer";
    default:
        return "Unknown";
    }
}

namespace
{
// Appends the C library's formatted text.
__attribute__((format(printf, 2, 3))) void AppendFormat(std::string& out, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    // A va_list can be walked only once. The measuring pass uses up the copy, so that the writing
    // pass below still starts at the first argument.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0)
    {
        const size_t start = out.size();
        // One character more than the text, for the zero that vsnprintf writes at the end; the
        // last resize drops it. With 10 characters in out and a text of 6, the string grows to 17
        // and ends at 16.
        out.resize(start + static_cast<size_t>(length) + 1);
        std::vsnprintf(out.data() + start, static_cast<size_t>(length) + 1, format, arguments);
        out.resize(start + static_cast<size_t>(length));
    }
    va_end(arguments);
}

// One row of the shared buffer figures.
void AppendStats(std::string& out, const char* label, const VX5ResourceManager::SharedStats& stats)
{
    // The order follows the column titles in FormatResources: the second Free is the number of
    // free blocks, the second Total the number of chunks.
    AppendFormat(out, "%s%d\t\t%d\t\t%d\t\t%d\t\t%d\n", label, stats.free, stats.total, stats.largestFree,
                 stats.freeBlocks, stats.chunks);
}
} // namespace

std::string VX5ResourceManager::FormatResources() const
{
    std::string out = "VX5 Resource Manager Stats\n\nResources\n\n";
    for (const std::unique_ptr<VX5Resource>& resource : m_resources)
        AppendFormat(out, "Resource (%s, %s, Ref: %d, File: %s %s)\n", GetTypeName(resource->GetType()),
                     resource->IsCached() ? "Cached" : "Flushed", resource->GetReferenceCount(),
                     resource->GetName().c_str(), resource->GetDescription().c_str());
    out += "\nShared Buffer Stats\n\n";
    out += "Type\t\tFree\t\tTotal\t\tLargest\t\tFree\t\tTotal\n";
    // Each row sums the pools whose vertex format equals the code exactly. Pools of a format
    // without a row show only in the resource list above.
    AppendStats(out, "Tex:\t\t", GetSharedVBStats(0x102));
    AppendStats(out, "TexDiff:\t", GetSharedVBStats(0x142));
    AppendStats(out, "Diff\t\t", GetSharedVBStats(0x42));
    AppendStats(out, "NormTex\t\t", GetSharedVBStats(0x112));
    AppendStats(out, "NormTex3\t", GetSharedVBStats(0x10112));
    AppendStats(out, "Tex4   \t", GetSharedVBStats(0x20102));
    AppendStats(out, "Non-FVF\t\t", GetSharedVBStats(0));
    AppendStats(out, "IB\t\t", GetSharedIBStats());
    return out;
}

void VX5ResourceManager::DumpResources() const
{
    std::fputs(FormatResources().c_str(), stdout);
    std::fflush(stdout);
}

void VX5ResourceManager::AddPoolStats(SharedStats& stats, uint32_t size, size_t chunks,
                                      const VX5SharedFreeList& blocks)
{
    stats.total += static_cast<int32_t>(size);
    stats.chunks += static_cast<int32_t>(chunks);
    // A pool that never held a chunk (or was let go) keeps no block yet, but all of it is free.
    const bool fresh = chunks == 0 && blocks.IsEmpty();
    // An empty block list alone does not make a pool fresh: one filled to the last unit has no
    // free block either, but it has chunks. A fresh pool of 1000 units counts as one free block of
    // 1000, a full one as none.
    const auto free = static_cast<int32_t>(fresh ? size : blocks.GetFreeTotal());
    stats.freeBlocks += fresh ? 1 : static_cast<int32_t>(blocks.GetBlocks().size());
    stats.free += free;
    // A maximum, not a sum, because a chunk has to fit into one block: pools with largest blocks
    // of 300 and 500 give 500.
    stats.largestFree = std::max(stats.largestFree, fresh ? free : static_cast<int32_t>(blocks.GetLargest()));
}

VX5ResourceManager::SharedStats VX5ResourceManager::GetSharedVBStats(uint32_t fvf) const
{
    SharedStats stats;
    for (const VX5SharedVBResource* pool : m_sharedVBs)
        if (pool->GetFVF() == fvf)
            AddPoolStats(stats, pool->GetSize(), pool->GetCore().GetChunks().size(),
                         pool->GetCore().GetFreeList());
    return stats;
}

VX5ResourceManager::SharedStats VX5ResourceManager::GetSharedIBStats() const
{
    SharedStats stats;
    for (const VX5SharedIBResource* pool : m_sharedIBs)
        AddPoolStats(stats, pool->GetCount(), pool->GetCore().GetChunks().size(),
                     pool->GetCore().GetFreeList());
    // The block count of index pools holds the free blocks too.
    stats.chunks += stats.freeBlocks;
    return stats;
}

namespace
{
// Read, binary.
constexpr uint32_t HintReadFlags = 5;

// The parts of a vertex format that set its vertex size.
constexpr uint32_t FVFPositionMask = 0x400E;
// The position codes are values of the masked field, not single flags: 0x006 contains the bits of
// both 0x002 and 0x004. They have to be compared whole after masking, as GetFVFVertexSize does.
constexpr uint32_t FVFXYZ = 0x002;
constexpr uint32_t FVFXYZRHW = 0x004;
constexpr uint32_t FVFXYZB1 = 0x006; // the position with one to five blend weights: 0x006 to 0x00E
constexpr uint32_t FVFXYZW = 0x4002;
constexpr uint32_t FVFNormal = 0x010;
constexpr uint32_t FVFPointSize = 0x020;
constexpr uint32_t FVFDiffuse = 0x040;
constexpr uint32_t FVFSpecular = 0x080;
constexpr uint32_t FVFTexCountMask = 0xF00;
constexpr uint32_t FVFTexCountShift = 8;
constexpr uint32_t FVFTexSizeShift = 16;

// The child's value as a bool, when the node has that child.
void ReadBool(VX5ConfigNode& node, const char* name, bool& out)
{
    // FirstChild also selects the child that ReadChildBool then reads. Without such a child, out
    // keeps its value, so the default in VX5TextureHint holds.
    if (node.FirstChild(name) != 0)
        node.ReadChildBool(out);
}

VX5TextureHint::LOD ReadLOD(const std::string& text)
{
    std::istringstream values(text);
    // The global locale may use a decimal comma; the classic one reads "0.5" the same everywhere.
    values.imbue(std::locale::classic());
    VX5TextureHint::LOD lod;
    // The text "0.5 2" gives threshold 0.5 and shift 2; "0.5" alone leaves the shift at its
    // default. A text that starts with no number gets threshold 1, since a failed parse can leave
    // 0 there.
    if (values >> lod.threshold)
        values >> lod.shift;
    else
        lod.threshold = 1.0f;
    return lod;
}
} // namespace

bool VX5ResourceManager::LoadTextureHints(const std::string& path)
{
    VX5FileManager* files = m_application != nullptr ? m_application->GetFileManager() : nullptr;
    VX5ConfigFilePtr file(files != nullptr ? files->LoadFile(VX5FileReference(path), HintReadFlags)
                                           : nullptr);
    if (file == nullptr)
        return false;
    VX5ConfigNode root(m_application, "texturehints");
    if (root.Load(file.get(), "texturehints", 0) == 0)
        return false;
    // NextChild goes on from the current child, so each walk starts with a Rewind. Below, lods and
    // file names are read in separate walks, so a lod that stands after a filename still reaches
    // that texture.
    root.Rewind();
    while (root.NextChild("hint") != 0)
    {
        VX5ConfigNode& node = *root.CurrentChild();
        VX5TextureHint hint;
        ReadBool(node, "usemipmaps", hint.useMipMaps);
        ReadBool(node, "allowcleanup", hint.allowCleanup);
        if (node.FirstChild("require") != 0)
        {
            std::string require;
            node.ReadChildString(require);
            // The hint keeps the address of the map's bool, so a later SetTextureHint is seen
            // through the hints that name the setting. This relies on std::map, whose values stay
            // in place when others are added.
            hint.requiredSettings.push_back(&GetOrCreateHintSetting(require));
        }
        node.Rewind();
        while (node.NextChild("lod") != 0)
        {
            std::string text;
            node.ReadChildString(text);
            hint.lods.push_back(ReadLOD(text));
        }
        node.Rewind();
        while (node.NextChild("filename") != 0)
        {
            std::string fileName;
            node.ReadChildString(fileName);
            // TextureNoCache keeps this pass from loading the images it names. TextureKeep takes
            // effect only on a texture that is new.
            VX5TextureResource* texture =
                GetTexture(fileName, TextureNoCache | (hint.allowCleanup ? 0 : TextureKeep));
            if (texture == nullptr)
                continue;
            // A texture may already have a hint from an earlier node or from a GetTexture call
            // with TextureNoMipMaps; that one stays.
            if (texture->GetHint() == nullptr)
                texture->SetHint(hint);
            // The hint holds no use of its textures.
            texture->Release();
        }
    }
    return true;
}

bool& VX5ResourceManager::GetOrCreateHintSetting(const std::string& name)
{
    // try_emplace leaves an existing value alone, so reading a hints file after SetTextureHint
    // does not reset the setting. Names are matched with their letter case, unlike file names.
    return m_hintSettings.try_emplace(name, false).first->second;
}

void VX5ResourceManager::SetTextureHint(const std::string& name, bool value)
{
    // A setting that no hint names (the hints file may be missing: start-up goes on without it)
    // is made, so that setting it never stops the program.
    GetOrCreateHintSetting(name) = value;
}

bool VX5ResourceManager::GetTextureHint(const std::string& name) const
{
    const auto found = m_hintSettings.find(name);
    return found != m_hintSettings.end() && found->second;
}

// ---- Vertex and index buffers

namespace
{
// Registers a new buffer resource with one use, held by the answer, and caches it: a chunk whose
// placement throws is left with no use, for the next clean-up.
template <class T>
VX5ResourceHolder<T> RegisterAndCache(VX5ResourceManager& manager, std::unique_ptr<T> resource)
{
    resource->SetReferenceCount(1);
    VX5ResourceHolder<T> holder(resource.get());
    manager.AddResource(resource.release());
    holder->Cache();
    return holder;
}

template <class T> std::unique_ptr<T> MakeVertices(uint32_t fvf, uint32_t bytes, const std::string& name)
{
    auto resource = std::make_unique<T>();
    resource->SetFVF(fvf);
    resource->SetSize(bytes);
    resource->SetName(name);
    return resource;
}

template <class T> std::unique_ptr<T> MakeIndices(uint32_t indices, const std::string& name)
{
    auto resource = std::make_unique<T>();
    resource->SetCount(indices);
    resource->SetName(name);
    return resource;
}

// The bytes of vertices of a vertex format, as the device's 32-bit lengths hold them (a count too
// large for them makes a buffer the device refuses rather than a wrapped-around small one).
uint32_t VertexBytes(uint32_t fvf, uint32_t vertices)
{
    // Multiplied in 64 bits: 300000000 vertices of 20 bytes are 6000000000 bytes, which 32 bits
    // would turn into 1705032704. The check below answers UINT32_MAX instead.
    const uint64_t bytes = uint64_t{VX5ResourceManager::GetFVFVertexSize(fvf)} * vertices;
    return bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
}
} // namespace

VX5ResourceHolder<VX5DynamicVBResource> VX5ResourceManager::CreateDynamicVB(uint32_t fvf, uint32_t vertices,
                                                                            const std::string& name)
{
    return RegisterAndCache(*this, MakeVertices<VX5DynamicVBResource>(fvf, VertexBytes(fvf, vertices), name));
}

VX5ResourceHolder<VX5DynamicVBResource> VX5ResourceManager::CreateDynamicVB(uint32_t bytes,
                                                                            const std::string& name)
{
    return RegisterAndCache(*this, MakeVertices<VX5DynamicVBResource>(0, bytes, name));
}

VX5ResourceHolder<VX5DynamicIBResource> VX5ResourceManager::CreateDynamicIB(uint32_t indices,
                                                                            const std::string& name)
{
    return RegisterAndCache(*this, MakeIndices<VX5DynamicIBResource>(indices, name));
}

VX5ResourceHolder<VX5SharedVBChunk> VX5ResourceManager::CreateSharedVBChunk(uint32_t fvf, uint32_t vertices,
                                                                            const std::string& name)
{
    return RegisterAndCache(*this, MakeVertices<VX5SharedVBChunk>(fvf, VertexBytes(fvf, vertices), name));
}

VX5ResourceHolder<VX5SharedVBChunk> VX5ResourceManager::CreateSharedVBChunkNoFVF(uint32_t bytes,
                                                                                 const std::string& name)
{
    // A chunk of format 0 is offered only to pools of format 0, so a CreateSharedVB by byte size
    // has to come before it.
    return RegisterAndCache(*this, MakeVertices<VX5SharedVBChunk>(0, bytes, name));
}

VX5ResourceHolder<VX5SharedIBChunk> VX5ResourceManager::CreateSharedIBChunk(uint32_t indices,
                                                                            const std::string& name)
{
    return RegisterAndCache(*this, MakeIndices<VX5SharedIBChunk>(indices, name));
}

bool VX5ResourceManager::CreateSharedVB(uint32_t bytes)
{
    return AddSharedPool(MakeVertices<VX5SharedVBResource>(0, bytes, std::string()), m_sharedVBs);
}

bool VX5ResourceManager::CreateSharedVB(uint32_t fvf, uint32_t vertices)
{
    return AddSharedPool(MakeVertices<VX5SharedVBResource>(fvf, VertexBytes(fvf, vertices), std::string()),
                         m_sharedVBs);
}

bool VX5ResourceManager::CreateSharedIB(uint32_t indices)
{
    return AddSharedPool(MakeIndices<VX5SharedIBResource>(indices, std::string()), m_sharedIBs);
}

template <class T> bool VX5ResourceManager::AddSharedPool(std::unique_ptr<T> pool, std::vector<T*>& pools)
{
    // The manager keeps the pool's one use for the whole run.
    pool->SetReferenceCount(1);
    // The raw pointer is taken before release, as the unique_ptr is empty afterwards. Appending to
    // the list sets the order in which chunks are offered to the pools.
    T* added = pool.get();
    pools.push_back(added);
    AddResource(pool.release());
    added->Cache();
    return true;
}

bool VX5ResourceManager::FindPoolForVBChunk(VX5SharedVBChunk& chunk)
{
    // The format is compared first, so CacheChunk runs only on pools of the chunk's format, and
    // the first that answers true ends the search. An exception from CacheChunk goes straight to
    // the caller, and later pools are not tried.
    for (VX5SharedVBResource* pool : m_sharedVBs)
        if (pool->GetFVF() == chunk.GetFVF() && pool->CacheChunk(chunk))
            return true;
    return false;
}

bool VX5ResourceManager::FindPoolForIBChunk(VX5SharedIBChunk& chunk)
{
    for (VX5SharedIBResource* pool : m_sharedIBs)
        if (pool->CacheChunk(chunk))
            return true;
    return false;
}

namespace
{
template <class T> void SetLockAll(const std::vector<T*>& pools, bool lock)
{
    for (T* pool : pools)
    {
        // A pool made since the locking call has no lock to end, so the count is checked before
        // Unlock. Locks nest: two calls with true need two with false.
        if (lock)
            pool->LockForChunks();
        else if (pool->GetLockCount() > 0)
            pool->Unlock();
    }
}
} // namespace

void VX5ResourceManager::SetLockAllShared(bool lock)
{
    SetLockAll(m_sharedVBs, lock);
    SetLockAll(m_sharedIBs, lock);
}

// ---- End of vertex and index buffers

uint32_t VX5ResourceManager::GetFVFVertexSize(uint32_t fvf)
{
    uint32_t size = 0;
    const uint32_t position = fvf & FVFPositionMask;
    // With 0x008 the position has (8 - 6) / 2 + 1 = 2 blend weights, so 12 + 8 = 20 bytes; 0x00E
    // has five and takes 32. Format 0 has no position and adds nothing.
    if (position == FVFXYZ)
        size += 12;
    else if (position == FVFXYZRHW || position == FVFXYZW)
        size += 16;
    else if (position >= FVFXYZB1 && position <= 0x00E)
        size += 12 + 4 * ((position - FVFXYZB1) / 2 + 1);
    if (fvf & FVFNormal)
        size += 12;
    if (fvf & FVFPointSize)
        size += 4;
    if (fvf & FVFDiffuse)
        size += 4;
    if (fvf & FVFSpecular)
        size += 4;
    // Each texture coordinate set has two bits for its size: 0 two floats, 1 three, 2 four, 3 one.
    const uint32_t sets = (fvf & FVFTexCountMask) >> FVFTexCountShift;
    static constexpr uint32_t SetFloats[4] = {2, 3, 4, 1};
    // The size code of the first set is in bits 16 and 17, that of the second in 18 and 19. Format
    // 0x10112 has one set with code 1, three floats: 12 bytes of position, 12 of normal and 12 of
    // coordinates make 36. In 0x20102 code 2 means four floats: 12 + 16 = 28.
    for (uint32_t set = 0; set < sets; ++set)
        size += 4 * SetFloats[(fvf >> (FVFTexSizeShift + 2 * set)) & 3];
    return size;
}
