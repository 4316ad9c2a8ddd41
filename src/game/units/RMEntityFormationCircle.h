// RMEntityFormationCircle: the circle formation, units on concentric rings or ring arcs around the origin.
#pragma once

#include "game/units/RMEntityFormation.h"

#include <cstdint>
#include <vector>

class RMEntityFormationCircleType;

/*
 One layout routine, Resize, run by every creation and size change: rings from the inner radius
 outwards, each holding as many units as its arc gives column spacings, the odd ring's slot at the
 arc's middle first and then pairs outwards, the slot at +x of each pair first. A target width
 narrows the arc; a ring whose pairs it leaves out still counts its units in rowunits, and they
 move on to the next ring. startradius is only stored, copied and compared.
*/
class RMEntityFormationCircle : public RMEntityFormation
{
public:
    explicit RMEntityFormationCircle(RMEntityFormationCircleType* type);

    RMEntityFormationCircle* Clone() override;
    bool IsEqual(const RMEntityFormation& other) const override;
    float GetMinWidth() const override { return width; }
    float GetHalfWidth() const override { return width * 0.5f; }
    // The mode is not used.
    void Resize(float targetWidth, uint32_t mode) override;

    float GetStartRadius() const { return startradius; }
    void SetStartRadius(float radius) { startradius = radius; }
    const std::vector<uint32_t>& GetRowUnits() const { return rowunits; }
    void SetRowUnits(std::vector<uint32_t> rows) { rowunits = std::move(rows); }

private:
    const RMEntityFormationCircleType& CircleType() const;
    // The radius of the inner ring for the size.
    float InnerRadius() const;

    float startradius = 0.0f;
    std::vector<uint32_t> rowunits;
};
