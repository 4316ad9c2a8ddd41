// RMEntityGameScene: the running texts of the HUD: the message log's queue and lines, the season line and the seasonal reports.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/hud/RMSeasonLine.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <array>
#include <string>

namespace
{
// The shown-season marker of an entry that the game's table lacks: reported once, shows nothing.
constexpr int32_t MissingSeasonText = -1;
// The position in this array is the season number, winter first. UpdateSeason fills the rates by
// the same index, so the order must match the one BuildReport expects.
constexpr std::array<const char*, 4> FarmRateNames{"constwinterfarmrate", "constspringfarmrate", "constsummerfarmrate",
                                                   "constfallfarmrate"};
} // namespace

// Takes ownership of the message and passes it on to the log's queue; UpdateLogMessages brings it
// to the page later. Without an application the message counts as not verbose.
void RMEntityGameScene::AddLogMessage(std::unique_ptr<VX5XMLTree> message, uint32_t sound, bool continued)
{
    const bool verbose = m_application != nullptr && m_application->GetSettings().verboseMessages;
    m_messageLog.Add(std::move(message), sound, continued, verbose);
    m_lastCommandError = 0;
}

// Frame time is in milliseconds and the queue counts seconds, so a frame of 20 advances it by
// 0.02. Without a game no time passes, and a system pause is handed on as frozen.
void RMEntityGameScene::UpdateLogMessages()
{
    RMGame* game = Game();
    const bool frozen = game != nullptr && game->GetGameTime().IsSystemPaused();
    const float seconds = game != nullptr ? game->GetGameTime().GetFrameTime() / 1000.0f : 0.0f;
    if (!m_messageLog.Advance(seconds, frozen))
        return;
    const VX5ProfilerScope section("RMEntityGameScene::UpdateLogMessages", __LINE__);
    VX5EntityGUIPageLayout* log = FindPageLayout("MessageLog", true);
    if (log == nullptr)
        return;
    // EnterNext writes straight into the page's document and returns the sound that goes with the
    // entry. It is reached only once the page is found, so no entry is taken out for a page that
    // is not there.
    const uint32_t sound = m_messageLog.EnterNext(log->GetDocument());
    if (sound != RMMessageLog::NoSound)
        if (RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
            sounds->PlayGUISound(static_cast<int32_t>(sound));
    // The document was changed behind the page's back, so its text is invalidated first, and only
    // then is it scrolled to the end. The update with zero time follows both.
    log->InvalidateText();
    log->ScrollToEnd();
    log->Think(0.0f);
}

// Two independent parts: the season line changes when its string index does, and the seasonal
// report is tried once whenever the month changes.
void RMEntityGameScene::UpdateSeason()
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    const RMGameTime& clock = game->GetGameTime();
    const float year = clock.GetDaysInYear();
    // The rules file only takes a positive year; a year of 0 has no seasons to show.
    if (!(year > 0.0f))
        return;
    const RMSeasonLine::Place place = RMSeasonLine::Locate(clock.GetDay(), year);
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    const std::string lineName = RMSeasonLine::LineName(place.season, place.third);
    uint32_t found = 0;
    // A missing name becomes -1, which is stored like a real index. The comparison below then
    // keeps the log entry from being written again on each call.
    const int32_t index = strings.TryFindIndex(lineName, found) ? static_cast<int32_t>(found) : MissingSeasonText;
    if (index != m_shownSeasonText)
    {
        VX5XMLTree document;
        if (index == MissingSeasonText)
            VX5WriteLog("The season line " + lineName + " is missing from the game's strings.");
        else
        {
            std::wstring text;
            strings.GetString(found).ToWString(text);
            auto* paragraph = new VX5XMLTree(L"p", new VX5XMLCData(text));
            paragraph->SetAttribute(L"align", new VX5XMLCData(L"center"));
            document.AddChild(paragraph);
        }
        // For a missing name the document is still empty here, so the line is blanked and does not
        // keep the old season's text.
        if (VX5EntityGUIPageLayout* line = FindPageLayout("SeasonText", true))
            line->SetString(document, true);
        m_shownSeasonText = index;
    }

    if (place.month == m_lastReportedMonth)
        return;
    // Stored before any of the returns below, so a month without a report, or one whose text is
    // missing, is not tried again until the month changes.
    m_lastReportedMonth = place.month;
    const int32_t monthOfYear = RMSeasonLine::MonthOfYear(place.month);
    const std::string reportName = RMSeasonLine::ReportName(monthOfYear);
    // An empty name marks a month that has no report, which is no error and is not logged.
    if (reportName.empty())
        return;
    VX5UTF8String entry;
    uint32_t reportIndex = 0;
    // The entry must exist, be readable and hold text; failing any of these counts as missing.
    if (!strings.TryFindIndex(reportName, reportIndex) || !strings.TryGetString(reportIndex, entry) || !entry.HasText())
    {
        VX5WriteLog("The seasonal report " + reportName + " is missing from the game's strings.");
        return;
    }
    RMSeasonLine::FarmRates rates{};
    for (size_t season = 0; season < rates.size(); ++season)
        rates[season] = RMRuleConstant(FarmRateNames[season]);
    AddLogMessage(RMSeasonLine::BuildReport(monthOfYear, entry, rates), RMSeasonLine::ReportSound, false);
    if (RMSeasonLine::ShowsWinterTip(monthOfYear))
        game->GetTips().ShowTip(RMSeasonLine::WinterTip);
}

// The result tells RestoreMessageLog whether the text reached a page, and so whether the saved
// copy may be dropped.
bool RMEntityGameScene::ShowMessageLog(const VX5XMLTree& log)
{
    VX5EntityGUIPageLayout* page = FindPageLayout("MessageLog", true);
    if (page == nullptr)
        return false;
    page->SetTextSimple(log);
    page->ScrollToEnd();
    return true;
}

void RMEntityGameScene::RestoreMessageLog()
{
    RMGame* game = Game();
    const VX5XMLTree* saved = game != nullptr ? game->GetSavedMessages() : nullptr;
    // Without the page the game keeps its copy, which a save then writes back: nothing is lost.
    if (saved != nullptr && ShowMessageLog(*saved))
        game->DropSavedMessages();
}
