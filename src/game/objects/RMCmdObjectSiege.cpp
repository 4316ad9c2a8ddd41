// RMCmdObject: a besieged holding's side of a siege: brigades joining its siege rows, and its walls under siege, starving, firing back and mending.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>

namespace
{
using Dir = RMFormationManager::LinkDir;

// A siege path must be this much longer than the least widths of its brigades.
constexpr float SiegeSpare = 0.1f;
// Besiegers hit within this many days do no damage to the walls.
constexpr float HitRecently = 0.05f;
// A holding with this much food or less starves: its walls crumble and its garrison does not fire.
constexpr float StarvingSupplies = 0.1f;
constexpr float StarvingWallLossPerDay = 100.0f;
// Caps the count of quiet days; it must stay above QuietDaysBeforeRepair or walls would never
// mend.
constexpr float MostDaysUnattacked = 30.0f;
// Walls fall only to an attack within this step.
constexpr float FallWindow = 0.01f;
// Walls mend only after this many quiet days.
constexpr float QuietDaysBeforeRepair = 3.0f;
// Added for cities only: with a garrison count of 0 a city still reckons with 10, any other
// holding with 0.
constexpr float GarrisonFireBase = 10.0f;
constexpr uint32_t CaptureHandOver = 0;

float RuleConstant(int32_t index)
{
    return g_ruleConstants[static_cast<size_t>(index)];
}

// Without a game the phase is 0, which cannot exceed Prelude, so UpdateSiege then does no wall
// damage.
uint32_t GamePhaseOf(const RMGame* game)
{
    return game != nullptr ? static_cast<uint32_t>(game->GetGamePhase()) : 0;
}
} // namespace

// Adds up the least widths of the newcomers and of the row already behind the leader, both on
// layer 0 even for a preview. Widths 2 and 3 need a path longer than 5.1. A single brigade fits
// whatever the path's length, but a leader without a path has no space at all.
bool RMCmdObject::HasSiegeSpace(const std::vector<RMBrigade*>& brigades, const RMBrigade& leader)
{
    if (leader.frontLine == nullptr)
        return false;
    uint32_t count = 0;
    float least = 0.0f;
    // Brigades already in the leader's group are left out here, because the walk along the row
    // below counts them.
    for (const RMBrigade* brigade : brigades)
        if (brigade != nullptr && brigade->GetGroupLeader(0) != &leader)
        {
            ++count;
            least += brigade->GetMinSiegeWidth();
        }
    for (const RMBrigade* member = leader.GetLinkedBrigade(Dir::behind, 0); member != nullptr;
         member = member->GetLinkedBrigade(Dir::right, 0))
    {
        ++count;
        least += member->GetMinSiegeWidth();
        // The right links may close into a ring; stopping before the first member comes round
        // again keeps the walk finite.
        if (member->GetLinkedBrigade(Dir::right, 0) == leader.GetLinkedBrigade(Dir::behind, 0))
            break;
    }
    return count <= 1 || leader.GetSiegePathLength() > least + SiegeSpare;
}

// Detaches the batch, chains it, splices it into the leader's row and then has the row arranged.
// The refusals for faction and space come before any link changes, but a preview that fails at the
// arranging has already been linked on its layer.
bool RMCmdObject::AddBrigadeToSiege(const std::vector<RMBrigade*>& brigades, RMBrigade& leader, float position,
                                    bool preview)
{
    if (leader.frontLine == nullptr)
        VX5_THROW(VX5Exception, "Cannot siege city. Siege leader does not have a siege path.");
    if (brigades.empty())
        VX5_THROW(VX5Exception, "Error adding brigade to a siege. Brigade list is empty.");
    // From here on the list must hold no null entry, although HasSiegeSpace skips them.
    RMBrigade& first = *brigades.front();
    RMBrigade& last = *brigades.back();
    // A leader that already has a row takes only a batch whose first brigade shares its
    // controlling faction; without a row any faction may begin.
    if (leader.formationManager.IsLinked(Dir::behind, 0) &&
        first.GetControllingFaction() != leader.GetControllingFaction())
        return false;
    if (!HasSiegeSpace(brigades, leader))
        return false;
    // Layer 0 holds the real links and layer 1 the previewed ones, so a preview leaves the real
    // row's links alone.
    const uint32_t layer = preview ? 1 : 0;
    const uint32_t slot = RMFormationManager::GroupTarget + layer;
    if (preview && !leader.HasFlag(FlagPreviewList))
        leader.ResetTargetFormations(true);

    constexpr uint32_t SiegeFormationType = 15;
    // All brigades leave their groups before any is linked. In a single loop, a later brigade's
    // LeaveGroup would come after the link just made to it.
    for (RMBrigade* brigade : brigades)
    {
        brigade->LeaveGroup(layer);
        brigade->formationManager.SetGroupOffset(slot, VX5Vector(0.0f, 0.0f));
        brigade->PreviewFormationType(SiegeFormationType);
    }
    RMBrigade* previous = nullptr;
    for (RMBrigade* brigade : brigades)
    {
        if (previous != nullptr)
            previous->formationManager.Link(Dir::right, layer, brigade->GetAnchorLink());
        // Each brigade gets the same position for now; ArrangeSiegeRow spreads them out at the
        // end.
        brigade->formationManager.SetGroupOffset(slot, VX5Vector(position, 0.0f));
        previous = brigade;
    }

    RMBrigade* rowFirst = leader.GetLinkedBrigade(Dir::behind, layer);
    if (rowFirst == nullptr)
        leader.formationManager.Link(Dir::behind, layer, first.GetAnchorLink());
    else
    {
        uint32_t side = Dir::right;
        RMBrigade* neighbour = rowFirst->FindGroupInsertPoint(position, side, preview);
        if (side == Dir::right)
        {
            // Inserts to the right of the neighbour: N-R becomes N-first..last-R. The last brigade
            // must take over N's right link before N is linked to the first, or the way to R would
            // be lost.
            last.formationManager.TakeLink(Dir::right, layer, neighbour->GetAnchorLink());
            neighbour->formationManager.Link(Dir::right, layer, first.GetAnchorLink());
        }
        else
        {
            // Inserts to the left: L-N becomes L-first..last-N. The first brigade also takes the
            // front link, so if N headed the row, the batch now does.
            first.formationManager.TakeLink(Dir::front, layer, neighbour->GetAnchorLink());
            first.formationManager.TakeLink(Dir::left, layer, neighbour->GetAnchorLink());
            neighbour->formationManager.Link(Dir::left, layer, last.GetAnchorLink());
        }
    }

    if (!preview)
    {
        for (RMBrigade* brigade : brigades)
        {
            brigade->formationManager.MoveFormation(RMFormationManager::GroupTarget, RMFormationManager::Preview);
            brigade->RemoveFromPreviewList(true);
            brigade->ArrangeFormation(true);
        }
        leader.captorFaction = first.GetControllingFaction();
    }
    // The batch's first brigade keeps its place; the others are packed beside it.
    if (leader.ArrangeSiegeRow(first, leader.IsSiegeLineLoop(), preview))
        return true;
    // A preview may simply not fit, but a real siege has passed HasSiegeSpace, so failing here is
    // an error.
    if (preview)
        return false;
    VX5_THROW(VX5Exception, "Unable to arrange siege row in normal mode.");
}

// Advances the siege by one step, updating the caller's three values in place. The order matters:
// besiegers strike, hunger wears the walls, the quiet time advances, and only then is the fall
// tested. A capture ends the step, so the holding neither fires nor mends in it.
void RMCmdObject::UpdateSiege(float days, float& wallHitPoints, float& daysUnattacked, float& lastShotDay)
{
    static const int32_t HealPerDay = RMRuleConstantIndex("constsiegehealperday");
    static const int32_t CityFiringRate = RMRuleConstantIndex("constfiringratepercitygarrisonunit");
    static const int32_t FortFiringRate = RMRuleConstantIndex("constfiringrateperfortgarrisonunit");
    RMGame* game = GetGame();
    const uint32_t phase = GamePhaseOf(game);
    const float now = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;

    UpdateGarrisonCount();
    const float maxHitPoints = GetCityRateA();
    int32_t besieger = NoFaction;
    // A holding without walls skips the besiegers, so besieger stays NoFaction and it cannot fall
    // by the test below.
    if (maxHitPoints <= 0.0f)
        wallHitPoints = 0.0f;
    else
    {
        // Both totals run across all rows; the pending command is rewritten after each row, so the
        // last write holds the full sums.
        uint32_t besiegingUnits = 0;
        float engineering = 0.0f;
        for (const Link& held : contents)
        {
            RMBrigade* row = RMCmdObject::GetLinkedBrigade(held);
            if (row == nullptr || row->frontLine == nullptr)
                continue;
            const RMBrigade* rowLeader = row->GetGroupLeader(0);
            if (rowLeader->currentCommand == nullptr ||
                rowLeader->currentCommand->GetCommand() != RMEntityCommandType::CommandSiege)
                continue;
            bool canFight = false;
            for (RMBrigade* member = row; member != nullptr; member = member->GetNextGroupMember(0, 0))
            {
                if (member->dummy)
                    continue;
                const bool fights = member->CanFight();
                // Counted before the test for following the group, so a member not yet following
                // still keeps the row's siege alive.
                canFight = canFight || fights;
                if (!member->followGroupCurrent)
                    continue;
                IssueCommand(RMEntityCommandType::CommandSiege, "siege", member, days);
                if (!fights || member->IsWithinRange(HitRecently))
                    continue;
                // Up to and including Prelude the walls take no damage, but the attack still
                // counts for besieger and daysUnattacked.
                if (phase > static_cast<uint32_t>(RMGame::GamePhase::Prelude))
                    wallHitPoints = std::max(0.0f, wallHitPoints - member->GetSiegeDamagePerDay() * days);
                besieger = member->GetControllingFaction();
                // Adding days further down brings this to exactly 0. Starting from 0 instead, a
                // step of 0.02 would end at 0.02, beyond FallWindow, and the walls could not fall.
                daysUnattacked = -days;
                besiegingUnits += member->GetUnitCount();
                // Weighted by units: a bonus of 0.5 with 200 units adds 100. The sum is rounded to
                // the nearest whole number when stored.
                engineering +=
                    member->GetSkillBonus(RMBrigade::SkillEngineering) * static_cast<float>(member->GetUnitCount());
            }
            if (pendingCommand != nullptr)
            {
                pendingCommand->SetVariable(
                    RMEntityCommandType::VariableSiegeBesiegers,
                    RMEntityCommandType::RMCommandVariableData::FromInt(static_cast<int32_t>(besiegingUnits)));
                pendingCommand->SetVariable(
                    RMEntityCommandType::VariableSiegeEngineering,
                    RMEntityCommandType::RMCommandVariableData::FromInt(
                        static_cast<int32_t>(std::floor(engineering + 0.5f))));
            }
            if (!canFight)
                row->SetCurrentCommand(nullptr);
        }
    }
    if (IsSelected() && daysUnattacked <= 0.0f)
        g_GUIUpdateFlags |= RefreshStatus;

    const float supplies = cargo[CargoSupplies].amount;
    const bool starving = supplies <= StarvingSupplies;
    if (starving && GetCityRateB() < wallHitPoints)
    {
        // Hunger alone stops at GetCityRateB. With that at 200, walls of 250 drop to 240 in 0.1
        // day and rest at 200 after a full day.
        wallHitPoints = std::max(GetCityRateB(), wallHitPoints - StarvingWallLossPerDay * days);
        if (IsSelected())
            g_GUIUpdateFlags |= RefreshStatus;
    }

    if (game != nullptr && faction == static_cast<int32_t>(game->GetPlayerFaction()) && daysUnattacked <= 0.0f)
        if (RMEntityGameScene* scene = game->GetGameScene())
            scene->GetAlertManager().TrackObjectNow(GetGameListLink());

    daysUnattacked = std::min(daysUnattacked + days, MostDaysUnattacked);
    // The maximum is read anew each step, so walls above a lowered one are cut back here.
    wallHitPoints = std::min(wallHitPoints, maxHitPoints);

    if (daysUnattacked < FallWindow && wallHitPoints <= 0.0f && besieger != NoFaction &&
        besieger != GetControllingFaction())
    {
        Link result;
        Capture(result, besieger, CaptureHandOver);
        return;
    }

    // A starving garrison does not fire, a city's townsfolk included.
    if (phase >= static_cast<uint32_t>(RMGame::GamePhase::Prelude) && !starving)
    {
        const float n = static_cast<float>(std::min(GetCityValueA(), GetCityValueB()));
        const float rate = IsKindOf(KindCity) ? (n + GarrisonFireBase) * RuleConstant(CityFiringRate)
                                              : n * RuleConstant(FortFiringRate);
        // The rate is in shots per day: 5 means waiting more than 0.2 day. Testing it first avoids
        // dividing by zero, and lastShotDay moves only when the turret fires, so a failed shot is
        // tried again next step.
        if (rate > 0.0f && now - lastShotDay > 1.0f / rate)
            if (RMEntityTurret* turret = GetTurret(); turret != nullptr && turret->Fire())
                lastShotDay = now;
    }

    // A step of zero length mends nothing and so asks for no refresh.
    if (!starving && daysUnattacked > QuietDaysBeforeRepair && wallHitPoints < maxHitPoints && days != 0.0f)
    {
        wallHitPoints = std::min(maxHitPoints, wallHitPoints + days * RuleConstant(HealPerDay));
        if (IsSelected())
            g_GUIUpdateFlags |= RefreshStatus;
    }
}
