// RMGame: the saved game's cross references: brigades in containers, brigade links and commands, raid nodes and
// quick-select groups, and the id index a load reads them through.
#include "game/world/RMGameSaveReferences.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMCmdObjectSerializer.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMRaidNode.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioChildren.h"
#include "game/world/RMScenarioWriter.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

namespace
{
// These names are part of the file format and are shared by the save and load functions below. The
// loaders pick children by name, so after a rename the elements of existing saves would be passed
// over without an error.
constexpr const wchar_t* ContainerElement = L"xref-brigade-container";
constexpr const wchar_t* LinkElement = L"xref-brigade-brigade";
constexpr const wchar_t* CommandElement = L"brigade-command";
constexpr const wchar_t* RaidNodeElement = L"raidnode";
constexpr const wchar_t* QuickSelectElement = L"quickselect";
// The brigade type subclass of caravans, whose commands their trade route gives them again.
constexpr uint32_t SubclassCaravan = 6;
// The group links the saved game keeps: layer 0, the group; the preview layer is not saved.
constexpr uint32_t GroupLayer = 0;

// Indexed by the direction number, which is cast straight to RMFormationManager::LinkDir further
// down, so the order has to match that enumeration.
constexpr std::array<const wchar_t*, BrigadeLink::DirectionCount> DirectionNames = {L"front", L"left", L"behind",
                                                                                   L"right"};

void SaveId(const wchar_t* key, uint32_t id, VX5XMLTree& element)
{
    VX5Serializer<uint32_t>().Bind(id)->SaveChild(key, element);
}

uint32_t LoadId(const wchar_t* key, const VX5XMLTree& element)
{
    // Set first so that the result is defined even when no child fills it.
    uint32_t id = 0;
    VX5Serializer<uint32_t>().Bind(id)->LoadChildren(key, element);
    return id;
}

// The new node is attached before it is filled, and element takes it over: nothing here deletes
// it. The reference is for writing the contents.
VX5XMLTree& AddChild(const wchar_t* name, VX5XMLTree& element)
{
    auto* child = new VX5XMLTree(name);
    element.AddChild(child);
    return *child;
}

// For the %d of the error texts; an id above 2147483647 is printed as a negative number,
// 4294967295 as -1.
int32_t AsInt(uint32_t id)
{
    return static_cast<int32_t>(id);
}
} // namespace

void BrigadeInContainer::Save(VX5XMLTree& element) const
{
    SaveId(L"brigade-id", brigadeId, element);
    SaveId(L"container-id", containerId, element);
}

void BrigadeInContainer::Load(const VX5XMLTree& element)
{
    brigadeId = LoadId(L"brigade-id", element);
    containerId = LoadId(L"container-id", element);
}

// LoadBrigadeReferences calls this after AddGeneral, so it works with the position the brigade has
// once it is in the container.
void BrigadeInContainer::Settle(RMBrigade& brigade)
{
    // Inside its container the brigade neither walks nor gathers: it stands where it is.
    brigade.goalPos = brigade.pos;
    brigade.centre = brigade.pos;
    brigade.UpdateRegion();
    if (!brigade.IsCached())
        return;
    // Entries without a live unit are passed over.
    for (RMBrigade::UnitEntry& entry : brigade.units)
        if (RMEntityUnit* unit = entry.Live())
        {
            unit->SetRegion();
            unit->UpdatePatch();
        }
}

const wchar_t* BrigadeLink::DirectionName(uint32_t direction)
{
    // The bound test keeps a direction at or above DirectionCount from reading past the array.
    return direction < DirectionCount ? DirectionNames[direction] : L"";
}

// The direction is written as a word, seen from brigade1 toward brigade2, so the file does not
// depend on the numbers of the enumeration.
void BrigadeLink::Save(VX5XMLTree& element) const
{
    SaveId(L"brigade1-id", brigade1Id, element);
    SaveId(L"brigade2-id", brigade2Id, element);
    std::wstring name = DirectionName(linkDir);
    VX5Serializer<std::wstring>().Bind(name)->SaveChild(L"linkdir", element);
}

void BrigadeLink::Load(const VX5XMLTree& element)
{
    brigade1Id = LoadId(L"brigade1-id", element);
    brigade2Id = LoadId(L"brigade2-id", element);
    std::wstring name;
    VX5Serializer<std::wstring>().Bind(name)->LoadChildren(L"linkdir", element);
    for (uint32_t direction = 0; direction < DirectionCount; ++direction)
        if (name == DirectionNames[direction])
        {
            linkDir = direction;
            return;
        }
    // Only a matching name returns from the loop, so a record that loads without an exception
    // holds a direction below DirectionCount. The cast to LinkDir in LoadBrigadeReferences depends
    // on that.
    VX5_THROW(VX5Exception, L"Unknown brigade link direction: " + name);
}

// A snapshot of the lists as they stand now: objects added later are not found through it, so it
// has to be built after the objects have been loaded.
RMCmdObjectIndex::RMCmdObjectIndex(RMGame& game)
{
    // Room for every entry at once: growing by rehashes would move each entry several times.
    m_objects.reserve(game.GetBrigades().size() + game.GetCities().GetList().size() +
                      game.GetBuildings().GetList().size() + game.GetDeathPiles().GetList().size() +
                      game.GetCargoPiles().size() + game.GetRaidNodes().size());
    // In FindCmdObjectById's order; the first list that holds an id keeps it.
    AddAll(game.GetBrigades());
    AddAll(game.GetCities().GetList());
    AddAll(game.GetBuildings().GetList());
    AddAll(game.GetDeathPiles().GetList());
    AddAll(game.GetCargoPiles());
    AddAll(game.GetRaidNodes());
}

// try_emplace leaves an existing entry alone, which makes the earlier list win: if a brigade and a
// city shared id 12, the brigade would stay. The iterator is stored instead of the pointer because
// the quick-select groups keep it as their link to the object.
template <class List> void RMCmdObjectIndex::AddAll(const List& list)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        m_objects.try_emplace((*it)->GetID(), it);
}

// An unknown id gives an empty link instead of an exception, so callers test the result and report
// the failure in their own words.
RMCmdObjectIndex::Link RMCmdObjectIndex::Find(uint32_t id) const
{
    const auto found = m_objects.find(id);
    return found != m_objects.end() ? found->second : Link();
}

namespace
{
// Null passes through for the caller to deal with, while an object of another kind is an error in
// the file and throws.
RMBrigade* AsBrigade(RMWorldObject* object, uint32_t id)
{
    if (object == nullptr)
        return nullptr;
    if (!object->IsKindOf(RMWorldObject::KindBrigade))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading saved game. Object %d is not a brigade.", AsInt(id)));
    return dynamic_cast<RMBrigade*>(object);
}
} // namespace

RMBrigade* RMCmdObjectIndex::FindBrigade(uint32_t id) const
{
    return AsBrigade(Find(id).Get(), id);
}

// Asks the game's own lookup and needs no index object, unlike FindBrigade, which searches the
// snapshot.
RMBrigade* RMCmdObjectIndex::GetBrigade(const RMGame& game, uint32_t id)
{
    return AsBrigade(game.GetObjectById(id), id);
}

// One walk over the brigades writes container, links and command together, so the three kinds of
// element are mixed in the file. The loader sorts them out by name.
void RMGame::SaveBrigadeReferences(VX5XMLTree& element)
{
    // Each linked pair once, from the brigade that comes first in the list.
    std::set<std::pair<uint32_t, uint32_t>> written;
    for (RMBrigade* brigade : m_brigades)
    {
        if ((brigade->GetFlags() & RMScenarioWriter::UnsavedBrigadeFlag) != 0)
            continue;
        const RMCmdObject* container = brigade->containerLink.Get();
        // The loader makes the same IsSaved test before it puts a brigade into its container.
        if (container != nullptr && RMScenarioWriter::IsSaved(*brigade))
            BrigadeInContainer{brigade->GetID(), container->GetID()}.Save(AddChild(ContainerElement, element));
        for (uint32_t direction = 0; direction < BrigadeLink::DirectionCount; ++direction)
            SaveBrigadeLink(direction, *brigade, written, element);
        if (brigade->currentCommand != nullptr && brigade->GetSubclass() != SubclassCaravan)
        {
            VX5XMLTree& command = AddChild(CommandElement, element);
            // The key is "brigadeid" without the hyphen used in the container record; the loader
            // reads the same spelling.
            SaveId(L"brigadeid", brigade->GetID(), command);
            brigade->currentCommand->SaveTo(command);
        }
    }
}

// A link can be met from both of its ends. If brigade 12 has 7 at its front, the record is (12, 7,
// front); when 7 is reached and shows 12 on its other side, the sorted pair is (7, 12) again, the
// insert fails and nothing more is written.
void RMGame::SaveBrigadeLink(uint32_t direction, const RMBrigade& brigade,
                             std::set<std::pair<uint32_t, uint32_t>>& written, VX5XMLTree& element)
{
    const RMBrigade* linked = brigade.GetLinkedBrigade(static_cast<RMFormationManager::LinkDir>(direction), GroupLayer);
    if (linked == nullptr)
        return;
    const BrigadeLink link{brigade.GetID(), linked->GetID(), direction};
    // std::minmax returns references, so it is given the fields of link, which live to the end of
    // the function; temporaries from GetID() would be gone before the next line.
    const auto pair = std::minmax(link.brigade1Id, link.brigade2Id);
    if (written.insert({pair.first, pair.second}).second)
        link.Save(AddChild(LinkElement, element));
}

// Sorts the children by name for this one call; a caller that already holds an RMScenarioChildren
// uses the other overload.
void RMGame::LoadBrigadeReferences(const VX5XMLTree& element, const RMCmdObjectIndex& index)
{
    LoadBrigadeReferences(RMScenarioChildren(element), index);
}

// Works in three passes, containers, links and commands, whatever the order in the file. The first
// broken record throws, and the records before it have already been applied by then.
void RMGame::LoadBrigadeReferences(const RMScenarioChildren& children, const RMCmdObjectIndex& index)
{
    for (const VX5XMLTree* child : children.All(ContainerElement))
    {
        BrigadeInContainer record;
        record.Load(*child);
        RMBrigade* brigade = index.FindBrigade(record.brigadeId);
        if (brigade == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Error putting brigade in container. Brigade not found. (%d, %d)",
                                                    AsInt(record.brigadeId), AsInt(record.containerId)));
        RMCmdObject* container = index.Find(record.containerId).Get();
        if (container == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error putting brigade in container. Container not found. (%d, %d)",
                                      AsInt(record.brigadeId), AsInt(record.containerId)));
        // Comes after both lookups, so a record that names a missing object fails the load even if
        // its brigade would be skipped here.
        if (!RMScenarioWriter::IsSaved(*brigade))
            continue;
        container->AddGeneral(brigade);
        BrigadeInContainer::Settle(*brigade);
    }
    for (const VX5XMLTree* child : children.All(LinkElement))
    {
        BrigadeLink record;
        record.Load(*child);
        RMBrigade* first = RMCmdObjectIndex::GetBrigade(*this, record.brigade1Id);
        RMBrigade* second = RMCmdObjectIndex::GetBrigade(*this, record.brigade2Id);
        const auto dir = static_cast<RMFormationManager::LinkDir>(record.linkDir);
        // Both ends must be free: the side of the first brigade that the record names and, in the
        // next test, the opposite side of the second. Otherwise the new link would replace one
        // made by an earlier record.
        if (first->GetLinkedBrigade(dir, GroupLayer) != nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Error loading brigade link. Brigade already linked. (%d  - %d)",
                                                    AsInt(first->GetID()), AsInt(second->GetID())));
        if (second->GetLinkedBrigade(RMFormationManager::Opposite(dir), GroupLayer) != nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error loading brigade link. Adj brigade already linked. (%d  - %d)",
                                      AsInt(first->GetID()), AsInt(second->GetID())));
        // A group is a tree of rows: each brigade has at most one link toward its leader (front or
        // left), and no link joins two brigades of one group. A file that breaks this would make
        // the group walks run forever.
        const bool towardLeader = dir == RMFormationManager::front || dir == RMFormationManager::left;
        // A front or left link makes the second brigade the parent of the first; a behind or right
        // link does the reverse. The test is made on the brigade that gains a parent: for first
        // 12, second 7 and direction behind, that is 7.
        if ((towardLeader ? first : second)->HasGroupParent(GroupLayer))
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error loading brigade link. Brigade already has a leader link. (%d  - %d)",
                                      AsInt(first->GetID()), AsInt(second->GetID())));
        // A shared leader means the link would close a ring. With 2 behind 1 and 3 behind 2, all
        // three have leader 1, so a further link between 3 and 1 is refused. A record that names
        // one brigade twice fails here too. The test has to come before Link, which puts both into
        // one group.
        if (first->GetGroupLeader(GroupLayer) == second->GetGroupLeader(GroupLayer))
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error loading brigade link. Brigades already in one group. (%d  - %d)",
                                      AsInt(first->GetID()), AsInt(second->GetID())));
        const int32_t controller = second->GetControllingFaction();
        if (first->dummy && first->IsMadeForObject())
        {
            // The object's own dummy follows the group it leads.
            if (first->faction != controller)
                first->captorFaction = controller;
        }
        else if (first->GetControllingFaction() != controller)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error linking brigades. Brigades are not controlled by same faction. "
                                      "(%d, %s, %d -> %d, %s, %d)",
                                      AsInt(first->GetID()), first->GetTypeName().c_str(),
                                      first->GetControllingFaction(), AsInt(second->GetID()),
                                      second->GetTypeName().c_str(), controller));
        // Made only after the tests above have passed, so a refused record leaves no link behind.
        first->formationManager.Link(dir, GroupLayer, second->GetAnchorLink());
    }
    for (const VX5XMLTree* child : children.All(CommandElement))
    {
        RMBrigade* brigade = RMCmdObjectIndex::GetBrigade(*this, LoadId(L"brigadeid", *child));
        // The command is read into a smart pointer, and release() hands it over to the brigade as
        // a raw one.
        brigade->SetCurrentCommand(RMEntityCommand::LoadFrom(m_app, *child).release());
    }
}

void RMGame::SaveRaidNodes(VX5XMLTree& element)
{
    for (RMRaidNode* node : m_raidNodes)
        if (node != nullptr)
            node->Save(AddChild(RaidNodeElement, element));
}

void RMGame::LoadRaidNodes(const VX5XMLTree& element)
{
    LoadRaidNodes(RMScenarioChildren(element));
}

// No raid node is created here: an element is matched by id to a node already in m_raidNodes and
// read into it, so the nodes must exist before this runs.
void RMGame::LoadRaidNodes(const RMScenarioChildren& children)
{
    // The nodes by id, the first of the list keeping an id, as a walk of the list would find them: one walk for
    // the load instead of one for each element.
    std::unordered_map<uint32_t, RMRaidNode*> nodes;
    nodes.reserve(m_raidNodes.size());
    for (RMRaidNode* node : m_raidNodes)
        if (node != nullptr)
            nodes.try_emplace(node->GetID(), node);
    for (const VX5XMLTree* child : children.All(RaidNodeElement))
    {
        // Only the id is read at this point, to find the node; the node then loads the whole
        // element itself.
        const uint32_t id = RMLoadSavedObjectId(*child);
        const auto entry = nodes.find(id);
        RMRaidNode* found = entry != nodes.end() ? entry->second : nullptr;
        if (found == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Error serializing raid node. Node not found: %d", AsInt(id)));
        found->Load(*child);
    }
}

void RMGame::SaveQuickSelectGroups(VX5XMLTree& element)
{
    for (uint32_t slot = 0; slot < QuickSelectGroupCount; ++slot)
    {
        // The ids are collected before an element is made, so a group whose objects are all gone
        // leaves nothing in the file.
        std::vector<uint32_t> members;
        for (const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& member : m_quickSelect[slot].objects)
            if (const RMCmdObject* object = member.Get())
                members.push_back(object->GetID());
        if (members.empty())
            continue;
        VX5XMLTree& group = AddChild(QuickSelectElement, element);
        // Empty groups are left out, so the position of an element says nothing about its slot and
        // the number has to be stored.
        SaveId(L"slot", slot, group);
        for (const uint32_t id : members)
            SaveId(L"obj", id, group);
    }
}

void RMGame::LoadQuickSelectGroups(const VX5XMLTree& element, const RMCmdObjectIndex& index)
{
    LoadQuickSelectGroups(RMScenarioChildren(element), index);
}

// Members are appended and the groups are not cleared first, so the caller must start from empty
// groups. Two elements with the same slot are merged.
void RMGame::LoadQuickSelectGroups(const RMScenarioChildren& children, const RMCmdObjectIndex& index)
{
    for (const VX5XMLTree* child : children.All(QuickSelectElement))
    {
        const uint32_t slot = LoadId(L"slot", *child);
        // Must come before m_quickSelect is indexed. The slot is unsigned, so this one comparison
        // covers the whole range.
        if (slot >= QuickSelectGroupCount)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error loading quick select group. Slot %d is not between 0 and 9.", AsInt(slot)));
        SelectGroup& group = m_quickSelect[slot];
        for (VX5XMLChildIterator member(*child, L"obj"); !member.AtEnd(); member.Next())
        {
            uint32_t id = 0;
            VX5Serializer<uint32_t>().Bind(id)->LoadFrom(member.Current());
            const RMCmdObjectIndex::Link object = index.Find(id);
            // Stricter than saving, where a member whose object is gone is dropped quietly: an id
            // in the file that finds no object ends the load.
            if (!object.IsValid())
                VX5_THROW(VX5Exception, VX5FormatString("Error loading quick select object (%d).", AsInt(id)));
            // The tracked link is stored, not a pointer, so that SaveQuickSelectGroups can later
            // ask whether the object still exists.
            group.objects.push_back(object);
        }
    }
}
