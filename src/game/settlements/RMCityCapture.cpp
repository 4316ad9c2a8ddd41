// RMCity: the change of hands: the factions' books, the quests, the news, the homeless brigades and the reset of the city.
#include "game/settlements/RMCity.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/frontend/RMTipManager.h"
#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestSubTaskBuild.h"
#include "game/scene/RMVectorMap.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cmath>

namespace
{
// The tutorial tip of a lost home city, and how long the caption of the campaign's city shows.
constexpr uint32_t TipHomelessBrigades = 21;
constexpr double CampaignCityCaptionSeconds = 10.0;
} // namespace

// Draws a random share of the rule constant. The remainder gives r from 0 to 0.999, which is
// mapped to 0.1 up to just under 1.0, so the delay never falls below a tenth of the constant. For
// example, a draw of 500 gives r = 0.5 and 0.55 of the constant.
float RMCity::DrawRebellionDelay()
{
    const float r = static_cast<float>(VX5Rand() % 1000) / 1000.0f;
    return (r * 0.9f + 0.1f) * RMTradeRouteSupport::RuleConstant("constcityrebeldelay");
}

// Turns a faction index into a reference or throws, so callers need no null test. A negative index
// is caught before the cast, which would otherwise make it a huge unsigned number.
RMEntityFaction& RMCity::RequireFaction(int32_t index) const
{
    RMGame* game = GetGame();
    RMEntityFaction* record =
        game != nullptr && index >= 0 ? game->GetFaction(static_cast<uint32_t>(index)) : nullptr;
    if (record == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Cannot capture city %s. Faction %d not found.",
                                                VX5ToNarrow(name).c_str(), index));
    return *record;
}

// Hands the city to newHolder and leaves a link to the city in result. Both throws come before the
// first change, so a refused capture leaves the city and the books as they were.
void RMCity::Capture(Link& result, int32_t newHolder, uint32_t mode)
{
    RMGame* game = GetGame();
    const int32_t old = GetControllingFaction();
    if (newHolder == old)
        VX5_THROW(VX5Exception, VX5FormatString("Cannot capture a city that is already controlled. %s, %d",
                                                VX5ToNarrow(name).c_str(), newHolder));
    // Both books are found before anything changes.
    RMEntityFaction& oldRecord = RequireFaction(old);
    RMEntityFaction& newRecord = RequireFaction(newHolder);
    const int32_t player = static_cast<int32_t>(game->GetPlayerFaction());

    // captorFaction still names the previous captor here, so this must run before it is
    // overwritten below.
    if (faction == player || captorFaction == player || newHolder == player)
        UpdateRevealedCells(anchor.x, anchor.y, true);
    oldRecord.RemoveCity(GetID());
    oldRecord.UpdateIncome();
    oldRecord.CountHoldings();
    // A captor is recorded only while someone other than the city's own faction holds it. With
    // faction 2, capture by 5 stores 5, and recapture by 2 stores NoFaction.
    captorFaction = newHolder == faction ? NoFaction : newHolder;
    game->AddObjectToFaction(static_cast<uint32_t>(GetControllingFaction()), this);
    newRecord.UpdateIncome();
    newRecord.CountHoldings();
    game->GetQuestManager().ConsiderCaptureAllCitiesSubTasks();

    if (newHolder == player || old == player)
        PostCaptureMessage(newHolder == player, mode, newRecord, oldRecord);
    // The loop runs over a copy, so a hook may add or remove hooks without invalidating the
    // iteration. Calling an empty std::function would throw, hence the test.
    for (const auto& hook : std::vector<std::function<void(RMCmdObject&)>>(captureHooks))
        if (hook)
            hook(*this);
    if (buildSubtask != nullptr)
        buildSubtask->Consider();
    TransferContents(GetControllingFaction());
    UpdateLinks();
    if (old == player)
        PostHomelessBrigades(player);

    unrest = 0.0f;
    rebellionDelay = DrawRebellionDelay();
    SetRebelling(false);
    for (const BuildingLink& link : clusterBuildings)
        if (RMEntityBuilding* building = Live(link))
            building->DetachTradeRoute();
    // This also walks a copy, so changes to linkedObjects while commands are being cleared cannot
    // break the loop.
    for (const Link& linked : std::list<Link>(linkedObjects))
        if (RMCmdObject* object = linked.Get())
            object->SetCurrentCommand(nullptr);
    SetPendingCommand(nullptr);
    daysUnattacked = DaysUnattackedAtStart;
    ClearCommandQueue();
    if (RMVectorMap* map = game->GetVectorMap())
        map->UpdateControlMesh();
    result = GetGameListLink();
}

// Posts the news of a capture that the player gained or lost. Other modes than force and rebellion
// change hands silently.
void RMCity::PostCaptureMessage(bool taken, uint32_t mode, const RMEntityFaction& newRecord,
                                const RMEntityFaction& oldRecord)
{
    // Without a game scene the news has nowhere to go.
    if ((mode != CaptureByForce && mode != CaptureByRebellion) || GetGame()->GetGameScene() == nullptr)
        return;
    // The row is lost or taken, the column is mode itself. The two accepted mode constants must
    // therefore stay 0 for force and 1 for rebellion.
    static const char* const Entries[2][2] = {{"MessageLogCityLost", "MessageLogCityRebelledFriendly"},
                                              {"MessageLogCityCaptured", "MessageLogCityRebelledEnemy"}};
    const RMGame* game = GetGame();
    const float share = walls >= 1.0f ? 1.0f : 0.5f;
    // The rate per head is rounded to a whole number before it is multiplied. A constant of 3 with
    // walls below 1 gives 1.5, rounded to 2, so 10 people show 20 and not 15.
    const int32_t income =
        static_cast<int32_t>(std::floor(share * RMTradeRouteSupport::RuleConstant("constincomepercitypopperday") + 0.5f)) *
        static_cast<int32_t>(totnatpop);
    // A city of fewer people than the walls and the market take shows none, not a wrapped count.
    const uint32_t taken_off = walls > 0.0f ? 2u : 1u;
    // With walls, 5 people show as 3, and 2 or fewer show as 0.
    const uint32_t pop = totnatpop > taken_off ? totnatpop - taken_off : 0u;
    // Compares the city's own faction, which a capture leaves unchanged, not the present holder.
    const bool foreign = faction != static_cast<int32_t>(game->GetPlayerFaction());
    PostCityMessage(Entries[taken ? 1 : 0][mode],
                    {{L"factionname", newRecord.GetName()},
                     {L"factionadjective", newRecord.GetAdjective()},
                     {L"oldfactionname", oldRecord.GetName()},
                     {L"income", std::to_wstring(income)},
                     {L"pop", std::to_wstring(pop)},
                     PopTypeField(foreign)},
                    taken ? LogKindGain : LogKindLoss);
}

// Tells the player which of their brigades had their home in the lost city: first a heading
// message, then one entry per brigade. Brigades under another faction's control are left out.
void RMCity::PostHomelessBrigades(int32_t player)
{
    std::vector<RMBrigade*> homeless;
    for (const BrigadeLink& link : homeBrigades)
        if (RMBrigade* brigade = link.Get(); brigade != nullptr && brigade->GetControllingFaction() == player)
            homeless.push_back(brigade);
    RMGame* game = GetGame();
    // Without a game scene neither the news nor the tip can be shown.
    if (homeless.empty() || game->GetGameScene() == nullptr)
        return;
    std::unique_ptr<VX5XMLTree> message = CityMessage("MessageLogHomelessCity", {});
    if (VX5XMLTree* list = message->FindChildByAttribute(L"homeless", true))
    {
        auto* items = new VX5XMLTree(L"ul");
        items->SetAttribute(L"id", new VX5XMLCData(L"continue"));
        items->SetAttribute(L"marker", new VX5XMLCData(L"-"));
        list->AddChild(items);
    }
    // The move empties message, so the list has to be attached before this call.
    PostLogMessage(std::move(message), LogKindLoss, false);
    for (RMBrigade* brigade : homeless)
    {
        auto item = std::make_unique<VX5XMLTree>(L"li");
        auto* link = new VX5XMLTree(L"a");
        // The entry's link carries a script command that selects the brigade by its ID.
        link->SetAttribute(L"script", new VX5XMLCData(VX5FormatWString(L"select -id %u", brigade->GetID())));
        link->AddChild(new VX5XMLCData(brigade->GetDisplayName().Expand()));
        item->AddChild(link);
        PostLogMessage(std::move(item), LogKindLoss, true);
    }
    // Without the test for an empty tag, a city with no script tag would match when no campaign
    // city is set.
    if (!g_campaignCityTag.empty() && GetScriptTag() == g_campaignCityTag)
        if (RMEntityGameScene* scene = game->GetGameScene())
            scene->GetCaptionManager().QueueCaption(*ReadMessage("Num::25"), CampaignCityCaptionSeconds);
    game->GetTips().ShowTip(TipHomelessBrigades);
}
