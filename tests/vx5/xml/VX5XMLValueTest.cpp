// Tests of the value nodes: text forms, reading back, typed getters, errors, equality and kind queries.
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using NodePtr = std::unique_ptr<VX5XMLDataAny>;

// Returns the string by value, because GetText may only lend the node's own string. The copy is
// made before the holder that GetText returned goes away, so callers can pass a temporary node and
// keep the result.
std::wstring TextOf(const VX5XMLDataAny& node)
{
    return *node.GetText();
}

// Compares the stored bytes instead of using ==. With == a lost sign on -0.0 would go unnoticed,
// since 0.0 == -0.0, and a NaN would never match itself. T must be a plain type without padding
// bytes.
template <class T> bool SameBits(T a, T b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Runs the call and answers the message of the VX5Exception it raises ("(none)" when nothing is raised).
std::wstring EngineErrorOf(const std::function<void()>& call)
{
    // Only VX5Exception is turned into text. Any other exception leaves this function and fails
    // the running test through GoogleTest.
    try
    {
        call();
    }
    catch (const VX5Exception& e)
    {
        return e.GetMessage();
    }
    return L"(none)";
}

// --- Text forms ---------------------------------------------------------------------------------

struct TextCase
{
    // Becomes the test name through CaseName, so it must stay unique within its table even after
    // punctuation is replaced.
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Each call
    // returns a new node that the caller owns, and the test puts it straight into a NodePtr.
    VX5XMLDataAny* (*make)();
    // The exact wide text expected from GetText. The same string, converted by VX5ToNarrow, is the
    // expected output of WriteContent.
    const wchar_t* text;
};

// Runs once per TextCase row. The fixture keeps no state, so the rows do not depend on each other.
class VX5XMLValueText : public ::testing::TestWithParam<TextCase>
{
};

// Checks the two ways out of a node against one expected string: GetText as wide characters and
// WriteContent as bytes in a stream.
TEST_P(VX5XMLValueText, ShouldGiveTheTextFormAndWriteItAsUTF8)
{
    const NodePtr node(GetParam().make());
    EXPECT_EQ(GetParam().text, TextOf(*node));
    std::ostringstream out;
    node->WriteContent(out);
    EXPECT_EQ(VX5ToNarrow(GetParam().text), out.str());
}

// GoogleTest accepts only letters, digits and underscores in parameter names, and the names in one
// suite must differ. Each other character becomes one underscore: "double 2.9" gives double_2_9
// and "double -2.9" gives double__2_9, so those two stay apart.
std::string CaseName(const char* what)
{
    std::string name;
    // The cast to unsigned char is needed because isalnum has undefined behaviour for a negative
    // char value.
    for (const char* c = what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// The float rows pin down when more digits appear. One million reads back from six digits and so
// keeps the short form 1e+06. 1234567 needs seven digits and is then written in full. A third
// needs eight, 0.33333334, as a float and sixteen as a double. Rows at the integer limits check
// that the sign and the last digit survive.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VX5XMLValueText,
    ::testing::Values(
        TextCase{"cdata unchanged", []() -> VX5XMLDataAny* { return new VX5XMLCData(L" a<&\u00E9 "); },
                 L" a<&\u00E9 "},
        TextCase{"short min", []() -> VX5XMLDataAny* { return new VX5XMLShort(-32768); }, L"-32768"},
        TextCase{"short max", []() -> VX5XMLDataAny* { return new VX5XMLShort(32767); }, L"32767"},
        TextCase{"int zero", []() -> VX5XMLDataAny* { return new VX5XMLInt(0); }, L"0"},
        TextCase{"int min",
                 []() -> VX5XMLDataAny* { return new VX5XMLInt(std::numeric_limits<int32_t>::min()); },
                 L"-2147483648"},
        TextCase{"long min",
                 []() -> VX5XMLDataAny* { return new VX5XMLLong(std::numeric_limits<int64_t>::min()); },
                 L"-9223372036854775808"},
        TextCase{"long max",
                 []() -> VX5XMLDataAny* { return new VX5XMLLong(std::numeric_limits<int64_t>::max()); },
                 L"9223372036854775807"},
        TextCase{"float half", []() -> VX5XMLDataAny* { return new VX5XMLFloat(0.5f); }, L"0.5"},
        TextCase{"float tenth", []() -> VX5XMLDataAny* { return new VX5XMLFloat(0.1f); }, L"0.1"},
        TextCase{"float 100000", []() -> VX5XMLDataAny* { return new VX5XMLFloat(100000.0f); }, L"100000"},
        TextCase{"float million", []() -> VX5XMLDataAny* { return new VX5XMLFloat(1000000.0f); }, L"1e+06"},
        TextCase{"float small", []() -> VX5XMLDataAny* { return new VX5XMLFloat(0.00001f); }, L"1e-05"},
        TextCase{"float seven digits", []() -> VX5XMLDataAny* { return new VX5XMLFloat(1234567.0f); },
                 L"1234567"},
        TextCase{"float 2 pow 24", []() -> VX5XMLDataAny* { return new VX5XMLFloat(16777216.0f); },
                 L"16777216"},
        TextCase{"float third", []() -> VX5XMLDataAny* { return new VX5XMLFloat(1.0f / 3.0f); },
                 L"0.33333334"},
        TextCase{"float max",
                 []() -> VX5XMLDataAny* { return new VX5XMLFloat(std::numeric_limits<float>::max()); },
                 L"3.4028235e+38"},
        TextCase{"float negative zero", []() -> VX5XMLDataAny* { return new VX5XMLFloat(-0.0f); }, L"-0"},
        TextCase{"double tenth", []() -> VX5XMLDataAny* { return new VX5XMLDouble(0.1); }, L"0.1"},
        TextCase{"double third", []() -> VX5XMLDataAny* { return new VX5XMLDouble(1.0 / 3.0); },
                 L"0.3333333333333333"},
        TextCase{"double 2.9", []() -> VX5XMLDataAny* { return new VX5XMLDouble(2.9); }, L"2.9"},
        TextCase{"double large", []() -> VX5XMLDataAny* { return new VX5XMLDouble(123456789012.0); },
                 L"123456789012"},
        TextCase{"bool true", []() -> VX5XMLDataAny* { return new VX5XMLBool(true); }, L"true"},
        TextCase{"bool false", []() -> VX5XMLDataAny* { return new VX5XMLBool(false); }, L"false"},
        TextCase{"short list",
                 []() -> VX5XMLDataAny* {
                     return new VX5XMLShortList({-1, 0, 7});
                 },
                 L"-1 0 7"},
        TextCase{"int list", []() -> VX5XMLDataAny* { return new VX5XMLIntList({42}); }, L"42"},
        TextCase{"long list",
                 []() -> VX5XMLDataAny* {
                     // -10000000000 does not fit in 32 bits, so this row fails if items are
                     // narrowed to int on their way to text.
                     return new VX5XMLLongList({1, -10000000000});
                 },
                 L"1 -10000000000"},
        TextCase{"float list",
                 []() -> VX5XMLDataAny* {
                     // The same two values occur as single floats further up, so a list item must
                     // get the same digits as a lone node.
                     return new VX5XMLFloatList({0.1f, 1234567.0f});
                 },
                 L"0.1 1234567"},
        TextCase{"double list",
                 []() -> VX5XMLDataAny* {
                     return new VX5XMLDoubleList({1.5, 2.25});
                 },
                 L"1.5 2.25"},
        TextCase{"bool list",
                 []() -> VX5XMLDataAny* {
                     // Items are written as words, not as 1 and 0. The character-data GetBool
                     // accepts nothing but true and false, so digits could not be read back.
                     return new VX5XMLBoolList({true, false});
                 },
                 L"true false"},
        TextCase{"empty list", []() -> VX5XMLDataAny* { return new VX5XMLFloatList(); }, L""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return CaseName(info.param.what); });

// A character-data node already stores its text, so GetText hands out a pointer to that string and
// not a copy. Such a result must not be used after the node is gone.
TEST(VX5XMLCData, GetTextShouldLendTheNodesOwnText)
{
    VX5XMLCData node(L"abc");
    const OwnedPtr<std::wstring> text = node.GetText();
    // Compares addresses, not contents; an equal copy of the string would fail here.
    EXPECT_EQ(node.text.GetOwned(), &*text);
}

// --- Reading text forms back ------------------------------------------------------------------

// Every value a single kind can hold must come back unchanged from its text form through the
// character-data getter of the same type.
template <class Kind, class T, class Getter> void ExpectReadsBack(const std::vector<T>& values, Getter get)
{
    // The loop variable is a T by value on purpose: for std::vector<bool> the elements are proxy
    // objects, and the copy turns them into real bool values that SameBits can compare.
    for (const T value : values)
    {
        const Kind node(value);
        // The text goes through a second node, so writing is done by the typed kind and reading by
        // the character-data kind, as with a value that was saved and loaded again.
        const VX5XMLCData text(TextOf(node));
        const T back = get(text);
        EXPECT_TRUE(SameBits(value, back)) << "text " << VX5ToNarrow(text.text.Copy());
    }
}

TEST(VX5XMLValueRoundTrip, IntegersShouldReadBackFromTheirText)
{
    // T is given explicitly because it cannot be deduced from a braced list. The values include
    // both ends of the range, where an overflow in parsing or a mishandled minus sign would show.
    ExpectReadsBack<VX5XMLShort, int16_t>({0, 1, -1, 32767, -32768},
                                          [](const VX5XMLCData& c) { return c.GetShort(); });
    ExpectReadsBack<VX5XMLInt, int32_t>(
        {0, 7, -7, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()},
        [](const VX5XMLCData& c) { return c.GetInt(); });
    // 5000000000 lies above the 32-bit range, so a GetLong that parsed through an int would fail
    // on it.
    ExpectReadsBack<VX5XMLLong, int64_t>(
        {0, 5000000000, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()},
        [](const VX5XMLCData& c) { return c.GetLong(); });
    ExpectReadsBack<VX5XMLBool, bool>({true, false}, [](const VX5XMLCData& c) { return c.GetBool(); });
}

// Collects floats whose decimal form is hard to get right: signed zeros, range limits, the
// smallest denormal, neighbours of powers of two, and a repeatable spread of bit patterns. NaN and
// infinity are left out. AwkwardDoubles takes over the whole set as well.
std::vector<float> AwkwardFloats()
{
    // 16777217 is 2^24 + 1, which a float cannot hold, so that literal is stored as 16777216. The
    // nextafter entries are the direct neighbours of 1, which differ from it only in the last bit
    // and need many digits.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.1f,
                                 1.0f / 3.0f,
                                 2.0f / 3.0f,
                                 3.14159265f,
                                 16777217.0f,
                                 123456.789f,
                                 -98765.4321f,
                                 1e-30f,
                                 7e37f,
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::nextafter(1.0f, 2.0f),
                                 std::nextafter(1.0f, 0.0f)};
    // Powers of two are where the spacing of floats changes: the values around them.
    for (int exponent = -20; exponent <= 40; exponent += 3)
    {
        // ldexp gives the power exactly. Exponents run from -20 to 40 in steps of 3, which makes
        // 21 powers and, with both neighbours, 63 values.
        const float power = std::ldexp(1.0f, exponent);
        values.push_back(std::nextafter(power, 0.0f));
        values.push_back(power);
        values.push_back(std::nextafter(power, std::numeric_limits<float>::max()));
    }
    // A spread of ordinary values with many digits.
    uint32_t state = 12345;
    // The start value is fixed and unsigned arithmetic wraps modulo 2^32, so every run tests the
    // same 2000 values and a failure can be repeated.
    for (int i = 0; i < 2000; ++i)
    {
        state = state * 1664525u + 1013904223u;
        float value;
        // The mask keeps the sign bit and the 23 fraction bits of the state. The exponent field is
        // built separately as 80 plus 0 to 95, so it lies between 80 and 175, meaning magnitudes
        // from about 2^-47 to 2^48. It is never 0 or 255, so no denormal, infinity or NaN can
        // arise.
        uint32_t bits = (state & 0x807FFFFFu) | ((80u + (state >> 24) % 96u) << 23);
        // memcpy moves the bits into the float without breaking the aliasing rules, which a
        // pointer cast would do.
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    return values;
}

// The double counterpart of AwkwardFloats, with the same kinds of edge values and a repeatable
// spread of its own.
std::vector<double> AwkwardDoubles()
{
    // 9007199254740993 is 2^53 + 1 and is stored as 9007199254740992. 5e-324 is the smallest
    // denormal, the next entry the smallest normal value and the one after it the largest finite
    // one. 0.30000000000000004 needs all 17 digits.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  1.0 / 3.0,
                                  2.0 / 3.0,
                                  3.141592653589793,
                                  9007199254740993.0,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  1.7976931348623157e308,
                                  -1e300,
                                  0.30000000000000004,
                                  std::nextafter(1.0, 2.0),
                                  std::nextafter(1.0, 0.0)};
    // Widening a float is exact, but the result is rarely a short decimal: 0.1f as a double is
    // 0.10000000149011612, so these values strain the digit limit more than 0.1 does.
    for (float f : AwkwardFloats())
        values.push_back(f);
    uint64_t state = 987654321;
    for (int i = 0; i < 2000; ++i)
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        double value;
        // Keeps the sign and the 52 fraction bits and sets the exponent field to 900 plus 0 to
        // 249. That gives magnitudes from about 2^-123 to 2^126, well inside the normal range, so
        // neither denormals nor infinities come out.
        const uint64_t bits = (state & 0x800FFFFFFFFFFFFFull) | ((900ull + (state >> 52) % 250ull) << 52);
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    return values;
}

// Counts digits from the first non-zero one onwards, passing over the sign and the decimal point.
// "0.33333334" gives 8, "1e-05" gives 1, and "-0" gives 0 because no digit ever ends the leading
// zeros.
size_t SignificantDigits(const std::wstring& text)
{
    size_t digits = 0;
    bool leading = true;
    for (const wchar_t c : text)
    {
        // The exponent says nothing about precision, so counting ends here: "3.4028235e+38" has 8
        // digits, not 10.
        if (c == L'e')
            break;
        if (c < L'0' || c > L'9')
            continue;
        if (c != L'0')
            leading = false;
        // Zeros after the first non-zero digit do count, also at the end, so "100000" has 6.
        if (!leading)
            ++digits;
    }
    return digits;
}

TEST(VX5XMLValueRoundTrip, FloatsShouldReadBackExactlyWithAtMostNineDigits)
{
    for (const float value : AwkwardFloats())
    {
        const std::wstring text = TextOf(VX5XMLFloat(value));
        // The comparison is by bits, so -0.0f has to come back with its sign.
        EXPECT_TRUE(SameBits(value, VX5XMLCData(text).GetFloat())) << VX5ToNarrow(text);
        // Nine digits are enough to tell any two floats apart. More would still read back, but
        // would show that the writer does not stop when it could.
        EXPECT_LE(SignificantDigits(text), 9u) << VX5ToNarrow(text);
    }
}

TEST(VX5XMLValueRoundTrip, DoublesShouldReadBackExactlyWithAtMostSeventeenDigits)
{
    for (const double value : AwkwardDoubles())
    {
        const std::wstring text = TextOf(VX5XMLDouble(value));
        EXPECT_TRUE(SameBits(value, VX5XMLCData(text).GetDouble())) << VX5ToNarrow(text);
        // Seventeen is the matching limit for doubles; values such as 0.30000000000000004 reach
        // it.
        EXPECT_LE(SignificantDigits(text), 17u) << VX5ToNarrow(text);
    }
}

// Each value here is fully determined by six significant digits, the default precision of a
// stream. The node's text must then equal what VX5LexicalCast gives, so extra digits may appear
// only where six lose information.
TEST(VX5XMLValueRoundTrip, FloatsThatSixDigitsHoldShouldKeepTheDefaultStreamForm)
{
    for (const float value :
         {0.5f, 1.25f, 100000.0f, 123456.0f, 1e6f, 1.5e-7f, -2.75f, 1e20f, 0.1f, 3.14159f})
        EXPECT_EQ(VX5LexicalCast<std::wstring>(value), TextOf(VX5XMLFloat(value)));
    for (const double value : {0.5, 1.25, 100000.0, 123456.0, 1e6, 1.5e-7, -2.75, 1e20, 0.1, 3.14159})
        EXPECT_EQ(VX5LexicalCast<std::wstring>(value), TextOf(VX5XMLDouble(value)));
}

// Joins each list into one text and reads it back by word index, so item i of the list has to be
// word i of the text.
TEST(VX5XMLValueRoundTrip, ListsShouldReadBackWordByWord)
{
    const VX5XMLShortList shorts({-32768, 0, 32767});
    const VX5XMLLongList longs({std::numeric_limits<int64_t>::min(), 3});
    const VX5XMLIntList ints({1, -2, 3});
    const VX5XMLFloatList floats({0.1f, 1.0f / 3.0f, -0.0f});
    const VX5XMLDoubleList doubles({0.1, 1.0 / 3.0, 1e300});
    const VX5XMLBoolList bools({true, false, true});
    // Pointers to the common list base let one loop handle all six kinds; the AsXxxList queries
    // tell them apart again.
    const VX5XMLListType* lists[] = {&shorts, &longs, &ints, &floats, &doubles, &bools};
    for (const VX5XMLListType* list : lists)
    {
        const VX5XMLCData text(TextOf(*list));
        for (uint32_t i = 0; i < list->GetCount(); ++i)
        {
            // Bools need their own branch because the word "true" cannot be read as a number.
            // Floats and doubles are compared by bits to keep the sign of -0.0f. The short, int
            // and long lists fall through to GetLong, whose type is wide enough for every item.
            if (list->AsBoolList())
                EXPECT_EQ(list->GetBool(i), text.GetBool(i));
            else if (list->AsFloatList())
                EXPECT_TRUE(SameBits(list->GetFloat(i), text.GetFloat(i))) << VX5ToNarrow(text.text.Copy());
            else if (list->AsDoubleList())
                EXPECT_TRUE(SameBits(list->GetDouble(i), text.GetDouble(i))) << VX5ToNarrow(text.text.Copy());
            else
                EXPECT_EQ(list->GetLong(i), text.GetLong(i));
        }
        // The index one past the last item must find no word, so the text holds no more words than
        // the list has items.
        EXPECT_THROW(text.GetWord(list->GetCount()), VX5Exception);
    }
}

// --- Typed getters --------------------------------------------------------------------------------

struct GetterCase
{
    const char* what;
    VX5XMLDataAny* (*make)();
    // From here on come the values expected from each getter of the same node. The table fills the
    // fields by position, so their order must not change without changing every row.
    int16_t asShort;
    int32_t asInt;
    int64_t asLong;
    float asFloat;
    double asDouble;
    bool asBool;
};

class VX5XMLValueGetters : public ::testing::TestWithParam<GetterCase>
{
};

// For a node with one value, and for the first item of a list, the getter without an index and the
// getter with index 0 must agree.
TEST_P(VX5XMLValueGetters, ShouldConvertTheValueWithAndWithoutIndexZero)
{
    const GetterCase& c = GetParam();
    const NodePtr node(c.make());
    EXPECT_EQ(c.asShort, node->GetShort());
    EXPECT_EQ(c.asInt, node->GetInt());
    EXPECT_EQ(c.asLong, node->GetLong());
    // Exact comparison is intended: the expected literal and the converted value must be the same
    // nearest float. NaN could not pass here because it is unequal to itself, so it has a test of
    // its own.
    EXPECT_EQ(c.asFloat, node->GetFloat());
    EXPECT_EQ(c.asDouble, node->GetDouble());
    EXPECT_EQ(c.asBool, node->GetBool());
    EXPECT_EQ(c.asShort, node->GetShort(0));
    EXPECT_EQ(c.asInt, node->GetInt(0));
    EXPECT_EQ(c.asLong, node->GetLong(0));
    EXPECT_EQ(c.asFloat, node->GetFloat(0));
    EXPECT_EQ(c.asDouble, node->GetDouble(0));
    EXPECT_EQ(c.asBool, node->GetBool(0));
}

// Doubles are cut toward zero, so -2.9 gives -2. The short comes from the int: 70000 - 65536 =
// 4464. 1e10 saturates to 2147483647, or 0x7FFFFFFF, whose low 16 bits read as -1. The long row
// does not saturate but keeps its low bits. GetBool tests the original value, so 0.1 is true
// although its int is 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VX5XMLValueGetters,
    ::testing::Values(GetterCase{"double 2.9", []() -> VX5XMLDataAny* { return new VX5XMLDouble(2.9); }, 2, 2,
                                 2, 2.9f, 2.9, true},
                      GetterCase{"double -2.9", []() -> VX5XMLDataAny* { return new VX5XMLDouble(-2.9); }, -2,
                                 -2, -2, -2.9f, -2.9, true},
                      GetterCase{"double 70000.5 keeps the low 16 bits of the int",
                                 []() -> VX5XMLDataAny* { return new VX5XMLDouble(70000.5); }, 4464, 70000,
                                 70000, 70000.5f, 70000.5, true},
                      GetterCase{"double above the int range saturates",
                                 []() -> VX5XMLDataAny* { return new VX5XMLDouble(1e10); }, -1, 2147483647,
                                 10000000000, 1e10f, 1e10, true},
                      GetterCase{"float zero", []() -> VX5XMLDataAny* { return new VX5XMLFloat(0.0f); }, 0, 0,
                                 0, 0.0f, 0.0, false},
                      GetterCase{"short -1", []() -> VX5XMLDataAny* { return new VX5XMLShort(-1); }, -1, -1,
                                 -1, -1.0f, -1.0, true},
                      GetterCase{"long keeps low bits",
                                 []() -> VX5XMLDataAny* { return new VX5XMLLong(0x123456789ABCDEF0ll); },
                                 static_cast<int16_t>(0xDEF0), static_cast<int32_t>(0x9ABCDEF0),
                                 0x123456789ABCDEF0ll, static_cast<float>(0x123456789ABCDEF0ll),
                                 static_cast<double>(0x123456789ABCDEF0ll), true},
                      GetterCase{"int zero", []() -> VX5XMLDataAny* { return new VX5XMLInt(0); }, 0, 0, 0,
                                 0.0f, 0.0, false},
                      GetterCase{"bool true", []() -> VX5XMLDataAny* { return new VX5XMLBool(true); }, 1, 1,
                                 1, 1.0f, 1.0, true},
                      GetterCase{"bool false", []() -> VX5XMLDataAny* { return new VX5XMLBool(false); }, 0, 0,
                                 0, 0.0f, 0.0, false},
                      GetterCase{"double to nearest float",
                                 []() -> VX5XMLDataAny* { return new VX5XMLDouble(0.1); }, 0, 0, 0, 0.1f, 0.1,
                                 true},
                      GetterCase{"int list item 0",
                                 []() -> VX5XMLDataAny* {
                                     // Without an index a list answers with its first item, so the
                                     // 9 must not affect any result.
                                     return new VX5XMLIntList({-3, 9});
                                 },
                                 -3, -3, -3, -3.0f, -3.0, true},
                      GetterCase{"bool list item 0",
                                 []() -> VX5XMLDataAny* {
                                     return new VX5XMLBoolList({false, true});
                                 },
                                 0, 0, 0, 0.0f, 0.0, false}),
    [](const ::testing::TestParamInfo<GetterCase>& info) { return CaseName(info.param.what); });

// NaN converts to 0 for all three integer types, yet GetBool gives true because NaN is not equal
// to zero. A GetBool that went through an integer would fail here.
TEST(VX5XMLValueGetters, NaNShouldReadAsZeroIntegersAndAsTrue)
{
    const VX5XMLDouble node(std::nan(""));
    EXPECT_EQ(0, node.GetShort());
    EXPECT_EQ(0, node.GetInt());
    EXPECT_EQ(0, node.GetLong());
    EXPECT_TRUE(std::isnan(node.GetFloat()));
    EXPECT_TRUE(node.GetBool());
}

TEST(VX5XMLValueGetters, CDataShouldReadItsWholeTextOrOneWordAsEachNumberType)
{
    // Without an index the getter parses the complete text as one number.
    const VX5XMLCData whole(L"-12");
    EXPECT_EQ(-12, whole.GetShort());
    EXPECT_EQ(-12, whole.GetInt());
    EXPECT_EQ(-12, whole.GetLong());
    EXPECT_EQ(-12.0f, whole.GetFloat());
    EXPECT_EQ(-12.0, whole.GetDouble());
    // With an index only that word is parsed, so words of different types can share one text.
    // 40000 is too large for a short and 5000000000 for an int, which is why they are read through
    // wider getters.
    const VX5XMLCData words(L"1 2.5 3 40000 5000000000 true");
    EXPECT_EQ(1, words.GetInt(0));
    EXPECT_EQ(2.5f, words.GetFloat(1));
    EXPECT_EQ(2.5, words.GetDouble(1));
    EXPECT_EQ(3, words.GetShort(2));
    EXPECT_EQ(40000, words.GetInt(3));
    EXPECT_EQ(5000000000ll, words.GetLong(4));
    EXPECT_TRUE(words.GetBool(5));
}

// Reading ignores case, although a bool node itself writes only lower case.
TEST(VX5XMLValueGetters, CDataShouldReadTrueAndFalseInAnyCase)
{
    EXPECT_TRUE(VX5XMLCData(L"TRUE").GetBool());
    EXPECT_TRUE(VX5XMLCData(L"tRuE").GetBool());
    EXPECT_FALSE(VX5XMLCData(L"False").GetBool());
}

TEST(VX5XMLValueGetters, ListsShouldReadEachItemAsTheSingleKindDoes)
{
    // The items are picked for their conversions: -2.9 is cut to -2, 3e9 saturates as an int but
    // fits a long, and 0.5 is true although it would be 0 as an integer.
    const VX5XMLDoubleList list({0.5, -2.9, 3e9});
    EXPECT_EQ(3u, list.GetCount());
    EXPECT_EQ(-2, list.GetInt(1));
    EXPECT_EQ(2147483647, list.GetInt(2));
    EXPECT_EQ(3000000000ll, list.GetLong(2));
    EXPECT_TRUE(list.GetBool(0));
}

// Only the space character ends a word; tabs and line feeds stay inside it. The double space
// further on does no harm, since words 0 and 1 end before it. Word 0 may be empty, as when the
// text is empty or starts with a space.
TEST(VX5XMLCData, WordsShouldBeSeparatedBySingleSpacesOnly)
{
    const VX5XMLCData node(L"a\tb c\nd  e");
    EXPECT_EQ(L"a\tb", node.GetWord(0));
    EXPECT_EQ(L"c\nd", node.GetWord(1));
    EXPECT_EQ(L"", VX5XMLCData(L" 5").GetWord(0));
    EXPECT_EQ(L"5", VX5XMLCData(L" 5").GetWord(1));
    EXPECT_EQ(L"", VX5XMLCData(L"").GetWord(0));
}

// --- Errors -----------------------------------------------------------------------------------------

struct EngineErrorCase
{
    const char* what;
    // A std::function, so a row can hold a whole expression that builds a temporary node and calls
    // one getter on it.
    std::function<void()> call;
    // Compared in full, so any change of wording in the engine's message, even in spacing, must be
    // repeated here.
    const wchar_t* message;
};

class VX5XMLValueErrors : public ::testing::TestWithParam<EngineErrorCase>
{
};

// A call that raises nothing makes EngineErrorOf answer "(none)", which matches no row, so a
// missing error fails as well as a wrong one.
TEST_P(VX5XMLValueErrors, ShouldRaiseTheEngineErrorWithItsMessage)
{
    EXPECT_EQ(GetParam().message, EngineErrorOf(GetParam().call));
}

// Single-value kinds accept index 0 only, and the message names the getter, not the kind. For
// text, an index past the last word and a text ending in a space both count as a missing word,
// while a second space where a word should begin gives a different message. The bool rows show
// that "1" and a trailing blank are refused, and that whole text and single word have separate
// messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLValueErrors,
    ::testing::Values(
        EngineErrorCase{"short index", [] { VX5XMLShort(1).GetShort(1); },
                        L"XML type does not support GetShort(ndx > 0)."},
        EngineErrorCase{"int index", [] { VX5XMLShort(1).GetInt(1); },
                        L"XML type does not support GetInt(ndx > 0)."},
        EngineErrorCase{"long index", [] { VX5XMLFloat(1).GetLong(2); },
                        L"XML type does not support GetLong(ndx > 0)."},
        EngineErrorCase{"float index", [] { VX5XMLBool(true).GetFloat(1); },
                        L"XML type does not support GetFloat(ndx > 0)."},
        EngineErrorCase{"double index", [] { VX5XMLLong(1).GetDouble(4294967295u); },
                        L"XML type does not support GetDouble(ndx > 0)."},
        EngineErrorCase{"bool index", [] { VX5XMLDouble(1).GetBool(1); },
                        L"XML type does not support GetBool(ndx > 0)."},
        EngineErrorCase{"missing word", [] { VX5XMLCData(L"1 2 3").GetInt(3); },
                        L"Could not find word with index '3' in string '1 2 3'."},
        EngineErrorCase{"text ends after a space", [] { VX5XMLCData(L"1 ").GetInt(1); },
                        L"Could not find word with index '1' in string '1 '."},
        EngineErrorCase{"two spaces", [] { VX5XMLCData(L"1  2").GetInt(1); },
                        L"Invalid SPACE character found when attempting to tokenize string '1  2'."},
        EngineErrorCase{
            "bool text", [] { VX5XMLCData(L"1").GetBool(); },
            L"Expected values 'true' or 'false' when converting VX5XMLCData to bool.  Received: 1"},
        EngineErrorCase{
            "bool text with blank", [] { VX5XMLCData(L"true ").GetBool(); },
            L"Expected values 'true' or 'false' when converting VX5XMLCData to bool.  Received: true "},
        EngineErrorCase{
            "bool word", [] { VX5XMLCData(L"true yes").GetBool(1); },
            L"Expected values 'true' or 'false' when converting VX5XMLCData word to bool.  Received: yes"}),
    [](const ::testing::TestParamInfo<EngineErrorCase>& info) { return CaseName(info.param.what); });

// These rows have no name field, and the table below passes no name function, so GoogleTest
// numbers the tests by their position.
struct CastCase
{
    const wchar_t* text;
    std::function<void(const VX5XMLCData&)> get;
};

class VX5XMLValueBadCast : public ::testing::TestWithParam<CastCase>
{
};

// Written with try and catch because the message is checked as well as the type.
TEST_P(VX5XMLValueBadCast, ShouldRaiseBadLexicalCast)
{
    const VX5XMLCData node(GetParam().text);
    try
    {
        GetParam().get(node);
        // Reached only when the getter returned normally; without this line a conversion that
        // wrongly succeeds would let the test pass.
        ADD_FAILURE() << "no error for " << VX5ToNarrow(GetParam().text);
    }
    catch (const std::bad_cast& e)
    {
        EXPECT_STREQ("Bad lexical cast.", e.what());
    }
}

// The number must use up the whole text, so "5 ", "12abc", "1.5" as an int and "1,5" are refused.
// " 5" fails with index 0 because its word 0 is empty. 32768, -32769, 2147483648 and
// 9223372036854775808 lie one step outside their types, and 1e40 exceeds the largest float.
INSTANTIATE_TEST_SUITE_P(Cases, VX5XMLValueBadCast,
                         ::testing::Values(CastCase{L"1 2 3", [](const VX5XMLCData& c) { c.GetInt(); }},
                                           CastCase{L"5 ", [](const VX5XMLCData& c) { c.GetInt(); }},
                                           CastCase{L" 5", [](const VX5XMLCData& c) { c.GetInt(0); }},
                                           CastCase{L"", [](const VX5XMLCData& c) { c.GetDouble(); }},
                                           CastCase{L"abc", [](const VX5XMLCData& c) { c.GetLong(); }},
                                           CastCase{L"12abc", [](const VX5XMLCData& c) { c.GetLong(); }},
                                           CastCase{L"32768", [](const VX5XMLCData& c) { c.GetShort(); }},
                                           CastCase{L"-32769", [](const VX5XMLCData& c) { c.GetShort(); }},
                                           CastCase{L"2147483648", [](const VX5XMLCData& c) { c.GetInt(); }},
                                           CastCase{L"9223372036854775808",
                                                    [](const VX5XMLCData& c) { c.GetLong(); }},
                                           CastCase{L"1.5", [](const VX5XMLCData& c) { c.GetInt(); }},
                                           CastCase{L"1e40", [](const VX5XMLCData& c) { c.GetFloat(); }},
                                           CastCase{L"0x10", [](const VX5XMLCData& c) { c.GetInt(); }},
                                           CastCase{L"1,5", [](const VX5XMLCData& c) { c.GetFloat(); }}));

// The accepted neighbours of the bad casts. Leading white space is skipped when the whole text is
// read, while a trailing blank is tolerated only with an index, as the word "5" then no longer
// contains it.
TEST(VX5XMLValueErrors, CDataShouldSkipLeadingWhiteSpaceOfTheWholeText)
{
    EXPECT_EQ(5, VX5XMLCData(L" 5").GetInt());
    EXPECT_EQ(5, VX5XMLCData(L"\t\n5").GetInt());
    EXPECT_EQ(5, VX5XMLCData(L"5 ").GetInt(0));
    EXPECT_EQ(-7, VX5XMLCData(L"-7").GetShort());
    EXPECT_EQ(7, VX5XMLCData(L"+7").GetShort());
    EXPECT_EQ(1.5e3, VX5XMLCData(L"1.5e3").GetDouble());
}

TEST(VX5XMLValueErrors, ListIndexBeyondTheCountShouldRaiseOutOfRange)
{
    const VX5XMLFloatList empty;
    EXPECT_EQ(0u, empty.GetCount());
    try
    {
        // The getter without an index reads item 0, which an empty list does not have, so it
        // raises instead of returning a default value.
        empty.GetFloat();
        ADD_FAILURE();
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ("invalid vector<T> subscript", e.what());
    }
    try
    {
        // Index 1 equals the item count and is thus the first invalid one. The bool list has its
        // own message text, which is why it is checked apart from the float list.
        VX5XMLBoolList({true}).GetBool(1);
        ADD_FAILURE();
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ("invalid vector<bool> subscript", e.what());
    }
    // Lists report a bad index with std::out_of_range, whereas the single kinds raise VX5Exception
    // for any index above 0. The last valid index is read next to it to fix the exact limit.
    EXPECT_THROW(VX5XMLIntList({1, 2}).GetInt(2), std::out_of_range);
    EXPECT_EQ(2, VX5XMLIntList({1, 2}).GetInt(1));
}

// --- Equality, copies and kind queries ---------------------------------------------------------------

TEST(VX5XMLValueEquality, NodesOfDifferentKindsShouldNeverBeEqual)
{
    // Every node holds the value one or true in its own kind, so a comparison that looked at
    // values or converted them would find equal pairs here.
    std::vector<NodePtr> nodes;
    nodes.emplace_back(new VX5XMLCData(L"1"));
    nodes.emplace_back(new VX5XMLShort(1));
    nodes.emplace_back(new VX5XMLInt(1));
    nodes.emplace_back(new VX5XMLLong(1));
    nodes.emplace_back(new VX5XMLFloat(1));
    nodes.emplace_back(new VX5XMLDouble(1));
    nodes.emplace_back(new VX5XMLBool(true));
    nodes.emplace_back(new VX5XMLShortList({1}));
    nodes.emplace_back(new VX5XMLIntList({1}));
    nodes.emplace_back(new VX5XMLLongList({1}));
    nodes.emplace_back(new VX5XMLFloatList({1}));
    nodes.emplace_back(new VX5XMLDoubleList({1}));
    nodes.emplace_back(new VX5XMLBoolList({true}));
    // Runs over all 13 x 13 pairs, so each pair is compared in both directions and each node with
    // itself. Only the diagonal may be equal, and NotEquals must be the exact opposite.
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        for (size_t j = 0; j < nodes.size(); ++j)
        {
            // Base class references hide the kind from the compiler, so Equals has to find it out
            // at run time.
            const VX5XMLElement& a = *nodes[i];
            const VX5XMLElement& b = *nodes[j];
            EXPECT_EQ(i == j, a.Equals(b)) << i << " and " << j;
            EXPECT_EQ(i != j, a.NotEquals(b)) << i << " and " << j;
        }
        // Clone returns a new node that the caller owns. It must be equal to its source, which
        // also shows that the kind was kept, and yet be a separate object.
        const NodePtr copy(nodes[i]->Clone());
        EXPECT_TRUE(copy->Equals(static_cast<const VX5XMLElement&>(*nodes[i]))) << i;
        EXPECT_NE(copy.get(), nodes[i].get());
    }
}

struct EqualityCase
{
    const char* what;
    VX5XMLDataAny* (*first)();
    VX5XMLDataAny* (*second)();
    // The result expected in both directions, since equality must not depend on which node is
    // asked.
    bool equal;
};

// Shares its name with the plain tests of this suite. The instantiation prefix keeps them apart in
// GoogleTest, where these run as Cases/VX5XMLValueEquality.
class VX5XMLValueEquality : public ::testing::TestWithParam<EqualityCase>
{
};

TEST_P(VX5XMLValueEquality, ShouldCompareValuesOfOneKind)
{
    const NodePtr first(GetParam().first());
    const NodePtr second(GetParam().second());
    const VX5XMLElement& a = *first;
    const VX5XMLElement& b = *second;
    EXPECT_EQ(GetParam().equal, a.Equals(b));
    EXPECT_EQ(GetParam().equal, b.Equals(a));
}

// Numbers are compared with the rules of ==, not by bits: two NaN nodes differ although built
// alike, and 0.0 equals -0.0. Lists follow the same rules item by item. This is the reverse of
// SameBits, so Equals cannot stand in for it in the round-trip tests.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLValueEquality,
    ::testing::Values(
        EqualityCase{"float NaN", []() -> VX5XMLDataAny* { return new VX5XMLFloat(std::nanf("")); },
                     []() -> VX5XMLDataAny* { return new VX5XMLFloat(std::nanf("")); }, false},
        EqualityCase{"double signed zeros", []() -> VX5XMLDataAny* { return new VX5XMLDouble(0.0); },
                     []() -> VX5XMLDataAny* { return new VX5XMLDouble(-0.0); }, true},
        EqualityCase{"int values", []() -> VX5XMLDataAny* { return new VX5XMLInt(3); },
                     []() -> VX5XMLDataAny* { return new VX5XMLInt(4); }, false},
        EqualityCase{"bool values", []() -> VX5XMLDataAny* { return new VX5XMLBool(false); },
                     []() -> VX5XMLDataAny* { return new VX5XMLBool(false); }, true},
        EqualityCase{"cdata case", []() -> VX5XMLDataAny* { return new VX5XMLCData(L"a"); },
                     []() -> VX5XMLDataAny* { return new VX5XMLCData(L"A"); }, false},
        EqualityCase{"cdata texts", []() -> VX5XMLDataAny* { return new VX5XMLCData(L"a b"); },
                     []() -> VX5XMLDataAny* { return new VX5XMLCData(L"a b"); }, true},
        EqualityCase{"list items",
                     []() -> VX5XMLDataAny* {
                         return new VX5XMLIntList({1, 2});
                     },
                     []() -> VX5XMLDataAny* {
                         return new VX5XMLIntList({1, 2});
                     },
                     true},
        EqualityCase{"list order",
                     []() -> VX5XMLDataAny* {
                         return new VX5XMLIntList({1, 2});
                     },
                     []() -> VX5XMLDataAny* {
                         // The same items in another order must not be equal.
                         return new VX5XMLIntList({2, 1});
                     },
                     false},
        EqualityCase{"list count", []() -> VX5XMLDataAny* { return new VX5XMLShortList({1}); },
                     []() -> VX5XMLDataAny* {
                         // The first list is a prefix of the second, so comparing only the common
                         // items would wrongly report them as equal.
                         return new VX5XMLShortList({1, 1});
                     },
                     false},
        EqualityCase{"empty lists", []() -> VX5XMLDataAny* { return new VX5XMLBoolList(); },
                     []() -> VX5XMLDataAny* { return new VX5XMLBoolList(); }, true},
        EqualityCase{"float list NaN",
                     []() -> VX5XMLDataAny* { return new VX5XMLFloatList({std::nanf("")}); },
                     []() -> VX5XMLDataAny* { return new VX5XMLFloatList({std::nanf("")}); }, false},
        EqualityCase{"double list zeros", []() -> VX5XMLDataAny* { return new VX5XMLDoubleList({0.0}); },
                     []() -> VX5XMLDataAny* { return new VX5XMLDoubleList({-0.0}); }, true}),
    [](const ::testing::TestParamInfo<EqualityCase>& info) { return CaseName(info.param.what); });

// Both sides are one object, and the argument has the static type VX5XMLCData, whereas the other
// equality tests pass a VX5XMLElement.
TEST(VX5XMLValueEquality, CDataShouldEqualItself)
{
    const VX5XMLCData node(L"x");
    EXPECT_TRUE(node.Equals(node));
}

TEST(VX5XMLValueKinds, EachNodeShouldAnswerOnlyItsOwnQueries)
{
    // All nodes are default constructed, which the IsEmpty check at the end of the loop relies on.
    VX5XMLCData cdata;
    VX5XMLShort s;
    VX5XMLInt i;
    VX5XMLLong l;
    VX5XMLFloat f;
    VX5XMLDouble d;
    VX5XMLBool b;
    VX5XMLShortList sl;
    VX5XMLIntList il;
    VX5XMLLongList ll;
    VX5XMLFloatList fl;
    VX5XMLDoubleList dl;
    VX5XMLBoolList bl;
    VX5XMLTree tree;
    VX5XMLElement* nodes[] = {&cdata, &s, &i, &l, &f, &d, &b, &sl, &il, &ll, &fl, &dl, &bl, &tree};
    for (VX5XMLElement* node : nodes)
    {
        // The six list kinds must answer AsListType in addition to the query for their own kind.
        const bool isList =
            node == &sl || node == &il || node == &ll || node == &fl || node == &dl || node == &bl;
        // The tree is the one node here that is not a data node and must answer null. The cast
        // brings the result back to the base type, so the check covers the address and not just
        // whether something was returned.
        EXPECT_EQ(node == &tree ? nullptr : node, static_cast<VX5XMLElement*>(node->AsDataAny()));
        // Each check demands a non-null answer from the matching node and null from all others, so
        // a query that accepts a related kind, such as int for long, fails.
        EXPECT_EQ(node == &cdata, node->AsCData() != nullptr);
        EXPECT_EQ(node == &s, node->AsShort() != nullptr);
        EXPECT_EQ(node == &i, node->AsInt() != nullptr);
        EXPECT_EQ(node == &l, node->AsLong() != nullptr);
        EXPECT_EQ(node == &f, node->AsFloat() != nullptr);
        EXPECT_EQ(node == &d, node->AsDouble() != nullptr);
        EXPECT_EQ(node == &b, node->AsBool() != nullptr);
        EXPECT_EQ(isList, node->AsListType() != nullptr);
        EXPECT_EQ(node == &sl, node->AsShortList() != nullptr);
        EXPECT_EQ(node == &il, node->AsIntList() != nullptr);
        EXPECT_EQ(node == &ll, node->AsLongList() != nullptr);
        EXPECT_EQ(node == &fl, node->AsFloatList() != nullptr);
        EXPECT_EQ(node == &dl, node->AsDoubleList() != nullptr);
        EXPECT_EQ(node == &bl, node->AsBoolList() != nullptr);
        EXPECT_EQ(node == &tree, node->AsTree() != nullptr);
        EXPECT_EQ(nullptr, node->AsAttribute());
        // Holds for the number and bool kinds too, not only for the text, the lists and the tree.
        EXPECT_TRUE(node->IsEmpty());
        // The const and non-const overloads of AsDataAny must agree, including on null for the
        // tree.
        const VX5XMLElement* constant = node;
        EXPECT_EQ(node->AsDataAny(), constant->AsDataAny());
    }
}
} // namespace
