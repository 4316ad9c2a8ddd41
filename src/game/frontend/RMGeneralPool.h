// RMGeneralPool: the list of the generals the player can still appoint, and their promotion at a villa.
#pragma once

#include "game/frontend/RMDialogBase.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <memory>
#include <string>

class RMApp;
class RMEntityBuilding;
class RMEntityVilla;
class RMGame;
class RMGeneralPoolType;
struct RMGeneralDef;
class VX5XMLTree;

/*
 Shows in its "Generals" page one paragraph per general of the game's pool, in name order, with
 his four skill levels, and follows the selection: selecting one of the player's finished villas
 makes it the villa where generals are promoted; selecting anything else keeps it, and a villa
 that stops being ready (another faction's, or no longer finished) is dropped on the next frame.
 Only a villa is ever tracked, so no villa field is read of another building. While the tracked
 villa holds no general, each entry has a promote link; the promotion raises the general's brigade
 at the villa, takes the general out of the pool and closes the window. A brigade type that cannot
 be made fails with "Error creating general. Brigade type not found. (<type>)", the general and the
 window staying. Without "Generals" the window shows nothing. The strings are the game's, whose
 errors pass to the caller. Main thread only.
*/
class RMGeneralPool : public RMDialogBase
{
public:
    explicit RMGeneralPool(RMGeneralPoolType* type);

    // Title, the link handler of "Generals", the selected ready villa tracked, the text; 1.
    uint32_t Initialize() override;
    // Follows the selection, then the scene's update.
    void Think(float frameTime) override;

    // Tracks the building when it is a villa (nothing otherwise) and rebuilds the text.
    void SetVilla(const VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>& villa);
    // The text of "Generals".
    std::unique_ptr<VX5XMLTree> BuildText() const;
    void Rebuild();
    // "gotoid", "href", "questlog" and "general", each independently, in this order.
    void OnAnchorClick(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link);

    RMEntityVilla* GetVilla() const;
    // A villa of the player's that is finished.
    bool IsReady(const RMEntityVilla& villa) const;

private:
    void Promote(const std::wstring& generalType);
    void Track(RMEntityVilla* villa);
    // The first selected object when it is a villa.
    RMEntityVilla* SelectedVilla() const;
    RMApp* App() const;
    RMGame* Game() const;

    VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding> m_villa;
    VX5EntityGUIPageLayout* m_generals = nullptr;
};
