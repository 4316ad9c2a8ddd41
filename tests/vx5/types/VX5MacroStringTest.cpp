// Tests of VX5MacroString and its argument kinds: expansion, setters, checksum, copying, equality.
#include "vx5/types/VX5MacroString.h"

#include "support/ScopedLanguageTables.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Every lookup in these tests goes through this id, so the fixture must register it and load its
// texts before a macro string is expanded.
constexpr uint32_t Table = VX5LanguageId("MACR");

// String indices of the fixture's table.
enum : uint32_t
{
    // The numbering starts at 1 and follows the order of the %%NAME entries in FixtureTexts; for
    // example index 1 expands to the "Progress: ..." text and index 3 to "Rate ...". Adding,
    // removing or moving a text means making the same change here, or the cases expand the wrong
    // string. Index 99, used further down, must stay without a text.
    Progress = 1,
    TwoTokens,
    Rate,
    Unit,
    Heading,
    BadText,
    Plain,
    Repeated,
};

// The Heading entry spans several lines between <<END and END, and the newline before the closing
// END is not part of the text: it expands to "Heading:\n" plus the body, with nothing after. In
// BadText the byte 0x80 is a UTF-8 continuation byte with no lead byte before it. The space after
// \x80 also ends the hex escape, which would otherwise swallow any following hex digit.
const char* const FixtureTexts = "%%LANGUAGE=en\n"
                                 "%%NAME=Progress\n%%STRING=Progress: %PROGRESS%\n"
                                 "%%NAME=TwoTokens\n%%STRING=%T1% and %T2%\n"
                                 "%%NAME=Rate\n%%STRING=Rate %RATE%/s\n"
                                 "%%NAME=Unit\n%%STRING=unit %UNIT%\n"
                                 "%%NAME=Heading\n%%STRING=<<END\nHeading:\n%BODY%\nEND\n"
                                 "%%NAME=BadText\n%%STRING=bad \x80 text\n"
                                 "%%NAME=Plain\n%%STRING=plain %UNUSED%\n"
                                 "%%NAME=Repeated\n%%STRING=%X%-%X%\n";

class MacroStringFixture
{
public:
    // The member initialiser runs before the body, so the scope with both tables is set up by the
    // time FindTable asks for Table.
    MacroStringFixture() : m_tables({VX5LanguageCoreTable, Table})
    {
        VX5Language::FindTable(Table).LoadLanguageContent("macro.str", FixtureTexts, "en");
    }

private:
    ScopedLanguageTables m_tables;
};

// All macro strings made here share the name "m", which is harmless because neither expansion nor
// equality depends on the name.
VX5MacroString Text(uint32_t index)
{
    return VX5MacroString(L"m", index, Table);
}

// The message of the VX5Exception that call raises.
std::wstring EngineErrorOf(const std::function<void()>& call)
{
    // Only VX5Exception is caught; an exception of an unrelated type passes through to the test
    // framework. If nothing is raised, ADD_FAILURE records a failure without stopping, and the
    // empty result then normally fails the caller's comparison as well.
    try
    {
        call();
    }
    catch (const VX5Exception& e)
    {
        return e.GetMessage();
    }
    ADD_FAILURE() << "no VX5Exception";
    return std::wstring();
}

// A one-character name, between percent signs, whose code units sum to sum.
std::wstring NameWithSum(uint32_t sum)
{
    // The two percent signs take 74 of the sum (37 each), so sum must be greater than 74 or the
    // unsigned subtraction wraps. For example 300 gives the single character 226 and 200 gives
    // 126. The largest use in these tests needs character 134214951, which only fits a wchar_t of
    // 32 bits.
    return std::wstring(L"%") + static_cast<wchar_t>(sum - 2 * L'%') + L"%";
}

} // namespace

// A macro string built by a test case and the text it must expand to.
struct ExpandCase
{
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* label;
    // A function and not a finished object, because the case list is created when the tests are
    // registered, while this is called in the test body with the fixture's tables in place. The
    // lambdas return by value, so the temporary that the chained setters refer to is copied before
    // it goes; these cases therefore exercise copying too.
    std::function<VX5MacroString()> build;
    std::wstring expected;
};

class VX5MacroStringExpand : public testing::TestWithParam<ExpandCase>
{
protected:
    // The framework creates a new test object for each case, so the tables are loaded before the
    // body runs and are not shared between cases.
    MacroStringFixture m_fixture;
};

TEST_P(VX5MacroStringExpand, ShouldReplaceTheTokens)
{
    EXPECT_EQ(GetParam().expected, GetParam().build().Expand());
}

// The number cases sit on edges. 4000000000 is above the int32_t maximum of 2147483647, so it
// would come out negative if it were printed as signed. 2.5, 3.5 and -0.125 are exact in binary,
// so they are true ties: they round to the even digit, giving 2, 4 and -0.12. A negative precision
// counts as none given, which yields six decimals as with printf.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5MacroStringExpand,
    testing::Values(
        ExpandCase{"Unsigned", [] { return Text(Progress).SetArgument(L"%PROGRESS%", 4000000000u); },
                   L"Progress: 4000000000"},
        ExpandCase{"Signed", [] { return Text(Progress).SetArgument(L"%PROGRESS%", -5); }, L"Progress: -5"},
        ExpandCase{"WideText",
                   [] { return Text(Progress).SetArgument(L"%PROGRESS%", std::wstring(L"h\u00E9")); },
                   L"Progress: h\u00E9"},
        ExpandCase{"PointerToText", [] { return Text(Progress).SetArgument(L"%PROGRESS%", L"pointed"); },
                   L"Progress: pointed"},
        ExpandCase{
            "NullPointerIsEmpty",
            [] { return Text(Progress).SetArgument(L"%PROGRESS%", static_cast<const wchar_t*>(nullptr)); },
            L"Progress: "},
        ExpandCase{"FloatWithOneDecimal", [] { return Text(Rate).SetFloatArgument(L"%RATE%", 2.5f, 1); },
                   L"Rate 2.5/s"},
        ExpandCase{"FloatWithoutDecimalsRoundsHalfToEven",
                   [] { return Text(Rate).SetFloatArgument(L"%RATE%", 2.5f, 0); }, L"Rate 2/s"},
        ExpandCase{"FloatWithoutDecimalsRoundsUp",
                   [] { return Text(Rate).SetFloatArgument(L"%RATE%", 3.5f, 0); }, L"Rate 4/s"},
        ExpandCase{"FloatWithThreeDecimals",
                   [] { return Text(Rate).SetFloatArgument(L"%RATE%", 1.0f / 3.0f, 3); }, L"Rate 0.333/s"},
        ExpandCase{"NegativeFloat", [] { return Text(Rate).SetFloatArgument(L"%RATE%", -0.125f, 2); },
                   L"Rate -0.12/s"},
        ExpandCase{"NegativePrecisionGivesSixDecimals",
                   [] { return Text(Rate).SetFloatArgument(L"%RATE%", 2.5f, -1); }, L"Rate 2.500000/s"},
        ExpandCase{"EveryOccurrence", [] { return Text(Repeated).SetArgument(L"%X%", 7); }, L"7-7"},
        ExpandCase{"UnnamedTokensStay", [] { return Text(Plain).SetArgument(L"%OTHER%", 1); },
                   L"plain %UNUSED%"},
        ExpandCase{"NoArguments", [] { return Text(TwoTokens); }, L"%T1% and %T2%"},
        ExpandCase{"EarlierArgumentMayHoldLaterToken",
                   []
                   {
                       // Arguments are applied one after another in list order, each to the result
                       // so far. %T1% turns the text into "<%T2%> and %T2%", and then %T2%
                       // replaces both tokens, including the one that the first value brought in.
                       return Text(TwoTokens)
                           .SetArgument(L"%T1%", std::wstring(L"<%T2%>"))
                           .SetArgument(L"%T2%", std::wstring(L"two"));
                   },
                   L"<two> and two"},
        ExpandCase{"LaterArgumentMayNotHoldEarlierToken",
                   []
                   {
                       // With the order reversed, %T2% is replaced first and gives "%T1% and two".
                       // The %T2% that %T1% then inserts comes too late to be replaced and stays
                       // as it is.
                       return Text(TwoTokens)
                           .SetArgument(L"%T2%", std::wstring(L"two"))
                           .SetArgument(L"%T1%", std::wstring(L"<%T2%>"));
                   },
                   L"<%T2%> and two"},
        ExpandCase{"NestedByIndex",
                   []
                   {
                       VX5MacroString m = Text(Heading);
                       // A nested string set by index has no arguments of its own, so its %UNIT%
                       // token survives into the result.
                       m.SetStringArgument(L"%BODY%", Unit, Table);
                       return m;
                   },
                   L"Heading:\nunit %UNIT%"},
        ExpandCase{"NestedWithItsOwnArguments",
                   []
                   {
                       // Expansion works from the inside out: unit gives "unit archer", body puts
                       // that into "Progress: ...", and the heading takes the whole. The names
                       // "unused" play no part, since the nested copy is found by the token name
                       // passed to SetArgument.
                       VX5MacroString unit(L"unused", Unit, Table);
                       unit.SetArgument(L"%UNIT%", std::wstring(L"archer"));
                       VX5MacroString body(L"unused", Progress, Table);
                       body.SetArgument(L"%PROGRESS%", unit);
                       return Text(Heading).SetArgument(L"%BODY%", body);
                   },
                   L"Heading:\nProgress: unit archer"},
        ExpandCase{"EmptyMacroStringTouchesNoTable",
                   [] {
                       // The table id "NONE" is not among the fixture's tables, so the empty
                       // result has to follow from the index None alone, even with an argument
                       // present.
                       return VX5MacroString(L"m", VX5MacroString::None, VX5LanguageId("NONE"))
                           .SetArgument(L"%A%", 1);
                   },
                   L""}),
    [](const testing::TestParamInfo<ExpandCase>& info) { return std::string(info.param.label); });

class VX5MacroStringTest : public testing::Test
{
protected:
    MacroStringFixture m_fixture;
};

TEST_F(VX5MacroStringTest, DefaultShouldBeEmpty)
{
    const VX5MacroString m;
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(VX5MacroString::None, m.GetStringIndex());
    EXPECT_EQ(VX5MacroString::None, m.GetTableId());
    EXPECT_EQ(0u, m.GetChecksum());
    EXPECT_EQ(L"", m.GetName());
    EXPECT_EQ(L"", m.Expand());
}

TEST_F(VX5MacroStringTest, ResetShouldLeaveNoTextAndNoArguments)
{
    // Index 99 has no text, so the final Expand would raise if Reset left the index in place.
    // Reset clears the text and the arguments but keeps the name.
    VX5MacroString m(L"m", 99, Table);
    m.SetArgument(L"%COUNT%", 3);
    m.SetArgument(L"%NAME%", std::wstring(L"Tarvic"));
    m.Reset();
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(VX5MacroString::None, m.GetTableId());
    EXPECT_EQ(0u, m.GetArgumentCount());
    EXPECT_EQ(0u, m.GetChecksum());
    EXPECT_EQ(L"m", m.GetName());
    EXPECT_EQ(L"", m.Expand());
}

TEST_F(VX5MacroStringTest, MissingStringShouldRaiseTheLanguageErrorUnwrapped)
{
    // The language error must reach the caller with its own type, unlike the engine error in the
    // next test, which gets a new message around it.
    const VX5MacroString m(L"m", 99, Table);
    EXPECT_THROW(m.Expand(), VX5LanguageException);
}

TEST_F(VX5MacroStringTest, EngineErrorWhileFetchingShouldBeWrappedWithTheName)
{
    // Loading accepts the malformed byte, as the fixture loads this text for every test that uses
    // it; the error appears only when Expand fetches the string. The macro string's name is put in
    // front, followed by a newline and the original message.
    const VX5MacroString m(L"tooltip", BadText, Table);
    EXPECT_EQ(L"Error expanding macro: tooltip\nInvalid bit pattern 10xxxxxx at start of UTF8 char.",
              EngineErrorOf([&] { m.Expand(); }));
}

TEST_F(VX5MacroStringTest, SettingAnotherKindShouldMoveTheArgumentToTheEnd)
{
    VX5MacroString m = Text(TwoTokens);
    // An argument's type is fixed, so giving %T1% a text in place of an int32_t removes the old
    // entry and appends a new one. The list goes from T1, T2 to T2, T1.
    m.SetArgument(L"%T1%", 1).SetArgument(L"%T2%", 2).SetArgument(L"%T1%", std::wstring(L"one"));
    ASSERT_EQ(2u, m.GetArgumentCount());
    EXPECT_EQ(L"%T2%", m.GetArgument(0).GetName());
    EXPECT_EQ(L"%T1%", m.GetArgument(1).GetName());
    // EXPECT_STREQ compares the characters, where EXPECT_EQ would compare two pointers.
    EXPECT_STREQ("VX5MacroDataArgument<std::wstring>", m.GetArgument(1).GetKindName());
    EXPECT_EQ(L"one and 2", m.Expand());
}

TEST_F(VX5MacroStringTest, FindingAnotherKindShouldRemoveTheArgument)
{
    VX5MacroString m = Text(TwoTokens);
    m.SetArgument(L"%T1%", 1).SetArgument(L"%T2%", 2);
    // FindArgument is more than a lookup. With the matching type it returns the argument, but when
    // the name exists under another type it removes that argument and returns null.
    ASSERT_NE(nullptr, m.FindArgument<VX5MacroDataArgument<int32_t>>(L"%T2%"));
    EXPECT_EQ(nullptr, m.FindArgument<VX5MacroFloatArgument>(L"%T1%"));
    ASSERT_EQ(1u, m.GetArgumentCount());
    EXPECT_EQ(L"%T2%", m.GetArgument(0).GetName());
    // The checksum follows the list, as if only the remaining argument had been added.
    const uint32_t remaining = m.GetChecksum();
    // Removing %T1% moves %T2% from position 2 to position 1, which changes its weight in the
    // checksum. The value 5 instead of 2 makes no difference, because values are not summed.
    EXPECT_EQ(Text(TwoTokens).SetArgument(L"%T2%", 5).GetChecksum(), remaining);
    EXPECT_EQ(nullptr, m.FindArgument<VX5MacroString>(L"%NONE%"));
}

TEST_F(VX5MacroStringTest, SettingTheSameKindShouldKeepThePlace)
{
    VX5MacroString m = Text(TwoTokens);
    m.SetArgument(L"%T1%", 1).SetArgument(L"%T2%", 2);
    const uint32_t checksum = m.GetChecksum();
    // Setting the same type again overwrites the value in place, and for a float the precision
    // too, hence "2.25". %T3% has no token in the text, so it shows only in the argument list.
    m.SetArgument(L"%T1%", 10).SetFloatArgument(L"%T3%", 1.0f, 1).SetFloatArgument(L"%T3%", 2.25f, 2);
    ASSERT_EQ(3u, m.GetArgumentCount());
    EXPECT_EQ(L"%T1%", m.GetArgument(0).GetName());
    EXPECT_EQ(L"2.25", m.GetArgument(2).Expand());
    EXPECT_EQ(L"10 and 2", m.Expand());
    // The checksum changes because %T3% was added, not because %T1% went from 1 to 10.
    EXPECT_NE(checksum, m.GetChecksum());
}

TEST_F(VX5MacroStringTest, SetStringShouldKeepArgumentsOnlyForTheSameIndex)
{
    VX5MacroString m = Text(Progress);
    m.SetArgument(L"%PROGRESS%", 3);
    // Only the index decides whether arguments survive, so changing just the table keeps them.
    // "OTHR" is not loaded, which is why the text is expanded only after Table is set again.
    m.SetString(Progress, VX5LanguageId("OTHR"));
    EXPECT_EQ(1u, m.GetArgumentCount());
    m.SetString(Progress, Table);
    EXPECT_EQ(L"Progress: 3", m.Expand());
    // A new index drops the arguments and brings the checksum back to 0.
    m.SetString(Rate, Table);
    EXPECT_EQ(0u, m.GetArgumentCount());
    EXPECT_EQ(0u, m.GetChecksum());
    EXPECT_EQ(L"Rate %RATE%/s", m.Expand());
}

TEST_F(VX5MacroStringTest, NestedSettersShouldReuseAnExistingNestedArgument)
{
    VX5MacroString m = Text(Heading);
    m.SetStringArgument(L"%BODY%", Progress, Table);
    // The name "x" must not replace "%BODY%": the argument's name is also the token it fills, so
    // taking over the source's name would leave %BODY% unreplaced.
    VX5MacroString unit(L"x", Unit, Table);
    unit.SetArgument(L"%UNIT%", 5);
    m.SetArgument(L"%BODY%", unit);
    ASSERT_EQ(1u, m.GetArgumentCount());
    EXPECT_EQ(L"%BODY%", m.GetArgument(0).GetName()); // the nested argument keeps its own name
    EXPECT_EQ(L"Heading:\nunit 5", m.Expand());
    m.SetStringArgument(L"%BODY%", Rate, Table);
    EXPECT_EQ(L"Heading:\nRate %RATE%/s", m.Expand());
}

TEST_F(VX5MacroStringTest, ChecksumShouldSumNamesAndKindsByPosition)
{
    VX5MacroString m = Text(TwoTokens);
    m.SetArgument(L"%A%", 1);
    // Each argument adds (code units of its name + characters of its kind text) * position *
    // 100000, with positions counted from 1. Here %A% sums to 139 and the int32_t kind to 2703, so
    // 2842 * 1 * 100000 = 284200000.
    EXPECT_EQ(284200000u, m.GetChecksum());
    m.SetArgument(L"%B%", std::wstring());
    // %B% sums to 140 and the std::wstring kind to 3289, so position 2 adds 3429 * 2 * 100000 =
    // 685800000 to the previous total.
    EXPECT_EQ(970000000u, m.GetChecksum());
    VX5MacroString reversed = Text(TwoTokens);
    reversed.SetArgument(L"%B%", std::wstring()).SetArgument(L"%A%", 1);
    // The same two arguments in the other order give (3429 * 1 + 2842 * 2) * 100000 = 911300000,
    // so order is part of the structure.
    EXPECT_EQ(911300000u, reversed.GetChecksum());
}

TEST_F(VX5MacroStringTest, AssignOfTheSameStructureShouldCopyValuesAndKeepTheName)
{
    VX5MacroString target(L"target", Progress, Table);
    target.SetArgument(L"%T1%", 1).SetFloatArgument(L"%T2%", 1.0f, 0);
    VX5MacroString source(L"source", TwoTokens, Table);
    source.SetArgument(L"%T1%", 7).SetFloatArgument(L"%T2%", 0.5f, 2);
    target.Assign(source);
    EXPECT_EQ(L"target", target.GetName());
    EXPECT_EQ(TwoTokens, target.GetStringIndex());
    // The text "0.50" shows that the precision of 2 was copied as well; Equals could not show it,
    // since it ignores precision.
    EXPECT_EQ(L"7 and 0.50", target.Expand());
    EXPECT_TRUE(target.Equals(source));
}

TEST_F(VX5MacroStringTest, AssignOfAnotherStructureShouldRebuildTheArguments)
{
    VX5MacroString target = Text(TwoTokens);
    // The names sum to 207 for %T1% and 208 for %T2%, so the order alone separates the checksums:
    // 8731 * 100000 here against 8732 * 100000 for the source.
    target.SetArgument(L"%T2%", 2).SetArgument(L"%T1%", 1);
    VX5MacroString source = Text(TwoTokens);
    source.SetArgument(L"%T1%", 1).SetArgument(L"%T2%", 2);
    ASSERT_NE(target.GetChecksum(), source.GetChecksum());
    target.Assign(source);
    EXPECT_EQ(source.GetChecksum(), target.GetChecksum());
    EXPECT_EQ(L"%T1%", target.GetArgument(0).GetName());
    EXPECT_TRUE(target.Equals(source));
    // The copies are the target's own.
    source.SetArgument(L"%T1%", 9);
    EXPECT_EQ(L"1 and 2", target.Expand());
}

TEST_F(VX5MacroStringTest, AssignFromOwnNestedArgumentShouldCopyBeforeDiscarding)
{
    VX5MacroString inner(L"x", Unit, Table);
    inner.SetArgument(L"%UNIT%", 3);
    VX5MacroString outer = Text(Heading);
    outer.SetArgument(L"%BODY%", inner);
    // The source lives inside the argument list that the assignment replaces, so it has to be
    // copied before the old list is destroyed. The cast is valid because argument 0 was set from a
    // macro string.
    outer.Assign(static_cast<const VX5MacroString&>(outer.GetArgument(0)));
    EXPECT_EQ(L"unit 3", outer.Expand());
}

TEST_F(VX5MacroStringTest, CopiesShouldCarryEverything)
{
    VX5MacroString m(L"original", TwoTokens, Table);
    m.SetArgument(L"%T1%", 1).SetStringArgument(L"%T2%", Plain, Table);
    const VX5MacroString named(L"renamed", m);
    EXPECT_EQ(L"renamed", named.GetName());
    EXPECT_TRUE(named.Equals(m));
    // The clone is held through the base type, so comparing and expanding it must reach the macro
    // string's own behaviour. It keeps the name, unlike the renaming constructor above.
    const std::unique_ptr<VX5MacroArgumentBase> clone = m.Clone();
    EXPECT_EQ(L"original", clone->GetName());
    EXPECT_TRUE(clone->Equals(m));
    EXPECT_EQ(L"1 and plain %UNUSED%", clone->Expand());
}

// Two macro strings and whether they must be equal.
struct EqualsCase
{
    const char* label;
    std::function<VX5MacroString()> first;
    std::function<VX5MacroString()> second;
    bool equal;
};

// No tables are set up, because comparing needs only indices, table ids and arguments and never
// fetches a text.
class VX5MacroStringEquals : public testing::TestWithParam<EqualsCase>
{
};

TEST_P(VX5MacroStringEquals, ShouldCompareTextAndArguments)
{
    const VX5MacroString a = GetParam().first();
    const VX5MacroString b = GetParam().second();
    EXPECT_EQ(GetParam().equal, a.Equals(b));
    // Equality must hold or fail in both directions, whichever side is asked.
    EXPECT_EQ(GetParam().equal, b.Equals(a));
    EXPECT_EQ(!GetParam().equal, a.NotEquals(b));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VX5MacroStringEquals,
    testing::Values(
        EqualsCase{"SameEverything", [] { return Text(Rate).SetArgument(L"%A%", 1); },
                   [] { return Text(Rate).SetArgument(L"%A%", 1); }, true},
        EqualsCase{"NamesOfTheMacroStringsDoNotCount", [] { return VX5MacroString(L"a", Rate, Table); },
                   [] { return VX5MacroString(L"b", Rate, Table); }, true},
        EqualsCase{"OtherValue", [] { return Text(Rate).SetArgument(L"%A%", 1); },
                   [] { return Text(Rate).SetArgument(L"%A%", 2); }, false},
        EqualsCase{"OtherKindOfSameValue", [] { return Text(Rate).SetArgument(L"%A%", 1); },
                   [] { return Text(Rate).SetArgument(L"%A%", 1u); }, false},
        EqualsCase{"OtherTable", [] { return VX5MacroString(L"m", Rate, Table); },
                   [] { return VX5MacroString(L"m", Rate, VX5LanguageId("OTHR")); }, false},
        EqualsCase{"OtherIndex", [] { return Text(Rate); }, [] { return Text(Plain); }, false},
        EqualsCase{"OtherOrder", [] { return Text(Rate).SetArgument(L"%A%", 1).SetArgument(L"%B%", 2); },
                   [] { return Text(Rate).SetArgument(L"%B%", 2).SetArgument(L"%A%", 1); }, false},
        EqualsCase{"PrecisionDoesNotCount", [] { return Text(Rate).SetFloatArgument(L"%R%", 0.5f, 1); },
                   [] { return Text(Rate).SetFloatArgument(L"%R%", 0.5f, 3); }, true},
        EqualsCase{"PointersCompareByAddress",
                   []
                   {
                       // Two separate arrays are guaranteed to have different addresses, whereas
                       // equal string literals may share storage. Being static, they also outlive
                       // the lambda, which the stored pointer needs.
                       static const wchar_t first[] = L"same";
                       return Text(Rate).SetArgument(L"%P%", first);
                   },
                   []
                   {
                       static const wchar_t second[] = L"same";
                       return Text(Rate).SetArgument(L"%P%", second);
                   },
                   false},
        EqualsCase{"NestedValuesCount",
                   [] { return Text(Rate).SetArgument(L"%N%", Text(Unit).SetArgument(L"%U%", 1)); },
                   [] { return Text(Rate).SetArgument(L"%N%", Text(Unit).SetArgument(L"%U%", 2)); }, false}),
    [](const testing::TestParamInfo<EqualsCase>& info) { return std::string(info.param.label); });

TEST(VX5MacroArgument, ArgumentOfAnotherKindShouldNotBeEqualOrAssignable)
{
    VX5MacroDataArgument<int32_t> number(L"%A%", 1);
    const VX5MacroFloatArgument real(L"%A%", 1.0f, 0);
    const VX5MacroString nested(L"%A%", 1, Table);
    EXPECT_FALSE(number.Equals(real));
    EXPECT_FALSE(nested.Equals(number));
    EXPECT_EQ(L"Error copying MacroStrings. Arguments have different types. (VX5MacroDataArgument<int32_t> / "
              L"VX5MacroFloatArgument)",
              EngineErrorOf([&] { number.AssignFrom(real); }));
    // The refused assignment leaves the old value untouched.
    EXPECT_EQ(1, number.GetValue());
}

// Arguments for two macro strings whose checksums agree (or are zero) although the arguments do
// not fit, and the error that assigning the second to the first raises.
struct AssignErrorCase
{
    const char* label;
    std::function<void(VX5MacroString&)> fillTarget;
    std::function<void(VX5MacroString&)> fillSource;
    std::wstring message;
};

class VX5MacroStringAssignError : public testing::TestWithParam<AssignErrorCase>
{
};

TEST_P(VX5MacroStringAssignError, ShouldRaiseAfterTakingTheText)
{
    // Built in place: a macro string with a zero checksum cannot even be copied.
    VX5MacroString target(L"t", Rate, Table);
    VX5MacroString source(L"s", Plain, Table);
    GetParam().fillTarget(target);
    GetParam().fillSource(source);
    EXPECT_EQ(GetParam().message, EngineErrorOf([&] { target.Assign(source); }));
    // Assign takes the index and the table before it checks the arguments, so after the error the
    // target already refers to the source's text.
    EXPECT_EQ(source.GetStringIndex(), target.GetStringIndex());
    EXPECT_EQ(source.GetTableId(), target.GetTableId());
}

namespace
{
// Kind text sums: "VX5MacroDataArgument<int32_t>" 2703, "VX5MacroDataArgument<uint32_t>" 2820.
constexpr uint32_t SignedKindSum = 2703;
// The texts differ by the letter u, 2820 - 2703 = 117. As 117 is divisible by 3, an argument at
// position 3 can balance it exactly.
constexpr uint32_t UnsignedKindSum = 2820;
// An argument whose name and kind sum to 2^27 adds 0 (mod 2^32) at position 1.
const std::wstring ZeroWeightName = NameWithSum((1u << 27) - SignedKindSum);
} // namespace

// Each pair gets past the checksum comparison and fails at a later check. %AB% and %BA% both sum
// to 205. In DifferentCounts the single argument weighs 6026 + 2703 = 8729, as do the two
// together: 2903 + 2 * 2913. In the zero cases one side is empty and the other has an argument
// weighing 2^27 * 100000 = 3125 * 2^32, which wraps to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5MacroStringAssignError,
    testing::Values(
        AssignErrorCase{"DifferentNames", [](VX5MacroString& m) { m.SetArgument(L"%AB%", 1); },
                        [](VX5MacroString& m) { m.SetArgument(L"%BA%", 2); },
                        L"Error copying MacroStrings. Arguments have different macro names. (%AB% / %BA%)"},
        AssignErrorCase{
            "DifferentKinds",
            [](VX5MacroString& m)
            {
                // The kinds differ by 117 at position 1; position 3 makes up for it.
                m.SetArgument(L"%A%", 1u).SetArgument(L"%B%", 2).SetArgument(NameWithSum(300), 3);
            },
            [](VX5MacroString& m)
            {
                // The third name sums to 300 + 117 / 3 = 339 instead of 300. At position 3 that
                // adds 3 * 39 = 117, just what the int32_t kind lacks at position 1, so the
                // checksums agree and the first argument's type is what fails.
                m.SetArgument(L"%A%", 1).SetArgument(L"%B%", 2).SetArgument(
                    NameWithSum(300 + (UnsignedKindSum - SignedKindSum) / 3), 3);
            },
            L"Error copying MacroStrings. Arguments have different types. (VX5MacroDataArgument<uint32_t> / "
            L"VX5MacroDataArgument<int32_t>)"},
        AssignErrorCase{
            "DifferentCounts",
            [](VX5MacroString& m)
            {
                // One argument weighing as much as two: (a1 + k) = (a2 + k) + 2 (a3 + k).
                m.SetArgument(NameWithSum(200 + 2 * 210 + 2 * SignedKindSum), 1);
            },
            [](VX5MacroString& m) { m.SetArgument(NameWithSum(200), 1).SetArgument(NameWithSum(210), 2); },
            L"Error copying MacroStrings. MacroStrings have different numbers of arguments. (t - 1) (s - 2)"},
        AssignErrorCase{"ZeroChecksumOfTheTarget",
                        [](VX5MacroString& m) { m.SetArgument(ZeroWeightName, 1); }, [](VX5MacroString&) {},
                        L"MacroString with arguments should not have 0 checksum. (t - 1)"},
        AssignErrorCase{"ZeroChecksumOfTheSource", [](VX5MacroString&) {},
                        [](VX5MacroString& m) { m.SetArgument(ZeroWeightName, 1); },
                        L"MacroString with arguments should not have 0 checksum. (s - 1)"}),
    [](const testing::TestParamInfo<AssignErrorCase>& info) { return std::string(info.param.label); });
