// RMEntityWorldScene: initialisation, the shared buffers, the boundary ribbon, device loss and the release of
// every resource.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/camera/CameraLogic.h"
#include "game/objects/RMCmdObject.h"
#include "game/scene/RMEntityParticleBaseType.h"
#include "game/scene/RMEntitySplinterParticlesType.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMVectorMap.h"
#include "game/scene/ShaderSlot.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

#include <cstring>
#include <vector>

namespace
{
// Flexible vertex formats of the shared buffers: position, colour and texture coordinates.
constexpr uint32_t PositionColourTextureFVF = 0x142;
constexpr uint32_t UnitShadowDotVertices = 4000;
constexpr uint32_t BloodDecalVertices = 2000;
// Room for 500 icon quads of four 44-byte vertices, 176 bytes a quad. This buffer is sized in
// bytes, the other vertex buffers here in vertices or by a vertex size.
constexpr uint32_t BuffIconBytes = 88000;
constexpr uint32_t BrigadeOutlineVertices = 3000;
constexpr uint32_t BrigadeOutlineIndices = 8000;
// The missiles' vertices: position, normal and one texture-coordinate pair.
constexpr uint32_t PositionNormalTextureFVF = 0x112;
// The debug overlays' lines and the water surface: position and colour.
constexpr uint32_t PositionColourFVF = 0x042;
constexpr uint32_t RegionViewVertices = 32000;
constexpr uint32_t WaterVertices = 20000;
// The source the scene's configuration errors name.
const char* const ErrorSource = "RMWorldScene";
// Shadow maps start white: nothing in shadow.
constexpr uint32_t ShadowClearColour = 0xFFFFFFFF;
constexpr uint32_t LargeOverlaySize = 1024;
constexpr uint32_t SmallOverlaySize = 512;
// Every HUD panel is refreshed once the scene is ready.
constexpr uint32_t AllPanelsRefresh = 0xFF;
// The scene textures: unit shields, shield bumps, sails, sail bumps and faces, then the missiles'.
const std::array<const char*, 6> SceneTextureFiles{
    "resources\\images\\UV\\shields.dds", "resources\\images\\UV\\shieldbump.dds",
    "resources\\images\\UV\\sails.dds",   "resources\\images\\UV\\sails_bump.dds",
    "resources\\images\\UV\\faces.dds",   "resources\\images\\UV\\Peltast06.dds"};
// The unit textures load just before the missiles' shader, the missile texture just after it.
constexpr uint32_t MissileShaderSlot = 38;
// The debug texts' face: the registry's "Arial" family (the sample game gives it DejaVu Sans) at 12 pixels.
const char* const DebugFontFamily = "Arial";
constexpr uint32_t DebugFontHeight = 12;
const VX5EntitySpec ShadowPlaneSpec{.className = "primitivemesh", .typeName = "shadowplane"};
constexpr size_t ShadowPlaneIndex = 0;
} // namespace

// Returns 1 when the scene is ready and 0 when the game, the display, its primary screen, the base
// scene or the terrain engine is missing. Wrong settings for the render targets leave it as a
// VX5Exception instead.
uint32_t RMEntityWorldScene::Initialize()
{
    VX5Profiler::Instance().AddSectionNote("worldscene init");
    RMGame* game = GetGame();
    VX5Display* display = GetApplication() != nullptr ? GetApplication()->GetDisplay() : nullptr;
    if (game == nullptr || display == nullptr || display->GetPrimaryScreen() == nullptr)
        return 0;
    SetScreenResource(display->GetPrimaryScreen());
    if (VX5EntityGUIScene::Initialize() != 1 || game->GetTerrainEngine() == nullptr)
        return 0;
    // Without its zoom path the camera controller never places the render camera.
    game->GetStrategyCamera().LoadConfig();
    game->GetTerrainEngine()->SetCamera(game->GetCamera());
    CreateDebugFont(DebugFontHeight);
    // The shaders must be loaded before CreateRenderTargets, which throws if the shadow map
    // shaders are absent or cannot be selected.
    LoadShaders();
    CreateShadowPlane();
    CreateMapPlanes();
    CreateRenderTargets();
    if (VX5ResourceManager* resources = GetApplication()->GetResourceManager())
    {
        // Made once here; after a device loss their next lock makes their device buffers again.
        regionViewBuffer = resources->CreateDynamicVB(PositionColourFVF, RegionViewVertices, "Region View (NodeVB)");
        waterBuffer = resources->CreateDynamicVB(PositionColourFVF, WaterVertices, std::string());
    }
    ShowDragWindow(false);
    CollectParticleTypes();
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    BindCallbacks(items);
    SetMiniMapFog(items);
    RMCmdObject::RaiseRefreshMask(AllPanelsRefresh);
    // The result is not tested, so a buffer that cannot be made does not end initialisation. The
    // users of the buffers check for themselves, as DrawBuffs and BuildBoundaryRibbon do.
    CacheResources();
    BuildBoundaryRibbon();
    UpdateGUI();
    return 1;
}

void RMEntityWorldScene::CreateDebugFont(uint32_t pixelHeight)
{
    debugFont = std::make_unique<VX5TextFont>(GetApplication());
    if (debugFont->Create(DebugFontFamily, pixelHeight))
        return;
    VX5WriteLog("World scene: no debug font (" + debugFont->GetErrorText() + "); the debug texts are not drawn.");
    // A null font is the sign that there is none: DrawDebugLabel then returns false without
    // drawing.
    debugFont.reset();
}

bool RMEntityWorldScene::DrawDebugLabel(const std::string& text, int32_t x, int32_t y, uint32_t colour) const
{
    return debugFont != nullptr && debugFont->Draw(text, x, y, colour);
}

// Fills the shader slots in the order LoadOrder gives, loads the scene textures on the way, then
// the two marker shaders, and last runs through the passes of each usable shader. Without a shader
// manager it does nothing, and the textures stay empty too.
void RMEntityWorldScene::LoadShaders()
{
    VX5ShaderManager* manager = GetApplication()->GetShaderManager();
    if (manager == nullptr)
        return;
    const std::array<const char*, ShaderSlot::Count> files = ShaderSlot::ChooseFiles(GetApp()->GetSettings());
    VX5ResourceManager* resources = GetApplication()->GetResourceManager();
    const auto texture = [this, resources](size_t index)
    {
        if (resources == nullptr)
            return;
        // Made first and cached here, so that the use of a file that cannot be read is given back.
        sceneTextures[index] = VX5ResourceHolder<VX5TextureResource>(
            resources->GetTexture(SceneTextureFiles[index], VX5ResourceManager::TextureNoCache));
        try
        {
            if (sceneTextures[index])
                sceneTextures[index]->Cache();
        }
        catch (const VX5Exception& error)
        {
            // The draws that use it go without it; the rest of the view is drawn.
            VX5WriteLog(std::string("World scene: ") + error.what());
            sceneTextures[index].Reset();
        }
    };
    for (uint32_t slot : ShaderSlot::LoadOrder())
    {
        // The textures are loaded only when the loop reaches slot 38: those below
        // MissileTextureIndex before its shader and the missile texture after it. An order without
        // that slot would load none of them.
        if (slot == MissileShaderSlot)
            for (size_t index = 0; index < MissileTextureIndex; ++index)
                texture(index);
        // An exception from this call is not caught here, so it ends the loading of the whole
        // scene, unlike one from a marker shader below.
        shaders[slot] = manager->LoadShader(files[slot]);
        if (slot == MissileShaderSlot)
            texture(MissileTextureIndex);
    }
    // The markers' own shaders are the game's, not the view's: without one its markers are drawn
    // with their pass's shader and the rest of the view goes on.
    const auto markerShader = [manager](const char* file) -> VX5Shader*
    {
        try
        {
            return manager->LoadShader(file);
        }
        catch (const VX5Exception& error)
        {
            VX5WriteLog(std::string("World scene: ") + error.what() + "; the content markers take their pass's shader.");
            return nullptr;
        }
    };
    markerRecords.SetShaders(markerShader(RMMarkerRecordStore::ContentMarkerShaderFile),
                             markerShader(RMMarkerRecordStore::ContentMarkerShadowShaderFile));
    // Every shader makes its device state now rather than in the first frame.
    for (VX5Shader* shader : shaders)
    {
        if (shader == nullptr || !shader->SelectMethod())
            continue;
        for (size_t pass = 0; pass < shader->GetPassCount(); ++pass)
            if (VX5ShaderPass* selected = shader->GetPass(pass))
            {
                // The states are applied only after SelectMethod has succeeded, and each pass is
                // ended before the next one is applied.
                selected->ApplyRenderStates();
                selected->End();
            }
    }
}

void RMEntityWorldScene::CreateShadowPlane()
{
    VX5EntityManager* entities = GetApplication()->GetEntityManager();
    if (entities == nullptr)
        return;
    // The definition is looked up before the entity is added, so that a missing one ends in a log
    // line and an empty mesh slot.
    if (entities->FindType(ShadowPlaneSpec, VX5EntityBaseType::ClassId) == nullptr)
    {
        // Without it the blurs and the shadow overlay are not drawn; the rest of the view is.
        VX5WriteLog("World scene: no shadow plane definition (primitivemesh, shadowplane); the shadow blurs "
                    "and overlay are not drawn.");
        return;
    }
    // The scene owns the entity through this pointer and gives it up in ReleaseDeviceResources.
    sceneMeshes[ShadowPlaneIndex].reset(entities->AddEntity(ShadowPlaneSpec, VX5EntityBaseType::ClassId));
}

// Makes only the targets the settings ask for, plus the two overlays, which are made in any case.
// It reads the shader slots, so LoadShaders has to come first. Without a resource manager no
// target is made and nothing is thrown.
void RMEntityWorldScene::CreateRenderTargets()
{
    const RMSettings& settings = GetApp()->GetSettings();
    VX5ResourceManager* resources = GetApplication()->GetResourceManager();
    if (resources == nullptr)
        return;
    // The targets are square. A target that could not be made is returned as an empty holder,
    // without an exception, so its users have to test for it.
    const auto target = [resources](uint32_t size, bool depth, uint32_t clear)
    {
        VX5ResourceHolder<VX5RenderTextureResource> made = resources->CreateRenderTexture(
            size, size, PlatformFormat::A8R8G8B8, depth ? PlatformFormat::D24S8 : PlatformFormat::Unknown, 1,
            std::string());
        if (made)
            made->SetClearColour(clear);
        return made;
    };
    if (settings.shadowMap)
    {
        if (settings.shadowMapSize == 0)
            throw VX5Exception("Shadow map size must be greater than zero if shadow maps are turned on.",
                               ErrorSource, __LINE__);
        // The map and its two blurs work together, so one shader that is missing or cannot be
        // selected refuses shadow maps altogether, before any of the three targets is made.
        for (uint32_t slot : {ShaderSlot::TerrainShadowMap, ShaderSlot::BlurH, ShaderSlot::BlurV})
            if (shaders[slot] == nullptr || !shaders[slot]->SelectMethod())
                throw VX5Exception("Error compiling shaders for shadow maps", ErrorSource, __LINE__);
        for (uint32_t index : {TargetShadowMap, TargetBlurA, TargetBlurB})
            renderTargets[index] = target(settings.shadowMapSize, true, ShadowClearColour);
    }
    const bool reflections = ShaderSlot::ReflectionsOn(settings);
    const bool refractions = ShaderSlot::RefractionsOn(settings);
    if (reflections || refractions)
    {
        // The size is needed as soon as either effect is on. Both targets share it, but each is
        // made only for its own effect.
        if (settings.waterEffectsMapSize == 0)
            throw VX5Exception("Water effects texture size must be greater than zero if reflections or "
                               "refractions are turned on.",
                               ErrorSource, __LINE__);
        if (reflections)
            renderTargets[TargetReflection] = target(settings.waterEffectsMapSize, true, 0);
        if (refractions)
            renderTargets[TargetRefraction] = target(settings.waterEffectsMapSize, true, 0);
    }
    // Any texture detail above 0 gives overlays of 1024 by 1024; 0 gives 512 by 512. They carry no
    // depth buffer.
    const uint32_t overlaySize = settings.textureDetail > 0.0f ? LargeOverlaySize : SmallOverlaySize;
    renderTargets[TargetOverlayA] = target(overlaySize, false, 0);
    renderTargets[TargetOverlayB] = target(overlaySize, false, 0);
}

void RMEntityWorldScene::SetMiniMapFog(VX5EntityGUIWindow* items)
{
    auto* miniMap = dynamic_cast<VX5EntityGUIElement*>(
        items != nullptr ? items->FindChild("MiniMap", VX5EntityGUIElementType::ClassId, false) : nullptr);
    const RMVectorMap* map = GetGame() != nullptr ? GetGame()->GetVectorMap() : nullptr;
    VX5TextureResource* fog = map != nullptr ? map->GetFogOverlay() : nullptr;
    // Both are tested before the use is added, so a missing mini map or fog texture leaves no
    // extra use behind.
    if (miniMap == nullptr || fog == nullptr)
        return;
    // The element keeps a use of its own; the vector map keeps its texture.
    fog->AddRef();
    miniMap->SetTextureParam("TexFog", fog);
}

// Rebuilds the list from the entity manager's types, so calling it again adds no duplicates. The
// pointers are borrowed from the manager. DrawParticles walks this list.
void RMEntityWorldScene::CollectParticleTypes()
{
    particleTypes.clear();
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return;
    for (const auto& [key, type] : entities->GetTypes())
        // The splinters answer their own id, not the kinds' one, and are updated and drawn all the same.
        if (type != nullptr && (type->IsKindOf(RMEntityParticleBaseType::ClassId) ||
                                type->IsKindOf(RMEntitySplinterParticlesType::ClassId)))
            particleTypes.push_back(type);
}

// Builds a specification for each action and binds it under its name in CallbackNames. The
// handlers stay behind after this method returns, so they capture the scene pointer and their mode
// or flags by value. References to locals are used only while the method runs.
void RMEntityWorldScene::BindCallbacks(VX5EntityGUIWindow* items)
{
    RMApp* application = GetApp();
    if (application == nullptr)
        return;
    VX5InputManager& input = application->GetInputManager();
    const auto bind = [&](Callback callback, const VX5InputCallbackSpec& spec)
    { callbacks[callback].Bind(input, CallbackNames[callback], spec); };
    const auto raised = [this](uint8_t flag)
    {
        VX5InputCallbackSpec spec(VX5InputOwnerId(this));
        spec.flags[0] = flag;
        return spec;
    };
    VX5EntityGUIWindow* miniMap =
        items != nullptr ? items->FindChild("MiniMap", VX5EntityGUIElementType::ClassId, false) : nullptr;
    if (miniMap != nullptr)
    {
        // The two jumps belong to the mini map's window and not to the scene, as the owner id
        // shows. They are bound only if that window was found.
        const auto jump = [this, miniMap](bool instant)
        {
            VX5InputCallbackSpec spec(VX5InputOwnerId(miniMap));
            spec.flags[0] = 1;
            spec.onEnd = [this, instant](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
            { MiniMapJump(instant); };
            return spec;
        };
        bind(CallbackMinimapJump, jump(false));
        bind(CallbackMinimapJumpInstant, jump(true));
    }
    VX5InputCallbackSpec console;
    console.onEnd = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&) { ToggleConsole(); };
    bind(CallbackConsole, console);

    // Mode 0 is the plain grab and mode 1 the adding one. The press raises the scene and begins
    // the mouse action, and the release ends it, so the two handlers must be given the same mode.
    const auto grab = [this, &raised](uint32_t mode)
    {
        VX5InputCallbackSpec spec = raised(1);
        spec.onBegin = [this, mode](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        {
            RequestRaise();
            BeginMouseAction(mode);
            return true;
        };
        spec.onEnd = [this, mode](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        { EndMouseAction(mode != 0); };
        return spec;
    };
    bind(CallbackGrab, grab(0));
    // "GrabAdd" only adds brigades to a selection of brigades, so it is offered only then.
    VX5InputCallbackSpec grabAdd = grab(1);
    // The filter has to be set before Bind is given the specification. The plain grab bound above
    // has no such filter.
    grabAdd.filter = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&, VX5WindowIteratorPhase)
    { return GrabAddCondition(); };
    bind(CallbackGrabAdd, grabAdd);
    const auto select = [this, &raised](uint32_t flags, bool takesPress)
    {
        VX5InputCallbackSpec spec = raised(1);
        // Only one highlighted group member of the player's own, not its group's dummy leader, is picked.
        spec.filter = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&, VX5WindowIteratorPhase)
        { return GroupMemberCondition(); };
        // Only the toggling action has a handler for the press, and it answers true without doing
        // anything else; the selection itself is made in onEnd for both actions.
        if (takesPress)
            spec.onBegin = [](const VX5InputCallbackBinding&, VX5InputCallbackSpec&) { return true; };
        spec.onEnd = [this, flags](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        {
            RequestRaise();
            SelectHighlighted(flags);
        };
        return spec;
    };
    bind(CallbackSelectGroupMember, select(2, false));
    bind(CallbackToggleSelectGroupMember, select(3, true));
}

// Returns true at once for a buffer that is already cached and leaves the flag alone. Otherwise it
// sets the flag, calls the maker only if the holder is empty, and caches the buffer. The flag is
// never cleared here, so one flag can cover several buffers.
template <class T, class Make>
bool RMEntityWorldScene::CacheBuffer(VX5ResourceHolder<T>& buffer, Make make, bool& made)
{
    if (buffer && buffer->IsCached())
        return true;
    made = true;
    if (!buffer)
        buffer = make();
    return buffer && buffer->Cache();
}

// Makes or caches again whatever is not ready, and can be called repeatedly, since ready buffers
// are passed over. The first failure returns false and leaves the later buffers untouched; a later
// call goes on from there.
bool RMEntityWorldScene::CacheResources()
{
    const VX5ProfilerScope section("RMEntityWorldScene::CacheResources", __LINE__);
    VX5ResourceManager* resources =
        GetApplication() != nullptr ? GetApplication()->GetResourceManager() : nullptr;
    if (resources == nullptr)
        return false;
    CacheGroundCover();
    bool made = false;
    // Returns a maker and not a buffer, so nothing is created unless CacheBuffer finds the holder
    // empty.
    const auto vertices = [resources](uint32_t count, const char* name)
    { return [=] { return resources->CreateDynamicVB(PositionColourTextureFVF, count, name); }; };
    if (!CacheBuffer(unitShadowDots, vertices(UnitShadowDotVertices, "Unit Shadow Dots"), made) ||
        !CacheBuffer(bloodDecal, vertices(BloodDecalVertices, "Blood Decal"), made) ||
        !CacheBuffer(
            buffIconBuffer, [=] { return resources->CreateDynamicVB(BuffIconBytes, "Buff Icons"); }, made) ||
        !CacheBuffer(brigadeOutlineVB, vertices(BrigadeOutlineVertices, "Brigade Outline VB"), made) ||
        !CacheBuffer(
            brigadeOutlineIB,
            [=] { return resources->CreateDynamicIB(BrigadeOutlineIndices, "Brigade Outline IB"); }, made) ||
        !CacheBuffer(
            missileVB,
            [=] { return resources->CreateDynamicVB(PositionNormalTextureFVF, RMMissileBatch::Capacity, "Missile VB"); },
            made) ||
        !CacheBuffer(
            missileIB, [=] { return resources->CreateDynamicIB(RMMissileBatch::Capacity, "Missile IB"); }, made))
        return false;
    // The ribbon has a flag of its own because its contents are written once and not on each draw.
    // If either of its two buffers had to be cached anew, both are filled again below.
    bool boundaryMade = false;
    if (!CacheBuffer(
            boundaryVB,
            [=] {
                return resources->CreateSharedVBChunkNoFVF(BoundaryVertexCapacity * sizeof(QuadVertex),
                                                           "Boundary VB");
            },
            boundaryMade) ||
        !CacheBuffer(
            boundaryIB, [=] { return resources->CreateSharedIBChunk(BoundaryIndexCapacity, "Boundary IB"); },
            boundaryMade))
        return false;
    if (boundaryMade)
        BuildBoundaryRibbon();
    return CacheSpriteIndices();
}

// Fills the index chunk that is shared by draws made of quads, DrawBuffs among them. A chunk that
// is still cached keeps its contents and is not written again.
bool RMEntityWorldScene::CacheSpriteIndices()
{
    if (spriteIndices && spriteIndices->IsCached())
        return true;
    if (!spriteIndices)
    {
        VX5ResourceManager* resources = GetApplication()->GetResourceManager();
        spriteIndices = resources->CreateSharedIBChunk(SpriteIndexCount, "Shared Sprite Index Buf");
    }
    if (!spriteIndices || !spriteIndices->Cache())
        return false;
    // Quad k is drawn as the triangles (4k, 4k+1, 4k+2) and (4k+1, 4k+3, 4k+2).
    static constexpr uint16_t Pattern[6] = {0, 1, 2, 1, 3, 2};
    // Quad 1 becomes 4, 5, 6, 5, 7, 6. The indices have 16 bits, so SpriteQuadCount must not
    // exceed 16384, whose last vertex is 65535.
    for (uint32_t quad = 0; quad < SpriteQuadCount; ++quad)
        for (uint32_t i = 0; i < 6; ++i)
            spriteIndexStaging[quad * 6 + i] = static_cast<uint16_t>(quad * 4 + Pattern[i]);
    void* data = nullptr;
    if (!spriteIndices->Lock(data) || data == nullptr)
        return false;
    std::memcpy(data, spriteIndexStaging.data(), sizeof(spriteIndexStaging));
    spriteIndices->Unlock();
    return true;
}

// Turns the game's boundary into a closed band of two triangles for each point. boundaryPointCount
// tells whether the buffers hold a valid ribbon: it is 0 when there is no boundary, when it is too
// large or when a lock fails.
void RMEntityWorldScene::BuildBoundaryRibbon()
{
    RMGame* game = GetGame();
    const VX5StaticPoly* boundary = game != nullptr ? game->GetLoadedBoundary() : nullptr;
    if (boundary == nullptr)
    {
        // A cleared boundary must not go on showing the last one drawn.
        boundaryPointCount = 0;
        return;
    }
    // Without both buffers cached there is nothing to write to. CacheResources calls this method
    // again once it has made them.
    if (!boundaryVB || !boundaryVB->IsCached() || !boundaryIB ||
        !boundaryIB->IsCached())
        return;
    const uint32_t n = boundary->GetCount();
    // Each point needs two vertices and six indices; a boundary of 100 points takes 200 and 600.
    if (2 * n > BoundaryVertexCapacity || 6 * n > BoundaryIndexCapacity)
    {
        // The old ribbon would show a boundary that no longer holds.
        if (boundaryPointCount != 0 || n != 0)
            VX5WriteLog(VX5FormatString(
                "Boundary of %u points is too large for the boundary buffers; not drawn.", n));
        boundaryPointCount = 0;
        return;
    }
    // Vertices 0 to n-1 lie on the boundary itself and n to 2n-1 are the same points moved
    // sideways, so point i and its partner are n apart.
    std::vector<QuadVertex> vertices(2 * n);
    std::vector<uint16_t> indices(6 * n);
    for (uint32_t i = 0; i < n; ++i)
    {
        const VX5Vector& point = *boundary->GetPoint(i);
        const VX5Vector& next = *boundary->GetPoint((i + 1) % n);
        // Adding n first keeps the unsigned value from wrapping below zero. With n = 4, point 0
        // has neighbours 1 and 3, and point 3 has 0 and 2. With n = 0 the loop does not run, so
        // there is no division by zero.
        const VX5Vector& previous = *boundary->GetPoint((i + n - 1) % n);
        const VX5Vector bisector = boundary->GetCornerDirection(i);
        // The turn at the corner chooses the sign: the partner moves against the corner direction
        // where the test finds a counter-clockwise turn, and along it otherwise.
        const float side =
            VX5IsCounterClockwise(next, previous, point) ? -BoundaryRibbonWidth : BoundaryRibbonWidth;
        // The map's y becomes the world's x and the map's x the world's z, with the height at 0.
        vertices[i] = QuadVertex{point.y, 0.0f, point.x, BoundaryColour, 0.0f, 0.0f};
        vertices[n + i] = QuadVertex{
            point.y + side * bisector.y, 0.0f, point.x + side * bisector.x, BoundaryColour, 0.0f, 0.0f};
        // The last point joins the first, which closes the band. With n = 4 and i = 3, j is 0 and
        // the triangles are (3, 7, 4) and (3, 4, 0).
        const uint32_t j = (i + 1) % n;
        const uint16_t triangles[6] = {static_cast<uint16_t>(i),     static_cast<uint16_t>(n + i),
                                       static_cast<uint16_t>(n + j), static_cast<uint16_t>(i),
                                       static_cast<uint16_t>(n + j), static_cast<uint16_t>(j)};
        std::memcpy(&indices[6 * i], triangles, sizeof(triangles));
    }
    // The count is 0 while the buffers are being written and is set only after both are filled. If
    // the second lock fails, new vertices beside old indices are therefore not taken for a ribbon.
    boundaryPointCount = 0;
    void* data = nullptr;
    if (!boundaryVB->Lock(data) || data == nullptr)
        return;
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(QuadVertex));
    boundaryVB->Unlock();
    if (!boundaryIB->Lock(data) || data == nullptr)
        return;
    std::memcpy(data, indices.data(), indices.size() * sizeof(uint16_t));
    boundaryIB->Unlock();
    boundaryPointCount = n;
}

// The counterpart of CacheTypeResources around a device loss: the base class goes first in both,
// and the debug font is told of the loss here and of the reset there.
void RMEntityWorldScene::ReleaseTypeResources()
{
    VX5EntityGUIScene::ReleaseTypeResources();
    if (debugFont != nullptr)
        debugFont->OnLostDevice();
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    // Every patch is marked dirty and queued, because CacheTypeResources clears the fog overlay
    // and only refreshed patches fill it again.
    for (auto& [id, patch] : game->GetWorldPatches())
    {
        game->MarkPatchDirty(patch.get());
        game->QueuePatchRefresh(patch.get());
    }
    ReleaseGroundCover();
}

void RMEntityWorldScene::CacheTypeResources()
{
    VX5EntityGUIScene::CacheTypeResources();
    if (debugFont != nullptr)
        debugFont->OnResetDevice();
    // The fog overlay's texels went with the device; it starts clear and is refilled patch by patch.
    if (RMGame* game = GetGame(); game != nullptr && game->GetVectorMap() != nullptr)
        game->GetVectorMap()->ClearOverlayTexture();
}

// Works from the outside in: the path ribbon, then the running game, then the scene's own
// resources and last those of the base class, whose result is returned.
uint32_t RMEntityWorldScene::ReleaseResources()
{
    if (pathRibbon != nullptr)
    {
        pathRibbon->Release();
        pathRibbon.reset();
    }
    // A scene of a definition shows the running game and clears it when it goes; one made by code
    // without a definition only lends its operations and leaves the game as it is.
    RMGame* game = GetGame();
    if (game != nullptr && dynamic_cast<const RMEntityWorldSceneType*>(GetType()) != nullptr)
    {
        game->ClearGame(true);
        // Undoes the SetCamera call of Initialize, so that the terrain engine does not hold on to
        // the game's camera after the scene has gone.
        if (VX5TerrainEngine* terrain = game->GetTerrainEngine())
            terrain->SetCamera(nullptr);
    }
    ReleaseDeviceResources();
    return VX5EntityGUIScene::ReleaseResources();
}

// Empties every holder and pointer the scene draws from. Draws that come later must find them
// empty and give up, as DrawBuffs does. A new resource member belongs in this list as well.
void RMEntityWorldScene::ReleaseDeviceResources()
{
    buffIconBuffer.Reset();
    unitShadowDots.Reset();
    bloodDecal.Reset();
    spriteIndices.Reset();
    brigadeOutlineVB.Reset();
    brigadeOutlineIB.Reset();
    boundaryVB.Reset();
    boundaryIB.Reset();
    // The count goes with the ribbon's buffers, since a count other than 0 promises that they are
    // filled.
    boundaryPointCount = 0;
    // The scene holds plain pointers to the shaders, so this only forgets them and destroys
    // nothing. The meshes below are owned, and resetting them destroys the entities.
    shaders.fill(nullptr);
    for (std::unique_ptr<VX5EntityBase>& mesh : sceneMeshes)
        mesh.reset();
    debugFont.reset();
    for (VX5ResourceHolder<VX5TextureResource>& texture : sceneTextures)
        texture.Reset();
    regionViewBuffer.Reset();
    missileVB.Reset();
    missileIB.Reset();
    waterBuffer.Reset();
    for (VX5ResourceHolder<VX5RenderTextureResource>& target : renderTargets)
        target.Reset();
}
