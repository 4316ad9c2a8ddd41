// Tests of the value kinds: the conversion matrix, kind sizes and owned values.
#include "vx5/types/VX5ValueKinds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "support/ScopedCurrentFolder.h"
#include "support/ScopedLanguageTables.h"
#include "support/TestPaths.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
using Vec2 = std::array<float, 2>;
using Vec3 = std::array<float, 3>;
using Vec4 = std::array<float, 4>;

// A value of one of the kinds 0 to 9; the alternative's index is the kind's code.
using Value =
    std::variant<int32_t, uint32_t, int16_t, float, bool, std::string, std::wstring, Vec2, Vec3, Vec4>;

// Works only while the alternatives of Value stand in the order of the kind codes. Moving one
// would label the sources of all affected rows with a wrong kind.
uint32_t KindOf(const Value& value)
{
    return static_cast<uint32_t>(value.index());
}

// Gives the untyped address that ConvertValue takes. For the vector kinds this is the address of a
// std::array, which is also that of its first float. The pointer is good only while the variant
// lives and keeps the same alternative.
void* PointerTo(Value& value)
{
    return std::visit([](auto& held) -> void* { return &held; }, value);
}

// A destination of the kind filled with a value that no case expects, to tell writes apart.
Value Sentinel(uint32_t kind)
{
    // Each branch must return the alternative whose index is the kind asked for, because PointerTo
    // passes its address on as storage of that kind. A wrong alternative would let the conversion
    // write past or misread the object.
    switch (kind)
    {
    case VX5ValueKindInt:
        return int32_t{12345};
    case VX5ValueKindUInt:
        return uint32_t{54321};
    case VX5ValueKindShort:
        return int16_t{777};
    case VX5ValueKindFloat:
        return 9.25f;
    case VX5ValueKindBool:
        return true;
    case VX5ValueKindString:
        return std::string("sentinel");
    case VX5ValueKindWString:
        return std::wstring(L"sentinel");
    case VX5ValueKindVector2:
        return Vec2{9.0f, 9.0f};
    case VX5ValueKindVector3:
        return Vec3{9.0f, 9.0f, 9.0f};
    default:
        return Vec4{9.0f, 9.0f, 9.0f, 9.0f};
    }
}

// One row of the matrix. The source needs no kind field, since KindOf derives it from the
// alternative held.
struct ConversionCase
{
    Value source;
    uint32_t destinationKind;
    std::optional<Value> expected; // none: the conversion fails and writes nothing
};

// gtest finds this by argument-dependent lookup and uses it to describe a failing row by its kinds
// and source value.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << "kind " << KindOf(c.source) << " "
        << std::visit([](const auto& held) { return testing::PrintToString(held); }, c.source) << " to kind "
        << c.destinationKind;
}

class ConvertValueMatrix : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(ConvertValueMatrix, ShouldConvertAsTheRowSays)
{
    const ConversionCase& c = GetParam();
    // The parameter is const and shared by the run, while PointerTo needs a mutable object. The
    // copy also gives the last check something to compare with the original.
    Value source = c.source;
    Value destination = Sentinel(c.destinationKind);
    const uint32_t result =
        ConvertValue(PointerTo(destination), c.destinationKind, PointerTo(source), KindOf(source));
    if (c.expected)
    {
        EXPECT_EQ(1u, result);
        // Comparing variants compares the alternative as well as the value, so the expected value
        // of a row must have exactly the type of the destination kind.
        EXPECT_EQ(*c.expected, destination);
    }
    else
    {
        EXPECT_EQ(0u, result);
        // A refused conversion must not write anything, so the sentinel has to be intact.
        EXPECT_EQ(Sentinel(c.destinationKind), destination);
    }
    EXPECT_EQ(c.source, source) << "the source must stay as it was";
}

// Chosen because truncation and rounding differ on it: cutting toward zero gives -3, while
// rounding to nearest or down would give -4.
constexpr float kMinusThreePointSeven = -3.7f;
// An empty optional, which the test body takes as 'returns 0 and leaves the destination alone'.
const std::optional<Value> kFails;

// Narrowing keeps the low bits: -5 becomes 4294967296 - 5 = 4294967291 as unsigned, and 70000
// becomes 70000 - 65536 = 4464 as short. 16777217 is 2^24 + 1, which a float cannot hold, so it
// rounds to 16777216. A number converted to a vector fills all its components.
INSTANTIATE_TEST_SUITE_P(
    SignedInteger, ConvertValueMatrix,
    testing::Values(ConversionCase{int32_t{-5}, VX5ValueKindInt, int32_t{-5}},
                    ConversionCase{int32_t{-5}, VX5ValueKindUInt, uint32_t{4294967291u}},
                    ConversionCase{int32_t{-5}, VX5ValueKindShort, int16_t{-5}},
                    ConversionCase{int32_t{70000}, VX5ValueKindShort, int16_t{4464}},
                    ConversionCase{int32_t{-5}, VX5ValueKindFloat, -5.0f},
                    ConversionCase{int32_t{16777217}, VX5ValueKindFloat, 16777216.0f},
                    ConversionCase{int32_t{-5}, VX5ValueKindBool, true},
                    ConversionCase{int32_t{0}, VX5ValueKindBool, false},
                    ConversionCase{int32_t{-5}, VX5ValueKindString, std::string("-5")},
                    ConversionCase{int32_t{-5}, VX5ValueKindWString, std::wstring(L"-5")},
                    ConversionCase{int32_t{-5}, VX5ValueKindVector2, Vec2{-5.0f, -5.0f}},
                    ConversionCase{int32_t{3}, VX5ValueKindVector3, Vec3{3.0f, 3.0f, 3.0f}},
                    ConversionCase{int32_t{3}, VX5ValueKindVector4, Vec4{3.0f, 3.0f, 3.0f, 3.0f}}));

// 4000000000 is above the signed range, so as int it is 4000000000 - 4294967296 = -294967296, and
// its low 16 bits are 10240. The two text kinds differ: the narrow text is written from the signed
// reading, the wide text from the unsigned value. Callers that depend on either form would notice
// a change.
INSTANTIATE_TEST_SUITE_P(
    UnsignedInteger, ConvertValueMatrix,
    testing::Values(ConversionCase{uint32_t{4000000000u}, VX5ValueKindInt, int32_t{-294967296}},
                    ConversionCase{uint32_t{4000000000u}, VX5ValueKindUInt, uint32_t{4000000000u}},
                    ConversionCase{uint32_t{4000000000u}, VX5ValueKindShort, int16_t{10240}},
                    ConversionCase{uint32_t{4000000000u}, VX5ValueKindFloat, 4000000000.0f},
                    ConversionCase{uint32_t{4000000000u}, VX5ValueKindBool, true},
                    ConversionCase{uint32_t{0}, VX5ValueKindBool, false},
                    ConversionCase{uint32_t{4000000000u}, VX5ValueKindString, std::string("-294967296")},
                    ConversionCase{uint32_t{7}, VX5ValueKindString, std::string("7")},
                    ConversionCase{uint32_t{4000000000u}, VX5ValueKindWString, std::wstring(L"4000000000")},
                    ConversionCase{uint32_t{4000000000u}, VX5ValueKindVector2, Vec2{4e9f, 4e9f}},
                    ConversionCase{uint32_t{2}, VX5ValueKindVector3, Vec3{2.0f, 2.0f, 2.0f}},
                    ConversionCase{uint32_t{2}, VX5ValueKindVector4, Vec4{2.0f, 2.0f, 2.0f, 2.0f}}));

// Sign extension comes before the unsigned reading, so -2 gives 4294967294. A short converts to
// narrow text but not to wide text, which is the one refused destination in this group.
INSTANTIATE_TEST_SUITE_P(
    Short, ConvertValueMatrix,
    testing::Values(ConversionCase{int16_t{-2}, VX5ValueKindInt, int32_t{-2}},
                    ConversionCase{int16_t{-2}, VX5ValueKindUInt, uint32_t{4294967294u}},
                    ConversionCase{int16_t{-2}, VX5ValueKindShort, int16_t{-2}},
                    ConversionCase{int16_t{-2}, VX5ValueKindFloat, -2.0f},
                    ConversionCase{int16_t{-2}, VX5ValueKindBool, true},
                    ConversionCase{int16_t{0}, VX5ValueKindBool, false},
                    ConversionCase{int16_t{-2}, VX5ValueKindString, std::string("-2")},
                    ConversionCase{int16_t{-2}, VX5ValueKindWString, kFails},
                    ConversionCase{int16_t{-2}, VX5ValueKindVector2, Vec2{-2.0f, -2.0f}},
                    ConversionCase{int16_t{-2}, VX5ValueKindVector3, Vec3{-2.0f, -2.0f, -2.0f}},
                    ConversionCase{int16_t{-2}, VX5ValueKindVector4, Vec4{-2.0f, -2.0f, -2.0f, -2.0f}}));

// Fractions are cut first and the result then wraps: -3.7 becomes -3 and so 4294967293, 5e9
// becomes 5000000000 - 4294967296 = 705032704, and 70000.9 becomes 70000 and so 4464. Narrow text
// has six decimals, wide text the short form. For 1e20 the unsigned result 0 matches the low half
// of a 64-bit conversion that overflowed, whose only set bit is the top one.
INSTANTIATE_TEST_SUITE_P(
    Float, ConvertValueMatrix,
    testing::Values(ConversionCase{kMinusThreePointSeven, VX5ValueKindInt, int32_t{-3}},
                    ConversionCase{kMinusThreePointSeven, VX5ValueKindUInt, uint32_t{4294967293u}},
                    ConversionCase{5e9f, VX5ValueKindUInt, uint32_t{705032704u}},
                    ConversionCase{kMinusThreePointSeven, VX5ValueKindShort, int16_t{-3}},
                    ConversionCase{70000.9f, VX5ValueKindShort, int16_t{4464}},
                    ConversionCase{kMinusThreePointSeven, VX5ValueKindFloat, kMinusThreePointSeven},
                    ConversionCase{kMinusThreePointSeven, VX5ValueKindBool, true},
                    ConversionCase{0.0f, VX5ValueKindBool, false},
                    ConversionCase{kMinusThreePointSeven, VX5ValueKindString, std::string("-3.700000")},
                    ConversionCase{0.1f, VX5ValueKindWString, std::wstring(L"0.1")},
                    ConversionCase{kMinusThreePointSeven, VX5ValueKindVector2,
                                   Vec2{kMinusThreePointSeven, kMinusThreePointSeven}},
                    ConversionCase{0.5f, VX5ValueKindVector3, Vec3{0.5f, 0.5f, 0.5f}},
                    ConversionCase{0.5f, VX5ValueKindVector4, Vec4{0.5f, 0.5f, 0.5f, 0.5f}},
                    // Beyond the range of the integer: the processor's "integer indefinite".
                    ConversionCase{1e20f, VX5ValueKindInt, std::numeric_limits<int32_t>::min()},
                    ConversionCase{1e20f, VX5ValueKindUInt, uint32_t{0}}));

// A truth value counts as 1 or 0 for the number and vector kinds, but becomes a word for both text
// kinds.
INSTANTIATE_TEST_SUITE_P(Bool, ConvertValueMatrix,
                         testing::Values(ConversionCase{true, VX5ValueKindInt, int32_t{1}},
                                         ConversionCase{false, VX5ValueKindInt, int32_t{0}},
                                         ConversionCase{true, VX5ValueKindUInt, uint32_t{1}},
                                         ConversionCase{true, VX5ValueKindShort, int16_t{1}},
                                         ConversionCase{true, VX5ValueKindFloat, 1.0f},
                                         ConversionCase{false, VX5ValueKindFloat, 0.0f},
                                         ConversionCase{false, VX5ValueKindBool, false},
                                         ConversionCase{true, VX5ValueKindString, std::string("true")},
                                         ConversionCase{false, VX5ValueKindString, std::string("false")},
                                         ConversionCase{true, VX5ValueKindWString, std::wstring(L"true")},
                                         ConversionCase{false, VX5ValueKindWString, std::wstring(L"false")},
                                         ConversionCase{false, VX5ValueKindVector2, Vec2{0.0f, 0.0f}},
                                         ConversionCase{true, VX5ValueKindVector3, Vec3{1.0f, 1.0f, 1.0f}},
                                         ConversionCase{true, VX5ValueKindVector4,
                                                        Vec4{1.0f, 1.0f, 1.0f, 1.0f}}));

// Integers are read with the base taken from the prefix, so '0x1F' is 31 and '010' is 8. Leading
// blanks are skipped and reading ends at the first character that does not fit: '  -12abc' gives
// -12, and 'abc' gives 0 with success reported. Too large a number is clamped for int, while short
// wraps 70000 to 4464. Floats know no hex, so '0x1F' stops after the 0. For bool, blanks and an
// opening quote are passed over. Text never converts to a vector, even with the right count of
// numbers.
INSTANTIATE_TEST_SUITE_P(
    String, ConvertValueMatrix,
    testing::Values(ConversionCase{std::string("0x1F"), VX5ValueKindInt, int32_t{31}},
                    ConversionCase{std::string("010"), VX5ValueKindInt, int32_t{8}},
                    ConversionCase{std::string("  -12abc"), VX5ValueKindInt, int32_t{-12}},
                    ConversionCase{std::string("4000000000"), VX5ValueKindInt, int32_t{2147483647}},
                    ConversionCase{std::string("abc"), VX5ValueKindInt, int32_t{0}},
                    ConversionCase{std::string("4000000000"), VX5ValueKindUInt, uint32_t{4000000000u}},
                    ConversionCase{std::string("-1"), VX5ValueKindUInt, uint32_t{4294967295u}},
                    ConversionCase{std::string("70000"), VX5ValueKindShort, int16_t{4464}},
                    ConversionCase{std::string("0x1F"), VX5ValueKindFloat, 0.0f},
                    ConversionCase{std::string(" 1.5e2x"), VX5ValueKindFloat, 150.0f},
                    ConversionCase{std::string("abc"), VX5ValueKindFloat, 0.0f},
                    ConversionCase{std::string(" \"yes"), VX5ValueKindBool, true},
                    ConversionCase{std::string("\t\"T"), VX5ValueKindBool, true},
                    ConversionCase{std::string("2"), VX5ValueKindBool, true},
                    ConversionCase{std::string("0"), VX5ValueKindBool, false},
                    ConversionCase{std::string("no"), VX5ValueKindBool, false},
                    ConversionCase{std::string(""), VX5ValueKindBool, false},
                    ConversionCase{std::string("a b"), VX5ValueKindString, std::string("a b")},
                    ConversionCase{std::string("caf\xc3\xa9"), VX5ValueKindWString,
                                   std::wstring(L"caf\u00e9")},
                    ConversionCase{std::string("1, 2"), VX5ValueKindVector2, kFails},
                    ConversionCase{std::string("1, 2, 3"), VX5ValueKindVector3, kFails},
                    ConversionCase{std::string("1, 2, 3, 4"), VX5ValueKindVector4, kFails}));

// The wide rows follow the narrow ones for the same texts. A character outside ASCII in a number
// is no error and simply ends the reading, so the lone e with an accent gives 0.
INSTANTIATE_TEST_SUITE_P(
    WideString, ConvertValueMatrix,
    testing::Values(ConversionCase{std::wstring(L"0x1F"), VX5ValueKindInt, int32_t{31}},
                    ConversionCase{std::wstring(L"-1"), VX5ValueKindUInt, uint32_t{4294967295u}},
                    ConversionCase{std::wstring(L"70000"), VX5ValueKindShort, int16_t{4464}},
                    ConversionCase{std::wstring(L" 2.5"), VX5ValueKindFloat, 2.5f},
                    ConversionCase{std::wstring(L"\u00e9"), VX5ValueKindFloat, 0.0f},
                    ConversionCase{std::wstring(L" \"yes"), VX5ValueKindBool, true},
                    ConversionCase{std::wstring(L"0"), VX5ValueKindBool, false},
                    ConversionCase{std::wstring(L"caf\u00e9"), VX5ValueKindString,
                                   std::string("caf\xc3\xa9")},
                    ConversionCase{std::wstring(L"a b"), VX5ValueKindWString, std::wstring(L"a b")},
                    ConversionCase{std::wstring(L"1, 2"), VX5ValueKindVector2, kFails},
                    ConversionCase{std::wstring(L"1, 2, 3"), VX5ValueKindVector3, kFails},
                    ConversionCase{std::wstring(L"1, 2, 3, 4"), VX5ValueKindVector4, kFails}));

// Vectors are destinations only. Even a Vec2 to its own kind is refused, so code that wants to
// copy a vector cannot use ConvertValue for it.
INSTANTIATE_TEST_SUITE_P(Vectors, ConvertValueMatrix,
                         testing::Values(ConversionCase{Vec2{1.0f, 2.0f}, VX5ValueKindFloat, kFails},
                                         ConversionCase{Vec2{1.0f, 2.0f}, VX5ValueKindVector2, kFails},
                                         ConversionCase{Vec3{1.0f, 2.0f, 3.0f}, VX5ValueKindString, kFails},
                                         ConversionCase{Vec4{1.0f, 2.0f, 3.0f, 4.0f}, VX5ValueKindInt,
                                                        kFails}));

// The element that a number or truth value becomes: its name and one value node.
struct ToElementCase
{
    Value source;
    const wchar_t* name;
    // Held by shared_ptr because gtest copies the parameters, and a shared node lets all copies of
    // a row refer to the same one.
    std::shared_ptr<const VX5XMLDataAny> child;
};

void PrintTo(const ToElementCase& c, std::ostream* os)
{
    *os << "kind " << KindOf(c.source);
}

class ConvertValueToElement : public testing::TestWithParam<ToElementCase>
{
};

TEST_P(ConvertValueToElement, ShouldNameTheElementAndAppendTheValueNode)
{
    const ToElementCase& c = GetParam();
    Value source = c.source;
    VX5XMLTree element(L"old");
    EXPECT_EQ(1u, ConvertValue(&element, VX5ValueKindXML, PointerTo(source), KindOf(source)));
    // The expected tree gets a clone, so it does not take over the node that the shared_ptr of the
    // row owns.
    const VX5XMLTree expected(c.name, c.child->Clone());
    EXPECT_TRUE(expected.Equals(element));
}

// There is no separate node for unsigned values: 4000000000 is stored in a VX5XMLInt as
// -294967296. A short keeps its own node type, and truth values get the element name 'bool'
// instead of 'num'.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConvertValueToElement,
    testing::Values(ToElementCase{int32_t{-5}, L"num", std::make_shared<VX5XMLInt>(-5)},
                    ToElementCase{uint32_t{4000000000u}, L"num", std::make_shared<VX5XMLInt>(-294967296)},
                    ToElementCase{int16_t{-2}, L"num", std::make_shared<VX5XMLShort>(int16_t{-2})},
                    ToElementCase{1.5f, L"num", std::make_shared<VX5XMLFloat>(1.5f)},
                    ToElementCase{true, L"bool", std::make_shared<VX5XMLBool>(true)},
                    ToElementCase{false, L"bool", std::make_shared<VX5XMLBool>(false)}));

TEST(ConvertValue, ShouldAppendTheValueNodeAfterTheChildrenTheElementHad)
{
    // Starts with a child to show that a number is appended, unlike an XML source, which replaces
    // the whole content. Only the name of the element is overwritten.
    VX5XMLTree element(L"old", new VX5XMLTree(L"kept"));
    const int32_t value = 3;
    ASSERT_EQ(1u, ConvertValue(&element, VX5ValueKindXML, &value, VX5ValueKindInt));
    EXPECT_EQ(L"num", element.GetName());
    ASSERT_EQ(2u, element.GetChildren().size());
    // The value has to be the last child and an int node; AsInt gives null for a node of another
    // type.
    EXPECT_NE(nullptr, element.GetChildren().back()->AsInt());
}

TEST(ConvertValue, ShouldMakeTheDestinationElementACopyOfTheSourceElement)
{
    VX5XMLTree source(L"root", new VX5XMLTree(L"child", new VX5XMLCData(L"text")));
    source.SetAttribute(L"id", new VX5XMLCData(L"7"));
    VX5XMLTree destination(L"other", new VX5XMLTree(L"gone"));
    // ConvertValue takes an untyped pointer, so the cast to the base VX5XMLElement has to happen
    // before the call. The callee can then read the address back as that base type, whatever the
    // class of the node is.
    const VX5XMLElement* node = &source;
    EXPECT_EQ(1u, ConvertValue(&destination, VX5ValueKindXML, node, VX5ValueKindXML));
    EXPECT_TRUE(destination.Equals(source));
    // Equal content is not enough: the children must be separate nodes, since each tree has to be
    // usable after the other is gone.
    EXPECT_NE(source.GetChildren().front(), destination.GetChildren().front());
}

// A data node has no name or children to copy, so this pair of XML kinds is refused with 0 and
// without an exception.
TEST(ConvertValue, ShouldNotCopyAValueNodeIntoAnElement)
{
    const VX5XMLCData data(L"5");
    VX5XMLTree destination(L"kept");
    const VX5XMLElement* node = &data;
    EXPECT_EQ(0u, ConvertValue(&destination, VX5ValueKindXML, node, VX5ValueKindXML));
    EXPECT_EQ(L"kept", destination.GetName());
}

struct FromElementCase
{
    // Declared as the base type so that the pointer handed to ConvertValue already has the type
    // that an XML source is read as.
    std::shared_ptr<const VX5XMLElement> source;
    uint32_t destinationKind;
    std::optional<Value> expected;
};

void PrintTo(const FromElementCase& c, std::ostream* os)
{
    *os << "to kind " << c.destinationKind;
}

class ConvertValueFromElement : public testing::TestWithParam<FromElementCase>
{
};

TEST_P(ConvertValueFromElement, ShouldReadTheValueNode)
{
    const FromElementCase& c = GetParam();
    Value destination = Sentinel(c.destinationKind);
    const uint32_t result =
        ConvertValue(PointerTo(destination), c.destinationKind, c.source.get(), VX5ValueKindXML);
    if (c.expected)
    {
        EXPECT_EQ(1u, result);
        EXPECT_EQ(*c.expected, destination);
    }
    else
    {
        EXPECT_EQ(0u, result);
        EXPECT_EQ(Sentinel(c.destinationKind), destination);
    }
}

// Returns the base pointer type, so text rows fit the source field without a cast.
std::shared_ptr<const VX5XMLElement> Text(const wchar_t* text)
{
    return std::make_shared<VX5XMLCData>(text);
}

// Text nodes are parsed, and typed nodes are converted from the value they hold: the float node
// -2.9 is cut to -2 and the int node 70000 wraps to 4464, as in the plain number rows. The vector
// kinds are refused with 0, not with an exception.
INSTANTIATE_TEST_SUITE_P(
    Row, ConvertValueFromElement,
    testing::Values(
        FromElementCase{Text(L" 12"), VX5ValueKindInt, int32_t{12}},
        FromElementCase{Text(L"-1"), VX5ValueKindUInt, uint32_t{4294967295u}},
        FromElementCase{Text(L"-3"), VX5ValueKindShort, int16_t{-3}},
        FromElementCase{Text(L"2.5"), VX5ValueKindFloat, 2.5f},
        FromElementCase{Text(L"TRUE"), VX5ValueKindBool, true},
        FromElementCase{Text(L"caf\u00e9"), VX5ValueKindString, std::string("caf\xc3\xa9")},
        FromElementCase{Text(L"a b"), VX5ValueKindWString, std::wstring(L"a b")},
        FromElementCase{std::make_shared<VX5XMLFloat>(-2.9f), VX5ValueKindInt, int32_t{-2}},
        FromElementCase{std::make_shared<VX5XMLInt>(70000), VX5ValueKindShort, int16_t{4464}},
        FromElementCase{std::make_shared<VX5XMLShort>(int16_t{-1}), VX5ValueKindFloat, -1.0f},
        FromElementCase{std::make_shared<VX5XMLBool>(true), VX5ValueKindUInt, uint32_t{1}},
        FromElementCase{std::make_shared<VX5XMLInt>(-4), VX5ValueKindWString, std::wstring(L"-4")},
        FromElementCase{std::make_shared<VX5XMLBool>(false), VX5ValueKindString, std::string("false")},
        FromElementCase{Text(L"1 2"), VX5ValueKindVector2, std::nullopt},
        FromElementCase{Text(L"1 2 3"), VX5ValueKindVector3, std::nullopt},
        FromElementCase{Text(L"1 2 3 4"), VX5ValueKindVector4, std::nullopt}));

TEST(ConvertValue, ShouldRefuseToReadAValueFromAnElementThatIsNotAValueNode)
{
    // The int node is a child here. The element around it is not a data node, and ConvertValue
    // does not look inside it for one.
    const VX5XMLTree element(L"num", new VX5XMLInt(5));
    // The vector kind is in the list because a data node gives 0 for it. That it throws here shows
    // the source node is checked before the destination kind is considered.
    for (const uint32_t kind :
         {uint32_t{VX5ValueKindInt}, uint32_t{VX5ValueKindString}, uint32_t{VX5ValueKindVector2}})
    {
        Value destination = Sentinel(kind);
        try
        {
            ConvertValue(PointerTo(destination), kind, static_cast<const VX5XMLElement*>(&element),
                         VX5ValueKindXML);
            // Records the failure without leaving the function, so the remaining kinds are still
            // tried.
            ADD_FAILURE() << "no error for kind " << kind;
        }
        catch (const VX5Exception& e)
        {
            EXPECT_EQ(L"XML element is not a data element.", e.GetMessage());
        }
        // The exception has to come before any write to the destination.
        EXPECT_EQ(Sentinel(kind), destination);
    }
}

TEST(ConvertValue, ShouldLetTheValueNodesReadingErrorsThrough)
{
    // The same letters in a plain string convert to 0 with success, but a text node is read
    // strictly and throws. Callers reading from XML must therefore expect exceptions as well as a
    // result of 0.
    const VX5XMLCData data(L"abc");
    int32_t out = 4;
    EXPECT_THROW(
        ConvertValue(&out, VX5ValueKindInt, static_cast<const VX5XMLElement*>(&data), VX5ValueKindXML),
        VX5BadLexicalCast);
    bool truth = false;
    EXPECT_THROW(
        ConvertValue(&truth, VX5ValueKindBool, static_cast<const VX5XMLElement*>(&data), VX5ValueKindXML),
        VX5Exception);
    // The throwing read must not have touched the number.
    EXPECT_EQ(4, out);
}

// Reading XML text reports its errors with the sample game's message texts.
class ConvertValueFromXMLText : public testing::Test
{
protected:
    // The tables are looked up from the current folder, so the folder is switched for the loading
    // only; the scoped object ends with this function, before the test body starts.
    void SetUp() override
    {
        ScopedCurrentFolder folder(SampleGameDir());
        VX5LoadLanguageTables("en");
    }

    // As a member it is constructed before SetUp loads the tables and destroyed after the test
    // body, so it spans their whole use.
    ScopedLanguageTables tables;
};

TEST_F(ConvertValueFromXMLText, ShouldReadATextAsADocumentIntoTheElement)
{
    VX5XMLTree expected(L"a", new VX5XMLTree(L"b", new VX5XMLCData(L"t\u00e9")));
    expected.SetAttribute(L"x", new VX5XMLCData(L"1"));

    // Carries a declaration, single quotes, a final newline and the accented letter as two UTF-8
    // bytes. The wide text further down has none of these, yet both must give the same tree.
    const std::string narrow = "<?xml version=\"1.0\"?>\n<a x='1'><b>t\xc3\xa9</b></a>\n";
    // Both the name and the child must disappear, since a parsed document replaces the element and
    // is not added to it.
    VX5XMLTree fromNarrow(L"old", new VX5XMLTree(L"gone"));
    EXPECT_EQ(1u, ConvertValue(&fromNarrow, VX5ValueKindXML, &narrow, VX5ValueKindString));
    EXPECT_TRUE(expected.Equals(fromNarrow));

    const std::wstring wide = L"<a x=\"1\"><b>t\u00e9</b></a>";
    VX5XMLTree fromWide(L"old");
    EXPECT_EQ(1u, ConvertValue(&fromWide, VX5ValueKindXML, &wide, VX5ValueKindWString));
    EXPECT_TRUE(expected.Equals(fromWide));
}

TEST_F(ConvertValueFromXMLText, ShouldEmptyTheElementForATextWithoutElements)
{
    // A comment alone is accepted as a document, so the result is 1 and not an error. With no root
    // to take a name from, the element loses its children but remains 'old'.
    const std::string text = " <!-- nothing --> ";
    VX5XMLTree element(L"old", new VX5XMLTree(L"gone"));
    EXPECT_EQ(1u, ConvertValue(&element, VX5ValueKindXML, &text, VX5ValueKindString));
    EXPECT_EQ(L"old", element.GetName());
    EXPECT_TRUE(element.GetChildren().empty());
}

TEST_F(ConvertValueFromXMLText, ShouldLeaveTheElementAsItWasWhenTheTextIsNotWellFormed)
{
    // One text closes its tags in the wrong order and the other never closes its tag, so both the
    // narrow and the wide path meet an error after a start tag has been read.
    const std::string narrow = "<a><b></a>";
    const std::wstring wide = L"<a>";
    VX5XMLTree element(L"old", new VX5XMLTree(L"kept"));
    const VX5XMLTree before(L"old", new VX5XMLTree(L"kept"));
    EXPECT_THROW(ConvertValue(&element, VX5ValueKindXML, &narrow, VX5ValueKindString), VX5XMLException);
    EXPECT_THROW(ConvertValue(&element, VX5ValueKindXML, &wide, VX5ValueKindWString), VX5XMLException);
    // Parsing has to finish before the element is changed; filling it while reading would leave a
    // partial tree here.
    EXPECT_TRUE(before.Equals(element));
}

TEST(ConvertValue, ShouldWriteNothingForCodesThatNameNoKind)
{
    for (const uint32_t kind : {10u, 11u, 13u, 0xFFFFFFFFu})
    {
        int32_t source = 5;
        // At 32 bytes this is twice the size of the largest vector kind, and the fill pattern
        // makes a stray write of up to that length visible.
        std::array<unsigned char, 32> destination{};
        destination.fill(0xAB);
        const auto before = destination;
        EXPECT_EQ(0u, ConvertValue(destination.data(), kind, &source, VX5ValueKindInt)) << kind;
        EXPECT_EQ(before, destination) << kind;
        float out = 1.5f;
        // The same code is now given as the source kind, with a valid destination, so both lookups
        // are covered.
        EXPECT_EQ(0u, ConvertValue(&out, VX5ValueKindFloat, destination.data(), kind)) << kind;
        EXPECT_EQ(1.5f, out);
    }
}

TEST(ConvertValue, ShouldRefuseNullPointers)
{
    int32_t value = 3;
    // A null on either side returns 0 without being dereferenced, and the other operand stays as
    // it was.
    EXPECT_EQ(0u, ConvertValue(nullptr, VX5ValueKindInt, &value, VX5ValueKindInt));
    EXPECT_EQ(0u, ConvertValue(&value, VX5ValueKindInt, nullptr, VX5ValueKindInt));
    EXPECT_EQ(3, value);
}

TEST(ConvertValue, ShouldTreatAnyNonZeroBoolByteAsTrue)
{
    // Held in an unsigned char because a C++ bool with a stored byte other than 0 or 1 is
    // undefined to read. The byte 2 must come out as 1, not as 2, so it is reduced to a truth
    // value before it is converted.
    const unsigned char stray = 2;
    int32_t out = 0;
    EXPECT_EQ(1u, ConvertValue(&out, VX5ValueKindInt, &stray, VX5ValueKindBool));
    EXPECT_EQ(1, out);
}

TEST(ConvertValue, ShouldRaiseTheUnicodeErrorForANarrowTextThatIsNotUTF8)
{
    // The byte C3 starts a two-byte UTF-8 sequence whose second byte is absent. Unlike unreadable
    // numbers, which give 0, this raises an exception, and the old text must survive.
    const std::string broken("\xc3");
    std::wstring out = L"kept";
    EXPECT_THROW(ConvertValue(&out, VX5ValueKindWString, &broken, VX5ValueKindString), VX5UnicodeException);
    EXPECT_EQ(L"kept", out);
}

TEST(ValueSize, ShouldGiveTheStorageSizeOfEachKind)
{
    // The index is the kind code. The entry for String is 4 and not the size of a std::string, so
    // it must not be used to allocate or copy one. WString has 0, while the three vector kinds
    // have 4 bytes for each component.
    const std::array<uint32_t, 15> expected = {4, 4, 2, 4, 1, 4, 0, 8, 12, 16, 0, 0, 0, 0, 0};
    for (uint32_t kind = 0; kind < expected.size(); ++kind)
        EXPECT_EQ(expected[kind], ValueSize(kind)) << kind;
    // The code for 'no kind' lies outside the table above and is checked on its own.
    EXPECT_EQ(0u, ValueSize(VX5ValueKindNone));
}

// An owned-value pair that releases its storage at the end of the test.
struct OwnedPair
{
    // Null means that the pair is empty; SetOwnedValue goes by this pointer and not by the kind.
    void* storage = nullptr;
    uint32_t kind = VX5ValueKindNone;
    ~OwnedPair() { FreeOwnedValue(&storage, &kind); }
};

TEST(SetOwnedValue, ShouldCopyTheSourceIntoAnEmptyPairWithTheSourcesKind)
{
    // These are the kinds 0 to 5, the ones for which SetOwnedValue creates storage.
    const Value sources[] = {int32_t{-4}, uint32_t{4u}, int16_t{-3}, 2.5f, true, std::string("text")};
    for (Value source : sources)
    {
        OwnedPair pair;
        EXPECT_EQ(1u, SetOwnedValue(&pair.storage, &pair.kind, PointerTo(source), KindOf(source)));
        ASSERT_NE(nullptr, pair.storage);
        EXPECT_EQ(KindOf(source), pair.kind);
        Value copy = Sentinel(pair.kind);
        // Reading the storage back as its own kind works for all six types, the string included,
        // so the test needs no cast for each of them.
        ASSERT_EQ(1u, ConvertValue(PointerTo(copy), pair.kind, pair.storage, pair.kind));
        EXPECT_EQ(source, copy);
    }
}

TEST(SetOwnedValue, ShouldConvertIntoAPairThatHoldsAValueAndKeepItsKind)
{
    OwnedPair pair;
    const float first = 7.75f;
    // The first value fixes the kind of the pair. From here on each source is converted to float.
    ASSERT_EQ(1u, SetOwnedValue(&pair.storage, &pair.kind, &first, VX5ValueKindFloat));
    const std::string text = "12";
    // The text '12' is parsed into the float that is already held, giving 12.0, and the pair does
    // not turn into a string.
    EXPECT_EQ(1u, SetOwnedValue(&pair.storage, &pair.kind, &text, VX5ValueKindString));
    EXPECT_EQ(uint32_t{VX5ValueKindFloat}, pair.kind);
    EXPECT_EQ(12.0f, *static_cast<float*>(pair.storage));

    // A pair keeps its kind even when the source cannot be converted into it.
    const Vec2 vector = {1.0f, 2.0f};
    // A vector has no conversion to float, so the call fails. The held value must outlive the
    // failure, which means it may not be released before the conversion is known to work.
    EXPECT_EQ(0u, SetOwnedValue(&pair.storage, &pair.kind, vector.data(), VX5ValueKindVector2));
    EXPECT_EQ(uint32_t{VX5ValueKindFloat}, pair.kind);
    EXPECT_EQ(12.0f, *static_cast<float*>(pair.storage));
}

TEST(SetOwnedValue, ShouldKeepNoStorageForKindsBeyondString)
{
    // A wide string, a vector and a code that names no kind all end the same way: the result is 0
    // and the storage stays null.
    for (const uint32_t kind : {uint32_t{VX5ValueKindWString}, uint32_t{VX5ValueKindVector3}, uint32_t{10}})
    {
        OwnedPair pair;
        const Vec4 source = {1.0f, 2.0f, 3.0f, 4.0f};
        const std::wstring wide = L"wide";
        // The pointer has to match the kind for the wide string. The four floats serve the other
        // two codes and are more than enough for a Vector3.
        const void* pointer = kind == VX5ValueKindWString ? static_cast<const void*>(&wide) : source.data();
        EXPECT_EQ(0u, SetOwnedValue(&pair.storage, &pair.kind, pointer, kind)) << kind;
        EXPECT_EQ(nullptr, pair.storage);
        // The kind is recorded even though the call failed, so a kind other than None does not
        // prove that there is a value. Code using a pair has to test the storage pointer.
        EXPECT_EQ(kind, pair.kind);
        // Without storage the pair still counts as empty and takes the next source's kind.
        const int32_t next = 9;
        EXPECT_EQ(1u, SetOwnedValue(&pair.storage, &pair.kind, &next, VX5ValueKindInt));
        EXPECT_EQ(uint32_t{VX5ValueKindInt}, pair.kind);
        EXPECT_EQ(9, *static_cast<int32_t*>(pair.storage));
    }
}

TEST(SetOwnedValue, ShouldRefuseMissingSlotsOrSource)
{
    OwnedPair pair;
    const int32_t value = 1;
    // Each call leaves out one of the three pointers while the others are valid, so each check is
    // met on its own.
    EXPECT_EQ(0u, SetOwnedValue(nullptr, &pair.kind, &value, VX5ValueKindInt));
    EXPECT_EQ(0u, SetOwnedValue(&pair.storage, nullptr, &value, VX5ValueKindInt));
    EXPECT_EQ(0u, SetOwnedValue(&pair.storage, &pair.kind, nullptr, VX5ValueKindInt));
    EXPECT_EQ(nullptr, pair.storage);
    // The kind must stay None too. A refusal for a null pointer changes nothing, unlike a refusal
    // for an unsupported kind, which records the kind.
    EXPECT_EQ(VX5ValueKindNone, pair.kind);
}

TEST(FreeOwnedValue, ShouldLeaveThePairEmpty)
{
    OwnedPair pair;
    const std::string text = "held";
    ASSERT_EQ(1u, SetOwnedValue(&pair.storage, &pair.kind, &text, VX5ValueKindString));
    // The pair's destructor frees it a second time at the end of the test. Resetting both fields
    // is what makes that call find an empty pair and not storage that is already released.
    FreeOwnedValue(&pair.storage, &pair.kind);
    EXPECT_EQ(nullptr, pair.storage);
    EXPECT_EQ(VX5ValueKindNone, pair.kind);
}
} // namespace
