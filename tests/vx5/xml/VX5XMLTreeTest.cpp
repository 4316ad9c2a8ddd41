// Tests of VX5XMLTree and VX5XMLAttribute: building, ownership, editing, searching and comparing.
#include "vx5/xml/VX5XMLTree.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Character data that counts its destructions, so that ownership can be watched.
class CountedCData : public VX5XMLCData
{
public:
    // The counter is borrowed, so it has to be alive whenever the node is deleted. A test that
    // declares it after the owning element must empty that element before the counter goes out of
    // scope.
    explicit CountedCData(const std::wstring& text, int* deletions)
        : VX5XMLCData(text), m_deletions(deletions)
    {
    }
    // Overrides a virtual destructor, so a delete through a base class pointer, as an owning
    // element makes, is counted too.
    ~CountedCData() override { ++*m_deletions; }

private:
    int* m_deletions;
};

// The raw pointer carries ownership: the caller passes it to a builder, AddChild or InsertChild,
// which adopts it, or has to delete it.
VX5XMLTree* Element(const wchar_t* name)
{
    return new VX5XMLTree(name);
}

// The nullptr marks the end of the node list. A call that gives the name alone, as in Element,
// needs no such end mark.
VX5XMLTree* ElementWithId(const wchar_t* name, const wchar_t* id)
{
    return new VX5XMLTree(name, new VX5XMLAttribute(L"id", new VX5XMLCData(id)), nullptr);
}

// A failed search gives "(none)", so a test comparing names reports a mismatch instead of
// following a null pointer.
std::wstring NameOf(const VX5XMLTree* element)
{
    return element ? element->GetName() : L"(none)";
}

// <root> <a> <deep/> </a> text <b/> <a id='7'/> </root>
std::unique_ptr<VX5XMLTree> SearchTree()
{
    // The element "deep" holds a "b" of its own, so the tree has two: one directly under the root
    // and one at root/a/deep/b. Recursive and flat searches for "b" therefore give different
    // results.
    auto* first = new VX5XMLTree(L"a", new VX5XMLTree(L"deep", new VX5XMLTree(L"b"), nullptr), nullptr);
    return std::make_unique<VX5XMLTree>(L"root", first, new VX5XMLCData(L"text"), new VX5XMLTree(L"b"),
                                        ElementWithId(L"a", L"7"), nullptr);
}
} // namespace

TEST(VX5XMLTree, DefaultElementShouldBeNamelessEmptyAndDetached)
{
    const VX5XMLTree element;
    EXPECT_EQ(L"", element.GetName());
    EXPECT_TRUE(element.GetChildren().empty());
    EXPECT_TRUE(element.GetAttributes().empty());
    EXPECT_EQ(nullptr, element.GetParent());
    EXPECT_TRUE(element.IsEmpty());
}

TEST(VX5XMLTree, BuilderShouldMoveAttributeValuesAndAdoptChildren)
{
    auto* child = new VX5XMLTree(L"child");
    // The pointer is kept to show that the element ends up with this very node, taken out of the
    // temporary VX5XMLAttribute, and not with a copy of it.
    auto* value = new VX5XMLCData(L"v");
    const VX5XMLTree element(L"e", new VX5XMLAttribute(L"a", value), child, nullptr);

    EXPECT_EQ(L"e", element.GetName());
    ASSERT_EQ(1u, element.GetAttributes().size());
    EXPECT_EQ(value, element.GetAttribute(L"a"));
    ASSERT_EQ(1u, element.GetChildren().size());
    EXPECT_EQ(child, element.GetChildren().front());
    EXPECT_EQ(&element, child->GetParent());
}

TEST(VX5XMLTree, BuilderShouldKeepTheLaterValueOfARepeatedAttributeAndDeleteTheEarlier)
{
    int deletions = 0;
    auto* later = new VX5XMLCData(L"2");
    {
        // The second "a" replaces the first while the element is still being built, so the count
        // is already 1 inside the scope.
        const VX5XMLTree element(L"e", new VX5XMLAttribute(L"a", new CountedCData(L"1", &deletions)),
                                 new VX5XMLAttribute(L"a", later), nullptr);
        EXPECT_EQ(1, deletions);
        EXPECT_EQ(later, element.GetAttribute(L"a"));
    }
    // Still 1 after the element is gone: the replaced value is not deleted a second time. The
    // later value is a plain VX5XMLCData and does not take part in the count.
    EXPECT_EQ(1, deletions);
}

TEST(VX5XMLTree, BuilderShouldStopAtTheFirstNullNode)
{
    int deletions = 0;
    auto* ignored = new CountedCData(L"after the end", &deletions);
    {
        // The list ends at the first nullptr, so the node behind it is neither added nor adopted.
        // That is why the count stays 0 when the element dies and the test has to delete the node
        // itself.
        const VX5XMLTree element(L"e", new VX5XMLCData(L"x"), nullptr, ignored);
        EXPECT_EQ(1u, element.GetChildren().size());
    }
    EXPECT_EQ(0, deletions);
    delete ignored;
}

TEST(VX5XMLTree, BuilderShouldKeepTheNameUnformatted)
{
    // Passed through a printf-style formatter, "%s%d" would be taken for conversions with no
    // matching arguments. The name has to come back character for character.
    const VX5XMLTree element(L"%s%d name");
    EXPECT_EQ(L"%s%d name", element.GetName());
}

TEST(VX5XMLTree, InsertChildShouldGoBeforeThePositionAndAnswerItsOwn)
{
    VX5XMLTree element;
    element.AddChild(Element(L"a"));
    element.AddChild(Element(L"c"));
    auto* b = Element(L"b");
    // The second position is that of "c", so "b" lands between "a" and "c", and the returned
    // iterator refers to "b" itself, not to the element it was put before.
    const auto position = element.InsertChild(std::next(element.GetChildren().begin()), b);
    EXPECT_EQ(b, *position);
    EXPECT_EQ(&element, b->GetParent());
    // Inserting before the end is the same as appending, which completes the order a, b, c, d.
    element.InsertChild(element.GetChildren().end(), Element(L"d"));

    std::wstring order;
    // AsTree is followed without a check because the four children added above are all elements;
    // for character data it could not give a name.
    for (const VX5XMLElement* child : element.GetChildren())
        order += child->AsTree()->GetName();
    EXPECT_EQ(L"abcd", order);
}

TEST(VX5XMLTree, SetAttributeShouldReplaceAndDeleteADifferentValueButKeepTheSameNode)
{
    int deletions = 0;
    VX5XMLTree element;
    auto* first = new CountedCData(L"1", &deletions);
    element.SetAttribute(L"a", first);
    // Setting the node that is already stored must not delete it first, or the attribute would be
    // left pointing at freed memory. The count of 0 and the unchanged pointer show that it is
    // kept.
    const auto position = element.SetAttribute(L"a", first);
    EXPECT_EQ(0, deletions);
    EXPECT_EQ(first, position->second);

    auto* second = new CountedCData(L"2", &deletions);
    // A different node under the same name takes the place of the old one, which is deleted at
    // once: one deletion and still one attribute.
    element.SetAttribute(L"a", second);
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(second, element.GetAttribute(L"a"));
    EXPECT_EQ(1u, element.GetAttributes().size());
}

TEST(VX5XMLTree, AttributesShouldBeKeptInNameOrderAndFoundByExactName)
{
    VX5XMLTree element;
    element.SetAttribute(L"b", new VX5XMLCData(L"2"));
    element.SetAttribute(L"a", new VX5XMLCData(L"1"));
    element.SetAttribute(L"B", new VX5XMLCData(L"3"));
    std::vector<std::wstring> names;
    for (const auto& entry : element.GetAttributes())
        names.push_back(entry.first);
    // Names are ordered by character code, where capitals come before small letters, so "B" stands
    // before "a" although it was set last. "B" and "b" are separate attributes, and looking for
    // "A" does not find "a".
    EXPECT_EQ((std::vector<std::wstring>{L"B", L"a", L"b"}), names);
    EXPECT_EQ(nullptr, element.GetAttribute(L"A"));
    EXPECT_EQ(L"3", *element.GetAttribute(L"B")->GetText());
}

struct AttributeCountCase
{
    // Becomes part of the test's name, so it may contain only letters, digits and underscores.
    const char* label;
    int count;
    // Whether the element is read from text (its attributes in its document's arena).
    bool read;
};

class VX5XMLTreeAttributeCount : public testing::TestWithParam<AttributeCountCase>
{
};

// Keys "k00".."kNN" given from the last to the first, then every one replaced: each keeps its
// place, only the replaced values go, and the order stays the keys' own.
TEST_P(VX5XMLTreeAttributeCount, ShouldReplaceEachValueInPlaceWhateverTheCount)
{
    const int count = GetParam().count;
    // The zero keeps the text order equal to the number order for up to 100 keys; without it "k10"
    // would sort before "k2" and the loop over the attributes below would meet the keys out of
    // turn.
    auto key = [](int i) { return (i < 10 ? L"k0" : L"k") + std::to_wstring(i); };
    std::string markup = "<e";
    // For a count of 7 the text runs from k06='6' down to k00='0', so the keys arrive in the
    // reverse of the order they are expected in later.
    for (int i = count - 1; i >= 0; --i)
        markup += " k" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "='" + std::to_string(i) + "'";
    markup += "/>";
    VX5XMLTree element;
    if (GetParam().read)
        element.ReadWideText(std::wstring(markup.begin(), markup.end()));
    else
        for (int i = count - 1; i >= 0; --i)
            element.SetAttribute(key(i), new VX5XMLCData(std::to_wstring(i)));
    ASSERT_EQ(static_cast<size_t>(count), element.GetAttributes().size());

    int deletions = 0;
    // The values replaced here are uncounted ones, so the count must stay 0. A rise would mean
    // that a replacement had deleted a new value, either its own or one set earlier in the loop.
    for (int i = 0; i < count; ++i)
        element.SetAttribute(key(i), new CountedCData(L"new " + std::to_wstring(i), &deletions));
    EXPECT_EQ(0, deletions);
    ASSERT_EQ(static_cast<size_t>(count), element.GetAttributes().size());
    int i = 0;
    for (const auto& [name, value] : element.GetAttributes())
    {
        EXPECT_EQ(key(i), name.GetText());
        EXPECT_EQ(L"new " + std::to_wstring(i), *value->GetText());
        // The lookup has to lead to the same node as the iteration, so a search that lands on a
        // neighbouring key would show up here.
        EXPECT_EQ(value, element.GetAttribute(key(i)));
        ++i;
    }
    // "k" is the beginning of each stored key and key(count) is the one that would follow the
    // last, for instance "k07" for seven attributes. Neither may be taken for a match.
    EXPECT_EQ(nullptr, element.GetAttribute(L"k"));
    EXPECT_EQ(nullptr, element.GetAttribute(key(count)));
    // The counter is declared after the element and so is destroyed before it. Clearing here
    // deletes the counted values while the counter still exists, and also lets the total be
    // checked.
    element.Clear();
    EXPECT_EQ(count, deletions);
}

// The same counts are used for attributes set one at a time and for attributes read from markup,
// since the two may be stored differently. The label ends the test's name, as in "SevenRead".
INSTANTIATE_TEST_SUITE_P(
    Counts, VX5XMLTreeAttributeCount,
    testing::Values(AttributeCountCase{"OneByHand", 1, false}, AttributeCountCase{"SixByHand", 6, false},
                    AttributeCountCase{"SevenByHand", 7, false}, AttributeCountCase{"FortyByHand", 40, false},
                    AttributeCountCase{"OneRead", 1, true}, AttributeCountCase{"SevenRead", 7, true},
                    AttributeCountCase{"FortyRead", 40, true}),
    [](const testing::TestParamInfo<AttributeCountCase>& info) { return info.param.label; });

TEST(VX5XMLTree, ClearShouldDeleteEverythingButKeepNameAndParent)
{
    int deletions = 0;
    VX5XMLTree parent;
    // Three counted nodes sit in three different places: an attribute value, a direct child and a
    // child of an inner element. Clearing has to reach all of them, giving 3, while the element
    // itself stays with its parent.
    auto* element = new VX5XMLTree(
        L"e", new VX5XMLAttribute(L"a", new CountedCData(L"1", &deletions)),
        new CountedCData(L"child", &deletions),
        new VX5XMLTree(L"inner", new CountedCData(L"grandchild", &deletions), nullptr), nullptr);
    parent.AddChild(element);
    element->Clear();
    EXPECT_EQ(3, deletions);
    EXPECT_EQ(L"e", element->GetName());
    EXPECT_EQ(&parent, element->GetParent());
    EXPECT_TRUE(element->GetChildren().empty());
    EXPECT_TRUE(element->GetAttributes().empty());
}

TEST(VX5XMLTree, DestroyingADeeplyNestedElementShouldNotExhaustTheStack)
{
    auto root = std::make_unique<VX5XMLTree>(L"root");
    VX5XMLTree* innermost = root.get();
    // A destructor that called itself for each level would need 200000 nested calls here. Adding
    // to the innermost element directly keeps the building a plain loop, so only the destruction
    // is put to the test.
    for (int level = 0; level < 200000; ++level)
    {
        auto* next = new VX5XMLTree(L"n");
        innermost->AddChild(next);
        innermost = next;
    }
    // Running out of stack would end the whole process rather than fail an expectation, so getting
    // past this line is the result.
    root.reset();
    SUCCEED();
}

TEST(VX5XMLTree, IsEmptyShouldCountChildrenOnly)
{
    VX5XMLTree element;
    element.SetAttribute(L"a", new VX5XMLCData(L"1"));
    EXPECT_TRUE(element.IsEmpty());
    // A child with empty text is still a child, so the element is no longer empty, whereas the
    // attribute set before made no difference.
    element.AddChild(new VX5XMLCData(L""));
    EXPECT_FALSE(element.IsEmpty());
}

TEST(VX5XMLTree, CloneShouldCopyDeeplyAndAdoptTheCopies)
{
    const auto original = SearchTree();
    // A typed list value checks that the copy keeps the kind of value and not just its text, since
    // Equals tells kinds apart.
    original->SetAttribute(L"x", new VX5XMLIntList({1, 2}));
    const std::unique_ptr<VX5XMLTree> copy(original->Clone());

    EXPECT_TRUE(copy->Equals(*original));
    EXPECT_EQ(nullptr, copy->GetParent());
    for (const VX5XMLElement* child : copy->GetChildren())
        EXPECT_EQ(copy.get(), child->GetParent());
    // Equality alone would also hold if both trees shared nodes. Different addresses for the first
    // child and for the attribute value show that they were copied.
    EXPECT_NE(original->GetChildren().front(), copy->GetChildren().front());
    EXPECT_NE(original->GetAttribute(L"x"), copy->GetAttribute(L"x"));
}

TEST(VX5XMLTree, AssignShouldReplaceContentAndKeepTheParent)
{
    VX5XMLTree parent;
    auto* target = new VX5XMLTree(L"old", new VX5XMLAttribute(L"gone", new VX5XMLCData(L"1")),
                                  new VX5XMLTree(L"x"), nullptr);
    parent.AddChild(target);
    const auto source = SearchTree();
    target->Assign(*source);
    // Equals compares names too, so the target has also changed from "old" to "root". Its place
    // under the parent is not part of the content and stays.
    EXPECT_TRUE(target->Equals(*source));
    EXPECT_EQ(&parent, target->GetParent());
    EXPECT_EQ(nullptr, target->GetAttribute(L"gone"));
    EXPECT_EQ(source->GetChildren().size(), target->GetChildren().size());
    for (const VX5XMLElement* child : target->GetChildren())
        EXPECT_EQ(target, child->GetParent());
}

TEST(VX5XMLTree, AssignShouldLeaveAnElementUnchangedWhenGivenItself)
{
    const auto element = SearchTree();
    // The snapshot is taken first: an assignment that cleared the target before reading the source
    // would empty both, and comparing the element with itself afterwards would not reveal it.
    const std::unique_ptr<VX5XMLTree> before(element->Clone());
    element->Assign(*element);
    EXPECT_TRUE(element->Equals(*before));
}

TEST(VX5XMLTree, AssignShouldCopyFromADescendantOfTheTarget)
{
    const auto element = SearchTree();
    const VX5XMLTree* deep = element->FindChild(L"deep", true);
    ASSERT_NE(nullptr, deep);
    // The source lies inside the content that the assignment replaces, so the expected result has
    // to be cloned beforehand and "deep" is not used afterwards. The copy must likewise be made
    // before the old children are deleted. The element ends up as "deep" with one "b".
    const std::unique_ptr<VX5XMLTree> expected(deep->Clone());
    element->Assign(*deep);
    EXPECT_TRUE(element->Equals(*expected));
}

struct FindCase
{
    const wchar_t* name;
    bool recursive;
    // Null when no match is expected.
    const wchar_t* expectedParent;
};

class VX5XMLTreeFindChild : public ::testing::TestWithParam<FindCase>
{
};

// The parent tells the matches apart: "a" under "root" is the first child, "b" under "deep" is
// the grandchild of the first child that pre-order finds before the second "b".
TEST_P(VX5XMLTreeFindChild, ShouldFindTheFirstMatchInPreOrder)
{
    const FindCase& c = GetParam();
    const auto root = SearchTree();
    const VX5XMLTree* found = root->FindChild(c.name, c.recursive);
    if (!c.expectedParent)
    {
        EXPECT_EQ(nullptr, found);
        return;
    }
    // Stops the test here on a missing match, as the lines below follow the pointer.
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(c.name, found->GetName());
    EXPECT_EQ(c.expectedParent, NameOf(found->GetParent()->AsTree()));
}

// "b" is found under the root by the flat search but under "deep" by the recursive one, because
// the first "a" and all below it come before the root's own "b". "root" gives nothing because the
// search starts with the children, "text" because character data has no element name, "B" because
// case counts, and the empty name because this tree has no nameless element.
INSTANTIATE_TEST_SUITE_P(Cases, VX5XMLTreeFindChild,
                         ::testing::Values(FindCase{L"a", false, L"root"}, FindCase{L"b", false, L"root"},
                                           FindCase{L"b", true, L"deep"}, FindCase{L"deep", false, nullptr},
                                           FindCase{L"deep", true, L"a"}, FindCase{L"root", true, nullptr},
                                           FindCase{L"text", true, nullptr}, FindCase{L"B", true, nullptr},
                                           FindCase{L"", true, nullptr}));

TEST(VX5XMLTree, FindChildShouldFindANamelessElementByTheEmptyName)
{
    // The empty character data comes first and must not be taken for a nameless element; the match
    // is the last child.
    VX5XMLTree element(L"e", new VX5XMLCData(L""), new VX5XMLTree(L"x"), new VX5XMLTree(), nullptr);
    const VX5XMLTree* found = element.FindChild(L"", false);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(element.GetChildren().back(), found);
    // The searched element is nameless itself but has no children, so it is not a candidate for
    // its own search.
    EXPECT_EQ(nullptr, VX5XMLTree().FindChild(L"", true));
}

TEST(VX5XMLTree, FindChildByAttributeShouldMatchTheExactTextOfTheIdAttribute)
{
    auto* wrongCase = new VX5XMLTree(L"w", new VX5XMLAttribute(L"ID", new VX5XMLCData(L"7")), nullptr);
    auto* padded = ElementWithId(L"p", L"07");
    auto* typed = new VX5XMLTree(L"t", new VX5XMLAttribute(L"id", new VX5XMLInt(7)), nullptr);
    auto* text = ElementWithId(L"c", L"7");
    const VX5XMLTree root(L"root", wrongCase, padded, typed, text, nullptr);

    // "ID" is another attribute name and "07" another text. The integer 7 has the text "7", so it
    // matches just as character data would, and it wins over the last child because it comes
    // first.
    EXPECT_EQ(typed, root.FindChildByAttribute(L"7", false));
    EXPECT_EQ(nullptr, root.FindChildByAttribute(L"8", true));
}

TEST(VX5XMLTree, FindChildByAttributeShouldSearchBelowElementsWithoutAnId)
{
    const auto root = SearchTree();
    auto* hidden = ElementWithId(L"hidden", L"9");
    // Neither "deep" nor the "a" around it has an id, so the recursive search must go on below
    // elements that cannot match themselves.
    root->FindChild(L"deep", true)->AddChild(hidden);
    EXPECT_EQ(nullptr, root->FindChildByAttribute(L"9", false));
    EXPECT_EQ(hidden, root->FindChildByAttribute(L"9", true));
    EXPECT_EQ(L"a", NameOf(root->FindChildByAttribute(L"7", true)));
}

TEST(VX5XMLTree, ElementsShouldBeEqualWhateverTheOrderTheirAttributesWereSetIn)
{
    // The same two attributes are set as b, a here and as a, b below. Attributes are kept in name
    // order, so the order of setting leaves no trace to compare.
    VX5XMLTree first(L"e");
    first.SetAttribute(L"b", new VX5XMLCData(L"2"));
    first.SetAttribute(L"a", new VX5XMLCData(L"1"));
    VX5XMLTree second(L"e");
    second.SetAttribute(L"a", new VX5XMLCData(L"1"));
    second.SetAttribute(L"b", new VX5XMLCData(L"2"));
    EXPECT_TRUE(first.Equals(second));
    EXPECT_FALSE(first.NotEquals(second));
}

TEST(VX5XMLTree, ElementsShouldDifferByChildOrder)
{
    const VX5XMLTree first(L"e", Element(L"a"), Element(L"b"), nullptr);
    const VX5XMLTree second(L"e", Element(L"b"), Element(L"a"), nullptr);
    EXPECT_FALSE(first.Equals(second));
    EXPECT_TRUE(first.NotEquals(second));
}

struct DifferenceCase
{
    const char* what;
    // Returns a new element that the caller owns. A lambda without captures converts to this
    // pointer type.
    VX5XMLTree* (*make)();
};

class VX5XMLTreeDifference : public ::testing::TestWithParam<DifferenceCase>
{
};

// Each variant differs from <e a='1'><c/>x</e> in one thing.
TEST_P(VX5XMLTreeDifference, ShouldMakeElementsUnequal)
{
    const VX5XMLTree reference(L"e", new VX5XMLAttribute(L"a", new VX5XMLCData(L"1")), Element(L"c"),
                               new VX5XMLCData(L"x"), nullptr);
    const std::unique_ptr<VX5XMLTree> variant(GetParam().make());
    // Both directions are needed: with an extra attribute or a missing child, a comparison that
    // went through the nodes of the smaller element alone would find a partner for each and call
    // the two equal.
    EXPECT_FALSE(reference.Equals(*variant));
    EXPECT_FALSE(variant->Equals(reference));
    // Through the base type, NotEquals gets a node whose kind is not known at compile time and has
    // to find it out for itself.
    const VX5XMLElement& asNode = *variant;
    EXPECT_TRUE(reference.NotEquals(asNode));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTreeDifference,
    ::testing::Values(
        DifferenceCase{"name",
                       []
                       {
                           return new VX5XMLTree(L"E", new VX5XMLAttribute(L"a", new VX5XMLCData(L"1")),
                                                 Element(L"c"), new VX5XMLCData(L"x"), nullptr);
                       }},
        DifferenceCase{"attribute name",
                       []
                       {
                           return new VX5XMLTree(L"e", new VX5XMLAttribute(L"b", new VX5XMLCData(L"1")),
                                                 Element(L"c"), new VX5XMLCData(L"x"), nullptr);
                       }},
        DifferenceCase{"attribute value kind",
                       []
                       {
                           // The integer 1 and the character data "1" have the same text, so
                           // comparing texts would not be enough; the kind of value counts.
                           return new VX5XMLTree(L"e", new VX5XMLAttribute(L"a", new VX5XMLInt(1)),
                                                 Element(L"c"), new VX5XMLCData(L"x"), nullptr);
                       }},
        DifferenceCase{"extra attribute",
                       []
                       {
                           return new VX5XMLTree(L"e", new VX5XMLAttribute(L"a", new VX5XMLCData(L"1")),
                                                 new VX5XMLAttribute(L"z", new VX5XMLCData(L"1")),
                                                 Element(L"c"), new VX5XMLCData(L"x"), nullptr);
                       }},
        DifferenceCase{"missing child",
                       [] {
                           return new VX5XMLTree(L"e", new VX5XMLAttribute(L"a", new VX5XMLCData(L"1")),
                                                 Element(L"c"), nullptr);
                       }},
        DifferenceCase{"child text",
                       []
                       {
                           return new VX5XMLTree(L"e", new VX5XMLAttribute(L"a", new VX5XMLCData(L"1")),
                                                 Element(L"c"), new VX5XMLCData(L"X"), nullptr);
                       }},
        DifferenceCase{"grandchild",
                       []
                       {
                           // The top level agrees in names and number of children; the difference
                           // shows up only when the comparison goes down into "c".
                           return new VX5XMLTree(L"e", new VX5XMLAttribute(L"a", new VX5XMLCData(L"1")),
                                                 new VX5XMLTree(L"c", Element(L"g"), nullptr),
                                                 new VX5XMLCData(L"x"), nullptr);
                       }}),
    [](const ::testing::TestParamInfo<DifferenceCase>& info)
    {
        // Test names may not contain spaces, so "attribute value kind" becomes
        // "attribute_value_kind".
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += (*c == ' ') ? '_' : *c;
        return name;
    });

TEST(VX5XMLTree, ElementShouldNeverEqualANodeOfAnotherKind)
{
    const VX5XMLTree element(L"1");
    const VX5XMLCData text(L"1");
    const VX5XMLAttribute attribute(L"1", nullptr);
    // The three nodes all carry "1" as name or text, so only their kind can make them unequal. The
    // casts present each argument as a plain VX5XMLElement.
    EXPECT_FALSE(element.Equals(static_cast<const VX5XMLElement&>(text)));
    EXPECT_FALSE(text.Equals(static_cast<const VX5XMLElement&>(element)));
    EXPECT_FALSE(element.Equals(static_cast<const VX5XMLElement&>(attribute)));
}

TEST(VX5XMLAttribute, CloneAndAssignmentShouldCopyNameAndValue)
{
    const VX5XMLAttribute original(L"n", new VX5XMLCData(L"v"));
    const std::unique_ptr<VX5XMLAttribute> copy(original.Clone());
    EXPECT_TRUE(copy->Equals(original));
    EXPECT_NE(original.GetValue(), copy->GetValue());

    int deletions = 0;
    VX5XMLAttribute target(L"other", new CountedCData(L"old", &deletions));
    // Assignment deletes the value the target had, hence the count of 1, and gives it a copy of
    // the other's.
    target = original;
    EXPECT_EQ(1, deletions);
    EXPECT_TRUE(target.Equals(original));
    // Assigning an attribute to itself must not delete the value before copying it, as source and
    // target share that one value.
    VX5XMLAttribute& self = target;
    target = self;
    EXPECT_TRUE(target.Equals(original));
}

TEST(VX5XMLAttribute, AbsentValuesShouldStayAbsentAndCompareEqual)
{
    const VX5XMLAttribute empty(L"n", nullptr);
    const std::unique_ptr<VX5XMLAttribute> copy(empty.Clone());
    EXPECT_EQ(nullptr, copy->GetValue());
    EXPECT_TRUE(copy->Equals(empty));
    // No value and an empty text are different things, and two attributes without values still
    // differ if their names do.
    EXPECT_FALSE(empty.Equals(VX5XMLAttribute(L"n", new VX5XMLCData(L""))));
    EXPECT_FALSE(empty.Equals(VX5XMLAttribute(L"m", nullptr)));
}
