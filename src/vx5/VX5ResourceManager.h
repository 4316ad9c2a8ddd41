// VX5ResourceManager: the factory and owner of the device resources.
#pragma once

#include "platform/PlatformGraphicsTypes.h"
#include "vx5/Resources/VX5RenderTextureResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlatformGraphicsDevice;
class VX5App;
class VX5Resource;

/*
 Creates every device resource, keeps it in one list (in creation order) for its whole life, and
 lets their device objects go before a device reset (FlushDeviceObjects). Users hold counted uses
 (VX5ResourceHolder); a resource nobody uses is deleted only by FlushResources or when the
 manager goes.

 There is one manager per program: Init makes it the process-wide instance, through which the
 resources reach the device (application, display, device). The application destroys it before
 the display, so every resource gives its device object back while the device exists.

 Only render-target textures are made so far; textures and surfaces from files, vertex and index
 buffers, the shared pools, the texture hints and the report come with the display layer.
*/
class VX5ResourceManager
{
public:
    VX5ResourceManager() = default;
    VX5ResourceManager(const VX5ResourceManager&) = delete;
    VX5ResourceManager& operator=(const VX5ResourceManager&) = delete;
    // ReleaseAll.
    ~VX5ResourceManager();

    // Keeps the application and becomes the process-wide manager; answers true.
    bool Init(VX5App* application);
    // Stops being the process-wide manager, flushes and deletes every resource; answers true.
    bool ReleaseAll();

    // The process-wide manager, or null.
    static VX5ResourceManager* GetInstance();
    // The device of the process-wide manager's application's display, or null when any of them
    // is missing.
    static PlatformGraphicsDevice* GetDevice();
    VX5App* GetApplication() const { return m_application; }

    // A new render texture with one use, cached at once. Empty (and nothing registered) when it
    // cannot be made: no device, or the device refuses the texture or its depth surface.
    VX5ResourceHolder<VX5RenderTextureResource> CreateRenderTexture(uint32_t width, uint32_t height,
                                                                    PlatformFormat format,
                                                                    PlatformFormat depthStencilFormat,
                                                                    uint32_t levels, const std::string& name);

    // Flush of every resource, in list order (before a device reset); answers true.
    bool FlushDeviceObjects();
    // Deletes every resource that nobody uses and that is not kept; answers true.
    bool FlushResources();
    // Appends a resource (the manager owns it from now on) and gives it the next id.
    void AddResource(VX5Resource* resource);
    size_t GetResourceCount() const { return m_resources.size(); }

private:
    VX5App* m_application = nullptr;
    std::vector<std::unique_ptr<VX5Resource>> m_resources;
    uint32_t m_lastId = 0;
};
