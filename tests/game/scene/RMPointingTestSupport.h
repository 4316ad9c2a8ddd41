// RMPointingTestSupport: units standing at map points, for the tests that point at brigades on the screen.
#pragma once

#include "game/app/RMApp.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMGame.h"
#include "support/EntityTestSupport.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <memory>

// Units of one plain unit type (a single mode with its Idle action). The game's unit list owns the
// units; they go when the game clears its lists, or at the latest with this object, before their
// type does.
class RMPlacedUnits
{
public:
    explicit RMPlacedUnits(RMApp* application)
        : m_application(application),
          m_definition(ParseDefinition(application, "<entity><class>unit</class><type>soldier</type><mode>"
                                                    "<id>foot</id><action actiontype=\"Idle\"/></mode></entity>")),
          m_type(std::make_unique<RMEntityUnitType>(application, m_definition.definition))
    {
    }
    RMPlacedUnits(const RMPlacedUnits&) = delete;
    RMPlacedUnits& operator=(const RMPlacedUnits&) = delete;
    ~RMPlacedUnits()
    {
        if (RMGame* game = m_application->GetGame())
            game->ClearUnits();
    }

    // A new unit standing at the map point, without a region or a cell of its own.
    RMEntityUnit* At(const VX5Vector& point)
    {
        auto* unit = new RMEntityUnit(m_type.get());
        unit->position = point;
        return unit;
    }

private:
    RMApp* m_application;
    ParsedDefinition m_definition;
    std::unique_ptr<RMEntityUnitType> m_type;
};
