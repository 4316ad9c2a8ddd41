// RMBrigade: merging a general into a brigade and letting it go again. A merged general's man
// marches in the brigade's front place: the brigade holds an entry for it (the same unit entity
// while both are cached, an entry of the same unit type while they are not), and the general
// keeps its own entry, so that either may cache the man and he is never made twice.
#include "game/brigades/RMBrigade.h"

#include "game/quests/RMQuestManager.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

namespace
{
// A ship only carries what boards it: the men it holds stay their own brigade's.
bool MergesGenerals(const RMBrigade& brigade)
{
    return !brigade.IsWaterborne() && brigade.GetSubclass() != RMBrigadeType::SubclassTrireme;
}

// Takes the brigade's counterparts of the held brigade's men out of its units: the entry of the
// same unit entity while both are cached, else the first of the same unit type, each with its
// collision object. The held brigade stands where its man (both cached) or the brigade (otherwise)
// stood. With checkCache, a cached state that differs between the two is refused before anything
// more is taken.
void TakeBackUnits(RMBrigade& brigade, RMBrigade& held, bool checkCache)
{
    for (const RMBrigade::UnitEntry& own : held.units)
    {
        if (checkCache && !brigade.units.empty() && brigade.IsCached() != held.IsCached())
            VX5_THROW(VX5Exception,
                      L"Error removing general from brigade. General and brigade cache status doesn't match.");
        const bool bothCached = brigade.IsCached() && held.IsCached();
        RMEntityUnit* unit = own.Live();
        auto counterpart = brigade.units.begin();
        for (; counterpart != brigade.units.end(); ++counterpart)
            if (bothCached ? unit != nullptr && counterpart->Live() == unit : counterpart->unitType == own.unitType)
                break;
        if (counterpart == brigade.units.end())
            continue;
        if (bothCached)
        {
            unit->brigadeLink = held.gameListLink;
            held.pos = unit->position;
            held.dir = unit->facing;
            unit->formationSlot = 0;
            // Moved where it stands: it takes its region and its ground cell again.
            unit->SetPosition(unit->position);
        }
        else
        {
            held.pos = brigade.pos;
            held.dir = brigade.GetDirection();
        }
        held.UpdateGeneralSkills();
        brigade.RemoveUnitCollisionObject(bothCached ? unit : nullptr);
        brigade.units.erase(counterpart);
    }
}

} // namespace

void RMBrigade::AddGeneral(RMCmdObject* object)
{
    auto* general = dynamic_cast<RMBrigade*>(object);
    // Anything but a brigade, and whatever a ship takes aboard, is only held.
    if (general == nullptr || !MergesGenerals(*this))
    {
        RMCmdObject::AddGeneral(object);
        return;
    }
    if (general->GetSubclass() != SubclassGeneral)
        VX5_THROW(VX5Exception, VX5FormatString("Error trying to add non-general (%d, %s) to a brigade (%d, %s).",
                                                static_cast<int32_t>(general->GetID()),
                                                general->GetTypeName().c_str(), static_cast<int32_t>(GetID()),
                                                GetTypeName().c_str()));
    const bool generalSelected = general->IsSelected();
    general->DetachFromAnyGroup();
    // Both in the same cached state, so that the man is shared or listed by type alike.
    if (IsCached() && !general->IsCached())
        general->Cache();
    else if (general->IsCached() && !IsCached())
        Cache();
    // The general's men go to the front, one after the other: its last one ends up first.
    for (const UnitEntry& own : general->units)
    {
        RMEntityUnit* unit = IsCached() ? own.Live() : nullptr;
        if (unit == nullptr)
        {
            AddUnit(UnitEntry(own.unitType), true);
            continue;
        }
        unit->brigadeLink = gameListLink;
        unit->visible = viewState == 1 && IsOnScreen() ? 1 : 0;
        units.insert(units.begin(), own);
    }
    general->ClearCommands();
    RMCmdObject::AddGeneral(general);
    general->UpdateRegion();
    UpdateGeneralSkills();
    ArrangeFormation(false);
    RMGame* game = GetGame();
    if (game != nullptr && !scriptTag.empty() && !general->scriptTag.empty())
        game->GetQuestManager().ConsiderMergeSubTasks(general->scriptTag, scriptTag);
    // A selected general is selected through the brigade that now holds it.
    if (generalSelected && game != nullptr)
        game->Select(RMGame::CmdLinkList{GetGameListLink()}, false, false);
    else if (IsSelected())
        RaiseRefreshMask(RefreshAll);
}

void RMBrigade::RemoveGeneral(uint32_t objectId)
{
    RMBrigade* general = nullptr;
    if (MergesGenerals(*this))
        for (const RMCmdObject::Link& entry : contents)
        {
            RMCmdObject* held = entry.Get();
            if (held == nullptr || held->GetID() != objectId)
                continue;
            general = dynamic_cast<RMBrigade*>(held);
            break;
        }
    if (general == nullptr || general->GetSubclass() != RMBrigadeType::SubclassGeneral)
    {
        RMCmdObject::RemoveGeneral(objectId);
        return;
    }
    TakeBackUnits(*this, *general, true);
    general->containerLink = RMCmdObject::Link();
    std::erase_if(contents, [general](const RMCmdObject::Link& entry) { return entry.Get() == general; });
    // A brigade inside a city, fort or ship is taken in by it once more, so that the holder's own
    // bookkeeping (its garrison count, the supplies it keeps) sees the brigade it now is. The
    // general itself is not handed to the holder here: whoever let it go places it.
    if (RMCmdObject* holder = containerLink.Get())
        holder->AddGeneral(this);
    general->UpdateRegion();
    UpdateGeneralSkills();
    ArrangeFormation(true);
    RMCmdObject::RemoveGeneral(objectId);
}

std::list<RMCmdObject::Link> RMBrigade::DetachGenerals()
{
    std::list<RMCmdObject::Link> released;
    if (contents.empty())
        return released;
    SetCurrentCommand(nullptr);
    for (auto entry = contents.begin(); entry != contents.end();)
    {
        RMCmdObject* held = entry->Get();
        auto* brigade = held != nullptr && held->IsKindOf(KindBrigade) ? dynamic_cast<RMBrigade*>(held) : nullptr;
        if (brigade == nullptr)
        {
            ++entry;
            continue;
        }
        held->containerLink = RMCmdObject::Link();
        brigade->stamina = stamina;
        if (brigade->GetSubclass() != RMBrigadeType::SubclassGeneral)
            brigade->morale = morale;
        // Only a merged general left men among this brigade's; whatever else it holds kept its own.
        if (MergesGenerals(*this) && brigade->GetSubclass() == RMBrigadeType::SubclassGeneral)
            TakeBackUnits(*this, *brigade, false);
        released.push_back(*entry);
        entry = contents.erase(entry);
    }
    CountContents();
    UpdateGeneralSkills();
    ArrangeFormation(true);
    return released;
}
