// RMBrigadeDestruction: a brigade wiped out, with its notice, its enemies' experience, its passengers, its pile and its way home or out of the game.
#include "game/brigades/RMBrigade.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestManager.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"

#include <list>
#include <string>

namespace
{
// Destruction notices for another faction's brigade, the player's with a home and without one:
// lost with its holder, lost on land, a ship sunk or lost at sea; ships have their own.
struct NoticeRow
{
    uint32_t other;
    uint32_t ownHome;
    uint32_t ownHomeless;
};
constexpr NoticeRow LostWithHolder{0x409, 0x40b, 0x40c};
constexpr NoticeRow LostInFight{0x40d, 0x40e, 0x40f};
constexpr NoticeRow LostAtSeaOnLand{0x411, 0x412, 0x413};
constexpr NoticeRow ShipSunk{0x41b, 0x41c, 0x41c};
constexpr NoticeRow ShipLostToWeather{0x41d, 0x41e, 0x41e};
// A caravan's loss is told only this soon after it was attacked.
constexpr float CaravanNoticeDays = 0.05f;
} // namespace

uint32_t RMBrigade::ChooseDestructionNotice(uint32_t reason) const
{
    NoticeRow row = LostInFight;
    if (reason == LostInBattle || reason == LostToWeather)
    {
        if (m_type->waterunit)
            row = reason == LostInBattle ? ShipSunk : ShipLostToWeather;
        else
            row = LostAtSeaOnLand;
    }
    else if (reason == 1)
        row = LostWithHolder;
    if (!IsPlayersBrigade())
        return row.other;
    return HasHomeToSpeakOf() ? row.ownHome : row.ownHomeless;
}

void RMBrigade::Destroy(uint32_t reason, const RMCmdObject::Link& container)
{
    m_relocationReason = reason;
    const VX5Vector deathPoint = pos;
    LeaveGroupBeaten();
    LeaveTaskForce();
    SetCurrentCommand(nullptr);
    const uint32_t subclass = GetSubclass();
    const bool caravan = subclass == RMBrigadeType::SubclassCaravan;
    const bool player = IsPlayersBrigade();
    if (!hidden && captiveState == CaptiveNormal)
    {
        std::wstring summary;
        DistributeExperience(m_type->GetConstant(RMBrigadeType::ConstXpDefeat), summary);
        if (!caravan || meleeTimer < CaravanNoticeDays || missileTimer < CaravanNoticeDays)
        {
            std::vector<NoticeField> fields = HomeNoticeFields(deathPoint);
            RMCmdObject* holder = container.Get();
            fields.push_back({L"container", holder != nullptr ? holder->GetDisplayName().Expand() : std::wstring()});
            PostNotice(ChooseDestructionNotice(reason), fields, player ? NoticeLogOwnLoss : NoticeLogOther);
        }
    }
    // The passengers go down with it, before its own fate.
    const std::list<RMCmdObject::Link> passengers = contents;
    for (const RMCmdObject::Link& passenger : passengers)
        if (auto* brigade = dynamic_cast<RMBrigade*>(passenger.Get()))
            brigade->Destroy(reason, RMCmdObject::Link());
    RMGame* game = GetGame();
    if (captiveState == CaptiveNormal && game != nullptr)
        game->GetQuestManager().ConsiderKillSubTasks(this);
    SetCaptiveState(CaptiveNormal);
    SetFlag(FlagDefeated, true);
    morale = 1.0f;
    ReleaseUnits();
    if (caravan || m_type->waterunit)
        DropDeathPile();
    if (!caravan)
    {
        RMCmdObject* place = home.Get();
        const bool homeHolds = place != nullptr && (place->GetControllingFaction() == GetControllingFaction() ||
                                                    subclass == RMBrigadeType::SubclassEscort);
        if (homeHolds && !m_type->permadeath && (subclass != RMBrigadeType::SubclassGeneral || player))
            ReturnHome();
        else
        {
            deleted = true;
            // A holder that let it go already (and may be walking its contents) is not asked again.
            if (RMCmdObject* holder = container.Get(); holder != nullptr && containerLink.Get() == holder)
                holder->RemoveGeneral(GetID());
            if (auto* city = dynamic_cast<RMCity*>(place))
                city->RemoveBrigade(GetID());
            // Out of its region's lists; a brigade that stands in no region (one just let go by
            // its holder) has none to leave.
            if (region != nullptr)
                UpdateRegion();
            // The player's own brigade by its owner, whoever holds it captive.
            const bool owned = game != nullptr && faction == static_cast<int32_t>(game->GetPlayerFaction());
            if (owned && place != nullptr)
            {
                PostLostForGood(true);
                EndHeroPhase();
            }
            UpdateRevealedCells(pos.x, pos.y, player);
        }
    }
    if (IsSelected())
        g_GUIUpdateFlags |= RefreshAll;
    UpdateMode();
}
