// VX5ResourceManager: the resource list, render-texture creation and the flushes.
#include "vx5/VX5ResourceManager.h"

#include "vx5/Resources/VX5Resource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"

#include <algorithm>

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
