// SoundGroupLoadItem: the loading step that caches the sounds of the sound designer's groups.
#pragma once

#include "game/world/LoadItem.h"

// The sound designer holds no sound groups yet, so there is no group to cache: the item is done
// at once and its one step reports that.
class SoundGroupLoadItem : public LoadItem
{
public:
    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override { return true; }
    std::wstring GetTitle() const override { return L"Sound Groups"; }
};
