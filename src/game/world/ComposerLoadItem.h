// ComposerLoadItem: the loading step that caches the music sections of the sound designer's composer.
#pragma once

#include "game/world/LoadItem.h"

#include <cstddef>

// Caches one music segment a step, section by section in file order, until every segment of
// every section has its handle; the progress is the section's index over their number. Without a
// designer or composer it is done at once. Raises "Error caching music segment."
class ComposerLoadItem : public LoadItem
{
public:
    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override;
    std::wstring GetTitle() const override { return L"Music"; }

private:
    size_t m_section = 0;
};
