// RMPathSearchSpace: the working memory of one region search, lent by the finder from request to request.
#pragma once

#include "game/units/RMPathOpenList.h"
#include "game/units/RMPathSearchNodes.h"

#include <vector>

/*
 The nodes of a search, at most one per region, and the open and closed lists that point at
 them. Clear empties all three and keeps their memory, so that a space handed on to the next
 request searches without asking for memory again.
*/
struct RMPathSearchSpace
{
    RMPathSearchNodes nodes;
    RMPathOpenList open;
    std::vector<RMPathNode*> closed;

    void Clear()
    {
        nodes.Clear();
        open.clear();
        closed.clear();
    }
};
