// RMEntityCargoPile: a pile of goods on the map, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObject.h"

// Stands in for the cargo pile until the commandable objects are built: a commandable object of
// kind 8 at a position, answering the pure operations neutrally. Farms' and mines' piles stand in the game's cargo-pile list; the piles
// that destroyed brigades leave are of the same kind and stand in the death-pile list.
class RMEntityCargoPile : public RMCmdObject
{
public:
    explicit RMEntityCargoPile(RMApp* application) : RMWorldObject(application), RMCmdObject(application) {}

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

    bool IsKindOf(uint32_t kind) const override { return kind == KindCargoPile || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindCargoPile; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }

private:
    VX5Vector m_position;
};
