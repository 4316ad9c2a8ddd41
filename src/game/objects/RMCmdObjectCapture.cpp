// RMCmdObject: whether this object may capture another, and the hand-over of what it holds when it changes hands.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/quests/RMQuestManager.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"

#include <list>
#include <vector>

// Decides whether a target may be captured and, when a holder changes hands, what becomes of each
// brigade inside it. TransferContents works from the inside out: a held brigade first hands over
// its own contents, then HandOverBrigade settles the brigade itself. A true result leaves the
// brigade in contents, false takes it out. Brigades collected in readd are attached again only
// after the walk, and KeepsPrisoners decides beforehand whether captives are released.
bool RMCmdObject::CanCapture(const RMCmdObject& target) const
{
    if (target.GetControllingFaction() == GetControllingFaction())
        return false;
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(&target))
    {
        const RMBrigadeType* type = brigade->GetType();
        return (type != nullptr && type->IsCapturable()) ||
               brigade->GetCaptiveState() == RMBrigade::CaptiveSurrendered;
    }
    // Tested before the building case, so stage and hit points play no part for farms and mines.
    if (target.IsKindOf(KindFarm) || target.IsKindOf(KindMine))
        return true;
    // Either condition is enough: a building at stage 0 can be taken even with hit points left.
    if (const auto* building = dynamic_cast<const RMEntityBuilding*>(&target))
        return building->GetStage() == 0.0f || !(building->GetHitPoints() > 0.0f);
    if (const auto* city = dynamic_cast<const RMCity*>(&target))
        return !(city->GetHitPoints() > 0.0f);
    return true;
}

bool RMCmdObject::KeepsPrisoners(int32_t newFaction) const
{
    const RMGame* game = GetGame();
    if (game != nullptr && newFaction == static_cast<int32_t>(game->GetPlayerFaction()))
        return true;
    // Negative factions must be turned away before the cast below, where -1 would become
    // 4294967295. For factions other than the player's, only a mine can keep prisoners, and only
    // if the captor has it as a target.
    if (!IsKindOf(KindMine) || game == nullptr || newFaction < 0)
        return false;
    const RMEntityFaction* captor = game->GetFaction(static_cast<uint32_t>(newFaction));
    return captor != nullptr && captor->HasTarget(GetID());
}

bool RMCmdObject::HandOverBrigade(RMBrigade& brigade, int32_t newFaction, bool release, std::list<Link>& readd)
{
    RMGame* game = GetGame();
    const RMBrigadeType* type = brigade.GetType();
    const uint32_t subclass = brigade.GetSubclass();
    if (subclass == RMBrigadeType::SubclassGeneral)
    {
        // Cleared before Destroy, so the general is already out of its holder when destruction
        // runs.
        brigade.containerLink = Link();
        brigade.Destroy(1, GetGameListLink());
        return false;
    }
    // A brigade with a front line stays in contents, and its faction and captive state are not
    // touched here.
    if (brigade.frontLine != nullptr)
        return true;
    if (brigade.dummy)
    {
        brigade.deleted = true;
        std::list<RMBrigade::Link> members;
        brigade.DissolveGroup(0, members, false);
        brigade.containerLink = Link();
        return false;
    }
    if (brigade.GetCaptiveState() == RMBrigade::CaptiveSlave && release)
    {
        brigade.deleted = true;
        brigade.containerLink = Link();
        return false;
    }
    if (type->IsCapturable())
    {
        if (game != nullptr)
            game->GetQuestManager().ConsiderKillSubTasks(&brigade);
        Link result;
        brigade.Capture(result, newFaction, 0);
        // The brigade keeps its place in contents, so the link in result is not needed and nothing
        // goes into readd.
        return true;
    }
    if (subclass == RMBrigadeType::SubclassCatapult || subclass == RMBrigadeType::SubclassTrireme)
    {
        brigade.deleted = true;
        // The carrier's own TransferContents has already run, so these are the brigades still
        // aboard after their own hand-over. Queuing them moves them from the carrier to the
        // holder.
        for (const Link& aboard : brigade.contents)
            if (GetLinkedBrigade(aboard) != nullptr)
                readd.push_back(aboard);
        brigade.containerLink = Link();
        return false;
    }
    if (game != nullptr)
        game->GetQuestManager().ConsiderKillSubTasks(&brigade);
    // Two cases count as freed: a captive whose own faction is the new owner, and a brigade whose
    // home is the outermost container it stands in.
    const bool freedByCaptor = brigade.captorFaction != NoFaction && brigade.faction == newFaction;
    const bool atHome = brigade.home.Get() != nullptr && brigade.home.Get() == GetOutermostContainer();
    if (freedByCaptor || atHome)
    {
        brigade.deleted = true;
        if (auto* city = dynamic_cast<RMCity*>(brigade.home.Get()))
            city->RemoveBrigade(brigade.GetID());
        brigade.containerLink = Link();
        return false;
    }
    brigade.SetCaptiveState(RMBrigade::CaptiveSurrendered);
    Link result;
    brigade.Capture(result, newFaction, 0);
    // What is put back is the object Capture reports, not the brigade passed in. If the link stays
    // empty, nothing is attached again.
    if (RMCmdObject* captured = result.Get())
    {
        if (release && captured->IsKindOf(KindBrigade))
            static_cast<RMBrigade*>(captured)->deleted = true;
        else
            readd.push_back(result);
    }
    return false;
}

void RMCmdObject::TransferContents(int32_t newFaction)
{
    const bool release = !KeepsPrisoners(newFaction);
    // Catapults and ships that cannot change hands go, and what they carried stays here.
    std::list<Link> readd;
    // Walked over a copy: a captured brigade sent home leaves these contents on its own way.
    const std::vector<Link> held(contents.begin(), contents.end());
    for (const Link& entry : held)
    {
        RMBrigade* brigade = GetLinkedBrigade(entry);
        if (brigade == nullptr)
            continue;
        // Must come before the hand-over, which may detach the brigade or queue what is left
        // aboard.
        brigade->TransferContents(newFaction);
        // Matches by object, so it does no harm if the brigade has already left the list by
        // itself.
        if (!HandOverBrigade(*brigade, newFaction, release, readd))
            contents.remove_if([brigade](const Link& link) { return link.Get() == brigade; });
    }
    // The base attachment: a ship brigade takes its surrendered passengers back too, which its
    // own general-only AddGeneral would refuse.
    for (const Link& object : readd)
        RMCmdObject::AddGeneral(object.Get());
    RMRefreshObservers(*this);
    if (IsSelected())
        RaiseRefreshMask(RefreshAll);
}
