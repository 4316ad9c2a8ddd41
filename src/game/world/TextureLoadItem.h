// TextureLoadItem: the loading step that loads the textures whose data is still pending.
#pragma once

#include "game/world/LoadItem.h"

#include <cstddef>

// Walks the resource manager's resources, one a step, from the first call on (before it, the item
// counts as done: Step always comes first). The resources of the resource manager have no
// pending texture data yet, so the walk loads nothing; the first step says so in the log.
class TextureLoadItem : public LoadItem
{
public:
    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override;
    // "Strings::LoadingTexture".
    std::wstring GetTitle() const override { return GameString("Strings::LoadingTexture"); }

private:
    size_t ResourceCount() const;

    bool m_firstCall = true;
};
