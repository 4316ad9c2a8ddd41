// RMGame: saved-game files: the save names, the file's header and description, SaveGame and LoadGame.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/world/LoadItem.h"
#include "game/world/RMGameSerializers.h"
#include "game/world/ScenarioLoadItem.h"
#include "platform/PlatformFiles.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5SavedGame.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cmath>
#include <filesystem>
#include <sstream>

namespace
{
// Characters a file name may not hold anywhere the game runs, and what is not a character.
bool IsRefusedCharacter(wchar_t c)
{
    // Where wchar_t is signed, a negative value becomes a huge unsigned one here and fails the
    // last test below.
    const auto code = static_cast<uint32_t>(c);
    return c == L'/' || c == L'\\' || c == L':' || code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) ||
           (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF;
}

// The name as the error shows it: what cannot be shown as a question mark.
std::string ShownName(const std::wstring& name)
{
    std::wstring shown = name;
    // Separators and the colon can be printed, so they stay and show what was wrong: "a/b"
    // followed by a tab is shown as "a/b?".
    for (wchar_t& c : shown)
        if (IsRefusedCharacter(c) && c != L'/' && c != L'\\' && c != L':')
            c = L'?';
    return VX5ToNarrow(shown);
}

} // namespace

bool RMGame::IsValidSaveName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    for (const wchar_t c : name)
        if (IsRefusedCharacter(c))
            return false;
    // The limit counts bytes of the narrow form, not characters, so a name with letters outside
    // ASCII can reach it sooner.
    return VX5ToNarrow(name).size() <= MaxSaveNameBytes;
}

// Gives a full path or throws: a refused name, no file manager and an empty folder name each end
// in an exception.
std::string RMGame::GetSavedGamePath(const std::wstring& name) const
{
    if (!IsValidSaveName(name))
        VX5_THROW(VX5Exception, VX5FormatString("Invalid saved game name '%s'.", ShownName(name).c_str()));
    VX5FileManager* files = m_app != nullptr ? m_app->GetFileManager() : nullptr;
    const std::wstring folderName = files != nullptr ? files->GetSavedGamesFolder() : std::wstring();
    if (folderName.empty())
        VX5_THROW(VX5Exception, "There is no saved-games folder.");
    const std::filesystem::path folder = std::filesystem::path(VX5ToNarrow(folderName)).lexically_normal();
    const std::filesystem::path path = (folder / (VX5ToNarrow(name) + SavedGameExtension)).lexically_normal();
    // The name checks keep the file in the folder; this says so once more, whatever the folder is.
    std::filesystem::path parent = folder;
    // A folder such as "saves/" keeps its slash when normalised, while the parent of "saves/x" is
    // "saves"; without this step the two would differ and good names would be refused.
    if (!parent.has_filename())
        parent = parent.parent_path();
    if (path.parent_path() != parent)
        VX5_THROW(VX5Exception, VX5FormatString("Invalid saved game name '%s'.", ShownName(name).c_str()));
    return path.string();
}

std::wstring RMGame::GetDifficultyText(Difficulty difficulty)
{
    switch (difficulty)
    {
    case Difficulty::Casual:
        return LoadItem::GameString("MenuOptionsDifficultyCasual");
    case Difficulty::Expert:
        return LoadItem::GameString("MenuOptionsDifficultyExpert");
    // A value outside the enumeration is shown as Normal.
    case Difficulty::Normal:
    default:
        return LoadItem::GameString("MenuOptionsDifficultyNormal");
    }
}

double RMGame::GetPlaySeconds(std::time_t now) const
{
    // The absolute value keeps a clock that was set back from lowering the total: start 1000, now
    // 940 and 300 seconds carried over give 360.
    return std::fabs(static_cast<double>(static_cast<int64_t>(now) - m_startTime)) + m_timePlayed;
}

std::wstring RMGame::DescribeSavedGame(double playSeconds, std::time_t now) const
{
    std::tm local{};
    localtime_r(&now, &local);
    char saveTime[100] = {};
    std::strftime(saveTime, sizeof(saveTime), "%Y-%m-%d %H:%M", &local);
    const auto hours = static_cast<int64_t>(playSeconds / 60.0 / 60.0);
    // Whole minutes left after the hours: 7384 seconds are 123 minutes, so the text shows 2 hours
    // and 3 minutes and drops the 4 seconds.
    const int64_t minutes = static_cast<int64_t>(playSeconds) / 60 % 60;
    std::wstring text = LoadItem::GameString("SavedGameInfo");
    VX5StringReplaceAll(text, L"%DIFFICULTY%", GetDifficultyText(m_difficulty));
    VX5StringReplaceAll(text, L"%PLAYHOURS%", std::to_wstring(hours));
    VX5StringReplaceAll(text, L"%PLAYMINUTES%", std::to_wstring(minutes));
    VX5StringReplaceAll(text, L"%SAVETIME%", VX5WidenBytes(saveTime));
    return text;
}

void RMGame::SaveGame(const std::wstring& name, bool asText)
{
    const VX5ProfilerScope section("RMGame::SaveGame", __LINE__);
    VX5Profiler::Instance().AddSectionNote("SavingGame");
    // Resolved before anything is captured or written, so a bad name fails early and costs
    // nothing.
    const std::string path = GetSavedGamePath(name);

    // One reading of the clock serves both the play time and the save time in the description.
    const std::time_t now = std::time(nullptr);
    VX5SavedGame header;
    header.ReadGameId();
    header.SetText(1, m_app != nullptr ? m_app->GetIdentity().windowTitle : std::wstring());
    header.SetText(2, name);
    header.SetText(3, DescribeSavedGame(GetPlaySeconds(now), now));
    header.SetText(4, std::wstring());
    if (m_app != nullptr)
    {
        std::vector<uint8_t> thumbnail;
        m_app->CaptureThumbnail(thumbnail, ThumbnailSize, ThumbnailSize);
        header.SetThumbnail(std::move(thumbnail));
    }

    // The whole file is made first and then put in place of the old one at once, so that a save
    // that fails on the way leaves the last good one.
    std::ostringstream file(std::ios::out | std::ios::binary);
    // The header comes first and the document follows in the same buffer, whichever of the two
    // forms is chosen.
    header.Write(file);
    VX5XMLTree document(L"scenario");
    VX5Serializer<RMGame>().Bind(*this)->SaveTo(document);
    if (asText)
        document.WriteText(file, "");
    else
        document.WriteFastInfoset(file);
    if (!PlatformReplaceFile(path, file.view()))
        VX5_THROW(VX5Exception, "Could not open saved game file '" + path + "'.");
    // Reached only once the file is in place, so a save by hand also restarts the autosave
    // interval and clears the mark of an autosave that is due. A throw above leaves the timer as
    // it was.
    m_secondsSinceAutosave = 0.0;
}

void RMGame::LoadGame(const std::wstring& name)
{
    const VX5ProfilerScope section("RMGame::LoadGame", __LINE__);
    VX5Profiler::Instance().AddSectionNote("LoadingGame");
    // The path is checked before the load item exists, so an invalid name throws while the running
    // game is still untouched.
    ScenarioLoadItem item(m_app, VX5ToWide(GetSavedGamePath(name)));
    item.Run(nullptr);
    m_questManager.UpdateTracker();
    m_questRefresh = true;
    // Comes after the run, so the loaded game starts out paused whatever state the file or the
    // previous game had.
    SetPaused(true);
}
