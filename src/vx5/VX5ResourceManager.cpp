// VX5ResourceManager: the resource list, render-texture creation and the flushes.
#include "vx5/VX5ResourceManager.h"

#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5Resource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/files/VX5FileReference.h"

#include <algorithm>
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
    if (g_instance == this)
        g_instance = nullptr;
    for (const std::unique_ptr<VX5Resource>& resource : m_resources)
        resource->Flush();
    m_resources.clear();
    return true;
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
    for (const std::unique_ptr<VX5Resource>& resource : m_resources)
        resource->Flush();
    return true;
}

bool VX5ResourceManager::FlushResources()
{
    std::erase_if(m_resources,
                  [](const std::unique_ptr<VX5Resource>& resource)
                  {
                      if (resource->GetReferenceCount() > 0 ||
                          (resource->GetFlags() & VX5Resource::FlagKeep) != 0)
                          return false;
                      resource->Flush();
                      return true;
                  });
    return true;
}

namespace
{
// Read, binary.
constexpr uint32_t HintReadFlags = 5;

// The parts of a vertex format that set its vertex size.
constexpr uint32_t FVFPositionMask = 0x400E;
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
    if (node.FirstChild(name) != 0)
        node.ReadChildBool(out);
}

VX5ResourceManager::TextureHint ReadHint(VX5ConfigNode& node)
{
    VX5ResourceManager::TextureHint hint;
    ReadBool(node, "usemipmaps", hint.useMipMaps);
    ReadBool(node, "allowcleanup", hint.allowCleanup);
    if (node.FirstChild("require") != 0)
        node.ReadChildString(hint.require);
    node.Rewind();
    while (node.NextChild("lod") != 0)
    {
        std::string text;
        node.ReadChildString(text);
        std::istringstream values(text);
        values.imbue(std::locale::classic());
        float threshold = 1.0f;
        int32_t shift = 0;
        if (values >> threshold)
            values >> shift;
        hint.lods.emplace_back(threshold, shift);
    }
    node.Rewind();
    while (node.NextChild("filename") != 0)
    {
        std::string fileName;
        node.ReadChildString(fileName);
        hint.fileNames.push_back(fileName);
    }
    return hint;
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
    root.Rewind();
    while (root.NextChild("hint") != 0)
    {
        TextureHint hint = ReadHint(*root.CurrentChild());
        if (!hint.require.empty())
            GetOrCreateHintSetting(hint.require);
        m_textureHints.push_back(std::move(hint));
    }
    return true;
}

bool& VX5ResourceManager::GetOrCreateHintSetting(const std::string& name)
{
    return m_hintSettings.try_emplace(name, false).first->second;
}

void VX5ResourceManager::SetTextureHint(const std::string& name, bool value)
{
    const auto found = m_hintSettings.find(name);
    if (found == m_hintSettings.end())
        VX5_THROW(VX5Exception, "Error setting hint setting. Setting not found: " + name);
    found->second = value;
}

bool VX5ResourceManager::GetTextureHint(const std::string& name) const
{
    const auto found = m_hintSettings.find(name);
    return found != m_hintSettings.end() && found->second;
}

void VX5ResourceManager::CreateSharedVB(uint32_t bytes)
{
    m_sharedPools.push_back(SharedPool{false, 0, bytes});
}

void VX5ResourceManager::CreateSharedVB(uint32_t fvf, uint32_t vertices)
{
    m_sharedPools.push_back(SharedPool{false, fvf, GetFVFVertexSize(fvf) * vertices});
}

void VX5ResourceManager::CreateSharedIB(uint32_t indices)
{
    m_sharedPools.push_back(SharedPool{true, 0, indices});
}

uint32_t VX5ResourceManager::GetFVFVertexSize(uint32_t fvf)
{
    uint32_t size = 0;
    const uint32_t position = fvf & FVFPositionMask;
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
    for (uint32_t set = 0; set < sets; ++set)
        size += 4 * SetFloats[(fvf >> (FVFTexSizeShift + 2 * set)) & 3];
    return size;
}
