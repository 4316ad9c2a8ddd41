// VectorMapLoadItem: the loading step that loads the strategic vector map.
#pragma once

#include "game/world/LoadItem.h"

// One step. The vector map is not built yet: the step names the file it would read
// ("resources\data\strategymap.xml") in the log and reads nothing.
class VectorMapLoadItem : public LoadItem
{
public:
    static constexpr const wchar_t* FileName = L"resources\\data\\strategymap.xml";

    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override { return true; }
    // "LoadingVectorMap", with the file name as detail.
    std::wstring GetTitle() const override { return GameString("LoadingVectorMap"); }
    std::wstring GetDetail() const override { return FileName; }
};
