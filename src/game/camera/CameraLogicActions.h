// CameraLogicActions: the camera actions that the controller keeps in its slots and runs twice a frame.
#pragma once

#include "game/camera/CameraLogic.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <limits>
#include <vector>

/*
 An action changes the controller's focus, linear zoom and angle through its setters until one of
 its updates answers false; the controller then removes and deletes it. Update runs in the first
 pass of a frame, LateUpdate in the second (after the render camera was placed). Each kind names
 its slot, the bits of new actions that remove it and the bits it refuses, and the cursor it wants
 (34, "None", for no wish). Frame times are milliseconds; positions are map points.
*/
class CameraLogic::Action
{
public:
    static constexpr int32_t NoCursor = 34;

    explicit Action(CameraLogic& camera) : m_camera(camera) {}
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
    virtual ~Action() = default;

    // Both answer whether the action goes on; the base answers the held flag.
    virtual bool Update(float frameTime, RMEntityWorldScene* scene);
    virtual bool LateUpdate(float frameTime, RMEntityWorldScene* scene);
    virtual uint8_t GetReplacedByMask() const = 0;
    virtual uint8_t GetBlockMask() const = 0;
    virtual uint32_t GetSlot() const = 0;
    virtual int32_t GetCursorId() const { return NoCursor; }
    virtual void SetHeld(bool held) { m_held = held; }
    bool IsHeld() const { return m_held; }

protected:
    CameraLogic& m_camera;

private:
    bool m_held = true;
};

// A move to a point in one frame; +infinity for the zoom or the angle keeps it.
class CameraLogic::ActionMoveInstant : public CameraLogic::Action
{
public:
    static constexpr float Keep = std::numeric_limits<float>::infinity();

    ActionMoveInstant(CameraLogic& camera, const VX5Vector& position, float zoom, float angle);
    bool Update(float frameTime, RMEntityWorldScene* scene) override;
    uint8_t GetReplacedByMask() const override { return 0xBF; }
    uint8_t GetBlockMask() const override { return 0; }
    uint32_t GetSlot() const override { return SlotMoveInstant; }

    const VX5Vector& GetPosition() const { return m_position; }
    float GetZoom() const { return m_zoom; }
    float GetAngle() const { return m_angle; }

private:
    VX5Vector m_position;
    float m_zoom;
    float m_angle;
};

// Accelerates by its input, coasts with friction once the input stops and ends at rest.
class CameraLogic::InertiaPan : public CameraLogic::Action
{
public:
    using Action::Action;
    bool Update(float frameTime, RMEntityWorldScene* scene) override;

    // Adds to the input of this frame.
    void AddInput(float x, float y);
    const VX5Vector& GetInput() const { return m_input; }
    const VX5Vector& GetVelocity() const { return m_velocity; }
    float GetLastFrameTime() const { return m_lastFrameTime; }

protected:
    void SetInput(const VX5Vector& input) { m_input = input; }

private:
    VX5Vector m_input;
    VX5Vector m_velocity;
    float m_lastFrameTime = 0.0f;
};

// The keyboard pan of "Pan".
class CameraLogic::ActionPan : public CameraLogic::InertiaPan
{
public:
    using InertiaPan::InertiaPan;
    uint8_t GetReplacedByMask() const override { return 0xC1; }
    uint8_t GetBlockMask() const override { return 0x0E; }
    uint32_t GetSlot() const override { return SlotPan; }
};

// The pan of a cursor held against a screen edge, by the settings value "EdgePanStyle".
class CameraLogic::ActionEdgePan : public CameraLogic::InertiaPan
{
public:
    using InertiaPan::InertiaPan;
    bool Update(float frameTime, RMEntityWorldScene* scene) override;
    uint8_t GetReplacedByMask() const override { return 0xC3; }
    uint8_t GetBlockMask() const override { return 0x04; }
    uint32_t GetSlot() const override { return SlotEdgePan; }
    int32_t GetCursorId() const override { return m_cursorId; }

    // The pan cursor of a direction (each component −1, 0 or +1).
    static int32_t CursorOf(int32_t dx, int32_t dy);

private:
    int32_t m_cursorId = NoCursor;
};

// The drag of "CursorPan": the ground grabbed under the cursor stays under it.
class CameraLogic::ActionCursorPan : public CameraLogic::Action
{
public:
    // How long the open hand shows before the closed one.
    static constexpr float OpenHandTime = 100.0f;

    // Grabs the ground under the cursor and lets the cursor leave the screen.
    ActionCursorPan(CameraLogic& camera, RMEntityWorldScene* scene);
    // A cursor left off the screen comes back to its centre; the screen clamp comes back.
    ~ActionCursorPan() override;
    bool Update(float frameTime, RMEntityWorldScene* scene) override;
    bool LateUpdate(float frameTime, RMEntityWorldScene* scene) override;
    uint8_t GetReplacedByMask() const override { return 0xE1; }
    uint8_t GetBlockMask() const override { return 0x0E; }
    uint32_t GetSlot() const override { return SlotCursorPan; }
    int32_t GetCursorId() const override;

    void AddInput(float x, float y);
    const VX5Vector& GetInput() const { return m_input; }
    const VX5Vector& GetPreviousInput() const { return m_previousInput; }
    const VX5Vector3D& GetGrabPoint() const { return m_grabPoint; }
    float GetTimeHeld() const { return m_timeHeld; }

private:
    VX5Vector m_input;
    VX5Vector m_previousInput;
    VX5Vector3D m_grabPoint;
    RMEntityWorldScene* m_scene;
    float m_timeHeld = 0.0f;
};

// The wheel and key zoom and turn of "InertiaZoomRotate", coasting to a stop after the release.
class CameraLogic::ActionInertiaZoomRotate : public CameraLogic::Action
{
public:
    using Action::Action;
    bool Update(float frameTime, RMEntityWorldScene* scene) override;
    uint8_t GetReplacedByMask() const override { return 0xC1; }
    uint8_t GetBlockMask() const override { return 0x10; }
    uint32_t GetSlot() const override { return SlotInertiaZoomRotate; }
    // Writes its own held flag; the base's stays set, so the late update never ends it.
    void SetHeld(bool held) override { m_ownHeld = held; }

    void AddInput(float zoom, float rotation);
    float GetZoomInput() const { return m_zoomInput; }
    float GetRotationInput() const { return m_rotationInput; }
    float GetZoomVelocity() const { return m_zoomVelocity; }
    float GetRotationVelocity() const { return m_rotationVelocity; }

private:
    float m_zoomInput = 0.0f;
    float m_rotationInput = 0.0f;
    float m_zoomVelocity = 0.0f;
    float m_rotationVelocity = 0.0f;
    bool m_ownHeld = true;
};

// The mouse zoom and turn of "CursorZoomRotate" about the ground point under the cursor.
class CameraLogic::ActionCursorZoomRotate : public CameraLogic::Action
{
public:
    using Action::Action;
    bool Update(float frameTime, RMEntityWorldScene* scene) override;
    bool LateUpdate(float frameTime, RMEntityWorldScene* scene) override;
    uint8_t GetReplacedByMask() const override { return 0xC9; }
    uint8_t GetBlockMask() const override { return 0x20; }
    uint32_t GetSlot() const override { return SlotCursorZoomRotate; }

    void AddInput(float zoom, float rotation);
    float GetZoomInput() const { return m_zoomInput; }
    float GetRotationInput() const { return m_rotationInput; }
    const VX5Vector3D& GetAnchor() const { return m_anchor; }

private:
    float m_zoomInput = 0.0f;
    float m_rotationInput = 0.0f;
    VX5Vector3D m_anchor;
};

// Holds the camera still: refuses every other action until it is cleared.
class CameraLogic::ActionDisable : public CameraLogic::Action
{
public:
    using Action::Action;
    uint8_t GetReplacedByMask() const override { return 0; }
    uint8_t GetBlockMask() const override { return 0xFF; }
    uint32_t GetSlot() const override { return SlotDisable; }
};

/*
 An animated flight to a point: the focus eases in and out along the straight line, the linear
 zoom rises on an arc and comes down to the requested zoom, the angle turns the short way. It
 lands on its target when it goes, also when it is removed early. A flight with no arc (start and
 target at the highest zoom) keeps its linear zoom; a flight of no distance lasts no time.
*/
class CameraLogic::ActionJump : public CameraLogic::Action
{
public:
    // Milliseconds of flight per map unit, and the longest flight.
    static constexpr float TimePerUnit = 50.0f;
    static constexpr float LongestFlight = 5000.0f;

    ActionJump(CameraLogic& camera, const VX5Vector& target, float zoom, float angle);
    ~ActionJump() override;
    bool Update(float frameTime, RMEntityWorldScene* scene) override;
    uint8_t GetReplacedByMask() const override { return 0xBF; }
    uint8_t GetBlockMask() const override { return 0; }
    uint32_t GetSlot() const override { return SlotJump; }

    const VX5Vector& GetTarget() const { return m_target; }
    // The linear zoom and angle of the landing.
    float GetTargetZoomLinear() const { return m_lowZoom + m_endHeight; }
    float GetTargetAngle() const { return m_startAngle + m_angleTurn; }
    float GetDuration() const;

private:
    VX5Vector m_target;
    float m_totalDistance = 0.0f;
    float m_elapsed = 0.0f;
    float m_startAngle = 0.0f;
    float m_angleTurn = 0.0f;
    float m_lowZoom = 0.0f;
    float m_startHeight = 0.0f;
    float m_endHeight = 0.0f;
    float m_arcHeight = 0.0f;
    float m_arcSpan = 0.0f;
    float m_arcStart = 0.0f;
};

// Keeps objects in view: centres their average, and may follow their spread and their angle.
class CameraLogic::ActionTrack : public CameraLogic::Action
{
public:
    using ObjectLink = VX5PtrListIterTypes::tracked_iterator<RMWorldObject>;

    // Speeds: map units a second of the slide, radians a second of the turn.
    static constexpr float SlideSpeed = 20.0f;
    static constexpr float TurnSpeed = 1.2732395f;

    ActionTrack(CameraLogic& camera, const std::vector<RMWorldObject*>& objects, bool slide, bool followZoom,
                bool followAngle);
    bool LateUpdate(float frameTime, RMEntityWorldScene* scene) override;
    uint8_t GetReplacedByMask() const override { return 0x8F; }
    uint8_t GetBlockMask() const override { return 0; }
    uint32_t GetSlot() const override { return SlotTrack; }

    // The zoom/rotate actions take the following of zoom and angle away.
    void StopFollowing()
    {
        m_followZoom = false;
        m_followAngle = false;
    }
    bool GetFollowZoom() const { return m_followZoom; }
    bool GetFollowAngle() const { return m_followAngle; }
    size_t GetObjectCount() const { return m_objects.size(); }

private:
    // The wanted angle: across the line of a pair of objects apart, else facing a first object
    // that is a building or a city; the current one without a wish.
    float WantedAngle(float spread) const;
    void FollowZoom(float frameTime, float spread, float height);

    std::vector<ObjectLink> m_objects;
    bool m_slide;
    bool m_followZoom;
    bool m_followAngle;
    float m_zoomVelocity = 0.0f;
};
