// RMBrigade: the change of its home city.
#include "game/brigades/RMBrigade.h"

#include "game/settlements/RMCity.h"

void RMBrigade::MoveHomeTo(RMCity& city)
{
    if (auto* old = dynamic_cast<RMCity*>(home.Get()))
        old->RemoveBrigade(GetID());
    city.AddHomeBrigade(gameListLink);
}
