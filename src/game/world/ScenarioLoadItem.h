// ScenarioLoadItem: the loading step that reads the campaign file or a saved game.
#pragma once

#include "game/world/LoadItem.h"

#include <cstdint>
#include <memory>
#include <string>

class VX5XMLTree;

/*
 Reads the file in its states 0 to 4, one a step; progress is state x 0.25, done at 4:
 0. parse: the saved-game header when the file has one, then the document (Fast Infoset or text
    by its first octets); a root without child elements is "ScenarioFileEmpty", a document newer
    than this program is refused here too (RMScenarioReader::CheckVersion). Any error becomes
    RMScenarioLoadRecoverableException with "ScenarioLoadError" ("%ERROR%", "%FILE%"): the running
    game has not changed. A gzip file is refused: there is no gzip support.
 1. clear: RMGame::ClearGame with all.
 2. load: the game reads the document (RMGame::LoadState).
 3. nothing.
 An error in 1 or 2 becomes VX5Exception with "ScenarioLoadUnrecoverableError" ("%ERROR%",
 "%FILE%"); the game, cleared and perhaps partly read, is paused so that it does not play on. A
 failed state stays the item's state. The times of parsing and loading go to the load
 statistics as "ScenarioParse/" and "ScenarioLoad/" with the file's name. The file is only read.
*/
class ScenarioLoadItem : public LoadItem
{
public:
    static constexpr uint32_t DoneState = 4;

    ScenarioLoadItem(RMApp* application, const std::wstring& path);
    ~ScenarioLoadItem() override;

    int32_t Step(float* progress) override;
    bool IsDone() override { return m_state == DoneState; }
    // By state: "Strings::ParsingScenario", empty, "Strings::LoadingScenario",
    // "Strings::CleaningScenario"; the path as detail.
    std::wstring GetTitle() const override;
    std::wstring GetDetail() const override { return m_path; }

    const std::wstring& GetPath() const { return m_path; }
    uint32_t GetState() const { return m_state; }
    // The parsed document between the parse and the load state; null otherwise.
    const VX5XMLTree* GetDocument() const { return m_document.get(); }

private:
    void Parse();
    void Clear();
    void Load();
    // The game string with "%ERROR%" and "%FILE%" replaced.
    std::wstring ErrorText(const char* name, const std::wstring& error) const;
    // The path's last element, for the load statistics.
    std::string FileName() const;

    std::wstring m_path;
    uint32_t m_state = 0;
    std::unique_ptr<VX5XMLTree> m_document;
};
