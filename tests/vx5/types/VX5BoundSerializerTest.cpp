// Tests of the bound serializers' common behaviour: defaults, accessors, the element, attribute
// and child operations, types without a text form, and the named child walk.
#include "vx5/types/VX5Serialize.h"

#include "support/ScopedEngineMessages.h"
#include "support/XMLTreeCompare.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A type with no text form and no routines of its own.
struct Opaque
{
    int32_t n = 0;
    bool operator==(const Opaque&) const = default;
};

// A class with routines of its own: an attribute and a child.
struct Badge
{
    int32_t number = 0;
    std::wstring label;
};

// An object whose property is reached through a getter and a setter that count their calls.
class Dial
{
public:
    int32_t GetLevel() const
    {
        // Counts before reading, so a fetch shows up even when the value it returns is not used.
        ++gets;
        return level;
    }
    void SetLevel(int32_t value)
    {
        // Counts a store even when the value equals the one already held. The accessor cases
        // depend on this, because they store 4 over 4.
        ++sets;
        level = value;
    }

    // Public, so that a test can set and check the level without moving either counter.
    int32_t level = 0;
    // Mutable because GetLevel is const and still has to count.
    mutable int32_t gets = 0;
    int32_t sets = 0;
};

using DialLevel = VX5PropertySerializer<int32_t, Dial, &Dial::GetLevel, &Dial::SetLevel>;

// Runs the action and returns the message of the VX5Exception it throws. If nothing is thrown, the
// literal at the end is returned, so a missing error shows up as a text mismatch. An exception of
// another type passes through and fails the calling test.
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
} // namespace

// The specialization stands outside the unnamed namespace because it must be declared in a
// namespace that encloses the primary template. It also has to come before the first use of
// VX5Serializer<Badge> that would instantiate the general template.
template <> class VX5BoundSerializer<Badge> : public VX5BoundSerializerBase<Badge>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    // Binds each member to a serializer of its own type and lets that write into the element
    // received. Badge{12, "gold"} gives a number attribute of 12 and a label child holding gold.
    void DoSave(VX5XMLTree& element) override
    {
        VX5Serializer<int32_t>().Bind(Object().number)->SaveAttribute(L"number", element);
        VX5Serializer<std::wstring>().Bind(Object().label)->SaveChild(L"label", element);
    }
    // Mirrors DoSave, so the two names must stay the same in both routines. Neither member
    // serializer has a default, so a part missing from the element leaves the member as it was.
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5Serializer<int32_t>().Bind(Object().number)->LoadAttribute(L"number", element);
        VX5Serializer<std::wstring>().Bind(Object().label)->LoadChildren(L"label", element);
    }
};

TEST(VX5BoundSerializer, ShouldWriteNothingForAMemberEqualToItsDefaultAndGiveItBackWhenAbsent)
{
    VX5Serializer<int32_t> withDefault;
    withDefault.SetDefault(7);

    int32_t value = 7;
    VX5XMLTree element(L"e");
    // The value 7 equals the default, so neither call adds anything and the element stays bare.
    withDefault.Bind(value)->SaveAttribute(L"a", element);
    withDefault.Bind(value)->SaveChild(L"c", element);
    EXPECT_TRUE(SameTree(VX5XMLTree(L"e"), element));

    // 8 differs from the default, so both the attribute and the child are now written, as integer
    // nodes.
    value = 8;
    withDefault.Bind(value)->SaveAttribute(L"a", element);
    withDefault.Bind(value)->SaveChild(L"c", element);
    EXPECT_TRUE(SameTree(
        VX5XMLTree(L"e", new VX5XMLAttribute(L"a", new VX5XMLInt(8)), new VX5XMLTree(L"c", new VX5XMLInt(8))),
        element));

    const VX5XMLTree empty(L"e");
    // 1 is neither the default nor the saved value, so a 7 afterwards can come only from the load.
    int32_t loaded = 1;
    withDefault.Bind(loaded)->LoadAttribute(L"a", empty);
    EXPECT_EQ(7, loaded);
    // Reset, because the attribute load has already left 7 here and would hide a child load that
    // did nothing.
    loaded = 1;
    withDefault.Bind(loaded)->LoadChildren(L"c", empty);
    EXPECT_EQ(7, loaded);
    // The element still holds the 8 saved above, so this load finds a value and the default plays
    // no part.
    withDefault.Bind(loaded)->LoadAttribute(L"a", element);
    EXPECT_EQ(8, loaded) << "what is found overwrites the default";
}

TEST(VX5BoundSerializer, ShouldCallTheSetterForADefaultedMemberAndNotForAnAbsentOneWithoutDefault)
{
    const VX5XMLTree empty(L"e");
    Dial dial;
    // Set directly, so that the setter count is still 0 when the loads begin.
    dial.level = 3;
    // The accessor is handed over to the bound serializer, which is why the test never deletes it
    // and creates a new one for each Bind.
    VX5Serializer<int32_t>().Bind(new DialLevel(&dial))->LoadAttribute(L"a", empty);
    VX5Serializer<int32_t>().Bind(new DialLevel(&dial))->LoadChildren(L"c", empty);
    // Nothing was found and there is no default, so the setter must not run, not even to put back
    // the same 3.
    EXPECT_EQ(0, dial.sets);
    EXPECT_EQ(3, dial.level);

    VX5Serializer<int32_t> withDefault;
    withDefault.SetDefault(5);
    withDefault.Bind(new DialLevel(&dial))->LoadAttribute(L"a", empty);
    // The default counts as a value to store: it goes through the setter, taking the count from 0
    // to 1 and the level from 3 to 5.
    EXPECT_EQ(1, dial.sets);
    EXPECT_EQ(5, dial.level);
}

// One operation through a getter-and-setter accessor, and how often it calls each.
struct AccessorCase
{
    // Printed when a check fails, since the generated test names carry just an index.
    const char* label;
    // Receives both the bound serializer and the element, so that one signature suits all the
    // cases; those working on text or parameters ignore the element.
    std::function<void(VX5BoundSerializerABC&, VX5XMLTree&)> operation;
    // Expected calls of the getter and, below, of the setter, counted from a fresh Dial.
    int32_t gets;
    int32_t sets;
};

class VX5BoundSerializerAccessor : public testing::TestWithParam<AccessorCase>
{
protected:
    // Supplies the text of the error that the case with a missing named parameter provokes. As a
    // fixture member it is constructed before the test body and destroyed after it.
    ScopedEngineMessages m_messages{"%%NAME=UnexpectedEndOfParams\n%%STRING=out of parameters\n"};
};

TEST_P(VX5BoundSerializerAccessor, ShouldFetchBeforeSavesAndStoreAfterLoadsThatTookSomething)
{
    const AccessorCase& c = GetParam();
    Dial dial;
    // The texts fed to the reading cases are also 4, so the final level check holds for loads and
    // saves alike, and the counters alone tell whether a store took place.
    dial.level = 4;
    // The child matches neither the attribute a nor the child c, so those loads find nothing.
    // Being an element and not a value, it also gives LoadFrom nothing to read.
    VX5XMLTree element(L"e", new VX5XMLTree(L"other"));
    // The bound serializer is a temporary that lives to the end of this statement, so the
    // reference passed to the operation stays valid while it runs.
    c.operation(*VX5Serializer<int32_t>().Bind(new DialLevel(&dial)), element);
    EXPECT_EQ(c.gets, dial.gets) << c.label;
    EXPECT_EQ(c.sets, dial.sets) << c.label;
    EXPECT_EQ(4, dial.level) << c.label << ": nothing was there to change the value";
}

// The saving cases expect one fetch and no store; the successful text and parameter reads expect
// one store and no fetch. Test names are built from the index because GoogleTest does not accept
// the spaces found in some labels.
INSTANTIATE_TEST_SUITE_P(
    Operations, VX5BoundSerializerAccessor,
    testing::Values(
        AccessorCase{"ToText",
                     [](VX5BoundSerializerABC& s, VX5XMLTree&)
                     {
                         std::wstring t;
                         s.ToText(t);
                     },
                     1, 0},
        AccessorCase{"SaveTo", [](VX5BoundSerializerABC& s, VX5XMLTree& e) { s.SaveTo(e); }, 1, 0},
        AccessorCase{"SaveAttribute",
                     [](VX5BoundSerializerABC& s, VX5XMLTree& e) { s.SaveAttribute(L"a", e); }, 1, 0},
        AccessorCase{"SaveChild", [](VX5BoundSerializerABC& s, VX5XMLTree& e) { s.SaveChild(L"c", e); }, 1,
                     0},
        AccessorCase{"AppendParam",
                     [](VX5BoundSerializerABC& s, VX5XMLTree&)
                     {
                         std::wstring l;
                         s.AppendParam(l);
                     },
                     1, 0},
        AccessorCase{"AppendNamedParam",
                     [](VX5BoundSerializerABC& s, VX5XMLTree&)
                     {
                         std::wstring l;
                         s.AppendNamedParam(L"-n", l);
                     },
                     1, 0},
        // LoadFrom always stores, even when the element held nothing to read: the property's own
        // value goes back, so it is the one load that fetches. The others read without asking the
        // getter.
        AccessorCase{"LoadFrom", [](VX5BoundSerializerABC& s, VX5XMLTree& e) { s.LoadFrom(e); }, 1, 1},
        AccessorCase{"LoadAttribute absent",
                     [](VX5BoundSerializerABC& s, VX5XMLTree& e) { s.LoadAttribute(L"a", e); }, 0, 0},
        AccessorCase{"LoadChildren absent",
                     [](VX5BoundSerializerABC& s, VX5XMLTree& e) { s.LoadChildren(L"c", e); }, 0, 0},
        AccessorCase{"ReadNamedParam absent",
                     [](VX5BoundSerializerABC& s, VX5XMLTree&)
                     {
                         // The list holds -m while the case asks for -n, so the read ends in the
                         // exception caught below, and the setter must not have run by then.
                         SerializerKeyList list(L"-m 4");
                         try
                         {
                             s.ReadNamedParam(L"-n", list);
                         }
                         catch (const VX5ExceptionUnexpectedEndOfParams&)
                         {
                         }
                     },
                     0, 0},
        AccessorCase{"ReadNamedParam",
                     [](VX5BoundSerializerABC& s, VX5XMLTree&)
                     {
                         // Here the name matches and the 4 after it is taken as the value, so the
                         // setter runs once.
                         SerializerKeyList list(L"-n 4");
                         s.ReadNamedParam(L"-n", list);
                     },
                     0, 1},
        AccessorCase{"ReadNextParam",
                     [](VX5BoundSerializerABC& s, VX5XMLTree&)
                     {
                         // No name is involved: the next entry in the list is itself the value.
                         SerializerKeyList list(L"4");
                         s.ReadNextParam(list);
                     },
                     0, 1},
        AccessorCase{"FromText", [](VX5BoundSerializerABC& s, VX5XMLTree&) { s.FromText(L"4"); }, 0, 1}),
    [](const testing::TestParamInfo<AccessorCase>& info) { return "Case" + std::to_string(info.index); });

TEST(VX5BoundSerializer, ShouldLoadEveryChildOfTheNameSoTheLastWins)
{
    // The two v children hold one and two, with other names between them. Loading them in document
    // order into the same string leaves two.
    const VX5XMLTree element(L"e", new VX5XMLTree(L"v", new VX5XMLCData(L"one")), new VX5XMLTree(L"w"),
                             new VX5XMLTree(L"V", new VX5XMLCData(L"other case")),
                             new VX5XMLTree(L"v", new VX5XMLCData(L"two")));
    std::wstring value;
    VX5Serializer<std::wstring>().Bind(value)->LoadChildren(L"v", element);
    EXPECT_EQ(L"two", value);
}

TEST(VX5BoundSerializer, ShouldReadOnlyAFirstChildThatIsAValue)
{
    std::wstring value = L"kept";
    // The text is present but comes second, after an element, so it is not read and the value
    // stays as it was.
    const VX5XMLTree elementFirst(L"e", new VX5XMLTree(L"x"), new VX5XMLCData(L"text"));
    VX5Serializer<std::wstring>().Bind(value)->LoadFrom(elementFirst);
    EXPECT_EQ(L"kept", value);
    // An element without children is no error and does not clear the value.
    VX5Serializer<std::wstring>().Bind(value)->LoadFrom(VX5XMLTree(L"e"));
    EXPECT_EQ(L"kept", value);
    VX5Serializer<std::wstring>().Bind(value)->LoadFrom(VX5XMLTree(L"e", new VX5XMLCData(L"new")));
    EXPECT_EQ(L"new", value);
}

TEST(VX5BoundSerializer, ShouldSaveIntoTheElementItselfOrIntoANamedChild)
{
    std::wstring text = L"words";
    VX5XMLTree into(L"e");
    // SaveTo puts the value node directly into the given element, whereas SaveChild below first
    // wraps it in a new element of the given name.
    VX5Serializer<std::wstring>().Bind(text)->SaveTo(into);
    EXPECT_TRUE(SameTree(VX5XMLTree(L"e", new VX5XMLCData(L"words")), into));

    VX5XMLTree child(L"e");
    VX5Serializer<std::wstring>().Bind(text)->SaveChild(L"t", child);
    EXPECT_TRUE(SameTree(VX5XMLTree(L"e", new VX5XMLTree(L"t", new VX5XMLCData(L"words"))), child));
}

TEST(VX5BoundSerializer, ShouldKeepTheLaterOfTwoAttributesOfOneName)
{
    VX5XMLTree element(L"e");
    std::wstring first = L"first";
    std::wstring second = L"second";
    VX5Serializer<std::wstring>().Bind(first)->SaveAttribute(L"a", element);
    // Saving under a name already present replaces that attribute instead of adding a second, as
    // XML allows an attribute name once per element.
    VX5Serializer<std::wstring>().Bind(second)->SaveAttribute(L"a", element);
    EXPECT_TRUE(SameTree(VX5XMLTree(L"e", new VX5XMLAttribute(L"a", new VX5XMLCData(L"second"))), element));

    std::wstring loaded;
    VX5Serializer<std::wstring>().Bind(loaded)->LoadAttribute(L"a", element);
    EXPECT_EQ(L"second", loaded);
}

TEST(VX5BoundSerializer, ShouldRefuseTheTextOperationsOfATypeWithoutTextForm)
{
    Opaque opaque;
    VX5XMLTree element(L"e");
    std::wstring text;
    std::wstring line;
    // Opaque can be bound without trouble; the error comes when an operation needs its text, so
    // each call is checked separately.
    EXPECT_EQ(L"Could not serialize",
              ErrorOf([&] { VX5Serializer<Opaque>().Bind(opaque)->SaveAttribute(L"a", element); }));
    EXPECT_EQ(L"Could not serialize",
              ErrorOf([&] { VX5Serializer<Opaque>().Bind(opaque)->SaveTo(element); }));
    EXPECT_EQ(L"Could not serialize", ErrorOf([&] { VX5Serializer<Opaque>().Bind(opaque)->ToText(text); }));
    EXPECT_EQ(L"Could not serialize", ErrorOf([&] { VX5Serializer<Opaque>().Bind(opaque)->FromText(L"1"); }));
    EXPECT_EQ(L"Could not serialize",
              ErrorOf([&] { VX5Serializer<Opaque>().Bind(opaque)->AppendParam(line); }));
    // The child o exists and holds text, so loading it has to convert that text and is refused.
    const VX5XMLTree withText(L"e", new VX5XMLTree(L"o", new VX5XMLCData(L"1")));
    EXPECT_EQ(L"Could not serialize",
              ErrorOf([&] { VX5Serializer<Opaque>().Bind(opaque)->LoadChildren(L"o", withText); }));
    // Loads that reach no text do not need one.
    VX5Serializer<Opaque>().Bind(opaque)->LoadChildren(L"absent", withText);
    // Stands outside ErrorOf, so an exception thrown here would fail the test.
    VX5Serializer<Opaque>().Bind(opaque)->LoadAttribute(L"absent", withText);
}

TEST(VX5BoundSerializer, ShouldSaveAClassWithRoutinesAsAChild)
{
    Badge badge{12, L"gold"};
    VX5XMLTree element(L"e");
    VX5Serializer<Badge>().Bind(badge)->SaveChild(L"badge", element);
    const VX5XMLTree expected(L"e",
                              new VX5XMLTree(L"badge", new VX5XMLAttribute(L"number", new VX5XMLInt(12)),
                                             new VX5XMLTree(L"label", new VX5XMLCData(L"gold"))));
    EXPECT_TRUE(SameTree(expected, element));

    // Starts with number 0 and an empty label, so both checks below prove that DoLoad filled the
    // members.
    Badge loaded;
    VX5Serializer<Badge>().Bind(loaded)->LoadChildren(L"badge", element);
    EXPECT_EQ(12, loaded.number);
    EXPECT_EQ(L"gold", loaded.label);
    // Routines that fill an element do not provide a text form, and an attribute needs one.
    EXPECT_EQ(L"Could not serialize",
              ErrorOf([&] { VX5Serializer<Badge>().Bind(badge)->SaveAttribute(L"a", element); }));
}

TEST(VX5BoundSerializer, ShouldShareTheDefaultAmongCopiesUntilTheLastGoes)
{
    VX5Serializer<int32_t> serializer;
    // Without a default there is nothing to share, hence 0 and not 1.
    EXPECT_EQ(0u, serializer.GetDefaultShareCount());
    serializer.SetDefault(3);
    EXPECT_EQ(1u, serializer.GetDefaultShareCount());
    {
        const VX5Serializer<int32_t> copy = serializer;
        EXPECT_EQ(2u, serializer.GetDefaultShareCount());
        // GetDefault returns a pointer, so equality means that both serializers refer to the same
        // default object, not merely to equal values.
        EXPECT_EQ(serializer.GetDefault(), copy.GetDefault());
        int32_t value = 0;
        // Binding adds a third holder beside the serializer and its copy.
        auto bound = serializer.Bind(value);
        EXPECT_EQ(3u, serializer.GetDefaultShareCount()) << "the bound serializer holds a copy";
    }
    // The copy and the bound serializer ended with the inner scope, taking the count from 3 back
    // to 1.
    EXPECT_EQ(1u, serializer.GetDefaultShareCount());
    serializer.SetDefault(4);
    EXPECT_EQ(4, *serializer.GetDefault());
}

TEST(VX5BoundSerializer, ShouldCompareAndAssignTheDefaultWithTheGivenFunctions)
{
    // Texts equal to the default whatever their letter case.
    VX5Serializer<std::wstring> serializer;
    // The first function assigns the default on loading and the second compares with it on saving.
    // The added exclamation mark shows that the given assignment ran and not a plain copy.
    serializer.SetDefault(
        new std::wstring(L"none"),
        [](std::wstring& object, const std::wstring& value) { object = value + L"!"; },
        [](const std::wstring& object, const std::wstring& value) { return IsEqualNoCase(object, value); });
    std::wstring text = L"NONE";
    VX5XMLTree element(L"e");
    // NONE equals none under the given comparison, so nothing is saved and the load below finds no
    // child t, which brings in the default.
    serializer.Bind(text)->SaveChild(L"t", element);
    EXPECT_TRUE(element.IsEmpty());
    serializer.Bind(text)->LoadChildren(L"t", element);
    EXPECT_EQ(L"none!", text);
}

TEST(VX5BoundSerializer, ShouldBindToAnAccessorsValue)
{
    Dial dial;
    // The raw pointer is kept just for the comparisons; the accessor belongs to the bound
    // serializer after Bind.
    auto* accessor = new DialLevel(&dial);
    auto bound = VX5Serializer<int32_t>().Bind(accessor);
    // The serializer works on the value held inside the accessor, not on the Dial. The getter and
    // setter move data between the two, which is why fetches and stores can be counted.
    EXPECT_EQ(&accessor->value, bound->GetObject());
    EXPECT_EQ(accessor, bound->GetAccessor());
}

TEST(VX5XMLChildIterator, ShouldVisitTheChildElementsOfOneNameInOrder)
{
    // Besides the two item elements there are a text node, another name and an Item that differs
    // in letter case; the iterator must pass over all three.
    const VX5XMLTree element(L"e", new VX5XMLCData(L"text"), new VX5XMLTree(L"item", new VX5XMLCData(L"1")),
                             new VX5XMLTree(L"other"), new VX5XMLTree(L"Item"),
                             new VX5XMLTree(L"item", new VX5XMLCData(L"2")));
    std::vector<std::wstring> seen;
    // The loop body needs a value node as first child of whatever is visited. Both item elements
    // have one, while Item has no children, and front() on an empty list is undefined.
    for (VX5XMLChildIterator it(element, L"item"); !it.AtEnd(); it.Next())
        seen.push_back(*it.Current().GetChildren().front()->AsDataAny()->GetText());
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"2"}), seen);

    VX5XMLChildIterator none(element, L"absent");
    EXPECT_TRUE(none.AtEnd());
    // Next at the end is allowed and leaves the iterator there, but Current has no element to
    // return and throws.
    none.Next();
    EXPECT_TRUE(none.AtEnd());
    EXPECT_THROW(none.Current(), VX5Exception);
}
