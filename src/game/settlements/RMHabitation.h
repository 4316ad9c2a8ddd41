// RMHabitation: the common base of cities and buildings, as far as the commandable objects need it.
#pragma once

#include "game/objects/RMCmdObject.h"

/*
 Stands in for the habitation until the settlements are built: a commandable object of kinds 5,
 1 and 0 at a position, with its hit points (0 until set). Of the commandable-object interface it
 answers the pure operations neutrally: no menu, an empty tooltip and name, no reach.
*/
class RMHabitation : public RMCmdObject
{
public:
    explicit RMHabitation(RMApp* application) : RMWorldObject(application), RMCmdObject(application) {}

    bool IsKindOf(uint32_t kind) const override { return kind == KindHabitation || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindHabitation; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }
    float GetHitPoints() const { return m_hitPoints; }
    void SetHitPoints(float hitPoints) { m_hitPoints = hitPoints; }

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
    VX5Vector GetAnchorPoint() const override { return m_position; }
    float GetBrigadeValue() const override { return 0.0f; }
    bool IsWithinRange(float) const override { return false; }

private:
    VX5Vector m_position;
    float m_hitPoints = 0.0f;
};
