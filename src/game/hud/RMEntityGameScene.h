// RMEntityGameScene: the in-game scene, the world scene with the heads-up display on top of it.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/frontend/RMDialogManager.h"
#include "game/hud/RMAlertManager.h"
#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMCommandSlot.h"
#include "game/hud/RMContextWheel.h"
#include "game/hud/RMMessageLog.h"
#include "game/hud/RMMiniMap.h"
#include "game/hud/RMPathRegionDebugView.h"
#include "game/hud/RMPortraitSlot.h"
#include "game/hud/RMResourceSummary.h"
#include "game/hud/RMSelectBar.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <deque>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

struct RMMapRegion;
class RMBrigade;
class RMCmdObject;
class RMEntityCargoPile;
class RMCityScheduler;
class RMEventNotice;
class RMObjectTag;
class RMQuestTask;
class RMTagBase;
class VX5EntityGUIButton;
class VX5EntityGUIPageLayout;
class VX5EntityGUIWindow;
class VX5XMLTree;

class RMApp;
class RMEntityGameSceneType;

// Request bits for the next frame's HUD refresh: any code ORs bits in (2 after a portrait scroll,
// 0xff for everything); the scene's think runs UpdateGUI once while it is not 0 and clears it.
extern uint32_t g_GUIUpdateFlags;
// The brigade updates of the current frame; each brigade update raises it.
extern uint32_t g_brigadeUpdateCount;
// The object id of the holding whose contents the HUD's details panel shows; 0 for none.
extern uint32_t g_detailsObjectId;
// What the brigade panel shows, set by the brigade's pillar panel and read by its details panel and
// its portrait test: one brigade or a garrison (0), a mixed selection (1), a group under its dummy
// leader (2).
extern uint32_t g_brigadePanelMode;
// The scene rectangles (left, top, right, bottom) of the ten stat texts, written by the selected
// object's panel and read by the tooltip; all 0 for a stat text not in use.
extern std::array<std::array<float, 4>, 10> g_statTextRects;
// The line join a move preview found: the brigade whose line the moved brigade would extend
// (empty for none), the offset along its line, the side code and the candidate's formation slot
// (1 alone or a dummy, 2 in a group). The brigades' previews write them; the scene's preview of
// the wheel's command clears them first each frame.
extern VX5PtrListIterTypes::tracked_iterator<RMBrigade> g_joinCandidate;
extern float g_joinOffset;
extern int32_t g_joinSide;
extern int32_t g_joinFormationSlot;

/*
 The one in-game scene. The loading scene makes it by the class and type "RMGameScene" when the
 game is loaded and adds it under the root window, which runs Initialize: the world scene's own
 set-up first (it creates the layout's windows), then the HUD: the windows of the layout are found
 once by name under "Items" and kept as pointers, the portrait buttons and stat texts are made,
 the HUD buttons and the named input callbacks are bound to their handlers, and the HUD parts are
 set up. A layout without "Items", "PauseIcon", "RolloverIcons" or "Tooltip", or without one of
 the bound HUD buttons, stops the set-up with a VX5Exception naming the window; bindings made
 before it stay.

 Think is the one place where the in-game world advances each frame, in a fixed order (see
 RMEntityGameSceneThink.cpp). The constructor registers the scene with the running game and with
 the command slots and the context wheel; destruction releases its resources first and then its
 members in reverse order of declaration. Main thread only.
*/
class RMEntityGameScene : public RMEntityWorldScene
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GMSN");

    // The HUD windows found under "Items" at set-up.
    enum HudSlot : uint32_t
    {
        HudScrollPortraitsUp,
        HudScrollPortraitsDown,
        HudIncreaseStockpile,
        HudDecreaseStockpile,
        HudCamNorth,
        HudZoomAll,
        HudSelectKing,
        HudSelectCapital,
        HudHistoryBack,
        HudHistoryForward,
        HudTradeRouteStartText,
        HudTradeRouteEndText,
        HudTradeRouteStatusText,
        HudEscMenu,
        HudPause,
        HudPedia,
        HudQuestLog,
        HudGeneralPool,
        HudSkills,
        HudDiplomacy,
        HudAssets,
        HudGraphs,
        HudResourceSummary,
        HudSlotCount,
    };
    static constexpr const char* HudWindowNames[HudSlotCount] = {
        "ScrollPortraitsUp",    "ScrollPortraitsDown", "IncreaseStockpile", "DecreaseStockpile",
        "CamNorth",             "ZoomAll",             "SelectKing",        "SelectCapital",
        "HistoryBack",          "HistoryForward",      "TradeRouteStartText", "TradeRouteEndText",
        "TradeRouteStatusText", "EscMenu",             "Pause",             "Pedia",
        "QuestLog",             "GeneralPool",         "Skills",            "Diplomacy",
        "Assets",               "Graphs",              "ResourceSummary"};
    static constexpr uint32_t CommandSlotCount = 9;
    static constexpr uint32_t StatTextCount = 10;
    static constexpr float InitialNoticeTimer = 1000.0f;
    static constexpr float NoticeTimerLimit = 30.0f;
    static constexpr float InitialMapRegionTimer = 60.0f;
    // Squared scene-local distance a pressed cursor must move before the press becomes a drag.
    static constexpr float DragThresholdSquared = 6.25e-05f;
    // Heading of the camera when it looks north (3/2 pi).
    static constexpr float NorthHeading = 4.712389f;
    static constexpr float MinimumZoomAllDistance = 125.0f;
    static constexpr uint32_t HighestStockpileLevel = 3;
    static constexpr uint32_t KindFort = 11;
    static constexpr uint32_t KindCity = 6;
    static constexpr uint32_t KindBrigade = 4;
    static constexpr uint32_t CargoPileQuota = 5;
    // The HUD option bit that shows the icon groups, the HUD buttons and the details title.
    static constexpr uint32_t HudShowIcons = 2;


    // A scene of the plain scene type, made by code.
    explicit RMEntityGameScene(RMApp* application);
    explicit RMEntityGameScene(RMEntityGameSceneType* type);
    RMEntityGameScene(const RMEntityGameScene&) = delete;
    RMEntityGameScene& operator=(const RMEntityGameScene&) = delete;
    ~RMEntityGameScene() override;

    // Window operations.
    uint32_t Initialize() override;
    void Think(float frameTime) override;
    void Reset() override;
    // The notices, the portrait slots and the game's pointer to the scene go; then the world
    // scene's resources.
    uint32_t ReleaseResources() override;

    // The selection button over the map (RMEntityGameSceneMouse.cpp). A press runs the world
    // scene's first; a wheel locked on a command only puts the press state back to 0; over a
    // corner handle (mode 7) or, with one brigade selected, an edge handle (modes 2 to 5) the
    // wheel is locked on the formation command ("formationrotate", "formationresizenumcols",
    // "formationresizenumrows"; a missing one raises with its name) and its variables seeded;
    // over a highlighted brigade in mode 1 the press is armed for a drag.
    void BeginMouseAction(uint32_t add) override;
    // A release runs the world scene's; then the wheel's command, when the wheel shows one after a
    // drag or locked, is given at the pointer below the command-preview height: "waypoint" set
    // with add, else erased (and in mode 1 the selected brigades' queues cleared); a command
    // with an error shows "Formatting::ErrorNotice" as the error caption, plays sound 15 and is
    // reported, else sound 14 (a waypoint or "Move") or 12 plays and the command runs with its
    // target chosen. Without a wheel command a drag in mode 1 over the map orders the selected
    // brigades of the player to the point; over a quest marker the quest window opens. Always the
    // wheel closes and the press state goes back to 0.
    void EndMouseAction(bool add) override;
    // A "move" to the map point becomes the current command of each selected brigade of the
    // player; without add their queued commands are dropped too. Answers how many took it.
    uint32_t OrderSelectionToPoint(const VX5Vector& point, bool add);

    // The mouse on the map: cursor, formation drags and handles (RMEntityGameSceneCursor.cpp,
    // RMEntityGameSceneDrag.cpp).
    // Above this camera height the cursor is the open hand.
    static constexpr float CameraPanHeight = 500.0f;
    // Below this camera height the wheel's command is previewed and given at the pointer.
    static constexpr float CommandPreviewHeight = 300.0f;
    // What the cursor of the frame is chosen from.
    struct CursorInputs
    {
        // The camera's active actions' cursor; 34 ("None") for none.
        int32_t actionCursor = 34;
        float cameraHeight = 0.0f;
        uint32_t wheelState = 0;
        bool wheelCommand = false;
        bool wheelCommandError = false;
        uint32_t wheelCommandCode = 0;
        int32_t wheelCommandCursor = 0;
        uint32_t mode = 0;
        uint32_t dragState = 0;
        // The first highlighted brigade is selected and the player's.
        bool ownSelectedBrigadeHighlighted = false;
        bool overMap = false;
        // The cursor of the command a portrait drop offers; -1 for none.
        int32_t dropCursor = -1;
    };
    struct CursorChoice
    {
        int32_t cursor = 0;
        // Whether the cursor's sprites show (hidden while a handle is dragged).
        bool spritesShown = true;
    };
    // The first of the eleven cursor rules that applies.
    static CursorChoice ChooseCursor(const CursorInputs& in);
    // Sets the frame's cursor and keeps only its first sprite visible; always true.
    bool UpdateCursor() override;
    // The frame's highlight: cleared, then a hovered portrait of the shown details panel
    // highlights its object (a dummy brigade with its whole group) and the map is not looked at;
    // otherwise the world scene's highlight of the map.
    void DoHighlight() override;
    // The frame's tooltip (RMEntityGameSceneTooltip.cpp): the first of the tooltip providers that
    // answers for the cursor is shown, laid out again only when its record differs from the one
    // shown last; a box that follows the cursor opens once the cursor rests and fades in, an
    // anchored one sits at the bottom right. Nothing answering hides the box and its background;
    // nothing at all without "Tooltip" or "TooltipBackground". Fades by the game's raw frame time.
    void UpdateTooltip() override;
    // The same with the frame's real time in seconds.
    void UpdateTooltipFor(float realSeconds);
    // The tooltip of the HUD window under the cursor into the record; false when the HUD is faded,
    // or no window with a tooltip at full opacity is under the cursor.
    bool DescribeHudButtons(RMTooltipRecord& record);
    // The record the scene's own providers fill.
    RMTooltipRecord& GetSceneTooltip() { return m_hudTooltip; }
    // The minimap's frame (RMMiniMap): nothing while its panel is hidden.
    void UpdateMiniMap() override { m_miniMap.Update(*this); }
    const RMMiniMap& GetMiniMap() const { return m_miniMap; }
    // The quest task whose marker the cursor is over; null for none.
    const RMQuestTask* GetHoveredQuestTask() const { return hoveredQuestTask; }
    RMPortraitSlot* GetPortraitSlotsForUpdate() { return m_portraitSlots.get(); }
    // A press on a brigade became a drag (mode 1): the highlighted brigade is selected (alone
    // when its leader besieges, else with its group) and the drag's offset and direction are
    // taken from one whole group, one brigade, or else (0, 0) and (0, -1).
    void StartFormationDrag();
    // The point and direction an edge handle (modes 2 to 5) resizes a brigade's formation of the
    // slot from; false for another mode.
    static bool ResizeHandle(const RMBrigade& brigade, uint32_t mode, uint32_t slot, VX5Vector& point,
                             VX5Vector& direction);
    // The angle from the reference direction to the pointer seen from the pivot (negative towards
    // the side normal); false, angle untouched, within the dead zone of the pivot.
    static bool RotateAngle(const VX5Vector& pivot, const VX5Vector& reference, const VX5Vector& pointer,
                            float& angle);
    // The selected objects preview the wheel's command (RMEntityGameScenePreview.cpp): the
    // preview list, the last preview group and the line join are cleared first; nothing more
    // without a selection or command or with a refused one; a "Move" of brigades previews one
    // preview group; a siege is previewed by its target's siege leader (a target without one
    // refuses the command with error 6); otherwise every selected object previews it.
    void PreviewWheelCommand();
    // The preview group of a move: one brigade or one whole group previews as it stands; other
    // brigades are laid out in lines under a new dummy placed at the member nearest the middle, or,
    // when that member is held, at its outermost holder facing (0, -1), the holder left as it is.
    // A group selected in part cannot be previewed: false (logged), and the move is refused.
    bool PreviewGroupMerge(bool siege);
    // At the end of the drag of one brigade with the wheel's "Move", next to the line its preview
    // found (g_joinCandidate): the brigade joins that line in the preview group, a new dummy leads
    // the joined group from the candidate's place unless a dummy leads it already, and the command
    // aims there; on blocked ground the command is refused with error 1 and the dummy marked.
    void JoinLineOnMove();
    // The dummy that leads the preview group of this frame; null for none.
    const RMBrigade* GetPreviewDummy() const { return m_previewDummy.get(); }

    // The formation outlines of the player's brigades on the terrain overlay
    // (RMEntityGameSceneOutlines.cpp). One outline to draw: the brigade, its formation slot and
    // link layer, the outline kind (2 a candidate or group member, 1 a selected brigade) and, for
    // a brigade on the preview list, the preview place it is drawn at.
    struct OutlineRequest
    {
        RMBrigade* brigade = nullptr;
        uint32_t slot = 0;
        uint32_t layer = 0;
        uint32_t outlineKind = 1;
        bool placed = false;
        VX5Vector origin;
        VX5Vector facing;
    };
    // The outlines of the frame: while one brigade is dragged with "Move", those of the lines it
    // could join; otherwise, while no drag runs, those of the selected brigades in view whose
    // leader stands still, moves or besieges.
    void CollectFormationOutlines(std::vector<OutlineRequest>& out);
    // The outlines batched into the shared outline buffers (at most 3000 vertices and 8000
    // indices) and drawn once per pass of the brigade outline shader; answers the vertices drawn.
    uint32_t DrawFormationOutlines();
    // The outlines and preview ribbons of the wheel's command, drawn by each selected brigade.
    void DrawAimedCommandOutlines();
    // The world scene's overlay; in the 3-D pass the formation outlines while the strategy map is
    // not blended in at all, and in either pass the selection overlays by ShowsSelectionOverlays.
    void DrawTerrainOverlay(bool strategy) override;
    // Whether the pass shows the selection overlays: the 3-D pass below blend 0.25, the strategy
    // pass above 0.75, and either only with the camera below 200.0.
    static bool ShowsSelectionOverlays(bool strategy, float blend, float cameraDistance);

    // The selection overlays on the terrain (RMEntityGameSceneOverlays.cpp), with the path line
    // shader: the current paths of the brigades of CollectPathRibbonBrigades, the ribbons of the
    // selected trade routes, and, with the pointer over the map, the outlines of the wheel's
    // command on the selection. Nothing without the shader or its method.
    void DrawSelectionOverlays();
    // The brigades whose current paths the overlays show, in drawing order. While the scene shows
    // every target: each brigade of the player's in no container and no group. Otherwise the
    // selection up to its first object that is not a brigade, each with a path, the player's (any
    // in debug mode), not a member of a group that does not besiege (any in debug mode), and of a
    // group with a selected brigade that is not a dummy.
    void CollectPathRibbonBrigades(std::vector<RMBrigade*>& out) const;
    // While the wheel's command is "CreateTradeRoute": the legs already plotted by the front
    // selected object's own route command, then those of the wheel's command (its last one only
    // once it ends at a holding), as ribbons coloured by the plotted length (yellow to red over
    // 15, 30, 45, 60), the wheel's legs fading in as their paths are found.
    void DrawTradeRoutePlot(VX5Shader* shader, float width);
    // The world scene's debug views, then the path regions under DrawNodes; with the pointer over
    // the map and a command on the wheel each selected object is asked whether it allows the
    // command, the answer left unused.
    void DrawDebugOverlays() override;
    // The outlines of the path regions in view and of the debugged search (RMPathRegionDebugView)
    // through "NodeLines.shd", and their labels with the debug font, centred on the regions.
    void DrawPathRegionDebug();
    // Fills the outline batch from the requests until it is full; answers the vertices written.
    static uint32_t BuildOutlineBatch(const std::vector<OutlineRequest>& requests,
                                      RMBrigade::OutlineVertex* vertices, uint32_t vertexRoom, uint16_t* indices,
                                      uint32_t indexRoom, uint32_t& indexCount);

    // Escape: closes what is open, in order of precedence, else opens the title menu.
    void CancelAndMenu();
    // The player faction's three resource pairs into the counter; a player faction index outside
    // the faction list leaves the counter as it is.
    void UpdateResourceCounter(bool immediate);
    // Only the first sprite of the current cursor stays visible.
    void HideExtraCursorSprites();
    // Fills the eight context-wheel slots (made empty by the caller) and the default slot for the
    // selection and what lies under the pointer at the map position (RMEntityGameSceneContext.cpp).
    // The brigades' records are refreshed and merged first; a selection headed by anything but a
    // brigade leaves the slots empty.
    void ChooseContextCandidates(ContextCommandRecord* out, uint32_t& chosen, const VX5Vector& mapPos);

    // HUD handlers.
    void OnCamNorth();
    void OnZoomAll();
    void OnHistoryBack();
    void OnHistoryForward();
    void OnPause();
    void OnPediaKey();
    void OnScrollPortraitsDown();
    void OnScrollPortraitsUp();
    void OnIncreaseStockpile() { ChangeStockpile(true); }
    void OnDecreaseStockpile() { ChangeStockpile(false); }
    // The capital and king shortcuts (RMEntityGameSceneShortcuts.cpp): the player's capital city or
    // king selected, and with a jump looked at by an animated camera flight that keeps the zoom and
    // angle. A scenario without them makes the shortcut do nothing, without sound.
    void SelectCapital() { SelectCapitalCity(false); }
    void JumpCapital() { SelectCapitalCity(true); }
    void SelectKing() { SelectKingBrigade(false); }
    void JumpKing() { SelectKingBrigade(true); }
    void SelectCapitalCity(bool jump);
    // A king aboard a brigade (a ship) selects that brigade; otherwise the king with his whole
    // group. The jump goes to whatever holds the king, else to the king.
    void SelectKingBrigade(bool jump);

    // The season line of "SeasonText" from the game day, rebuilt only when its entry changes,
    // and the seasonal report of a newly reached month (RMEntityGameSceneMessages.cpp).
    void UpdateSeason();
    // The month number (months since the game's start) that the last report check saw; 0 at
    // first, so a game that starts on day 0 posts no report on its first frame.
    int32_t GetLastReportedMonth() const { return m_lastReportedMonth; }
    void SetLastReportedMonth(int32_t month) { m_lastReportedMonth = month; }
    // The command grid (RMEntityGameSceneCommands.cpp): the front selected object's menu in the
    // nine slots, rebuilt where a cell names another command type, refreshed every frame.
    void SetContextCommands();

    // The details panel, floating boxes and the region label (RMEntityGameSceneDetails.cpp).
    // The front selected object fills the details panel (its portrait rows back at the top when
    // it is another object than last time); with nothing selected the scene empties and hides the
    // panel and allows only the minimap panel. Then the world scene shows the panels.
    void UpdateGUI() override;
    // The top-left corner of a floating box of that size near the corner, kept on screen: x within
    // the scene; above a shown tooltip background it overlaps; lifted onto the bottom band's top
    // edge when it reaches into a shown panel; else no lower than the screen's bottom edge.
    VX5Vector FitBoxOnScreen(const VX5Vector& corner, float w, float h) const;
    // The same in a scene of that size with those panels shown (1 minimap, 2 details, 4
    // commands) and the visible tooltip background's position, or null.
    static VX5Vector FitBox(const VX5Vector& corner, float w, float h, const VX5Vector& scene, uint32_t shown,
                            const VX5Vector* tooltip);
    // The bottom band's top edge and the side panels' extents, in single precision.
    static constexpr float BandTop = 0.8f;
    static constexpr float LeftPanelRight = 0.221875f;
    static constexpr float RightPanelWidth = 0.196875f;
    // About once a second the region at the view's centre is looked up; the "MapRegion" label
    // under "Items" is rewritten only when the region changed (empty for a region that does not
    // show its name). The region is remembered also without the label.
    void UpdateMapRegion();

    // The rotating updates of the four world-object lists, once a frame each.
    void UpdateCities();
    void UpdateBuildings();
    void UpdateCargoPiles();
    void UpdateTerrainProps();
    // The particle systems of the scene's particle types, by the frame's unscaled time: their
    // particles age and the spent ones go.
    void UpdateParticles(float rawFrameTime);

    // The notice goes to the end of the game's notice list and its news tag to the end of the
    // scene's tags, started on the game's clock and updated once; an empty position when the tag
    // cannot be set up (the notice stays in the game's list).
    std::list<std::unique_ptr<RMTagBase>>::iterator AddEventNotice(std::unique_ptr<RMEventNotice> notice,
                                                                   float lifetime, bool closeOnUse, bool userMayHide);
    // Puts the object tag of the object at the back of the tag list when the tag can be made, and
    // answers it (null when it could not be made); the scene keeps owning it.
    RMObjectTag* AddObjectTag(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& object);
    // The tag is taken away: it is done, and the next tag service deletes it (a tag may ask for
    // this from its own input callback).
    void RemoveTag(RMTagBase& tag);
    // The frame's tag service (frame milliseconds): done tags go, shown news tags get their
    // display order, every tag is updated, and at most one waiting news tag is revealed, at least
    // a second after the last, with its notice's sound.
    void UpdateTags(float frameTime);
    // The tooltip of the shown news tag under the cursor becomes the HUD tooltip, and the tag
    // lives 0.3 days longer; false when no tag is under the cursor.
    bool UpdateTagTooltip(const VX5Vector& cursor);
    const RMTooltipRecord& GetHUDTooltip() const { return m_hudTooltip; }
    const std::list<std::unique_ptr<RMTagBase>>& GetTags() const { return m_eventNotices; }
    std::list<std::unique_ptr<RMTagBase>>::iterator TagsEnd() { return m_eventNotices.end(); }
    float GetNewsTimer() const { return m_noticeTimer; }
    // The window the tags are made in; the scene itself unless another is given.
    VX5EntityGUIWindow* GetWindow() const { return m_window != nullptr ? m_window : const_cast<RMEntityGameScene*>(this); }
    void SetWindow(VX5EntityGUIWindow* window) { m_window = window; }
    float GetTagAlpha() const { return m_tagAlpha; }
    void SetTagAlpha(float alpha) { m_tagAlpha = alpha; }

    // The frame's brigade updates (section "brigadeupdate"): the count back to 0, then the
    // brigade scheduler's six bins in order.
    void UpdateBrigades();
    // One brigade has made its update in this frame.
    void CountBrigadeUpdate() { ++g_brigadeUpdateCount; }
    uint32_t GetBrigadeUpdateCount() const { return g_brigadeUpdateCount; }
    // The debug statistics line of the brigade updates: "\nBrigades Updates: %d\n".
    std::wstring GetBrigadeUpdateText() const;
    // The frame's trade-route pass: routes in view or being made are updated and animated each
    // frame, the others lazily by game days since their last update; a route to be deleted is
    // updated once more and then unlinked.
    void UpdateTradeRoutes();

    bool IsSelectionChanged() const { return m_selectionChanged; }
    void SetSelectionChanged(bool changed) { m_selectionChanged = changed; }
    RMSelectBar& GetSelectBar() { return m_selectBar; }

    // The message log (RMEntityGameSceneMessages.cpp). One queued message: its mark-up, the GUI
    // sound played as it enters the log (17 for none) and whether it continues the last line.
    using MessageLogItem = RMMessageLog::Item;
    // Takes the message into the log's queue, its "verbose" parts hidden while the player's
    // "VerboseMessages" is off; the same command error may be reported again afterwards.
    void AddLogMessage(std::unique_ptr<VX5XMLTree> message, uint32_t sound, bool continued);
    const std::deque<MessageLogItem>& GetLogMessages() const { return m_messageLog.GetQueue(); }
    // Once a frame: while the game is not frozen, the oldest queued message enters the page
    // layout "MessageLog" when more than 0.75 s have passed since the last line (a scene without
    // that layout keeps its queue), with its sound, and the log is scrolled to its end.
    void UpdateLogMessages();
    // The log a saved game brought replaces the text of the page "MessageLog", scrolled to its end;
    // false, nothing changed, without the page. The game calls it when a saved game is read while
    // this scene already shows another game's log.
    bool ShowMessageLog(const VX5XMLTree& log);
    // Writes the text of a refused command's error into the message log, once per change of
    // error (RMEntityGameSceneCommands.cpp): the error's "TOOLTIP" text (for error 2 the game's
    // boundary message when it has one) in the element "error" of the line "Num::1011". An error
    // without text logs nothing and is not remembered.
    void ReportCommandError(uint32_t error);
    uint32_t GetLastCommandError() const { return m_lastCommandError; }
    const RMMapRegion* GetLabelRegion() const { return m_shownMapRegion; }
    // The label's region; null makes the next check rewrite the label (a region just discovered).
    void SetLabelRegion(const RMMapRegion* region) { m_shownMapRegion = region; }
    // What a cleared game leaves of the scene: its message log, its tags, the tooltip, the region
    // label, the news timer and the render lists are emptied.
    void ClearGameLists();
    // Redraws the play-area boundary from the game's loaded polygon; counts the requests.
    void RebuildBoundary()
    {
        ++m_boundaryRebuilds;
        BuildBoundaryRibbon();
    }
    uint32_t GetBoundaryRebuildCount() const { return m_boundaryRebuilds; }

    // Members.
    RMApp* GetApplication() const { return m_application; }
    RMAlertManager& GetAlertManager() { return m_alertManager; }
    RMCaptionManager& GetCaptionManager() { return m_captionManager; }
    RMDialogManager& GetDialogManager() { return m_dialogManager; }
    RMContextWheel& GetContextWheel() { return m_contextWheel; }
    RMResourceSummary& GetResourceSummary() { return m_resourceSummary; }
    RMCommandSlot& GetCommandSlot(uint32_t slot) { return m_commandSlots[slot]; }
    VX5EntityGUIWindow* GetHudWindow(HudSlot slot) const { return m_hudWindows[slot]; }
    // For a scene made by code, which finds no HUD windows of a layout at set-up.
    void SetHudWindow(HudSlot slot, VX5EntityGUIWindow* window) { m_hudWindows[slot] = window; }
    const VX5InputCallbackHandle& GetHudInput(HudSlot slot) const { return m_hudInput[slot]; }
    uint32_t GetPortraitSlotCount() const { return m_portraitSlotCount; }
    const RMPortraitSlot* GetPortraitSlots() const { return m_portraitSlots.get(); }
    VX5EntityGUIPageLayout* GetStatText(uint32_t index) const { return m_statTexts[index]; }
    // For a scene made by code: the stat text of that index (none for a layout without it).
    void SetStatText(uint32_t index, VX5EntityGUIPageLayout* text) { m_statTexts[index] = text; }
    float GetPortraitScroll() const { return m_portraitScroll; }
    void SetPortraitScroll(float row) { m_portraitScroll = row; }
    float GetPortraitScrollShown() const { return m_portraitScrollShown; }
    void SetPortraitScrollShown(float row) { m_portraitScrollShown = row; }
    // The panels' windows that the scene keeps: the details portrait (may be absent), the stat
    // texts' cached strings, the copy of the last shown details title and the HUD option bits.
    VX5EntityGUIButton* GetDetailsPortrait() const { return m_largePortrait; }
    VX5MacroString& GetStatString(uint32_t index) { return m_statStrings[index]; }
    VX5MacroString& GetShownDetailsTitle() { return m_detailsTitle; }
    uint32_t GetHudOptions() const { return m_hudOptions; }
    void SetHudOptions(uint32_t options) { m_hudOptions = options; }
    // For a scene made by code: the details portrait found under the window by its layout name
    // ("Large Portrait"), the portrait slots for the scene's width and the stat texts, as the
    // layout's set-up makes them.
    void SetUpPanelWindows(VX5EntityGUIWindow& items);
    float GetMapRegionTimer() const { return m_mapRegionTimer; }
    uint32_t GetCommandPage() const { return m_commandPage; }
    void SetCommandPage(uint32_t page) { m_commandPage = page; }
    // The mouse action state the frame's drag test reads and writes.
    MouseAction& GetMouseAction() { return mouseAction; }
    float GetNearZoomFactor() const { return miniatureFactor; }
    void SetNearZoomFactor(float factor) { miniatureFactor = factor; }
    // The last tooltip record the scene showed; the "Pedia" key opens its article.
    RMTooltipRecord& GetShownTooltip() { return tooltip; }

    // Commands chosen on the display (RMEntityGameSceneCommands.cpp). False for no command; the
    // world scene's own commands first; then by the command: plain issue to every selected
    // object, the command pages, the camera and the selection shortcuts, else the group-aware
    // issue to each group's leader once. The game's preview list is emptied last.
    int32_t RunSceneCommand(RMEntityCommand* command) override;
    // The previewed groups and formations of the preview list become the real ones, in three
    // passes (links, formations, groups); only the command's "changeactivecommand" is read.
    void ApplyPreviewFormations(const RMEntityCommand& command);
    // While a siege (false) or a command that changes the active command (true) is previewed, the
    // selected brigades of a group leave its preview group; with the whole-group check a group
    // selected as a whole stays together. The group left is re-centred in its preview place.
    void DetachSelectedFromGroups(bool wholeGroupCheck);
    // The cell of the command grid a slot index names: its button's left and top edges in a scene
    // of the width (row 0 lies lowest).
    static VX5Vector CommandButtonPosition(float sceneWidth, uint32_t slot);
    static constexpr float CommandButtonSize = 0.05f;

    // The number of portrait slots of a scene of the width: three rows, one column per 1/16 of
    // what the side panels leave; a scene too narrow for one column still gets one.
    static uint32_t PortraitSlotCountFor(float width);
    // The view of the whole map: its centre, and the distance 1.1 x its width, at least 125.
    static float ZoomAllView(const VX5Vector& minimum, const VX5Vector& maximum, VX5Vector& centre);
    // The pause pulse of the "Pause" button at the real time: 0.5 to 1.0 grey over half a second.
    static float PausePulse(double realSeconds);
    // The billboard axes for the camera's view direction; a view straight along the vertical
    // gives right (1, 0, 0) and up (0, 0, 1).
    static void BillboardAxes(const VX5Vector3D& view, VX5Vector3D& right, VX5Vector3D& up);

private:
    // The front selected object's holding (itself when it is not held) moves its stockpile level
    // by one: a fort first, else a city; levels stay within 0 to 3.
    void ChangeStockpile(bool increase);
    // The "QuickSave" key: a failed save is logged and shown in an error box.
    void QuickSave();
    // Set-up steps.
    VX5EntityGUIWindow* RequireWindow(VX5EntityGUIWindow* parent, const char* name);
    void MakePortraitSlots(VX5EntityGUIWindow& items);
    void MakeStatTexts(VX5EntityGUIWindow& items);
    void SetUpHudWindows(VX5EntityGUIWindow& items);
    void BindHud();
    void BindKey(VX5InputCallbackHandle& handle, const char* name, std::function<void()> handler,
                 uintptr_t owner, bool window);
    void RunStartupScript();
    // The game's stored messages shown by ShowMessageLog; the game lets its copy go once shown.
    void RestoreMessageLog();
    void DecideTitleMenu();
    // The portrait under the cursor highlights its object; false when none is hovered.
    bool HighlightHoveredPortrait(RMGame& game);
    // The preview list, the preview group's dummy and the line join are cleared.
    void ResetCommandPreview();
    // The second pass of ApplyPreviewFormations for one marked brigade: its previewed formation
    // becomes its real one, or a dummy leader moves to its previewed place.
    void TakePreviewFormation(RMBrigade& brigade, const RMEntityCommand& command);
    // A new dummy brigade of the faction, place and facing of the brigade; raises "Failed to
    // create dummy brigade." when the content has no dummy type.
    std::unique_ptr<RMBrigade> MakePreviewDummy(const RMBrigade& first);
    // The handle presses of BeginMouseAction.
    void BeginRotateDrag();
    void BeginResizeDrag();
    // Frame steps.
    void UpdateDragState(const VX5Vector& local);
    void UpdateContextWheel(const VX5Vector& local, const VX5Vector& mapPos, float frameTime);
    void UpdateLooseUnits();
    void UpdateBillboardAxes();
    void EasePortraitScroll(float rawSeconds);
    void UpdateRollover(VX5EntityGUIWindow* items, VX5EntityGUIWindow* rolloverIcons);
    void UpdateFog();
    void UpdatePausePulse();
    void FadeMessageLogBackground(const VX5Vector& cursor, float rawSeconds);
    // Fills in the more-info line, lays the record out when it changed and places, fades and
    // colours the box and its background.
    void ShowTooltipRecord(RMTooltipRecord& record, const VX5Vector& cursor, float realSeconds,
                           VX5EntityGUIPageLayout& page, VX5EntityGUIWindow& background);
    RMGame* Game() const;
    // The command grid's steps (RMEntityGameSceneCommands.cpp): a cell gets a new command of the
    // type and a new button under "Items"; the group-aware issue gives the command to each group
    // leader of the selection once.
    void RebuildCommandSlot(RMCommandSlot& slot, uint32_t index, const std::string& typeName,
                            VX5EntityGUIWindow* items);
    void IssueToGroups(RMEntityCommand& command);

    RMApp* m_application;
    uint32_t m_commandPage = 1;
    std::array<VX5EntityGUIWindow*, HudSlotCount> m_hudWindows{};
    std::array<VX5InputCallbackHandle, HudSlotCount> m_hudInput;
    VX5InputCallbackHandle m_jumpKingInput;
    VX5InputCallbackHandle m_quickJumpKingInput;
    VX5InputCallbackHandle m_jumpCapitalInput;
    VX5InputCallbackHandle m_quickJumpCapitalInput;
    VX5InputCallbackHandle m_quickSaveInput;
    RMDialogManager m_dialogManager;
    std::array<RMCommandSlot, CommandSlotCount> m_commandSlots;
    RMContextWheel m_contextWheel;
    RMAlertManager m_alertManager;
    RMResourceSummary m_resourceSummary;
    RMCaptionManager m_captionManager;
    RMSelectBar m_selectBar;
    VX5EntityGUIButton* m_largePortrait = nullptr;
    std::unique_ptr<RMPortraitSlot[]> m_portraitSlots;
    float m_portraitScrollShown = 0.0f;
    float m_portraitScroll = 0.0f;
    uint32_t m_portraitSlotCount = 0;
    uint32_t m_hudOptions = HudShowIcons;
    std::array<VX5EntityGUIPageLayout*, StatTextCount> m_statTexts{};
    std::list<std::unique_ptr<RMTagBase>> m_eventNotices;
    float m_noticeTimer = InitialNoticeTimer;
    VX5MacroString m_detailsTitle;
    std::array<VX5MacroString, StatTextCount> m_statStrings;
    int32_t m_shownSeasonText = 0;
    int32_t m_lastReportedMonth = 0;
    const RMMapRegion* m_shownMapRegion = nullptr;
    float m_mapRegionTimer = InitialMapRegionTimer;
    RMMessageLog m_messageLog;
    uint32_t m_lastCommandError = 0;

    uint32_t m_boundaryRebuilds = 0;
    bool m_selectionChanged = false;
    VX5EntityGUIWindow* m_window = nullptr;
    float m_tagAlpha = 1.0f;
    RMTooltipRecord m_hudTooltip;
    RMMiniMap m_miniMap;
    // The tooltip's cursor of the previous frame and the place of a box that follows the cursor.
    VX5Vector m_tooltipCursor;
    VX5Vector m_tooltipBox;
    // The rotating cursor of the cargo piles, whose list keeps none of its own.
    VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile> m_cargoPileCursor;
    // The cities' updates of each frame, made at the first frame with a game.
    std::unique_ptr<RMCityScheduler> m_cityScheduler;
    // The application's handles of the time keys, bound by the scene.
    std::array<VX5InputCallbackHandle, 3> m_timeInput;

    // The mouse on the map: the dummy leading the preview group, which lives until the next
    // preview clears the preview list.
    std::unique_ptr<RMBrigade> m_previewDummy;
    // The path-region debug view's table of regions and its label records.
    RMPathRegionDebugView m_pathRegionDebug;
    // Where the cursor rests in scene coordinates, and for how many milliseconds, for the wheel's hint.
    VX5Vector m_wheelRestCursor;
    float m_wheelRestTime = 0.0f;
};
