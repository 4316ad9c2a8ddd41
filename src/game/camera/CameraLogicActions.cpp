// CameraLogicActions: what each camera action does in its two updates.
#include "game/camera/CameraLogicActions.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldObject.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Display.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float Pi = std::numbers::pi_v<float>;

// Friction: the component moves towards 0 by amount when its input stops or pushes the other way,
// and stops at 0.
float Coast(float velocity, float input, float amount)
{
    // Friction is skipped while the input pushes the way the component already moves, so a held
    // direction keeps its full speed; a component at rest is returned as 0.
    if (velocity == 0.0f || (input != 0.0f && (input > 0.0f) == (velocity > 0.0f)))
        return velocity;
    // The bound at 0 keeps a long frame from turning friction into motion the other way: 0.00005
    // less 0.00008 gives 0, not -0.00003.
    return velocity > 0.0f ? std::max(velocity - amount, 0.0f) : std::min(velocity + amount, 0.0f);
}

float Sign(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

// The two angles brought within pi of each other, the larger one reduced by whole turns.
void BringWithinHalfTurn(float& a, float& b)
{
    // Both arguments are references and either may be changed, so callers must go on with the
    // altered pair. For a = 3 and b = -3 the difference is 6, a becomes about -3.283, and the
    // difference left is 0.283.
    while (std::fabs(a - b) > Pi)
    {
        if (a > b)
            a -= 2.0f * Pi;
        else
            b -= 2.0f * Pi;
    }
}

RMApp* ApplicationOf(const CameraLogic& camera)
{
    return camera.GetGame() != nullptr ? camera.GetGame()->GetApp() : nullptr;
}

VX5Camera* RenderCameraOf(const CameraLogic& camera)
{
    return camera.GetGame() != nullptr ? camera.GetGame()->GetCamera() : nullptr;
}

// The screen's size in pixels; false without one.
bool ScreenSize(const CameraLogic& camera, float& width, float& height)
{
    const RMApp* application = ApplicationOf(camera);
    const VX5Display* display = application != nullptr ? application->GetDisplay() : nullptr;
    const VX5ScreenResource* screen = display != nullptr ? display->GetPrimaryScreen() : nullptr;
    // An empty screen counts as none because the callers divide by the width and height. Both
    // outputs stay untouched when false is returned.
    if (screen == nullptr || screen->GetWidth() == 0 || screen->GetHeight() == 0)
        return false;
    width = static_cast<float>(screen->GetWidth());
    height = static_cast<float>(screen->GetHeight());
    return true;
}

VX5Vector CursorView(const CameraLogic& camera)
{
    RMApp* application = ApplicationOf(camera);
    return application != nullptr ? application->GetCursorManager().GetCursorPosition() : VX5Vector();
}

// The zoom/rotate actions take the following of zoom and angle from a running track.
void StopTrackFollowing(const CameraLogic& camera)
{
    // The cast is unchecked: it relies on the track slot holding nothing but an ActionTrack. An
    // empty slot gives null and is skipped.
    if (auto* track = static_cast<CameraLogic::ActionTrack*>(camera.GetAction(CameraLogic::SlotTrack)))
        track->StopFollowing();
}
} // namespace

// ---- Base

bool CameraLogic::Action::Update(float, RMEntityWorldScene*)
{
    // An action that overrides neither update lives as long as it is held, since answering false
    // has it removed from its slot.
    return m_held;
}

bool CameraLogic::Action::LateUpdate(float, RMEntityWorldScene*)
{
    return m_held;
}

// ---- Instant move

CameraLogic::ActionMoveInstant::ActionMoveInstant(CameraLogic& camera, const VX5Vector& position, float zoom,
                                                  float angle)
    : Action(camera), m_position(position), m_zoom(zoom), m_angle(angle)
{
}

// Answers false after a single run, so the move is applied once and the action leaves its slot.
bool CameraLogic::ActionMoveInstant::Update(float, RMEntityWorldScene*)
{
    m_camera.SetFocus(m_position);
    if (m_zoom != Keep)
        m_camera.SetZoom(m_zoom);
    // Keep has to be tested before the call, because SetAngle raises for a value that is not
    // finite.
    if (m_angle != Keep)
        m_camera.SetAngle(m_angle);
    m_camera.MarkChanged();
    return false;
}

// ---- Inertia pan

void CameraLogic::InertiaPan::AddInput(float x, float y)
{
    // Input is summed, so several callbacks between two updates all count; Update uses the sum and
    // clears it.
    m_input += VX5Vector(x, y);
}

// Input changes a velocity, friction wears it down, and the velocity moves the focus. An input of
// 1 adds 0.00005 per update, so the limit of 0.003 is reached after 60 updates; from there the pan
// coasts for 0.003 / 0.000005 = 600 ms once the input ends.
bool CameraLogic::InertiaPan::Update(float frameTime, RMEntityWorldScene*)
{
    constexpr float Acceleration = 0.00005f;
    constexpr float Friction = 0.000005f;
    constexpr float Limit = 0.003f;
    m_lastFrameTime = frameTime;
    m_velocity += m_input * Acceleration;
    m_velocity.x = Coast(m_velocity.x, m_input.x, Friction * frameTime);
    m_velocity.y = Coast(m_velocity.y, m_input.y, Friction * frameTime);
    if (m_velocity.x == 0.0f && m_velocity.y == 0.0f)
        return false;
    // Each axis is limited by itself, so a diagonal pan can be faster than a straight one by a
    // factor of up to the square root of 2.
    m_velocity.x = std::clamp(m_velocity.x, -Limit, Limit);
    m_velocity.y = std::clamp(m_velocity.y, -Limit, Limit);
    const VX5Vector& heading = m_camera.GetHeading();
    // (-heading.y, heading.x) is the heading turned by a quarter, so x pans sideways and a
    // negative y pans forward. With heading (0, -1) the sideways direction is (1, 0). The speed
    // factor makes far views pan faster: zoom 20 gives (20 - 8) / 3 = 4, while zoom 11 or less
    // gives 1.
    const VX5Vector move = (VX5Vector(-heading.y, heading.x) * m_velocity.x + heading * -m_velocity.y) *
                           (m_camera.GetPanSpeedFactor() * frameTime);
    m_camera.SetFocus(m_camera.GetFocus() + move);
    // The input counts for one update; unless more arrives, the next update finds 0 and friction
    // takes over.
    m_input = VX5Vector();
    return true;
}

// ---- Edge pan

int32_t CameraLogic::ActionEdgePan::CursorOf(int32_t dx, int32_t dy)
{
    // Rows by dx (−1, 0, +1), columns by dy (−1, 0, +1).
    static constexpr int32_t Cursors[3][3] = {{31, 32, 33}, {30, NoCursor, 26}, {29, 28, 27}};
    // Adding 1 turns -1..1 into the indices 0..2, and the clamp keeps larger steps inside the
    // table. The top left corner, dx = -1 and dy = 1, reads Cursors[0][2] = 33.
    return Cursors[std::clamp(dx, -1, 1) + 1][std::clamp(dy, -1, 1) + 1];
}

bool CameraLogic::ActionEdgePan::Update(float frameTime, RMEntityWorldScene* scene)
{
    // Reset before the early returns, so that an update which does not pan leaves no edge cursor
    // from the one before.
    m_cursorId = NoCursor;
    RMApp* application = ApplicationOf(m_camera);
    // Another window holding the input focus (a dialog, a panel) takes the cursor's edges.
    if (scene == nullptr || application == nullptr || !scene->HasFocus() ||
        scene->GetFocusedChild() != nullptr)
        return false;
    int32_t dx = 0;
    int32_t dy = 0;
    switch (application->GetSettings().edgePanStyle)
    {
    case RMSettings::EdgePanStyle::Auto:
    {
        float width = 0.0f;
        float height = 0.0f;
        if (!ScreenSize(m_camera, width, height))
            return false;
        const VX5Vector& pixel = application->GetCursorManager().GetPixelPosition();
        VX5Vector input;
        if (pixel.x <= 0.0f)
        {
            dx = -1;
            input.x = -1.0f;
        }
        else if (pixel.x >= width - 1.0f)
        {
            // The last pixel column is width - 1, so on a screen 1920 wide the right edge begins
            // at 1919.
            dx = 1;
            input.x = 1.0f;
        }
        if (pixel.y <= 0.0f)
        {
            // The two signs differ on purpose: dy selects the cursor and is +1 at the top, while
            // InertiaPan moves forward along the heading for a negative y input.
            dy = 1;
            input.y = -1.0f;
        }
        else if (pixel.y >= height - 1.0f)
        {
            dy = -1;
            input.y = 1.0f;
        }
        SetInput(input);
        // The answer is ignored: whether this action goes on depends on the cursor being at an
        // edge, not on velocity that is left over.
        InertiaPan::Update(frameTime, scene);
        break;
    }
    case RMSettings::EdgePanStyle::Push:
    {
        // This style has no inertia. The focus moves by the ground distance between the screen
        // centre and the overflow point, so the push is scaled by the current view.
        const VX5Vector overflow = application->GetCursorManager().GetOverflow();
        dx = static_cast<int32_t>(Sign(overflow.x));
        dy = static_cast<int32_t>(Sign(overflow.y));
        if (dx != 0 || dy != 0)
            m_camera.SetFocus(m_camera.GetFocus() + scene->ScreenToGround(overflow, 0.0f) -
                              scene->ScreenToGround(VX5Vector(), 0.0f));
        break;
    }
    default:
        return false;
    }
    m_cursorId = CursorOf(dx, dy);
    // False as soon as the cursor is at no edge, which ends the action even if the inertia pan
    // still had speed.
    return dx != 0 || dy != 0;
}

// ---- Cursor pan

CameraLogic::ActionCursorPan::ActionCursorPan(CameraLogic& camera, RMEntityWorldScene* scene)
    : Action(camera), m_scene(scene)
{
    // Remembers the terrain point under the cursor at the press; LateUpdate puts the cursor back
    // on that point.
    if (m_scene != nullptr)
        m_scene->ScreenToTerrain(CursorView(m_camera), m_grabPoint);
    // The clamp is lifted because the grabbed point may be projected outside the screen while the
    // view moves.
    if (RMApp* application = ApplicationOf(m_camera))
        application->GetCursorManager().SetClampToScreen(false);
}

// Undoes what the constructor did to the cursor, however the action ends. View coordinates run
// from -1 to 1 on both axes, so a cursor beyond them is brought back to the centre before the
// clamp returns.
CameraLogic::ActionCursorPan::~ActionCursorPan()
{
    RMApp* application = ApplicationOf(m_camera);
    if (application == nullptr)
        return;
    VX5CursorManager& cursor = application->GetCursorManager();
    const VX5Vector view = cursor.GetCursorPosition();
    if (std::fabs(view.x) > 1.0f || std::fabs(view.y) > 1.0f)
        cursor.SetCursorPosition(VX5Vector());
    cursor.SetClampToScreen(true);
}

void CameraLogic::ActionCursorPan::AddInput(float x, float y)
{
    m_input += VX5Vector(x, y);
}

bool CameraLogic::ActionCursorPan::Update(float frameTime, RMEntityWorldScene* scene)
{
    m_previousInput = m_input;
    float width = 0.0f;
    float height = 0.0f;
    const RMApp* application = ApplicationOf(m_camera);
    if (scene != nullptr && application != nullptr && ScreenSize(m_camera, width, height))
    {
        // The summed input is a pixel offset from the screen centre, converted to view coordinates
        // with y pointing up. On a width of 1920 an x input of 96 gives px = 1056 and a view x of
        // 0.1.
        const float px = width / 2.0f + m_input.x;
        const float py = height / 2.0f + m_input.y;
        // An axis without input is set to exactly 0 instead of being computed, so rounding cannot
        // make the focus creep while the mouse rests.
        const VX5Vector view(m_input.x != 0.0f ? 2.0f * px / width - 1.0f : 0.0f,
                             m_input.y != 0.0f ? 2.0f * (height - py) / height - 1.0f : 0.0f);
        // d points against the mouse movement. Adding it makes the ground follow the mouse as if
        // dragged; subtracting it makes the camera itself go with the mouse.
        const VX5Vector d = scene->ScreenToGround(VX5Vector(), 0.0f) - scene->ScreenToGround(view, 0.0f);
        switch (application->GetSettings().mousePanStyle)
        {
        case RMSettings::MousePanStyle::Terrain:
            m_camera.SetFocus(m_camera.GetFocus() + d);
            break;
        case RMSettings::MousePanStyle::Camera:
            m_camera.SetFocus(m_camera.GetFocus() - d);
            break;
        }
    }
    m_timeHeld += frameTime;
    // A released button does not end the action here; LateUpdate decides that, so the last input
    // is still applied.
    return true;
}

bool CameraLogic::ActionCursorPan::LateUpdate(float, RMEntityWorldScene*)
{
    const VX5Camera* camera = RenderCameraOf(m_camera);
    if (RMApp* application = ApplicationOf(m_camera); application != nullptr && camera != nullptr)
    {
        // Render space is ordered (map y, height, map x), so the map point has to be reordered
        // before it is projected.
        const VX5Vector3D world(m_grabPoint.y, m_grabPoint.z, m_grabPoint.x);
        const VX5Vector3D projected = VX5Matrix::TransformCoord(world, camera->GetViewProjectionMatrix());
        application->GetCursorManager().SetCursorPosition(VX5Vector(projected.x, projected.y));
    }
    m_input = VX5Vector();
    return IsHeld();
}

int32_t CameraLogic::ActionCursorPan::GetCursorId() const
{
    constexpr int32_t OpenHand = 10;
    constexpr int32_t ClosedHand = 11;
    // The held time grows by the frame time in each Update, so a short press keeps showing the
    // open hand.
    return m_timeHeld <= OpenHandTime ? OpenHand : ClosedHand;
}

// ---- Inertia zoom/rotate

void CameraLogic::ActionInertiaZoomRotate::AddInput(float zoom, float rotation)
{
    m_zoomInput += zoom;
    m_rotationInput += rotation;
}

// Velocities here are steps per update, not per millisecond. At 16 ms a zoom input of 1 adds
// 0.016, which friction of 0.0016 per update uses up in 10 updates; the same rotation input is
// gone after 4. A positive zoom velocity lowers the linear zoom and so brings the view closer.
bool CameraLogic::ActionInertiaZoomRotate::Update(float frameTime, RMEntityWorldScene*)
{
    constexpr float Acceleration = 0.001f;
    constexpr float ZoomFriction = 0.0001f;
    constexpr float RotationFriction = 0.0003f;
    constexpr float ZoomLimit = 25.0f;
    constexpr float RotationLimit = 0.15f;
    StopTrackFollowing(m_camera);
    m_zoomVelocity += frameTime * m_zoomInput * Acceleration;
    m_rotationVelocity += frameTime * m_rotationInput * Acceleration;
    m_zoomVelocity = Coast(m_zoomVelocity, m_zoomInput, ZoomFriction * frameTime);
    m_rotationVelocity = Coast(m_rotationVelocity, m_rotationInput, RotationFriction * frameTime);
    // At rest the action ends, unless m_ownHeld is set: then it stays in its slot and can take
    // further input.
    if (m_zoomVelocity == 0.0f && m_rotationVelocity == 0.0f && !m_ownHeld)
    {
        PlatformDebugOutput("Stopping Inertia rotate\n");
        return false;
    }
    m_zoomVelocity = std::clamp(m_zoomVelocity, -ZoomLimit, ZoomLimit);
    m_rotationVelocity = std::clamp(m_rotationVelocity, -RotationLimit, RotationLimit);
    m_camera.SetZoomLinear(m_camera.GetZoomLinear() - m_zoomVelocity);
    m_camera.SetAngle(m_camera.GetAngle() + m_rotationVelocity);
    m_camera.MarkChanged();
    m_zoomInput = 0.0f;
    m_rotationInput = 0.0f;
    return true;
}

// ---- Cursor zoom/rotate

void CameraLogic::ActionCursorZoomRotate::AddInput(float zoom, float rotation)
{
    m_zoomInput += zoom;
    m_rotationInput += rotation;
}

// Zooms and turns about the point under the cursor in two steps: this update notes the terrain
// point and changes zoom and angle, then LateUpdate shifts the focus to bring that point back
// under the cursor.
bool CameraLogic::ActionCursorZoomRotate::Update(float, RMEntityWorldScene* scene)
{
    StopTrackFollowing(m_camera);
    if (scene != nullptr)
        scene->ScreenToTerrain(CursorView(m_camera), m_anchor);
    m_camera.SetZoomLinear(m_camera.GetZoomLinear() - m_zoomInput);
    m_camera.SetAngle(m_camera.GetAngle() + m_rotationInput);
    return true;
}

bool CameraLogic::ActionCursorZoomRotate::LateUpdate(float, RMEntityWorldScene* scene)
{
    if (scene != nullptr)
    {
        // The cursor is cast onto the plane at the anchor's height, so both points are compared on
        // one level. If the anchor is (100, 50) and the cursor now meets (103, 50), the focus
        // moves by -3 in x.
        const VX5Vector ground = scene->ScreenToGround(CursorView(m_camera), m_anchor.z);
        m_camera.SetFocus(m_camera.GetFocus() - (ground - VX5Vector(m_anchor.x, m_anchor.y)));
    }
    m_zoomInput = 0.0f;
    m_rotationInput = 0.0f;
    return IsHeld();
}

// ---- Jump

CameraLogic::ActionJump::ActionJump(CameraLogic& camera, const VX5Vector& target, float zoom, float angle)
    : Action(camera), m_target(target)
{
    constexpr float RecordDistanceSquared = 10.0f;
    constexpr float ArcPerUnit = 0.005f;
    // Records the place of departure so that going back in the history returns to it, unless the
    // current entry already lies within about 3.16 units (a squared distance of 10).
    const PositionRecord* current = m_camera.GetCurrentHistoryEntry();
    if (current == nullptr ||
        VX5Vector::DistanceSquared(current->focus, m_camera.GetFocus()) > RecordDistanceSquared)
        m_camera.PushHistory();
    m_startAngle = m_camera.GetAngle();
    float targetAngle = angle;
    // May shift m_startAngle by whole turns, so that the flight turns by half a turn at most: from
    // 3 to -3 it starts at about -3.283 and turns by 0.283.
    BringWithinHalfTurn(m_startAngle, targetAngle);
    m_angleTurn = targetAngle - m_startAngle;
    m_totalDistance = VX5Vector::Distance(target, m_camera.GetFocus());
    // Converts to linear zoom, the logarithm to base 5: zoom 25 gives 2. The zoom must be above 0
    // for this to be finite.
    const float targetZoom = std::log(zoom) / std::log(ZoomBase);
    const float currentZoom = m_camera.GetZoomLinear();
    // Heights are measured from the lower of the two zooms, so at least one of the start and end
    // heights is 0.
    m_lowZoom = std::min(currentZoom, targetZoom);
    m_startHeight = currentZoom - m_lowZoom;
    m_endHeight = targetZoom - m_lowZoom;
    // The flight rises by the zoom difference plus 0.005 per unit of distance, capped so that its
    // top stays within MaxZoomLinear. Over 200 units between two views at linear zoom 2, the arc
    // is 1 high and tops out at 3.
    m_arcHeight = std::max(std::min(std::fabs(m_startHeight - m_endHeight) + ArcPerUnit * m_totalDistance,
                                    MaxZoomLinear - m_lowZoom),
                           0.0f);
    if (m_arcHeight > 0.0f)
    {
        // Where on the arc 1 − (2u − 1)² the start and end heights lie; a start above the arc
        // (a zoom beyond the limit not yet held by an update) counts as its top.
        m_arcStart = (1.0f - std::sqrt(std::max((m_arcHeight - m_startHeight) / m_arcHeight, 0.0f))) * 0.5f;
        // The start is taken on the rising side and the end on the falling side, so the flight
        // passes over the top. With an arc of 2, a start height of 1 and an end height of 0, the
        // start is about 0.146, the end 1 and the span 0.854.
        const float arcEnd =
            (1.0f + std::sqrt(std::max((m_arcHeight - m_endHeight) / m_arcHeight, 0.0f))) * 0.5f;
        m_arcSpan = arcEnd - m_arcStart;
    }
    else
    {
        // No arc: the flight stays at its linear zoom.
        m_arcStart = 0.5f;
        m_arcSpan = 0.0f;
    }
}

// The landing is done here, so a flight that is cancelled or replaced also arrives at its target
// focus and zoom. The arrival is then pushed as a history entry, which must come after the focus
// and zoom are set.
CameraLogic::ActionJump::~ActionJump()
{
    m_camera.SetFocus(m_target);
    m_camera.SetZoomLinear(m_lowZoom + m_endHeight);
    m_camera.MarkChanged();
    m_camera.PushHistory();
}

float CameraLogic::ActionJump::GetDuration() const
{
    return std::min(m_totalDistance * TimePerUnit, LongestFlight);
}

bool CameraLogic::ActionJump::Update(float frameTime, RMEntityWorldScene*)
{
    constexpr float Steepness = -12.0f;
    m_elapsed += frameTime;
    const float duration = GetDuration();
    // The second test catches a jump over no distance, whose duration of 0 would otherwise be a
    // divisor below. Answering false removes the action, and its destructor lands the camera.
    if (duration < m_elapsed || !(duration > 0.0f))
        return false;
    const float p = m_elapsed / duration;
    // An S-curve for a soft start and stop: about 99.75% of the distance remains at p = 0, half at
    // p = 0.5 and about 0.25% at p = 1. The destructor closes that last gap.
    const float k = std::exp((p - 0.5f) * Steepness);
    const float remaining = m_totalDistance * (1.0f - 1.0f / (k + 1.0f));
    float distance = 0.0f;
    const VX5Vector direction = VX5Vector::DirectionTo(m_camera.GetFocus(), m_target, &distance);
    // Once the focus is on the target there is no direction to place it by, so it is left alone.
    // SetFocusDirect avoids the terrain clamp, which could bend the flight off its straight line.
    if (distance > 0.0f)
        m_camera.SetFocusDirect(m_target - direction * remaining);
    const float u = m_arcStart + m_arcSpan * p;
    // The parabola gives the full arc height at u = 0.5 and none at u = 0 or 1. Zoom and angle
    // follow the even progress p, not the S-curve.
    m_camera.SetZoomLinear(m_lowZoom + m_arcHeight - (2.0f * u - 1.0f) * (2.0f * u - 1.0f) * m_arcHeight);
    m_camera.SetAngle(m_startAngle + m_angleTurn * p);
    m_camera.MarkChanged();
    return true;
}

// ---- Track

CameraLogic::ActionTrack::ActionTrack(CameraLogic& camera, const std::vector<RMWorldObject*>& objects,
                                      bool slide, bool followZoom, bool followAngle)
    : Action(camera), m_slide(slide), m_followZoom(followZoom), m_followAngle(followAngle)
{
    // Links are kept in place of pointers, so an object that goes during the track reads as null
    // and can be dropped.
    for (RMWorldObject* object : objects)
        if (object != nullptr)
            m_objects.push_back(object->GetWorldListLink());
}

bool CameraLogic::ActionTrack::LateUpdate(float frameTime, RMEntityWorldScene*)
{
    // Must come first: the code below and WantedAngle use each link without a null test.
    std::erase_if(m_objects, [](const ObjectLink& link) { return link.Get() == nullptr; });
    const VX5Camera* camera = RenderCameraOf(m_camera);
    RMGame* game = m_camera.GetGame();
    if (m_objects.empty())
        return false;
    // Without a camera the track waits rather than ends. The camera comes from the game, so past
    // this point game is not null either.
    if (camera == nullptr)
        return true;
    VX5Vector average;
    for (const ObjectLink& link : m_objects)
    {
        VX5Vector position;
        average += link.Get()->GetPosition(position);
    }
    average *= 1.0f / static_cast<float>(m_objects.size());
    float spread = 0.0f;
    for (const ObjectLink& link : m_objects)
    {
        VX5Vector position;
        // Twice the greatest distance from the average: two objects 10 apart give a spread of 10,
        // a single object gives 0.
        spread = std::max(spread, 2.0f * VX5Vector::Distance(link.Get()->GetPosition(position), average));
    }
    const float height =
        game->GetTerrainEngine() != nullptr ? game->GetTerrainHeight(average.x, average.y, false) : 0.0f;
    VX5Vector3D origin;
    VX5Vector3D ray;
    camera->ScreenToRay(0.0f, 0.0f, origin, ray);
    // The focus lies at ground level, so for objects on high terrain it is moved on along the view
    // ray until that ray passes through them. With a ray falling at 45 degrees and a height of 10,
    // the goal lies 10 units further ahead. A ray that does not fall leaves the average as it is.
    const VX5Vector goal = ray.y < 0.0f ? average + VX5Vector(ray.z, ray.x) * (height / -ray.y) : average;
    float distance = 0.0f;
    const VX5Vector direction = VX5Vector::DirectionTo(m_camera.GetFocus(), goal, &distance);
    const float moveTime = m_slide ? distance / SlideSpeed : 0.0f;

    float turn = 0.0f;
    float turnTime = 0.0f;
    if (m_followAngle)
    {
        float wanted = WantedAngle(spread);
        float current = m_camera.GetAngle();
        // Differences up to 0.01 are ignored, which keeps the view from trembling about the wanted
        // angle.
        if (std::fabs(wanted - current) > 0.01f)
        {
            BringWithinHalfTurn(wanted, current);
            turn = wanted - current;
            turnTime = std::fabs(turn) / TurnSpeed;
        }
    }
    // Move and turn share the step of the slower one, so they finish together. With 2 s to move,
    // 0.5 s to turn and a frame of 20 ms, each covers 1% of what remains. When neither needs time
    // the step is 1 and the goal is reached at once.
    const float longest = std::max(moveTime, turnTime);
    const float step =
        longest > 0.0f ? std::min((game->GetGameTime().GetFrameTime() / 1000.0f) / longest, 1.0f) : 1.0f;
    if (distance > 0.0f)
        m_camera.SetFocus(m_camera.GetFocus() + direction * (distance * step));
    if (turn != 0.0f)
        m_camera.SetAngle(m_camera.GetAngle() + turn * step);
    if (m_followZoom)
        FollowZoom(frameTime, spread, height);
    return true;
}

float CameraLogic::ActionTrack::WantedAngle(float spread) const
{
    constexpr float PairSpread = 2.0f;
    const RMWorldObject* first = m_objects[0].Get();
    // Two objects far enough apart are viewed across the line joining them, so they appear side by
    // side. Of the two perpendiculars the one nearer the current heading is used, to avoid
    // swinging round: for a line of (10, 0) and heading (0, -1) that is (0, -10).
    if (m_objects.size() == 2 && spread > PairSpread)
    {
        VX5Vector from;
        VX5Vector to;
        first->GetPosition(from);
        m_objects[1].Get()->GetPosition(to);
        const VX5Vector line = to - from;
        VX5Vector across(-line.y, line.x);
        if (across.Dot(m_camera.GetHeading()) <= 0.0f)
            across = VX5Vector(line.y, -line.x);
        return std::atan2(across.y, across.x);
    }
    // A building or a city is looked at from the side it faces: its way out, or its first gate.
    if (first->GetKind() == RMWorldObject::KindBuilding)
        if (const auto* building = dynamic_cast<const RMEntityBuilding*>(first))
            return std::atan2(building->entranceDir.y, building->entranceDir.x) + Pi;
    if (first->GetKind() == RMWorldObject::KindCity)
        if (const auto* city = dynamic_cast<const RMCity*>(first))
        {
            // Points and normals are read by the same index, so the shorter list sets the bound.
            const size_t count = std::min(city->wallPoints.size(), city->outwardNormals.size());
            for (size_t i = 0; i < count; ++i)
                if (city->wallPoints[i].gate)
                {
                    const VX5Vector& facing = city->outwardNormals[i];
                    return std::atan2(facing.y, facing.x) + Pi;
                }
        }
    // The current angle means no turn; it also serves a city without a gate.
    return m_camera.GetAngle();
}

void CameraLogic::ActionTrack::FollowZoom(float frameTime, float spread, float height)
{
    constexpr float Margin = 15.0f;
    constexpr float Slack = 3.0f;
    const VX5Camera* camera = RenderCameraOf(m_camera);
    VX5Vector edges[2];
    for (int32_t side = 0; side < 2; ++side)
    {
        VX5Vector3D origin;
        VX5Vector3D ray;
        camera->ScreenToRay(side == 0 ? -1.0f : 1.0f, 0.0f, origin, ray);
        // How far along the ray the plane at the objects' height is met. A level ray, or a camera
        // at or below that plane, gives 0 and so the camera's own position.
        const float t = ray.y != 0.0f ? std::fabs(std::max(origin.y - height, 0.0f) / ray.y) : 0.0f;
        edges[side] = VX5Vector(origin.z + t * ray.z, origin.x + t * ray.x);
    }
    const float width = VX5Vector::Distance(edges[0], edges[1]);
    // The visible width should be the spread plus 15, and being off by up to 3 is accepted. For a
    // spread of 20 and a width of 50 the excess is 15 - 3 = 12, which gives the top speed limit of
    // 0.8.
    const float excess = std::max(std::fabs(spread + Margin - width) - Slack, 0.0f);
    const float acceleration = 0.25f * frameTime / 1000.0f;
    const float limit = 0.4f * std::min(excess / 3.0f, 2.0f);
    // Too wide a view speeds up towards zooming in, too narrow a one towards zooming out. Within
    // the slack the limit is 0, so the velocity dies out instead of swinging about the wanted
    // width.
    if (width > spread + Margin)
        m_zoomVelocity = std::max(m_zoomVelocity - acceleration, -limit);
    else
        m_zoomVelocity = std::min(m_zoomVelocity + acceleration, limit);
    // The linear zoom is held at 0 or above, which is an actual zoom of 1.
    m_camera.SetZoomLinear(std::max(m_camera.GetZoomLinear() + m_zoomVelocity * frameTime / 1000.0f, 0.0f));
    m_camera.MarkChanged();
}
