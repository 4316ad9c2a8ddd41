// TextureLoadItem: the loading step that loads the textures that must stay loaded.
#pragma once

#include "game/world/LoadItem.h"

#include <cstdint>
#include <string>

class VX5ResourceManager;

/*
 Walks the resource manager's resources, one a step, from the first step on (before it, the item
 counts as done: Step always comes first). A texture whose hint forbids clean-up ("allowcleanup"
 off) is loaded now, so that the game never waits for it later; every other resource is passed
 over. A texture that cannot be had (no device yet, an unreadable image) makes the step answer 0
 and keep its place, so it is tried again on the next frame; after MaxFailedFrames such frames in
 a row the texture is named in the log and passed over, so loading always ends. A texture file
 that does not exist at all raises its error. Progress is resources passed / resources; the
 load-time statistics "Textures" are written once, when the walk reaches the end.
*/
class TextureLoadItem : public LoadItem
{
public:
    // Frames in a row a texture may fail to load before the step gives up on it.
    static constexpr uint32_t MaxFailedFrames = 50;

    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override;
    // "Strings::LoadingTexture".
    std::wstring GetTitle() const override { return GameString("Strings::LoadingTexture"); }
    // The file name of the resource at the step's place; empty before the first step and at the end.
    std::wstring GetDetail() const override;

    // Textures passed over because they could not be had.
    uint32_t GetSkippedCount() const { return m_skipped; }

private:
    VX5ResourceManager* Resources() const;
    size_t ResourceCount() const;
    // Loads the resource at the place when it is a texture to keep; false when it could not be had.
    bool LoadKeptTexture(VX5ResourceManager& resources) const;

    bool m_notStarted = true;
    uint32_t m_failedFrames = 0;
    uint32_t m_skipped = 0;
    uint32_t m_startTime = 0;
    bool m_statsWritten = false;
};
