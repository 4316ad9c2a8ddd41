// RMEntityCargoPile: construction and destruction, the update, the fire commands, dropping, the menu and the safe spot for a new pile.
#include "game/objects/RMEntityCargoPile.h"

#include "game/app/RMApp.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using Command = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;

// Two piles closer than this (squared) would stand in one another.
constexpr float PileSpacingSquared = 0.1f;
// The half side of the square around a candidate in which the index is asked for piles.
constexpr float SearchHalfSize = 1.0f;
// The movement medium a pile's spot must be open to: land.
constexpr uint32_t LandMedium = 2;
// Cargo a burning pile loses per game day.
constexpr float BurnPerDay = 5.0f;
// An untended fire below full blaze dies down by one sixth a day.
constexpr float CoolingDays = 6.0f;
// Work on a fire: what raises it to full blaze and what puts it out.
constexpr float WorkToBlaze = 25.0f;
// Equal work lowers the fire faster than it raises it: 5 units take 0.5 off fireLevel here but add
// just 0.2 toward a blaze.
constexpr float WorkToPutOut = 10.0f;
// Fades per second: appearing, and vanishing.
constexpr float FadeInPerSecond = 0.25f;
// A whole fade in lasts 1 / 0.25 = 4 seconds, a fade out 1 / 2 = half a second.
constexpr float FadeOutPerSecond = 2.0f;
// The brigade subclass of caravans.
constexpr uint32_t CaravanSubclass = 6;

// Called from the base initialisers, so a null type is refused before a base is built with it. An
// application that is not an RMApp comes back as null from the cast.
RMApp* ApplicationOf(const RMEntityCargoPileType* type)
{
    if (type == nullptr)
        VX5_THROW(VX5Exception, "A cargo pile needs a cargo pile type.");
    return dynamic_cast<RMApp*>(type->GetApplication());
}

// Two steps: the index gives the piles in a square, then the exact distance decides. The limit of
// 0.1 squared is about 0.32 units, well inside the half side of 1, so the square covers the whole
// circle.
bool HasPileNear(const RMGame& game, const VX5Vector& point)
{
    const VX5QuadTreeRect area{point.x - SearchHalfSize, point.y - SearchHalfSize, point.x + SearchHalfSize,
                               point.y + SearchHalfSize};
    std::array<RMCmdObject*, RMEntityCargoPile::SafeQueryCapacity> found{};
    bool full = false;
    const uint32_t count = game.GetDeathPileIndex().Query(area, static_cast<const RMWorldObject::Plane2D*>(nullptr),
                                                          0, found.data(), RMEntityCargoPile::SafeQueryCapacity, full);
    // A full result may leave piles out, and a missing one would pass a spot as free, so the query
    // raises instead of judging by part of the list.
    if (full)
        VX5_THROW(VX5Exception, "Number of objects found in quad tree exceeds maximum array size.");
    for (uint32_t i = 0; i < count; ++i)
    {
        VX5Vector position;
        found[i]->GetPosition(position);
        if (VX5Vector::DistanceSquared(position, point) < PileSpacingSquared)
            return true;
    }
    return false;
}

// Stops at zero, so a long step cannot turn the amount negative: 3 less 5 gives 0.
float LessBy(float value, float loss)
{
    return value <= loss ? 0.0f : value - loss;
}
} // namespace

uint32_t RMEntityCargoPile::CountUp(float value)
{
    const float count = std::ceil(value);
    // Written as a negated test so that NaN, which fails every comparison, also yields 0. An empty
    // pile with 0 tons per item divides 0 by 0 and ends here.
    if (!(count > 0.0f))
        return 0;
    // The largest float below 2^32.
    constexpr float Most = 4294967040.0f;
    // Converting a float beyond the range of uint32_t is undefined, and goods divided by 0 tons
    // per item give infinity, so the cap comes before the cast.
    return count >= Most ? static_cast<uint32_t>(Most) : static_cast<uint32_t>(count);
}

RMEntityCargoPile::RMEntityCargoPile(RMEntityCargoPileType* type)
    : RMWorldObject(ApplicationOf(type)), RMCmdObject(ApplicationOf(type)), VX5EntityBase(type), m_type(type)
{
}

// m_type keeps its null default here, which is why the type accessors below test it and fall back
// to defaults.
RMEntityCargoPile::RMEntityCargoPile(RMApp* application)
    : RMWorldObject(application), RMCmdObject(application), VX5EntityBase(nullptr)
{
}

RMEntityCargoPile::~RMEntityCargoPile()
{
    DestroyEffects();
    mesh.reset();
    if (region != nullptr)
        region->RemoveCargoPile(GetID());
    // The entry is cleared with the index itself, so a live link means the index is still there.
    RMGame* game = GetGame();
    // A pile that was not filed has the flag false and must leave the index alone, even if its
    // link is valid.
    if (m_inPileIndex && game != nullptr && GetListLink().IsValid())
        game->GetDeathPiles().Remove(GetListLink());
}

float RMEntityCargoPile::LossPerDay() const
{
    return m_type != nullptr ? m_type->GetLossPerDay() : 0.0f;
}

float RMEntityCargoPile::TonsPerItem() const
{
    return m_type != nullptr ? m_type->GetTonsPerItem() : RMEntityCargoPileType::DefaultTonsPerItem;
}

bool RMEntityCargoPile::AutoDestructs() const
{
    return m_type != nullptr && m_type->IsAutoDestruct();
}

int32_t RMEntityCargoPile::CargoKind() const
{
    return m_type != nullptr ? m_type->GetCargoType() : CargoSupplies;
}

float RMEntityCargoPile::TakeCargo(float wanted)
{
    // Asking for 10 from a pile of 4 takes 4 and leaves 0; a negative wish takes nothing. Callers
    // must credit the returned value, not the wanted one.
    const float taken = std::max(0.0f, std::min(wanted, amount));
    amount -= taken;
    if (IsSelected())
        RaiseRefreshMask(RefreshStatus);
    return taken;
}

// The stack does not jump to the new amount: StepDisplay adds the missing items one fade at a time
// in later updates.
void RMEntityCargoPile::AddCargo(float added)
{
    amount += added;
    if (IsSelected())
        RaiseRefreshMask(RefreshStatus);
}

int32_t RMEntityCargoPile::GetPortraitSlot() const
{
    return m_type != nullptr ? m_type->GetPortraitSlot() : 0;
}

void RMEntityCargoPile::UpdateMatrix()
{
    if (!matrixDirty)
        return;
    // The rotation replaces the whole matrix, so the translation row has to be written after it.
    // Map y becomes world x and map x becomes world z.
    worldMatrix = VX5Matrix::RotationY(angle);
    worldMatrix.m[3][0] = m_position.y;
    worldMatrix.m[3][1] = height;
    worldMatrix.m[3][2] = m_position.x;
    matrixDirty = false;
}

// The order matters: the matrix is rebuilt before the mesh takes it, goods are lost before the
// effects and the display look at them, and a fire that ran out of cargo in Burn shows no flames
// in the same update.
void RMEntityCargoPile::Update()
{
    const float days = GetDaysSinceUpdate();
    const float seconds = GetSecondsSinceUpdate();
    UpdateMatrix();
    if (mesh != nullptr)
    {
        mesh->SetWorldMatrix(worldMatrix);
        const RMGame* game = GetGame();
        // The mesh runs on scaled game time, unlike the flames and smoke, which UpdateFireEffects
        // advances by the unscaled frame time.
        mesh->Think(game != nullptr ? game->GetGameTime().GetScaledFrameTime() : 0.0f);
    }
    RMCmdObject::Update();
    // Being carried stops spoiling and cooling, but Burn below still runs for a held pile.
    if (!IsHeld())
        Spoil(days);
    Burn(days);
    UpdateFireEffects();
    StepDisplay(seconds);
}

void RMEntityCargoPile::Spoil(float days)
{
    amount = LessBy(amount, LossPerDay() * days);
    if (IsSelected())
        RaiseRefreshMask(RefreshStatus);
    // While a destroy command is pending, RunPendingCommand decides how the fire falls, so cooling
    // here as well would count twice.
    const bool stoked = pendingCommand != nullptr && pendingCommand->GetCommand() == Command::CommandDestroyCargo;
    // A full blaze does not cool; it lasts until it is put out or the cargo is gone. A fire at 0.5
    // dies in three days.
    if (!stoked && fireLevel < 1.0f)
        fireLevel = std::max(fireLevel - days / CoolingDays, 0.0f);
}

void RMEntityCargoPile::Burn(float days)
{
    if (!(fireLevel > 0.0f))
        return;
    // The loss does not depend on how high the fire is: half a day costs 2.5 at level 0.1 as at
    // level 1.
    amount = LessBy(amount, days * BurnPerDay);
    if (IsSelected())
        RaiseRefreshMask(RefreshStatus);
    // Without goods there is nothing to burn, so the fire ends at once, whatever its level.
    if (amount <= 0.0f)
        fireLevel = 0.0f;
}

// One transition runs at a time, and the stack is compared with the cargo in Idle alone. A pile
// that needs three more items passes through ItemAppearing three times, about 12 seconds in all.
void RMEntityCargoPile::StepDisplay(float seconds)
{
    switch (displayState)
    {
    case Idle:
    {
        fade = 1.0f;
        if (amount <= 0.0f && AutoDestructs())
        {
            // Without a visible stack there is nothing to fade, so the pile ends at once.
            displayState = showItems ? FadingOut : Destroyed;
            return;
        }
        if (!showItems)
            return;
        const uint32_t target = CountUp(amount / TonsPerItem());
        if (target > shownItems)
        {
            fade = 0.0f;
            // The count changes at the start of a fade, not at its end. GetDrawRecords relies on
            // this: an appearing item is number shownItems - 1, a vanishing one number shownItems.
            ++shownItems;
            displayState = ItemAppearing;
        }
        else if (target < shownItems)
        {
            fade = 1.0f;
            --shownItems;
            displayState = ItemVanishing;
        }
        return;
    }
    case FadingIn:
    case ItemAppearing:
        fade = std::min(fade + seconds * FadeInPerSecond, 1.0f);
        if (fade >= 1.0f)
            displayState = Idle;
        return;
    case FadingOut:
    case ItemVanishing:
        fade = std::max(fade - seconds * FadeOutPerSecond, 0.0f);
        if (fade <= 0.0f)
        {
            // Worked out before displayState is overwritten. The amount is tested again because
            // goods may have been added during the fade, in which case the pile returns to Idle
            // and stays.
            const bool gone = displayState == FadingOut && AutoDestructs() && amount <= 0.0f;
            fade = 1.0f;
            displayState = gone ? Destroyed : Idle;
        }
        return;
    default:
        return;
    }
}

RMEntityCommand* RMEntityCargoPile::FireCommand() const
{
    if (pendingCommand == nullptr)
        return nullptr;
    const Command kind = pendingCommand->GetCommand();
    return kind == Command::CommandDestroyCargo || kind == Command::CommandExtinguishCargo ? pendingCommand : nullptr;
}

// The pile's own pending command, not the issuer, decides what the work does. The clamps keep
// fireLevel within 0 and 1 however much work arrives in one call.
void RMEntityCargoPile::ThinkCommand(float work, RMCmdObject* issuer)
{
    if (pendingCommand == nullptr)
        return;
    switch (pendingCommand->GetCommand())
    {
    case Command::CommandDestroyCargo:
        fireLevel = std::min(fireLevel + work / WorkToBlaze, 1.0f);
        break;
    case Command::CommandExtinguishCargo:
        fireLevel = std::max(fireLevel - work / WorkToPutOut, 0.0f);
        break;
    default:
        RMCmdObject::ThinkCommand(work, issuer);
        break;
    }
}

void RMEntityCargoPile::RunPendingCommand()
{
    RMCmdObject::RunPendingCommand();
    // Fetched after the base has run, since the base may have changed the pending command.
    const RMEntityCommand* command = FireCommand();
    if (command == nullptr)
        return;
    const bool fresh = command->IsProgressRecent();
    if (command->GetCommand() == Command::CommandDestroyCargo)
    {
        // At full blaze the fire keeps itself going, so the order is finished.
        if (fireLevel >= 1.0f)
            SetPendingCommand(nullptr);
        else if (!fresh)
        {
            // Nobody has worked on it lately: a fire that never caught or has died drops the
            // order, otherwise it falls by a full level a day, six times as fast as in Spoil.
            if (fireLevel <= 0.0f)
                SetPendingCommand(nullptr);
            else
                fireLevel = std::max(fireLevel - GetDaysSinceUpdate(), 0.0f);
        }
    }
    else if (!fresh && fireLevel <= 0.0f)
        SetPendingCommand(nullptr);
}

bool RMEntityCargoPile::ShowsCommandTag() const
{
    const RMEntityCommand* command = FireCommand();
    if (command == nullptr || !command->GetType()->ShowsTargetTag())
        return RMCmdObject::ShowsCommandTag();
    // A fire command's tag marks a partial fire on the ground; at 0 or 1 there is no progress to
    // show.
    return !IsHeld() && fireLevel > 0.0f && fireLevel < 1.0f;
}

bool RMEntityCargoPile::ExecuteCommand(RMEntityCommand* command)
{
    // The base goes first, so a command it accepts never reaches the drop code.
    if (RMCmdObject::ExecuteCommand(command))
        return true;
    if (command == nullptr || command->GetCommand() != Command::CommandDropCargo)
        return false;
    RMCmdObject* container = GetLiveContainer();
    if (container == nullptr)
        VX5_THROW(VX5Exception, "Cannot drop a cargo pile that has no container.");
    std::unique_ptr<RMEntityCommand> drop =
        RMEntityCommand::CreateIfKnown(GetApplication(), "dropcargo", RMEntityCommandType::ClassId);
    if (drop == nullptr)
        VX5_THROW(VX5Exception, "'dropcargo' command cannot be found.");
    drop->SetVariable(Variable::VariableCargoType, RMEntityCommand::VariableData::FromInt(CargoKind()));
    drop->SetTargetChosen(true);
    // The container adopts a copy of what it is handed; this one goes with the call.
    container->ExecuteCommand(drop.get());
    return true;
}

void RMEntityCargoPile::AddContextCommands(ContextCommandRecord&, uint32_t& flag)
{
    flag = 0;
}

void RMEntityCargoPile::BuildCommandMenu(RMCommandMenu& menu)
{
    menu.Set(0, "centercameraselect", 0);
    RMCmdObject* container = GetLiveContainer();
    if (container == nullptr || !container->IsKindOf(KindBrigade))
        return;
    menu.Set(1, "selectcontainer", 0);
    // Such a carrier still gets the drop entry in its menu, but with the error code in place of 0.
    const bool stuck = container->IsTypeState(CaravanSubclass) || container->containerLink.Get() != nullptr;
    menu.Set(6, "dropcargo", stuck ? ErrorCannotDrop : 0);
}

VX5Vector RMEntityCargoPile::FindSafePosition(const RMGame& game, const VX5Vector* candidates, uint32_t count,
                                              const VX5Vector* fallback)
{
    // Candidates are tried in the given order, so callers should put the preferred spot first.
    // With a count of 0 the fallback decides at once.
    for (uint32_t i = 0; i < count; ++i)
        if (!game.IsPositionBlocked(candidates[i], nullptr, LandMedium) && !HasPileNear(game, candidates[i]))
            return candidates[i];
    if (fallback == nullptr)
        VX5_THROW(VX5Exception, "Could not find safe pos for cargo pile and no default pos was given.");
    // The fallback is returned as given, without the grid or spacing tests.
    return *fallback;
}
