// Tests of the formation block: its four slots and every link operation of the group grid, each followed by a check of both ends of every link.
#include "game/units/RMFormationManager.h"

#include "game/units/RMEntityFormationBox.h"
#include "game/units/RMFormationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Dir = RMFormationManager::LinkDir;
constexpr Dir Front = RMFormationManager::front;
constexpr Dir Left = RMFormationManager::left;
constexpr Dir Behind = RMFormationManager::behind;
constexpr Dir Right = RMFormationManager::right;

/*
 Two rows of three behind a leader: the leader's behind link leads to A, the row start, which has
 B and C to its right; D, the second row's start, stands behind A with E and F to its right.
     leader
       A  B  C
       D  E  F
*/
class RMFormationManagerTest : public RMFormationFixture
{
protected:
    // The references are bound in declaration order: leader, then a to f, and g last through its
    // own initializer. g gets no links here, so it is the loose brigade that tests link or insert.
    RMFormationManagerTest()
        : leader(AddBrigade()), a(AddBrigade()), b(AddBrigade()), c(AddBrigade()), d(AddBrigade()), e(AddBrigade()),
          f(AddBrigade())
    {
        // Both layers start with the same grid, so a test can change one layer and use the other
        // to show that it was left alone.
        for (uint32_t layer = 0; layer < RMFormationManager::Layers; ++layer)
        {
            Block(leader).Link(Behind, layer, a.GetAnchorLink());
            Block(a).Link(Right, layer, b.GetAnchorLink());
            Block(b).Link(Right, layer, c.GetAnchorLink());
            // Only the row starts are linked front to behind: B and C have nothing behind them,
            // although E and F stand there in the drawing.
            Block(a).Link(Behind, layer, d.GetAnchorLink());
            Block(d).Link(Right, layer, e.GetAnchorLink());
            Block(e).Link(Right, layer, f.GetAnchorLink());
        }
        // Linking in layer 0 marks the blocks as changed. Clearing the flags here lets a test see
        // only the marks its own calls make.
        for (TestFormationBrigade* brigade : All())
            Block(*brigade).SetGroupChanged(false);
    }

    static RMFormationManager& Block(TestFormationBrigade& brigade) { return brigade.GetFormationManager(); }
    std::vector<TestFormationBrigade*> All() { return {&leader, &a, &b, &c, &d, &e, &f, &g}; }
    static RMFormationOwner* Linked(TestFormationBrigade& brigade, Dir dir, uint32_t layer = 0)
    {
        return brigade.GetFormationManager().GetLinked(dir, layer);
    }

    // Every live link of every brigade, in both layers, is answered by the opposite link of the
    // brigade it leads to; except is left out (its own links may still name its old neighbours).
    testing::AssertionResult BothEndsAgree(const TestFormationBrigade* except = nullptr)
    {
        for (TestFormationBrigade* brigade : All())
        {
            // Only links that start at this brigade are skipped. Links that other brigades hold to
            // it are still checked.
            if (brigade == except)
                continue;
            for (uint32_t layer = 0; layer < RMFormationManager::Layers; ++layer)
                for (uint32_t dir = 0; dir < RMFormationManager::Directions; ++dir)
                {
                    // The number is cast to a direction, so the directions must run from 0 to
                    // Directions - 1 without gaps.
                    RMFormationOwner* other = Linked(*brigade, static_cast<Dir>(dir), layer);
                    if (other == nullptr)
                        continue;
                    RMFormationOwner* back = other->GetFormationManager().GetLinked(
                        RMFormationManager::Opposite(static_cast<Dir>(dir)), layer);
                    // A one-sided link fails here: if g names c on its left while c has nothing on
                    // its right, back is null and not g.
                    if (back != brigade)
                        return testing::AssertionFailure() << "layer " << layer << ", direction " << dir;
                }
        }
        return testing::AssertionSuccess();
    }

    // Each brigade is a heap object of its own, so adding more of them leaves these references
    // valid.
    TestFormationBrigade& leader;
    TestFormationBrigade& a;
    TestFormationBrigade& b;
    TestFormationBrigade& c;
    TestFormationBrigade& d;
    TestFormationBrigade& e;
    TestFormationBrigade& f;
    TestFormationBrigade& g = AddBrigade();
};

TEST_F(RMFormationManagerTest, ShouldLinkBothEndsAndMarkOnlyLayerZeroChanged)
{
    EXPECT_TRUE(BothEndsAgree());
    EXPECT_EQ(&a, Linked(leader, Behind));
    EXPECT_EQ(&leader, Linked(a, Front));
    EXPECT_EQ(&e, Linked(f, Left, 1));
    EXPECT_EQ(Behind, RMFormationManager::Opposite(Front));
    EXPECT_EQ(Right, RMFormationManager::Opposite(Left));
    EXPECT_EQ(Left, RMFormationManager::Opposite(Right));

    // Layer 1 has to come first: the flag belongs to the whole block, so after the layer 0 link it
    // could no longer show that layer 1 left it unset.
    Block(c).Link(Right, 1, g.GetAnchorLink());
    EXPECT_FALSE(Block(c).IsGroupChanged());
    EXPECT_FALSE(Block(g).IsGroupChanged());
    Block(c).Link(Right, 0, g.GetAnchorLink());
    EXPECT_TRUE(Block(c).IsGroupChanged());
    EXPECT_TRUE(Block(g).IsGroupChanged());
    EXPECT_EQ(&c, Linked(g, Left));
    EXPECT_TRUE(BothEndsAgree());
}

TEST_F(RMFormationManagerTest, ShouldSetOnlyItsOwnSideWithSetLink)
{
    // c is not told about this link, so the two ends disagree afterwards and BothEndsAgree would
    // fail here.
    Block(g).SetLink(Left, 0, c.GetAnchorLink());
    EXPECT_EQ(&c, Linked(g, Left));
    EXPECT_EQ(nullptr, Linked(c, Right));
    EXPECT_TRUE(Block(g).IsGroupChanged());
    EXPECT_FALSE(Block(c).IsGroupChanged());
}

TEST_F(RMFormationManagerTest, ShouldTakeOverANeighbourAndClearTheLinkItCameFrom)
{
    // The row A B C splits: g now leads B and C, while A keeps only its front and behind links in
    // this layer.
    Block(g).TakeLink(Right, 0, a.GetAnchorLink());
    EXPECT_EQ(&b, Linked(g, Right));
    EXPECT_EQ(&g, Linked(b, Left));
    EXPECT_EQ(nullptr, Linked(a, Right));
    EXPECT_TRUE(Block(a).IsGroupChanged());
    EXPECT_TRUE(Block(g).IsGroupChanged());
    EXPECT_EQ(&b, Linked(a, Right, 1));
    EXPECT_TRUE(BothEndsAgree());

    // Nothing to take: nothing changes.
    Block(g).SetGroupChanged(false);
    // C ends its row and has no right neighbour to give. g must keep B instead of having its link
    // overwritten with nothing.
    Block(g).TakeLink(Right, 0, c.GetAnchorLink());
    EXPECT_EQ(&b, Linked(g, Right));
    EXPECT_FALSE(Block(g).IsGroupChanged());
}

TEST_F(RMFormationManagerTest, ShouldInsertBetweenABrigadeAndItsNeighbour)
{
    // The row A B C becomes A g B C.
    Block(a).InsertLink(Right, 0, g.GetAnchorLink());
    EXPECT_EQ(&g, Linked(a, Right));
    EXPECT_EQ(&b, Linked(g, Right));
    EXPECT_TRUE(BothEndsAgree());

    // B has nothing behind it in layer 1, so g becomes the end of the new column. Its place in the
    // layer 0 row does not matter here.
    Block(b).InsertLink(Behind, 1, g.GetAnchorLink());
    EXPECT_EQ(&g, Linked(b, Behind, 1));
    EXPECT_EQ(nullptr, Linked(g, Behind, 1));
    EXPECT_TRUE(BothEndsAgree());
}

TEST_F(RMFormationManagerTest, ShouldMakeABrigadeInsertedLeftOfTheRowStartTheNewRowStart)
{
    // The row becomes g A B C. The row start carries the links to the leader and to the next row,
    // so both pass from A to g.
    Block(a).InsertLink(Left, 0, g.GetAnchorLink());
    EXPECT_EQ(&g, Linked(leader, Behind));
    EXPECT_EQ(&d, Linked(g, Behind));
    EXPECT_EQ(&a, Linked(g, Right));
    // A must give up both links, or it would still name the leader and D, which now answer to g.
    EXPECT_EQ(nullptr, Linked(a, Front));
    EXPECT_EQ(nullptr, Linked(a, Behind));
    EXPECT_EQ(&b, Linked(a, Right));
    EXPECT_TRUE(BothEndsAgree());

    // Left of a brigade inside its row: between it and its left neighbour.
    Block(e).InsertLink(Left, 1, g.GetAnchorLink());
    // E has a left neighbour, so no row start changes: D E F becomes D g E F.
    EXPECT_EQ(&d, Linked(g, Left, 1));
    EXPECT_EQ(&e, Linked(g, Right, 1));
    EXPECT_TRUE(BothEndsAgree());
}

TEST_F(RMFormationManagerTest, ShouldHandARowStartsFrontAndBehindToItsRightNeighbourOnDetach)
{
    // B moves up as row start: the leader now leads to B, and D stands behind B. With A gone, B
    // has nothing on its left.
    Block(a).Detach(0);
    EXPECT_EQ(&b, Linked(leader, Behind));
    EXPECT_EQ(&d, Linked(b, Behind));
    EXPECT_EQ(nullptr, Linked(b, Left));
    EXPECT_TRUE(Block(a).IsGroupChanged());
    // Its own links stay until it clears them.
    EXPECT_EQ(&b, Linked(a, Right));
    // A still names the leader, B and D, but none of them links back to it, so A is left out until
    // its links are cleared.
    EXPECT_TRUE(BothEndsAgree(&a));
    Block(a).ClearLinks(0);
    EXPECT_TRUE(BothEndsAgree());
    // Layer 1 is a grid of its own.
    EXPECT_EQ(&a, Linked(leader, Behind, 1));
}

TEST_F(RMFormationManagerTest, ShouldCloseTheRowAroundADetachedBrigade)
{
    // E stands inside its row, so D and F are joined. This happens in layer 1 and therefore leaves
    // the changed flag unset.
    Block(e).Detach(1);
    EXPECT_EQ(&f, Linked(d, Right, 1));
    EXPECT_EQ(&d, Linked(f, Left, 1));
    EXPECT_FALSE(Block(e).IsGroupChanged());
    Block(e).ClearLinks(1);
    EXPECT_TRUE(BothEndsAgree());

    // C is the last of its row, so B simply ends up without a right neighbour.
    Block(c).Detach(0);
    EXPECT_EQ(nullptr, Linked(b, Right));
    Block(c).ClearLinks(0);
    EXPECT_TRUE(BothEndsAgree());
}

TEST_F(RMFormationManagerTest, ShouldLinkFrontAndBehindToEachOtherWithoutARightNeighbour)
{
    // A column: leader, g, then A's rows behind.
    Block(leader).InsertLink(Behind, 0, g.GetAnchorLink());
    EXPECT_EQ(&a, Linked(g, Behind));
    EXPECT_TRUE(BothEndsAgree());
    // g has no right neighbour to inherit its place, so the leader and A, the brigades before and
    // behind it, are joined directly.
    Block(g).Detach(0);
    Block(g).ClearLinks(0);
    EXPECT_EQ(&a, Linked(leader, Behind));
    EXPECT_EQ(&leader, Linked(a, Front));
    EXPECT_TRUE(BothEndsAgree());
}

TEST_F(RMFormationManagerTest, ShouldReadALinkToABrigadeThatWentAsNotLive)
{
    // No Detach or ClearLinks runs first: A and C were never told, yet their links to B must read
    // as null.
    RemoveBrigade(b);
    EXPECT_EQ(nullptr, Linked(a, Right));
    EXPECT_EQ(nullptr, Linked(c, Left));
    EXPECT_FALSE(Block(a).IsLinked(Right, 0));
}

TEST_F(RMFormationManagerTest, ShouldClearOneLayerOrResetEverything)
{
    Block(a).ClearLinks(1);
    for (uint32_t dir = 0; dir < RMFormationManager::Directions; ++dir)
    {
        EXPECT_EQ(nullptr, Linked(a, static_cast<Dir>(dir), 1));
    }
    EXPECT_EQ(&b, Linked(a, Right));
    // Clearing layer 1 leaves the flag unset; the same call for layer 0 sets it.
    EXPECT_FALSE(Block(a).IsGroupChanged());
    Block(a).ClearLinks(0);
    EXPECT_TRUE(Block(a).IsGroupChanged());

    RMFormationManager& block = Block(d);
    // The offset, the blocked flag and the formation are given values first, so that the checks
    // after Reset can't pass on a fresh block's defaults.
    block.SetGroupOffset(2, VX5Vector(1.0f, 2.0f));
    block.SetTargetBlocked(true);
    block.SetFormation(0, Make(Box(), 4));
    block.Reset();
    EXPECT_EQ(nullptr, Linked(d, Front));
    EXPECT_EQ(nullptr, Linked(d, Right, 1));
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), block.GetGroupOffset(2));
    EXPECT_EQ(nullptr, block.GetFormation(0));
    EXPECT_FALSE(block.IsGroupChanged());
    EXPECT_FALSE(block.IsTargetBlocked());
}

TEST_F(RMFormationManagerTest, ShouldOwnCopyAndMoveFormationsBetweenSlots)
{
    RMEntityFormationType& type = Box();
    RMFormationManager& block = Block(g);
    EXPECT_EQ(&g, block.GetOwner());
    block.SetFormation(0, Make(type, 6));
    // The use count follows the formations made from the type, so it shows when the block creates
    // or frees one: 1 here, 2 after the copy, 1 once the copy is dropped and 0 at the end.
    EXPECT_EQ(1, type.GetUseCount());
    block.CopyFormation(3, 0);
    ASSERT_NE(nullptr, block.GetFormation(3));
    // The copy is a separate object with equal content, so each slot owns its own formation.
    EXPECT_NE(block.GetFormation(0), block.GetFormation(3));
    EXPECT_TRUE(block.GetFormation(0)->IsEqual(*block.GetFormation(3)));
    EXPECT_EQ(2, type.GetUseCount());
    // Copying an empty slot empties the target.
    block.CopyFormation(3, 1);
    EXPECT_EQ(nullptr, block.GetFormation(3));
    EXPECT_EQ(1, type.GetUseCount());

    // The plain pointer is kept only to compare addresses: a move must hand over the same object,
    // not a copy.
    RMEntityFormation* moved = block.GetFormation(0);
    block.MoveFormation(2, 0);
    EXPECT_EQ(moved, block.GetFormation(2));
    EXPECT_EQ(nullptr, block.GetFormation(0));
    // Moving a slot onto itself must keep the formation and not empty the slot.
    block.MoveFormation(2, 2);
    EXPECT_EQ(moved, block.GetFormation(2));
    block.SetFormation(2, nullptr);
    EXPECT_EQ(0, type.GetUseCount());
}
} // namespace
