// RMCmdObject: the counts of what the object holds and the portrait strip's entry test.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"

#include <algorithm>

namespace
{
// A general, or a brigade that holds one.
bool CountsAsGeneral(const RMBrigade& brigade)
{
    if (brigade.GetSubclass() == RMBrigade::SubclassGeneral)
        return true;
    return std::any_of(brigade.contents.begin(), brigade.contents.end(),
                       [](const RMCmdObject::Link& held)
                       {
                           const auto* inner = dynamic_cast<const RMBrigade*>(held.Get());
                           return inner != nullptr && inner->GetSubclass() == RMBrigade::SubclassGeneral;
                       });
}

// The count's share of the display places left by the two others, at least one.
uint32_t Cap(uint32_t count, uint32_t first, uint32_t second)
{
    const uint32_t others = first + second;
    const uint32_t room = others < RMCmdObject::ContentPlaces ? RMCmdObject::ContentPlaces - others : 1;
    return std::min(count, room);
}
} // namespace

void RMCmdObject::CountContents()
{
    uint32_t generals = 0;
    uint32_t combat = 0;
    uint32_t other = 0;
    for (const Link& entry : contents)
    {
        const auto* brigade = dynamic_cast<const RMBrigade*>(entry.Get());
        if (brigade == nullptr || brigade->dummy)
            continue;
        if (CountsAsGeneral(*brigade))
            ++generals;
        else if (brigade->CanFight())
            ++combat;
        else
            ++other;
    }
    // Together the three fit twelve places; each keeps at least one while it has any.
    other = Cap(other, generals, combat);
    combat = Cap(combat, other, generals);
    generals = Cap(generals, combat, other);
    contentCounts[0] = generals;
    contentCounts[1] = combat;
    contentCounts[2] = other;
}

bool RMCmdObject::CanContain(const Link& object) const
{
    const auto* brigade = dynamic_cast<const RMBrigade*>(object.Get());
    return brigade != nullptr && !brigade->dummy;
}
