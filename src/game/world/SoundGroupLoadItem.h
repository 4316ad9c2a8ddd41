// SoundGroupLoadItem: the loading step that caches the sound designer's groups up to their minimum.
#pragma once

#include "game/world/LoadItem.h"

#include <cstdint>
#include <set>

class RMSoundGroup;

// Each step takes the next group of the sound designer, in list order: unless it streams, its
// sounds are loaded synchronously, first uncached first, until its cached count reaches its
// minimum to cache; then its weights are normalized. A sound that fails to load is tried again up
// to MaxTries times, then logged with its group and file and left out. Progress is groups done
// over groups; without a designer or a sound manager the item is done at once.
class SoundGroupLoadItem : public LoadItem
{
public:
    static constexpr uint32_t MaxTries = 50;

    using LoadItem::LoadItem;
    // Raises VX5Exception "Error caching sound group. Could not find next uncached sound." when a
    // group's next sound is not in the sound manager's table.
    int32_t Step(float* progress) override;
    bool IsDone() override { return m_done; }
    std::wstring GetTitle() const override { return L"Sound Groups"; }

private:
    void CacheMinimum(RMSoundGroup& group);

    bool m_done = false;
    // Sounds given up on (their indexes), so that no group waits for them again.
    std::set<uint32_t> m_givenUp;
};
