// RMBrigadeRout: a beaten brigade breaks: it leaves its group and task force, lets its generals fall, shares its experience, posts its notice and runs off or goes home.
#include "game/brigades/RMBrigade.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalRout.h"
#include "game/quests/RMQuestManager.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"

#include <list>
#include <string>

namespace
{
// The rout notices: another faction's brigade, the player's with a home, the player's without;
// and the player's brigade lost for good.
constexpr uint32_t NoticeRoutOther = 0x418;
constexpr uint32_t NoticeRoutOwnHome = 0x419;
constexpr uint32_t NoticeRoutOwnHomeless = 0x41a;
constexpr uint32_t NoticeLostForGood = 0x410;
// The units of the generals of a broken brigade fall with it.
constexpr float FallenHitPoints = -51.0f;
// The script tag of the campaign's hero.
constexpr const wchar_t* HeroTag = L"Tarvic";

// The place the goal commanding the brigade's task force was aimed at (its parent's for a
// fight, which is waged for the parent).
RMCmdObject::Link FormerGoalTarget(const RMBrigade& brigade)
{
    const RMFactionTaskForce* current = brigade.taskForce.Get();
    const RMAIGoal* goal = current != nullptr ? current->GetGoal().Get() : nullptr;
    if (goal != nullptr && goal->GetGoalType() == RMAIGoal::GoalCombat)
        goal = goal->GetParent().Get();
    return goal != nullptr ? goal->GetForceBase() : RMCmdObject::Link();
}

// The rout goal that steers the fleeing brigade from now on. It belongs to whoever controls the
// broken brigade now: nobody's once it broke away by itself. A brigade off every path region has
// no way for the goal to lead it along, and stays where it is.
void StartRoutGoal(const RMBrigade& broken, const RMBrigade::Link& fleeing, const RMCmdObject::Link& forceBase)
{
    const RMBrigade* running = fleeing.Get();
    if (RMEntityFaction* owner = broken.GetControllingFactionEntity();
        owner != nullptr && running != nullptr && running->region != nullptr)
        RMAIGoalRout::Create(owner, RMAIGoal::GoalLink(), fleeing, broken.GetID(), broken.home, forceBase);
}
} // namespace

void RMBrigade::LeaveGroupBeaten()
{
    if (!IsInGroup(0))
        return;
    RMBrigade* root = GetGroupLeader(0);
    if (IsInFrontRow(0) && root->frontLine == nullptr)
    {
        // Without its front the group falls apart; the others carry on with the leader's order.
        std::list<Link> members;
        root->DissolveGroup(0, members, true);
    }
    else
        DetachFromAnyGroup();
}

std::vector<RMBrigade::NoticeField> RMBrigade::HomeNoticeFields(const VX5Vector& lossPoint)
{
    RMCmdObject* place = home.Get();
    VX5Vector homePoint(0.0f, 0.0f);
    if (place != nullptr)
        place->GetPosition(homePoint);
    const bool speakOfHome = HasHomeToSpeakOf();
    return {{L"title", GetDisplayName().Expand()},
            {L"home", speakOfHome ? place->GetDisplayName().Expand() : std::wstring()},
            {L"homegotoanchor", VX5ToWide(PointToString(homePoint)), L"gotopos"},
            {L"deathgotoanchor", VX5ToWide(PointToString(lossPoint)), L"gotopos"}};
}

void RMBrigade::PostLostForGood(bool player)
{
    if (player && home.Get() != nullptr)
        PostNotice(NoticeLostForGood, {{L"title", GetDisplayName().Expand()}}, NoticeLogOwnLoss);
}

void RMBrigade::EndHeroPhase()
{
    RMGame* game = GetGame();
    if (game != nullptr && scriptTag == HeroTag)
        game->SetGamePhase(RMGame::GamePhase::TarvicLost);
}

bool RMBrigade::Rout()
{
    if (captiveState != CaptiveNormal && captiveState != CaptiveSlave)
        return true;
    ClearCommands();
    if (!dummy)
        LeaveGroupBeaten();
    const RMCmdObject::Link forceBase = FormerGoalTarget(*this);
    LeaveTaskForce();
    for (const RMCmdObject::Link& held : DetachGenerals())
        if (auto* general = dynamic_cast<RMBrigade*>(held.Get()))
        {
            general->Cache();
            for (UnitEntry& entry : general->units)
                if (RMEntityUnit* unit = entry.Live())
                    unit->hitPoints = FallenHitPoints;
        }
    RMGame* game = GetGame();
    if (game != nullptr)
        game->GetQuestManager().ConsiderKillSubTasks(this);
    UpdatePressurePlates();
    const bool player = IsPlayersBrigade();
    if (!hidden)
    {
        std::wstring summary;
        DistributeExperience(m_type->GetConstant(RMBrigadeType::ConstXpDefeat), summary);
        const uint32_t number =
            !player ? NoticeRoutOther : (HasHomeToSpeakOf() ? NoticeRoutOwnHome : NoticeRoutOwnHomeless);
        PostNotice(number, HomeNoticeFields(centre), player ? NoticeLogOwnLoss : NoticeLogOther);
    }
    if (GetUnitCount() != 0)
    {
        const uint32_t subclass = GetSubclass();
        if (captiveState == CaptiveSlave || subclass == RMBrigadeType::SubclassMigrant ||
            subclass == RMBrigadeType::SubclassEscort)
        {
            // It runs off by itself, as nobody's.
            if (GetControllingFaction() != 0)
            {
                if (RMEntityFaction* owner = GetControllingFactionEntity())
                    owner->RemoveBrigade(GetID());
                if (RMEntityFaction* nobody = game != nullptr ? game->GetFaction(0) : nullptr)
                    nobody->AddBrigade(gameListLink);
                faction = 0;
                captorFaction = NoFaction;
            }
            SetCaptiveState(CaptiveRouting);
            morale = 0.0f;
            StartRoutGoal(*this, gameListLink, forceBase);
        }
        else
        {
            // Its men run off; the emptied brigade is raised again at home or is gone.
            StartRoutGoal(*this, CreateRoutBrigade(), forceBase);
            ReleaseUnits();
            SetFlag(FlagDefeated, true);
            morale = 1.0f;
            const RMCmdObject* place = home.Get();
            if (place != nullptr && (place->GetControllingFaction() == GetControllingFaction() ||
                                     subclass == RMBrigadeType::SubclassEscort))
                ReturnHome();
            else
            {
                deleted = true;
                PostLostForGood(player);
                EndHeroPhase();
                UpdateRevealedCells(pos.x, pos.y, player);
            }
        }
    }
    SetPendingCommand(nullptr);
    return true;
}
