// VX5TriTreeNode: splits, joins across patch edges and the release of subtrees.
#include "vx5/3d/VX5TriTreeNode.h"

#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5TriTreeNodePool.h"

#include <deque>
#include <utility>

void VX5TriTreeNode::ReplaceLink(const VX5TriTreeNode* from, VX5TriTreeNode* to)
{
    if (baseNeighbour == from)
        baseNeighbour = to;
    else if (leftNeighbour == from)
        leftNeighbour = to;
    else if (rightNeighbour == from)
        rightNeighbour = to;
}

bool VX5TriTreeNode::Divide()
{
    if (HasChildren())
        return true;
    leftChild = VX5TriTreeNodePool::Allocate();
    rightChild = VX5TriTreeNodePool::Allocate();
    leftChild->owner = owner;
    rightChild->owner = owner;
    leftChild->leftNeighbour = rightChild;
    rightChild->rightNeighbour = leftChild;
    leftChild->baseNeighbour = leftNeighbour;
    rightChild->baseNeighbour = rightNeighbour;
    if (leftNeighbour != nullptr)
        leftNeighbour->ReplaceLink(this, leftChild);
    if (rightNeighbour != nullptr)
        rightNeighbour->ReplaceLink(this, rightChild);
    if (owner != nullptr)
        owner->MarkDirty();
    return true;
}

bool VX5TriTreeNode::Split()
{
    if (HasChildren())
        return true;
    if (baseNeighbour == nullptr)
    {
        Divide();
        leftChild->rightNeighbour = nullptr;
        rightChild->leftNeighbour = nullptr;
        return true;
    }
    if (baseNeighbour->baseNeighbour != this)
    {
        baseNeighbour->Split();
        // The forced split hands the hypotenuse to one of the neighbour's children; a tree whose
        // links do not meet again is left as it is rather than split without its partner.
        if (baseNeighbour == nullptr || baseNeighbour->baseNeighbour != this)
            return false;
    }
    VX5TriTreeNode* base = baseNeighbour;
    Divide();
    base->Divide();
    leftChild->rightNeighbour = base->rightChild;
    rightChild->leftNeighbour = base->leftChild;
    base->leftChild->rightNeighbour = rightChild;
    base->rightChild->leftNeighbour = leftChild;
    return true;
}

namespace
{
// The child of node on the side facing other: its left child when other is its left neighbour,
// its right child when other is its right neighbour.
VX5TriTreeNode* SideChild(const VX5TriTreeNode* node, const VX5TriTreeNode* other)
{
    if (node->leftNeighbour == other)
        return node->leftChild;
    if (node->rightNeighbour == other)
        return node->rightChild;
    return nullptr;
}

// The link of node on the side facing other.
VX5TriTreeNode*& SideLink(VX5TriTreeNode* node, const VX5TriTreeNode* other)
{
    return node->leftNeighbour == other ? node->leftNeighbour : node->rightNeighbour;
}

// Two legs facing each other: each side points at the other's child on that side (or at the
// other), and the pair of those goes on when either side is split.
void JoinLegs(VX5TriTreeNode* x, VX5TriTreeNode* y, std::deque<std::pair<VX5TriTreeNode*, VX5TriTreeNode*>>& pairs)
{
    VX5TriTreeNode* childX = SideChild(x, y);
    VX5TriTreeNode* childY = SideChild(y, x);
    VX5TriTreeNode* cx = childX != nullptr ? childX : x;
    VX5TriTreeNode* cy = childY != nullptr ? childY : y;
    if (childX == nullptr)
        SideLink(x, y) = cy;
    else
        childX->baseNeighbour = cy;
    if (childY == nullptr)
        SideLink(y, x) = cx;
    else
        childY->baseNeighbour = cx;
    if (childX != nullptr || childY != nullptr)
        pairs.emplace_back(cx, cy);
}

// x's leg faces y's hypotenuse.
void JoinLegToBase(VX5TriTreeNode* x, VX5TriTreeNode* y, std::deque<std::pair<VX5TriTreeNode*, VX5TriTreeNode*>>& pairs)
{
    const bool leftSide = x->leftNeighbour == y;
    if (VX5TriTreeNode* child = SideChild(x, y))
    {
        child->baseNeighbour = y;
        y->baseNeighbour = child;
        pairs.emplace_back(child, y);
    }
    else if (y->HasChildren() && x->Split() && x->HasChildren())
        pairs.emplace_back(leftSide ? x->leftChild : x->rightChild, y);
}

// Two hypotenuses facing each other.
void JoinBases(VX5TriTreeNode* x, VX5TriTreeNode* y, std::deque<std::pair<VX5TriTreeNode*, VX5TriTreeNode*>>& pairs)
{
    if (x->HasChildren() && y->HasChildren())
    {
        x->leftChild->rightNeighbour = y->rightChild;
        x->rightChild->leftNeighbour = y->leftChild;
        y->leftChild->rightNeighbour = x->rightChild;
        y->rightChild->leftNeighbour = x->leftChild;
    }
    else if (x->HasChildren())
    {
        if (!y->Split() || !y->HasChildren())
            return;
    }
    else if (y->HasChildren())
    {
        if (!x->Split() || !x->HasChildren())
            return;
    }
    else
        return;
    pairs.emplace_back(x->leftChild, y->rightChild);
    pairs.emplace_back(x->rightChild, y->leftChild);
}
} // namespace

void VX5TriTreeNode::JoinAcrossEdge(VX5TriTreeNode* a, VX5TriTreeNode* b)
{
    std::deque<std::pair<VX5TriTreeNode*, VX5TriTreeNode*>> pairs;
    pairs.emplace_back(a, b);
    while (!pairs.empty())
    {
        auto [x, y] = pairs.front();
        pairs.pop_front();
        if (x == nullptr || y == nullptr || x == y)
            continue;
        const bool xLeft = x->leftNeighbour == y;
        const bool xRight = x->rightNeighbour == y;
        const bool xBase = x->baseNeighbour == y;
        const bool yLeft = y->leftNeighbour == x;
        const bool yRight = y->rightNeighbour == x;
        const bool yBase = y->baseNeighbour == x;
        if ((xLeft && yLeft) || (xRight && yRight) || (xRight && yLeft))
            JoinLegs(x, y, pairs);
        else if (xLeft && yRight)
            JoinLegs(y, x, pairs);
        else if ((xLeft || xRight) && yBase)
            JoinLegToBase(x, y, pairs);
        else if (xBase && (yLeft || yRight))
            JoinLegToBase(y, x, pairs);
        else if (xBase && yBase)
            JoinBases(x, y, pairs);
    }
}

void VX5TriTreeNode::FreeChildren()
{
    for (VX5TriTreeNode** child : {&leftChild, &rightChild})
    {
        if (*child != nullptr)
        {
            (*child)->FreeChildren();
            VX5PoolFreeNode(*child);
            *child = nullptr;
        }
    }
}

void VX5TriTreeNode::RemoveLinksTo(const VX5EntityTerrainPatch* patch)
{
    for (VX5TriTreeNode** link : {&leftNeighbour, &rightNeighbour, &baseNeighbour})
    {
        if (*link != nullptr && (*link)->owner == patch)
            *link = nullptr;
    }
    if (leftChild != nullptr)
        leftChild->RemoveLinksTo(patch);
    if (rightChild != nullptr)
        rightChild->RemoveLinksTo(patch);
}
