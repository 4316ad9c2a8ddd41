// VX5TriTreeNodePool: the free list behind the triangle-tree nodes.
#include "vx5/3d/VX5TriTreeNodePool.h"

#include "vx5/3d/VX5TriTreeNode.h"

#include <vector>

namespace
{
// The free nodes.
struct FreeNodes
{
    std::vector<VX5TriTreeNode*> nodes;
    uint32_t extraAllocations = 0;
};

// Never destroyed: an engine held by a static object releases the pool while statics are torn down,
// possibly after a static pool would already be gone.
FreeNodes& Pool()
{
    static FreeNodes& pool = *new FreeNodes();
    return pool;
}
} // namespace

void VX5TriTreeNodePool::Fill(size_t count)
{
    std::vector<VX5TriTreeNode*>& nodes = Pool().nodes;
    nodes.reserve(nodes.size() + count);
    for (size_t i = 0; i < count; ++i)
        nodes.push_back(new VX5TriTreeNode());
}

void VX5TriTreeNodePool::Release()
{
    std::vector<VX5TriTreeNode*>& nodes = Pool().nodes;
    for (VX5TriTreeNode* node : nodes)
        delete node;
    nodes.clear();
    nodes.shrink_to_fit();
}

VX5TriTreeNode* VX5TriTreeNodePool::Allocate()
{
    std::vector<VX5TriTreeNode*>& nodes = Pool().nodes;
    if (nodes.empty())
    {
        ++Pool().extraAllocations;
        return new VX5TriTreeNode();
    }
    VX5TriTreeNode* node = nodes.back();
    nodes.pop_back();
    *node = VX5TriTreeNode();
    return node;
}

void VX5TriTreeNodePool::Free(VX5TriTreeNode* node)
{
    if (node != nullptr)
        Pool().nodes.push_back(node);
}

size_t VX5TriTreeNodePool::GetFreeCount()
{
    return Pool().nodes.size();
}

uint32_t VX5TriTreeNodePool::GetExtraAllocations()
{
    return Pool().extraAllocations;
}

void VX5PoolFreeNode(VX5TriTreeNode* node)
{
    VX5TriTreeNodePool::Free(node);
}
