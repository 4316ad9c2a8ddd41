// VX5TriTreeNodePool: the process-wide store of free triangle-tree nodes.
#pragma once

#include <cstddef>
#include <cstdint>

struct VX5TriTreeNode;

/*
 Terrain meshes split and merge triangle trees often; their nodes come from one pool shared by
 every terrain engine, so that splitting does not allocate. The engine fills it when it starts and
 empties it when it goes; a node taken from an empty pool is made fresh (and counted), and every
 node given back joins the pool. The pool itself lives until the process ends, so that an engine
 going down with the statics can still empty it. Main thread only.
*/
class VX5TriTreeNodePool
{
public:
    // Adds count fresh nodes to the pool.
    static void Fill(size_t count);
    // Frees every node in the pool.
    static void Release();
    // A cleared node: one from the pool, or a fresh one when the pool is empty.
    static VX5TriTreeNode* Allocate();
    // Gives a node back to the pool; null does nothing.
    static void Free(VX5TriTreeNode* node);

    // Nodes waiting in the pool.
    static size_t GetFreeCount();
    // Nodes made fresh because the pool was empty, since the process started.
    static uint32_t GetExtraAllocations();
};

// Gives a node back to the pool (VX5TriTreeNodePool::Free).
void VX5PoolFreeNode(VX5TriTreeNode* node);
