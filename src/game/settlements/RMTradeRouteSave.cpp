// RMTradeRoute: the route's saved state, its caravans' records and the route rebuilt after a load.
#include "game/settlements/RMTradeRoute.h"

#include "game/brigades/RMBrigade.h"
#include "game/settlements/RMTradeRouteNodeRef.h"
#include "game/world/RMDefaultSerializer.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameSaveReferences.h"
#include "vx5/2d/VX5PathSegmentSerializer.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5BoundSerializerEnum.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <string>
#include <utility>

// The route and caravan states are written by name.
template <>
class VX5BoundSerializer<RMTradeRoute::RouteState> : public VX5BoundSerializerEnum<RMTradeRoute::RouteState>
{
public:
    // The words are part of the save format: a changed word no longer matches the records that
    // hold the old one. The enumerators' numbers do not enter the record.
    VX5BoundSerializer(RMTradeRoute::RouteState* object,
                       std::unique_ptr<VX5Serializer<RMTradeRoute::RouteState>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMTradeRoute::StateDelete, "delete"},
                                  {RMTradeRoute::StateInitializing, "initializing"},
                                  {RMTradeRoute::StateBuilding, "building"},
                                  {RMTradeRoute::StateActive, "active"},
                                  {RMTradeRoute::StateDetaching, "detaching"}})
    {
    }
};

template <>
class VX5BoundSerializer<RMTradeCaravan::CaravanState> : public VX5BoundSerializerEnum<RMTradeCaravan::CaravanState>
{
public:
    VX5BoundSerializer(RMTradeCaravan::CaravanState* object,
                       std::unique_ptr<VX5Serializer<RMTradeCaravan::CaravanState>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMTradeCaravan::StateNormal, "normal"},
                                  {RMTradeCaravan::StatePaused, "paused"},
                                  {RMTradeCaravan::StateRetreating, "retreating"},
                                  {RMTradeCaravan::StateExiting, "exiting"},
                                  {RMTradeCaravan::StateEntering, "entering"}})
    {
    }
};

namespace
{
// Save names each caravan's child element with this and LoadCaravans looks for the same name, so
// both sides change together.
constexpr const wchar_t* CaravanElement = L"caravan";
constexpr const char* DifferentFactionsEntry = "Strings::TradeErrorCorruptSaveGameDifferentFactions";

// The error texts print ids with %d, which wants a signed integer, while ids are unsigned. An id
// above 2147483647 therefore shows as a negative number: 4294967295 prints as -1.
int32_t AsInt(uint32_t id)
{
    return static_cast<int32_t>(id);
}

// The value comes by copy, so that the serializer binds to a local and not to a member of the
// const route. T is deduced from the value and from the default, so both need exactly the same
// type: hence 0u for ids and 0.0f for floats at the calls.
template <class T> void SaveKey(const wchar_t* key, T value, const T& defaultValue, VX5XMLTree& element)
{
    RMDefaultSerializer(defaultValue).Bind(value)->SaveChild(key, element);
}

template <class T> void SaveKey(const wchar_t* key, T value, VX5XMLTree& element)
{
    VX5Serializer<T>().Bind(value)->SaveChild(key, element);
}

// Here the value is bound by reference, so the serializer writes straight into the caller's
// variable or the route's member. The default given for a key should stay equal to the one that
// Save passes for it.
template <class T> void LoadKey(const wchar_t* key, T& value, const T& defaultValue, const VX5XMLTree& element)
{
    RMDefaultSerializer(defaultValue).Bind(value)->LoadChildren(key, element);
}

// A key without a default: a missing one leaves the value as it was.
template <class T> void LoadKey(const wchar_t* key, T& value, const VX5XMLTree& element)
{
    VX5Serializer<T>().Bind(value)->LoadChildren(key, element);
}

// A detaching or deleted route may have lost its ends; it keeps zero ids.
bool MayLackEnds(RMTradeRoute::RouteState state)
{
    return state == RMTradeRoute::StateDetaching || state == RMTradeRoute::StateDelete;
}

// The text for ends of two factions, from the game's language table. The English sentence stands
// in when the entry is not found or has no text, so the exception does not go out without a
// message.
std::wstring DifferentFactionsText(uint32_t routeId)
{
    VX5UTF8String entry;
    std::wstring text = VX5Language::FindTable(VX5LanguageGameTable).TryFindString(DifferentFactionsEntry, entry) &&
                                entry.HasText()
                            ? VX5WideFromUTF8(entry)
                            : std::wstring(L"Error loading trade route. The ends of trade route %ID% belong to "
                                           L"different factions.");
    // Both the table's text and the built-in one carry the %ID% mark, so the id is put in after
    // the choice between them.
    VX5StringReplaceAll(text, L"%ID%", std::to_wstring(routeId));
    return text;
}
} // namespace

// Writes the route's own keys and then one child element per caravan. The route itself is not
// changed: a parted route only gets other values in the record, while its members wait for the
// next Update.
void RMTradeRoute::Save(VX5XMLTree& element) const
{
    RMCmdObject::Save(element);
    // A route whose ends parted is written as its next update leaves it: detaching, with no ends.
    const bool parted = HaveEndsParted();
    // The detaching state has to go along with the zero ids below: Load accepts a zero id only
    // from a detaching or deleted route and refuses the record of any other.
    SaveKey(L"state", parted ? StateDetaching : state, StateInitializing, element);
    SaveKey(L"pathlength", pathlength, 0.0f, element);
    SaveKey(L"startnodeid", parted ? 0u : GetStartNodeId(), element);
    SaveKey(L"startobjid", parted ? 0u : GetStartObjId(), element);
    SaveKey(L"startpos", startpos, VX5Vector(0.0f, 0.0f), element);
    SaveKey(L"endnodeid", parted ? 0u : GetEndNodeId(), element);
    SaveKey(L"endobjid", parted ? 0u : GetEndObjId(), element);
    SaveKey(L"endpos", endpos, VX5Vector(0.0f, 0.0f), element);
    SaveKey(L"waterroute", waterroute, IsStartNodeWater(), element);
    SaveKey(L"build", build, 1.0f, element);
    SaveKey(L"lastinterupt", lastinterupt, 0.0f, element);
    SaveKey(L"fwrd", fwrd, true, element);
    // T is spelled out because path.get() and nullptr have different types and it could not be
    // deduced from the two.
    SaveKey<VX5PathSegment*>(L"path", path.get(), nullptr, element);
    for (const RMTradeCaravan& caravan : caravans)
    {
        auto* record = new VX5XMLTree(CaravanElement);
        element.AddChild(record);
        // A caravan's fields have no default on either side. The key "state" is used for the route
        // too, but this one lies in the caravan's own child element, so the two do not meet.
        SaveKey(L"state", caravan.state, *record);
        SaveKey(L"fwd", caravan.fwd, *record);
        SaveKey(L"trgtpathpos", caravan.trgtpathpos, *record);
        SaveKey(L"pathpos", caravan.pathpos, *record);
        SaveKey(L"trgtpos", caravan.trgtpos, *record);
        SaveKey(L"alpha", caravan.alpha, *record);
        SaveKey(L"cargo", caravan.cargo, *record);
        // The brigade is saved by its id, not by its link. A caravan whose link leads to no
        // brigade writes 0, and LoadCaravans then looks for none.
        const RMBrigade* brigade = caravan.brigade.Get();
        SaveKey(L"brigadeid", brigade != nullptr ? brigade->GetID() : 0u, *record);
    }
}

// Resolves a saved node id to a building or, failing that, to one of the game's trade nodes. The
// result is never empty: an unknown id throws, and so does a node that already serves another
// route. The argument end is only the word for the error text, "start" or "end".
RMTradeRoute::NodeRef RMTradeRoute::FindSavedNode(uint32_t id, const RMCmdObjectIndex& index, const char* end) const
{
    NodeRef node;
    // The cast gives null both for an id the index does not know and for an object that is no
    // building, so either case goes on to the trade nodes below.
    node.building = dynamic_cast<RMEntityBuilding*>(index.Find(id).Get());
    if (!node && id != 0)
        if (const RMGame* game = GetGame())
            node.post = game->FindTradeNode(id);
    if (!node)
        VX5_THROW(VX5Exception, VX5FormatString("Error loading trade route. Could not find %s node with id %d.",
                                                end, AsInt(id)));
    // A node without a route passes, and so does one that already points at this very route.
    const RMTradeRoute* served = node.GetRoute();
    if (served != nullptr && served != this)
        VX5_THROW(VX5Exception, VX5FormatString("Error loading trade route. Building already has a trade route. %d",
                                                AsInt(node.GetID())));
    return node;
}

// Returns the holding or throws, never null; FinishLoad relies on this when it reads both holdings
// without a test. Id 0 is refused without a look-up, so Load has to sort out the permitted zero
// ids before it calls.
RMCmdObject* RMTradeRoute::FindSavedHolding(uint32_t id, const RMCmdObjectIndex& index, const char* end) const
{
    RMCmdObject* holding = id != 0 ? index.Find(id).Get() : nullptr;
    if (holding == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading trade route. Could not find %s obj with id %d.", end, AsInt(id)));
    return holding;
}

void RMTradeRoute::Load(const VX5XMLTree& element, const RMCmdObjectIndex& index)
{
    RMCmdObject::Load(element);
    // The state is read before the ends, because it decides whether zero ids are allowed.
    LoadKey(L"state", state, StateInitializing, element);
    LoadKey(L"pathlength", pathlength, 0.0f, element);
    // These keys are read without a default, so the zeros set here are what a missing key leaves.
    // A missing id is thus treated like a saved 0.
    uint32_t startNodeId = 0;
    uint32_t startObjId = 0;
    uint32_t endNodeId = 0;
    uint32_t endObjId = 0;
    LoadKey(L"startnodeid", startNodeId, element);
    LoadKey(L"startobjid", startObjId, element);
    LoadKey(L"startpos", startpos, VX5Vector(0.0f, 0.0f), element);
    LoadKey(L"endnodeid", endNodeId, element);
    LoadKey(L"endobjid", endObjId, element);
    LoadKey(L"endpos", endpos, VX5Vector(0.0f, 0.0f), element);

    // Every end is found and checked before a node is pointed at this route, so that a refused
    // record leaves the nodes serving the routes they served.
    const bool lacksEnds = MayLackEnds(state);
    // For a detaching route startnodeid 0 gives an empty node; for an active one the same 0 goes
    // to FindSavedNode, which throws. An id other than 0 has to be found in both cases.
    const NodeRef start = startNodeId == 0 && lacksEnds ? NodeRef() : FindSavedNode(startNodeId, index, "start");
    RMCmdObject* startHolding = startObjId == 0 && lacksEnds ? nullptr : FindSavedHolding(startObjId, index, "start");
    const NodeRef end = endNodeId == 0 && lacksEnds ? NodeRef() : FindSavedNode(endNodeId, index, "end");
    RMCmdObject* endHolding = endObjId == 0 && lacksEnds ? nullptr : FindSavedHolding(endObjId, index, "end");
    // One node cannot carry both ends: it would serve the route twice.
    if (start && end && start.GetID() == end.GetID())
        VX5_THROW(VX5Exception, VX5FormatString("Error loading trade route. Building already has a trade route. %d",
                                                AsInt(end.GetID())));

    // The default depends on the start node, so this key can only be read once that node has been
    // found.
    LoadKey(L"waterroute", waterroute, start && start.IsWater(), element);
    LoadKey(L"build", build, 1.0f, element);
    LoadKey(L"lastinterupt", lastinterupt, 0.0f, element);
    LoadKey(L"fwrd", fwrd, true, element);
    // The serializer fills a plain pointer; path then takes the chain over and frees the one it
    // held before. Without a saved path it becomes null, which FinishLoad handles.
    VX5PathSegment* chain = nullptr;
    LoadKey<VX5PathSegment*>(L"path", chain, nullptr, element);
    path.reset(chain);
    // A caravan with an unknown brigade throws, so the caravans too are read before the nodes are
    // linked to the route.
    LoadCaravans(element, index);

    m_startNodeId = start ? start.GetID() : 0;
    m_endNodeId = end ? end.GetID() : 0;
    m_startHolding.Set(startHolding);
    m_endHolding.Set(endHolding);
    if (start)
        start.SetRoute(m_gameListLink);
    if (end)
        end.SetRoute(m_gameListLink);
    // Cleared first, since the loop only ever sets it. One mine at either end is enough, and a
    // missing holding is passed over.
    hasmineend = 0;
    for (const RMCmdObject* holding : {startHolding, endHolding})
        if (holding != nullptr && holding->IsKindOf(KindMine))
            hasmineend = 1;
    // Comes last, as it works from the state, path, holdings and caravans set above.
    FinishLoad(start, end);
}

// The caravans are gathered in a local list and moved into the route only after the last record
// has been read. An exception on the way leaves the route's present list as it was.
void RMTradeRoute::LoadCaravans(const VX5XMLTree& element, const RMCmdObjectIndex& index)
{
    CaravanList loaded;
    for (VX5XMLChildIterator child(element, CaravanElement); !child.AtEnd(); child.Next())
    {
        const VX5XMLTree& record = child.Current();
        RMTradeCaravan caravan;
        LoadKey(L"state", caravan.state, record);
        LoadKey(L"fwd", caravan.fwd, record);
        LoadKey(L"trgtpathpos", caravan.trgtpathpos, record);
        LoadKey(L"pathpos", caravan.pathpos, record);
        LoadKey(L"trgtpos", caravan.trgtpos, record);
        LoadKey(L"alpha", caravan.alpha, record);
        LoadKey(L"cargo", caravan.cargo, record);
        uint32_t brigadeId = 0;
        LoadKey(L"brigadeid", brigadeId, record);
        if (brigadeId != 0)
        {
            RMBrigade* brigade = index.FindBrigade(brigadeId);
            if (brigade == nullptr || !brigade->gameListLink.IsValid())
                VX5_THROW(VX5Exception, VX5FormatString("Error loading trade route. Could not caravan brigade (%d).",
                                                        AsInt(brigadeId)));
            // This is only the link from caravan to brigade. FinishLoad sets the one from brigade
            // back to route, once the record has been accepted.
            caravan.brigade = brigade->gameListLink;
        }
        loaded.push_back(caravan);
    }
    caravans = std::move(loaded);
}

// Rebuilds what the record does not hold: the faction, the length class, the grid records, the
// markers, the threat scan and the brigades' links back to the route.
void RMTradeRoute::FinishLoad(const NodeRef& startNode, const NodeRef& endNode)
{
    // Such a route may have no live end; a detaching one lets its caravans go at its next update.
    if (MayLackEnds(state))
        return;
    // Past the return above both holdings are there, because Load throws for any other state that
    // lacks one.
    RMCmdObject* start = m_startHolding.Get();
    RMCmdObject* end = m_endHolding.Get();
    faction = start->GetControllingFaction();
    if (end->GetControllingFaction() != faction)
        VX5_THROW(VX5Exception, DifferentFactionsText(GetID()));
    lengthclass = GetLengthClass(pathlength);
    // A built or building route needs its path for its caravans and grid records: one saved
    // without it asks for its path again, as a route still initializing does.
    if (path == nullptr && state != StateInitializing)
    {
        VX5WriteLog(VX5FormatString("Trade route %d was saved without its path; it asks for it again.", AsInt(GetID())));
        // Set before the test of the state below, so that this route takes the initializing branch
        // and skips the grid records, which need a path.
        state = StateInitializing;
        // Its caravans have no road to stand on: they go home.
        for (RMTradeCaravan& caravan : caravans)
            ReleaseCaravan(caravan);
        caravans.clear();
    }
    if (state == StateInitializing)
    {
        // Without saved end points the route asks its path between its nodes again.
        const VX5Vector origin(0.0f, 0.0f);
        // The origin is the default that Load gives to an absent position, so here it means that
        // none was saved. Each end is judged alone: a saved start stays even if the end has to
        // come from its node.
        if (startNode && startpos == origin)
            startpos = startNode.GetAnchor();
        if (endNode && endpos == origin)
            endpos = endNode.GetAnchor();
    }
    else
    {
        // The cells come before the threat scan, which takes its first candidates from them. An
        // initializing route gets all three later, from FinishPath.
        RegisterGridCells();
        BuildMarkers();
        StartThreatScan();
    }
    for (RMTradeCaravan& caravan : caravans)
    {
        CacheCaravan(caravan);
        // UpdateDetaching takes this link off again through UntieBrigade.
        if (RMBrigade* brigade = caravan.brigade.Get())
            brigade->tradeRouteLink = m_gameListLink;
    }
}
