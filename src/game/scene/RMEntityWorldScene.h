// RMEntityWorldScene: the GUI scene under the root window that owns the 3-D view of the campaign world.
#pragma once

#include "game/scene/DrawFlag.h"
#include "game/scene/RMDebugLines.h"
#include "game/scene/RMMarkerRecordStore.h"
#include "game/scene/RMMissileBatch.h"
#include "game/scene/RMPathMesh.h"
#include "game/scene/RMRenderList.h"
#include "game/scene/RMWaterSurface.h"
#include "game/world/RMTooltipRecord.h"
#include "game/world/RMWorldObject.h"
#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/GUI/VX5TextFont.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Vector3D.h"
#include "vx5/Resources/VX5DynamicIBResource.h"
#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/Resources/VX5RenderTextureResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5SharedIBChunk.h"
#include "vx5/Resources/VX5SharedVBChunk.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/types/VX5QuadTree.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <span>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RMApp;
class RMBrigade;
class RMCmdObject;
class RMEntityBuff;
class RMEntityCommand;
class RMEntityWorldSceneType;
class RMGame;
struct RMGroundCoverInstance;
class RMQuestObjective;
class RMQuestTask;
class RMTradeRoute;
class VX5EntityBaseType;
class VX5EntityCommand;
class VX5EntityMesh;
class VX5Shader;
class VX5EntityTerrainPatch;
class VX5StaticPoly;
class VX5TextureResource;
class RMPathRegion;

/*
 The world scene shows the campaign world: it lies beneath every other scene of the root window
 (bottommost), owns the 3-D view's shader table, render lists, render targets, shared buffers,
 scene meshes and named input callbacks, and runs the world side of every frame's think. The
 game state itself (objects, terrain, clock, camera, vector map) belongs to the running game,
 which the scene reaches through its application.

 The shared buffers may vanish with the device at any time: CacheResources, run at the start of
 every think, makes or re-caches them and rewrites the sprite indices and the boundary ribbon
 whenever their buffers are new. ReleaseResources frees everything and clears every handle, so a
 second call frees nothing. Drawing never reports: a missing resource skips its step.

 The in-game scene derives from it and overrides the mouse, highlight, HUD and overlay
 operations. Main thread only.
*/
class RMEntityWorldScene : public VX5EntityGUIScene
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("WDSN");
    static constexpr uint32_t ShaderSlotCount = 50;
    static constexpr uint32_t SpriteQuadCount = 1333;
    static constexpr uint32_t SpriteIndexCount = 8000;
    static constexpr uint32_t QuadStagingVertexCount = 4000;
    // The boundary ribbon's chunks: 500 vertices of 24 bytes and 1000 indices.
    static constexpr uint32_t BoundaryVertexCapacity = 500;
    static constexpr uint32_t BoundaryIndexCapacity = 1000;
    static constexpr float BoundaryRibbonWidth = 50.0f;
    static constexpr uint32_t BoundaryColour = 0x0000FFFF;
    // The camera keeps moving by this frame time while the game is paused.
    static constexpr float PausedCameraFrameTime = 33.0f;
    static constexpr float WaveCyclesPerSecond = 0.2f;
    static constexpr float WaveAmplitude = 0.05f;

    // The overlay quad vertex: position, colour 0xAARRGGBB, one texture-coordinate pair.
    struct QuadVertex
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        uint32_t colour = 0;
        float u = 0.0f;
        float v = 0.0f;
    };
    // The map point under the cursor and when it was found.
    struct MouseMapCache
    {
        VX5Vector cursor;
        bool valid = false;
        VX5Vector mapPoint;
        float height = 0.0f;
        double timeStamp = 0.0;
        // The camera's view when the point was found: a moved camera finds it again.
        VX5Matrix view;
    };
    // The mouse action in progress: mode, press state and the press positions.
    struct MouseAction
    {
        // What a press starts: 0 selection, 1 moving the player's brigade under the pointer, 2 to 5
        // the left, right, back and front edge handles, 7 a corner handle (6 is not used).
        uint32_t mode = 0;
        // 0 idle, 1 pressed (armed for a drag box), 2 dragging.
        uint32_t dragState = 0;
        // The pointer at the press in scene units.
        VX5Vector start;
        VX5Vector end;
        // The map point under the pointer at the press.
        VX5Vector pressMap;
        // Written by the in-game scene's formation handling.
        VX5Vector dragOffset;
        VX5Vector formationDrag;
        float dragAmount = 0.0f;
        // The press came from "GrabAdd", whose button is held until the release.
        bool addHeld = false;
    };
    // Action modes.
    static constexpr uint32_t ActionSelect = 0;
    static constexpr uint32_t ActionMoveBrigade = 1;
    static constexpr uint32_t ActionResizeLeft = 2;
    static constexpr uint32_t ActionResizeRight = 3;
    static constexpr uint32_t ActionResizeBack = 4;
    static constexpr uint32_t ActionResizeFront = 5;
    static constexpr uint32_t ActionRotate = 7;
    // Press states.
    static constexpr uint32_t PressIdle = 0;
    static constexpr uint32_t PressArmed = 1;
    static constexpr uint32_t PressDragging = 2;
    // The GUI sound of a selection made by a click or a box.
    static constexpr int32_t SelectSound = 11;
    // The minimap picture's map area: its corner in pixels, its size, and its aspect.
    static constexpr float MiniMapAreaLeft = 242.145f;
    static constexpr float MiniMapAreaTop = 226.238f;
    static constexpr float MiniMapAreaWidth = 1296.7429f;
    static constexpr float MiniMapAreaHeight = 1098.45f;
    static constexpr float MiniMapAspect = 1.1805208f;
    static constexpr float MiniMapInverseAspect = 0.8470838f;
    static constexpr float MiniMapBoundsMargin = 20.0f;
    // The picking boxes: a unit's, a brigade's and a building's or city's on the strategy view,
    // and a city's in the drag box.
    static constexpr float UnitBoxHalfSize = 0.2f;
    static constexpr float UnitBoxHeight = 0.5f;
    static constexpr float StrategicBrigadeHalfSize = 1.6f;
    static constexpr float StrategicBoxHalfSize = 2.0f;
    static constexpr float CityBoxHalfSize = 0.5f;
    static constexpr float CityBoxBottom = 0.5f;
    static constexpr float CityBoxTop = 2.5f;

    // A scene made while a game runs binds the game's strategy camera to its inputs.
    explicit RMEntityWorldScene(RMEntityWorldSceneType* type);
    RMEntityWorldScene(const RMEntityWorldScene&) = delete;
    RMEntityWorldScene& operator=(const RMEntityWorldScene&) = delete;
    // The strategy camera forgets the scene; then ReleaseResources, the callbacks (last bound
    // first) and the lists.
    ~RMEntityWorldScene() override;

    // The camera's picking, over the running game's render camera and terrain; without them the
    // answers are the fallbacks each names.
    // The map point where the render camera's ray through the view point meets the plane at
    // that height; the point below the camera when the ray does not point down; (0, 0) without
    // a camera.
    VX5Vector ScreenToGround(const VX5Vector& view, float height) const;
    // The terrain under the render camera's ray through the view point, as (map x, map y,
    // height); false without camera or terrain, or for a ray that never comes down.
    bool ScreenToTerrain(const VX5Vector& view, VX5Vector3D& hit) const;
    // The map point of the terrain under the middle of the screen's bottom edge; (0, 0) when
    // there is none.
    VX5Vector GetScreenBottomMapPos() const;
    // The world point where the sound listener stands: ahead of the render camera at its height.
    VX5Vector3D GetListenerPoint() const;

    // What the camera sees and where the mouse points.
    // The split of the scene's view between 3-D and strategy listing, and the near square.
    static constexpr float StrategyListingBlend = 0.5f;
    static constexpr float StrategyListingZoomLimit = 220.0f;
    static constexpr float NearHalfSize = 30.0f;
    static constexpr float ShadowPlaneReach = 20.0f;
    static constexpr float MouseHeightFloor = 0.11f;
    static constexpr uint32_t TradeRouteCapacity = 256;
    static constexpr uint32_t PathRegionCapacity = 500;
    // The four planes seen from above: 0 near, 1 far, 2 and 3 the sides; inside where
    // a·u + b·v + c is not below -margin.
    using ViewPlanes = std::array<RMWorldObject::Plane2D, 4>;
    // The ground polygon of the view: the rays through (-1, top), (1, top), (1, -1), (-1, -1)
    // meet y = 0 (far edge first); grown outward by grow when above 0. Null without a camera.
    std::unique_ptr<VX5StaticPoly> GetViewPolygon(float top, float grow) const;
    // Recomputes the four view planes from the render camera; unchanged without one.
    void UpdateViewPlanes();
    const ViewPlanes& GetViewPlanes() const { return viewPlanes; }
    bool IsPointInView(const VX5Vector& point, float margin) const;
    // The frame's visible lists: view planes, trade routes of the visible patches, the object
    // registers' visible and near lists. Never raises for a full list: it logs.
    void MakeVisibleLists(float frameTime);
    // The objective under the cursor in the last highlight pass, or null; its pillar is drawn tinted.
    const RMQuestObjective* GetHighlightedObjective() const { return highlightedObjective; }
    // The frame's check of the cached draw buffers against what is in view: more "Patch" vertex
    // chunks than twice the visible terrain patches, or more "Trade Route" chunks than visible
    // routes, means buffers are kept past their use. A diagnostic, never an error of the frame: each
    // mismatch is logged when it begins, once until the counts agree again.
    void CheckDrawBuffers();
    // Gives a visible terrain patch its vertex data, when it has none yet, and its device
    // objects for the terrain shaders in use (the terrain, its shadow map with "ShadowMap", its
    // reflection with "TerrainReflections"); the terrain draws only patches cached this way.
    void CachePatchStreams(VX5EntityTerrainPatch& patch) const;
    // The game's scene region tree (filled with every path region when empty) queried over the
    // view into the path regions in view.
    void ListPathRegionsInView(RMGame& game, const VX5QuadTreeRect& view);
    // Has every object of this frame's visible lists file its render objects.
    void GetRenderObjects();
    // The trade routes listed this frame.
    uint32_t GetVisibleTradeRouteCount() const { return tradeRouteCounts[tradeRouteBuffers[0]]; }
    RMTradeRoute* GetVisibleTradeRoute(uint32_t index) const;
    const std::vector<RMBrigade*>& GetVisibleBrigades() const { return visibleBrigades; }
    // The path regions listed in view this frame, in the tree's query order.
    std::span<RMPathRegion* const> GetPathRegionsInView() const
    {
        return {pathRegionsInView.data(), pathRegionsInViewCount};
    }
    // Lists a brigade that became visible between listings (a new rout brigade) at once.
    void AddVisibleBrigade(RMBrigade* brigade);
    // The view id the registers list with this frame: 1 for the 3-D view, 2 for the strategy
    // view while the camera is low enough, else 0.
    uint32_t GetListingViewId() const;

    // Files a render object in the list of the slot with the slot's current shader; a null b
    // files nothing. Unit slots (0 to 3 and 5) group by unit pose, the others by key2 and key1.
    void AddRenderObject(uint32_t slot, uintptr_t key1, uintptr_t key2, RenderCallback callback, void* a,
                         VX5EntityMesh* b, const RenderRecord& c, uint32_t passMask);
    // Empties all fifty lists and the marker records (the in-game scene's think does, before the
    // world's think).
    void ClearRenderLists();
    const RenderList& GetRenderList(uint32_t slot) const { return renderLists[slot]; }
    // The records of the content markers filed this frame; their render objects carry references
    // to them, so the store empties with the lists.
    RMMarkerRecordStore& GetMarkerRecords() { return markerRecords; }
    const RMMarkerRecordStore& GetMarkerRecords() const { return markerRecords; }
    // The game-wide meshes of the cities: the wall scaffolds "WallScaffold_1A" and
    // "WallScaffold_1B" shown while walls are worked, and the plain and walled miniatures of the
    // rules' "cityminiature" and "walledcityminiature". The cities make them on first need; the
    // scene keeps them.
    enum HoldingMesh : uint32_t
    {
        WallScaffoldA,
        WallScaffoldB,
        CityMiniature,
        WalledCityMiniature,
        HoldingMeshCount,
    };
    std::array<std::unique_ptr<VX5EntityBase>, HoldingMeshCount>& AccessHoldingMeshes() { return holdingMeshes; }
    static bool IsUnitSlot(uint32_t slot);
    // How the unit slots read a unit's pose (tests give their own).
    void SetUnitPoseReader(RenderUnitPoseReader reader) { unitPoseReader = reader; }
    // The pose of an RMEntityUnit: its type, mode, current and next action and state time.
    static RenderUnitPose ReadUnitPose(const void* unit);
    // Units (RMEntityWorldSceneUnits.cpp): the draw counters back to 0, the unit textures and the
    // map blend handed to unit drawing, then the in-view flag of every unit that no brigade holds
    // (a brigade files its own units), and for each such unit in view with a mode its level of
    // detail and its render objects: slot 0 within "UnitShaderLODDist" of the camera, else slot 1
    // (refraction mask below height 0.11), its low mesh in slot 5.
    void FileUnitRenderObjects();
    // The render callback of a unit's mesh: a is the RMEntityUnit, drawn with the pass's shader.
    static void DrawUnitRenderObject(void* unit, VX5EntityMesh* mesh, VX5Shader* shader, const RenderRecord& record);

    // The cached map point under the cursor (u, v) and, when asked, its height.
    void GetMouseMapPos(VX5Vector& point, float* height = nullptr) const;
    // Game seconds since the mouse point was found.
    float GetMouseMapPosAge() const;
    // Where the ray through the screen centre meets y = 0; (0, 0) without a camera.
    VX5Vector GetScreenCentreMapPos() const;
    // The ground distance between the rays through (-1, y) and (1, y) at that height.
    float GetScreenRowWidth(float height, float y) const;
    // Whether the point lies within fraction of the screen's ground width of the mouse point.
    bool IsNearMouse(const VX5Vector& point, float fraction) const;
    void GetViewFocusPoint(VX5Vector3D& out) const { out = GetListenerPoint(); }
    // The condition of the "GrabAdd" binding: the mouse is over the world, and the first
    // selected and the first highlighted object, where there are any, are brigades.
    bool GrabAddCondition() const;
    // The condition of the two group-member bindings: exactly one object is highlighted, and it is
    // a brigade of a group (a live link of layer 0) that the player's faction owns and that is not
    // the group's dummy leader.
    bool GroupMemberCondition() const;

    // The minimap, the compass strip and the season wheel of the HUD (RMEntityWorldSceneHud.cpp).
    // The map rectangle (umin, vmin, umax, vmax) the minimap shows: the map bounds grown by 20,
    // then widened or heightened to the minimap picture's aspect.
    void GetMiniMapArea(float out[4]) const;
    // The minimap area as a rectangle of the minimap texture (left, top, right, bottom): its
    // first corner through MiniMapPixelsToMap, its extent scaled the same way.
    void ViewRectToMiniMap(float out[4]) const;
    // A point of the minimap picture in map-area widths (x 0 to 1, y 0 to 0.8470838).
    static VX5Vector MiniMapPixelsToMap(float x, float y);
    // Aims the camera at the minimap point under the cursor, keeping zoom and heading: at once
    // when instant, else by an animated jump. Nothing without "Items" and its "MiniMap" element.
    void MiniMapJump(bool instant);
    // Turns the season wheel with the season and scrolls the compass strip with the heading;
    // each element is skipped when missing (or, for the strip, not a sprite with its resource).
    void UpdateCompassAndSeason();
    // The compass strip's texture offset u for the camera's view direction (x and z used).
    static float CompassOffset(const VX5Vector3D& viewDirection);

    // Window operations.
    void Think(float frameTime) override;
    // False without a game, a screen resource or a terrain engine, or when the scene's own
    // initialisation fails.
    uint32_t Initialize() override;
    // Device lost: the game's patches are queued for the fog overlay and every object register
    // lists its objects anew.
    void ReleaseTypeResources() override;
    void CacheTypeResources() override;
    void DrawTextures() override;
    // Frees every resource of the scene and clears the running game; 1.
    uint32_t ReleaseResources() override;
    void DrawScreen() override;

    // The scene's own operations, which the in-game scene overrides.
    // A press of the selection button: the press state goes back to 0; over the world the press
    // positions are kept, mode 0 arms a drag box and modes 2 to 5 bring the cursor to the middle
    // of the screen. The argument ("GrabAdd") is not used here.
    virtual void BeginMouseAction(uint32_t add);
    // Its release: the drag window goes; over the world a click, or the end of a drag box,
    // selects what is highlighted (add for "GrabAdd"); otherwise modes 2 to 5 put the cursor back
    // where the press began. The press state is left as it is.
    virtual void EndMouseAction(bool add);
    // "CenterCameraSelect" (code 83) jumps the camera to the first selected object, keeping its
    // zoom and angle: 1, with or without a selection; 0 for any other command or none.
    virtual int32_t RunSceneCommand(RMEntityCommand* command);
    // Shows the HUD panels by the shown flags (bit 0 refreshed from enabled AND wanted) and
    // stretches the frame strips to the scene's width. A panel window the layout lacks is skipped.
    virtual void UpdateGUI();
    virtual void UpdateMiniMap() {}
    // Rebuilds the game's hover list from what lies under the pointer, or from the drag box
    // (RMEntityWorldSceneHighlight.cpp).
    virtual void DoHighlight();
    // Selects the hover list: bit 0 of the flags adds, bit 1 takes single group members; sound 11
    // when something was highlighted.
    virtual void SelectHighlighted(uint32_t flags);
    virtual void UpdateTooltip() {}
    // Chooses what a press would start from what lies under the pointer (run while no press is in
    // progress).
    virtual void UpdateActionMode();
    // A camera action's cursor wins, over the HUD too; else "Normal", answering false only over
    // the world.
    virtual bool UpdateCursor();
    // The debug overlays of the draw flags, only at blend 0 with a running game; the in-game scene
    // calls it first from its own (RMEntityWorldSceneDebugOverlays.cpp).
    virtual void DrawDebugOverlays();
    // What is painted on the ground (RMEntityWorldSceneGroundMarks.cpp): into the overlay target
    // (strategy false) the water roads and, below blend 0.25, the selection marks and the
    // boundary ribbon; on the strategy map (strategy true) the squares under the selection above
    // blend 0.75.
    virtual void DrawTerrainOverlay(bool strategy);
    // The blood decals of the visible terrain patches into the decals target, coloured by their age
    // (RMEntityWorldSceneBloodDecals.cpp); dead entries of the lists walked are dropped.
    virtual void DrawBloodDecals();

    // Opens the title menu over the world, as wide as the scene's aspect and modal, under the root
    // window; raises what the entity manager raises when the title scene is not defined.
    void OpenTitleScene();
    // Marks every direct child that is a message box for destruction.
    void CloseMessageBoxes();
    // Shows or hides "DragWindow" of the "Items" child; nothing when either is missing.
    void ShowDragWindow(bool show);
    // The "Console" binding: closes the console that is a direct child of the root window, or
    // opens one; nothing without a running game.
    void ToggleConsole();
    // Makes or re-caches the shared buffers, rewriting the sprite indices and the boundary ribbon
    // when their buffers are new; false at the first buffer that cannot be made.
    bool CacheResources();
    // Writes the play-area boundary ribbon into the boundary chunks; a boundary too large for
    // them leaves an empty ribbon and logs its point count.
    void BuildBoundaryRibbon();
    // The in-game scene's one missile step of a frame (RMEntityWorldSceneMissiles.cpp): every
    // missile of the game's list thinks the frame's game days in list order, and a finished one
    // goes with its entry. A missile that fails is logged and taken out; the others fly on.
    void AdvanceMissiles();
    // The season position of the terrain for a game day: a quarter of a year per season, position
    // 0 an eighth of a year after day 0.
    static float SeasonPosition(float day, float daysInYear);

    // Drawing the world: the render-to-texture passes, the screen pass and the object lists. A
    // missing display, device, target or shader, or a shader whose method cannot be selected,
    // skips only the draw concerned.
    // The full-screen plane with the shader, all passes, "ViewProjMat" the scaling (2 scale, 2
    // scale, 1, 1) during the draw and restored afterwards.
    void DrawScreenPlane(VX5Shader* shader, float scale);
    // Unit list slot (0 to 3) with its shader; its profiler note names the shader and the count.
    // Under "unitforces" the brigades listed for the 3-D view and the units drawn get their debug
    // labels (RMEntityWorldSceneUnitLabels.h), else under "audiounits" the units their sound
    // texts: at most UnitLabelCapacity a call, drawn white with the debug font after the list.
    void DrawUnits(uint32_t slot);
    // Unit list 5 into the shadow map the light matrices of DrawTextures are set for.
    void DrawUnitShadowMap();
    // The slot's list with its shader and the lights that slot takes; a pass mask other than 0
    // draws only the objects whose mask shares a bit with it. The note counts the objects drawn.
    void DrawCities(uint32_t slot, uint32_t passMask);
    // Every drawable missile of the running game, in one indexed draw per pass of the shader.
    void DrawMissiles(VX5Shader* shader);
    // Uploads the batch into the missile buffers and draws it with the shader; nothing for an
    // empty batch. A failed lock leaves that buffer as it was and the draw goes ahead.
    void DrawMissileBatch(const RMMissileBatch& batch, VX5Shader* shader);
    // The sun direction shadows are cast along: the terrain's light with its elevation tripled and
    // held to 35 to 85 degrees; straight up without a terrain.
    VX5Vector3D GetShadowLightDirection() const;
    // The light view and orthographic projection of the shadow map over the ground the camera
    // sees; false without a camera.
    bool GetShadowLightMatrices(const VX5Vector3D& sunDirection, VX5Matrix& view, VX5Matrix& projection) const;
    // The clip-space planes of the reflection (water level, facing up, through the mirrored view)
    // and of the refraction (just above the water, facing down).
    static VX5Vector4 ClipSpacePlane(const VX5Vector4& plane, const VX5Matrix& view, const VX5Matrix& projection);
    // Ground cover, crops and water (RMEntityWorldSceneGroundCover.cpp). Ground cover fades out as
    // the strategy map blends in (alpha x (1 - 2 blend)).
    // The visible patches of every type's current list, each level range cross-faded by camera
    // distance; a null shader takes each type's own slot (10 trees, 12 crops, else 9). Pass flags:
    // 1 only patches drawn in reflections, 2 only those in refractions, 4 only shadow casters.
    void DrawGroundCover2(VX5Shader* shader, uint32_t passFlags);
    // The crop fields of the visible farms with the "cropsdense" type, ripening and harvested over
    // the year; nothing without that type.
    void DrawCrops(VX5Shader* shader);
    // The water of the visible regions, nearest to the camera's focus first, in one draw within the
    // water buffer's 20000 vertices.
    void DrawWater();
    // The water vertices of the region that the water buffer takes: its records, whole triangles only.
    static uint32_t WaterVertexCount(const RMPathRegion& region);
    // Every ground-cover type's patch meshes, built once (from the user's cache when it has them)
    // and cached with slot 9; a type whose patches cannot be built is reported and not drawn.
    void CacheGroundCover();
    void ReleaseGroundCover();
    // The ground-cover list of the type (0 to 31) in the buffer (0 or 1).
    std::vector<RMGroundCoverInstance*>& GroundCoverList(uint32_t type, uint32_t buffer)
    {
        return groundCoverLists[buffer * GroundCoverTypeLimit + type];
    }
    static constexpr uint32_t GroundCoverTypeLimit = 32;
    // Particles and buff icons (RMEntityWorldSceneParticles.cpp).
    // The particle types whose strategy-map flag equals strategy, each with its own shader in all
    // passes, under Diffuse = the terrain's light vector of kind 2 and Ambient = that of kind 1.
    void DrawParticles(bool strategy);
    // How the buff icons face and fade at a blend: R across the heading and U up, alpha
    // 1 - 4 x blend below 0.25; above 0.75 alpha 4 (blend - 0.75) x the miniature factor with R
    // and U five times as long; the size factor clamp(zoom / 35, 0.6, 1.5).
    struct BuffIconFrame
    {
        VX5Vector3D right;
        VX5Vector3D up;
        float alpha = 1.0f;
        float scale = 1.0f;
    };
    static BuffIconFrame ChooseBuffIconFrame(const VX5Vector& heading, float blend, float miniature, float zoom);
    // The icons of the frame's buff entries with an icon alpha above 0 into g_quadVertexStaging,
    // each centred h x s x 0.4 x k along R; answers the quads written, at most BuffIconLimit.
    uint32_t FillBuffIcons(const BuffIconFrame& frame) const;
    static constexpr uint32_t BuffIconLimit = 500;
    // The icons as one batch through "Buff Icons" and the shared sprite indices with shader slot
    // 46: one indexed draw a pass. Nothing without the device, a buffer or the shader, nor for no
    // icons; a failed lock draws nothing that frame.
    void DrawBuffs();
    // The background plane, the map plane, the vector map from blend 0.5, the detail plane and,
    // while the miniatures show, the strategy selection and the miniatures of slots 23 to 25.
    void DrawStrategyMap();
    // The lines of the visible trade routes whose water-route flag differs from the filter, with
    // shader slot 47: 1 when it could draw (device, sprite indices and roads shader present), else 0.
    uint32_t DrawRoads(bool waterRouteFilter);
    // The ribbons of the player's selected trade routes, with the path line shader (slot 48).
    void DrawSelectedRouteRibbons();

    // The strategy map blend (RMEntityWorldSceneStrategyBlend.cpp).
    // The blend follows the zoom distance: 0 below 35, 1 above 60, else towards
    // clamp((zoom - 45) / 15, 0, 1); the miniature factor 1 below 160, 0 above 220, else towards
    // 1 - clamp((zoom - 190) / 30, 0, 1); both move at max(2 |target - value|, 0.2) a second.
    void UpdateBlendFactors();
    // One step of value towards target over seconds, never past it.
    static float StepTowards(float value, float target, float seconds);
    // Keeps the map planes over the ground the camera sees and their textures and offsets in step
    // with the vector map; nothing without both planes and the vector map.
    void UpdateStrategyBackground();
    // Makes the two map planes from their definitions ("objectmesh" types "mapplane" and
    // "mapbgplane"); a definition the game lacks leaves its plane empty, with a log line.
    void CreateMapPlanes();
    VX5EntityMesh* GetMapPlane() const;
    VX5EntityMesh* GetMapBackgroundPlane() const;

    // The ground marks (RMEntityWorldSceneGroundMarks.cpp).
    // A rectangle of the highlight atlas, (uA, vA) to (uB, vB).
    struct AtlasRect
    {
        float uA;
        float uB;
        float vA;
        float vB;
    };
    // The atlas rectangles the marks use, by their number (R3 and R6 are not used).
    static const std::array<AtlasRect, 10> HighlightAtlas;
    // The overlay holds this many quads a frame.
    static constexpr uint32_t OverlayQuadCapacity = 1000;
    // Four quads, the quadrants of a square of half size s about centre (u, v) turned by angle,
    // at out (16 vertices); answers 4.
    static uint32_t WriteRotatedQuads(QuadVertex* out, const VX5Vector& centre, float s, const VX5Colour& colour,
                                      const AtlasRect& rect, float angle);
    // One quad of half size s about the point with the rectangle's corners: (u + s, v - s),
    // (u + s, v + s), (u - s, v - s), (u - s, v + s).
    static void WriteSquare(QuadVertex* out, const VX5Vector& centre, float s, uint32_t colour, const AtlasRect& rect);
    // The selection marks, the unit dots and the range rings into the overlay.
    void DrawSelectionOverlay();
    // The frame of the one selected brigade of the player's after the n quads written: brackets
    // at its front and back and, for a box formation of more than one unit, the four handles, each
    // white while its mouse action runs; answers the quads written in all (never past capacity).
    uint32_t WriteBrigadeFrame(RMBrigade& brigade, uint32_t n, uint32_t capacity);
    // The range rings after the n quads written, the ring phase turning them: enemy forts' and
    // cities' catapult rings, own shrines' buff rings, farms' and own forts' and cities' supply
    // rings, missile brigades' ranges, each fading in and out by its show test; answers the quads
    // written in all, never letting a ring reach capacity.
    uint32_t WriteRangeRings(uint32_t n, uint32_t capacity);
    // The squares under the selected objects and their containers on the strategy map.
    void DrawStrategySelection();
    // The play-area boundary ribbon with the counts it was built with.
    void DrawBoundaryRibbon();
    // Draws quads of the staging buffer through the buffer in batches it can hold, with the
    // shader, all passes; nothing for none, a failed lock draws nothing more.
    void DrawQuadBatch(uint32_t quads, VX5DynamicVBResource* buffer, VX5Shader* shader);
    // The ring phase of the range rings: one turn every 120 seconds of running time.
    static float RingPhase(double runSeconds);
    // The blood decal colour at age days: red 1 - age over the first day, green min(1, 8 - age),
    // blue and alpha 0; packed 0xAARRGGBB.
    static uint32_t BloodDecalColour(float age);

    uint32_t GetDrawFlags() const { return drawFlags; }
    void SetDrawFlags(uint32_t flags) { drawFlags = flags; }
    float GetStrategyMapBlend() const { return strategyMapBlend; }
    // The mouse action in progress; the command preview reads it and adds to its resize amount.
    MouseAction& GetMouseAction() { return mouseAction; }
    const MouseAction& GetMouseAction() const { return mouseAction; }
    void SetStrategyMapBlend(float blend) { strategyMapBlend = blend; }
    float GetMiniatureFactor() const { return miniatureFactor; }
    // An icon to draw over an object this frame: the buff, the world point over the object, its
    // slot (0 centred, one icon's width per step) and its spacing. An object's buff may go before
    // the frame is drawn (a brigade that routes later in the update drops its status buffs), so a
    // request of an object also names the object and the buff's kind, and the drawing asks the
    // object again.
    struct BuffIconRequest
    {
        RMEntityBuff* buff = nullptr;
        VX5Vector3D position;
        float slot = 0.0f;
        float spacing = 1.0f;
        bool ofObject = false;
        VX5PtrListIterTypes::tracked_iterator<RMCmdObject> object;
        uint32_t kind = 0;
    };
    // The request's buff as it stands now: its object's buff of its kind (null when the object or
    // that buff is gone), or the buff itself for a request of no object.
    static RMEntityBuff* CurrentBuffOf(const BuffIconRequest& request);
    // The frame's buff icons, in the order queued; the in-game scene empties them each frame.
    void QueueBuffIcon(const BuffIconRequest& request) { buffIcons.push_back(request); }
    const std::vector<BuffIconRequest>& GetBuffIcons() const { return buffIcons; }
    void ClearBuffIcons() { buffIcons.clear(); }
    // Whether the strategy map shows where every brigade that may be shown is marching, not only
    // the selected ones (off unless set).
    bool IsShowingTargets() const { return showTargets; }
    void SetShowingTargets(bool show) { showTargets = show; }
    float GetFogBlend() const { return fogBlend; }
    void SetFogBlend(float blend) { fogBlend = blend; }
    bool IsMouseOverWorld() const { return mouseOverWorld; }
    float GetWavePhase() const { return wavePhase; }
    float GetWaveOffset() const { return waveOffset; }
    uint32_t GetPanelsShown() const { return panelsShown; }
    uint32_t GetPanelsEnabled() const { return panelsEnabled; }
    uint32_t GetPanelsWanted() const { return panelsWanted; }
    const std::array<uint32_t, 2>& GetTradeRouteBuffers() const { return tradeRouteBuffers; }
    const std::vector<VX5EntityBaseType*>& GetParticleTypes() const { return particleTypes; }
    // Lists the entity manager's particle types (the splinters among them), which the scene
    // updates and draws. Initialize lists them; a scene that steps the game without a display
    // lists them itself.
    void CollectParticleTypes();
    std::array<RenderList, ShaderSlotCount>& GetRenderLists() { return renderLists; }
    VX5Shader* GetShader(uint32_t slot) const { return slot < ShaderSlotCount ? shaders[slot] : nullptr; }
    // The number of boundary points the ribbon holds (0: no ribbon).
    uint32_t GetBoundaryPointCount() const { return boundaryPointCount; }
    const VX5InputCallbackHandle& GetCallbackHandle(uint32_t index) const { return callbacks[index]; }
    // The render targets.
    enum Target : uint32_t
    {
        TargetShadowMap,
        TargetBlurA,
        TargetBlurB,
        TargetReflection,
        TargetRefraction,
        TargetOverlayA,
        TargetOverlayB,
        TargetCount,
    };
    VX5RenderTextureResource* GetRenderTarget(Target target) const { return renderTargets[target].Get(); }
    // The scene's path ribbon, which the in-game scene builds; made on first use.
    RMPathMesh& GetPathRibbon();
    bool HasPathRibbon() const { return pathRibbon != nullptr; }

    VX5DynamicVBResource* GetUnitShadowDots() const { return unitShadowDots.Get(); }
    VX5DynamicVBResource* GetBloodDecalBuffer() const { return bloodDecal.Get(); }
    VX5DynamicVBResource* GetBuffIconBuffer() const { return buffIconBuffer.Get(); }
    VX5DynamicVBResource* GetBrigadeOutlineVB() const { return brigadeOutlineVB.Get(); }
    VX5DynamicIBResource* GetBrigadeOutlineIB() const { return brigadeOutlineIB.Get(); }
    VX5SharedVBChunk* GetBoundaryVB() const { return boundaryVB.Get(); }
    VX5SharedIBChunk* GetBoundaryIB() const { return boundaryIB.Get(); }
    VX5SharedIBChunk* GetSpriteIndexBuffer() const { return spriteIndices.Get(); }

    // The input callbacks; they are let go from the last to the first.
    enum Callback : uint32_t
    {
        CallbackConsole,
        CallbackGrab,
        CallbackGrabAdd,
        CallbackSelectGroupMember,
        CallbackToggleSelectGroupMember,
        CallbackMinimapJump,
        CallbackMinimapJumpInstant,
        CallbackCount,
    };
    static constexpr const char* CallbackNames[CallbackCount] = {
        "Console",           "Grab", "GrabAdd", "SelectGroupMember", "ToggleSelectGroupMember", "MinimapJump",
        "MinimapJumpInstant"};

protected:
    // A scene made by code, of the plain scene type, for the in-game scene made without a loaded
    // definition.
    explicit RMEntityWorldScene(VX5App* application);
    RMApp* GetApp() const;
    RMGame* GetGame() const;
    // The camera's step of the frame (frame time in milliseconds): the game's strategy camera
    // moves the render camera.
    virtual void ThinkCamera(float frameTime);
    // Steps of the frame that later parts of the view fill in.
    // Finds the map point under the cursor again when the cursor or the camera moved.
    void CacheMouseMapPos();
    // Under the debug switch, or controlled by the player faction.
    bool IsPlayerControlled(const RMCmdObject& object) const;

private:
    // The two halves of DoHighlight: the one object under the pointer, and the drag box.
    void HoverHighlight();
    // The objectives' marker pillars in view, past the prelude, on the strategy map and below the
    // listing zoom limit: every objective's visible flag is worked out again and each visible one
    // queues its pillar. A pillar is in view at its position or at its shadow's.
    void ListObjectiveMarkers(const VX5Vector& shadowOffset);
    // Of the visible pillars, the nearest one under the cursor becomes the highlighted objective
    // when it is nearer than depth (which it then takes), and the hovered objects are cleared.
    void HighlightObjectiveMarker(const VX5Vector& cursor, const VX5Vector& forward, const VX5Vector& side,
                                  float& depth);
    // The game's seven marker meshes, made from its marker specifications into its empty slots
    // once for the scene (a specification the entity manager cannot make is logged and left null).
    void MakeMarkerMeshes();
    void DragSelect();
    // Bottommost, and the running game's strategy camera bound to the scene's inputs.
    void BindStrategyCamera();
    // The mouse-over-world test of the frame at the cursor (view units).
    bool FindMouseOverWorld(const VX5Vector& cursor, VX5EntityGUIWindow* items);
    void BindCallbacks(VX5EntityGUIWindow* items);
    // The HUD's "MiniMap" element among the items draws the vector map's fog overlay as "TexFog".
    void SetMiniMapFog(VX5EntityGUIWindow* items);
    // The shader table and the scene textures in their load order (the unit textures before slot
    // 38, the missile texture after it), then every pass of every shader once. A missing shader
    // file raises the shader manager's error naming it; a texture that cannot be read is logged
    // with the resource manager's error and left empty, and the draws that use it go without it.
    void LoadShaders();
    // The shadow plane, the screen-sized plane of the blurs and the shadow overlay, from its
    // definition ("primitivemesh", "shadowplane"); left empty, with a log line, when the game has
    // no such definition.
    void CreateShadowPlane();
    // The shadow, water and overlay targets the settings ask for; raises the settings' errors.
    void CreateRenderTargets();
    // A shared buffer by the common rule: made when missing, then it must cache; made reports
    // whether it had to be made or cached.
    template <class T, class Make> bool CacheBuffer(VX5ResourceHolder<T>& buffer, Make make, bool& made);
    bool CacheSpriteIndices();
    void ReleaseDeviceResources();

    // The brigades of the frame (RMEntityWorldSceneBrigades.cpp). Lists every brigade of the game
    // that the frame shows: in the 3-D view a brigade with a unit in view (its units made first
    // when it stands near the view; a dummy has none), on the strategy map one whose centre is in
    // view; brigades held by a container, removed, or undiscovered under fog are not listed.
    // Tells each brigade whose listing or near state changed, as the registers do.
    void ListVisibleBrigades();
    // Makes the units of a brigade near the view, lists the brigade at level 1 when one of its
    // units is in view and sets each unit's in-view flag: a unit out of the world, or faded out in
    // fog while fog shows, is not in view.
    void ListBrigadeUnits(RMBrigade& brigade);
    bool IsBrigadeOnStrategyMap(const RMBrigade& brigade) const;
    // Leaves out the listed brigades that went since the listing.
    void DropGoneBrigades();

protected:
    // The scene's state, which the parts of the view and the in-game scene share.
    uint32_t drawFlags = DrawDefault;
    float strategyMapBlend = 0.0f;
    float miniatureFactor = 1.0f;
    bool showTargets = false;
    float fogBlend = 1.0f;
    MouseMapCache mouseMap;
    bool mouseOverWorld = false;
    MouseAction mouseAction;
    ViewPlanes viewPlanes{};
    float wavePhase = 0.0f;
    float waveOffset = 0.0f;
    VX5ResourceHolder<VX5DynamicVBResource> unitShadowDots;
    VX5ResourceHolder<VX5DynamicVBResource> bloodDecal;
    VX5ResourceHolder<VX5DynamicVBResource> buffIconBuffer;
    VX5ResourceHolder<VX5SharedIBChunk> spriteIndices;
    VX5ResourceHolder<VX5DynamicVBResource> brigadeOutlineVB;
    VX5ResourceHolder<VX5DynamicIBResource> brigadeOutlineIB;
    std::vector<QuadVertex> QuadStagingBuffer;
    std::array<uint16_t, SpriteIndexCount> spriteIndexStaging{};
    std::array<VX5Shader*, ShaderSlotCount> shaders{};
    std::array<RenderList, ShaderSlotCount> renderLists;
    RMMarkerRecordStore markerRecords;
    RenderUnitPoseReader unitPoseReader = &RMEntityWorldScene::ReadUnitPose;
    // Five unit textures (shields, shield bumps, sails, sail bumps, faces) and the missile texture.
    static constexpr size_t FaceTextureIndex = 4;
    static constexpr size_t MissileTextureIndex = 5;
    std::array<VX5ResourceHolder<VX5TextureResource>, 6> sceneTextures;
    VX5ResourceHolder<VX5DynamicVBResource> missileVB;
    VX5ResourceHolder<VX5DynamicIBResource> missileIB;
    // Shadow map, two blur targets, reflection, refraction and two overlay targets.
    std::array<VX5ResourceHolder<VX5RenderTextureResource>, TargetCount> renderTargets;
    // Shadow plane, map plane, map background plane and building decal plane.
    std::array<std::unique_ptr<VX5EntityBase>, 4> sceneMeshes;
    std::array<std::unique_ptr<VX5EntityBase>, HoldingMeshCount> holdingMeshes;
    VX5ResourceHolder<VX5DynamicVBResource> regionViewBuffer;
    VX5ResourceHolder<VX5SharedVBChunk> boundaryVB;
    VX5ResourceHolder<VX5SharedIBChunk> boundaryIB;
    uint32_t boundaryPointCount = 0;
    uint32_t groundCoverBuffer = 0;
    std::array<std::vector<RMGroundCoverInstance*>, 64> groundCoverLists;
    // The path regions whose loose-tree node touches the view, listed each frame below the full map.
    uint32_t pathRegionsInViewCount = 0;
    std::array<RMPathRegion*, PathRegionCapacity> pathRegionsInView{};
    VX5ResourceHolder<VX5DynamicVBResource> waterBuffer;
    // The staging of the water buffer, filled from the path regions in view.
    std::vector<RMWaterVertex> waterStaging;
    std::vector<RMBrigade*> visibleBrigades;
    // The same brigades by their game-list links, which tell when one of them went since the listing.
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMCmdObject>> visibleBrigadeLinks;
    std::array<uint32_t, 2> tradeRouteBuffers{0, 1};
    std::array<uint32_t, 2> tradeRouteCounts{0, 0};
    // Whether CheckDrawBuffers has logged the patch and the trade-route mismatch that still lasts.
    bool patchBufferMismatchLogged = false;
    bool tradeRouteBufferMismatchLogged = false;
    std::array<std::array<VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>, TradeRouteCapacity>, 2> tradeRoutes{};
    uint32_t panelsShown = 1;
    uint32_t panelsEnabled = 7;
    uint32_t panelsWanted = 1;
    std::vector<VX5EntityBaseType*> particleTypes;
    RMQuestTask* hoveredQuestTask = nullptr;
    const RMQuestObjective* highlightedObjective = nullptr;
    bool markerMeshesMade = false;
    RMTooltipRecord tooltip;
    std::vector<BuffIconRequest> buffIcons;
    std::unique_ptr<RMPathMesh> pathRibbon;
    std::array<VX5InputCallbackHandle, CallbackCount> callbacks;

public:
    // The debug overlays' line buffer and the water buffer, both made by Initialize.
    VX5DynamicVBResource* GetRegionViewBuffer() const { return regionViewBuffer.Get(); }
    VX5DynamicVBResource* GetWaterBuffer() const { return waterBuffer.Get(); }
    // The font of the debug texts, 12 pixels high unless CreateDebugFont chose another height; null
    // when it could not be made (the reason is logged).
    VX5TextFont* GetDebugFont() const { return debugFont.get(); }
    // Lets the old debug font go and makes it anew from the font registry's "Arial" family at that
    // pixel height; when that fails (no such family, a height of 0) the scene has no debug font and
    // the debug texts are left out.
    void CreateDebugFont(uint32_t pixelHeight);
    // Every label and debug text goes through here: the text with its top-left corner at the
    // screen pixel in the colour (0xAARRGGBB); left out, answering false, without the debug font.
    bool DrawDebugLabel(const std::string& text, int32_t x, int32_t y, uint32_t colour) const;
    // The frame of a selected group of the player's whose members are all the brigades selected:
    // brackets about its front and back after the n quads written; answers the quads written in
    // all (never past capacity).
    uint32_t WriteGroupFrame(RMBrigade& group, uint32_t n, uint32_t capacity);
    // A press that selects or moves is under way: the formation frames give way to it.
    bool IsSelectionPressed() const;

    // The debug views (RMEntityWorldSceneDebug*.cpp). Each overlay collects its lines and labels
    // into bounded lists (the Collect operations, which draw nothing) and then draws them with the
    // two shared steps: one line list through "NodeLines.shd" and the labels with the debug
    // font. Labels and the debug text are left out without the font; a line buffer that cannot be
    // locked leaves the line draw out, never the labels.
    static constexpr uint32_t DebugLineFVF = 0x42;
    static constexpr uint32_t OverlayLineCapacity = 3000;
    static constexpr uint32_t OverlayLabelCapacity = 3000;
    static constexpr uint32_t BoundaryLineCapacity = 500;
    // A pressure plate's octagon is added only while fewer lines than this are filled.
    static constexpr uint32_t PressurePlateLineLimit = 2992;
    static constexpr uint32_t ShadowLineCapacity = 15000;
    static constexpr uint32_t ShadowLineLimit = 14995;
    // Terrain patches whose centre lies farther than this (squared) from the camera focus show no
    // shadow cells.
    static constexpr float ShadowPatchReachSquared = 650.0f;
    // Where the debug text block starts, in pixels.
    static constexpr int32_t DebugInfoLeft = 10;
    static constexpr int32_t DebugInfoTop = 40;
    // The overlays the dispatcher runs, in its order, each while its bits are set (the unit
    // forces and siege lines through RMMovementDebugLines).
    virtual void DrawGridOverlay(bool supply);
    virtual void DrawSoundOverlay();
    virtual void DrawUnitForcesOverlay();
    virtual void DrawAIGoalOverlay();
    virtual void DrawFrustumOverlay();
    virtual void DrawPressurePlateOverlay();
    virtual void DrawSiegeLineOverlay();
    virtual void DrawRaidRouteOverlay();
    virtual void DrawTerrainShadowOverlay();
    virtual void DrawBoundaryOverlay();
    // The lines into the region-view buffer and drawn as one line list in the first pass of
    // "NodeLines.shd" with "WorldMat" the identity and "LineColour" the colour; nothing for no
    // lines, without the shader, or when the buffer cannot be locked.
    void SubmitDebugLines(const DebugLineList& lines, const VX5Colour& lineColour);
    // Where a label stands on its projected pixel: its top-left corner there, centred on it 30
    // pixels lower (the sound labels, whose empty texts are left out), centred on it, or centred
    // on it with its bottom edge 30 pixels lower (the unit and brigade labels).
    enum class LabelPlacement
    {
        TopLeft,
        CentredBelow,
        Centred,
        CentredEndingBelow,
    };
    static constexpr int32_t CentredLabelDrop = 30;
    // The labels projected in one batch through the game camera and the device's viewport (their
    // screen positions written back), each drawn in its colour where the placement puts it.
    void DrawDebugLabels(std::span<DebugLabel> labels, LabelPlacement placement = LabelPlacement::TopLeft);
    // The sound overlay: its 16000 lines are kept from call to call; its labels are 1000 at most.
    static constexpr uint32_t SoundLineCapacity = 16000;
    static constexpr uint32_t SoundCircleLineLimit = 15992;
    static constexpr uint32_t SoundLabelCapacity = 1000;
    static constexpr float SoundAreaGrowth = 5.0f;
    // Under "audioenv" each environment sound's target and current squares (while 8 more lines
    // fit below the capacity) and the circles of its regions within the area (until
    // SoundCircleLineLimit); under "audiounits" the sound text of each brigade listed for the 3-D
    // view, under "audiobuildings" that of each visible city and building.
    void CollectSoundOverlay(const VX5QuadTreeRect& area, DebugLineList& lines, DebugLabelList& labels) const;
    // The play-area boundary (each point to the one before it, at terrain height, red), at most
    // BoundaryLineCapacity lines.
    void CollectBoundaryLines(DebugLineList& lines) const;
    // The camera controller's four frustum corners and the eye point: ten lines in four colours.
    void CollectFrustumLines(DebugLineList& lines) const;
    // An octagon a plate while fewer than PressurePlateLineLimit lines are filled.
    void CollectPressurePlateLines(DebugLineList& lines) const;
    // The shadowed cells of the terrain mask for the time of year near the camera focus.
    void CollectTerrainShadowLines(DebugLineList& lines) const;
    // The mask bit of the eighth of the year the day falls in.
    static uint8_t ShadowBitOfDay(float day, float daysInYear);
    // The map rectangle and focus a grid is drawn over.
    struct GridArea
    {
        float umin = 0.0f;
        float vmin = 0.0f;
        float umax = 0.0f;
        float vmax = 0.0f;
        VX5Vector focus;
    };
    // The lines of constant u, then of constant v, every spacing over the area at height 0.3, each
    // with its coordinate label beside the focus; the supply grid marks every eighth line yellow.
    // Nothing for a spacing that is not a positive number.
    static void CollectGridLines(const GridArea& area, float spacing, bool supply, DebugLineList& lines,
                                 DebugLabelList& labels);
    // The watched AI goal's drawings and those of its plans, within the lists' room.
    void CollectAIGoalDebug(DebugLineList& lines, DebugLabelList& labels) const;
    // Every raid node's cross, the line to its landing point, the lines to the objects a raid from
    // it reaches and its label (id, values, and the factions whose defense lists it), within the
    // lists' room.
    void CollectRaidRoutes(DebugLineList& lines, DebugLabelList& labels) const;
    // The debug text block of the frame.
    std::string BuildDebugInfoText() const;
    // The block measured and drawn from (DebugInfoLeft, DebugInfoTop) in opaque white; nothing
    // without the debug font.
    void DrawDebugInfo();
    // Puts another font in the debug font's place (the tests measure with one of their own).
    void SetDebugFont(std::unique_ptr<VX5TextFont> font) { debugFont = std::move(font); }

private:
    // The line list drawn from the region-view buffer; with a colour "WorldMat" and "LineColour"
    // are set, without one "WorldViewProjMat" is set from "ViewProjMat" (the sound overlay).
    void DrawDebugLineBatch(const DebugLineList& lines, const VX5Colour* lineColour);
    // The debug text's sections: the sound lines, the environment sounds after them, the watched
    // AI goal after the defense overview, and the patch buffers with the shared pools.
    void AppendSoundLines(std::string& text) const;
    void AppendEnvironmentSoundText(std::string& text) const;
    void AppendAIDebugText(std::string& text) const;
    void AppendResourceText(std::string& text) const;

public:

private:
    // An origin on a brigade's formation with its lateral axis D and the axis F a quarter turn
    // from it: a point (t, w) of a mark lies at P + t D + w F.
    struct MarkFrame
    {
        VX5Vector P;
        VX5Vector D;
        VX5Vector F;
    };
    static MarkFrame MarkFrameAt(const RMBrigade& brigade, uint32_t kind, float forward, float lateral);
    // One quad of four corners (t, w, tu, tv) about the frame.
    static void WriteMarkQuad(QuadVertex* out, const MarkFrame& frame, const float corners[4][4], uint32_t colour);
    std::unique_ptr<VX5TextFont> debugFont;
};
