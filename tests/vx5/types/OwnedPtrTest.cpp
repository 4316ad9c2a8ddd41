// Tests of OwnedPtr and of the helpers that delete containers of owned pointers.
#include "vx5/types/OwnedPtr.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

namespace
{
struct Counted
{
    // The count lives outside the object, so it can still be read after the object is gone.
    explicit Counted(int& deaths_) : deaths(deaths_) {}
    // The destructor is virtual because CountedChild objects are deleted through Counted pointers.
    virtual ~Counted() { ++deaths; }
    int& deaths;
};

struct CountedChild : Counted
{
    using Counted::Counted;
};
} // namespace

TEST(OwnedPtr, APointerGivenAloneShouldNotBeOwned)
{
    int deaths = 0;
    // The object is on the stack, so a holder that deleted it would corrupt memory. A pointer
    // passed without the flag is only borrowed.
    Counted object(deaths);
    {
        OwnedPtr<Counted> holder(&object);
        EXPECT_FALSE(holder.Owns());
        EXPECT_EQ(&object, holder.Get());
        EXPECT_EQ(&object, &*holder);
    }
    EXPECT_EQ(0, deaths);
}

TEST(OwnedPtr, AnOwningHolderShouldDeleteTheObject)
{
    int deaths = 0;
    {
        // The second argument hands the object over to the holder.
        OwnedPtr<Counted> holder(new CountedChild(deaths), true);
        EXPECT_TRUE(holder.Owns());
        EXPECT_TRUE(static_cast<bool>(holder));
    }
    EXPECT_EQ(1, deaths);
    EXPECT_FALSE(static_cast<bool>(OwnedPtr<Counted>()));
}

class OwnedPtrTransfer : public testing::TestWithParam<bool>
{
};

TEST_P(OwnedPtrTransfer, ShouldMoveTheOwnsFlagAndDeleteOnce)
{
    const bool owns = GetParam();
    int deaths = 0;
    Counted* object = new Counted(deaths);
    {
        OwnedPtr<Counted> source(object, owns);
        {
            // Transfer passes on the flag but leaves the pointer in the source, which may still
            // use the object while the new holder lives.
            OwnedPtr<Counted> moved = source.Transfer();
            EXPECT_EQ(object, moved.Get());
            EXPECT_EQ(owns, moved.Owns());
            EXPECT_EQ(object, source.Get());
            EXPECT_FALSE(source.Owns());

            // Plain move construction hands over the flag in the same way.
            OwnedPtr<Counted> movedAgain(std::move(moved));
            EXPECT_EQ(owns, movedAgain.Owns());
            EXPECT_FALSE(moved.Owns());
        }
        // Both inner holders are gone by now, and just one of them could own the object. The
        // source still holds its address but not the flag, so its own end must not add a second
        // deletion.
        EXPECT_EQ(owns ? 1 : 0, deaths);
    }
    EXPECT_EQ(owns ? 1 : 0, deaths);
    // In the run without ownership no holder deletes the object, so the test does.
    if (!owns)
        delete object;
}

INSTANTIATE_TEST_SUITE_P(OwnsOrNot, OwnedPtrTransfer, testing::Bool());

TEST(OwnedPtr, MoveAssignmentShouldDeleteTheObjectOwnedBefore)
{
    int deaths = 0;
    OwnedPtr<Counted> holder(new Counted(deaths), true);
    OwnedPtr<Counted> other(new Counted(deaths), true);
    // The object held before is deleted at the assignment, not at the end of the scope.
    holder = other.Transfer();
    EXPECT_EQ(1, deaths);
    // The reference makes the next line a move onto itself, which must neither delete the object
    // nor lose the flag.
    OwnedPtr<Counted>& same = holder;
    holder = std::move(same);
    EXPECT_TRUE(holder.Owns());
    // Assigning an empty holder releases the second object.
    holder = OwnedPtr<Counted>();
    EXPECT_EQ(2, deaths);
}

TEST(OwnedPtr, ContainerHelpersShouldDeleteEveryElementAndEmptyTheContainer)
{
    int deaths = 0;
    // Null elements are allowed and count nothing: two deaths come from the list and one from the
    // vector.
    std::list<Counted*> list{new Counted(deaths), nullptr, new CountedChild(deaths)};
    std::vector<Counted*> vector{nullptr, new Counted(deaths)};
    VX5DeleteAllAndClear(list);
    VX5DeleteAllAndClear(vector);
    EXPECT_EQ(3, deaths);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(vector.empty());

    Counted* single = new Counted(deaths);
    VX5DeleteAndNull(single);
    EXPECT_EQ(nullptr, single);
    EXPECT_EQ(4, deaths);
    // The first call set the pointer to null, so repeating it does nothing.
    VX5DeleteAndNull(single);
    EXPECT_EQ(4, deaths);
}
