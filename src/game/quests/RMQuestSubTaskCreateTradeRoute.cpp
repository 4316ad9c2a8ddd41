// RMQuestSubTaskCreateTradeRoute: the start's route slots and the value of each route.
#include "game/quests/RMQuestSubTaskCreateTradeRoute.h"

#include "game/quests/RMQuestManager.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "game/world/RMWorldObjectSerializer.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <vector>

using RMScenarioDocument::LoadValue;
using RMScenarioDocument::SaveValue;

namespace
{
// The live routes of the start object's route slots, in slot order.
std::vector<const RMTradeRoute*> RoutesOf(const RMCmdObject& start, const RMGame& game)
{
    std::vector<const RMTradeRoute*> routes;
    // Skips slots whose node is unknown or has no route, so the list never holds a null pointer.
    const auto addNode = [&](uint32_t nodeId) {
        if (const RMTradeNode* node = game.FindTradeNode(nodeId))
            if (const RMTradeRoute* route = node->GetRoute())
                routes.push_back(route);
    };
    // The kind decides which cast is valid and where the routes are kept: cities and forts list
    // node ids, a building links to one route. Any other kind of start gives an empty list and so
    // a progress of 0.
    if (start.IsKindOf(RMWorldObject::KindCity))
        for (uint32_t nodeId : static_cast<const RMCity&>(start).GetConnections())
            addNode(nodeId);
    else if (start.IsKindOf(RMWorldObject::KindFort))
        for (uint32_t nodeId : static_cast<const RMEntityFort&>(start).tradeNodeIds)
            addNode(nodeId);
    else if (start.IsKindOf(RMWorldObject::KindBuilding))
    {
        if (const RMTradeRoute* route = static_cast<const RMEntityBuilding&>(start).tradeRouteLink.Get())
            routes.push_back(route);
    }
    return routes;
}
} // namespace

void RMQuestSubTaskCreateTradeRoute::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskIncremental::Load(element);
    LoadValue(L"starttag", m_starttag, std::wstring(), element);
    LoadValue(L"endtag", m_endtag, std::wstring(), element);
    // Used only when there is no end tag. The default is the general world-object kind.
    LoadValue(L"endobjtype", m_endobjtype, RMWorldObject::KindWorldObject, element);
    LoadValue(L"allowblocked", m_allowblocked, false, element);
}

void RMQuestSubTaskCreateTradeRoute::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskIncremental::Save(element);
    SaveValue(L"starttag", m_starttag, std::wstring(), element);
    SaveValue(L"endtag", m_endtag, std::wstring(), element);
    SaveValue(L"endobjtype", m_endobjtype, RMWorldObject::KindWorldObject, element);
    SaveValue(L"allowblocked", m_allowblocked, false, element);
}

// Resolves the tags to objects and follows them. An empty end tag is allowed and leaves only the
// start followed, while a start that cannot be found is an error.
void RMQuestSubTaskCreateTradeRoute::Init()
{
    RMQuestSubTaskIncremental::Init();
    // Both are released first, so a repeated Init that fails or has no end tag keeps no
    // registration from the earlier one.
    m_start.Release();
    m_end.Release();
    RMGame* game = GetManager().GetGame();
    RMCmdObject::Link start = game != nullptr ? game->FindTaggedObject(m_starttag) : RMCmdObject::Link();
    // Also catches a missing game, so the end lookup below can use the pointer.
    if (!start.IsValid())
        VX5_THROW(VX5Exception, VX5FormatString("Start object not found for create trade route subtask: %s",
                                                VX5ToNarrow(m_starttag).c_str()));
    m_start.Follow(start, false);
    if (m_endtag.empty())
        return;
    RMCmdObject::Link end = game->FindTaggedObject(m_endtag);
    if (!end.IsValid())
        VX5_THROW(VX5Exception, VX5FormatString("End object not found for create trade route subtask: %s",
                                                VX5ToNarrow(m_endtag).c_str()));
    m_end.Follow(end, false);
}

// Needs a live start, which Consider checks before calling. A route that does not qualify gives
// -1, which can never beat the 0 that the caller's maximum starts from.
float RMQuestSubTaskCreateTradeRoute::ValueOf(const RMTradeRoute& route) const
{
    const RMCmdObject* far = route.GetOtherEnd(m_start.Get()->GetID());
    if (far == nullptr)
        return -1.0f;
    // With an end tag only the tag is compared, exactly, and the kind is ignored; without one only
    // the kind matters.
    if (!m_endtag.empty() ? far->GetScriptTag() != m_endtag : !far->IsKindOf(m_endobjtype))
        return -1.0f;
    // The state is tested before any interruption, so an unfinished route gives its building
    // progress even if it is interrupted.
    if (route.GetState() != RMTradeRoute::StateActive)
        return route.build;
    if (!m_allowblocked && route.IsInterrupted())
        return route.GetInterruptionFactor();
    return 1.0f;
}

// Takes the best route, not the sum. With one route to the wrong end (-1), one half built (0.5)
// and one active but interrupted at 0.7, the progress is 0.7; allowing blocked routes makes it 1.
void RMQuestSubTaskCreateTradeRoute::Consider()
{
    if (!GuardHolds())
        return;
    RMGame* game = GetManager().GetGame();
    const float old = GetData().progress;
    float progress = 0.0f;
    // A start that has gone leaves the progress at 0 and raises nothing.
    if (game != nullptr && m_start.IsLive())
        for (const RMTradeRoute* route : RoutesOf(*m_start.Get(), *game))
            progress = std::max(progress, ValueOf(*route));
    GetData().progress = progress;
    Complete();
    // The new value is stored even when it is lower, so progress can fall, but only a rise is
    // tracked as a step.
    if (progress > old)
        TrackStep();
}
