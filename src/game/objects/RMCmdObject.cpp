// RMCmdObject: construction, destruction, the reset, the turn's update and the frame's animation, factions, cargo, saved state, the map's base records and the plain base answers.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/objects/RMCmdObjectSerializer.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMPathMesh.h"
#include "game/units/RMEntityBuff.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectTag.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float HoverFadeInPerSecond = 4.0f;
constexpr float HoverFadeOutPerSecond = 2.0f;
// This is pi / 80 radians, so at this rate a full turn takes 160 seconds.
constexpr float RingTurnPerSecond = 0.039269909f;
constexpr float LoadPerContent = 0.6f;
constexpr float LoadOffset = 0.288f;
constexpr uint32_t ShownStatusIconsPerRow = 4;
// Alpha 0 makes this white fully transparent, so an object without a faction gets no visible tint.
const VX5Colour NoFactionColour(1.0f, 1.0f, 1.0f, 0.0f);

// A view state of 1 or 2: the world scene has the object in its view.
bool InView(uint32_t viewState)
{
    return viewState == 1 || viewState == 2;
}
} // namespace

RMCmdObject::RMCmdObject(RMApp* application) : RMWorldObject(application) {}

RMCmdObject::~RMCmdObject()
{
    // 1. The buffs.
    for (auto& [kind, buff] : buffs)
        delete buff;
    buffs.clear();
    // 2. The queued commands.
    ClearCommandQueue();
    // 3. The contents, and the fog patches that would otherwise keep a pointer to it.
    contents.clear();
    ForgetWorldPatches();
    // 4. The container lets this object go.
    if (RMCmdObject* container = containerLink.Get())
        container->RemoveGeneral(GetID());
    // 5. The piles that show the cargo leave the game's pile list and go.
    RMGame* game = GetGame();
    // A slot may have no pile. Where there is one, it leaves the game's list before the delete, so
    // that the list keeps no entry for a deleted pile; without a game there is no list to clean.
    for (CargoSlot& slot : cargo)
    {
        RMEntityCargoPile* pile = slot.pile.Get();
        if (pile == nullptr)
            continue;
        if (game != nullptr)
            game->GetCargoPiles().erase(slot.pile);
        delete pile;
    }
    // 6. The current and the pending command.
    delete currentCommand;
    currentCommand = nullptr;
    delete pendingCommand;
    pendingCommand = nullptr;
    // 7. The links are released with the members; the world-object part goes last.
    containerLink = Link();
    // The scene owns the tag, so the pointer is only dropped here and not deleted.
    commandTag = nullptr;
}

void RMCmdObject::ResetUpdateState()
{
    RMWorldObject::ResetUpdateState();
    ResetCommandableState();
}

void RMCmdObject::ResetCommandableState()
{
    hovered = 0;
    selected = 0;
    // A reset object starts hidden and undiscovered, and Update wants no command tag for it until
    // both fields have changed.
    fogHidden = 1;
    discovered = 0;
    fogDirty = 0;
    observers.clear();
    ForgetWorldPatches();
    subclassValuesA.clear();
    subclassValuesB.clear();
    outline.reset();
    // This takes the current, the pending and the queued commands together, so no order from
    // before the reset can run on the next Update.
    DestroyCommands();
    // Held brigades leave, except the siege leaders that the map gave this holding; held piles are
    // emptied, or leave when their type destroys them itself. The entries of objects already gone
    // leave too: a game that is cleared and loaded again must not meet the last game's objects.
    for (auto entry = contents.begin(); entry != contents.end();)
    {
        RMCmdObject* held = entry->Get();
        if (held == nullptr)
        {
            // erase answers the following entry, so the loop steps forward itself only for an
            // entry that stays.
            entry = contents.erase(entry);
            continue;
        }
        bool leaves = false;
        // Only brigades and piles are looked at: a held object of another kind keeps leaves at
        // false and stays as it is.
        if (const auto* brigade = dynamic_cast<const RMBrigade*>(held))
            leaves = brigade->frontLine == nullptr;
        else if (auto* pile = dynamic_cast<RMEntityCargoPile*>(held))
        {
            const RMEntityCargoPileType* type = pile->GetPileType();
            // A pile without a type counts as one that stays, so it is emptied and not removed.
            leaves = type != nullptr && type->IsAutoDestruct();
            if (!leaves)
            {
                pile->SetAmount(0.0f);
                if (pile->IsSelected())
                    RaiseRefreshMask(RefreshStatus);
            }
        }
        if (!leaves)
        {
            ++entry;
            continue;
        }
        // The link back must go together with the entry. Otherwise the departed object would still
        // name this one as its container, and its destructor would call RemoveGeneral here.
        held->containerLink = Link();
        entry = contents.erase(entry);
    }
}

void RMCmdObject::DestroyCommands()
{
    delete currentCommand;
    currentCommand = nullptr;
    delete pendingCommand;
    pendingCommand = nullptr;
    ClearCommandQueue();
}

void RMCmdObject::ClearCommandQueue()
{
    // The queue holds raw pointers that this object owns, so each command is deleted before the
    // list is cleared; clearing alone would leak them.
    for (RMEntityCommand* command : commandQueue)
        delete command;
    commandQueue.clear();
}

// Runs the turn in a fixed order: fog first, because the tag decision below reads fogHidden and
// discovered, then the commands, then the tag. The tag is compared with what is wanted now, so it
// is added or removed only when the two differ.
void RMCmdObject::Update()
{
    UpdateFogState();
    RMGame* game = GetGame();
    const int32_t player = game != nullptr ? static_cast<int32_t>(game->GetPlayerFaction()) : NoFaction;
    if (InView(viewState) && viewLevel == 1 && IsControlledBy(player))
        BuildOutline();
    UpdateCommandState();
    RunPendingCommand();

    const bool wanted = InView(viewState) && (viewLevel == 1 || viewLevel == 2) && fogHidden == 0 &&
                        discovered != 0 && ShowsCommandTag();
    const bool live = IsCommandTagLive();
    // A tag that is done or no longer in the scene is forgotten without RemoveTag, since the
    // pointer may already dangle. If a tag is still wanted, a new one is added in this same turn.
    if (!live)
        commandTag = nullptr;
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (!live && wanted && scene != nullptr)
        commandTag = scene->AddObjectTag(GetGameListLink());
    else if (live && !wanted)
    {
        // The scene needs no null test here: IsCommandTagLive answers true only after finding the
        // tag in that scene.
        scene->RemoveTag(*commandTag);
        commandTag = nullptr;
    }
}

bool RMCmdObject::IsCommandTagLive() const
{
    if (commandTag == nullptr)
        return false;
    // The scene deletes its tags as it pleases: the tag is asked only once it is found there.
    const RMGame* game = GetGame();
    const RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (scene == nullptr)
        return false;
    const auto& tags = scene->GetTags();
    // Only addresses are compared, so a pointer to a deleted tag is not followed. The order in the
    // return below matters for the same reason: IsDone is reached only when held is true.
    const bool held =
        std::any_of(tags.begin(), tags.end(), [this](const auto& tag) { return tag.get() == commandTag; });
    return held && !commandTag->IsDone();
}

void RMCmdObject::Animate()
{
    const RMGame* game = GetGame();
    // Frame time comes in milliseconds. Without a game the step is 0 seconds, so the fade and the
    // ring stand still.
    const float seconds = game != nullptr ? game->GetGameTime().GetFrameTime() / 1000.0f : 0.0f;
    // The fade stays within 0 and 1: it rises in a quarter of a second and falls in half a second.
    // A 50 ms frame adds 0.2 while hovered and takes off 0.1 afterwards.
    if (hovered != 0)
    {
        if (hoverFade < 1.0f)
            hoverFade = std::min(hoverFade + HoverFadeInPerSecond * seconds, 1.0f);
    }
    else if (hoverFade > 0.0f)
        hoverFade = std::max(hoverFade - HoverFadeOutPerSecond * seconds, 0.0f);
    // fmod keeps the angle below a full turn, so it does not grow and lose float precision over a
    // long game.
    if (selected != 0)
        s_ringAngle = std::fmod(s_ringAngle + seconds * RingTurnPerSecond, 2.0f * std::numbers::pi_v<float>);
    // State 1 lasts only until this point of the frame, while state 2 is left alone. Both fields
    // are cleared before ReleaseResources, which would keep the outline of an object still in view
    // at level 1.
    if (viewState == 1)
    {
        viewLevel = 0;
        viewState = 0;
        ReleaseResources();
    }
}

void RMCmdObject::ReleaseResources()
{
    if (!InView(viewState) || viewLevel != 1)
        outline.reset();
}

// Looks the object up by its id, so the link is the one from the game's own list; without a game
// it is empty.
RMCmdObject::Link RMCmdObject::GetGameListLink()
{
    const RMGame* game = GetGame();
    return game != nullptr ? game->FindCmdObjectById(GetID()) : Link();
}

uint32_t RMCmdObject::GetShownStatusIconCount() const
{
    // Caps the count at one row: 6 icons show as 4, and 3 stay 3.
    return std::min(GetStatusIconCount(), ShownStatusIconsPerRow);
}

// Answers a shared global record, cleared first so that no text of the previous object remains.
// The next tooltip built in it overwrites this one, so callers should not keep the reference.
RMTooltipRecord& RMCmdObject::BuildRolloverTooltip(uint32_t)
{
    g_cmdObjectTooltip.Clear();
    return g_cmdObjectTooltip;
}

// This base answer and the two exit methods below throw, so a type that can be captured or left
// must bring its own.
void RMCmdObject::Capture(Link&, int32_t, uint32_t)
{
    VX5_THROW(VX5Exception, "Object doesn't have capture func defined.");
}

void RMCmdObject::GetExit(uint32_t, const BrigadeLink&)
{
    VX5_THROW(VX5Exception, "Object does not support exits.");
}

bool RMCmdObject::GetExitPosition(const VX5Vector&, bool, VX5Vector&, VX5Vector&, float&, uint32_t&)
{
    VX5_THROW(VX5Exception, "Can't calculate exit position for unknown container type.");
}

VX5Vector RMCmdObject::GetWorldPosition() const
{
    VX5Vector position;
    return GetPosition(position);
}

bool RMCmdObject::IsWithinArea(const VX5Vector& point) const
{
    const float radius = GetAreaRadius();
    // Comparing squares saves the root. The test is strict: with radius 5, a point 3 across and 4
    // along gives 25 < 25 and is outside, and a radius of 0 contains nothing.
    return VX5Vector::DistanceSquared(GetWorldPosition(), point) < radius * radius;
}

// Works in two steps: a cheap circle test that rejects distant brigades, then the distance to the
// formation itself. With spacing 2, range 3 and a brigade range of 4, reach is 5 and bound is 9,
// so a brigade 10 away is refused without looking at its formation. A brigade without a current
// formation is not in reach.
bool RMCmdObject::IsInReachOf(const RMBrigade& brigade) const
{
    VX5Vector own;
    VX5Vector other;
    GetPosition(own);
    brigade.GetPosition(other);
    const float reach = GetSpacing() + GetRangeValue();
    const float bound = reach + brigade.GetRangeValue();
    if (VX5Vector::DistanceSquared(own, other) > bound * bound)
        return false;
    const RMEntityFormation* formation = brigade.GetFormation(RMBrigade::CurrentFormation);
    // The brigade's slots stand around its position, facing the map's forward direction.
    return formation != nullptr && formation->GetDistanceSquaredTo(other, VX5Vector(0.0f, 1.0f), own) <= reach * reach;
}

void RMCmdObject::JumpCameraTo()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    VX5Vector position;
    GetPosition(position);
    CameraLogic& camera = game->GetStrategyCamera();
    // The camera's own zoom and angle are handed back to it, so the jump changes only the place it
    // looks at.
    camera.JumpTo(game->GetGameScene(), position, true, camera.GetZoom(), camera.GetAngle());
}

RMEntityFaction* RMCmdObject::FactionAt(int32_t index) const
{
    const RMGame* game = GetGame();
    // The sign is tested before the cast, because -1 as unsigned would become 4294967295 and be
    // asked for as a faction.
    return game != nullptr && index >= 0 ? game->GetFaction(static_cast<uint32_t>(index)) : nullptr;
}

std::wstring RMCmdObject::FactionNameOf(int32_t index) const
{
    const RMEntityFaction* entity = FactionAt(index);
    return entity != nullptr ? VX5ToWide(entity->GetTypeName()) : std::wstring();
}

// The reverse of FactionNameOf: the empty name stands for no faction in both directions, which
// lets Save and Load carry an object without an owner. Any other name must be known to the game,
// or this throws.
int32_t RMCmdObject::FactionIndexOf(const std::wstring& name) const
{
    if (name.empty())
        return NoFaction;
    const RMGame* game = GetGame();
    uint32_t index = 0;
    if (game == nullptr || !game->FindFactionIndexByName(VX5ToNarrow(name), index))
        VX5_THROW(VX5Exception, L"Faction not found: '" + name + L"'.");
    return static_cast<int32_t>(index);
}

VX5Colour RMCmdObject::GetFactionColour() const
{
    const RMEntityFaction* entity = GetFaction();
    return entity != nullptr ? entity->GetColour() : NoFactionColour;
}

VX5Colour RMCmdObject::GetControllingFactionColour() const
{
    const RMEntityFaction* entity = GetControllingFactionEntity();
    return entity != nullptr ? entity->GetColour() : NoFactionColour;
}

bool RMCmdObject::IsPlayerControlled() const
{
    const RMGame* game = GetGame();
    if (game == nullptr)
        return false;
    // With control-all on, every object counts as the player's, whoever controls it.
    return game->IsControlAll() || GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
}

float RMCmdObject::TakeCargo(CargoType type, float amount)
{
    if (type < 0 || static_cast<uint32_t>(type) >= CargoSlotCount)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Cargo type %d has no cargo slot.", static_cast<int32_t>(type)));
    CargoSlot& slot = cargo[type];
    // A negative amount asks for everything. From a slot of 30, a request for 50 or for -1 takes
    // 30 and a request for 10 takes 10, so the slot is not overdrawn; callers must use the answer,
    // not what they asked for.
    const float taken = amount < 0.0f ? slot.amount : std::min(amount, slot.amount);
    slot.amount -= taken;
    // Those that follow the object's supplies (a quest waiting for them) look again.
    if (taken != 0.0f)
        RMRefreshObservers(*this);
    return taken;
}

float RMCmdObject::ComputeLoadFactor() const
{
    const float load =
        LoadPerContent * static_cast<float>(contentCounts[0] + contentCounts[1] + contentCounts[2]) -
        LoadOffset;
    return std::max(load, 0.0f);
}

void RMCmdObject::Save(VX5XMLTree& element) const
{
    VX5Serializer<std::wstring> optionalText;
    optionalText.SetDefault(std::wstring());
    std::wstring tag = scriptTag;
    optionalText.Bind(tag)->SaveChild(L"scripttag", element);
    // The id is an attribute of the object's element, beside its type.
    VX5Serializer<uint32_t> optionalId;
    optionalId.SetDefault(0u);
    uint32_t id = GetID();
    optionalId.Bind(id)->SaveAttribute(L"id", element);
    // The owner is always written, the empty name for none.
    std::wstring owner = GetFactionName();
    VX5Serializer<std::wstring>().Bind(owner)->SaveChild(L"faction", element);
    std::wstring captor = GetCaptorFactionName();
    optionalText.Bind(captor)->SaveChild(L"captorfaction", element);
}

uint32_t RMLoadSavedObjectId(const VX5XMLTree& element)
{
    VX5Serializer<uint32_t> optionalId;
    optionalId.SetDefault(0u);
    uint32_t id = 0;
    // The id is read from the attribute if present, else from a child element of the same name;
    // with neither it is 0.
    if (element.GetAttribute(L"id") != nullptr)
        optionalId.Bind(id)->LoadAttribute(L"id", element);
    else
        optionalId.Bind(id)->LoadChildren(L"id", element);
    return id;
}

void RMCmdObject::Load(const VX5XMLTree& element)
{
    VX5Serializer<std::wstring> optionalText;
    optionalText.SetDefault(std::wstring());
    std::wstring tag;
    optionalText.Bind(tag)->LoadChildren(L"scripttag", element);
    const uint32_t id = RMLoadSavedObjectId(element);
    // An object whose id is still 0 accepts any saved id. One that has an id refuses a different
    // one, and so also a state without an id, which reads as 0.
    if (GetID() != 0 && id != GetID())
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading cmd object. Loaded id (%d) does not match object id (%d).",
                                  static_cast<int32_t>(id), static_cast<int32_t>(GetID())));
    // Every value is read and checked before the object changes, so a refused state leaves it
    // as it was.
    std::wstring owner;
    const bool hasOwner = element.FindChild(L"faction", false) != nullptr;
    VX5Serializer<std::wstring>().Bind(owner)->LoadChildren(L"faction", element);
    std::wstring captor;
    optionalText.Bind(captor)->LoadChildren(L"captorfaction", element);
    // A missing faction element keeps the present owner, while an empty one clears it. The captor
    // has no such distinction: missing or empty, it becomes NoFaction.
    const int32_t ownerIndex = hasOwner ? FactionIndexOf(owner) : faction;
    const int32_t captorIndex = FactionIndexOf(captor);
    CheckIDConflict(id);
    scriptTag = tag;
    faction = ownerIndex;
    captorFaction = captorIndex;
}

namespace
{
// The kind indexes callbackLists directly, so each method that takes one checks it here first.
void CheckCallbackKind(uint32_t kind)
{
    if (kind >= RMCmdObject::CallbackKindCount)
        VX5_THROW(VX5Exception, VX5FormatString("Object callback list %u does not exist.", kind));
}
} // namespace

RMCmdObject::CallbackLink RMCmdObject::AddCallback(uint32_t kind, CallbackInfo::Function function, void* argument,
                                                   void* data)
{
    CheckCallbackKind(kind);
    // Refused at registration, because RunWatchers calls the function without testing it.
    if (function == nullptr)
        VX5_THROW(VX5Exception, L"Object callback function cannot be NULL.");
    return CallbackLink(callbackLists[kind].push_back(new CallbackInfo{function, argument, data}));
}

void RMCmdObject::RemoveCallback(uint32_t kind, CallbackLink& registration)
{
    CheckCallbackKind(kind);
    // A registration that is already gone is only reset. The caller's link is empty afterwards in
    // either case, so removing twice does no harm.
    if (registration.IsValid())
        callbackLists[kind].erase(registration);
    registration.Reset();
}

// Calls the watchers registered when the run starts. Their links are collected first because a
// callback may add or remove registrations, which would disturb a walk over the list itself; one
// added during the run waits for the next.
void RMCmdObject::RunWatchers(uint32_t kind)
{
    CheckCallbackKind(kind);
    CallbackList& list = callbackLists[kind];
    std::vector<CallbackLink> records;
    records.reserve(list.size());
    for (auto position = list.begin(); position != list.end(); ++position)
        records.emplace_back(position);
    // An earlier watcher may have removed this record, hence the test before the call. An answer
    // of 1 asks to be unregistered, and the second test covers a function that has already removed
    // itself.
    for (CallbackLink& record : records)
        if (record.IsValid() && record->function(record->argument, record->data, *this) == 1 && record.IsValid())
            list.erase(record);
}

const RMCmdObject::CallbackList& RMCmdObject::GetCallbacks(uint32_t kind) const
{
    CheckCallbackKind(kind);
    return callbackLists[kind];
}
