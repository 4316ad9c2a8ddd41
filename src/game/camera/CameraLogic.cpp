// CameraLogic: the controller's slots, input, frame schedule, camera placement, history and saved positions.
#include "game/camera/CameraLogic.h"

#include "game/app/RMApp.h"
#include "game/camera/CameraLogicActions.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5PathData.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <sstream>

namespace
{
// These names are what BindHandle binds in the input manager and what RemoveAction hands back to
// release held presses. The axis callbacks keep the bare pointer, so each name must outlive its
// handle; string constants do.
constexpr const char* PanName = "Pan";
constexpr const char* CursorPanName = "CursorPan";
constexpr const char* InertiaZoomRotateName = "InertiaZoomRotate";
constexpr const char* CursorZoomRotateName = "CursorZoomRotate";

// The terrain test gives up on the linear zoom above this in its first pass: so high, the near
// plane is far above any hill.
constexpr float SearchZoomLimit = 2.5f;
// The terrain search starts with this step and halves it, with its sign turned, at each reversal:
// 2, -1, 0.5, -0.25 and so on. It may stop on a clear view once a positive step is below the last
// step, which first holds at 0.0078125.
constexpr float SearchFirstStep = 2.0f;
constexpr float SearchLastStep = 0.01f;
// A zoom path that never rises above the terrain would otherwise keep the search going.
constexpr uint32_t SearchPassLimit = 100;
// While the 3-D view shows, the terrain is drawn no farther than this.
constexpr float NearViewDistance = 60.0f;
// Added to the near distance before the terrain test, so that ground just beyond the near plane
// already counts as a hit.
constexpr float NearBoxMargin = 0.05f;
// Height samples below this are raised to it in the terrain test.
constexpr float LowestTerrainHeight = 0.11f;

// How an axis entry's axisId (1 to 4) feeds an action's two inputs: which of them and the sign.
struct AxisRule
{
    uint32_t component;
    float sign;
};
using AxisRules = std::array<AxisRule, 4>;
// Entry axisId - 1 holds the rule. Axis 1 with amount 0.5 gives the pan the inputs (0, -0.5), axis
// 4 gives it (0.5, 0). The cursor pan uses the same components with all signs turned.
constexpr AxisRules PanRules{{{1, -1.0f}, {1, 1.0f}, {0, -1.0f}, {0, 1.0f}}};
constexpr AxisRules CursorPanRules{{{1, 1.0f}, {1, -1.0f}, {0, 1.0f}, {0, -1.0f}}};
constexpr AxisRules InertiaZoomRotateRules{{{0, 1.0f}, {0, -1.0f}, {1, -1.0f}, {1, 1.0f}}};
constexpr AxisRules CursorZoomRotateRules{{{0, 1.0f}, {0, -1.0f}, {1, 1.0f}, {1, -1.0f}}};

std::string Describe(const VX5Vector& v)
{
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ")";
    return text.str();
}

bool IsFinite(const VX5Vector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

// The end of the list stands for "no current record". The initialiser reads m_history, so that
// member must be declared before m_historyCurrent.
CameraLogic::CameraLogic(RMGame* game) : m_game(game), m_historyCurrent(m_history.end()) {}

// An action may still work on the controller while it is destroyed, as a landing jump does, so the
// slots are emptied here while all members are alive. The handles go next, because their callbacks
// hold this controller's address.
CameraLogic::~CameraLogic()
{
    DeleteAllActions();
    m_inputHandles.clear();
}

// ---- Input

void CameraLogic::BindInput(RMEntityWorldScene* scene)
{
    // Handles of an earlier scene go first. The scene is then stored before any binding, since
    // BindHandle takes the owner id from m_scene.
    m_inputHandles.clear();
    m_scene = scene;
    // One handle per slot keeps handle and slot numbers equal, though only four are bound;
    // RemoveAction therefore asks IsBound before it uses a handle.
    for (uint32_t slot = 0; slot < SlotCount; ++slot)
        m_inputHandles.push_back(std::make_unique<VX5InputCallbackHandle>());
    BindHandle(SlotPan, PanName, false);
    BindHandle(SlotCursorPan, CursorPanName, true);
    BindHandle(SlotInertiaZoomRotate, InertiaZoomRotateName, false);
    BindHandle(SlotCursorZoomRotate, CursorZoomRotateName, true);
}

// Only the scene now bound can be forgotten: a late call for an earlier scene leaves the newer
// scene's handles and gate in place. Afterwards m_scene is null, which the frame code,
// ClampToTerrain and RecallPosition each test for or pass on.
void CameraLogic::ForgetScene(const RMEntityWorldScene* scene)
{
    if (scene == nullptr || scene != m_scene)
        return;
    m_inputHandles.clear();
    m_scene = nullptr;
    // The gate belongs to the scene's order keys, which go with it.
    m_cursorZoomRotateGateOwner = nullptr;
    m_cursorZoomRotateGate = nullptr;
}

// Ties one slot to one named input. Begin puts an action in the slot, axis amounts feed it and end
// drops its held flag. Without an application nothing is bound and the handle stays idle.
void CameraLogic::BindHandle(uint32_t slot, const char* name, bool followsCursor)
{
    RMApp* application = m_game != nullptr ? m_game->GetApp() : nullptr;
    if (application == nullptr)
        return;
    VX5InputCallbackSpec spec(VX5InputOwnerId(m_scene));
    spec.followsCursor = followsCursor;
    spec.onBegin = [this, slot](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
    {
        switch (slot)
        {
        case SlotPan:
            return BeginPan();
        case SlotCursorPan:
            return BeginCursorPan();
        case SlotInertiaZoomRotate:
            return BeginInertiaZoomRotate();
        // Only four slots are ever bound, so the default case stands for SlotCursorZoomRotate,
        // here and in OnAxis.
        default:
            return BeginCursorZoomRotate();
        }
    };
    spec.onAxis = [this, slot, name](const VX5InputCallbackBinding&, VX5InputCallbackSpec&,
                                     const VX5InputAxis& axis, float amount)
    { OnAxis(slot, name, axis, amount); };
    // The pan gets no end callback, so a release of its input never reaches EndHeld.
    if (slot != SlotPan)
        spec.onEnd = [this, slot](const VX5InputCallbackBinding&, VX5InputCallbackSpec&) { EndHeld(slot); };
    // A held press keeps its axes whatever the gate says now.
    if (slot == SlotCursorZoomRotate)
        spec.filter =
            [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec& own, VX5WindowIteratorPhase)
        { return own.active || !m_cursorZoomRotateGate || m_cursorZoomRotateGate(); };
    m_inputHandles[slot]->Bind(application->GetInputManager(), name, spec);
}

// There is one gate at a time and the last caller owns it. The owner pointer is only compared,
// never followed. An empty function lets every press through, as the filter tests it before the
// call.
void CameraLogic::SetCursorZoomRotateGate(const void* owner, std::function<bool()> gate)
{
    m_cursorZoomRotateGateOwner = owner;
    m_cursorZoomRotateGate = std::move(gate);
}

void CameraLogic::ClearCursorZoomRotateGate(const void* owner)
{
    // An owner whose gate was replaced in the meantime must not remove its successor's gate.
    if (owner == nullptr || owner != m_cursorZoomRotateGateOwner)
        return;
    m_cursorZoomRotateGateOwner = nullptr;
    m_cursorZoomRotateGate = nullptr;
}

// Like the other three begin methods, this answers true even if a running action blocks the new
// one. The axis amounts of that press then go to whatever action holds the slot, or nowhere if it
// is empty.
bool CameraLogic::BeginPan()
{
    if (ClearActions(BitPan))
        AddAction(new ActionPan(*this));
    return true;
}

bool CameraLogic::BeginCursorPan()
{
    if (ClearActions(BitCursorPan))
        AddAction(new ActionCursorPan(*this, m_scene));
    return true;
}

bool CameraLogic::BeginInertiaZoomRotate()
{
    if (ClearActions(BitInertiaZoomRotate))
        AddAction(new ActionInertiaZoomRotate(*this));
    return true;
}

bool CameraLogic::BeginCursorZoomRotate()
{
    if (ClearActions(BitCursorZoomRotate))
        AddAction(new ActionCursorZoomRotate(*this));
    return true;
}

// Turns an axis amount into the two inputs of the slot's action: the rule picks one input and its
// sign, the other gets 0.
void CameraLogic::OnAxis(uint32_t slot, const char* name, const VX5InputAxis& axis, float amount)
{
    // The action may have ended or been refused while the press goes on; its amounts are then
    // dropped.
    Action* action = GetAction(slot);
    if (action == nullptr)
        return;
    // The rule tables have four entries read at axisId - 1, so any other id must stop here, before
    // the lookup.
    if (axis.axisId < 1 || axis.axisId > 4)
    {
        std::wstring text = L"Camera input '%s' cannot use axis %NUM%.";
        VX5StringReplaceAll(text, L"%s", VX5ToWide(name));
        VX5StringReplaceAll(text, L"%NUM%", std::to_wstring(axis.axisId));
        VX5_THROW(VX5Exception, text);
    }
    const AxisRules& rules = slot == SlotPan                 ? PanRules
                             : slot == SlotCursorPan         ? CursorPanRules
                             : slot == SlotInertiaZoomRotate ? InertiaZoomRotateRules
                                                             : CursorZoomRotateRules;
    const AxisRule& rule = rules[axis.axisId - 1];
    const float first = rule.component == 0 ? rule.sign * amount : 0.0f;
    const float second = rule.component == 1 ? rule.sign * amount : 0.0f;
    switch (slot)
    {
    case SlotPan:
        // The casts rest on AddAction filing each action under its own GetSlot: the slot number
        // alone tells the type. An action of another class in one of these four slots would break
        // them.
        static_cast<ActionPan*>(action)->AddInput(first, second);
        break;
    case SlotCursorPan:
        static_cast<ActionCursorPan*>(action)->AddInput(first, second);
        break;
    case SlotInertiaZoomRotate:
        static_cast<ActionInertiaZoomRotate*>(action)->AddInput(first, second);
        // Each amount marks the action held again; the slot's end callback is what drops the flag.
        action->SetHeld(true);
        break;
    default:
        static_cast<ActionCursorZoomRotate*>(action)->AddInput(first, second);
        break;
    }
}

void CameraLogic::EndHeld(uint32_t slot)
{
    if (Action* action = GetAction(slot))
        action->SetHeld(false);
}

// ---- Slots

bool CameraLogic::ClearActions(uint8_t mask)
{
    if (mask == 0)
        return true;
    // All blocks are tested before anything is removed, so a refusal leaves every slot as it was.
    // Merging the two loops could end some actions for a newcomer that is then turned away.
    for (const auto& action : m_actions)
        if (action != nullptr && (action->GetBlockMask() & mask) != 0)
            return false;
    for (uint32_t slot = 0; slot < SlotCount; ++slot)
        if (m_actions[slot] != nullptr && (m_actions[slot]->GetReplacedByMask() & mask) != 0)
            RemoveAction(slot);
    return true;
}

// Takes ownership of the raw pointer at once, so the action is freed even when the slot number is
// refused by a throw. It does not ask about blocks; that is ClearActions' part, called before. The
// answer is always true.
bool CameraLogic::AddAction(Action* action)
{
    std::unique_ptr<Action> owned(action);
    const uint32_t slot = owned->GetSlot();
    if (slot >= SlotCount)
        VX5_THROW(VX5Exception,
                  "Camera action names slot " + std::to_string(slot) + ", beyond the ten slots.");
    // The old action may land (a jump) as it goes: it leaves its slot first.
    std::unique_ptr<Action> old = std::move(m_actions[slot]);
    old.reset();
    m_actions[slot] = std::move(owned);
    return true;
}

// Ends the slot's action and answers whether there was one.
bool CameraLogic::RemoveAction(uint32_t slot)
{
    if (GetAction(slot) == nullptr)
        return false;
    // Presses of this input are released while the action still stands in its slot, so an EndHeld
    // that comes out of the release finds it. AddAction swaps actions without this step.
    if (slot < m_inputHandles.size() && m_inputHandles[slot]->IsBound() && m_game != nullptr &&
        m_game->GetApp() != nullptr)
        m_game->GetApp()->GetInputManager().ReleaseBindingsNamed(m_inputHandles[slot]->GetName());
    // The slot is empty before the destructor runs, so code called from there sees no action in it
    // and cannot delete it twice.
    std::unique_ptr<Action> old = std::move(m_actions[slot]);
    old.reset();
    return true;
}

// Empties the slots in order without asking blocks and without releasing held input. Destructors
// may change the focus, the zoom or the history, so callers must read those again afterwards.
void CameraLogic::DeleteAllActions()
{
    for (auto& action : m_actions)
    {
        std::unique_ptr<Action> old = std::move(action);
        old.reset();
    }
}

// The lowest slot with a cursor of its own wins; NoCursor means that no running action asks for
// one.
int32_t CameraLogic::GetActionCursor() const
{
    for (const auto& action : m_actions)
        if (action != nullptr && action->GetCursorId() != Action::NoCursor)
            return action->GetCursorId();
    return Action::NoCursor;
}

void CameraLogic::Disable()
{
    if (ClearActions(BitDisable))
        AddAction(new ActionDisable(*this));
}

// The common way to a new target: animated through ActionJump, or at once through
// ActionMoveInstant. False means a running action blocks the move and nothing has changed. Targets
// that are not finite throw before any slot is touched.
bool CameraLogic::JumpTo(VX5EntityGUIScene*, const VX5Vector& target, bool animated, float zoom, float angle)
{
    // Positive infinity for zoom or angle means "keep the present one" and is let through only for
    // the instant move. An animated jump needs finite values; NaN and negative infinity throw in
    // both cases.
    const float keep = std::numeric_limits<float>::infinity();
    const bool zoomKept = !animated && zoom == keep;
    const bool angleKept = !animated && angle == keep;
    if (!IsFinite(target) || !(zoomKept || std::isfinite(zoom)) || !(angleKept || std::isfinite(angle)))
        VX5_THROW(VX5Exception, "The camera cannot move to " + Describe(target) + " with zoom " +
                                    std::to_string(zoom) + " and angle " + std::to_string(angle) + ".");
    // A zoom that was never set (0) asks for the closest view, linear zoom 0.
    if (!(zoom > 0.0f))
        zoom = 1.0f;
    if (animated)
    {
        if (!ClearActions(BitJump))
            return false;
        AddAction(new ActionJump(*this, target, zoom, angle));
        return true;
    }
    if (!ClearActions(BitMove))
        return false;
    AddAction(new ActionMoveInstant(*this, target, zoom, angle));
    return true;
}

// Passes the present angle as a number instead of the infinity mark, so it also works for animated
// jumps.
bool CameraLogic::JumpToKeepingAngle(VX5EntityGUIScene* scene, const VX5Vector& target, bool animated,
                                     float zoom)
{
    return JumpTo(scene, target, animated, zoom, m_angle);
}

bool CameraLogic::StartTracking(const std::vector<RMWorldObject*>& objects, bool slide, bool followZoom,
                                bool followAngle)
{
    // With an empty mask no block is tested and no other slot cleared: tracking starts beside what
    // is running and replaces only the action in its own slot.
    ClearActions(0);
    return AddAction(new ActionTrack(*this, objects, slide, followZoom, followAngle));
}

bool CameraLogic::TrackObject(RMWorldObject* object, bool slide, bool followZoom, bool followAngle)
{
    return StartTracking({object}, slide, followZoom, followAngle);
}

// ---- Frame

void CameraLogic::Think(float frameTime)
{
    // Only last frame's Recomputed is dropped. A Changed set between frames must stay, or that
    // change would never be placed.
    if (m_updateState == Recomputed)
        m_updateState = Unchanged;
    const RMApp* application = m_game != nullptr ? m_game->GetApp() : nullptr;
    if (application != nullptr && application->GetSettings().edgePanStyle != RMSettings::EdgePanStyle::Off)
    {
        const VX5Vector overflow = m_game->GetApp()->GetCursorManager().GetOverflow();
        // While the cursor overflows, the edge pan is asked for anew each frame; ClearActions
        // decides whether it may start.
        if ((overflow.x != 0.0f || overflow.y != 0.0f) && ClearActions(BitEdgePan))
            AddAction(new ActionEdgePan(*this));
    }
    RunPass(frameTime, false);
    bool recomputed = false;
    if (m_updateState != Unchanged)
    {
        UpdateCamera(frameTime, m_scene);
        // UpdateCamera can itself set Changed when it corrects the zoom. Resetting after it, not
        // before, lets the test below see only what the late pass changed.
        m_updateState = Unchanged;
        recomputed = true;
    }
    RunPass(frameTime, true);
    if (m_updateState == Unchanged)
        m_updateState = recomputed ? Recomputed : Unchanged;
    else
    {
        // The frame's time was already passed to the first placement, so this one gets 0.
        UpdateCamera(0.0f, m_scene);
        m_updateState = Recomputed;
    }
}

// Runs the slots in ascending order. An action added during the pass to a higher slot still runs
// in it; one added to a lower slot, or to the slot being run, waits for the next pass.
void CameraLogic::RunPass(float frameTime, bool late)
{
    for (uint32_t slot = 0; slot < SlotCount; ++slot)
    {
        Action* action = m_actions[slot].get();
        if (action == nullptr)
            continue;
        const bool keep = late ? action->LateUpdate(frameTime, m_scene) : action->Update(frameTime, m_scene);
        // An update may have replaced the slot's action: only the one that answered goes.
        if (!keep && m_actions[slot].get() == action)
            RemoveAction(slot);
    }
}

// Limits the zoom, places the camera and, with a zoom path, raises the zoom until the near box is
// clear of the ground. Without a path the camera is not placed, only updated.
void CameraLogic::UpdateCamera(float, RMEntityWorldScene*)
{
    // The setters accept a linear zoom above the limit; it is cut back here, and m_zoom must
    // follow because it is always the base raised to the linear zoom.
    if (m_zoomLinear > m_maxZoomLinear)
    {
        m_zoomLinear = m_maxZoomLinear;
        m_zoom = std::pow(m_zoomBase, m_zoomLinear);
        m_updateState = Changed;
    }
    VX5Camera* camera = m_game != nullptr ? m_game->GetCamera() : nullptr;
    if (camera == nullptr)
        return;
    if (m_zoomPath != nullptr)
    {
        // The field of view serves as the horizontal angle: its half gives the near box's half
        // width, and the angle divided by the aspect ratio gives the half height.
        const float tanHalfFov = std::tan(0.5f * camera->GetFieldOfView());
        const float tanHalfFovAspect = std::tan(0.5f * camera->GetFieldOfView() / camera->GetAspectRatio());
        float step = SearchFirstStep;
        // The search climbs by the step until clear, goes back and tries half the step. With
        // ground that clears at 2.2 and a start of 1: 3 is clear, back to 1 with step -1, hit, 2
        // with step 0.5, hit, 2.5 clear, back to 2 with step -0.25, and so on. A view that is
        // clear in the first pass keeps its zoom.
        for (uint32_t pass = 0; pass < SearchPassLimit; ++pass)
        {
            // Each pass must place the camera again before the test, as the test reads the
            // position and direction from it.
            const float nearPlane = PlaceRenderCamera();
            if ((pass == 0 && m_zoomLinear > SearchZoomLimit) || !camera->GetControllerFlag())
                break;
            const bool hit = NearBoxHitsTerrain(nearPlane, tanHalfFov, tanHalfFovAspect);
            // The search climbs no higher than the linear zoom may go: ground that the camera
            // cannot clear even there (or a zoom path that never rises) would otherwise raise
            // the zoom beyond any finite distance.
            if (hit && step >= 0.0f && m_zoomLinear >= m_maxZoomLinear)
                break;
            if (hit && step >= 0.0f)
                m_zoomLinear = std::min(m_zoomLinear + step, m_maxZoomLinear);
            else if (hit)
            {
                // The step is negative here, so this raises the zoom again, by the amount of the
                // last descent, and goes on upwards with half of it.
                m_zoomLinear -= step;
                step = -step / 2.0f;
            }
            else if (pass == 0)
                break;
            else if (step < 0.0f)
                m_zoomLinear += step;
            else if (step >= SearchLastStep)
            {
                // Clear on the way up: back to the last height that hit, then on with a negative
                // half step. Only a clear view with a positive step below the last step ends the
                // search.
                m_zoomLinear -= step;
                step = -step / 2.0f;
            }
            else
                break;
            m_zoom = std::pow(m_zoomBase, m_zoomLinear);
            m_updateState = Changed;
        }
    }
    camera->Update();
    // After the camera's update, so the sound follows the direction and up vector of this
    // placement.
    SetListener();
}

// Puts the camera on the zoom path behind the focus, tilts it and sets how far the terrain shows;
// returns the near distance. Needs a game with a camera, which UpdateCamera has tested.
float CameraLogic::PlaceRenderCamera()
{
    // The search's downward steps and SetZoomLinear can both go below 0, the closest view, where
    // the zoom is the base to the power 0, so 1.
    if (m_zoomLinear < 0.0f)
    {
        m_zoomLinear = 0.0f;
        m_zoom = 1.0f;
        m_updateState = Changed;
    }
    VX5Camera& camera = *m_game->GetCamera();
    const VX5Vector point = ZoomPathPoint(m_zoom);
    const float d = point.x;
    const float h = point.y;
    // The path point gives the distance back (x) and the height (y). The map's x is the world's z
    // and the map's y the world's x: with focus (10, 20), heading (1, 0), distance 3 and height 4
    // the camera stands at (20, 4, 7) and faces along z.
    camera.SetPosition(VX5Vector3D(m_focus.y - d * m_heading.y, h, m_focus.x - d * m_heading.x));
    camera.SetDirection(VX5Vector3D(m_heading.y, 0.0f, m_heading.x));
    // For a positive height this is the angle below the horizon at which the focus lies: distance
    // 3 and height 4 give about 0.927, or 53 degrees. The level direction set just before is the
    // start of the tilt, so repeated passes do not add up.
    const float pitch = std::atan2(-h, -d) + std::numbers::pi_v<float>;
    camera.Pitch(pitch);
    // A camera looking no lower than the horizon's band sees without end.
    const float sine = std::sin(std::max(pitch - std::numbers::pi_v<float> / 8.0f, 0.0f));
    // With pitch 0.927 and height 4 the sine is about 0.51 and the distance about 7.9. At a pitch
    // of 22.5 degrees or less it is infinite, and only the near view's limit bounds it.
    float distance = sine > 0.0f ? h / sine : std::numeric_limits<float>::infinity();
    if (m_scene == nullptr || m_scene->GetStrategyMapBlend() < 1.0f)
        distance = std::min(distance, NearViewDistance);
    if (VX5TerrainEngine* terrain = m_game->GetTerrainEngine())
        terrain->SetVisibilityDistance(distance);
    // Half the height bounds the near plane even when the visible distance is infinite; in the
    // example above it is 7.9 / 50, about 0.16.
    const float nearPlane = std::min(distance / 50.0f, h / 2.0f);
    camera.SetNearDistance(nearPlane);
    return nearPlane;
}

// Tells whether ground reaches into the space between the camera and its near rectangle. Although
// const, it writes the camera's last position and its four controller points, even when there is
// no terrain to test.
bool CameraLogic::NearBoxHitsTerrain(float nearPlane, float tanHalfFov, float tanHalfFovAspect) const
{
    VX5Camera& camera = *m_game->GetCamera();
    const VX5TerrainEngine* terrain = m_game->GetTerrainEngine();
    const float n = nearPlane + NearBoxMargin;
    const VX5Vector3D position = camera.GetPosition();
    camera.SetLastPosition(position);
    const VX5Vector3D direction = VX5Matrix::Normalize(camera.GetDirection());
    const VX5Vector3D middle = position + direction * n;
    // The direction turned a quarter within the ground plane, so it is always level; the rotations
    // about it and about the upright axis give the rectangle's two half extents.
    const VX5Vector3D across(direction.z, 0.0f, -direction.x);
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    const VX5Vector3D down =
        VX5Matrix::Normalize(VX5Matrix::TransformCoord(direction, VX5Matrix::RotationAxis(across, quarter))) *
        (n * tanHalfFovAspect);
    VX5Vector3D upright;
    VX5Vector3D::Cross(upright, across, direction);
    const VX5Vector3D side = VX5Matrix::Normalize(VX5Matrix::TransformCoord(
                                 direction, VX5Matrix::RotationAxis(upright, quarter))) *
                             (n * tanHalfFov);
    VX5Vector3D(&corners)[4] = camera.GetControllerPoints();
    corners[0] = middle - down - side;
    corners[1] = middle - down + side;
    corners[2] = middle + down - side;
    corners[3] = middle + down + side;
    VX5Vector3D normal;
    // The plane through the camera and corners 2 and 3, which bounds the view on that side; the
    // hit test measures ground points against it.
    VX5Vector3D::Cross(normal, position - corners[2], position - corners[3]);
    normal = VX5Matrix::Normalize(normal);
    if (terrain == nullptr || terrain->GetSpacing() <= 0.0f)
        return false;

    // The triangle of the camera and the two near corners on the grid, in whole-map cell units.
    const float s = terrain->GetSpacing();
    // A patch has one cell fewer than samples per side. With 17 samples, 16 cells: whole-map
    // column 35 is cell 3 of patch 2.
    const uint32_t cellsU = terrain->GetSamplesU() - 1;
    const uint32_t cellsV = terrain->GetSamplesV() - 1;
    const VX5Vector triangle[3] = {VX5Vector(position.z / s, position.x / s),
                                   VX5Vector(corners[1].z / s, corners[1].x / s),
                                   VX5Vector(corners[0].z / s, corners[0].x / s)};
    const float lowest = std::min({triangle[0].y, triangle[1].y, triangle[2].y});
    // Rows and columns beyond the patches hold no ground; a camera far off the map would otherwise
    // walk them one by one, for ever once a float no longer grows by 1.
    const auto lastRow = static_cast<float>((terrain->GetMaxPatchY() + 1) * cellsV) - 1.0f;
    const auto lastColumn = static_cast<float>((terrain->GetMaxPatchX() + 1) * cellsU) - 1.0f;
    const float highest = std::max({triangle[0].y, triangle[1].y, triangle[2].y});
    // A point hits when it lies nearer to the camera than the near rectangle and on the view's
    // side of the plane above.
    const auto hits = [&](const VX5Vector3D& p)
    { return direction.Dot(p - corners[2]) < 0.0f && normal.Dot(p - position) < 0.0f; };
    // A triangle from 4.2 to 6.7 visits rows 4, 5 and 6. The start is held at 0 or above, which
    // also keeps the later casts to unsigned valid.
    const float rows = std::min(std::floor(highest), lastRow);
    for (float row = std::max(std::floor(lowest), 0.0f); row <= rows; row += 1.0f)
    {
        // The triangle's extent along the row's middle line, held inside the triangle's rows.
        const float y = std::clamp(row + 0.5f, lowest, highest);
        float left = std::numeric_limits<float>::infinity();
        float right = -left;
        for (int32_t e = 0; e < 3; ++e)
        {
            const VX5Vector& a = triangle[e];
            const VX5Vector& b = triangle[(e + 1) % 3];
            if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y))
                continue;
            // An edge that runs along the row has no slope to divide by, so both its ends count
            // instead.
            const float x = a.y == b.y ? a.x : a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
            left = std::min({left, x, a.y == b.y ? b.x : x});
            right = std::max({right, x, a.y == b.y ? b.x : x});
        }
        // No edge crossed this row; the bounds still hold their infinities and must not reach the
        // casts below.
        if (left > right)
            continue;
        // One extra column on either side covers cells that the triangle only grazes: an extent of
        // 7.6 to 9.2 tests columns 7 to 10.
        const float first = std::max(std::round(left) - 1.0f, 0.0f);
        const float last = std::min(std::round(right) + 1.0f, lastColumn);
        if (!(first <= last))
            continue;
        const uint32_t j = static_cast<uint32_t>(row);
        const uint32_t i0 = static_cast<uint32_t>(first);
        // The patch is looked up once per row; from there the walk moves to the right neighbour at
        // each patch border. A missing patch ends the row.
        VX5EntityTerrainPatch* patch = terrain->GetPatch(i0 / cellsU, j / cellsV);
        for (float column = first; column <= last && patch != nullptr; column += 1.0f)
        {
            const uint32_t i = static_cast<uint32_t>(column);
            // The first column already has its patch, even when it lies on a border; stepping
            // there would skip one.
            if (i != i0 && i % cellsU == 0)
                patch = patch->GetNeighbour(VX5EntityTerrainPatch::Right);
            if (patch == nullptr)
                break;
            const int32_t sample = patch->GetType()->GetHeightSample(i % cellsU, j % cellsV);
            const float height =
                std::max(static_cast<float>(sample) * terrain->GetHeightScale(), LowestTerrainHeight);
            const float X = static_cast<float>(j) * s;
            const float Z = static_cast<float>(i) * s;
            // The sample stands as an upright square, one cell wide and high, with its foot at the
            // ground's height. With spacing 0.5, row 4, column 7 and height 1 it spans x 1.75 to
            // 2.25 and y 1 to 1.5 at z 3.25.
            const VX5Vector3D p1(X - s / 2.0f, height, Z - s / 2.0f);
            const VX5Vector3D p2 = p1 + VX5Vector3D(s, 0.0f, 0.0f);
            const VX5Vector3D p3 = p2 + VX5Vector3D(0.0f, s, 0.0f);
            const VX5Vector3D p4 = p1 + VX5Vector3D(0.0f, s, 0.0f);
            if (hits(p1) || hits(p2) || hits(p3) || hits(p4))
                return true;
        }
    }
    return false;
}

// Relies on UpdateCamera having found a game and a camera. Without a sound manager or a scene the
// listener stays as it was.
void CameraLogic::SetListener()
{
    const RMApp* application = m_game->GetApp();
    VX5SoundManager* sound = application != nullptr ? application->GetSoundManager() : nullptr;
    const VX5Camera* camera = m_game->GetCamera();
    if (sound == nullptr || m_scene == nullptr)
        return;
    sound->SetListener(m_scene->GetListenerPoint(), VX5Vector3D(), camera->GetDirection(), camera->GetUp());
}

// The zoom is a length along the path, not a height; the point gives the distance back from the
// focus and the height. Without a path the default point comes back.
VX5Vector CameraLogic::ZoomPathPoint(float arcLength) const
{
    VX5Vector point;
    if (m_zoomPath != nullptr)
        m_zoomPath->PointAtDistance(arcLength, point);
    return point;
}

// The same place that PlaceRenderCamera computes, but in map order: x, y, then height. Mixing the
// two orders would swap the ground axes.
VX5Vector3D CameraLogic::GetCameraPosition() const
{
    const VX5Vector point = ZoomPathPoint(m_zoom);
    return VX5Vector3D(m_focus.x - point.x * m_heading.x, m_focus.y - point.x * m_heading.y, point.y);
}

// ---- Configuration

void CameraLogic::LoadConfig()
{
    RMApp* application = m_game != nullptr ? m_game->GetApp() : nullptr;
    VX5FileManager* files = application != nullptr ? application->GetFileManager() : nullptr;
    const std::string name = VX5ToNarrow(ConfigPath);
    const VX5ConfigFilePtr file(files != nullptr
                                    ? files->LoadFile(VX5FileReference(ConfigPath),
                                                      VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary)
                                    : nullptr);
    VX5ConfigNode root(application, "camera", 0);
    bool loaded = false;
    std::string problem;
    try
    {
        loaded = file != nullptr && root.Load(file.get(), "camera", 0) != 0;
    }
    catch (const VX5Exception& error)
    {
        // A damaged file is the file's fault, not the caller's: it is named in the log like a missing one.
        problem = " (" + VX5ToNarrow(error.GetMessage()) + ")";
    }
    if (!loaded)
    {
        VX5WriteLog("The camera configuration '" + name + "' could not be read" + problem +
                    "; the camera keeps its zoom path.");
        return;
    }
    m_zoomPath.reset();
    std::string text;
    // A configuration without path text leaves the controller with no zoom path, and UpdateCamera
    // then no longer places the camera.
    if (root.FirstChild("zoompath") == 0 || root.ReadChildString(text) == 0)
        return;
    std::unique_ptr<VX5PathSegment> head;
    VX5ParsePathData(text, &VX5AppendPathData, &head);
    if (head == nullptr)
        VX5WriteLog("The zoom path of the camera configuration '" + name + "' has no segment.");
    m_zoomPath = std::move(head);
}

// Takes over the path. The state is not marked changed, so the new path shows at the next
// recompute.
void CameraLogic::SetZoomPath(std::unique_ptr<VX5PathSegment> path)
{
    m_zoomPath = std::move(path);
}

// ---- Target state

VX5Vector CameraLogic::ClampToTerrain(const VX5Vector& focus) const
{
    const VX5TerrainEngine* terrain = m_game != nullptr ? m_game->GetTerrainEngine() : nullptr;
    if (m_scene == nullptr || terrain == nullptr || terrain->GetMinPatchX() > terrain->GetMaxPatchX() ||
        terrain->GetMinPatchY() > terrain->GetMaxPatchY())
        return focus;
    const float sizeU = terrain->GetPatchSizeU();
    const float sizeV = terrain->GetPatchSizeV();
    return VX5Vector(std::clamp(focus.x, static_cast<float>(terrain->GetMinPatchX()) * sizeU,
                                static_cast<float>(terrain->GetMaxPatchX()) * sizeU),
                     std::clamp(focus.y, static_cast<float>(terrain->GetMinPatchY()) * sizeV,
                                static_cast<float>(terrain->GetMaxPatchY()) * sizeV));
}

// Sets both forms of the zoom together. The zoom must be above 0 for its logarithm to be finite;
// with base 2, zoom 8 would give linear zoom 3. The linear limits are applied later, in
// UpdateCamera.
void CameraLogic::SetFocusAndZoom(const VX5Vector& focus, float zoom)
{
    m_focus = ClampToTerrain(focus);
    m_zoom = zoom;
    m_zoomLinear = std::log(zoom) / std::log(m_zoomBase);
    m_updateState = Changed;
}

void CameraLogic::SetFocus(const VX5Vector& focus)
{
    if (!IsFinite(focus))
        VX5_THROW(VX5Exception, "The camera's focus point " + Describe(focus) + " is not a finite number.");
    // A controller whose zoom was never set keeps its linear zoom rather than the logarithm of 0.
    if (m_zoom > 0.0f)
        SetFocusAndZoom(focus, m_zoom);
    else
    {
        m_focus = ClampToTerrain(focus);
        m_updateState = Changed;
    }
}

// Keeps angle and heading in step: the heading is the angle's unit vector on the map.
void CameraLogic::SetAngle(float angle)
{
    if (!std::isfinite(angle))
        VX5_THROW(VX5Exception, "The camera's angle " + std::to_string(angle) + " is not a finite number.");
    m_angle = angle;
    m_heading = VX5Vector(std::cos(angle), std::sin(angle));
    m_updateState = Changed;
}

// Stores both values as given. The caller must pass the unit vector that belongs to the angle,
// since placement multiplies the heading by the path's distance.
void CameraLogic::SetHeading(const VX5Vector& heading, float angle)
{
    m_heading = heading;
    m_angle = angle;
    m_updateState = Changed;
}

// Accepts finite values outside the limits; the next UpdateCamera brings them back to between 0
// and the maximum when a path is set.
void CameraLogic::SetZoomLinear(float zoomLinear)
{
    if (!std::isfinite(zoomLinear))
        VX5_THROW(VX5Exception,
                  "The camera's linear zoom " + std::to_string(zoomLinear) + " is not a finite number.");
    m_zoomLinear = zoomLinear;
    m_zoom = std::pow(m_zoomBase, zoomLinear);
    m_updateState = Changed;
}

void CameraLogic::SetZoom(float zoom)
{
    m_zoom = zoom;
    m_zoomLinear = std::log(zoom) / std::log(m_zoomBase);
    m_updateState = Changed;
}

// ---- Positions and history

void CameraLogic::SavePosition(const std::wstring& name)
{
    m_savedPositions.emplace(name, PositionRecord{m_focus, m_zoomLinear, m_angle});
}

bool CameraLogic::RecallPosition(const std::wstring& name, bool animated)
{
    const auto found = m_savedPositions.find(name);
    if (m_scene == nullptr || found == m_savedPositions.end())
        return false;
    const PositionRecord record = found->second;
    // Records hold the linear zoom, while JumpTo wants the zoom itself, so it is raised from the
    // base here.
    return JumpTo(m_scene, record.focus, animated, std::pow(m_zoomBase, record.zoomLinear), record.angle);
}

void CameraLogic::ClearPosition(const std::wstring& name)
{
    m_savedPositions.erase(name);
}

// Records the present view as the newest entry. What lay ahead of the current one is dropped: with
// A, B, C and B current, pushing D leaves A, B, D with D current.
void CameraLogic::PushHistory()
{
    if (m_historyCurrent != m_history.end())
        ++m_historyCurrent;
    m_history.erase(m_historyCurrent, m_history.end());
    m_history.push_back(PositionRecord{m_focus, m_zoomLinear, m_angle});
    // The list's iterators survive erasing other elements, so the current one stays valid when the
    // oldest record is popped.
    m_historyCurrent = std::prev(m_history.end());
    if (m_history.size() > HistoryLimit)
        m_history.pop_front();
}

void CameraLogic::HistoryBack()
{
    if (GetAction(SlotDisable) != nullptr || m_history.size() < 2 || m_historyCurrent == m_history.begin())
        return;
    // A running jump lands (and records its landing) as it goes, before the step back.
    DeleteAllActions();
    // Ending the actions may have changed the history, so the position is tested again. With A, B
    // and a jump that lands as C, the step back leads to B.
    if (m_historyCurrent == m_history.begin())
        return;
    --m_historyCurrent;
    TakeRecord(*m_historyCurrent);
}

void CameraLogic::HistoryForward()
{
    if (GetAction(SlotDisable) != nullptr || m_history.size() < 2 || m_historyCurrent == m_history.end() ||
        std::next(m_historyCurrent) == m_history.end())
        return;
    DeleteAllActions();
    // A jump that landed just now has cut off the records ahead, and there is then nothing to step
    // to.
    if (m_historyCurrent == m_history.end() || std::next(m_historyCurrent) == m_history.end())
        return;
    ++m_historyCurrent;
    TakeRecord(*m_historyCurrent);
}

// Counts from the front at each call. An empty history gives 0, as does a current first record.
size_t CameraLogic::GetHistoryIndex() const
{
    return static_cast<size_t>(
        std::distance(m_history.begin(), std::list<PositionRecord>::const_iterator(m_historyCurrent)));
}

void CameraLogic::TakeRecord(const PositionRecord& record)
{
    // SetFocus works the linear zoom out again from the old zoom, so the record's zoom must be
    // written after it. The view changes at once, with no action and no new history entry.
    SetFocus(record.focus);
    m_zoomLinear = record.zoomLinear;
    m_zoom = std::pow(m_zoomBase, m_zoomLinear);
    m_updateState = Changed;
    SetAngle(record.angle);
}

// ---- Saved games

void CameraLogic::SaveState(VX5XMLTree& element)
{
    VX5Vector focus = m_focus;
    float angle = m_angle;
    float zoom = m_zoomLinear;
    VX5Serializer<VX5Vector>().Bind(focus)->SaveChild(L"focuspt", element);
    VX5Serializer<float>().Bind(angle)->SaveChild(L"angle", element);
    VX5Serializer<float>().Bind(zoom)->SaveChild(L"zoomposlinear", element);
}

// Values the element lacks stay as they are, and values that are not finite make the setters
// throw. The focus is held to the terrain only if a scene and a terrain are already there.
void CameraLogic::LoadState(const VX5XMLTree& element)
{
    // Each value goes through its setter, and only when the document holds it.
    if (element.FindChild(L"focuspt", false) != nullptr)
    {
        VX5Vector focus = m_focus;
        VX5Serializer<VX5Vector>().Bind(focus)->LoadChildren(L"focuspt", element);
        SetFocus(focus);
    }
    if (element.FindChild(L"angle", false) != nullptr)
    {
        float angle = m_angle;
        VX5Serializer<float>().Bind(angle)->LoadChildren(L"angle", element);
        SetAngle(angle);
    }
    if (element.FindChild(L"zoomposlinear", false) != nullptr)
    {
        float zoom = m_zoomLinear;
        VX5Serializer<float>().Bind(zoom)->LoadChildren(L"zoomposlinear", element);
        SetZoomLinear(zoom);
    }
}
