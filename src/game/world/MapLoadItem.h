// MapLoadItem: the loading step that reads the binary map file.
#pragma once

#include "game/world/LoadItem.h"
#include "game/world/RMMapReader.h"

#include <functional>
#include <string>

// Owns the map reader of a map file (the campaign's, "resources\data\Korthen_full.map", unless a
// scenario has a map of its own) and advances it one stage a Step
// through the running game (RMGame::LoadMap), writing "Map: stage N" to the log for each stage
// reached; done when the reader reaches its last stage (17). An error leaves the reader in its
// stage.
class MapLoadItem : public LoadItem
{
public:
    static constexpr const wchar_t* FileName = L"resources\\data\\Korthen_full.map";

    explicit MapLoadItem(RMApp* application);
    // Reads another file: a scenario's own map, or a map of the tests and tools.
    MapLoadItem(RMApp* application, std::string path);

    // The map a scenario plays on: "<its folder>\data\<its name without the extension>.map" when
    // exists answers true for that path (the tutorial's "resources\tutorial.xml" has
    // "resources\data\tutorial.map"), else the campaign map.
    static std::wstring ForScenario(const std::wstring& scenarioPath,
                                    const std::function<bool(const std::wstring&)>& exists);

    int32_t Step(float* progress) override;
    bool IsDone() override { return m_reader.IsDone(); }
    // "LoadingMap", with the file name as detail.
    std::wstring GetTitle() const override { return GameString("LoadingMap"); }
    std::wstring GetDetail() const override;
    const RMMapReader& GetReader() const { return m_reader; }

private:
    RMMapReader m_reader;
};
