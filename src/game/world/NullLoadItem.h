// NullLoadItem: a loading step that does nothing and is always done.
#pragma once

#include "game/world/LoadItem.h"

class NullLoadItem : public LoadItem
{
public:
    using LoadItem::LoadItem;

    int32_t Step(float*) override { return 1; }
    bool IsDone() override { return true; }
};
