// RMRaidNode: a raid node of the map, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObject.h"

// Stands in for the raid node until the settlements are built: a commandable object of kinds 19
// and 0 (answering the pure operations neutrally) that the
// game's raid-node list keeps and whose update state the game's reset renews.
class RMRaidNode : public RMCmdObject
{
public:
    explicit RMRaidNode(RMApp* application) : RMWorldObject(application), RMCmdObject(application) {}

    // A commandable object by class that answers only for its own kind and the world object.
    bool IsKindOf(uint32_t kind) const override { return kind == KindRaidNode || RMWorldObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindRaidNode; }
    void BuildCommandMenu(RMCommandMenu&) override {}
    bool IsAvailable() const override { return true; }
    RMTooltipRecord& BuildTooltip(RMEntityGameScene*, uint32_t form) override { return BuildRolloverTooltip(form); }
    void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow&, bool, bool, const VX5Vector&,
                         VX5Vector*) const override
    {
        out = VX5Vector();
    }
    VX5MacroString& GetDisplayName() override { return nameText; }
    VX5MacroString& BuildStatusText(uint32_t) override { return nameText; }
    void FillPillarPanel(RMEntityGameScene&) override {}
    int32_t GetPortraitSlot() const override { return 0; }
    float GetRangeValue() const override { return 0.0f; }
    VX5Vector GetSizeValue() const override { return VX5Vector(); }
    VX5Vector GetAnchorPoint() const override { return GetWorldPosition(); }
    float GetBrigadeValue() const override { return 0.0f; }
    bool IsWithinRange(float) const override { return false; }
};
