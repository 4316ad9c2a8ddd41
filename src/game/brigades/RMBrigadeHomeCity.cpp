// RMBrigade: the change of its home city.
#include "game/brigades/RMBrigade.h"

#include "game/settlements/RMCity.h"

void RMBrigade::MoveHomeTo(RMCity& city)
{
    if (faction != city.faction)
        return;
    // Asked first, so that a number the city refuses changes nothing.
    const bool numbered = m_type->unitpointcost > 0;
    if (numbered)
        city.AssignBrigadeNumber(*this);
    if (auto* old = dynamic_cast<RMCity*>(home.Get()))
        old->RemoveBrigade(GetID());
    home = RMCmdObject::Link();
    // Asked again once it has left its old list, so that its own number there is free to keep.
    homeCityNumber = numbered ? city.AssignBrigadeNumber(*this) : 0;
    city.AddHomeBrigade(gameListLink);
}
