// VX5TriTreeNode: a node of a terrain patch's binary triangle tree.
#pragma once

class VX5EntityTerrainPatch;

/*
 A right isosceles triangle of a patch's mesh, split in two across its hypotenuse when the ground
 needs more detail. Seen from a triangle (left corner, right corner, apex at the right angle), its
 base neighbour shares the hypotenuse, its left neighbour the leg from the apex to the left corner
 and its right neighbour the leg from the apex to the right corner; its left child has the
 corners (apex, left, midpoint), its right child (right, apex, midpoint), each with the parent's
 leg as its hypotenuse. Neighbours may belong to other patches. Split keeps the mesh free of
 cracks: a triangle whose base neighbour does not share its hypotenuse exactly splits that
 neighbour first. Children come from and go back to VX5TriTreeNodePool. Main thread only.
*/
struct VX5TriTreeNode
{
    VX5TriTreeNode* leftChild = nullptr;
    VX5TriTreeNode* rightChild = nullptr;
    VX5TriTreeNode* leftNeighbour = nullptr;
    VX5TriTreeNode* rightNeighbour = nullptr;
    VX5TriTreeNode* baseNeighbour = nullptr;
    VX5EntityTerrainPatch* owner = nullptr;

    bool HasChildren() const { return leftChild != nullptr; }

    // Splits the triangle and, to keep the mesh conforming, its base neighbour (first forcing
    // that one's own split when the two do not form a diamond); the four children are linked
    // across the shared hypotenuse. True when the triangle has children afterwards.
    bool Split();
    // Makes the two children (each the other's neighbour, the parent's legs' neighbours as their
    // bases, those neighbours pointing at them now) and marks the owner's mesh dirty. True.
    bool Divide();
    // Makes the trees on both sides of a shared patch edge agree, starting from the facing pair
    // (a, b) and working down both trees.
    static void JoinAcrossEdge(VX5TriTreeNode* a, VX5TriTreeNode* b);
    // Gives every descendant back to the pool.
    void FreeChildren();
    // Clears every link of this node and its descendants that points at a node of the patch.
    void RemoveLinksTo(const VX5EntityTerrainPatch* patch);
    // Points the link that pointed at from to to; nothing when none did.
    void ReplaceLink(const VX5TriTreeNode* from, VX5TriTreeNode* to);
};
