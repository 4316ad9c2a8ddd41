// RMFortifiedFigures: the figures the fortified tooltip of a city and of a fort both show.
#pragma once

#include <cstdint>

class VX5MacroString;

struct RMFortifiedFigures
{
    // The holding's trade nodes that serve a route, of all of them.
    uint32_t routes = 0;
    uint32_t nodes = 0;
    float food = 0.0f;
    uint32_t garrison = 0;
    uint32_t maxGarrison = 0;
    float defence = 0.0f;
    float maxDefence = 0.0f;
};

// Sets %ROUTES% of %MAXROUTES%, %FOOD%, %GARRISON% of %MAXGARRISON% and %DEFENSE% of
// %MAXDEFENSE%; the food and defence are rounded down.
void RMSetFortifiedFigures(VX5MacroString& text, const RMFortifiedFigures& figures);
