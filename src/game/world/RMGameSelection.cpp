// RMGame: the selection and the hover list.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"

#include <optional>

namespace
{
using VX5PtrListIterTypes::tracked_iterator;

constexpr uint32_t SelectionRefresh = 0xFF;
constexpr uint32_t AnyBuilding = RMWorldObject::KindBuilding;
// Select takes leaders and members in this direction alone, while GetSelectedGroupLeader gets its
// direction from the caller.
constexpr uint32_t GroupDirection = 0;

// A link to the object: a brigade's entry in the brigade list, another object's entry in the list
// of its kind.
tracked_iterator<RMCmdObject> LinkOf(RMCmdObject* object)
{
    if (auto* brigade = dynamic_cast<RMBrigade*>(object))
        return tracked_iterator<RMCmdObject>(brigade->gameListLink);
    return object->GetListLink();
}

// The brigade that leads the object's group, when the object is a brigade and its leader one.
RMBrigade* GroupLeaderOf(RMCmdObject* object)
{
    // An object that is not a brigade gives null, which LeadsLooseGroup accepts and answers with
    // false, so callers need no check of their own.
    auto* brigade = dynamic_cast<RMBrigade*>(object);
    return brigade != nullptr ? brigade->GetGroupLeader(GroupDirection) : nullptr;
}

// A leader whose group is taken and left whole: a dummy without a group formation.
bool LeadsLooseGroup(const RMBrigade* leader)
{
    return leader != nullptr && leader->dummy && !leader->HasGroupFormation();
}

// The live entries of the kind, dropping the dead ones.
uint32_t CountOfKind(RMGame::CmdLinkList& list, uint32_t kind)
{
    uint32_t count = 0;
    for (auto it = list.begin(); it != list.end();)
    {
        const RMCmdObject* object = it->Get();
        if (object == nullptr)
        {
            // erase returns the entry after the dropped one, so the walk goes on without the
            // increment below. A list of brigade, dead link, brigade counts 2 brigades and is left
            // with two entries.
            it = list.erase(it);
            continue;
        }
        if (object->IsKindOf(kind))
            ++count;
        ++it;
    }
    return count;
}
} // namespace

// Filters the given links down to one kind and one controlling faction, then selects or, with add,
// toggles them. Objects already selected set that kind and faction; otherwise the first link that
// passes does. Single objects change at once, while whole groups are gathered in two lists and
// applied after the loop. A second pass then brings the leaders of loose groups in line with their
// members.
void RMGame::Select(const CmdLinkList& given, bool add, bool wholeGroups)
{
    // The caller may pass the selection itself, which the clearing empties.
    const CmdLinkList objects = given;
    if (m_gameScene != nullptr)
        m_gameScene->SetSelectionChanged(true);
    if (!add)
        ClearSelection();
    // An empty list without add is thus a plain deselection, and the refresh is still raised for
    // it.
    if (objects.empty())
    {
        RMCmdObject::RaiseRefreshMask(SelectionRefresh);
        return;
    }
    // The front entry stands for the whole selection. When there is none, or its link is dead,
    // kind stays 0 and owner empty until an object passes the filters.
    const RMCmdObject* first = m_selection.empty() ? nullptr : m_selection.front().Get();
    uint32_t kind = first != nullptr ? first->GetKind() : 0;
    std::optional<int32_t> owner;
    if (first != nullptr)
        owner = first->GetControllingFaction();
    const bool debug = m_app != nullptr && m_app->IsDebugMode();
    std::vector<RMCmdObject*> toSelect;
    std::vector<RMCmdObject*> toDeselect;
    for (const tracked_iterator<RMCmdObject>& link : objects)
    {
        RMCmdObject* object = link.Get();
        if (object == nullptr)
            continue;
        // Outside debug mode, an object the player's faction does not control is passed over while
        // fog hides it or it is undiscovered. The player's own objects skip this test.
        if (!debug && object->GetControllingFaction() != static_cast<int32_t>(m_playerFaction) &&
            (object->fogHidden != 0 || object->discovered == 0))
            continue;
        if (kind == 0)
            kind = object->IsKindOf(AnyBuilding) ? AnyBuilding : object->GetKind();
        else if (!object->IsKindOf(kind))
            continue;
        if (!owner.has_value())
            owner = object->GetControllingFaction();
        else if (object->GetControllingFaction() != *owner)
            continue;
        if (kind == RMWorldObject::KindBrigade)
        {
            RMBrigade* leader = GroupLeaderOf(object);
            if (wholeGroups && LeadsLooseGroup(leader))
            {
                // With add, a selected leader means the group is leaving. Members whose flag
                // equals leave are the ones to change: if the leader and one of three members are
                // selected, those two go to toDeselect. If the leader is not selected, the
                // unselected members go to toSelect. Flags stay untouched until the loop ends, so
                // a second link into the same group reaches the same decision instead of toggling
                // it back.
                const bool leave = leader->IsSelected() && add;
                for (RMBrigade* member = leader; member != nullptr; member = member->GetNextGroupMember(GroupDirection, 0))
                    if (member->IsSelected() == leave)
                        (leave ? toDeselect : toSelect).push_back(member);
            }
            else if (!object->IsSelected() || !add)
            {
                if (!object->IsSelected())
                {
                    object->SetSelectedFlag();
                    m_selection.push_back(link);
                }
            }
            else
                RemoveFromSelection(object);
        }
        else if (m_selection.empty() && !object->IsSelected())
        {
            object->SetSelectedFlag();
            m_selection.push_back(link);
        }
    }
    ApplySelectionLists(toSelect, toDeselect);
    // The leader's flag follows what TestGroupFlags reports for its group. Changes are collected
    // first because adding or erasing entries here would disturb the walk over m_selection.
    // Several members may name the same leader; ApplySelectionLists acts on it once.
    for (const tracked_iterator<RMCmdObject>& entry : m_selection)
    {
        RMCmdObject* object = entry.Get();
        if (object == nullptr || !object->IsKindOf(RMWorldObject::KindBrigade))
            continue;
        RMBrigade* leader = GroupLeaderOf(object);
        if (!LeadsLooseGroup(leader))
            continue;
        const bool whole = leader->TestGroupFlags(GroupDirection, 1, 0, false, leader->IsSelected());
        if (!leader->IsSelected() && whole)
            toSelect.push_back(leader);
        else if (leader->IsSelected() && !whole)
            toDeselect.push_back(leader);
    }
    ApplySelectionLists(toSelect, toDeselect);
    RMCmdObject::RaiseRefreshMask(SelectionRefresh);
}

// Each flag is tested again just before the change, so repeated pointers are harmless. Selecting
// comes first, so an object in both lists ends up deselected. Both lists come back empty, which
// lets Select fill them again for its second pass.
void RMGame::ApplySelectionLists(std::vector<RMCmdObject*>& toSelect, std::vector<RMCmdObject*>& toDeselect)
{
    for (RMCmdObject* object : toSelect)
        if (!object->IsSelected())
        {
            object->SetSelectedFlag();
            m_selection.push_back(LinkOf(object));
        }
    for (RMCmdObject* object : toDeselect)
        if (object->IsSelected())
            RemoveFromSelection(object);
    toSelect.clear();
    toDeselect.clear();
}

// An unknown id leaves the selection as it was. A found object is returned even when Select's fog
// test refuses it, so a valid link does not prove that it is selected.
tracked_iterator<RMCmdObject> RMGame::SelectById(uint32_t id)
{
    tracked_iterator<RMCmdObject> found = FindCmdObjectById(id);
    if (found.IsValid())
        Select(CmdLinkList{found}, false, false);
    return found;
}

uint32_t RMGame::CountSelected(uint32_t kind)
{
    return CountOfKind(m_selection, kind);
}

// Only the front entry is examined: a dead link or another kind there gives null, even if a later
// entry would match.
RMCmdObject* RMGame::GetFirstSelectedOfKind(uint32_t kind) const
{
    RMCmdObject* first = m_selection.empty() ? nullptr : m_selection.front().Get();
    return first != nullptr && first->IsKindOf(kind) ? first : nullptr;
}

// Answers only when the live entries are brigades sharing one leader and every member after that
// leader is selected. With leader L and members A and B, selecting A and B gives L, while A alone
// gives null. The leader's own flag is not tested.
RMCmdObject* RMGame::GetSelectedGroupLeader(uint32_t direction) const
{
    RMCmdObject* leader = nullptr;
    for (const tracked_iterator<RMCmdObject>& entry : m_selection)
    {
        RMCmdObject* object = entry.Get();
        if (object == nullptr)
            continue;
        auto* brigade = dynamic_cast<RMBrigade*>(object);
        if (brigade == nullptr || !brigade->IsInGroup(direction))
            return nullptr;
        RMCmdObject* own = brigade->GetGroupLeader(direction);
        if (leader == nullptr)
            leader = own;
        else if (own != leader)
            return nullptr;
    }
    const auto* group = dynamic_cast<const RMBrigade*>(leader);
    if (group == nullptr)
        return nullptr;
    for (const RMBrigade* member = group->GetNextGroupMember(direction, 0); member != nullptr;
         member = member->GetNextGroupMember(direction, 0))
        if (!member->IsSelected())
            return nullptr;
    return leader;
}

void RMGame::ClearSelection()
{
    // Flags must be cleared while the links still exist: Select passes over objects whose flag is
    // set, so a stale one would keep its object out.
    for (const tracked_iterator<RMCmdObject>& entry : m_selection)
        if (RMCmdObject* object = entry.Get())
            object->ClearSelectedFlag();
    m_selection.clear();
}

void RMGame::RemoveFromSelection(RMCmdObject* object)
{
    if (object == nullptr)
        return;
    for (auto it = m_selection.begin(); it != m_selection.end();)
    {
        const RMCmdObject* entry = it->Get();
        if (entry == nullptr)
        {
            it = m_selection.erase(it);
            continue;
        }
        // Entries are matched by id, and dead links met before the match are dropped on the way.
        if (entry->GetID() == object->GetID())
        {
            m_selection.erase(it);
            break;
        }
        ++it;
    }
    object->ClearSelectedFlag();
}

// A dead link returns 0 before anything is cleared, so the previous hover survives it.
uint32_t RMGame::AddHover(const tracked_iterator<RMCmdObject>& link, bool keep)
{
    RMCmdObject* object = link.Get();
    if (object == nullptr)
        return 0;
    if (!keep)
        ClearHoverOfKind(0);
    object->SetHoverFlag();
    m_hover.push_back(link);
    return 1;
}

bool RMGame::AddHoverWithPart(const tracked_iterator<RMCmdObject>& link, bool keep, uint32_t value)
{
    if (AddHover(link, keep) != 1)
        return false;
    auto* brigade = dynamic_cast<RMBrigade*>(link.Get());
    // The object stays hovered here; false only says that no highlight was set.
    if (brigade == nullptr)
        return false;
    brigade->SetHighlight(value);
    return true;
}

uint32_t RMGame::CountHoveredOfKind(uint32_t kind)
{
    return CountOfKind(m_hover, kind);
}

// Dead links are dropped up to the first match, and the entries behind it are not visited.
tracked_iterator<RMCmdObject> RMGame::GetFirstHoveredOfKind(uint32_t kind)
{
    for (auto it = m_hover.begin(); it != m_hover.end();)
    {
        const RMCmdObject* object = it->Get();
        if (object == nullptr)
        {
            it = m_hover.erase(it);
            continue;
        }
        if (object->IsKindOf(kind))
            return *it;
        ++it;
    }
    return {};
}

RMCmdObject* RMGame::FindHoveredObject(uint32_t kind)
{
    return GetFirstHoveredOfKind(kind).Get();
}

void RMGame::ClearHoverOfKind(uint32_t kind)
{
    for (auto it = m_hover.begin(); it != m_hover.end();)
    {
        RMCmdObject* object = it->Get();
        // Dead links fall through to the erase whatever kind was asked for.
        if (object != nullptr && !object->IsKindOf(kind))
        {
            ++it;
            continue;
        }
        if (object != nullptr)
            object->ClearHoverFlag();
        it = m_hover.erase(it);
    }
}

// Dead links are skipped but kept, unlike in RemoveFromSelection. The walk must stop after the
// erase, which invalidates the iterator.
void RMGame::RemoveFromHover(RMCmdObject* object)
{
    if (object == nullptr)
        return;
    for (auto it = m_hover.begin(); it != m_hover.end(); ++it)
        if (const RMCmdObject* entry = it->Get(); entry != nullptr && entry->GetID() == object->GetID())
        {
            m_hover.erase(it);
            break;
        }
    object->ClearHoverFlag();
}
