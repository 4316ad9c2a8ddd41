// VX5ResourceManager: the factory and owner of the device resources.
#pragma once

#include "platform/PlatformGraphicsTypes.h"
#include "vx5/Resources/VX5DynamicIBResource.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/Resources/VX5RenderTextureResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5SharedIBChunk.h"
#include "vx5/Resources/VX5SharedIBResource.h"
#include "vx5/Resources/VX5SharedVBChunk.h"
#include "vx5/Resources/VX5SharedVBResource.h"
#include "vx5/Resources/VX5SurfaceResource.h"
#include "vx5/Resources/VX5TextureResource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PlatformGraphicsDevice;
class PlatformWindow;
class VX5ScreenResource;
class VX5App;
class VX5Resource;
class VX5AVITexture;
class VX5TheoraTexture;
class VX5ShaderManager;

/*
 Creates every device resource, keeps it in one list (in creation order) for its whole life, and
 lets their device objects go before a device reset (FlushDeviceObjects). Users hold counted uses
 (VX5ResourceHolder); a resource nobody uses is deleted only by FlushResources or when the
 manager goes.

 There is one manager per program: Init makes it the process-wide instance, through which the
 resources reach the device (application, display, device). The application destroys it before
 the display, so every resource gives its device object back while the device exists.

 Textures are found by their lower-cased file name (GetTexture) and given the records of the
 texture hints file; FlushResources applies the hints' clean-up policy, and DumpResources prints
 the statistics report. Render-target textures, dynamic textures, video textures and surfaces
 (found by their lower-cased file name, or made empty) are made too. Vertex and index buffers are
 made dynamic, as shared pools (in creation order, each vertex pool for one vertex format or for
 any layout) and as chunks of the pools, which their first Cache places in the first pool that
 takes them.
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
    // The shader manager of the process-wide manager's application (whose caches skip repeated
    // buffer bindings), or null.
    static VX5ShaderManager* GetShaderManager();

    // A new render texture with one use, cached at once. Empty (and nothing registered) when it
    // cannot be made: no device, or the device refuses the texture or its depth surface.
    VX5ResourceHolder<VX5RenderTextureResource> CreateRenderTexture(uint32_t width, uint32_t height,
                                                                    PlatformFormat format,
                                                                    PlatformFormat depthStencilFormat,
                                                                    uint32_t levels, const std::string& name);

    // Surfaces and dynamic textures.
    // The surface of that file name, found (letter case folded) or created and registered in
    // system memory with the size and format (0s: the file's size in A8R8G8B8), with one more use;
    // cached unless TextureNoCache is given. Null for an empty name.
    VX5SurfaceResource* GetSurface(const std::string& name, uint32_t width, uint32_t height, PlatformFormat format,
                                   uint32_t flags);
    // The registered surface of that name (letter case folded), without a use; null when none.
    VX5SurfaceResource* FindSurface(const std::string& name) const;
    // A new empty surface of the device with one use, not found by name; null without a device or
    // when the device refuses it.
    VX5SurfaceResource* CreateOffscreenSurface(uint32_t width, uint32_t height, PlatformFormat format,
                                               VX5Resource::Pool pool);
    // A new dynamic texture with one use, cached at once (throws when the device refuses it); name:
    // an image file its device texture starts with, or empty.
    VX5DynamicTextureResource* CreateDynamicTexture(uint32_t width, uint32_t height, PlatformFormat format,
                                                    uint32_t levels, const std::string& name);
    // A new video texture of the named Ogg Theora or AVI file with one use, in A8R8G8B8 at the
    // video's size, cached at once (throws when the video cannot play or the device refuses it).
    VX5TheoraTexture* CreateTheoraTexture(const std::string& name, uint32_t levels);
    VX5AVITexture* CreateAVITexture(const std::string& name, uint32_t levels);
    // A further screen that shows in the window (kept, not owned: it must outlive the screen), with
    // a depth-stencil surface of that format (Unknown: none), with one use; cached at once, which
    // fails without a device or when the device cannot show into the window (the screen is
    // registered all the same and makes its swap chain at the next SetAsRenderTarget).
    VX5ScreenResource* CreateScreen(PlatformWindow& window, PlatformFormat depthStencilFormat);

    // GetTexture flags: do not cache now; keep (never flushed by FlushResources); no mip maps.
    static constexpr uint32_t TextureNoCache = 1;
    static constexpr uint32_t TextureKeep = 2;
    static constexpr uint32_t TextureNoMipMaps = 4;
    // The texture of that file name, found (letter case folded) or created and registered, with
    // one more use; cached unless TextureNoCache is given. Null for an empty name.
    VX5TextureResource* GetTexture(const std::string& name, uint32_t flags);
    // The registered texture of that name (letter case folded), without a use; null when none.
    VX5TextureResource* FindTexture(const std::string& name) const;

    // The name that reports print for a type code ("Unknown" for one that is none).
    static const char* GetTypeName(int32_t type);
    // The statistics report: every resource in list order and the shared pools' figures.
    std::string FormatResources() const;
    // Prints FormatResources to the standard output.
    void DumpResources() const;

    // Figures of the shared pools: sizes in bytes (vertex pools) or indices (index pools).
    struct SharedStats
    {
        int32_t total = 0;
        int32_t free = 0;
        int32_t chunks = 0; // allocated chunks; for index pools plus the free blocks
        int32_t freeBlocks = 0;
        int32_t largestFree = 0;
    };
    // Sums over the vertex pools of that vertex format (0: the pools made by byte size).
    SharedStats GetSharedVBStats(uint32_t fvf) const;
    // Sums over every index pool.
    SharedStats GetSharedIBStats() const;
    // Adds one pool of size units with its chunk count and free list to the figures.
    static void AddPoolStats(SharedStats& stats, uint32_t size, size_t chunks,
                             const VX5SharedFreeList& blocks);

    // Flush of every resource, in list order (before a device reset); answers true.
    bool FlushDeviceObjects();
    // For each resource in list order that nobody uses and that is not kept: a texture whose hint
    // forbids clean-up stays as it is; one whose hint allows it only loses its device texture; every
    // other resource is flushed and deleted (and a texture leaves the name map). Answers true.
    bool FlushResources();
    // Appends a resource (the manager owns it from now on) and gives it the next id.
    void AddResource(VX5Resource* resource);
    size_t GetResourceCount() const { return m_resources.size(); }
    // The resource at that place of the list (creation order); null past its end.
    VX5Resource* GetResource(size_t index) const
    {
        return index < m_resources.size() ? m_resources[index].get() : nullptr;
    }

    // Reads the texture hints file at path (through the application's file manager), a
    // configuration document with the root "texturehints": its "hint" children in order. A
    // "require" names a hint setting, made false when it is new. Each "filename" becomes a
    // registered texture (not cached, no use counted; kept when the hint forbids clean-up) with
    // a copy of the first hint that names it. Answers false, reading nothing, when the file does
    // not open or holds no such root.
    bool LoadTextureHints(const std::string& path);
    // The hint setting of that name, made false when missing.
    bool& GetOrCreateHintSetting(const std::string& name);
    // Sets a hint setting, made when no hint names it (so that a missing hints file does not stop
    // start-up).
    void SetTextureHint(const std::string& name, bool value);
    // The value of a hint setting; false for a name that is none.
    bool GetTextureHint(const std::string& name) const;

    // The texture quality from 0 (lowest) to 1 (full); textures of hints with "lod" entries load
    // smaller below 1.
    void SetTextureQuality(float quality) { m_textureQuality = quality; }
    float GetTextureQuality() const { return m_textureQuality; }

    // ---- Vertex and index buffers
    // New buffers with one use, cached at once: a dynamic vertex buffer of vertices of the vertex
    // format (or of bytes, for any layout), a dynamic index buffer of 16-bit indices, and chunks of
    // the shared pools, placed by that first Cache (which throws when the first pool of their kind
    // that matches has no room; see VX5SharedVBResource::CacheChunk).
    VX5ResourceHolder<VX5DynamicVBResource> CreateDynamicVB(uint32_t fvf, uint32_t vertices,
                                                            const std::string& name);
    VX5ResourceHolder<VX5DynamicVBResource> CreateDynamicVB(uint32_t bytes, const std::string& name);
    VX5ResourceHolder<VX5DynamicIBResource> CreateDynamicIB(uint32_t indices, const std::string& name);
    VX5ResourceHolder<VX5SharedVBChunk> CreateSharedVBChunk(uint32_t fvf, uint32_t vertices,
                                                            const std::string& name);
    VX5ResourceHolder<VX5SharedVBChunk> CreateSharedVBChunkNoFVF(uint32_t bytes, const std::string& name);
    VX5ResourceHolder<VX5SharedIBChunk> CreateSharedIBChunk(uint32_t indices, const std::string& name);
    // Shared pools, kept by the manager (one use each) and cached at once; each answers true. A
    // vertex pool of bytes for chunks of any layout, or of vertices of one vertex format; an index
    // pool of 16-bit indices.
    bool CreateSharedVB(uint32_t bytes);
    bool CreateSharedVB(uint32_t fvf, uint32_t vertices);
    bool CreateSharedIB(uint32_t indices);
    const std::vector<VX5SharedVBResource*>& GetSharedVBs() const { return m_sharedVBs; }
    const std::vector<VX5SharedIBResource*>& GetSharedIBs() const { return m_sharedIBs; }
    // Offers a chunk to the pools in creation order (vertex pools of the chunk's vertex format
    // only); true when one placed it.
    bool FindPoolForVBChunk(VX5SharedVBChunk& chunk);
    bool FindPoolForIBChunk(VX5SharedIBChunk& chunk);
    // Opens one nested lock on every pool, so that many chunks fill inside one device lock each;
    // or ends one on every pool that is locked.
    void SetLockAllShared(bool lock);
    // ---- End of vertex and index buffers

    // The bytes of one vertex of a vertex format (position, normal, colours, texture
    // coordinates).
    static uint32_t GetFVFVertexSize(uint32_t fvf);

private:
    // Registers a new shared pool, appended to its list, and caches it.
    template <class T> bool AddSharedPool(std::unique_ptr<T> pool, std::vector<T*>& pools);

    VX5App* m_application = nullptr;
    std::vector<std::unique_ptr<VX5Resource>> m_resources;
    uint32_t m_lastId = 0;
    std::map<std::string, VX5TextureResource*> m_textures;
    std::map<std::string, VX5SurfaceResource*> m_surfaces;
    std::map<std::string, bool> m_hintSettings;
    float m_textureQuality = 1.0f;
    std::vector<VX5SharedVBResource*> m_sharedVBs;
    std::vector<VX5SharedIBResource*> m_sharedIBs;
};
