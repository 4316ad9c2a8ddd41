// RMBrigade: its answers to the commandable-object interface, and its experience progress.
#include "game/brigades/RMBrigade.h"

#include "game/frontend/RMDialogManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"
#include "game/factions/RMEntityFaction.h"
#include "game/world/RMGameRules.h"
#include "vx5/3d/VX5EntityMesh.h"

#include <algorithm>
#include <array>

namespace
{
constexpr uint32_t CommandAttack = 8;
constexpr uint32_t CommandSwarm = 10;
// A pending attack stays while the brigade fought closer in time than this.
constexpr float AttackLapse = 2.0f;
constexpr float NoMiniatureRadius = 7.0f;
// The work grows with the unit count only for surrendered brigades: 40 units need 4.0, while a
// brigade in any other state needs the flat 3.0.
constexpr float CaptureWorkPerSurrenderedUnit = 0.1f;
constexpr float CaptureWork = 3.0f;
constexpr float ReachMargin = 2.0f;
constexpr float ExitWidth = 0.5f;
constexpr uint32_t MostShownStatusIcons = 4;

// The icon slot of a status code, -1 for a code without one.
int32_t IconSlotOfCode(uint32_t code)
{
    // Several codes share a slot, such as 4 and 26, so the slot cannot be turned back into a code.
    // Callers must expect -1, for example for code 12.
    switch (code)
    {
    case 1:
    case 5:
        return 4;
    case 2:
        return 5;
    case 3:
        return 19;
    case 4:
    case 26:
        return 6;
    case 6:
        return 43;
    case 7:
        return 2;
    case 8:
        return 0;
    case 9:
        return 3;
    case 10:
        return 1;
    case 11:
        return 63;
    case 13:
        return 62;
    default:
        return -1;
    }
}

// The status codes of the skill lines and of the experience line, which open the level-up window.
bool OpensLevelUp(uint32_t code)
{
    return (code >= 7 && code <= 10) || code == 13;
}
} // namespace

void RMBrigade::AddToPreviewList()
{
    // The flag keeps the base class from being asked to add a brigade that is already in the
    // preview.
    if (HasFlag(FlagPreviewList))
        return;
    SetFlag(FlagPreviewList, true);
    RMCmdObject::AddToPreviewList();
}

// There is no flag check here, so the preview layer is reset on every call, even for a brigade
// that was not in the preview. A dummy loses its links and group offset but keeps its preview
// formation.
void RMBrigade::RemoveFromPreviewList(bool unlist)
{
    SetFlag(FlagPreviewList, false);
    constexpr uint32_t PreviewLayer = 1;
    formationManager.ClearLinks(PreviewLayer);
    formationManager.SetGroupOffset(RMFormationManager::Preview, VX5Vector());
    if (!dummy)
        formationManager.SetFormation(RMFormationManager::Preview, nullptr);
    RMCmdObject::RemoveFromPreviewList(unlist);
}

float RMBrigade::GetSelectionRadius() const
{
    // The miniature's bounds: minimum and maximum x, then y, then z; the greatest y is its reach.
    constexpr size_t ReachBound = 3;
    std::array<float, 6> bounds{};
    // The default radius covers three cases: no miniature, a miniature that is not an entity mesh,
    // and a mesh that yields no bounds.
    if (auto* mesh = dynamic_cast<VX5EntityMesh*>(miniature.get()); mesh != nullptr && mesh->GetBounds(bounds.data(), true))
        return bounds[ReachBound];
    return NoMiniatureRadius;
}

void RMBrigade::OnFogStateChanged()
{
    // Only the change to visible matters. From here on the brigade has come into the player's
    // sight.
    if (fogHidden != 0)
        return;
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const int32_t player = static_cast<int32_t>(game->GetPlayerFaction());
    const int32_t side = GetControllingFaction();
    // A negative side means no controlling faction and must not reach the unsigned lookup.
    RMEntityFaction* met = side >= 0 ? game->GetFaction(static_cast<uint32_t>(side)) : nullptr;
    // Sight of a brigade that can fight makes its faction discovered. Faction 0 and the player's
    // own faction are left out.
    if (side != player && side != 0 && met != nullptr && !met->IsDiscovered() && CanFight())
        met->SetDiscovered(true);
    // Migrants of any other side pass to the player on sight. The capture is made with an empty
    // link, so no capturing brigade is named.
    if (GetSubclass() != RMBrigadeType::SubclassMigrant || side == player)
        return;
    RMCmdObject::Link taken;
    Capture(taken, player, 0);
    if (IsCamped())
        SetCurrentCommand(nullptr);
}

// The result is the offset from the brigade to the point, and zero for every command but attack
// and swarm. With the brigade at (2, 3) and the point at (5, 7) it is (3, 4).
VX5Vector RMBrigade::GetSizeValue(const VX5Vector& point, const RMEntityCommand* command) const
{
    if (command == nullptr || (command->GetCommand() != CommandAttack && command->GetCommand() != CommandSwarm) ||
        TestStateB())
        return VX5Vector();
    return point - pos;
}

void RMBrigade::RunPendingCommand()
{
    // The base class runs first and may change the pending command, so pendingCommand is read only
    // afterwards.
    RMCmdObject::RunPendingCommand();
    if (pendingCommand != nullptr && pendingCommand->GetCommand() == CommandAttack && !IsWithinRange(AttackLapse) &&
        missileTimer >= AttackLapse)
        SetPendingCommand(nullptr);
}

// A general reports one icon even if its list is empty, so the count is no proof that statusIcons
// has an entry.
uint32_t RMBrigade::GetShownStatusIconCount() const
{
    if (GetSubclass() == RMBrigadeType::SubclassGeneral)
        return 1;
    return std::min(GetStatusIconCount(), MostShownStatusIcons);
}

int32_t RMBrigade::GetIconSlot(uint32_t index) const
{
    // The index is checked against the whole list and not against the number of icons shown.
    if (dummy || index >= statusIcons.size())
        return -1;
    return IconSlotOfCode(statusIcons[index]);
}

void RMBrigade::SetMode(uint32_t index)
{
    // The index test must come first, as it guards the list access behind it.
    if (index >= statusIcons.size() || !OpensLevelUp(statusIcons[index]))
        return;
    RMGame* game = GetGame();
    if (RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr)
        scene->GetDialogManager().OpenLevelUpWindow(game->FindBrigadeLink(GetID()));
}

float RMBrigade::GetCaptureWork() const
{
    return captiveState == CaptiveSurrendered ? static_cast<float>(GetUnitCount()) * CaptureWorkPerSurrenderedUnit
                                              : CaptureWork;
}

void RMBrigade::GetExit(uint32_t, const BrigadeLink& brigade)
{
    exitLink = brigade;
}

// The requested point is ignored: whoever leaves comes out at the brigade's own position, facing
// its goal direction. It never fails, and every output is set.
bool RMBrigade::GetExitPosition(const VX5Vector&, bool, VX5Vector& point, VX5Vector& direction, float& width,
                                uint32_t& gate)
{
    point = pos;
    direction = goalDir;
    width = ExitWidth;
    gate = 0;
    return true;
}

float RMBrigade::GetSupplyCapacity() const
{
    // GetMaxRange serves as the cargo capacity here. At 5 per unit, 20 units holding 70 have room
    // for 30. Cut to 10 units they hold more than their capacity of 50, and the clamp gives 0
    // instead of -20.
    return std::max(GetMaxRange() - cargo[CargoSupplies].amount, 0.0f);
}

bool RMBrigade::IsControlledBy(int32_t factionIndex) const
{
    // A caravan answers to no faction and sheep answer to every one, whoever is asked about.
    switch (GetSubclass())
    {
    case RMBrigadeType::SubclassCaravan:
        return false;
    case RMBrigadeType::SubclassSheep:
        return true;
    default:
        return RMCmdObject::IsControlledBy(factionIndex);
    }
}

bool RMBrigade::IsInReachOf(const RMBrigade& brigade) const
{
    // Ranges 3 and 4 give a reach of 9, so the squared distance between the centres must be below
    // 81. The sum makes the answer the same from either side.
    const float reach = GetRangeValue() + brigade.GetRangeValue() + ReachMargin;
    return VX5Vector::DistanceSquared(centre, brigade.centre) < reach * reach;
}

float RMBrigade::GetMaxRange() const
{
    return static_cast<float>(GetUnitCount()) * m_type->GetConstant(RMBrigadeType::ConstCargoCapacityPerUnit);
}

bool RMBrigade::IsWithinArea(const VX5Vector& point) const
{
    // A beaten brigade covers no ground, however near the point is.
    if (IsRoutingOrSurrendered())
        return false;
    const float reach = GetAreaRadius() + radius;
    return VX5Vector::DistanceSquared(pos, point) < reach * reach;
}

float RMBrigade::GetLevelProgress() const
{
    const std::vector<float>& totals = g_experienceLevels;
    // At or past the last level there is no next total to come near.
    if (level >= totals.size())
        return 1.0f;
    // The totals are cumulative. With totals 100 and 300, a level 1 brigade with 150 experience
    // has (150 - 100) / 200 = 0.25 of the way behind it.
    const float from = level == 0 ? 0.0f : totals[level - 1];
    const float span = totals[level] - from;
    // Two equal totals would otherwise divide by zero; such a level counts as complete.
    if (span <= 0.0f)
        return 1.0f;
    return std::min((xp - from) / span, 1.0f);
}
