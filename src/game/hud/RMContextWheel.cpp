// RMContextWheel: the context command wheel: its entries, the order keys' press, axis and release, the hint
// ring, the open wheel's picture and the after-image of a choice.
#include "game/hud/RMContextWheel.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/hud/RMCommandRefusal.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputCallbackSpec.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/types/VX5SerializerMessages.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace
{
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;

// The order of the class's directions and the two hint arrays rests on angles in radians,
// counter-clockwise with up positive, while screen y grows downward. That is why this code negates
// y or a sine wherever it passes between the two.
constexpr float Pi = std::numbers::pi_v<float>;
constexpr int32_t SoundCommandDefault = 12;
constexpr int32_t SoundCommandSprint = 13;
constexpr int32_t SoundCommandWaypoint = 14;
// Passed where the selection is counted or searched without regard to the kind of object;
// CanWaypoint asks for RMWorldObject::KindBrigade instead where it needs a brigade.
constexpr uint32_t KindAny = 0;

// The hint ring: seven dots sweeping from down-right to their directions.
constexpr std::array<uint32_t, 7> HintOrder{2, 1, 0, 7, 6, 5, 4};
// Both are lengths in scene coordinates: the distance of a dot's centre from the wheel's position,
// and below it the side of the square dot.
constexpr float HintRadius = 0.0375f;
constexpr float HintDot = 0.0109375f;
constexpr float HintLength = 0.5f;
constexpr std::array<float, 4> HintLit{1.0f, 0.0f, 0.5f, 0.8f};
constexpr std::array<float, 4> HintDark{0.0f, 0.0f, 0.0f, 0.8f};
constexpr float OpenTimer = 10.0f;
// Pointer length gained per unit of axis value. The dead zone ends at a squared length of 2.5, a
// length of about 1.58, so a straight movement has to add up to about 106 units before the choice
// follows it.
constexpr float PointerStep = 0.015f;

// The open wheel, in scene heights and texture units.
constexpr float IconRadius = 0.0875f;
constexpr float IconSize = 0.04375f;
// The icon texture is read as 8 by 8 cells of 0.125. The sampled square starts 1/1024 inside its
// cell and measures 0.125 - 2/1024 = 0.123046875, which keeps the same margin on all four sides;
// changing one of these three values means changing the others.
constexpr float IconCell = 0.125f;
constexpr float IconTexel = 1.0f / 1024.0f;
constexpr float IconTextureSize = 0.123046875f;
// Used both as the distance of a frame's centre from the wheel's position and as half of
// FrameSize, so Draw subtracts it to get from a centre to a top-left corner. The two constants
// must keep their ratio of 1 to 2.
constexpr float FrameRadius = 0.059375f;
constexpr float FrameSize = 0.11875f;
constexpr float DeadZoneMarker = 0.05625f;
constexpr float ArrowRadius = 0.05f;
constexpr float ArrowSize = 0.025f;
constexpr std::array<float, 4> White{1.0f, 1.0f, 1.0f, 1.0f};

// Holds two opposite corners in texture units, not an origin and a size; AddSprite below makes the
// conversion the sprite group needs.
struct TextureRect
{
    float x0, y0, x1, y1;
};
constexpr TextureRect FrameCurrent{0.5f, 0.0f, 0.75f, 0.5f};
constexpr TextureRect FrameCancel{0.25f, 0.5f, 0.5f, 1.0f};
constexpr TextureRect FrameNormal{0.0f, 0.0f, 0.25f, 0.5f};
constexpr TextureRect FrameErrorCurrent{0.0f, 0.5f, 0.25f, 1.0f};
constexpr TextureRect FrameError{0.25f, 0.0f, 0.5f, 0.5f};
constexpr TextureRect CentreOuter{0.75f, 0.5f, 1.0f, 1.0f};
constexpr TextureRect CentreInner{0.75f, 0.0f, 1.0f, 0.5f};
constexpr TextureRect Arrow{0.563f, 0.5f, 0.625f, 0.625f};

// A sprite by its top-left corner and size showing the texture rectangle.
void AddSprite(VX5EntityGUISpriteGroup& group, const VX5Vector& topLeft, float size, const TextureRect& texture,
               float rotation, const std::array<float, 4>& colour)
{
    // The extents come from the corner differences: FrameCurrent, from (0.5, 0) to (0.75, 0.5), is
    // passed as origin (0.5, 0) with width 0.25 and height 0.5.
    group.AddSprite(topLeft, size, size, VX5Vector(texture.x0, texture.y0), texture.x1 - texture.x0,
                    texture.y1 - texture.y0, rotation, colour);
}

// The last step after a group has been filled: it must follow the AddSprite calls, so that Cache
// runs over the finished set. Null is accepted because Draw passes a null active group for the
// open wheel.
void ShowGroup(VX5EntityGUISpriteGroup* group)
{
    if (group == nullptr)
        return;
    group->Cache();
    group->SetVisible(true);
    group->SetDisabled(true);
}

void EmptyGroup(VX5EntityGUISpriteGroup* group)
{
    if (group == nullptr)
        return;
    group->Clear();
    group->SetVisible(false);
}

// Null until the scene has set s_gameScene, and null when the scene has no application. The
// helpers below build on this, so a non-null SceneGame() also proves that s_gameScene is set;
// CanOpen relies on that.
RMApp* SceneApplication()
{
    return RMContextWheel::s_gameScene != nullptr ? RMContextWheel::s_gameScene->GetApplication() : nullptr;
}

RMGame* SceneGame()
{
    RMApp* application = SceneApplication();
    return application != nullptr ? application->GetGame() : nullptr;
}

void PlayGUISound(int32_t type)
{
    if (RMContextWheel::s_gameScene != nullptr)
        RMPlaySceneGUISound(*RMContextWheel::s_gameScene, type);
}

// Clearing removes the variable instead of storing 0. An entry can be kept over several presses,
// so a flag left by one key has to go when another key gives the same entry.
void SetFlag(RMEntityCommand& command, Variable variable, bool set)
{
    if (set)
        command.SetVariable(variable, VariableData::FromInt(1));
    else
        command.RemoveVariable(variable);
}

// The five sprite groups: the member, the type, the child name, the depth and the message of a
// group the entity manager cannot make.
struct GroupSpec
{
    // A pointer to member lets Init fill the five fields from one static table, applied to the
    // instance with this->*spec.member.
    VX5EntityGUISpriteGroup* RMContextWheel::*member;
    const char* type;
    const char* name;
    float depth;
    const char* failure;
};
} // namespace

RMContextWheel::RMContextWheel() = default;

RMContextWheel::~RMContextWheel()
{
    // The gate registered in Init captures this wheel, so it must be withdrawn before the wheel is
    // gone, or the camera would call into a destroyed object. The wheel itself is the key under
    // which the gate was set.
    if (RMGame* game = SceneGame())
        game->GetStrategyCamera().ClearCursorZoomRotateGate(this);
    // The groups leave the scene as they are deleted.
    for (VX5EntityGUISpriteGroup* group : {m_icons, m_frames, m_fadeIcons, m_fadeActive, m_fadeFrames})
        delete group;
}

void RMContextWheel::Init()
{
    if (s_gameScene == nullptr)
        VX5_THROW(VX5Exception, "Cannot init context wheel. Scene not defined.");
    RMApp* application = s_gameScene->GetApplication();
    // Without an application Init ends quietly: no key is bound and the group pointers stay null,
    // which is why the drawing code tests them.
    if (application == nullptr)
        return;
    // Builds one key's callbacks. The filter decides whether a press is taken, onBegin and onEnd
    // carry the press and release modes, and the axis callback exists just for the keys that may
    // drag the camera. The callbacks capture this wheel, so the handles they are bound to are its
    // members.
    const auto bind = [this, application](VX5InputCallbackHandle& handle, const char* name, bool waypointGate,
                                          Mode press, Mode release, bool axis)
    {
        VX5InputCallbackSpec spec(VX5InputOwnerId(s_gameScene));
        spec.flags[0] = 1;
        // A press being handed to the camera is refused here, so that the camera's callback takes it.
        spec.filter = [this, waypointGate](const VX5InputCallbackBinding&, VX5InputCallbackSpec&,
                                           VX5WindowIteratorPhase)
        { return !m_drag.IsHandingOver() && (waypointGate ? CanWaypoint() : CanOpen()); };
        spec.onBegin = [this, press, name, axis, application](const VX5InputCallbackBinding& binding,
                                                              VX5InputCallbackSpec&)
        {
            // The keys whose mouse movement reaches the wheel may turn out to be a drag of the camera.
            if (axis)
                m_drag.Begin(application->GetInputManager(), name, binding,
                             application->GetCursorManager().GetPixelPosition());
            // Runs after m_drag.Begin, so the drag has the cursor position of the press before the
            // order code does anything with it.
            Press(press);
            return true;
        };
        spec.onEnd = [this, release](const VX5InputCallbackBinding&, VX5InputCallbackSpec&) { Release(release); };
        if (axis)
            spec.onAxis = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&, const VX5InputAxis& moved,
                                 float value) { Axis(moved.axisId, value); };
        handle.Bind(application->GetInputManager(), name, spec);
    };
    // The release mode differs from the press mode: None is neither Waypoint nor Sprint, so
    // Release clears the queues and removes both flags, giving a plain order.
    bind(m_issueOrder, "IssueOrder", false, Mode::Order, Mode::None, true);
    bind(m_waypoint, "Waypoint", true, Mode::Waypoint, Mode::Waypoint, true);
    // Sprint presses like an ordinary order and becomes a sprint at the release. It has no axis
    // callback, so this key starts no drag and sends no movement to the wheel's pointer.
    bind(m_sprint, "Sprint", false, Mode::Order, Mode::Sprint, false);
    // The camera turns with the same button: it leaves the press to the order keys while they
    // would take it, and gets it back from them when the press turns into a drag.
    if (RMGame* game = application->GetGame())
        game->GetStrategyCamera().SetCursorZoomRotateGate(this, [this] { return !TakesOrderPress(); });

    static constexpr std::array<GroupSpec, 5> Groups{{
        {&RMContextWheel::m_icons, "contextwheelsprites", "ContextWheel", 0.0f,
         "Error creating sprite entity (spritegroup, contextwheelsprites) for context wheel."},
        {&RMContextWheel::m_fadeIcons, "contextwheelsprites", "ContextWheelFade", 0.0f,
         "Error creating second sprite entity (spritegroup, contextwheelsprites) for context wheel."},
        {&RMContextWheel::m_fadeActive, "contextwheelsprites", "ContextWheelActiveFade", 0.0f,
         "Error creating third sprite entity (spritegroup, contextwheelsprites) for context wheel."},
        {&RMContextWheel::m_frames, "contextwheelframesprites", "ContextWheelFrame", 0.01f,
         "Error creating sprite entity (spritegroup, contextwheelsprites) for context wheel."},
        {&RMContextWheel::m_fadeFrames, "contextwheelframesprites", "ContextWheelFrameFade", 0.01f,
         "Error creating second sprite entity (spritegroup, contextwheelsprites) for context wheel."},
    }};
    VX5EntityManager* entities = application->GetEntityManager();
    // A group that already exists is skipped, so running Init again after a failure part of the
    // way through makes just the missing ones.
    for (const GroupSpec& spec : Groups)
    {
        VX5EntityGUISpriteGroup*& group = this->*spec.member;
        if (group != nullptr)
            continue;
        // The type is looked up before an entity is made, so an unknown type ends as null here and
        // is reported with the table's own message. The unique_ptr deletes an entity of the wrong
        // class when the throw below is reached.
        std::unique_ptr<VX5EntityBase> made(
            entities != nullptr && entities->FindType({.className = "guispritegroup", .typeName = spec.type},
                                                      VX5EntityGUISpriteGroupType::ClassId) != nullptr
                ? entities->AddEntity({.className = "guispritegroup", .typeName = spec.type},
                                      VX5EntityGUISpriteGroupType::ClassId)
                : nullptr);
        auto* created = dynamic_cast<VX5EntityGUISpriteGroup*>(made.get());
        if (created == nullptr)
            VX5_THROW(VX5Exception, spec.failure);
        // From here the raw pointer is what the wheel keeps and its destructor deletes; the scene
        // gets the group as a child.
        made.release();
        s_gameScene->AddChild(created, spec.name, spec.depth);
        created->SetVisible(false);
        // Stored last, so the member is set just for a group that has been added to the scene and
        // hidden.
        group = created;
    }
}

std::unique_ptr<RMEntityCommand> RMContextWheel::MakeCommand(const std::string& typeName) const
{
    return RMEntityCommand::CreateIfKnown(SceneApplication(), typeName, RMEntityCommandType::ClassId);
}

// Reads EntryCount records, so the array must hold at least eight, indexed by direction. An
// unknown type throws in the middle: the earlier entries are already refreshed, the failing one is
// empty and the later ones are as before.
void RMContextWheel::SetCommands(const ContextCommandRecord* records, uint32_t defaultIndex,
                                 const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& target,
                                 const VX5Vector& mapPos)
{
    for (uint32_t index = 0; index < EntryCount; ++index)
    {
        const ContextCommandRecord& record = records[index];
        std::unique_ptr<RMEntityCommand>& entry = m_entries[index];
        // An empty type name means that this direction offers nothing; its entry is deleted and
        // the later passes see null.
        if (record.commandType.empty())
        {
            entry.reset();
            continue;
        }
        // Keeping an entity of the same type saves making it anew every frame, and also keeps its
        // target-chosen mark, which this function does not touch.
        if (entry == nullptr || entry->GetType()->GetSpec().typeName != record.commandType)
        {
            entry.reset();
            entry = MakeCommand(record.commandType);
            if (entry == nullptr)
                VX5_THROW(VX5Exception,
                          VX5FormatString("Unrecognized context command: %s", record.commandType.c_str()));
        }
        entry->SetError(record.error);
        // Iterates over a copy of the map because RemoveVariable changes the entry's own one.
        // Removing everything first keeps a variable from an earlier frame from surviving when the
        // new record no longer names it; this includes the click positions and flags written by
        // Press and Open.
        for (const auto& kept : std::map<Variable, VariableData>(entry->GetVariables()))
            entry->RemoveVariable(kept.first);
        for (const auto& given : record.variables)
            entry->SetVariable(given.first, given.second);
        AimEntry(*entry, target, mapPos);
    }
    // GetCurrentCommand indexes the array without a check, so the index must stay within 0 to 7; a
    // default of 9 becomes 7. The entry found there may still be null.
    m_current = std::min(defaultIndex, EntryCount - 1);
}

// Sets target and offset together, since the offset's meaning depends on the target: with an
// object it is relative to the object's anchor, without one it is the map position itself.
void RMContextWheel::AimEntry(RMEntityCommand& entry, const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& target,
                              const VX5Vector& mapPos)
{
    RMCmdObject* object = target.Get();
    if (object == nullptr)
    {
        entry.SetTarget(VX5PtrListIterTypes::tracked_iterator<RMCmdObject>());
        entry.SetTargetOffset(mapPos);
        return;
    }
    RMGame* game = SceneGame();
    VX5Vector reference = mapPos;
    // A command aimed by the mouse is measured from the map point under the pointer; for the other
    // target methods the position of the first selected object takes its place.
    if (entry.GetType()->GetTargetMethod() != RMEntityCommandType::TargetByMouse)
    {
        const RMCmdObject* selected = game != nullptr ? game->GetFirstSelectedOfKind(KindAny) : nullptr;
        if (selected == nullptr)
        {
            // The scene asks for context commands only with something selected; should a frame
            // get here anyway, the entry aims at nothing rather than stopping the frame.
            if (!m_reportedNoSelection)
                VX5WriteLog(VX5FormatString(
                    "Command (%s) uses object position to calculate target but no object is selected.",
                    entry.GetType()->GetSpec().typeName.c_str()));
            m_reportedNoSelection = true;
            entry.SetTarget(VX5PtrListIterTypes::tracked_iterator<RMCmdObject>());
            entry.SetTargetOffset(mapPos);
            return;
        }
        selected->GetPosition(reference);
    }
    entry.SetTarget(target);
    // The target point is the object's anchor for the command plus the offset.
    entry.SetTargetOffset(reference - object->GetAnchorPoint(entry.GetCommand()));
}

// The entries are dropped before the new command is made, so after a failure the wheel is empty
// while its state and current index are unchanged. On success CountChoices is 1, so a press arms
// the locked command without opening the wheel.
void RMContextWheel::Lock(const std::string& typeName)
{
    for (auto& entry : m_entries)
        entry.reset();
    m_entries[0] = MakeCommand(typeName);
    if (m_entries[0] == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error locking command. Command not found: %s", typeName.c_str()));
    m_current = 0;
    m_state = StateLocked;
}

void RMContextWheel::Show(const VX5Vector& position)
{
    // Show may be called every frame while the hint is up; resetting the clock each time would
    // hold the dots at the start of their sweep. The position below is taken each time, so the
    // ring follows it.
    if (m_state != StateHint)
        m_timer = 0.0f;
    m_position = position;
    m_state = StateHint;
}

// Leaves the three fade groups alone, so the after-image drawn by Release outlives the Close that
// follows it.
void RMContextWheel::ClearPicture()
{
    if (m_icons != nullptr)
        m_icons->Clear();
    if (m_frames != nullptr)
        m_frames->Clear();
}

void RMContextWheel::Hide()
{
    ClearPicture();
    m_state = StateIdle;
}

// Deletes the command entities, so a pointer taken from GetCurrentCommand or GetEntry is dead
// afterwards. Release therefore finishes its work with the entry first. The current index is kept.
void RMContextWheel::Close()
{
    for (auto& entry : m_entries)
        entry.reset();
    ClearPicture();
    m_state = StateClosed;
}

// Deletes the command it replaces; null empties the place. State and index are untouched, so the
// caller sets them separately.
void RMContextWheel::SetCurrentCommand(std::unique_ptr<RMEntityCommand> command)
{
    m_entries[m_current] = std::move(command);
}

// Decides between arming and opening: with entries at 0 and 3 the result is 1, since the cancel
// slot is left out, and a press needs no wheel; with entries at 0, 2 and 3 it is 2 and the wheel
// opens.
uint32_t RMContextWheel::CountChoices() const
{
    uint32_t choices = 0;
    for (uint32_t index = 0; index < EntryCount; ++index)
        if (index != CancelEntry && m_entries[index] != nullptr)
            ++choices;
    return choices;
}

uint32_t RMContextWheel::SegmentOf(const VX5Vector& vector)
{
    // Negating y turns the screen's downward axis into an upward one: the vector (0, -1) gives
    // pi/2, which falls to direction 0, up.
    return SegmentOfAngle(std::atan2(-vector.y, vector.x));
}

uint32_t RMContextWheel::SegmentOfAngle(float angle)
{
    // Lower bounds from the top down, each with its direction.
    static constexpr std::array<std::pair<float, uint32_t>, 8> Bounds{{{7.0f * Pi / 8.0f, 6},
                                                                        {5.0f * Pi / 8.0f, 7},
                                                                        {3.0f * Pi / 8.0f, 0},
                                                                        {Pi / 8.0f, 1},
                                                                        {-Pi / 8.0f, 2},
                                                                        {-3.0f * Pi / 8.0f, 3},
                                                                        {-5.0f * Pi / 8.0f, 4},
                                                                        {-7.0f * Pi / 8.0f, 5}}};
    for (const auto& bound : Bounds)
        if (angle >= bound.first)
            return bound.second;
    // The left segment lies across the jump from pi to -pi, so it needs two ways in: 3.0 passes
    // the first bound (about 2.749), while -3.0 is below the last one (about -2.749) and ends
    // here.
    return 6;
}

bool RMContextWheel::IsCurrentArmed() const
{
    const RMEntityCommand* current = GetCurrentCommand();
    return current != nullptr && current->IsTargetChosen();
}

uint32_t RMContextWheel::GetCurrentTypeCode() const
{
    const RMEntityCommand* current = GetCurrentCommand();
    return current != nullptr ? static_cast<uint32_t>(current->GetCommand()) : 0u;
}

bool RMContextWheel::CanOpen() const
{
    RMGame* game = SceneGame();
    // The scene is used without a test of its own because a game was reached through it.
    return game != nullptr && game->CountSelected(KindAny) > 0 && s_gameScene->IsMouseOverWorld();
}

bool RMContextWheel::TakesOrderPress() const
{
    // The camera's gate is the negation of this answer, so the wheel and the camera do not claim
    // the same press. During a hand-over it turns false, which opens the camera's gate.
    return !m_drag.IsHandingOver() && CanOpen();
}

bool RMContextWheel::CanWaypoint() const
{
    if (!CanOpen())
        return false;
    RMGame* game = SceneGame();
    // The ownership test looks at the first selected object alone. No brigade in the selection
    // ends the test with true below; the group rules apply just to brigades.
    const RMCmdObject* first = game->GetFirstSelectedOfKind(KindAny);
    if (first == nullptr || first->GetControllingFaction() != static_cast<int32_t>(game->GetPlayerFaction()))
        return false;
    const auto* brigade = dynamic_cast<const RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade));
    if (brigade == nullptr)
        return true;
    // The group is judged through its leader; a brigade for which no leader is returned stands as
    // its own.
    const RMBrigade* leader = brigade->GetGroupLeader(0);
    if (leader == nullptr)
        leader = brigade;
    const RMEntityCommand* command = leader->currentCommand;
    // Comparing the two counts rules out a partial group as well as extra objects: a group of
    // three with four objects selected fails. A leader without a current command counts as idle.
    return leader->TestGroupFlags(0, 1, 0, false, true) &&
           leader->CountGroupMembers(0, true) == game->CountSelected(KindAny) &&
           (command == nullptr || command->GetCommand() == RMEntityCommandType::CommandMove);
}

// Uses s_gameScene without a test, so the scene must be set; Press checks this before it calls
// here or reaches Open.
void RMContextWheel::ReadPointer(VX5Vector& local, VX5Vector& cursor, VX5Vector& mapPos) const
{
    RMApp* application = SceneApplication();
    cursor = application != nullptr ? application->GetCursorManager().GetCursorPosition() : VX5Vector();
    local = s_gameScene->ScreenToLocal(cursor);
    s_gameScene->GetMouseMapPos(mapPos);
}

void RMContextWheel::ClearSelectedQueues() const
{
    RMGame* game = SceneGame();
    if (game == nullptr)
        return;
    // Walks a list built from the selection for this loop, and skips selected objects that are not
    // brigades.
    for (const auto& entry : RMGame::CmdLinkList(game->GetSelection()))
        if (auto* brigade = dynamic_cast<RMBrigade*>(entry.Get()))
            brigade->ClearCommands();
}

void RMContextWheel::Press(Mode mode)
{
    RMGame* game = SceneGame();
    if (s_gameScene == nullptr || game == nullptr)
        return;
    const VX5Camera* camera = game->GetCamera();
    const float height = camera != nullptr ? camera->GetPosition().y : 0.0f;
    // Orders are refused when the camera is at or above the selection height; without a camera the
    // height counts as 0. The negated comparison also refuses a height that is not a number.
    if (!(height < game->GetMaxUnitSelDist()))
        return;
    VX5Vector local;
    VX5Vector cursor;
    VX5Vector mapPos;
    ReadPointer(local, cursor, mapPos);
    RMEntityCommand* current = GetCurrentCommand();
    // A single choice is armed where it stands and the state does not change, so movement goes on
    // moving the cursor and can still become a camera drag. A closed wheel, no current entry, or
    // any other number of choices goes on to Open.
    if (m_state != StateClosed && current != nullptr && CountChoices() == 1)
    {
        current->SetTargetChosen(true);
        current->SetVariable(RMEntityCommandType::VariableClickGuiPos, VariableData::FromFloats(cursor.x, cursor.y));
        current->SetVariable(RMEntityCommandType::VariableClickMapPos, VariableData::FromFloats(mapPos.x, mapPos.y));
        // The queues are cleared by the release that gives the order, not here: a press that turns
        // into a drag of the camera gives nothing and must leave them as they were.
        SetFlag(*current, RMEntityCommandType::VariableWaypoint, mode == Mode::Waypoint);
        s_gameScene->PreviewWheelCommand();
        return;
    }
    Open(local);
    s_gameScene->PreviewWheelCommand();
}

void RMContextWheel::Open(const VX5Vector& position)
{
    VX5Vector local;
    VX5Vector cursor;
    VX5Vector mapPos;
    ReadPointer(local, cursor, mapPos);
    for (auto& entry : m_entries)
    {
        if (entry == nullptr)
            continue;
        // Which entry will be chosen is not known yet, so all of them are armed and given the
        // click's positions; Release accepts just an armed entry, whichever segment the pointer
        // ends in.
        entry->SetTargetChosen(true);
        entry->SetVariable(RMEntityCommandType::VariableClickGuiPos, VariableData::FromFloats(local.x, local.y));
        entry->SetVariable(RMEntityCommandType::VariableClickMapPos, VariableData::FromFloats(mapPos.x, mapPos.y));
    }
    m_position = position;
    // Opening a wheel that is already open moves it but keeps the pointer. On a fresh opening the
    // pointer starts at zero in the dead zone, so a quick release gives the default entry.
    if (m_state != StateOpen)
    {
        m_timer = 0.0f;
        m_pointer = VX5Vector();
        m_deadZone = true;
    }
    m_state = StateOpen;
}

void RMContextWheel::Axis(uint32_t axisId, float value)
{
    if (m_state != StateOpen)
    {
        RMApp* application = SceneApplication();
        if (application == nullptr)
            return;
        // The wheel's horizontal ids run the other way round to the cursor's.
        VX5InputAxis moved;
        moved.axisId = axisId;
        application->GetCursorManager().OnCursorAxis(moved, axisId >= 3 ? -value : value);
        // A press that has moved the cursor away is a drag: the camera turns instead of an order.
        if (m_drag.Follow(application->GetCursorManager().GetPixelPosition()))
            m_drag.HandOver();
        return;
    }
    // Screen y grows downward, so id 1 turns the pointer down and id 2 up, while ids 3 and 4 turn
    // it right and left.
    const float step = PointerStep * value;
    switch (axisId)
    {
    case 1:
        m_pointer.y += step;
        break;
    case 2:
        m_pointer.y -= step;
        break;
    case 3:
        m_pointer.x += step;
        break;
    case 4:
        m_pointer.x -= step;
        break;
    default:
    {
        std::wstring text =
            VX5SerializerMessageText(VX5EngineStrings::InvalidAxisID, L"There is no input axis with the id %NUM%.");
        VX5StringReplaceAll(text, L"%NUM%", std::to_wstring(axisId));
        VX5_THROW(VX5Exception, text);
    }
    }
    const float length = std::sqrt(m_pointer.x * m_pointer.x + m_pointer.y * m_pointer.y);
    // Inside the dead zone the length must be free to grow, or it could not pass the limit.
    // Afterwards it is held at 1 so that a small movement turns the choice: from (1, 0), 40 units
    // upward give (1, -0.6), scaled to about (0.86, -0.51), about 31 degrees, which is direction
    // 1.
    if (!m_deadZone && length > 0.0f)
        m_pointer = VX5Vector(m_pointer.x / length, m_pointer.y / length);
}

void RMContextWheel::Release(Mode mode)
{
    // A press handed to the camera gives nothing.
    if (m_drag.End())
    {
        Close();
        return;
    }
    RMEntityCommand* entry = GetCurrentCommand();
    // A pointer turned to a direction without a command leaves the current entry null, so
    // releasing there just closes the wheel, as the cancel command does.
    if (m_state == StateClosed || entry == nullptr || !entry->IsTargetChosen() ||
        entry->GetCommand() == RMEntityCommandType::CommandCancel || s_gameScene == nullptr)
    {
        Close();
        return;
    }
    // A waypoint release leaves the queues as they are. Clearing has to come before
    // RunSceneCommand, so that it cannot remove what that call gives.
    if (mode != Mode::Waypoint)
        ClearSelectedQueues();
    if (entry->HasError())
    {
        // The explanation reads the entry, so it must come before Close deletes it.
        RMExplainRefusedCommand(*s_gameScene, *entry);
        Close();
        return;
    }
    // Both flags are written at the release because the key that gives the order decides them,
    // whatever an earlier press left on the entry.
    SetFlag(*entry, RMEntityCommandType::VariableWaypoint, mode == Mode::Waypoint);
    SetFlag(*entry, RMEntityCommandType::VariableSprint, mode == Mode::Sprint);
    const bool move = entry->GetCommand() == RMEntityCommandType::CommandMove;
    // A move or a waypoint takes precedence over a sprint: a move given with the sprint key plays
    // sound 14, another command given with it plays 13, and other orders play 12.
    PlayGUISound(move || mode == Mode::Waypoint ? SoundCommandWaypoint
                 : mode == Mode::Sprint         ? SoundCommandSprint
                                                : SoundCommandDefault);
    s_gameScene->RunSceneCommand(entry);
    // The after-image is drawn from the entries, the position and the pointer, so it has to be
    // made before Close empties them. With one choice nothing is drawn to fade.
    if (CountChoices() > 1)
    {
        Draw(m_fadeIcons, m_fadeFrames, m_fadeActive);
        m_fade = 1.0f;
    }
    Close();
}

void RMContextWheel::Update(float elapsed)
{
    if (m_fade > 0.0f)
        m_fade = std::max(m_fade - elapsed / 1000.0f, 0.0f);
    // The fade runs from 1 to 0 in a second. The chosen icon stays full for the first half and
    // then fades, while the rest is gone by the middle: at 0.75 the alphas are 1 and 0.5, at 0.25
    // they are 0.5 and 0.
    if (m_fadeActive != nullptr)
        m_fadeActive->SetAlpha(std::min(2.0f * m_fade, 1.0f));
    const float rest = 2.0f * std::max(m_fade - 0.5f, 0.0f);
    for (VX5EntityGUISpriteGroup* group : {m_fadeIcons, m_fadeFrames})
        if (group != nullptr)
            group->SetAlpha(rest);
    for (VX5EntityGUISpriteGroup* group : {m_icons, m_frames})
        if (group != nullptr)
            group->SetAlpha(1.0f);
    switch (m_state)
    {
    case StateHint:
        DrawHint(elapsed);
        break;
    case StateOpen:
        // Left once per opening: the pointer's later length of 1 is below the limit, but just a
        // fresh Open sets the flag again. Until then the default entry stays current.
        if (m_deadZone && m_pointer.x * m_pointer.x + m_pointer.y * m_pointer.y > DeadZoneSquared)
            m_deadZone = false;
        if (!m_deadZone)
            m_current = SegmentOf(m_pointer);
        // Written every frame while open, so GetTimer reports this constant; Show starts its clock
        // at 0 when it follows.
        m_timer = OpenTimer;
        Draw(m_icons, m_frames, nullptr);
        break;
    // Closed, idle and locked draw nothing; emptying here also removes what an earlier state had
    // drawn.
    default:
        EmptyGroup(m_icons);
        EmptyGroup(m_frames);
        break;
    }
}

void RMContextWheel::DrawHint(float elapsed)
{
    const float sweep = m_timer * 4.0f * Pi;
    if (m_icons != nullptr)
    {
        m_icons->Clear();
        for (uint32_t k = 0; k < HintOrder.size(); ++k)
        {
            const uint32_t direction = HintOrder[k];
            // A dot travels with the sweep until it reaches its own angle. At 0.125 s the sweep is
            // pi/2: the first dot rests at 0 (right), and the other six are together at pi/4. The
            // start at -pi/4 is the cancel direction, which has no dot.
            const float angle = std::min(static_cast<float>(k + 1) * Pi / 4.0f, sweep) - Pi / 4.0f;
            const VX5Vector centre(m_position.x + HintRadius * std::cos(angle),
                                   m_position.y - HintRadius * std::sin(angle));
            const RMEntityCommand* entry = m_entries[direction].get();
            m_icons->AddSprite(VX5Vector(centre.x - HintDot / 2.0f, centre.y - HintDot / 2.0f), HintDot, HintDot,
                               VX5Vector(0.125f, 0.375f), 0.125f, 0.125f, 0.0f,
                               entry != nullptr && !entry->HasError() ? HintLit : HintDark);
        }
    }
    // Advanced after drawing, so the first frame shows the dots together at the start.
    m_timer = std::min(m_timer + elapsed / 1000.0f, HintLength);
    ShowGroup(m_icons);
    EmptyGroup(m_frames);
}

// With an active group the current entry's icon goes there instead of into icons, so Update can
// fade it separately. Any of the three may be null; the active group is filled and shown just when
// icons is given.
void RMContextWheel::Draw(VX5EntityGUISpriteGroup* icons, VX5EntityGUISpriteGroup* frames,
                          VX5EntityGUISpriteGroup* active)
{
    if (icons != nullptr)
    {
        icons->Clear();
        if (active != nullptr)
            active->Clear();
        for (uint32_t index = 0; index < EntryCount; ++index)
        {
            const RMEntityCommand* entry = m_entries[index].get();
            if (entry == nullptr)
                continue;
            const bool allowed = !entry->HasError();
            const bool current = index == m_current;
            // The channels carry the entry's state: an allowed entry gives (1, 0, 0.5), an allowed
            // current one (1, 0, 1), a refused current one (0, 0, 0.5) and a refused one (0, 0,
            // 0).
            const std::array<float, 4> colour{allowed ? 1.0f : 0.0f, 0.0f,
                                              (current ? 0.5f : 0.0f) + (allowed ? 0.5f : 0.0f), 1.0f};
            const VX5Vector centre = m_position + Directions[index] * IconRadius;
            // The slot number runs along the rows of eight: slot 10 is column 2, row 1, so its
            // texture starts at (0.25, 0.125) plus the margin.
            const auto cell = static_cast<uint32_t>(entry->GetType()->GetButtonIconSlot());
            const VX5Vector texture(static_cast<float>(cell % 8) * IconCell + IconTexel,
                                    static_cast<float>(cell / 8) * IconCell + IconTexel);
            VX5EntityGUISpriteGroup& into = current && active != nullptr ? *active : *icons;
            into.AddSprite(VX5Vector(centre.x - IconSize / 2.0f, centre.y - IconSize / 2.0f), IconSize, IconSize,
                           texture, IconTextureSize, IconTextureSize, 0.0f, colour);
        }
        ShowGroup(icons);
        ShowGroup(active);
    }
    if (frames == nullptr)
        return;
    frames->Clear();
    for (uint32_t index = 0; index < EntryCount; ++index)
    {
        const RMEntityCommand* entry = m_entries[index].get();
        if (entry == nullptr)
            continue;
        const bool current = index == m_current;
        // The error is tested first, so a refused entry shows it whether current or not, and the
        // cancel frame appears just while that entry is neither refused nor current.
        const TextureRect& texture = entry->HasError() ? (current ? FrameErrorCurrent : FrameError)
                                     : current         ? FrameCurrent
                                     : index == CancelEntry ? FrameCancel
                                                            : FrameNormal;
        const VX5Vector centre = m_position + Directions[index] * FrameRadius;
        AddSprite(*frames, VX5Vector(centre.x - FrameRadius, centre.y - FrameRadius), FrameSize, texture,
                  FrameRotations[index], White);
    }
    AddSprite(*frames, VX5Vector(m_position.x - FrameSize, m_position.y - FrameSize), 2.0f * FrameSize, CentreOuter,
              0.0f, White);
    AddSprite(*frames, VX5Vector(m_position.x - FrameRadius, m_position.y - FrameRadius), FrameSize, CentreInner,
              0.0f, White);
    if (m_deadZone)
        AddSprite(*frames, VX5Vector(m_position.x - DeadZoneMarker, m_position.y - DeadZoneMarker),
                  2.0f * DeadZoneMarker, CentreInner, 0.0f, White);
    else
    {
        const float length = std::sqrt(m_pointer.x * m_pointer.x + m_pointer.y * m_pointer.y);
        // Scaled again because the pointer is still longer than 1 in the frame that leaves the
        // dead zone, before the next movement shortens it; otherwise the arrow would sit too far
        // out.
        const VX5Vector unit = length > 0.0f ? VX5Vector(m_pointer.x / length, m_pointer.y / length) : m_pointer;
        // Degrees clockwise from up, like FrameRotations: (0, -1) gives 0 and (1, 0) gives 90.
        const float rotation = std::atan2(unit.x, -unit.y) * 180.0f / Pi;
        AddSprite(*frames,
                  VX5Vector(m_position.x + ArrowRadius * unit.x - ArrowSize / 2.0f,
                            m_position.y + ArrowRadius * unit.y - ArrowSize / 2.0f),
                  ArrowSize, Arrow, rotation, White);
    }
    ShowGroup(frames);
}

RMTooltipRecord& RMContextWheel::BuildTooltip() const
{
    // The wheel's tooltips name the order key, as the grid's name their slot's.
    constexpr uint32_t OrderKeyHint = 2;
    RMApp* application = SceneApplication();
    // The command writes its text into the shared record returned below, so the reference holds
    // this tooltip until another one is built.
    if (const RMEntityCommand* current = GetCurrentCommand(); current != nullptr && application != nullptr)
        current->BuildTooltip(application->GetInputManager(), OrderKeyHint, 0);
    return g_commandTooltip;
}
