// Tests of the text helpers: formatting, GUID text, escapes, base64, replace-all and case.
#include "vx5/VX5StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}
} // namespace

// ---- formatting -------------------------------------------------------------------------------

TEST(VX5StringUtilsFormat, NarrowFormatShouldFollowPrintf)
{
    EXPECT_EQ("7 apples, 0.50 each, 00FF", VX5FormatString("%d %s, %.2f each, %04X", 7, "apples", 0.5, 255u));
    EXPECT_EQ("100%", VX5FormatString("%d%%", 100));
    EXPECT_EQ("", VX5FormatString("%s", ""));
}

TEST(VX5StringUtilsFormat, NarrowFormatShouldEncodeWideArgumentsAsUTF8)
{
    EXPECT_EQ("caf\xC3\xA9 \xE2\x82\xAC",
              VX5FormatString("%ls %lc", L"caf\u00E9", static_cast<wint_t>(0x20AC)));
}

TEST(VX5StringUtilsFormat, WideFormatShouldReadPercentSAsAWideString)
{
    EXPECT_EQ(L"name: caf\u00E9", VX5FormatWString(L"name: %s", L"caf\u00E9"));
    EXPECT_EQ(L"[  abc]", VX5FormatWString(L"[%5s]", L"abc"));
    EXPECT_EQ(L"[ab   ]", VX5FormatWString(L"[%-5.2s]", L"abcdef"));
    EXPECT_EQ(L"[abc]", VX5FormatWString(L"[%*s]", 2, L"abc"));
    EXPECT_EQ(L"\u20AC", VX5FormatWString(L"%c", static_cast<wint_t>(0x20AC)));
    EXPECT_EQ(L"wide wide", VX5FormatWString(L"%ls %ws", L"wide", L"wide"));
}

TEST(VX5StringUtilsFormat, WideFormatShouldReadUpperCaseAndShortFormsAsNarrowUTF8)
{
    EXPECT_EQ(L"caf\u00E9", VX5FormatWString(L"%S", "caf\xC3\xA9"));
    EXPECT_EQ(L"narrow", VX5FormatWString(L"%hs", "narrow"));
    EXPECT_EQ(L"x y", VX5FormatWString(L"%C %hc", 'x', 'y'));
}

TEST(VX5StringUtilsFormat, WideFormatShouldLeaveOtherConversionsAlone)
{
    EXPECT_EQ(L"-12 4294967295 1.5 %s 0x1f",
              VX5FormatWString(L"%d %u %.1f %%s %#x", -12, 4294967295u, 1.5, 31));
    EXPECT_EQ(L"3.14159", VX5FormatWString(L"%.*f", 5, 3.14159265));
    EXPECT_EQ(L"12345678901", VX5FormatWString(L"%lld", 12345678901LL));
}

TEST(VX5StringUtilsFormat, ShouldCutResultsAt2047Characters)
{
    const std::string narrow(3000, 'n');
    const std::wstring wide(3000, L'w');
    EXPECT_EQ(narrow.substr(0, 2047), VX5FormatString("%s", narrow.c_str()));
    EXPECT_EQ(wide.substr(0, 2047), VX5FormatWString(L"%s", wide.c_str()));
    std::string narrowOut = "old";
    std::wstring wideOut = L"old";
    VX5FormatStringTo(narrowOut, "%s!", narrow.c_str());
    VX5FormatWStringTo(wideOut, L"%s!", wide.c_str());
    EXPECT_EQ(narrow.substr(0, 2047), narrowOut);
    EXPECT_EQ(wide.substr(0, 2047), wideOut);
    // The buffer is reused: a short result after a long one holds only itself.
    EXPECT_EQ("short", VX5FormatString("%s", "short"));
    EXPECT_EQ(L"short", VX5FormatWString(L"%s", L"short"));
}

TEST(VX5StringUtilsFormat, ShouldKeepExactly2047CharactersWhole)
{
    const std::string narrow(2047, 'n');
    const std::wstring wide(2047, L'w');
    EXPECT_EQ(narrow, VX5FormatString("%s", narrow.c_str()));
    EXPECT_EQ(wide, VX5FormatWString(L"%s", wide.c_str()));
}

TEST(VX5StringUtilsFormat, NarrowCutShouldNotSplitAUTF8Sequence)
{
    const std::string head(2046, 'a');
    EXPECT_EQ(head, VX5FormatString("%s\xC3\xA9", head.c_str()));
    EXPECT_EQ(head.substr(0, 2045), VX5FormatString("%.2045s\xE2\x82\xAC", head.c_str()));
    EXPECT_EQ(head + "b", VX5FormatString("%sb\xC3\xA9", head.c_str()));
}

TEST(VX5StringUtilsFormat, AssignFormsShouldReplaceTheOldContent)
{
    std::string narrow = "previous text";
    std::wstring wide = L"previous text";
    VX5FormatStringTo(narrow, "%d", 5);
    VX5FormatWStringTo(wide, L"%s=%d", L"x", 5);
    EXPECT_EQ("5", narrow);
    EXPECT_EQ(L"x=5", wide);
}

TEST(VX5StringUtilsFormat, ThreadsShouldFormatIndependently)
{
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [t, &failures]
            {
                for (int i = 0; i < 2000; ++i)
                {
                    if (VX5FormatWString(L"%s-%d-%d", L"thread", t, i) !=
                        L"thread-" + std::to_wstring(t) + L"-" + std::to_wstring(i))
                        ++failures[t];
                    if (VX5FormatString("%d:%d", t, i) != std::to_string(t) + ":" + std::to_string(i))
                        ++failures[t];
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::vector<int>(4, 0), failures);
}

// ---- GUID text --------------------------------------------------------------------------------

namespace
{
const VX5GUID SampleGUID{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

struct GUIDCase
{
    const char* text;
    bool valid;
};

class VX5StringUtilsGUIDText : public testing::TestWithParam<GUIDCase>
{
};
} // namespace

TEST_P(VX5StringUtilsGUIDText, ShouldReadTheSampleOrRefuseWithAZeroGUID)
{
    VX5GUID read{0xFFFFFFFF, 0xFFFF, 0xFFFF, {1, 1, 1, 1, 1, 1, 1, 1}};
    EXPECT_EQ(GetParam().valid, VX5StringToGUID(GetParam().text, read));
    EXPECT_EQ(GetParam().valid ? SampleGUID : VX5GUID{}, read);
}

INSTANTIATE_TEST_SUITE_P(Texts, VX5StringUtilsGUIDText,
                         testing::Values(GUIDCase{"01234567-89AB-CDEF-0123-456789ABCDEF", true},
                                         GUIDCase{"{01234567-89AB-CDEF-0123-456789ABCDEF}", true},
                                         GUIDCase{"01234567-89ab-cdef-0123-456789abcdef", true},
                                         GUIDCase{"01234567-89AB-CDEF-0123-456789ABCDEF and more", true},
                                         GUIDCase{"01234567-89AB", false},
                                         GUIDCase{"01234567-89AB-CDEF-0123-456789ABCD", false},
                                         GUIDCase{"", false}, GUIDCase{"{}", false},
                                         GUIDCase{"not a guid", false}, GUIDCase{"{01234567-89AB}", false}));

TEST(VX5StringUtilsGUID, ShouldWriteUpperCaseZeroFilledWithoutBraces)
{
    std::string text = "old";
    EXPECT_TRUE(VX5GUIDToString(SampleGUID, text));
    EXPECT_EQ("01234567-89AB-CDEF-0123-456789ABCDEF", text);
    EXPECT_TRUE(VX5GUIDToString(VX5GUID{0xA, 0xB, 0xC, {0, 1, 2, 3, 4, 5, 6, 0xFF}}, text));
    EXPECT_EQ("0000000A-000B-000C-0001-0203040506FF", text);
}

TEST(VX5StringUtilsGUID, ShouldGiveBackTheUpperCaseTextItRead)
{
    const std::string text = "C241333F-1C1B-11D2-94F5-00C04FC28ACA";
    VX5GUID guid;
    ASSERT_TRUE(VX5StringToGUID(text, guid));
    std::string written;
    VX5GUIDToString(guid, written);
    EXPECT_EQ(text, written);
}

// ---- escapes ----------------------------------------------------------------------------------

namespace
{
struct EscapeCase
{
    std::string in;
    std::string out;
};

class VX5StringUtilsEscapeXML : public testing::TestWithParam<EscapeCase>
{
};
} // namespace

TEST_P(VX5StringUtilsEscapeXML, ShouldEscapeMarkupCommasAndControlCharacters)
{
    EXPECT_EQ(GetParam().out, VX5EscapeXMLText(GetParam().in));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VX5StringUtilsEscapeXML,
    testing::Values(EscapeCase{"", ""}, EscapeCase{"plain text 123", "plain text 123"},
                    EscapeCase{"<a>", "&lt;a&gt;"}, EscapeCase{"R&D", "R&amp;D"},
                    EscapeCase{"it's", "it&apos;s"}, EscapeCase{"one,two", "one&com;two"},
                    EscapeCase{"\"quoted\"", "\"quoted\""}, EscapeCase{"a\tb", "a&#09;b"},
                    EscapeCase{"\n\r", "&#10;&#13;"}, EscapeCase{"\x01\x1F", "&#01;&#31;"},
                    EscapeCase{std::string(1, '\0'), "&#00;"}, EscapeCase{"\x7F~ ", "\x7F~ "},
                    EscapeCase{"caf\xC3\xA9", "caf\xC3\xA9"}));

namespace
{
struct URLCase
{
    std::string plain;
    bool plus;
    std::string escaped;
};

class VX5StringUtilsEscapeURL : public testing::TestWithParam<URLCase>
{
};
} // namespace

TEST_P(VX5StringUtilsEscapeURL, ShouldPercentEncodeAllButLettersAndDigits)
{
    EXPECT_EQ(GetParam().escaped, VX5EscapeURL(GetParam().plain, GetParam().plus));
}

TEST_P(VX5StringUtilsEscapeURL, UnescapeShouldGiveThePlainTextBack)
{
    EXPECT_EQ(GetParam().plain, VX5UnescapeURL(GetParam().escaped, GetParam().plus));
}

INSTANTIATE_TEST_SUITE_P(Texts, VX5StringUtilsEscapeURL,
                         testing::Values(URLCase{"", true, ""}, URLCase{"Map 01.zip", true, "Map+01%2Ezip"},
                                         URLCase{"Map 01", false, "Map%2001"}, URLCase{"\n", true, "%0A"},
                                         URLCase{"\xC3\xA9", false, "%C3%A9"},
                                         URLCase{"-._~", true, "%2D%2E%5F%7E"}, URLCase{"a+b", true, "a%2Bb"},
                                         URLCase{"a+b", false, "a%2Bb"},
                                         URLCase{std::string(1, '\0'), false, "%00"},
                                         URLCase{"\xFF", false, "%FF"}));

namespace
{
class VX5StringUtilsUnescapeURL : public testing::TestWithParam<URLCase>
{
};
} // namespace

TEST_P(VX5StringUtilsUnescapeURL, ShouldDecodeWhatItCanAndKeepTheRest)
{
    EXPECT_EQ(GetParam().plain, VX5UnescapeURL(GetParam().escaped, GetParam().plus));
}

INSTANTIATE_TEST_SUITE_P(Texts, VX5StringUtilsUnescapeURL,
                         testing::Values(URLCase{"a b", true, "a+b"}, URLCase{"a+b", false, "a+b"},
                                         URLCase{"\xC3\xA9", false, "%c3%a9"}, URLCase{"%", false, "%"},
                                         URLCase{"%4", false, "%4"}, URLCase{"xA", false, "x%41"},
                                         URLCase{"A%", false, "%41%"}, URLCase{"%zz1", false, "%zz1"},
                                         URLCase{"%4G", false, "%4G"}, URLCase{"%A", false, "%%41"}));

TEST(VX5StringUtilsURL, EveryByteShouldSurviveEscapeAndUnescape)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (bool plus : {false, true})
        EXPECT_EQ(all, VX5UnescapeURL(VX5EscapeURL(all, plus), plus));
}

TEST(VX5StringUtilsNonBreaking, ShouldReplaceBlanksAndLineBreaksOnly)
{
    EXPECT_EQ(L"a\u00A0b\u00A0c\u00A0d\u00A0e\vf\u00A0", VX5MakeNonBreaking(L"a b\tc\nd\re\vf\u00A0"));
    EXPECT_EQ(L"", VX5MakeNonBreaking(L""));
}

// ---- base64 -----------------------------------------------------------------------------------

namespace
{
struct Base64Case
{
    std::string bytes;
    std::string text;
};

class VX5StringUtilsBase64 : public testing::TestWithParam<Base64Case>
{
};

std::string Encode(const std::string& bytes)
{
    return VX5Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string Decode(std::string_view text, size_t capacity = 64)
{
    std::vector<uint8_t> out(capacity + 1, 0xEE);
    const size_t count = VX5Base64Decode(out.data(), capacity, text);
    EXPECT_LE(count, capacity);
    EXPECT_EQ(0xEE, out[capacity]) << "wrote past the capacity";
    return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count));
}
} // namespace

TEST_P(VX5StringUtilsBase64, ShouldEncodeWithPads)
{
    EXPECT_EQ(GetParam().text, Encode(GetParam().bytes));
}

TEST_P(VX5StringUtilsBase64, ShouldDecodeBack)
{
    EXPECT_EQ(GetParam().bytes, Decode(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(StandardVectors, VX5StringUtilsBase64,
                         testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="},
                                         Base64Case{"fo", "Zm8="}, Base64Case{"foo", "Zm9v"},
                                         Base64Case{"foob", "Zm9vYg=="}, Base64Case{"fooba", "Zm9vYmE="},
                                         Base64Case{"foobar", "Zm9vYmFy"},
                                         Base64Case{Bytes({0, 0, 0}), "AAAA"},
                                         Base64Case{Bytes({0xFB, 0xFF, 0xBF}), "+/+/"}));

TEST(VX5StringUtilsBase64Decode, ShouldStopAtTheCapacity)
{
    EXPECT_EQ("foob", Decode("Zm9vYmFy", 4));
    EXPECT_EQ("f", Decode("Zm9vYmFy", 1));
    EXPECT_EQ("", Decode("Zm9vYmFy", 0));
}

TEST(VX5StringUtilsBase64Decode, ShouldStopAtPadsEndsAndForeignCharacters)
{
    EXPECT_EQ("f", Decode("Zg"));
    EXPECT_EQ("fo", Decode("Zm8"));
    EXPECT_EQ("", Decode("Z"));
    EXPECT_EQ("", Decode("=Zm9v"));
    EXPECT_EQ("fo", Decode("Zm8=Zm9v"));
    EXPECT_EQ("foo", Decode("Zm9v!Zm9v"));
    EXPECT_EQ("foo", Decode("Zm9v\nZm9v"));
    EXPECT_EQ("f", Decode("Zm!v"));
    EXPECT_EQ("foo", Decode(std::string_view("Zm9v\0Zm9v", 9)));
}

TEST(VX5StringUtilsBase64, EveryByteValueAndLengthShouldRoundTrip)
{
    std::string bytes;
    for (int i = 0; i < 300; ++i)
    {
        const std::string text = Encode(bytes);
        ASSERT_EQ((bytes.size() + 2) / 3 * 4, text.size());
        ASSERT_EQ(bytes, Decode(text, 300)) << "length " << bytes.size();
        bytes += static_cast<char>((i * 151 + 7) & 0xFF);
    }
}

// ---- replace-all and case ---------------------------------------------------------------------

namespace
{
struct ReplaceCase
{
    std::wstring text;
    std::wstring pattern;
    std::wstring replacement;
    std::wstring result;
};

class VX5StringUtilsReplaceAll : public testing::TestWithParam<ReplaceCase>
{
};
} // namespace

TEST_P(VX5StringUtilsReplaceAll, ShouldReplaceEachOccurrenceOnce)
{
    std::wstring text = GetParam().text;
    std::wstring& answered = VX5StringReplaceAll(text, GetParam().pattern, GetParam().replacement);
    EXPECT_EQ(&text, &answered);
    EXPECT_EQ(GetParam().result, text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VX5StringUtilsReplaceAll,
    testing::Values(ReplaceCase{L"hello world", L"o", L"0", L"hell0 w0rld"},
                    ReplaceCase{L"abc", L"", L"x", L"abc"}, ReplaceCase{L"", L"a", L"b", L""},
                    ReplaceCase{L"xyz", L"q", L"r", L"xyz"}, ReplaceCase{L"aaa", L"a", L"aa", L"aaaaaa"},
                    ReplaceCase{L"%NAME% and %NAME%", L"%NAME%", L"<%NAME%>", L"<%NAME%> and <%NAME%>"},
                    ReplaceCase{L"aaaa", L"aa", L"b", L"bb"}, ReplaceCase{L"aaa", L"aa", L"b", L"ba"},
                    ReplaceCase{L"abab", L"ab", L"b", L"bb"}, ReplaceCase{L"abc", L"abc", L"", L""},
                    ReplaceCase{L"a.b.c", L".", L"", L"abc"}));

namespace
{
struct CaseCompare
{
    std::string a;
    std::string b;
    bool equal;
};

class VX5StringUtilsEqualsNoCase : public testing::TestWithParam<CaseCompare>
{
};
} // namespace

TEST_P(VX5StringUtilsEqualsNoCase, ShouldIgnoreOnlyTheCaseOfASCIILetters)
{
    const CaseCompare& c = GetParam();
    EXPECT_EQ(c.equal, VX5StringEqualsNoCase(c.a, c.b));
    EXPECT_EQ(c.equal, VX5StringEqualsNoCase(c.b, c.a));
    const std::wstring wa(c.a.begin(), c.a.end());
    const std::wstring wb(c.b.begin(), c.b.end());
    EXPECT_EQ(c.equal, IsEqualNoCase(wa, wb));
}

INSTANTIATE_TEST_SUITE_P(Texts, VX5StringUtilsEqualsNoCase,
                         testing::Values(CaseCompare{"Burn", "bURN", true}, CaseCompare{"", "", true},
                                         CaseCompare{"abc", "abc ", false}, CaseCompare{"abc", "abd", false},
                                         CaseCompare{"[", "{", false}, CaseCompare{"@", "`", false},
                                         CaseCompare{"\xC3\x89", "\xC3\xA9", false},
                                         CaseCompare{"A-Z_09", "a-z_09", true}));

TEST(VX5StringUtilsCase, WideComparisonShouldLeaveOtherLettersAlone)
{
    EXPECT_TRUE(IsEqualNoCase(L"Stadt", L"STADT"));
    EXPECT_FALSE(IsEqualNoCase(L"\u00C9cole", L"\u00E9cole"));
}

TEST(VX5StringUtilsCase, ToLowerShouldChangeASCIILettersInPlace)
{
    std::string text = "AbC-XYZ@[`{ \xC3\x89";
    std::string& answered = VX5StringToLower(text);
    EXPECT_EQ(&text, &answered);
    EXPECT_EQ("abc-xyz@[`{ \xC3\x89", text);
}
