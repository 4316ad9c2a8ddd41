// SoundGroupLoadItem: the loading step that caches the sounds of the sound designer's groups.
#pragma once

#include "game/world/LoadItem.h"

// Its one step caches every sound of every group of the sound designer through the sound manager
// (both may be absent: then nothing is cached) and logs how many; done after that step.
class SoundGroupLoadItem : public LoadItem
{
public:
    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override { return m_done; }
    std::wstring GetTitle() const override { return L"Sound Groups"; }

private:
    bool m_done = false;
};
