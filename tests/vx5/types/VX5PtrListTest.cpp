// Tests of VX5PtrList with plain and tracked links, and of its tracked iterators.
#include "vx5/types/VX5PtrList.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// An element that notes its destruction (and what it saw then) in a shared log.
struct Probe
{
    // The log is held by reference, so it has to outlive the probe. In these tests it is the
    // fixture's member, which dies after the lists that are local to a test body.
    Probe(std::vector<std::string>& log_, std::string name_) : log(log_), name(std::move(name_)) {}
    // Virtual, so deleting through a Probe pointer also runs the derived destructor. That derived
    // body runs first, which puts its own entry ahead of this one in the log.
    virtual ~Probe() { log.push_back("~" + name); }

    std::vector<std::string>& log;
    std::string name;
};

// A second base in front of Probe, so that reading a Derived as a Probe moves the pointer.
struct Padding
{
    // The virtual function and the doubles give this base a real size, so the Probe part of a
    // Derived cannot start at the same address as the whole object.
    virtual ~Padding() = default;
    double padding[3] = {};
};

struct Derived : Padding, Probe
{
    using Probe::Probe;
};

// An element that keeps a tracked iterator to its own node, as game objects do.
struct SelfTracking : Probe
{
    using Probe::Probe;
    // The body runs while the member self still exists, so it reads the state the list left there.
    // Null here means the node's iterators were cleared before the element was deleted.
    ~SelfTracking() override { log.push_back(self.IsNull() ? name + " saw itself cleared" : name + " saw itself set"); }

    VX5PtrListIterTypes::tracked_iterator<SelfTracking> self;
};

using TrackedList = VX5PtrList<Probe, VX5PtrListLinkTypes::TrackedLink<Probe>>;
using PlainList = VX5PtrList<Probe>;
using TrackedIterator = VX5PtrListIterTypes::tracked_iterator<Probe>;

// An iterator that notes when its node clears it.
class LoggingIterator : public TrackedIterator
{
public:
    // Copying the base part registers this new object on the same node as the source, so the node
    // calls the override below when it goes.
    LoggingIterator(const TrackedIterator& it, std::vector<std::string>& log, std::string name)
        : TrackedIterator(it), m_log(log), m_name(std::move(name))
    {
    }
    // Invalidate is virtual and called by the node. The base call does the actual clearing, so an
    // override has to pass the call on.
    void Invalidate() override
    {
        m_log.push_back("cleared " + m_name);
        TrackedIterator::Invalidate();
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// The cast is unchecked: the iterator has to rest on a node of a tracked list of Probe. A null
// iterator or one on plain links may not be passed.
uint32_t TrackerCount(const VX5PtrListIterTypes::tracked_iterator_base& it)
{
    return static_cast<VX5PtrListLinkTypes::TrackedLink<Probe>*>(it.GetNode())->TrackerCount();
}

// Each pointer is followed, so the list may not hold a null element.
template <class List> std::vector<std::string> Names(const List& list)
{
    std::vector<std::string> names;
    for (Probe* p : list)
        names.push_back(p->name);
    return names;
}

class VX5PtrListTest : public testing::Test
{
protected:
    // Returns a raw pointer that the caller hands to a list. A list made with the default release
    // function deletes it.
    Probe* Make(const std::string& name) { return new Probe(log, name); }

    // A tracked list holding the elements a, b, c, d.
    void FillTracked(TrackedList& list)
    {
        for (const char* name : {"a", "b", "c", "d"})
            list.push_back(Make(name));
    }

    // Google Test makes a new fixture for each test, so the log starts empty every time.
    std::vector<std::string> log;
};

using Strings = std::vector<std::string>;
} // namespace

TEST_F(VX5PtrListTest, ShouldKeepElementsInOrderOfAppendingAndInsertion)
{
    PlainList list;
    EXPECT_TRUE(list.empty());
    const PlainList::iterator b = list.push_back(Make("b"));
    list.push_back(Make("d"));
    list.insert(list.begin(), Make("a"));
    // Insertion goes before the given position. A copy of b is advanced to d, so c lands between
    // them while b itself stays put.
    PlainList::iterator c = list.insert(++PlainList::iterator(b), Make("c"));
    EXPECT_EQ("c", c->name);
    EXPECT_EQ(4u, list.size());
    EXPECT_EQ((Strings{"a", "b", "c", "d"}), Names(list));
    EXPECT_EQ("a", list.front()->name);
    EXPECT_EQ("d", list.back()->name);

    Strings backwards;
    // The step back comes before the read because end() holds no element. From end() the loop
    // reads d, c, b, a and stops once it rests on begin().
    for (PlainList::iterator it = list.end(); it != list.begin();)
        backwards.push_back((*--it)->name);
    EXPECT_EQ((Strings{"d", "c", "b", "a"}), backwards);
}

TEST_F(VX5PtrListTest, EraseShouldDeleteTheElementAndAnswerTheNextPosition)
{
    TrackedList list;
    FillTracked(list);
    TrackedList::iterator it = ++list.begin();
    // The old position dies with its node, so the walk goes on from the returned one.
    it = list.erase(it);
    EXPECT_EQ("c", it->name);
    EXPECT_EQ(3u, list.size());
    EXPECT_EQ((Strings{"~b"}), log);
    EXPECT_EQ((Strings{"a", "c", "d"}), Names(list));
    EXPECT_EQ(list.end(), list.erase(--list.end()));
}

TEST_F(VX5PtrListTest, EraseOfARangeShouldStopBeforeItsEnd)
{
    TrackedList list;
    FillTracked(list);
    TrackedList::iterator last = --list.end();
    // The range runs from b up to but not including d. Two elements go, and the answer is the
    // untouched end of the range.
    EXPECT_EQ(last, list.erase(++list.begin(), last));
    EXPECT_EQ((Strings{"~b", "~c"}), log);
    EXPECT_EQ((Strings{"a", "d"}), Names(list));
    EXPECT_EQ(2u, list.size());
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.end(), list.begin());
}

TEST_F(VX5PtrListTest, ShouldRefuseToEraseTheEndOrAnInvalidTrackedIterator)
{
    TrackedList list;
    FillTracked(list);
    EXPECT_THROW(list.erase(list.end()), VX5Exception);
    EXPECT_THROW(list.erase(TrackedIterator()), VX5Exception);
    // Starts on d and steps onto the list's head. The iterator is then not null, yet it has no
    // element to erase, so it is refused just like a null one.
    TrackedIterator atEnd(--list.end());
    ++atEnd;
    EXPECT_THROW(list.erase(atEnd), VX5Exception);
    // The log below holds ~e, so the list takes charge of the new element even when the insertion
    // fails. A caller may not delete it after the exception.
    EXPECT_THROW(list.insert(TrackedList::iterator(), Make("e")), VX5Exception);
    EXPECT_EQ(4u, list.size());
    EXPECT_EQ((Strings{"~e"}), log);
}

TEST_F(VX5PtrListTest, DestroyingTheListShouldDeleteEveryElementInOrder)
{
    {
        TrackedList list;
        FillTracked(list);
    }
    EXPECT_EQ((Strings{"~a", "~b", "~c", "~d"}), log);
}

TEST_F(VX5PtrListTest, AListWithoutReleaseFunctionShouldOnlyReferToItsElements)
{
    // Declared outside the inner block so that the elements outlive the list. They are still alive
    // when the log is checked, and their own entries come only when the test ends.
    std::vector<std::unique_ptr<Probe>> owner;
    {
        // With a null release function neither erase nor the list's destructor deletes an element.
        PlainList list(nullptr);
        for (const char* name : {"x", "y"})
        {
            owner.emplace_back(Make(name));
            list.push_back(owner.back().get());
        }
        list.erase(list.begin());
        EXPECT_EQ(1u, list.size());
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(VX5PtrListTest, ANullElementShouldBeAcceptedAndIgnoredOnRelease)
{
    TrackedList list;
    TrackedIterator it(list.push_back(nullptr));
    EXPECT_TRUE(it.IsValid());
    // Get also gives null for a valid position whose element is null, so only IsValid tells the
    // two apart.
    EXPECT_EQ(nullptr, it.Get());
    list.erase(it);
    EXPECT_TRUE(list.empty());
}

TEST_F(VX5PtrListTest, ErasingTheTrackedNodeShouldClearOnlyItsIterators)
{
    TrackedList list;
    FillTracked(list);
    TrackedIterator onB(++list.begin());
    TrackedIterator alsoOnB(onB);
    // The neighbour is reached through a separate list iterator built from the node, so onB does
    // not move.
    TrackedIterator onC(++TrackedList::iterator(onB.GetNode()));
    EXPECT_EQ("b", onB->name);
    EXPECT_EQ(2u, TrackerCount(onB));

    list.erase(onB);
    EXPECT_TRUE(onB.IsNull());
    EXPECT_FALSE(onB.IsValid());
    EXPECT_EQ(nullptr, onB.Get());
    // Reading through the operator throws where Get just answers null.
    EXPECT_THROW(*onB, VX5Exception);
    EXPECT_FALSE(alsoOnB.IsValid());
    ASSERT_TRUE(onC.IsValid());
    EXPECT_EQ("c", onC->name);
    EXPECT_EQ(1u, TrackerCount(onC));
}

TEST_F(VX5PtrListTest, IteratorsShouldBeClearedLatestAttachedFirstBeforeTheElementDies)
{
    TrackedList list;
    FillTracked(list);
    TrackedIterator onA(list.begin());
    LoggingIterator first(onA, log, "first");
    LoggingIterator second(onA, log, "second");
    // Takes onA off the node, leaving the two logging iterators. They were attached as first, then
    // second, and are cleared in the reverse order.
    onA.Reset();
    list.erase(list.begin());
    EXPECT_EQ((Strings{"cleared second", "cleared first", "~a"}), log);
}

TEST_F(VX5PtrListTest, TheElementShouldSeeItsOwnIteratorClearedWhenItDies)
{
    VX5PtrList<SelfTracking, VX5PtrListLinkTypes::TrackedLink<SelfTracking>> list;
    SelfTracking* s = new SelfTracking(log, "s");
    // The element now holds an iterator registered on the very node that owns it.
    s->self = list.push_back(s);
    EXPECT_TRUE(s->self.IsValid());
    // The iterator passed in is a member of the element that dies during this call.
    list.erase(s->self);
    EXPECT_EQ((Strings{"s saw itself cleared", "~s"}), log);
}

TEST_F(VX5PtrListTest, AdvancingPastTheLastElementShouldRestOnTheHeadThenWrapAround)
{
    TrackedList list;
    FillTracked(list);
    TrackedIterator it(--list.end());
    EXPECT_EQ("d", it->name);
    ++it;
    EXPECT_FALSE(it.IsValid());
    // Resting on the head is a third state beside valid and null: nothing can be read, but the
    // iterator still has a node to advance from.
    EXPECT_FALSE(it.IsNull());
    EXPECT_TRUE(it == list.end());
    EXPECT_THROW(*it, VX5Exception);
    EXPECT_EQ(nullptr, it.Get());
    ++it;
    ASSERT_TRUE(it.IsValid());
    EXPECT_EQ("a", it->name);
}

TEST_F(VX5PtrListTest, AWalkShouldStayValidWhileOtherElementsAreErased)
{
    TrackedList list;
    FillTracked(list);
    Strings visited;
    // At b, both a and c are erased, so the next step goes from b straight to d. The step after
    // that rests on the head, where IsValid turns false and ends the loop.
    for (TrackedIterator it(list.begin()); it.IsValid(); ++it)
    {
        visited.push_back(it->name);
        // Erase everything behind the current element and the element after it.
        if (it->name == "b")
        {
            list.erase(list.begin());
            list.erase(++TrackedList::iterator(it.GetNode()));
        }
    }
    EXPECT_EQ((Strings{"a", "b", "d"}), visited);
    EXPECT_EQ((Strings{"b", "d"}), Names(list));
}

TEST_F(VX5PtrListTest, AssigningShouldMoveTheRegistrationAndKeepItSingle)
{
    TrackedList list;
    FillTracked(list);
    TrackedIterator onA(list.begin());
    TrackedIterator other(list.begin());
    EXPECT_EQ(2u, TrackerCount(onA));

    // Both are on the same node already, so the count stays at 2: the registration is neither lost
    // nor doubled.
    onA = other;
    EXPECT_EQ(2u, TrackerCount(onA));
    // Assigning an iterator to itself must not drop the node before it has been read from the
    // source.
    onA.AssignFrom(onA);
    EXPECT_EQ(2u, TrackerCount(onA));

    TrackedIterator onB(++list.begin());
    // Moves one registration from a to b: a's count falls from 2 to 1 and b's rises from 1 to 2.
    onA = onB;
    EXPECT_EQ("b", onA->name);
    EXPECT_EQ(1u, TrackerCount(other));
    EXPECT_EQ(2u, TrackerCount(onB));

    onA = TrackedIterator();
    EXPECT_TRUE(onA.IsNull());
    EXPECT_TRUE(onA.IsLone());
    EXPECT_EQ(1u, TrackerCount(onB));
}

TEST_F(VX5PtrListTest, DestroyingAnIteratorShouldUnregisterIt)
{
    TrackedList list;
    FillTracked(list);
    TrackedIterator kept(list.begin());
    {
        // The copy registers itself and its destructor takes it off again. Otherwise the node
        // would keep a pointer to a dead iterator.
        TrackedIterator temporary(kept);
        EXPECT_EQ(2u, TrackerCount(kept));
    }
    EXPECT_EQ(1u, TrackerCount(kept));
}

TEST_F(VX5PtrListTest, IteratorsOnThePlainLinksShouldNotBeRegistered)
{
    PlainList list;
    list.push_back(Make("a"));
    // Plain links keep no record of iterators, so nothing clears this one when its node goes.
    // TrackerCount cannot be used here, since its cast expects a tracked link.
    TrackedIterator it(list.begin());
    EXPECT_TRUE(it.IsValid());
    EXPECT_TRUE(it.IsLone());
    EXPECT_EQ("a", it->name);
    it.Reset();
}

TEST_F(VX5PtrListTest, AnIteratorLeftOnTheHeadShouldBeClearedWhenTheListDies)
{
    TrackedIterator it;
    {
        TrackedList list;
        FillTracked(list);
        // The head registers iterators as element nodes do, so the end of the list clears this one
        // too. Advancing it afterwards throws instead of following a dead node.
        it = TrackedIterator(list.end());
        EXPECT_FALSE(it.IsValid());
        EXPECT_FALSE(it.IsNull());
    }
    EXPECT_TRUE(it.IsNull());
    EXPECT_THROW(++it, VX5Exception);
}

TEST_F(VX5PtrListTest, FindIfShouldAnswerATrackedIteratorToTheFirstMatch)
{
    TrackedList list;
    FillTracked(list);
    list.push_back(Make("b"));
    TrackedIterator found = list.FindIf([](const Probe* p) { return p->name == "b"; });
    ASSERT_TRUE(found.IsValid());
    // The list is now a, b, c, d, b. The nodes are compared because the name alone would not tell
    // the second from the fifth.
    EXPECT_EQ(found.GetNode(), (++list.begin()).GetNode());
    // A count of 1 shows that the search left no registration of its own behind.
    EXPECT_EQ(1u, TrackerCount(found));
    EXPECT_TRUE(list.FindIf([](const Probe* p) { return p->name == "z"; }).IsNull());
}

TEST_F(VX5PtrListTest, AnIteratorOfABaseTypeShouldReachAndWalkTheDerivedElements)
{
    VX5PtrList<Derived, VX5PtrListLinkTypes::TrackedLink<Derived>> list;
    Derived* first = new Derived(log, "first");
    Derived* second = new Derived(log, "second");
    list.push_back(first);
    list.push_back(second);

    const VX5PtrListIterTypes::tracked_iterator<Derived> derived(list.begin());
    TrackedIterator fromPosition(list.begin());
    TrackedIterator fromIterator(derived);
    EXPECT_EQ(static_cast<Probe*>(first), fromPosition.Get());
    EXPECT_EQ(static_cast<Probe*>(first), fromIterator.Get());
    // Compared as untyped addresses, since otherwise the Derived pointer would be converted first
    // and the two would be equal. The difference shows that the pointer really was moved to the
    // Probe part.
    EXPECT_NE(static_cast<void*>(first), static_cast<void*>(fromIterator.Get()));

    // The next element has to be converted from Derived to Probe again, because the offset is not
    // stored in the node.
    ++fromIterator;
    EXPECT_EQ(static_cast<Probe*>(second), fromIterator.Get());
    ++fromPosition;
    EXPECT_EQ(static_cast<Probe*>(second), fromPosition.Get());

    // Only derived still rests on the first node. The other two have moved on to the second and
    // are cleared by the erase after this.
    list.erase(list.begin());
    EXPECT_FALSE(derived.IsValid());
    EXPECT_EQ("second", fromIterator->name);
    list.erase(list.begin());
    EXPECT_TRUE(fromIterator.IsNull());
    EXPECT_TRUE(fromPosition.IsNull());
}

TEST_F(VX5PtrListTest, AnIteratorConvertedTwiceShouldReadButNotAdvance)
{
    struct Base
    {
        virtual ~Base() = default;
    };
    struct Middle : Base
    {
    };
    struct Leaf : Padding, Middle
    {
    };
    VX5PtrList<Leaf, VX5PtrListLinkTypes::TrackedLink<Leaf>> list;
    Leaf* leaf = new Leaf;
    list.push_back(leaf);
    const VX5PtrListIterTypes::tracked_iterator<Middle> middle(list.begin());
    // Goes from Leaf to Middle and then from Middle to Base. The element reads correctly, but
    // advancing is refused, while the registration on the node still works, as clear() shows.
    VX5PtrListIterTypes::tracked_iterator<Base> base(middle);
    EXPECT_EQ(static_cast<Base*>(leaf), base.Get());
    EXPECT_THROW(++base, VX5Exception);
    list.clear();
    EXPECT_TRUE(base.IsNull());
}

TEST_F(VX5PtrListTest, ANullIteratorShouldNeitherReadNorAdvance)
{
    TrackedIterator it;
    EXPECT_TRUE(it.IsNull());
    EXPECT_FALSE(it.IsValid());
    EXPECT_EQ(nullptr, it.Get());
    EXPECT_THROW(*it, VX5Exception);
    EXPECT_THROW(++it, VX5Exception);
    EXPECT_TRUE(it == TrackedIterator());
}

namespace
{
// What a tracked iterator's node says of it: the element of an element node, else null.
Probe* ElementOfNode(const TrackedIterator& it)
{
    const VX5PtrListIterTypes::tracked_iterator_base& base = it;
    // The node is cast only once it is known to carry an element. A null iterator has no node and
    // the head has no element, so both give null.
    return base.IsValid() ? static_cast<VX5PtrListLinkTypes::Link<Probe>*>(base.GetNode())->GetElement() : nullptr;
}
} // namespace

// The iterator answers from the element it holds, without asking its node; over a seeded run of
// appends, erases, advances past the end, copies and resets, its answers stay the node's.
TEST_F(VX5PtrListTest, TheHeldElementShouldAlwaysAnswerAsTheNodeDoes)
{
    TrackedList list;
    FillTracked(list);
    // The vector never grows during the run, so the reference taken at each step stays good. With
    // six iterators, several often share a node.
    std::vector<TrackedIterator> iterators(6);
    uint32_t seed = 12345u;
    const auto draw = [&seed](uint32_t n)
    {
        // Unsigned overflow wraps, so the fixed seed gives the same run everywhere and a failing
        // step can be repeated. The first draw makes the seed 3554416254; shifted it is 54236, and
        // 54236 % 6 is 2, so the run starts with iterators[2].
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    uint32_t made = 0;
    for (int step = 0; step < 2000; ++step)
    {
        TrackedIterator& it = iterators[draw(static_cast<uint32_t>(iterators.size()))];
        switch (draw(6))
        {
        case 0:
            list.push_back(Make("e" + std::to_string(made++)));
            break;
        case 1:
            if (it.IsValid())
                list.erase(it);
            break;
        case 2:
            // Only null is kept from advancing. An iterator on the head may step, and wraps around
            // to the first element.
            if (!it.IsNull())
                ++it;
            break;
        case 3:
            it = iterators[draw(static_cast<uint32_t>(iterators.size()))];
            break;
        case 4:
            // In an empty list the second draw is skipped by the short circuit, and end() is
            // taken.
            it = TrackedIterator(list.size() > 0 && draw(2) == 0 ? list.begin() : list.end());
            break;
        default:
            it.Reset();
            break;
        }
        // All six are checked after each step, because one erase can clear several iterators at
        // once.
        for (const TrackedIterator& each : iterators)
        {
            const VX5PtrListIterTypes::tracked_iterator_base& base = each;
            ASSERT_EQ(ElementOfNode(each), each.Get()) << "step " << step;
            ASSERT_EQ(base.IsValid(), each.IsValid()) << "step " << step;
        }
    }
}
