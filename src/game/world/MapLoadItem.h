// MapLoadItem: the loading step that reads the binary map file.
#pragma once

#include "game/world/LoadItem.h"
#include "game/world/RMMapReader.h"

// Owns the map reader of "resources\data\Korthen_full.map" and advances it one stage a Step
// through the running game (RMGame::LoadMap), writing "Map: stage N" to the log for each stage
// reached; done when the reader reaches its last stage (17). An error leaves the reader in its
// stage.
class MapLoadItem : public LoadItem
{
public:
    static constexpr const wchar_t* FileName = L"resources\\data\\Korthen_full.map";

    explicit MapLoadItem(RMApp* application);
    // Reads another file, for tests and tools.
    MapLoadItem(RMApp* application, std::string path);

    int32_t Step(float* progress) override;
    bool IsDone() override { return m_reader.IsDone(); }
    // "LoadingMap", with the file name as detail.
    std::wstring GetTitle() const override { return GameString("LoadingMap"); }
    std::wstring GetDetail() const override { return FileName; }
    const RMMapReader& GetReader() const { return m_reader; }

private:
    RMMapReader m_reader;
};
