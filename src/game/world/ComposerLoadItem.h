// ComposerLoadItem: the loading step that caches the music sections of the sound designer's composer.
#pragma once

#include "game/world/LoadItem.h"

// The music composer is not built yet, so it has no sections: the item is done at once and its
// one step reports that.
class ComposerLoadItem : public LoadItem
{
public:
    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override { return true; }
    std::wstring GetTitle() const override { return L"Music"; }
};
