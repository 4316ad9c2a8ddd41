// CameraLogic: the strategy camera's controller: focus, heading and zoom, the action slots, history and saved
// positions.
#pragma once

#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RMEntityWorldScene;
class RMGame;
class RMWorldObject;
class VX5EntityGUIScene;
class VX5PathSegment;
class VX5XMLTree;
struct VX5InputAxis;

/*
 Holds the camera's target on the map (a focus point, a heading angle and a zoom) and turns it,
 whenever it changed, into the game's render camera: position, view direction, near plane and the
 3-D sound listener. The height and distance of the camera come from the zoom path of
 "resources\data\camera.xnt" at arc length = zoom; where the near plane would cut into the terrain
 the linear zoom is raised by a bisection until it just clears.

 Every motion is an action (CameraLogicActions.h) kept in one of ten slots and run twice a frame
 by Think. Starting an action passes its bit through ClearActions: a present action whose block
 mask holds the bit refuses it, and those whose replaced-by mask holds it are removed. Player input
 reaches the controller through four named input callbacks bound by BindInput with the world scene
 as owner window; scripts and game code jump, track, disable, fly camera paths or clear.

 Without a game (as in tests of the saved-game record) the setters and the history still work;
 nothing is placed. SetFocus, SetAngle and SetZoomLinear refuse values that are not finite numbers
 with VX5Exception, so that a damaged saved game can never leave a camera of NaNs.
*/
class CameraLogic
{
public:
    class Action;
    class ActionMoveInstant;
    class InertiaPan;
    class ActionPan;
    class ActionEdgePan;
    class ActionCursorPan;
    class ActionInertiaZoomRotate;
    class ActionCursorZoomRotate;
    class ActionDisable;
    class ActionJump;
    class ActionTrack;
    class ActionPath;

    static constexpr float ZoomBase = 5.0f;
    static constexpr float MaxZoomLinear = 4.7f;
    static constexpr float PanZoomOffset = 8.0f;
    static constexpr float PanZoomScale = 0.33333334f;
    static constexpr uint32_t SlotCount = 10;
    static constexpr uint32_t HistoryLimit = 50;
    static constexpr const wchar_t* ConfigPath = L"resources\\data\\camera.xnt";

    // The slots of the actions.
    enum Slot : uint32_t
    {
        SlotMoveInstant = 0,
        SlotPan = 1,
        SlotEdgePan = 2,
        SlotCursorPan = 3,
        SlotInertiaZoomRotate = 4,
        SlotCursorZoomRotate = 5,
        SlotDisable = 6,
        SlotJump = 7,
        SlotTrack = 8,
        SlotPath = 9,
    };
    // The bits an action is started with (the mask handed to ClearActions before it is added).
    enum Bit : uint8_t
    {
        BitMove = 1,
        BitPan = 2,
        BitEdgePan = 4,
        BitCursorPan = 8,
        BitInertiaZoomRotate = 16,
        BitCursorZoomRotate = 32,
        BitDisable = 64,
        BitJump = 128,
    };
    // Whether the render camera must follow the target.
    enum UpdateState : int32_t
    {
        Unchanged = 0,
        Changed = 1,
        Recomputed = 2, // recomputed during this frame
    };

    struct PositionRecord
    {
        VX5Vector focus;
        float zoomLinear = 0.0f;
        float angle = 0.0f;
    };

    // The game gives the render camera, the terrain, the application's managers, the settings and
    // the frame time; none for a controller that only keeps values.
    explicit CameraLogic(RMGame* game = nullptr);
    CameraLogic(const CameraLogic&) = delete;
    CameraLogic& operator=(const CameraLogic&) = delete;
    // Deletes the actions and releases the input handles.
    ~CameraLogic();

    // Releases the handles, keeps the scene and binds "Pan", "CursorPan", "InertiaZoomRotate"
    // and "CursorZoomRotate" through the application's input manager with the scene as owner.
    void BindInput(RMEntityWorldScene* scene);
    // A scene that goes lets go of the controller: its handles are released and no scene is set.
    void ForgetScene(const RMEntityWorldScene* scene);
    // The right button also gives orders: the gate is asked before "CursorZoomRotate" takes a
    // press (never while its own press is held), and false leaves the press to the next callback
    // of the button. One owner at a time; clearing by another owner changes nothing.
    void SetCursorZoomRotateGate(const void* owner, std::function<bool()> gate);
    void ClearCursorZoomRotateGate(const void* owner);
    // Reads the zoom path of "camera.xnt" through the mounted file systems. Says nothing to its
    // caller; a missing or unreadable file, or a "zoompath" that yields no segment, writes one
    // log line naming the file and leaves the earlier zoom path.
    void LoadConfig();
    // Replaces the zoom path (none: the camera is never placed).
    void SetZoomPath(std::unique_ptr<VX5PathSegment> path);
    const VX5PathSegment* GetZoomPath() const { return m_zoomPath.get(); }

    // The per-frame schedule (frame time in milliseconds).
    void Think(float frameTime);
    // Places the render camera and the listener from the target; the frame time plays no part.
    void UpdateCamera(float frameTime, RMEntityWorldScene* scene);

    // False when a present action blocks a bit of the mask (nothing changes); otherwise removes
    // (as RemoveAction) every action that a bit of the mask replaces. Mask 0 is always allowed.
    bool ClearActions(uint8_t mask);
    // Stores the action in its slot, deleting the one there first; true.
    bool AddAction(Action* action);
    // False for an empty slot; otherwise ends the pending input of the slot's binding, then
    // deletes the action.
    bool RemoveAction(uint32_t slot);
    // Deletes every action, input untouched.
    void DeleteAllActions();
    // The action of a slot (below SlotCount), or null.
    Action* GetAction(uint32_t slot) const { return slot < SlotCount ? m_actions[slot].get() : nullptr; }
    // The cursor the first action, in slot order, asks for; 34 ("None") when none does.
    int32_t GetActionCursor() const;

    // Adds a disabling action when allowed.
    void Disable();
    // Animated: a jump to the point, zoom and angle; otherwise an instant move (where +infinity
    // keeps the zoom or the angle). False when refused. The scene plays no part: the jump needs
    // only the controller. A zoom not above 0 (one never set) asks for the closest view. Raises
    // VX5Exception for a point, zoom or angle that is no finite number.
    bool JumpTo(VX5EntityGUIScene* scene, const VX5Vector& target, bool animated, float zoom, float angle);
    // JumpTo with the current angle.
    bool JumpToKeepingAngle(VX5EntityGUIScene* scene, const VX5Vector& target, bool animated, float zoom);
    // Adds a track of the objects (ClearActions(0) first); true.
    bool StartTracking(const std::vector<RMWorldObject*>& objects, bool slide, bool followZoom,
                       bool followAngle);
    // Adds a track of the one object in its slot, in place of any track there; a track cancels
    // nothing and is never refused (its kind lies outside the block masks). True.
    bool TrackObject(RMWorldObject* object, bool slide, bool followZoom, bool followAngle);
    // Reads a camera path document and adds its flight in slot 9 (CameraLogicPath.cpp). Raises
    // VX5Exception for a curve that cannot be sampled; nothing is added then.
    void LoadCameraPath(const VX5XMLTree& root);
    // The camera point of the target state: (focus − d·heading, h) of the zoom path at the zoom.
    VX5Vector3D GetCameraPosition() const;

    // The focus becomes the point, clamped to the terrain's playable rectangle when a scene is
    // set; zoom and linear zoom follow the zoom; changed. No zoom limit here.
    void SetFocusAndZoom(const VX5Vector& focus, float zoom);
    const VX5Vector& GetFocus() const { return m_focus; }
    // The focus as it is, without the clamp (the jump's flight); changed.
    void SetFocusDirect(const VX5Vector& focus)
    {
        m_focus = focus;
        m_updateState = Changed;
    }
    // SetFocusAndZoom with the current zoom; raises for a point that is not finite.
    void SetFocus(const VX5Vector& focus);
    float GetAngle() const { return m_angle; }
    // Angle, heading (cos, sin), changed; raises for an angle that is not finite.
    void SetAngle(float angle);
    const VX5Vector& GetHeading() const { return m_heading; }
    float GetAngleCos() const { return m_heading.x; }
    float GetAngleSin() const { return m_heading.y; }
    // Sets the heading itself (a path's look direction, which may be zero) with its angle.
    void SetHeading(const VX5Vector& heading, float angle);
    float GetZoomLinear() const { return m_zoomLinear; }
    // Linear zoom l, zoom 5^l, changed; raises for a value that is not finite.
    void SetZoomLinear(float zoomLinear);
    // The zoom distance: the arc length looked up on the zoom path.
    float GetZoom() const { return m_zoom; }
    // The actual zoom of a linear zoom l is the base to the power l.
    float GetZoomBase() const { return m_zoomBase; }
    // Zoom z, linear zoom ln z / ln 5, changed.
    void SetZoom(float zoom);
    // The pan actions' speed factor: max((zoom − pan zoom offset) × pan zoom scale, 1).
    float GetPanSpeedFactor() const { return std::max((m_zoom - m_panZoomOffset) * m_panZoomScale, 1.0f); }
    int32_t GetUpdateState() const { return m_updateState; }
    void MarkChanged() { m_updateState = Changed; }
    bool IsChanged() const { return m_updateState != Unchanged; }

    // Script positions: the first record of a name stays; recall matches the name exactly.
    void SavePosition(const std::wstring& name);
    bool RecallPosition(const std::wstring& name, bool animated);
    void ClearPosition(const std::wstring& name);
    const std::map<std::wstring, PositionRecord>& GetSavedPositions() const { return m_savedPositions; }

    // The position history (at most HistoryLimit entries) and its current entry.
    void PushHistory();
    void HistoryBack();
    void HistoryForward();
    const std::list<PositionRecord>& GetHistory() const { return m_history; }
    // The current entry's index, or the number of entries when it is the end.
    size_t GetHistoryIndex() const;
    // The current entry, or null when it is the end.
    const PositionRecord* GetCurrentHistoryEntry() const
    {
        return m_historyCurrent != m_history.end() ? &*m_historyCurrent : nullptr;
    }

    // The saved game's "camera" record ("focuspt", "angle", "zoomposlinear"; each read only
    // when present, through the setters).
    void SaveState(VX5XMLTree& element);
    void LoadState(const VX5XMLTree& element);

    RMGame* GetGame() const { return m_game; }
    RMEntityWorldScene* GetScene() const { return m_scene; }
    // The zoom path's (d, h) at an arc length, extended beyond its ends; (0, 0) without one.
    VX5Vector ZoomPathPoint(float arcLength) const;

private:
    // The input callbacks of the four bindings.
    bool BeginPan();
    bool BeginCursorPan();
    bool BeginInertiaZoomRotate();
    bool BeginCursorZoomRotate();
    void OnAxis(uint32_t slot, const char* name, const VX5InputAxis& axis, float amount);
    void EndHeld(uint32_t slot);
    void BindHandle(uint32_t slot, const char* name, bool followsCursor);
    // Runs one pass of the actions; those that answer false are removed.
    void RunPass(float frameTime, bool late);
    // The terrain test of the near box: true when a terrain point lies in front of the near plane.
    bool NearBoxHitsTerrain(float nearPlane, float tanHalfFov, float tanHalfFovAspect) const;
    // Steps 4.2 to 4.8: the render camera from the target; answers the near plane.
    float PlaceRenderCamera();
    void SetListener();
    // The focus held inside the terrain's playable rectangle when a scene is set.
    VX5Vector ClampToTerrain(const VX5Vector& focus) const;
    void TakeRecord(const PositionRecord& record);

    RMGame* m_game;
    std::vector<std::unique_ptr<VX5InputCallbackHandle>> m_inputHandles;
    const void* m_cursorZoomRotateGateOwner = nullptr;
    std::function<bool()> m_cursorZoomRotateGate;
    int32_t m_updateState = Unchanged;
    std::unique_ptr<VX5PathSegment> m_zoomPath;
    float m_zoomLinear = 0.0f;
    float m_zoom = 0.0f;
    float m_zoomBase = ZoomBase;
    float m_maxZoomLinear = MaxZoomLinear;
    float m_panZoomOffset = PanZoomOffset;
    float m_panZoomScale = PanZoomScale;
    VX5Vector m_focus{700.0f, 680.0f};
    VX5Vector m_heading{0.0f, -1.0f};
    float m_angle = std::atan2(-1.0f, 0.0f);
    std::array<std::unique_ptr<Action>, SlotCount> m_actions;
    RMEntityWorldScene* m_scene = nullptr;
    std::list<PositionRecord> m_history;
    std::list<PositionRecord>::iterator m_historyCurrent;
    std::map<std::wstring, PositionRecord> m_savedPositions;
};
