// RMFortifiedFigures: the figures the fortified tooltip of a city and of a fort both show.
#include "game/settlements/RMFortifiedFigures.h"

#include "vx5/types/VX5MacroString.h"

#include <cmath>

namespace
{
int32_t WholeSigned(float value)
{
    return static_cast<int32_t>(std::floor(value));
}
} // namespace

void RMSetFortifiedFigures(VX5MacroString& text, const RMFortifiedFigures& figures)
{
    text.SetArgument(L"%ROUTES%", figures.routes);
    text.SetArgument(L"%MAXROUTES%", figures.nodes);
    text.SetArgument(L"%FOOD%", WholeSigned(figures.food));
    text.SetArgument(L"%GARRISON%", figures.garrison);
    text.SetArgument(L"%MAXGARRISON%", figures.maxGarrison);
    text.SetArgument(L"%DEFENSE%", WholeSigned(figures.defence));
    text.SetArgument(L"%MAXDEFENSE%", WholeSigned(figures.maxDefence));
}
