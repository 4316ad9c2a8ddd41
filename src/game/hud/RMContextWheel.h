// RMContextWheel: the context command wheel of the game scene.
#pragma once

#include "game/hud/ContextCommandRecord.h"
#include "game/hud/RMOrderDrag.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <memory>

class RMCmdObject;
class RMEntityCommand;
class RMEntityGameScene;
struct RMTooltipRecord;
class VX5EntityGUISpriteGroup;
struct VX5InputAxis;

/*
 The radial menu of up to eight context commands at the pointer, one per compass direction (0 up,
 then clockwise; entry 3, down-right, is the cancel slot and never counts as a choice). Each
 frame the scene hands the wheel the selection's context commands (SetCommands), which it keeps
 as command entities, rebuilt only where a direction names another command type. Its states: 0
 closed (no entries), 1 idle (entries kept, nothing drawn), 2 hint (the ring of dots), 3 open
 (the wheel drawn, the player choosing), 4 locked (one command held for the scene's formation
 input). "IssueOrder", "Waypoint" and "Sprint" press and release it: with one choice the press
 arms it without opening and the release gives it; with several the press opens the wheel, the
 axis input turns its pointer and the release gives the segment's command; a refused command
 explains itself (error caption, "commanderror", the scene's log report). After a choice among
 several the picture fades for a second while the chosen icon lingers. The same button turns the
 camera when dragged: a held order press whose cursor leaves the press point while the wheel is not
 open is handed to the camera (RMOrderDrag) and gives nothing; on the open wheel the mouse turns
 its pointer. The queues of the selected brigades are cleared by the release that gives an order,
 so a drag leaves them alone.

 The scene is reached through s_gameScene, which the scene sets when it is made; the wheel's five
 sprite groups are children of the scene. Main thread only.
*/
class RMContextWheel
{
public:
    static constexpr uint32_t StateClosed = 0;
    static constexpr uint32_t StateIdle = 1;
    static constexpr uint32_t StateHint = 2;
    static constexpr uint32_t StateOpen = 3;
    static constexpr uint32_t StateLocked = 4;
    static constexpr uint32_t EntryCount = 8;
    static constexpr uint32_t CancelEntry = 3;
    // The squared length of the pointer vector beyond which the choice follows the pointer.
    static constexpr float DeadZoneSquared = 2.5f;
    // The directions, screen y down; the diagonals are 0.707.
    static inline const std::array<VX5Vector, EntryCount> Directions{
        VX5Vector(0.0f, -1.0f),    VX5Vector(0.707f, -0.707f), VX5Vector(1.0f, 0.0f),
        VX5Vector(0.707f, 0.707f), VX5Vector(0.0f, 1.0f),      VX5Vector(-0.707f, 0.707f),
        VX5Vector(-1.0f, 0.0f),    VX5Vector(-0.707f, -0.707f)};
    static constexpr std::array<float, EntryCount> FrameRotations{0.0f,    45.0f,  90.0f,  135.0f,
                                                                  180.0f,  -135.0f, -90.0f, -45.0f};

    // What the order keys ask of a press and a release.
    enum class Mode
    {
        None,
        Order,
        Waypoint,
        Sprint,
    };

    RMContextWheel();
    RMContextWheel(const RMContextWheel&) = delete;
    RMContextWheel& operator=(const RMContextWheel&) = delete;
    ~RMContextWheel();

    // Binds "IssueOrder", "Waypoint" and "Sprint" and makes the five sprite groups under the
    // scene. Raises "Cannot init context wheel. Scene not defined." without a scene, and the
    // group's own message for a group the entity manager cannot make.
    void Init();
    // Refreshes the eight entries from the records (an entry is kept while its type name
    // matches), with their error codes, variables and targets; the current index becomes the
    // default. Raises "Unrecognized context command: %s" for a type the game does not know.
    void SetCommands(const ContextCommandRecord* records, uint32_t defaultIndex,
                     const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& target, const VX5Vector& mapPos);
    // Holds the one command of that type as entry 0 (state 4). Raises "Error locking command.
    // Command not found: %s" for a type the game does not know.
    void Lock(const std::string& typeName);
    // The hint at the position (state 2); its clock restarts only on entering the state.
    void Show(const VX5Vector& position);
    // Empties the picture; state 1.
    void Hide();
    // Deletes the entries and empties the picture; state 0.
    void Close();
    // Once a frame (elapsed milliseconds): the after-image's fade, then the state's picture.
    void Update(float elapsed);

    // The order keys' steps; the input callbacks run them.
    void Press(Mode mode);
    void Open(const VX5Vector& position);
    // The axis of "IssueOrder" or "Waypoint": turns the open wheel's pointer (ids 1 to 4),
    // else moves the cursor, and hands the held press to the camera once the cursor has left the
    // press point (RMOrderDrag::IsDrag). Raises the engine's "InvalidAxisID" text for another id
    // while open.
    void Axis(uint32_t axisId, float value);
    void Release(Mode mode);
    // "IssueOrder" and "Sprint" open only over the world with something selected; "Waypoint"
    // also asks that the player owns the first selected object and that a selected brigade's
    // whole group, and nothing else, is selected, its leader idle or moving.
    bool CanOpen() const;
    bool CanWaypoint() const;
    // Whether a press of the order button goes to the wheel rather than to the camera: CanOpen,
    // and no press is being handed to the camera.
    bool TakesOrderPress() const;

    // The entries among 0 to 7 but the cancel slot.
    uint32_t CountChoices() const;
    // The tooltip of the current entry: its command's, with the order key that gives it; without
    // a current entry, the one record every command tooltip is written to, as it stands.
    RMTooltipRecord& BuildTooltip() const;
    // The direction of a vector: counter-clockwise angle intervals of pi/4, each with its lower
    // bound.
    static uint32_t SegmentOf(const VX5Vector& vector);
    // The same by the angle (radians, counter-clockwise from the right, up positive).
    static uint32_t SegmentOfAngle(float angle);

    uint32_t GetState() const { return m_state; }
    // For callers that set the wheel up without the selection's records: the state, and the
    // command put in as the current entry.
    void SetState(uint32_t state) { m_state = state; }
    void SetCurrentCommand(std::unique_ptr<RMEntityCommand> command);
    const VX5Vector& GetPosition() const { return m_position; }
    float GetTimer() const { return m_timer; }
    float GetFade() const { return m_fade; }
    bool IsInDeadZone() const { return m_deadZone; }
    const VX5Vector& GetPointer() const { return m_pointer; }
    uint32_t GetCurrentIndex() const { return m_current; }
    RMEntityCommand* GetEntry(uint32_t index) const { return m_entries.at(index).get(); }
    RMEntityCommand* GetCurrentCommand() const { return m_entries[m_current].get(); }
    bool HasCurrentCommand() const { return GetCurrentCommand() != nullptr; }
    // The current entry is armed: the wheel committed to it.
    bool IsCurrentArmed() const;
    // The command number of the current entry; 0 without one.
    uint32_t GetCurrentTypeCode() const;
    VX5EntityGUISpriteGroup* GetIconGroup() const { return m_icons; }
    VX5EntityGUISpriteGroup* GetFrameGroup() const { return m_frames; }
    VX5EntityGUISpriteGroup* GetFadeIconGroup() const { return m_fadeIcons; }
    VX5EntityGUISpriteGroup* GetFadeActiveGroup() const { return m_fadeActive; }
    VX5EntityGUISpriteGroup* GetFadeFrameGroup() const { return m_fadeFrames; }

    static RMEntityGameScene* s_gameScene;

private:
    void Draw(VX5EntityGUISpriteGroup* icons, VX5EntityGUISpriteGroup* frames, VX5EntityGUISpriteGroup* active);
    void DrawHint(float elapsed);
    void ClearPicture();
    void ClearSelectedQueues() const;
    // A new command entity of the type through the entity manager; null for an unknown type.
    std::unique_ptr<RMEntityCommand> MakeCommand(const std::string& typeName) const;
    void AimEntry(RMEntityCommand& entry, const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& target,
                  const VX5Vector& mapPos);
    // The cursor in scene coordinates and as the cursor manager reports it, and the map point
    // under the mouse.
    void ReadPointer(VX5Vector& local, VX5Vector& cursor, VX5Vector& mapPos) const;

    uint32_t m_state = StateClosed;
    VX5Vector m_position;
    float m_timer = 0.0f;
    VX5EntityGUISpriteGroup* m_icons = nullptr;
    VX5EntityGUISpriteGroup* m_frames = nullptr;
    bool m_deadZone = true;
    VX5Vector m_pointer;
    std::array<std::unique_ptr<RMEntityCommand>, EntryCount> m_entries;
    uint32_t m_current = 0;
    float m_fade = 0.0f;
    VX5EntityGUISpriteGroup* m_fadeIcons = nullptr;
    VX5EntityGUISpriteGroup* m_fadeActive = nullptr;
    VX5EntityGUISpriteGroup* m_fadeFrames = nullptr;
    VX5InputCallbackHandle m_issueOrder;
    VX5InputCallbackHandle m_sprint;
    VX5InputCallbackHandle m_waypoint;
    // A held "IssueOrder" or "Waypoint" press that moves the cursor away while the wheel is not
    // open turns the camera instead of giving the order.
    RMOrderDrag m_drag;
    // A "pos" command with nothing selected is told to the log once.
    bool m_reportedNoSelection = false;
};
