// GlobalsLoadItem: the loading step that reads the game-rule constants.
#pragma once

#include "game/world/LoadItem.h"

// One step: RMGame::LoadGlobals. A rules file that cannot be read fails the step with
// "Could not read the game rules file resources\data\globals.xnt.": a game whose every rule is 0
// must not start as if it had loaded.
class GlobalsLoadItem : public LoadItem
{
public:
    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override { return true; }
    // "Strings::LoadingGlobals".
    std::wstring GetTitle() const override { return GameString("Strings::LoadingGlobals"); }
};
