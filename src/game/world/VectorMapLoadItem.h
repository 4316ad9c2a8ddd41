// VectorMapLoadItem: the loading step that loads the strategic vector map.
#pragma once

#include "game/world/LoadItem.h"

// One step: the game's vector map reads "resources\data\strategymap.xml" (RMVectorMap::Load, whose
// failures end the loading), and the step's time goes to the load statistics.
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
