// RMEntityArmyLayout: the placement of a group's brigades in rows behind their leader, and the group's link grid of one layer.
#pragma once

#include <cstdint>
#include <vector>

class RMFormationOwner;

/*
 Packs the brigades of a group into rows no wider than a row width: a first line of battle-line
 troops ("groupposrank" 10 or more), flanking troops (0 up to 10) at the outer ends of later rows,
 filled from the outside in and alternating to the narrower side, and support troops (below 0) in
 the middle. Each brigade previews its default formation (narrowed when it alone is wider than the
 row), gets its offset from the leader in slot layer + 2 and its links of the layer; for layer 0
 the placement is committed at once. Keeps nothing between calls. Main thread only.
*/
class RMEntityArmyLayout
{
public:
    using Brigades = std::vector<RMFormationOwner*>;

    // Merges brigades into the group led by leader and lays the whole group out in the layer
    // (0 or 1) with rows at most width wide; the leader's group width becomes the final row
    // width. Raises "Error adding brigades to group. Leader is invalid.", "Cannot insert
    // battleline unit behind other brigade type." and "Cannot insert flanking troops behind
    // support troops."; a throw leaves what was placed so far as it is.
    static void AddBrigades(RMFormationOwner* leader, const Brigades& brigades, bool layer, float width);
    // The group's present members, row by row from the leader's first member, each row in
    // descending "groupposrank" (the earlier of equals first).
    static void CollectGroup(RMFormationOwner& leader, Brigades& list);
    // Each brigade, in order, after the last of the list whose rank is at least its own, or first.
    static void MergeByRank(Brigades& list, const Brigades& brigades);

    // Whether any of the brigades is support troops (a "groupposrank" below 0).
    static bool HasSupportTroops(const Brigades& brigades);
    // The brigade with the greatest "rearguardrank" of 0 or more (the first of equals), or null.
    static RMFormationOwner* ChooseRearGuard(const Brigades& brigades);
};
