// MapLoadItem: the loading step that reads the binary map file.
#pragma once

#include "game/world/LoadItem.h"

// The map reader is not built yet: the one step names the file it would read
// ("resources\data\Korthen_full.map") in the log and reads nothing.
class MapLoadItem : public LoadItem
{
public:
    static constexpr const wchar_t* FileName = L"resources\\data\\Korthen_full.map";

    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override { return m_workCounter != 0; }
    // "LoadingMap", with the file name as detail.
    std::wstring GetTitle() const override { return GameString("LoadingMap"); }
    std::wstring GetDetail() const override { return FileName; }
};
