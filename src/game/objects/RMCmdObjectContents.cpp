// RMCmdObject: the container chain, the queries over what the object holds, the counts and the portrait strip's entry test.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/world/RMTagBase.h"

#include <algorithm>
#include <cmath>

namespace
{
// The held brigades, live, in contents order.
template <class Visit> void ForEachHeldBrigade(const std::list<RMCmdObject::Link>& contents, Visit visit)
{
    // Empty links and objects that are no brigades are passed over. The visitor must not remove
    // the entry it is called for, since the loop still stands on it.
    for (const RMCmdObject::Link& entry : contents)
        if (RMBrigade* brigade = RMCmdObject::GetLinkedBrigade(entry))
            visit(*brigade);
}

// Counted by CountContainedBrigades and CountContainedUnits.
bool IsCountedContent(const RMBrigade& brigade, bool all)
{
    // A dummy is left out even when all are asked for.
    if (brigade.dummy)
        return false;
    const uint32_t subclass = brigade.GetSubclass();
    // Without the flag, generals and escorts are not counted.
    return all || (subclass != RMBrigadeType::SubclassGeneral && subclass != RMBrigadeType::SubclassEscort);
}

// Fighting units that count as garrison: a fighter that is no catapult.
uint32_t GarrisonUnits(const RMBrigade& brigade)
{
    // Catapults give 0 although they may be able to fight.
    return brigade.CanFight() && brigade.GetSubclass() != RMBrigadeType::SubclassCatapult ? brigade.GetUnitCount()
                                                                                           : 0;
}

// A general, or a brigade that holds one.
bool CountsAsGeneral(const RMBrigade& brigade)
{
    if (brigade.GetSubclass() == RMBrigade::SubclassGeneral)
        return true;
    // Looks one level down only: a general held by a brigade inside this one is not found.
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
    // With 12 places and others of 3 and 2, a count of 9 is cut to 7. When the others already fill
    // the places the room is 1, which also keeps the unsigned subtraction from wrapping. A count
    // of 0 stays 0.
    const uint32_t others = first + second;
    const uint32_t room = others < RMCmdObject::ContentPlaces ? RMCmdObject::ContentPlaces - others : 1;
    return std::min(count, room);
}
} // namespace

// Sorts the directly held brigades into three groups and cuts the counts to the display places.
// The results are for display: they can be smaller than the true numbers.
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
        // The general test comes first, so a fighting brigade that carries a general counts once,
        // as a general.
        if (CountsAsGeneral(*brigade))
            ++generals;
        else if (brigade->CanFight())
            ++combat;
        else
            ++other;
    }
    // Together the three fit twelve places; each keeps at least one while it has any.
    other = Cap(other, generals, combat);
    // Each cap works with the counts already cut before it, so the order decides who gives way:
    // the others first, the generals last. From 2 generals, 14 fighters and 5 others, the others
    // drop to 1, the fighters to 12 - 3 = 9, and the generals keep 2, which makes 12.
    combat = Cap(combat, other, generals);
    generals = Cap(generals, combat, other);
    contentCounts[0] = generals;
    contentCounts[1] = combat;
    contentCounts[2] = other;
}

// An empty link answers false, as does an object that is no brigade. Neither the holder's kind nor
// its present contents play a part.
bool RMCmdObject::CanContain(const Link& object) const
{
    const auto* brigade = dynamic_cast<const RMBrigade*>(object.Get());
    return brigade != nullptr && !brigade->dummy;
}

// Follows the container links up to the object that nothing holds. An object that is not held
// answers itself.
RMCmdObject* RMCmdObject::GetOutermostContainer()
{
    // A second walker goes two links for each one: it meets the first again only on a chain that
    // comes back on itself. Such a chain has no outermost holder, and the object answers itself
    // rather than walking for ever.
    RMCmdObject* reached = this;
    RMCmdObject* runner = this;
    while (RMCmdObject* container = reached->containerLink.Get())
    {
        // The runner becomes null once it passes the end of the chain; from then on no meeting is
        // possible and the loop just finishes the walk.
        for (int step = 0; step < 2 && runner != nullptr; ++step)
            runner = runner->containerLink.Get();
        reached = container;
        // Compared after both have moved. With A in B and B in A, starting at A, the first round
        // gives B and A, the second A and A, and the walk ends. A ring further up the chain,
        // without the starting object in it, ends the same way.
        if (runner != nullptr && runner == reached)
            return this;
    }
    return reached;
}

// Answers the container that holds all the objects, or an empty link if the list is empty, if an
// entry is gone or not held, or if two containers differ. Containers are compared by id.
RMCmdObject::Link RMCmdObject::GetCommonContainer(const std::list<Link>& objects)
{
    if (objects.empty())
        return Link();
    const RMCmdObject* first = objects.front().Get();
    if (first == nullptr || first->containerLink.Get() == nullptr)
        return Link();
    const Link& common = first->containerLink;
    const uint32_t id = common.Get()->GetID();
    for (const Link& entry : objects)
    {
        const RMCmdObject* object = entry.Get();
        const RMCmdObject* container = object != nullptr ? object->containerLink.Get() : nullptr;
        if (container == nullptr || container->GetID() != id)
            return Link();
    }
    return common;
}

// Tries the shared container first and then a shared group leader, so brigades that stand in the
// open as one group still have a common holder.
RMCmdObject::Link RMCmdObject::GetCommonHolder(const std::list<Link>& objects)
{
    Link common = GetCommonContainer(objects);
    // The test for an empty list must come before front() is used below.
    if (common.Get() != nullptr || objects.empty())
        return common;
    const RMBrigade* first = GetLinkedBrigade(objects.front());
    RMBrigade* leader = first != nullptr ? first->GetGroupLeader(0) : nullptr;
    if (leader == nullptr)
        return Link();
    // One entry that is no brigade, or that follows another leader, spoils the whole answer.
    for (const Link& entry : objects)
    {
        const RMBrigade* brigade = GetLinkedBrigade(entry);
        if (brigade == nullptr || brigade->GetGroupLeader(0) != leader)
            return Link();
    }
    return leader->GetGameListLink();
}

uint32_t RMCmdObject::CountContainedBrigades(bool all) const
{
    uint32_t count = 0;
    ForEachHeldBrigade(contents, [&](const RMBrigade& brigade) { count += IsCountedContent(brigade, all) ? 1 : 0; });
    return count;
}

// Adds up units where CountContainedBrigades adds one per brigade; the same brigades are left out
// of both.
uint32_t RMCmdObject::CountContainedUnits(bool all) const
{
    uint32_t count = 0;
    ForEachHeldBrigade(contents, [&](const RMBrigade& brigade)
                       { count += IsCountedContent(brigade, all) ? brigade.GetUnitCount() : 0; });
    return count;
}

// The first held brigade with a front line that is waterborne or not, as asked; null if there is
// none.
RMBrigade* RMCmdObject::FindSiegeLeader(bool water) const
{
    RMBrigade* found = nullptr;
    ForEachHeldBrigade(contents, [&](RMBrigade& brigade)
                       {
                           // The visit cannot be stopped early, so the test for null is what keeps
                           // the first match from being replaced by a later one.
                           if (found == nullptr && brigade.frontLine != nullptr && brigade.IsWaterborne() == water)
                               found = &brigade;
                       });
    return found;
}

// True only if the brigade with this id is held here and has a front line; being held is not
// enough.
bool RMCmdObject::HasSiegeLeader(uint32_t objectId) const
{
    bool found = false;
    ForEachHeldBrigade(contents, [&](const RMBrigade& brigade)
                       { found = found || (brigade.frontLine != nullptr && brigade.GetID() == objectId); });
    return found;
}

// The fallback is returned when no held brigade has both a front line and a brigade linked behind
// it.
int32_t RMCmdObject::GetBesiegingFaction(int32_t fallback) const
{
    for (const Link& entry : contents)
    {
        const RMBrigade* brigade = GetLinkedBrigade(entry);
        if (brigade == nullptr || brigade->frontLine == nullptr)
            continue;
        // The faction is that of the brigade behind, not of the one that has the front line. A
        // front line with nobody behind it is passed over and the search goes on.
        if (const RMBrigade* first = brigade->GetLinkedBrigade(RMFormationManager::behind, 0))
            return first->GetControllingFaction();
    }
    return fallback;
}

// Generals, defeated brigades and new recruits do not defend. Unlike UpdateGarrisonCount, this
// does not look at what a trireme carries.
bool RMCmdObject::HasDefenders() const
{
    bool found = false;
    ForEachHeldBrigade(contents, [&](const RMBrigade& brigade)
                       {
                           found = found || (brigade.CanFight() &&
                                             brigade.GetSubclass() != RMBrigadeType::SubclassGeneral &&
                                             !brigade.GetDefeated() && !brigade.GetNewRecruit());
                       });
    return found;
}

// Counts the garrison afresh from the contents on each call, so a wrong earlier value does not
// carry over. A trireme with 100 infantry and 20 catapult units aboard, beside a land brigade of
// 50 fighting units, gives 150.
void RMCmdObject::UpdateGarrisonCount()
{
    uint32_t garrison = 0;
    ForEachHeldBrigade(contents, [&](const RMBrigade& brigade)
                       {
                           // A trireme counts what it carries; being a water unit it adds nothing
                           // of its own below.
                           if (brigade.GetSubclass() == RMBrigadeType::SubclassTrireme)
                               ForEachHeldBrigade(brigade.contents, [&](const RMBrigade& aboard)
                                                  { garrison += GarrisonUnits(aboard); });
                           if (!brigade.IsWaterborne())
                               garrison += GarrisonUnits(brigade);
                       });
    // An unchanged count ends here, so the observers are not disturbed for nothing.
    if (garrison == GetCityValueB())
        return;
    // Stored before the observers are refreshed, so that one reading the count then finds the new
    // value.
    SetCityValueB(garrison);
    // Those that follow the garrison (a quest counting it) look again.
    RMRefreshObservers(*this);
}

// Fills the list with the held brigades by falling container order, without dummies. Whatever the
// list held before is dropped.
void RMCmdObject::GetSortedContents(std::list<BrigadeLink>& out) const
{
    out.clear();
    ForEachHeldBrigade(contents, [&](RMBrigade& brigade)
                       {
                           if (brigade.dummy)
                               return;
                           // Unsigned, so that a negative order sorts before every other.
                           const auto order = static_cast<uint32_t>(brigade.GetType()->containerorder);
                           // Stops at the first placed brigade with a smaller order, so equal ones
                           // keep their contents order. Orders 3, 5, 3 and -1 come out as -1, 5,
                           // 3, 3.
                           const auto before = std::find_if(out.begin(), out.end(),
                                                            [&](const BrigadeLink& placed)
                                                            {
                                                                return static_cast<uint32_t>(
                                                                           placed.Get()->GetType()->containerorder) <
                                                                       order;
                                                            });
                           out.insert(before, brigade.gameListLink);
                       });
}

// Sums the daily damage of the groups whose leader is held here and has a front line.
float RMCmdObject::GetSiegeDamageRate() const
{
    float rate = 0.0f;
    ForEachHeldBrigade(contents, [&](const RMBrigade& leader)
                       {
                           if (leader.frontLine == nullptr)
                               return;
                           // The walk starts with the leader itself. A dummy leader adds no
                           // damage, but its group is still followed, and members that do not
                           // currently follow the group, cannot fight or are slaves add nothing.
                           for (const RMBrigade* member = &leader; member != nullptr;
                                member = member->GetNextGroupMember(0, 0))
                               if (!member->dummy && member->followGroupCurrent && member->CanFight() &&
                                   member->GetCaptiveState() != RMBrigade::CaptiveSlave)
                                   rate += member->GetSiegeDamagePerDay();
                       });
    // Enemy catapults standing near the holding would add their units weighed by a factor that
    // nothing sets yet (0.0), so they add nothing and are not visited.
    return rate;
}

// Compares the brigade subclass; an object that is no brigade answers false for any value.
bool RMCmdObject::IsTypeState(uint32_t subclass) const
{
    const auto* brigade = dynamic_cast<const RMBrigade*>(this);
    return brigade != nullptr && brigade->GetSubclass() == subclass;
}

// Null for an empty link as well as for an object of another kind, so callers need a single test.
RMBrigade* RMCmdObject::GetLinkedBrigade(const Link& link)
{
    RMCmdObject* object = link.Get();
    return object != nullptr && object->IsKindOf(KindBrigade) ? dynamic_cast<RMBrigade*>(object) : nullptr;
}

// Column, row, width and height as fractions of a sheet of 8 by 8 icons. Icon 10 is column 2, row
// 1, and gives 0.25, 0.125, 0.125, 0.125. Icons from 64 on would start beyond the sheet.
std::array<float, 4> RMCmdObject::GetIconRect8(uint32_t icon)
{
    return {static_cast<float>(icon % 8) * 0.125f, static_cast<float>(icon / 8) * 0.125f, 0.125f, 0.125f};
}

// The same for a sheet of 16 by 16: icon 35 is column 3, row 2, and gives 0.1875 and 0.125.
std::array<float, 4> RMCmdObject::GetIconRect16(uint32_t icon)
{
    return {static_cast<float>(icon % 16) * 0.0625f, static_cast<float>(icon / 16) * 0.0625f, 0.0625f, 0.0625f};
}

float RMCmdObject::ClampFraction(float x)
{
    // Clamping alone would let a NaN through, because its comparisons with both bounds are false.
    if (std::isnan(x))
        return 0.0f;
    return std::clamp(x, 0.0f, 1.0f);
}

void RMCmdObject::SetFraction(RMTagBase& record, float x)
{
    record.SetProgress(ClampFraction(x));
}

// Limits the upper index to the last entry and the index to that upper one. With 5 entries, a = 7
// and b = 9, both become 4; an empty list gives -1 for both unless a or b is lower still. Nothing
// is raised to zero, so callers must expect negative results.
RMCmdObject::IndexRange RMCmdObject::ClampIndexToTypeList(uint32_t entries, int32_t a, int32_t b)
{
    // Counted in 64 bits: a list longer than the largest index is capped there, not wrapped.
    const int64_t last = static_cast<int64_t>(entries) - 1;
    IndexRange range;
    // The smaller of the two is never above b, so it fits 32 bits again.
    range.upper = static_cast<int32_t>(std::min<int64_t>(last, b));
    range.index = std::min(range.upper, a);
    return range;
}
