// VX5ResourceManager: the factory and owner of the device resources.
#pragma once

#include "platform/PlatformGraphicsTypes.h"
#include "vx5/Resources/VX5RenderTextureResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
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
 buffers and the report come with the display layer. The texture hints are read and kept for the
 textures to come, with the hint settings that the application sets, and the shared buffer pools
 are recorded with their sizes; the pools' device buffers come with the vertex buffers.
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

    // One "hint" of the texture hints file: how the textures it names load.
    struct TextureHint
    {
        bool useMipMaps = true;   // "usemipmaps"
        bool allowCleanup = true; // "allowcleanup": an unused texture may lose its device object
        std::string require;      // "require": the hint setting the textures need, or empty
        // "lod" entries in file order: quality threshold and size shift.
        std::vector<std::pair<float, int32_t>> lods;
        std::vector<std::string> fileNames; // "filename" entries
    };

    // Reads the texture hints file at path (through the application's file manager), a
    // configuration document with the root "texturehints": its "hint" children in order. A
    // "require" names a hint setting, made false when it is new. Answers false, reading nothing,
    // when the file does not open or holds no such root.
    bool LoadTextureHints(const std::string& path);
    const std::vector<TextureHint>& GetTextureHints() const { return m_textureHints; }
    // The hint setting of that name, made false when missing.
    bool& GetOrCreateHintSetting(const std::string& name);
    // Sets a hint setting; raises VX5Exception "Error setting hint setting. Setting not found: "
    // and the name when no hint names it.
    void SetTextureHint(const std::string& name, bool value);
    // The value of a hint setting; false for a name that is none.
    bool GetTextureHint(const std::string& name) const;

    // The texture quality from 0 (lowest) to 1 (full); textures of hints with "lod" entries load
    // smaller below 1.
    void SetTextureQuality(float quality) { m_textureQuality = quality; }
    float GetTextureQuality() const { return m_textureQuality; }

    // A shared buffer pool: vertices of one vertex format (0 for pools made by byte size) or
    // indices; size in bytes for vertex pools, in indices for index pools.
    struct SharedPool
    {
        bool indices = false;
        uint32_t fvf = 0;
        uint32_t size = 0;
    };
    // A vertex pool of that many bytes, for chunks of any layout.
    void CreateSharedVB(uint32_t bytes);
    // A vertex pool for vertices of the vertex format: vertices times the format's vertex size.
    void CreateSharedVB(uint32_t fvf, uint32_t vertices);
    // An index pool of that many 16-bit indices.
    void CreateSharedIB(uint32_t indices);
    const std::vector<SharedPool>& GetSharedPools() const { return m_sharedPools; }
    // The bytes of one vertex of a vertex format (position, normal, colours, texture
    // coordinates).
    static uint32_t GetFVFVertexSize(uint32_t fvf);

private:
    VX5App* m_application = nullptr;
    std::vector<std::unique_ptr<VX5Resource>> m_resources;
    uint32_t m_lastId = 0;
    std::vector<TextureHint> m_textureHints;
    std::map<std::string, bool> m_hintSettings;
    float m_textureQuality = 1.0f;
    std::vector<SharedPool> m_sharedPools;
};
