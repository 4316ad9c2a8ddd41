// RMBrigadeFieldRecruitment: a brigade raising units where it stands, and the completion of a new or rebuilt brigade with its notice to the player.
#include "game/brigades/RMBrigade.h"

#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>

namespace
{
// The notices of a completed brigade: a ship or engine, a rebuilt brigade, a new recruit; each in
// a plain and an alternate wording.
constexpr uint32_t NoticeShipOrEngine = 0x406;
constexpr uint32_t NoticeRebuilt = 0x415;
constexpr uint32_t NoticeNewRecruit = 0x416;
constexpr uint32_t VariantPlain = 0x407;
constexpr uint32_t VariantAlternate = 0x40a;
// The message log kind of a recruit notice.
constexpr uint32_t RecruitNoticeKind = 7;
// The buff kind shown while a brigade recruits.
constexpr uint32_t RecruitingBuff = 5;
// A brigade that fought within this many days raises nothing.
constexpr float QuietDays = 0.5f;
// Computer factions recruit in the field from the phase after this one.
constexpr uint32_t ComputerRecruitPhase = 3;
// HUD refreshes: the holding's contents shown, the selected brigade's lines.
constexpr uint32_t HoldingRefresh = 2;
constexpr uint32_t SelectedRefresh = 10;

void AppendText(VX5XMLTree& message, const wchar_t* id, const std::wstring& text)
{
    if (VX5XMLTree* element = message.FindChildByAttribute(id, true))
        element->AddChild(new VX5XMLCData(text));
}
} // namespace

void RMBrigade::ThinkRecruitment(float days, float)
{
    RMGame* game = GetGame();
    if (GetUnitCount() >= GetCapacity())
    {
        if (HasFlag(FlagNewRecruit) || HasFlag(FlagDefeated))
            CompleteRecruitment();
        return;
    }
    const bool player = game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
    const bool phase = game != nullptr && static_cast<uint32_t>(game->GetGamePhase()) > ComputerRecruitPhase;
    if (captiveState != CaptiveNormal || meleeTimer < QuietDays || missileTimer < QuietDays || !(player || phase))
        return;
    recruitProgress += GetRecruitRate() * days;
    if (recruitProgress > 1.0f)
    {
        const std::vector<UnitEntry> recruits = RecruitUnits(1);
        if (IsCached())
        {
            const uint32_t slot = GetActualPosType(CurrentFormation);
            for (const UnitEntry& recruit : recruits)
                if (!FindFreeFormationPos(slot, recruit))
                {
                    ArrangeFormation(true);
                    break;
                }
        }
        // What lies beyond one unit is not carried over.
        recruitProgress = 0.0f;
    }
    const RMCmdObject* container = containerLink.Get();
    if (container != nullptr && container->GetID() == g_detailsObjectId)
        g_GUIUpdateFlags |= HoldingRefresh;
    else if (IsSelected())
        g_GUIUpdateFlags |= SelectedRefresh;
}

void RMBrigade::CompleteRecruitment()
{
    // A group member drawn up at a place of its own keeps it until it is gone; only then does it
    // take its default formation (else the update would fail at every turn).
    if (IsInGroup(0) && formationManager.GetFormation(RMFormationManager::LocalTarget) != nullptr)
    {
        if (!m_recruitWaitLogged)
            VX5WriteLog(VX5FormatString("Recruited brigade %u waits for its group's local target before it takes "
                                        "its formation.",
                                        GetID()));
        m_recruitWaitLogged = true;
        return;
    }
    formationManager.SetFormation(RMFormationManager::Current, nullptr);
    ChangeFormation(static_cast<uint32_t>(m_type->defaultformation));
    RMGame* game = GetGame();
    if (game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()))
        PostRecruitNotice();
    SetFlag(FlagNewRecruit | FlagDefeated, false);
    RemoveBuff(RecruitingBuff);
    m_recruitWaitLogged = false;
}

void RMBrigade::PostRecruitNotice()
{
    RMGame* game = GetGame();
    RMCmdObject* container = containerLink.Get();
    VX5Vector anchor = pos;
    if (container != nullptr)
        container->GetPosition(anchor);
    const uint32_t subclass = GetSubclass();
    uint32_t number = NoticeNewRecruit;
    if (subclass == RMBrigadeType::SubclassTrireme || subclass == RMBrigadeType::SubclassCatapult)
        number = NoticeShipOrEngine;
    else if (HasFlag(FlagDefeated))
        number = NoticeRebuilt;
    const uint32_t variant = IsSpecialBrigade() ? VariantAlternate : VariantPlain;
    // The game's table knows a notice by the names of its number and its variant.
    const VX5UTF8String text = VX5Language::FindTable(VX5LanguageGameTable)
                                   .GetStringByName(VX5FormatString("Num%u::Num%u", number, variant));
    auto message = std::make_unique<VX5XMLTree>(text, true);
    AppendText(*message, L"title", GetDisplayName().Expand());
    if (VX5XMLTree* select = message->FindChildByAttribute(L"selectanchor", true))
        select->SetAttribute(L"script", new VX5XMLCData(VX5FormatWString(L"select -id %u", GetID())));
    const std::wstring holding = container != nullptr ? container->GetDisplayName().Expand() : std::wstring();
    AppendText(*message, L"city", holding);
    if (VX5XMLTree* go = message->FindChildByAttribute(L"gotoanchor", true))
        go->SetAttribute(L"gotopos", new VX5XMLCData(VX5ToWide(PointToString(anchor))));
    if (RMEntityGameScene* scene = game->GetGameScene())
        scene->AddLogMessage(std::move(message), RecruitNoticeKind, false);
    if (RMEntityFaction* owner = GetControllingFactionEntity())
        owner->UpdateIncome();
    game->GetQuestManager().ConsiderCreateUnitSubTasks(holding, GetTypeName(), std::max(m_type->unitpointcost, 1));
}
