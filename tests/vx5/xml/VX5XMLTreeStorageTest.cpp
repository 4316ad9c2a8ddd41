// Tests of where a tree read from a document keeps its names, keys and texts (the node arena),
// and of editing such a tree by hand afterwards.
#include "vx5/xml/VX5XMLTree.h"

#include "support/XMLTreeCompare.h"

#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"
#include "vx5/xml/VX5XMLNodeArena.h"
#include "vx5/xml/VX5XMLTextParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace
{
// Reads small trees from text or Fast Infoset and checks where their names, keys and values are
// kept, mostly by comparing addresses, since equal content alone would not prove sharing. Values
// read are lent from the tree's node arena, and an edit turns the edited one into an owned text.
// Other tests attach heap nodes, copies and separately read trees to arena nodes and then free
// everything, relying on a sanitizer to notice a leak or a wrong delete. Copies are examined after
// their source tree is gone, so they may not point into its arena.
const VX5XMLTree& Child(const VX5XMLTree& element, size_t index)
{
    // Indentation counts as a child too, so index is a position among texts and elements alike. It
    // must be in range and name an element, because the result is dereferenced at once.
    auto position = element.GetChildren().begin();
    std::advance(position, static_cast<std::ptrdiff_t>(index));
    return *(*position)->AsTree();
}

const VX5XMLCData& TextOf(const VX5XMLTree& element)
{
    // Expects the first child to exist and to be character data.
    return *element.GetChildren().front()->AsCData();
}

TEST(VX5XMLTreeStorage, ElementsReadShouldShareOneCopyOfEachNameAndKey)
{
    const VX5XMLTree tree(std::string_view("<r><item key='1'>a</item><item key='2'>b</item></r>"), false);
    const VX5XMLTree& first = Child(tree, 0);
    const VX5XMLTree& second = Child(tree, 1);
    EXPECT_EQ(L"item", first.GetName());
    // One address for both names means that the second item took over the string stored for the
    // first.
    EXPECT_EQ(&first.GetName(), &second.GetName());
    // The key has a type of its own that converts to the string it refers to. The conversion must
    // hand out the stored string itself, as the address comparison below would fail on
    // temporaries.
    const std::wstring& firstKey = first.GetAttributes().begin()->first;
    const std::wstring& secondKey = second.GetAttributes().begin()->first;
    EXPECT_EQ(L"key", firstKey);
    EXPECT_EQ(&firstKey, &secondKey);
}

TEST(VX5XMLTreeStorage, TextReadShouldBeLentFromTheArenaAndHandBuiltTextOwned)
{
    const VX5XMLTree tree(std::string_view("<r><a>some text</a></r>"), false);
    const VX5XMLCData& read = TextOf(Child(tree, 0));
    EXPECT_TRUE(read.text.IsLent());
    EXPECT_EQ(L"some text", read.text);
    // A text that cannot be lent as a std::wstring is handed out as a copy.
    EXPECT_TRUE(read.GetText().Owns());
    EXPECT_EQ(L"some text", *read.GetText());

    const VX5XMLCData built(L"some text");
    EXPECT_FALSE(built.text.IsLent());
    // A hand-built text already lies in a std::wstring, so GetText can point to it without making
    // a copy.
    EXPECT_FALSE(built.GetText().Owns());
    // Comparison goes by content, whichever way the two texts are stored.
    EXPECT_TRUE(read.Equals(built));
}

TEST(VX5XMLTreeStorage, ElementsEditedByHandAfterReadingShouldKeepTheirEditsAndFreeCleanly)
{
    VX5XMLTree tree(std::string_view("<r><a k='v'>text</a><b/></r>"), false);
    VX5XMLTree& a = const_cast<VX5XMLTree&>(Child(tree, 0));
    a.SetName(std::wstring(L"renamed element"));
    a.SetAttribute(L"k", new VX5XMLCData(L"replaced by hand"));
    // Attributes are kept sorted by name, so this one is written before k although it was set
    // later.
    a.SetAttribute(std::wstring(L"a longer key"), new VX5XMLIntList(std::vector<int32_t>{1, 2, 3}));
    a.AddChild(new VX5XMLTree(L"hand-built child", new VX5XMLCData(L"with a text of its own"), nullptr));
    // The added tree has an arena of its own, which has to be freed along with this branch of the
    // outer tree.
    a.AddChild(new VX5XMLTree(std::string_view("<read-below>more text</read-below>"), false));
    // Replaces a lent text: the new characters are kept by the node itself and not by the arena.
    const_cast<VX5XMLCData&>(TextOf(a)).text = L"assigned by hand, longer than before";
    EXPECT_EQ(
        "<r><renamed element a longer key='1 2 3' k='replaced by hand'>assigned by hand, longer than "
        "before<hand-built child>with a text of its own</hand-built child><read-below>more text</read-below>"
        "</renamed element><b/></r>",
        XMLMarkup(tree));
    // The sanitizer's leak check stands guard over what Clear frees.
    tree.Clear();
    EXPECT_TRUE(tree.GetChildren().empty());
    // Clear empties the element but leaves its name.
    EXPECT_EQ(L"r", tree.GetName());
}

TEST(VX5XMLTreeStorage, TextEditedInPlaceShouldBecomeOwnedAndKeepItsContent)
{
    VX5XMLTree tree(std::string_view("<r>lent text</r>"), false);
    VX5XMLCData& data = const_cast<VX5XMLCData&>(TextOf(tree));
    // Edit first copies the lent characters into a string owned by this text, then answers a
    // reference to it. The reference stays tied to the text, so what is appended through it shows
    // in data.text.
    std::wstring& editable = data.text.Edit();
    EXPECT_FALSE(data.text.IsLent());
    EXPECT_EQ(L"lent text", editable);
    editable += L", changed in place";
    EXPECT_EQ(L"lent text, changed in place", data.text);
    EXPECT_EQ(&editable, data.text.GetOwned());
}

// Each way a node of a read tree can come to keep memory outside the arena; the sanitizer's leak
// check sees whether freeing the tree gives that memory back.
struct HandEdit
{
    // Becomes part of the test's name, so it may contain only letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas given here cannot capture anything.
    void (*apply)(VX5XMLTree& inner);
};

class VX5XMLTreeStorageEdit : public testing::TestWithParam<HandEdit>
{
};

TEST_P(VX5XMLTreeStorageEdit, ReadTreeEditedByHandShouldFreeWhatTheEditAdded)
{
    auto tree = std::make_unique<VX5XMLTree>(std::string_view("<r><o><i k='v'>text</i></o></r>"), false);
    // The i element lies two levels down, so the edit happens on a node that the caller does not
    // reach directly from the root.
    VX5XMLTree& inner = *tree->FindChild(L"i", true);
    GetParam().apply(inner);
    // Memory is given back by two routes, first Clear and then the destructor. The child added in
    // between makes sure that the cleared tree can still take and free heap nodes.
    tree->Clear();
    EXPECT_TRUE(tree->GetChildren().empty());
    tree->AddChild(new VX5XMLCData(L"a child added by hand after clearing"));
    tree.reset();
}

// The assigned texts are longer than a std::wstring usually holds inside itself, so they need heap
// memory. A short text might fit inside the string object and leave nothing for a leak check to
// find.
INSTANTIATE_TEST_SUITE_P(
    Edits, VX5XMLTreeStorageEdit,
    testing::Values(
        HandEdit{
            "TextAssigned", [](VX5XMLTree& i)
            { i.GetChildren().front()->AsCData()->text = L"a text longer than the room of a short string"; }},
        HandEdit{"TextEdited", [](VX5XMLTree& i)
                 { i.GetChildren().front()->AsCData()->text.Edit() += L", grown well past the short room"; }},
        HandEdit{"AttributeValueAssigned", [](VX5XMLTree& i)
                 { i.GetAttribute(L"k")->AsCData()->text = L"an attribute value longer than short"; }},
        HandEdit{"HeapChildAdded",
                 [](VX5XMLTree& i) { i.AddChild(new VX5XMLCData(L"a child text that is long enough")); }},
        HandEdit{"ListAttributeSet", [](VX5XMLTree& i)
                 { i.SetAttribute(L"list", new VX5XMLIntList(std::vector<int32_t>(40, 7))); }},
        HandEdit{"ContentReadIntoIt",
                 [](VX5XMLTree& i) { i.ReadWideText(L"<inner-document>with some text</inner-document>"); }},
        HandEdit{"AssignedACopy",
                 [](VX5XMLTree& i)
                 {
                     // This source ends with the lambda while inner lives on, so Assign must copy
                     // its name, key and texts and may not borrow from its arena.
                     const VX5XMLTree other(std::string_view("<other long-key='long value'>text</other>"),
                                            false);
                     i.Assign(other);
                 }},
        HandEdit{"ReadTreeAddedBelow",
                 [](VX5XMLTree& i) {
                     i.AddChild(new VX5XMLTree(
                         std::string_view("<separately-read>its text</separately-read>"), false));
                 }}),
    [](const testing::TestParamInfo<HandEdit>& info) { return std::string(info.param.name); });

TEST(VX5XMLTreeStorage, TreeReadOrCopiedShouldLieWhollyInItsArena)
{
    // Whitespace, an entity and several attributes are included, so the check covers texts that
    // the reader has to assemble as well as plain ones.
    VX5XMLTree read(std::string_view("<r v='3'>\n\t<u id='1' type='archer'><name>Sir &amp; x</name></u>\n</r>"),
                    false);
    EXPECT_TRUE(read.GetNodeArena().HoldsOnlyItsOwn());
    VX5XMLTree assigned;
    assigned.Assign(read);
    EXPECT_TRUE(assigned.GetNodeArena().HoldsOnlyItsOwn());
    // One heap node is enough to change the answer, as the tree can no longer be freed by dropping
    // the arena alone.
    read.AddChild(new VX5XMLCData(L"by hand"));
    EXPECT_FALSE(read.GetNodeArena().HoldsOnlyItsOwn());
}

// The arena's mark shares its word with the parent link: neither may leak into the other.
TEST(VX5XMLTreeStorage, ParentLinksShouldKeepTheArenaMarkApart)
{
    VX5XMLTree tree(std::string_view("<r k='v'><a>text</a></r>"), false);
    VX5XMLTree& a = const_cast<VX5XMLTree&>(Child(tree, 0));
    VX5XMLCData& text = const_cast<VX5XMLCData&>(TextOf(a));
    EXPECT_TRUE(a.IsInNodeArena());
    EXPECT_TRUE(text.IsInNodeArena());
    // Attribute values are nodes as well and carry the same mark.
    EXPECT_TRUE(tree.GetAttribute(L"k")->IsInNodeArena());
    EXPECT_EQ(&tree, a.GetParent());
    EXPECT_EQ(&a, text.GetParent());

    auto* byHand = new VX5XMLCData(L"by hand");
    a.AddChild(byHand);
    EXPECT_FALSE(byHand->IsInNodeArena());
    EXPECT_EQ(&a, byHand->GetParent());

    // Runs for one marked and one unmarked node, and writes both null and a real parent, since
    // either write could disturb the mark. SetParent changes just the link and the node stays in
    // the child list of a, so the link is put back before the tree is freed.
    for (VX5XMLElement* node : {static_cast<VX5XMLElement*>(&text), static_cast<VX5XMLElement*>(byHand)})
    {
        const bool inArena = node->IsInNodeArena();
        node->SetParent(nullptr);
        EXPECT_EQ(nullptr, node->GetParent());
        EXPECT_EQ(inArena, node->IsInNodeArena());
        node->SetParent(&a);
        EXPECT_EQ(&a, node->GetParent());
        EXPECT_EQ(inArena, node->IsInNodeArena());
    }
    // Freeing the tree deletes the hand-built node from the heap and leaves the others to the arena;
    // the sanitizer sees a wrong answer either way.
}

TEST(VX5XMLTreeStorage, CopiesOfAReadTreeShouldNotDependOnItsArena)
{
    auto read = std::make_unique<VX5XMLTree>(std::string_view("<r x='1'><a>t</a></r>"), false);
    std::unique_ptr<VX5XMLTree> clone(read->Clone());
    VX5XMLTree assigned;
    assigned.Assign(*read);
    // Copying a lent text has to produce an owned one, because the arena behind the original
    // disappears with the reset below.
    const VX5XMLCDataText copied(TextOf(Child(*read, 0)).text);
    read.reset();
    EXPECT_EQ("<r x='1'><a>t</a></r>", XMLMarkup(*clone));
    EXPECT_EQ("<r x='1'><a>t</a></r>", XMLMarkup(assigned));
    EXPECT_FALSE(copied.IsLent());
    EXPECT_EQ(L"t", copied);
}

TEST(VX5XMLTreeStorage, ReadTreeShouldStillFindChildrenByNameAndId)
{
    const VX5XMLTree tree(std::string_view("<r><a id='first'/><b><a id='second'/></b></r>"), false);
    // The element with the id "second" lies inside b, so it is found when the search goes deep and
    // not among the direct children of r.
    EXPECT_EQ(&Child(Child(tree, 1), 0), tree.FindChildByAttribute(L"second", true));
    EXPECT_EQ(nullptr, tree.FindChildByAttribute(L"second", false));
    EXPECT_EQ(&Child(tree, 0), tree.FindChild(L"a", true));
    // A missing attribute is answered with null, which the conditional turns into &tree for the
    // comparison.
    EXPECT_NE(nullptr, tree.GetAttribute(L"missing") == nullptr ? &tree : nullptr);
}

// The attribute names of element, in the order kept, by their first characters, after three more
// were set by hand.
std::wstring OrderAfterSetting(VX5XMLTree& element)
{
    // Set in the reverse of the expected order, so the element has to sort them in and cannot just
    // append. The value 0x10000 needs a wchar_t of more than 16 bits.
    element.SetAttribute(std::wstring(1, static_cast<wchar_t>(0x10000)), new VX5XMLCData(L"3"));
    element.SetAttribute(L"\uFFFD", new VX5XMLCData(L"2"));
    element.SetAttribute(L"b", new VX5XMLCData(L"1"));
    std::wstring order;
    for (const auto& [name, value] : element.GetAttributes())
        order += name.GetText().front();
    return order;
}

TEST(VX5XMLTreeStorage, AttributesShouldBeKeptInTheCodeUnitOrderOfTheirNames)
{
    // By wchar_t code unit: U+FFFD sorts below U+10000 (by UTF-16 code unit it would sort
    // above), capitals below small letters.
    const std::wstring expected{L'B', L'b', L'\uFFFD', static_cast<wchar_t>(0x10000)};
    // The same rule is checked on a root that was read, on an element inside it and on a tree
    // built by hand, as these come to their attributes in different ways. The code units rise as
    // 0x42, 0x62, 0xFFFD, 0x10000.
    VX5XMLTree read(std::string_view("<r B='x'><e B='x'/></r>"), false);
    VX5XMLTree built(L"r", new VX5XMLAttribute(L"B", new VX5XMLCData(L"x")), nullptr);
    EXPECT_EQ(expected, OrderAfterSetting(read));
    EXPECT_EQ(expected, OrderAfterSetting(const_cast<VX5XMLTree&>(Child(read, 0))));
    EXPECT_EQ(expected, OrderAfterSetting(built));
}
TEST(VX5XMLTreeStorage, ElementOfTheKeepersArenaShouldShareTheNameAndKeyItIsGiven)
{
    VX5XMLTree root(L"r");
    VX5XMLNodeArena& arena = root.GetNodeArena();
    // The element is created inside the arena and must be told which arena it belongs to, so that
    // it can later recognise strings from the same one.
    auto* element = arena.Make<VX5XMLTree>(arena);
    root.AddChild(element);
    // Intern answers the one stored string for a text, and asking again for the same text gives
    // the same address.
    const std::wstring& name = arena.Intern(L"item");
    const std::wstring& key = arena.Intern(L"key");
    // The element belongs to the arena that keeps the string, so it can refer to it without
    // copying.
    element->SetName(arena, name);
    element->SetAttribute(arena, key, new VX5XMLCData(L"1"));
    EXPECT_EQ(&name, &element->GetName());
    EXPECT_EQ(&key, &element->GetAttributes().begin()->first.GetText());
    // The same key again replaces the value and keeps the one entry.
    element->SetAttribute(arena, key, new VX5XMLCData(L"2"));
    // Setting a key that is already there must not add a second entry. The markup below confirms
    // that the value is now 2.
    ASSERT_EQ(1u, element->GetAttributes().size());
    EXPECT_EQ("<r><item key='2'/></r>", XMLMarkup(root));
}

TEST(VX5XMLTreeStorage, ElementOfAnotherArenaShouldTakeTheTextOfTheNameAndKeyItIsGiven)
{
    VX5XMLTree keeperOwner;
    VX5XMLNodeArena& keeper = keeperOwner.GetNodeArena();
    const std::wstring& name = keeper.Intern(L"item");
    const std::wstring& key = keeper.Intern(L"key");

    // Made by hand: it owns copies.
    VX5XMLTree byHand;
    // The keeper is passed along with the string so that the element can compare it with its own
    // arena. This element lies in no arena, so it cannot rely on the keeper's lifetime and copies
    // the text.
    byHand.SetName(keeper, name);
    byHand.SetAttribute(keeper, key, new VX5XMLCData(L"1"));
    EXPECT_EQ(L"item", byHand.GetName());
    EXPECT_NE(&name, &byHand.GetName());
    EXPECT_FALSE(byHand.GetAttributes().begin()->first.IsShared());
    EXPECT_EQ(L"key", byHand.GetAttributes().begin()->first);

    // Made in another arena: it shares that arena's copies, never the keeper's.
    VX5XMLTree otherOwner;
    VX5XMLNodeArena& other = otherOwner.GetNodeArena();
    auto* element = other.Make<VX5XMLTree>(other);
    otherOwner.AddChild(element);
    element->SetName(keeper, name);
    element->SetAttribute(keeper, key, new VX5XMLCData(L"1"));
    // Interning the text again finds the string that SetName already stored in the other arena, so
    // equal addresses show that the element uses that copy.
    EXPECT_EQ(&other.Intern(L"item"), &element->GetName());
    EXPECT_EQ(&other.Intern(L"key"), &element->GetAttributes().begin()->first.GetText());
}

VX5XMLCData& CDataAt(const VX5XMLTree& element, size_t index)
{
    // Counts all children like Child, but the one at index must be character data. The reference
    // is not const even for a const tree, which lets the tests edit a value in place.
    auto position = element.GetChildren().begin();
    std::advance(position, static_cast<std::ptrdiff_t>(index));
    return *(*position)->AsCData();
}

VX5XMLCData& ValueOf(const VX5XMLTree& element, const wchar_t* key)
{
    // The key must be present with a plain text as its value, since the result is not checked for
    // null.
    return *element.GetAttribute(key)->AsCData();
}

// Indentation between elements, and a short value given as text and as attributes.
constexpr std::string_view TextsAlike = "<r>\n\t<a k='true'>true</a>\n\t<b k='true'/>\n</r>";

TEST(VX5XMLTreeStorage, ShortTextsReadAlikeShouldLendOneCopy)
{
    // The line breaks and tabs are children as well: 0 is "\n\t", 1 is a, 2 is "\n\t", 3 is b and
    // 4 is "\n".
    VX5XMLTree tree(TextsAlike, false);
    const VX5XMLCData& firstIndent = CDataAt(tree, 0);
    const VX5XMLCData& secondIndent = CDataAt(tree, 2);
    EXPECT_EQ(L"\n\t", firstIndent.text);
    // Equal data pointers mean that both indentations use the same characters in memory.
    EXPECT_EQ(firstIndent.text.data(), secondIndent.text.data());
    EXPECT_EQ(L"\n", CDataAt(tree, 4).text);
    const VX5XMLTree& a = Child(tree, 1);
    const VX5XMLTree& b = Child(tree, 3);
    EXPECT_EQ(L"true", TextOf(a).text);
    // Sharing crosses kinds: the text of a, its attribute k and the attribute k of b all lend one
    // "true".
    EXPECT_EQ(TextOf(a).text.data(), ValueOf(a, L"k").text.data());
    EXPECT_EQ(TextOf(a).text.data(), ValueOf(b, L"k").text.data());
    EXPECT_TRUE(tree.GetNodeArena().HoldsOnlyItsOwn());
}

// Each way of changing one of the texts that share a copy.
struct SharedChange
{
    const char* name;
    // Must leave the value as "false", which the test expects whichever way the change was made.
    void (*apply)(VX5XMLCData& value);
};

class VX5XMLTreeStorageSharedChange : public testing::TestWithParam<SharedChange>
{
};

TEST_P(VX5XMLTreeStorageSharedChange, ChangingOneSharedTextShouldLeaveTheOthersAsRead)
{
    VX5XMLTree tree(TextsAlike, false);
    // The value of k on a is one of three places that use the stored "true". Writing into the
    // shared characters would change the other two as well.
    VX5XMLCData& changed = ValueOf(Child(tree, 1), L"k");
    GetParam().apply(changed);
    EXPECT_FALSE(changed.text.IsLent());
    EXPECT_EQ(L"false", changed.text);
    EXPECT_EQ(L"true", TextOf(Child(tree, 1)).text);
    EXPECT_EQ(L"true", ValueOf(Child(tree, 3), L"k").text);
    EXPECT_TRUE(ValueOf(Child(tree, 3), L"k").text.IsLent());
    // The changed value now keeps its text itself, so the arena alone no longer accounts for all
    // memory of the tree.
    EXPECT_FALSE(tree.GetNodeArena().HoldsOnlyItsOwn());
    const VX5XMLTree expected(std::string_view("<r>\n\t<a k='false'>true</a>\n\t<b k='true'/>\n</r>"), false);
    EXPECT_TRUE(SameTree(expected, tree));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, VX5XMLTreeStorageSharedChange,
    testing::Values(SharedChange{"EditedInPlace", [](VX5XMLCData& v) { v.text.Edit() = L"false"; }},
                    SharedChange{"Assigned", [](VX5XMLCData& v) { v.text = L"false"; }}),
    [](const testing::TestParamInfo<SharedChange>& info) { return info.param.name; });

TEST(VX5XMLTreeStorage, CopiesOfSharedTextsShouldOutliveTheTreeTheyWereReadInto)
{
    auto read = std::make_unique<VX5XMLTree>(TextsAlike, false);
    const std::unique_ptr<VX5XMLTree> clone(read->Clone());
    VX5XMLTree assigned;
    // Copies just the a element, so the target takes over its name as well as its attribute and
    // text.
    assigned.Assign(Child(*read, 1));
    read.reset();
    // The original is gone, so the expected tree is read afresh from the same text.
    EXPECT_TRUE(SameTree(VX5XMLTree(TextsAlike, false), *clone));
    EXPECT_EQ(L"\n\t", CDataAt(*clone, 2).text);
    EXPECT_EQ(L"true", ValueOf(Child(*clone, 3), L"k").text);
    EXPECT_EQ(L"a", assigned.GetName());
    EXPECT_EQ(L"true", TextOf(assigned).text);
    EXPECT_EQ(L"true", ValueOf(assigned, L"k").text);
}

TEST(VX5XMLTreeStorage, AttributesReadBeforeAFaultInTheirTagShouldStayWithTheElement)
{
    VX5XMLTree tree;
    // The text breaks off after the name c, with no value and no end of the tag. The name and the
    // two complete attributes must already be in the tree when the exception leaves the parser.
    EXPECT_ANY_THROW(VX5XMLParseText(tree, std::string_view("<r b='2' a='1' c"), VX5XMLTextMode::Document));
    EXPECT_EQ(L"r", tree.GetName());
    ASSERT_EQ(2u, tree.GetAttributes().size());
    // The attributes are looked up by key, so the order b before a in the text does not matter.
    EXPECT_EQ(L"1", ValueOf(tree, L"a").text);
    EXPECT_EQ(L"2", ValueOf(tree, L"b").text);
}

TEST(VX5XMLTreeStorage, FastInfosetValuesReadByIndexShouldLendTheCopyOfTheirFirstReading)
{
    const VX5XMLTree written(TextsAlike, false);
    std::stringstream document;
    // The stream is written and then read from its beginning, as a stringstream keeps separate
    // positions for the two.
    written.WriteFastInfoset(document);
    VX5XMLTree tree;
    tree.ReadFastInfoset(document);
    EXPECT_TRUE(SameTree(written, tree));
    // Fast Infoset can replace a repeated value by an index into a table, and a value read that
    // way must lend the characters stored at its first occurrence.
    EXPECT_EQ(CDataAt(tree, 0).text.data(), CDataAt(tree, 2).text.data());
    EXPECT_EQ(ValueOf(Child(tree, 1), L"k").text.data(), ValueOf(Child(tree, 3), L"k").text.data());
    EXPECT_TRUE(tree.GetNodeArena().HoldsOnlyItsOwn());
    // Editing one value must leave the stored copy alone, as the k of b still lends it.
    ValueOf(Child(tree, 1), L"k").text.Edit() = L"false";
    EXPECT_EQ(L"true", ValueOf(Child(tree, 3), L"k").text);
}

TEST(VX5XMLTreeStorage, FastInfosetElementsReadShouldShareOneCopyOfEachNameAndKey)
{
    const VX5XMLTree written(
        std::string_view("<r><item key='1'>a</item><item key='2'><item key='3'/></item></r>"), false);
    std::stringstream document;
    written.WriteFastInfoset(document);
    VX5XMLTree tree;
    tree.ReadFastInfoset(document);
    EXPECT_TRUE(SameTree(written, tree));
    const VX5XMLTree& first = Child(tree, 0);
    const VX5XMLTree& second = Child(tree, 1);
    // This item lies inside the second one, so sharing is checked across levels and not just
    // between siblings.
    const VX5XMLTree& third = Child(second, 0);
    EXPECT_EQ(L"item", first.GetName());
    EXPECT_EQ(&first.GetName(), &second.GetName());
    EXPECT_EQ(&first.GetName(), &third.GetName());
    const std::wstring& firstKey = first.GetAttributes().begin()->first;
    EXPECT_EQ(L"key", firstKey);
    // GetText gives the string that the key refers to, so the comparison is about the stored copy
    // and not about the key objects, which differ from element to element.
    EXPECT_EQ(&firstKey, &second.GetAttributes().begin()->first.GetText());
    EXPECT_EQ(&firstKey, &third.GetAttributes().begin()->first.GetText());
    EXPECT_EQ(L"r", tree.GetName());
}
} // namespace
