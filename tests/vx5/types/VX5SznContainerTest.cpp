// Tests of the container and map adapters: element layouts, loading back, parameters and map errors.
#include "vx5/types/VX5Serialize.h"

#include "support/ScopedEngineMessages.h"
#include "support/XMLTreeCompare.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// A value that writes an attribute of its own.
struct Tagged
{
    // DoSave below writes this text under the fixed attribute name 'name', which is what lets a
    // map keyed by an attribute of that name clash with it.
    std::wstring name;
};

// Runs the action and returns the message of the VX5Exception it throws. An action that finishes
// normally gives the marker text instead, so a comparison with an expected message fails readably.
// An exception of another type passes through and fails the test.
std::wstring ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& e)
    {
        return e.GetMessage();
    }
    return L"(no error)";
}

// The adapter type is deduced from the container, so the same helper serves vectors, lists and
// sets. The name goes to the element of each item, not to a wrapper around them.
template <class C> void SaveItems(C& container, const std::wstring& name, VX5XMLTree& element)
{
    VX5SznContainer adapter(container);
    VX5Serializer<decltype(adapter)>().Bind(adapter)->SaveChild(name, element);
}

// The loaded items end up in the caller's container, because the adapter works on the object it
// was built from. It is a local here, so nothing may hold on to it after the call.
template <class C> void LoadItems(C& container, const std::wstring& name, const VX5XMLTree& element)
{
    VX5SznContainer adapter(container);
    VX5Serializer<decltype(adapter)>().Bind(adapter)->LoadChildren(name, element);
}

class VX5SznContainerTest : public testing::Test
{
protected:
    // gtest builds a new fixture for each test, so this message text is in place before the body
    // runs and the object is destroyed after it.
    ScopedEngineMessages m_messages{"%%NAME=UnexpectedEndOfParams\n%%STRING=out of parameters\n"};
};
} // namespace

// A specialization has to stand in a namespace that encloses its template, hence outside the
// unnamed one. It must also come before the first use that would instantiate the general template
// for Tagged, which is the clashing map at the end of the tests.
template <> class VX5BoundSerializer<Tagged> : public VX5BoundSerializerBase<Tagged>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    // Saves an attribute and no child content, the smallest value that can collide with the key
    // attribute of a map.
    void DoSave(VX5XMLTree& element) override
    {
        VX5Serializer<std::wstring>().Bind(Object().name)->SaveAttribute(L"name", element);
    }
};

TEST_F(VX5SznContainerTest, ShouldSaveOneSiblingPerItemAndRefillFromThem)
{
    std::vector<float> weights{1.0f, 0.5f, 2.0f};
    // The child that is already there shows that saving appends: it must stay first, with the
    // three weights after it in container order.
    VX5XMLTree element(L"e", new VX5XMLTree(L"before"));
    SaveItems(weights, L"weight", element);
    const VX5XMLTree expected(
        L"e", new VX5XMLTree(L"before"), new VX5XMLTree(L"weight", new VX5XMLFloat(1.0f)),
        new VX5XMLTree(L"weight", new VX5XMLFloat(0.5f)), new VX5XMLTree(L"weight", new VX5XMLFloat(2.0f)));
    EXPECT_TRUE(SameTree(expected, element));

    // Five old items against three saved ones: loading has to empty the vector first, or some of
    // the nines would remain. The 'before' child has another name and is passed over.
    std::vector<float> loaded{9, 9, 9, 9, 9};
    LoadItems(loaded, L"weight", element);
    EXPECT_EQ(weights, loaded);

    // The blank inside the second name must not split it, since each item has an element to
    // itself.
    std::list<std::wstring> names{L"a", L"b c"};
    VX5XMLTree listElement(L"e");
    SaveItems(names, L"name", listElement);
    std::list<std::wstring> namesBack;
    LoadItems(namesBack, L"name", listElement);
    EXPECT_EQ(names, namesBack);
}

TEST_F(VX5SznContainerTest, ShouldWriteNothingForAnEmptyContainerAndLoadItEmpty)
{
    std::vector<int32_t> empty;
    VX5XMLTree element(L"e");
    SaveItems(empty, L"n", element);
    EXPECT_TRUE(element.IsEmpty());
    // An element with no matching child is not an error when loading; it means an empty container,
    // so the 1 and 2 must go.
    std::vector<int32_t> loaded{1, 2};
    LoadItems(loaded, L"n", element);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(VX5SznContainerTest, ShouldInsertLoadedItemsIntoASetOnce)
{
    // The texts are out of order and 3 occurs twice, so the set has to drop the repeat silently
    // and end as 1 and 3. The 7 it held before is removed by the load.
    const VX5XMLTree element(L"e", new VX5XMLTree(L"n", new VX5XMLInt(3)),
                             new VX5XMLTree(L"n", new VX5XMLInt(1)), new VX5XMLTree(L"n", new VX5XMLInt(3)));
    std::set<int32_t> loaded{7};
    LoadItems(loaded, L"n", element);
    EXPECT_EQ((std::set<int32_t>{1, 3}), loaded);

    // Saving follows the iteration order of the set, so 1 comes before 3 although the source
    // element had 3 first.
    VX5XMLTree saved(L"e");
    SaveItems(loaded, L"n", saved);
    EXPECT_TRUE(SameTree(
        VX5XMLTree(L"e", new VX5XMLTree(L"n", new VX5XMLInt(1)), new VX5XMLTree(L"n", new VX5XMLInt(3))),
        saved));
}

TEST_F(VX5SznContainerTest, ShouldHaveNoTextForm)
{
    std::vector<int32_t> numbers{1};
    VX5SznContainer adapter(numbers);
    VX5XMLTree element(L"e");
    // A container is saved as one child element per item. The two forms that would put it into a
    // single attribute or directly into an element throw instead.
    EXPECT_EQ(
        L"Could not serialize",
        ErrorOf([&] { VX5Serializer<decltype(adapter)>().Bind(adapter)->SaveAttribute(L"a", element); }));
    EXPECT_EQ(L"Could not serialize",
              ErrorOf([&] { VX5Serializer<decltype(adapter)>().Bind(adapter)->SaveTo(element); }));
}

TEST_F(VX5SznContainerTest, ShouldTakeEveryRemainingPositionalParameter)
{
    SerializerKeyList list(L"1 2 3");
    std::vector<int32_t> first{0};
    std::vector<int32_t> second{5};
    VX5SznContainer firstAdapter(first);
    VX5SznContainer secondAdapter(second);
    // The first adapter reads until the list is used up, so the second finds no word left. That is
    // no error: it adds nothing and its 5 stays.
    VX5Serializer<decltype(firstAdapter)>().Bind(firstAdapter)->ReadNextParam(list);
    VX5Serializer<decltype(secondAdapter)>().Bind(secondAdapter)->ReadNextParam(list);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3}), first) << "the container is not emptied first";
    EXPECT_EQ((std::vector<int32_t>{5}), second);

    std::wstring line;
    // A blank goes before each item, the first one included, so the text can be added straight to
    // a command line.
    VX5Serializer<decltype(firstAdapter)>().Bind(firstAdapter)->AppendParam(line);
    EXPECT_EQ(L" 0 1 2 3", line);
}

TEST_F(VX5SznContainerTest, ShouldStopAtATrailingIncompleteItemAndLeaveItsWords)
{
    SerializerKeyList list(L"1 2 3 4 5");
    std::vector<VX5Vector> points;
    VX5SznContainer adapter(points);
    VX5Serializer<decltype(adapter)>().Bind(adapter)->ReadNextParam(list);
    // Each point needs two words, so five words make (1, 2) and (3, 4). The third point gets its x
    // from '5' but finds no y, so it is dropped and the cursor goes back to the '5'.
    EXPECT_EQ((std::vector<VX5Vector>{{1, 2}, {3, 4}}), points);
    ASSERT_FALSE(list.AtEnd());
    EXPECT_EQ(L"5", list.Current());
}

TEST_F(VX5SznContainerTest, ShouldCollectEveryOccurrenceOfANamedItem)
{
    SerializerKeyList list(L"-tag a first -tag b second");
    std::vector<std::wstring> tags;
    VX5SznContainer adapter(tags);
    // Named reading searches the whole list, so it finds the second '-tag' beyond the positional
    // word 'first'. Each match uses up the name and the word after it.
    VX5Serializer<decltype(adapter)>().Bind(adapter)->ReadNamedParam(L"-tag", list);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b"}), tags);
    // The positional cursor stays where it was, past what the named reads consumed.
    std::wstring word;
    VX5Serializer<std::wstring>().Bind(word)->ReadNextParam(list);
    EXPECT_EQ(L"first", word);

    std::wstring line;
    // The name is repeated before each item, which is the same form that ReadNamedParam collects
    // from.
    VX5Serializer<decltype(adapter)>().Bind(adapter)->AppendNamedParam(L"-tag", line);
    EXPECT_EQ(L" -tag a -tag b", line);

    // Flags repeat as often as they are true; an absent one ends the collection.
    SerializerKeyList flags(L"-v x -v");
    // A vector<bool> gives out proxy objects and not bool references, so the adapter cannot rely
    // on binding an item serializer to an element in place. The two '-v' flags give two true
    // items, and the 'x' between them is not one.
    std::vector<bool> seen;
    VX5SznContainer flagAdapter(seen);
    VX5Serializer<decltype(flagAdapter)>().Bind(flagAdapter)->ReadNamedParam(L"-v", flags);
    EXPECT_EQ((std::vector<bool>{true, true}), seen);
}

TEST_F(VX5SznContainerTest, ShouldStopWhenAnItemTakesNothingInsteadOfRepeatingItsDefault)
{
    // An item serializer with a default would otherwise be defaulted for ever.
    VX5Serializer<int32_t> item;
    // With this default, an item read that finds nothing still succeeds and yields 4. The
    // container therefore has to look at whether words were used, not at whether the read
    // succeeded.
    item.SetDefault(4);
    std::vector<int32_t> numbers;
    VX5SznContainer adapter(numbers);
    VX5Serializer<decltype(adapter)> serializer(item);
    SerializerKeyList list(L"1 -n 2");
    // Takes '-n 2' and then finds no further '-n', so the collection ends with 2 alone and no 4
    // after it.
    serializer.Bind(adapter)->ReadNamedParam(L"-n", list);
    EXPECT_EQ((std::vector<int32_t>{2}), numbers);
    // Only the '1' is left, because the named read used up the '2'. It is added behind the item
    // already there.
    serializer.Bind(adapter)->ReadNextParam(list);
    EXPECT_EQ((std::vector<int32_t>{2, 1}), numbers);
}

TEST(VX5SznMap, ShouldSaveOneKeyedChildPerEntryInKeyOrder)
{
    // Listed with b first on purpose: std::map iterates in key order, so the element for a must
    // come out first.
    std::map<std::wstring, float> map{{L"b", 2.0f}, {L"a", 1.5f}};
    VX5SznMap adapter(map, L"name");
    VX5XMLTree element(L"e");
    VX5Serializer<decltype(adapter)>().Bind(adapter)->SaveChild(L"item", element);
    const VX5XMLTree expected(
        L"e",
        new VX5XMLTree(L"item", new VX5XMLAttribute(L"name", new VX5XMLCData(L"a")), new VX5XMLFloat(1.5f)),
        new VX5XMLTree(L"item", new VX5XMLAttribute(L"name", new VX5XMLCData(L"b")), new VX5XMLFloat(2.0f)));
    EXPECT_TRUE(SameTree(expected, element));
    EXPECT_EQ("<e><item name='a'>1.5</item><item name='b'>2</item></e>", XMLMarkup(element));

    // The 'old' entry must be gone after loading, so the map is emptied before the first child is
    // read.
    std::map<std::wstring, float> loaded{{L"old", 1.0f}};
    VX5SznMap loadAdapter(loaded, L"name");
    VX5Serializer<decltype(loadAdapter)>().Bind(loadAdapter)->LoadChildren(L"item", element);
    EXPECT_EQ(map, loaded);
}

TEST(VX5SznMap, ShouldReadNumericKeysFromTheirTexts)
{
    // The keys are written as attribute texts and have to be read back as int32_t, sign included.
    std::map<int32_t, std::wstring> map{{-1, L"minus"}, {10, L"ten"}};
    VX5SznMap adapter(map, L"key");
    VX5XMLTree element(L"e");
    VX5Serializer<decltype(adapter)>().Bind(adapter)->SaveChild(L"entry", element);
    std::map<int32_t, std::wstring> loaded;
    VX5SznMap loadAdapter(loaded, L"key");
    VX5Serializer<decltype(loadAdapter)>().Bind(loadAdapter)->LoadChildren(L"entry", element);
    EXPECT_EQ(map, loaded);
}

TEST(VX5SznMap, ShouldRefuseMissingAndDuplicateKeysAndAValueUsingTheKeyAttribute)
{
    std::map<int32_t, std::wstring> loaded;
    VX5SznMap adapter(loaded, L"key");
    const VX5XMLTree missing(L"e",
                             new VX5XMLTree(L"entry", new VX5XMLAttribute(L"key", new VX5XMLCData(L"1"))),
                             new VX5XMLTree(L"entry", new VX5XMLCData(L"no key")));
    EXPECT_EQ(
        L"Key named 'entry' was expected to have an attribute named 'key'.",
        ErrorOf([&] { VX5Serializer<decltype(adapter)>().Bind(adapter)->LoadChildren(L"entry", missing); }));
    // The first entry has a key and no content, which is accepted as an entry. Only the second one
    // throws, and the map is not rolled back.
    EXPECT_EQ(1u, loaded.size()) << "entries loaded before the error stay";

    // Two texts that read to the same key.
    const VX5XMLTree duplicate(L"e",
                               new VX5XMLTree(L"entry", new VX5XMLAttribute(L"key", new VX5XMLCData(L"1"))),
                               new VX5XMLTree(L"entry", new VX5XMLAttribute(L"key", new VX5XMLCData(L"01"))));
    // Both texts read as 1, so the check is on the converted key, while the message quotes the
    // text as written. The map still held key 1 from the load before; since the error names '01'
    // and not '1', loading emptied it first.
    EXPECT_EQ(
        L"Key named 'entry' with attribute key='01' is a duplicate!",
        ErrorOf([&]
                { VX5Serializer<decltype(adapter)>().Bind(adapter)->LoadChildren(L"entry", duplicate); }));

    // The key would be stored in the attribute 'name', which Tagged already writes for itself.
    std::map<int32_t, Tagged> clashing{{1, Tagged{L"x"}}};
    VX5SznMap clashAdapter(clashing, L"name");
    VX5XMLTree element(L"e");
    EXPECT_EQ(
        L"Attempted to set attribute for key named 'name' but the type being serialized already used an "
        L"attribute with the same name!",
        ErrorOf([&]
                { VX5Serializer<decltype(clashAdapter)>().Bind(clashAdapter)->SaveChild(L"t", element); }));
    // The failed entry must not leave a half-built child behind in the element.
    EXPECT_TRUE(element.IsEmpty());

    std::wstring line;
    EXPECT_EQ(L"Could not serialize",
              ErrorOf([&] { VX5Serializer<decltype(adapter)>().Bind(adapter)->AppendParam(line); }));
}
