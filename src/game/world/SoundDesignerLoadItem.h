// SoundDesignerLoadItem: the loading step that creates the application's sound designer.
#pragma once

#include "game/world/LoadItem.h"

// Creates the sound designer when the application has none and loads the sound design (Init),
// raising VX5Exception "Could not create sound designer." and "Could not initialize sound
// designer."; then switches its background caching off for the sound group step. Its composer and
// its music are not built yet, so there is no section "A" to precache; the step says so in the log.
class SoundDesignerLoadItem : public LoadItem
{
public:
    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override;
    // "Strings::LoadingSoundDesigner".
    std::wstring GetTitle() const override { return GameString("Strings::LoadingSoundDesigner"); }
};
