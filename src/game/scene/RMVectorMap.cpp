// RMVectorMap: loading the map document, the shared resources, and the per-frame think and draw.
#include "game/scene/RMVectorMap.h"

#include "game/app/RMApp.h"
#include "game/camera/CameraLogic.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMLineLayer.h"
#include "game/scene/RMMapLayer.h"
#include "game/scene/RMObjectLayer.h"
#include "game/scene/RMSpriteLayer.h"
#include "game/scene/RMTextLayer.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5FileSystem.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>

namespace
{
constexpr const char* RootName = "quendral:vectormap";
constexpr const char* LayerElement = "quendral:maplayer";
constexpr uint32_t ReadFlags = VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary;

// Flushes the texture and lets go of the map's use of it.
template <class Texture> void ReleaseTexture(VX5ResourceHolder<Texture>& texture)
{
    // An empty holder skips the Flush, so this can be called again on a texture already released.
    if (texture)
        texture->Flush();
    texture.Reset();
}

// The four-iterator std::equal also compares lengths, so "sprite" does not match "sprites". The
// casts to unsigned char matter because tolower is undefined for negative char values.
bool EqualsNoCase(const std::string& a, const char* b)
{
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                  std::tolower(static_cast<unsigned char>(y)); });
}
} // namespace

// Only the scratch arrays are allocated here, 200,000 bytes for line vertices and 240,000 for
// marker vertices. Layers, textures and shaders stay empty until Load or CreateRenderResources
// runs.
RMVectorMap::RMVectorMap(RMApp* application)
    : m_application(application), m_lineScratch(std::make_unique<std::array<LineVertex, ScratchVertices>>()),
      m_markerScratch(std::make_unique<std::array<MarkerVertex, ScratchVertices>>())
{
}

RMVectorMap::~RMVectorMap()
{
    ReleaseAll();
}

RMGame* RMVectorMap::GetGame() const
{
    return m_application != nullptr ? m_application->GetGame() : nullptr;
}

// The document is opened and parsed in full before CreateRenderResources discards the current
// layers and textures, so a parse failure never leaves a half-replaced map. After that the order
// matters: defaults first, then the root's attributes over them, then the layers, whose
// constructors receive this map.
void RMVectorMap::Load(const std::string& path)
{
    // Without an application there is no file manager, which ends in the same exception as a file
    // that cannot be opened.
    VX5FileManager* files = m_application != nullptr ? m_application->GetFileManager() : nullptr;
    const VX5ConfigFilePtr file(files != nullptr ? files->LoadFile(VX5FileReference(path), ReadFlags) : nullptr);
    m_path = path;
    const std::string failure = "Could not load SVN file '" + path + "'.";
    if (file == nullptr)
        VX5_THROW(VX5Exception, failure);
    VX5ConfigNode root(m_application, RootName);
    uint32_t read = 0;
    try
    {
        read = root.Load(file.get(), RootName, VX5ConfigNode::LoadAcceptLegacy);
    }
    catch (const VX5Exception& error)
    {
        // The document's own fault goes to the log; the load fails with the map's message.
        VX5WriteLog(failure + " " + error.what());
        VX5_THROW(VX5Exception, failure);
    }
    // A parse can also fail without throwing, by returning 0. This is the last check before the
    // old map is dropped.
    if (read == 0)
        VX5_THROW(VX5Exception, failure);
    CreateRenderResources();
    ReadRoot(root);
    ReadLayers(root);
}

// Relies on CreateRenderResources having just reset m_background.
void RMVectorMap::ReadRoot(VX5ConfigNode& root)
{
    const std::pair<const char*, float*> numbers[] = {
        {"quendral:backgroundsizex", &m_background.sizeX},
        {"quendral:backgroundsizey", &m_background.sizeY},
        {"quendral:backgroundoffsetx", &m_background.offsetX},
        {"quendral:backgroundoffsety", &m_background.offsetY},
        {"quendral:detailscale", &m_background.detailScale},
        {"quendral:tablescale", &m_background.tableScale},
        {"quendral:bordersize", &m_background.borderSize},
    };
    // The return value is ignored because every one of these numbers is optional and already has a
    // default, such as 1300 for the sizes.
    for (const auto& [name, value] : numbers)
        root.GetAttributeValue(name, value, VX5ValueKindFloat);
    const std::pair<const char*, VX5ResourceHolder<VX5TextureResource>*> textures[] = {
        {"quendral:backgroundtexture", &m_backgroundTexture},
        {"quendral:detailtexture", &m_detailTexture},
        {"quendral:tabletexture", &m_tableTexture},
    };
    for (const auto& [name, texture] : textures)
    {
        std::string file;
        // A missing attribute leaves its holder as it was. One that is present but empty still
        // goes on, and RequestTexture then yields an empty holder.
        if (root.GetAttributeValue(name, &file, VX5ValueKindString) == 0)
            continue;
        ReleaseTexture(*texture);
        *texture = RequestTexture(file);
    }
}

void RMVectorMap::ReadLayers(VX5ConfigNode& root)
{
    root.Rewind();
    // Layers are appended in document order, and RenderMap walks the same vector, so a later
    // element draws over an earlier one.
    while (root.NextChildNoCase(LayerElement) != 0)
    {
        VX5ConfigNode& node = *root.CurrentChild();
        const std::string type = node.GetAttribute("quendral:layertype");
        std::unique_ptr<RMMapLayer> layer;
        if (EqualsNoCase(type, "sprite"))
            layer = std::make_unique<RMSpriteLayer>(*this, node);
        else if (EqualsNoCase(type, "text"))
            layer = std::make_unique<RMTextLayer>(*this, node);
        else if (EqualsNoCase(type, "objects"))
            layer = std::make_unique<RMObjectLayer>(*this, node);
        else if (EqualsNoCase(type, "lines"))
            layer = std::make_unique<RMLineLayer>(*this, node);
        // A type that matches none of the four names leaves layer null, and the element is skipped
        // without an error.
        if (layer != nullptr)
            m_layers.push_back(std::move(layer));
    }
}

VX5ResourceHolder<VX5TextureResource> RMVectorMap::RequestTexture(const std::string& name) const
{
    VX5ResourceManager* resources = m_application != nullptr ? m_application->GetResourceManager() : nullptr;
    if (resources == nullptr || name.empty())
        return {};
    return VX5ResourceHolder<VX5TextureResource>(resources->GetTexture(name, 0));
}

// Each manager is looked up on its own, so a missing one leaves only its own resources empty and
// the rest are still made.
void RMVectorMap::CreateRenderResources()
{
    ReleaseAll();
    // ReadRoot overwrites just the values the document names, so without this reset a second Load
    // would inherit the first map's placement.
    m_background = Background();
    VX5ResourceManager* resources = m_application != nullptr ? m_application->GetResourceManager() : nullptr;
    if (resources != nullptr)
    {
        m_fogOverlay = VX5ResourceHolder<VX5DynamicTextureResource>(
            resources->CreateDynamicTexture(FogOverlaySize, FogOverlaySize, PlatformFormat::A8R8G8B8, 1, ""));
        m_spriteSheet = RequestTexture(SpriteSheetFile);
    }
    LoadShaders();
    // Cleared first so that no pointer from an earlier call survives when there is no entity
    // manager. The dynamic_cast also gives null for a type of another class, and UpdateControlMesh
    // then does nothing.
    m_controlMeshType = nullptr;
    VX5EntityManager* entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
    if (entities != nullptr)
        m_controlMeshType = dynamic_cast<const VX5EntityObjectMeshType*>(
            entities->FindType({"objectmesh", ControlMeshType}, VX5EntityObjectMeshType::ClassId));
}

void RMVectorMap::LoadShaders()
{
    // The order must match ShaderHandle, since the loop index is the handle. Two files serve two
    // handles each: maptext.shd for LineShader and LabelShader, mapspritesmonofog.shd for
    // MarkerFogShader and SpriteFogShader.
    static constexpr const char* files[ShaderCount] = {"maptext.shd",         "mapspritesmonofog.shd",
                                                       "mapobjectsclr.shd",   "mapspritesmonofog.shd",
                                                       "mapspritesclr.shd",   "maptext.shd",
                                                       "mapcontrolmesh.shd"};
    VX5ShaderManager* shaders = m_application != nullptr ? m_application->GetShaderManager() : nullptr;
    for (uint32_t handle = 0; handle < ShaderCount; ++handle)
    {
        // Without a shader manager every handle is set to null, so code that draws has to test its
        // shader first, as DrawControlMesh does.
        m_shaders[handle] = shaders != nullptr ? shaders->LoadShader(files[handle]) : nullptr;
        if (m_shaders[handle] != nullptr)
            m_shaders[handle]->SelectMethod();
    }
}

void RMVectorMap::ReleaseAll()
{
    // Layers go first because they were built with a reference to this map, whose textures are
    // released next.
    m_layers.clear();
    ReleaseTexture(m_backgroundTexture);
    ReleaseTexture(m_detailTexture);
    ReleaseTexture(m_tableTexture);
    ReleaseTexture(m_fogOverlay);
    // Unlike the four textures above, the sprite sheet is let go without a Flush.
    m_spriteSheet.Reset();
}

void RMVectorMap::Think(float frameTime)
{
    const VX5ProfilerScope section("RMVectorMap::Think", __LINE__);
    // All layers share this one value through TextLayoutBudget, so it has to be reset before the
    // first of them caches, not once per layer.
    m_textLayoutBudget = 0.0f;
    for (const std::unique_ptr<RMMapLayer>& layer : m_layers)
        layer->CacheResources(frameTime);
}

void RMVectorMap::RenderMap()
{
    const VX5ProfilerScope section("RMVectorMap::RenderMap", __LINE__);
    // Read once, so every layer's band is tested against the same zoom within a frame. Without a
    // game the zoom is 0, and the bands are still tested.
    const float zoom = GetCameraZoom();
    for (const std::unique_ptr<RMMapLayer>& layer : m_layers)
        if (layer->IsInBand(zoom))
            layer->Render();
}

bool RMVectorMap::ReleaseResources()
{
    // The layers themselves stay in the vector and the map keeps its textures, so a later Think
    // can cache again without another Load.
    for (const std::unique_ptr<RMMapLayer>& layer : m_layers)
        layer->ReleaseResources();
    return true;
}

float RMVectorMap::GetCameraZoom() const
{
    RMGame* game = GetGame();
    return game != nullptr ? game->GetStrategyCamera().GetZoom() : 0.0f;
}

float RMVectorMap::GetStrategyMapBlend() const
{
    // Game and scene can each be missing, and either gap gives 0, the value for the plain 3-D
    // view.
    RMGame* game = GetGame();
    const RMEntityWorldScene* scene = game != nullptr ? game->GetStrategyCamera().GetScene() : nullptr;
    return scene != nullptr ? scene->GetStrategyMapBlend() : 0.0f;
}

bool RMVectorMap::Overlaps(const Rect& a, const Rect& b)
{
    // Strict comparisons on both axes keep touching edges out: {0, 0, 10, 10} and {10, 0, 20, 10}
    // fail at 10 < 10.
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

void RMVectorMap::SetBackgroundOffsetParam() const
{
    VX5ShaderManager* shaders = m_application != nullptr ? m_application->GetShaderManager() : nullptr;
    if (shaders == nullptr)
        return;
    // The sizes go in as reciprocals, so the shader can scale by multiplying. The default size of
    // 1300 becomes about 0.00077.
    const float offset[4] = {m_background.offsetX, m_background.offsetY, 1.0f / m_background.sizeX,
                             1.0f / m_background.sizeY};
    shaders->SetVectorParamByName("BackgroundOffset", offset);
}
