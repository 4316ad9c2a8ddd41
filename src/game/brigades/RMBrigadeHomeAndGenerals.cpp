// RMBrigade: the release of the generals it holds and the change of its home city.
#include "game/brigades/RMBrigade.h"

#include "game/settlements/RMCity.h"

std::list<RMCmdObject::Link> RMBrigade::DetachGenerals()
{
    std::list<RMCmdObject::Link> released;
    for (auto entry = contents.begin(); entry != contents.end();)
    {
        RMCmdObject* held = entry->Get();
        if (held == nullptr || !held->IsKindOf(KindBrigade))
        {
            ++entry;
            continue;
        }
        held->containerLink = RMCmdObject::Link();
        released.push_back(*entry);
        entry = contents.erase(entry);
    }
    CountContents();
    return released;
}

void RMBrigade::MoveHomeTo(RMCity& city)
{
    if (auto* old = dynamic_cast<RMCity*>(home.Get()))
        old->RemoveBrigade(GetID());
    city.AddHomeBrigade(gameListLink);
}
