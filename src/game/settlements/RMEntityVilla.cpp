// RMEntityVilla: the villa's income, general, commands, capture and map record.
#include "game/settlements/RMEntityVilla.h"

#include "game/brigades/RMBrigade.h"
#include "game/frontend/RMDialogManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMHoldingTexts.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"

#include <cmath>
#include <iterator>
#include <string>

namespace
{
using Command = RMEntityCommandType::RMCommand;

// The obsolete records after the building's: a word and four floats each, written with fixed
// contents.
struct ObsoleteRecord
{
    float values[4];
};
// The writer walks this table and the reader takes its count from it, so adding or removing an
// entry changes the map format on both sides.
constexpr ObsoleteRecord WrittenRecords[] = {{{2.0f, 2.0f, 0.0f, 0.0f}}, {{-2.0f, 2.0f, 0.0f, 0.0f}}};
// A word of 4 bytes and four floats of 4 give 20 bytes a record, 40 for the two.
constexpr uint32_t ObsoleteRecordBytes = 4 + sizeof(ObsoleteRecord::values);
// A finished villa tells the panel that it draws no bar.
constexpr uint32_t NoBarCell = 0xFFFFFFFFu;
} // namespace

int32_t RMEntityVilla::GetDailyIncome() const
{
    // Both conditions are tested on each call, so income stops as soon as the stage falls below
    // 1.0 or the route stops working, with nothing to reset.
    if (!IsFinished() || !RMHoldingTexts::RouteWorks(tradeRouteLink))
        return 0;
    return RMHoldingTexts::DailyAmount("constvillaincomeperday");
}

uint32_t RMEntityVilla::GetCityValueA() const
{
    const float size = std::trunc(RMTradeRouteSupport::RuleConstant("constvillagarrisonsize"));
    // The test keeps a negative constant from being cast to unsigned: 20.7 gives 20, while 0.9 and
    // -3.0 give 0.
    return size > 0.0f ? static_cast<uint32_t>(size) : 0u;
}

void RMEntityVilla::FindFreeTradeNode(Link& out, const VX5Vector&, bool)
{
    // The link in out is overwritten in either case, so an earlier one does not survive; the point
    // and the water flag play no part.
    out = IsFinished() && !tradeRouteLink.IsValid() ? GetGameListLink() : Link();
}

void RMEntityVilla::BuildCommandMenu(RMCommandMenu& menu)
{
    const RMApp* application = GetApplication();
    const bool hasGeneral = general.IsValid();
    RMHoldingTexts::SetKnownCommand(menu, application, 0, "centercameraselect", CommandAllowed);
    // The two general commands exclude each other: setting needs a finished villa without a
    // general, selecting needs only a live general, so an unfinished villa can still select the
    // one it has.
    RMHoldingTexts::SetKnownCommand(menu, application, SetGeneralPosition, "setvillageneral",
                                    IsFinished() && !hasGeneral ? CommandAllowed : CommandUnknown);
    RMHoldingTexts::SetKnownCommand(menu, application, SelectGeneralPosition, "selectvillageneral",
                                    hasGeneral ? CommandAllowed : CommandUnknown);
}

// Searches the building list for this villa by address, because the general pool window is given a
// tracked list entry and not a bare pointer.
VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding> RMEntityVilla::FindOwnLink() const
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return {};
    auto& buildings = game->GetBuildings().GetList();
    for (auto it = buildings.begin(); it != buildings.end(); ++it)
        if (*it == this)
            return VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>(it);
    return {};
}

bool RMEntityVilla::ExecuteCommand(RMEntityCommand* command)
{
    // The building's own commands (abandon, delete the route) are not the villa's.
    if (RMCmdObject::ExecuteCommand(command))
        return true;
    if (command == nullptr)
        return false;
    RMGame* game = GetGame();
    switch (command->GetCommand())
    {
    case Command::CommandSetVillaGeneral:
        if (RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr)
            scene->GetDialogManager().OpenGeneralPool(FindOwnLink());
        return true;
    case Command::CommandSelectVillaGeneral:
        if (game != nullptr && general.IsValid())
            game->Select(RMGame::CmdLinkList{general->GetGameListLink()}, false, false);
        return true;
    default:
        return false;
    }
}

int32_t RMEntityVilla::GetIconSlot(uint32_t) const
{
    if (stage == 0.0f)
        return -1;
    return IsUnderConstruction() ? StatusIcon : BuiltIcon;
}

float RMEntityVilla::GetAmountFor(uint32_t, uint32_t& barCell) const
{
    if (!IsUnderConstruction())
    {
        barCell = NoBarCell;
        return 0.0f;
    }
    barCell = StageAmountCode;
    return stage;
}

void RMEntityVilla::Capture(Link& result, int32_t newHolder, uint32_t mode)
{
    RMGame* game = GetGame();
    const int32_t player = game != nullptr ? static_cast<int32_t>(game->GetPlayerFaction()) : NoFaction;
    // Worked out before the base capture, which can change the controlling faction. With player 1,
    // a villa going from 1 to 2 counts as lost; 2 to 1 or 1 to 1 does not.
    const bool playerLoses = GetControllingFaction() == player && newHolder != player;
    RMEntityBuilding::Capture(result, newHolder, mode);
    // The general is tested only after the base capture, so one gone by then gives neither message
    // nor tip.
    if (!playerLoses || !general.IsValid() || game == nullptr)
        return;
    if (RMEntityGameScene* scene = game->GetGameScene())
        scene->AddLogMessage(BuildHomelessMessage(), HomelessCategory, false);
    game->GetTips().ShowTip(TipHomelessGeneral);
}

std::unique_ptr<VX5XMLTree> RMEntityVilla::BuildHomelessMessage()
{
    RMBrigade* brigade = general.Get();
    if (brigade == nullptr)
        return nullptr;
    VX5UTF8String text;
    // A missing string throws, and when Capture is the caller the base capture has already run by
    // then.
    if (!VX5Language::FindTable(VX5LanguageGameTable).TryGetString(RMHoldingTexts::Index("MessageLogHomelessVilla"), text))
        VX5_THROW(VX5Exception, L"Error getting the homeless villa message. No string is defined.");
    auto message = std::make_unique<VX5XMLTree>(text, true);
    RMHoldingTexts::AppendToElement(*message, L"villa", GetDisplayName().Expand());
    RMHoldingTexts::AppendToElement(*message, L"general", brigade->GetDisplayName().Expand());
    // The anchor is optional: a text without one is still returned, just without the script. For a
    // brigade with id 42 the script is "select -id 42".
    if (VX5XMLTree* anchor = message->FindChildByAttribute(L"selectanchor", true))
        anchor->SetAttribute(L"script", new VX5XMLCData(L"select -id " + std::to_wstring(brigade->GetID())));
    return message;
}

void RMEntityVilla::ReadOwnMapRecord(VX5TerrainRecordReader& in, uint32_t version)
{
    // Version 30 is refused, 31 is read.
    if (version <= LastLegacyVersion)
        VX5_THROW(VX5Exception, L"Legacy file format is no longer valid.");
    // Nothing reads them any more: stepped over whole, still refused when cut short.
    in.Skip(std::size(WrittenRecords) * ObsoleteRecordBytes);
}

void RMEntityVilla::WriteOwnMapRecord(VX5File& out, bool)
{
    // Each record is a zero word and its four floats; the total must stay equal to what
    // ReadOwnMapRecord skips.
    for (const ObsoleteRecord& record : WrittenRecords)
    {
        out.WriteUInt32(0);
        for (const float value : record.values)
            out.WriteFloat(value);
    }
}
