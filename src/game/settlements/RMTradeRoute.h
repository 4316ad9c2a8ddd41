// RMTradeRoute: a trade route, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObject.h"

// Stands in for the trade route until the settlements are built: a commandable object of kinds 14
// and 0 (answering the pure operations neutrally) that the
// game's trade-route list keeps; the game's id look-up does not search it. The stand-in has no
// path (so no position along one) and prepares no drawing.
class RMTradeRoute : public RMCmdObject
{
public:
    explicit RMTradeRoute(RMApp* application) : RMWorldObject(application), RMCmdObject(application) {}

    // A commandable object by class that answers only for its own kind and the world object.
    bool IsKindOf(uint32_t kind) const override { return kind == KindTradeRoute || RMWorldObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindTradeRoute; }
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

    virtual bool HasPath() const { return false; }
    // The position at that distance along the path; false when the path gives none.
    virtual bool GetPathPosition(float /*distance*/, VX5Vector& /*out*/) const { return false; }
    // Readies the route to be drawn this frame.
    virtual void PrepareDraw() {}
};
