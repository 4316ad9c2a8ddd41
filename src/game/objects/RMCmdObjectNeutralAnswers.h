// RMCmdObjectNeutralAnswers: neutral answers to the commandable object's pure operations, for the classes that answer only some of them.
#pragma once

#include "game/objects/RMCmdObject.h"

/*
 A commandable object that has no use for some of the pure operations takes neutral answers for
 them from here, between it and its base: no menu, always available, the shared tooltip emptied,
 an empty name and status text, no screen anchor, portrait 0, no reach or size, the world
 position as anchor. The brigade, the city and the building answer nearly all of them
 themselves. Base is RMCmdObject or a class derived from it; the world-object part is still
 built by the most-derived class.
*/
template <class Base> class RMCmdObjectNeutralAnswers : public Base
{
public:
    explicit RMCmdObjectNeutralAnswers(RMApp* application) : RMWorldObject(application), Base(application) {}

    void BuildCommandMenu(RMCommandMenu&) override {}
    bool IsAvailable() const override { return true; }
    RMTooltipRecord& BuildTooltip(RMEntityGameScene*, uint32_t form) override
    {
        return this->BuildRolloverTooltip(form);
    }
    void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow&, bool, bool, const VX5Vector&,
                         VX5Vector*) const override
    {
        out = VX5Vector();
    }
    VX5MacroString& GetDisplayName() override { return this->nameText; }
    VX5MacroString& BuildStatusText(uint32_t) override { return this->nameText; }
    void FillPillarPanel(RMEntityGameScene&) override {}
    int32_t GetPortraitSlot() const override { return 0; }
    float GetRangeValue() const override { return 0.0f; }
    VX5Vector GetSizeValue() const override { return VX5Vector(); }
    VX5Vector GetAnchorPoint(int32_t) const override { return this->GetWorldPosition(); }
    float GetBrigadeValue() const override { return 0.0f; }
    bool IsWithinRange(float) const override { return false; }
};
