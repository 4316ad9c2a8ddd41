// Tests of the character layer of the XML text reader: its sources, look-ahead, matching and markers.
#include "vx5/xml/VX5XMLTextReader.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{
using ByteReader = VX5XMLTextReader<VX5XMLByteSource>;

// The source is given only pointers to the first octet and past the last, so each caller keeps its
// bytes in a literal or in a string that lives as long as the reader. A literal passed here ends
// at its first zero octet.
ByteReader Bytes(std::string_view text)
{
    return ByteReader(VX5XMLByteSource(text.data(), text.data() + text.size()));
}

// Everything the reader still holds, consumed.
template <class Reader> std::wstring Rest(Reader& reader)
{
    // The loop asks AtEnd instead of comparing ReadChar with EndOfText, because a character U+FFFF
    // reads as that same value and would end the loop too early.
    std::wstring rest;
    while (!reader.AtEnd())
        rest += reader.ReadChar();
    return rest;
}

TEST(VX5XMLTextReader, ShouldDecodeUTF8AndCountCharactersNotOctets)
{
    // Characters of one, two, three, four and one octets: 11 octets in all, but 5 characters,
    // which is what the position must say at the end.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    ByteReader reader = Bytes(text);
    EXPECT_EQ(L'a', reader.ReadChar());
    EXPECT_EQ(L'\u00E9', reader.PeekChar());
    EXPECT_EQ(1u, reader.GetPosition()) << "peeking consumes nothing";
    EXPECT_EQ(L'\u00E9', reader.ReadChar());
    EXPECT_EQ(L'\u20AC', reader.ReadChar());
    // The four-octet character arrives in a single wchar_t, so this holds only where wchar_t is
    // wider than 16 bits.
    EXPECT_EQ(static_cast<wchar_t>(0x1F600), reader.ReadChar());
    EXPECT_EQ(L'z', reader.ReadChar());
    EXPECT_EQ(5u, reader.GetPosition());
    EXPECT_TRUE(reader.AtEnd());
}

TEST(VX5XMLTextReader, ShouldAnswerEndOfTextAtTheEndWithoutMovingThePosition)
{
    ByteReader reader = Bytes("x");
    reader.ReadChar();
    EXPECT_EQ(ByteReader::EndOfText, reader.PeekChar());
    EXPECT_EQ(ByteReader::EndOfText, reader.ReadChar());
    // PeekChar answers EndOfText here, so a match that merely compared the next character with its
    // argument would succeed and consume something that is not there.
    EXPECT_FALSE(reader.MatchChar(ByteReader::EndOfText));
    VX5XMLTextBuffer name;
    reader.ReadWhile<VX5XMLCharClass::NameChar>(name);
    EXPECT_EQ(L"", name.View());
    EXPECT_EQ(1u, reader.GetPosition());
}

TEST(VX5XMLTextReader, ShouldTellACharacterU_FFFFFromTheEnd)
{
    // These octets decode to U+FFFF, the very value of EndOfText. The value read therefore proves
    // nothing about the end; AtEnd and the position, which goes from 0 to 1, tell the two apart.
    ByteReader reader = Bytes("\xEF\xBF\xBF");
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(ByteReader::EndOfText, reader.ReadChar());
    EXPECT_EQ(1u, reader.GetPosition());
    EXPECT_TRUE(reader.AtEnd());
}

TEST(VX5XMLTextReader, ShouldConsumeNothingWhenALiteralIsNotAllNext)
{
    ByteReader reader = Bytes("<!-x-->");
    EXPECT_TRUE(reader.MatchChar(L'<'));
    // The literal agrees with the text in "!-" and differs only at its third character, so the two
    // characters that did agree must still be next afterwards.
    EXPECT_FALSE(reader.MatchLiteral(L"!--"));
    // Everything left in the text agrees with this literal, and then the text ends before the
    // literal does. That too is no match and consumes nothing.
    EXPECT_FALSE(reader.MatchLiteral(L"!-x-->and more"));
    EXPECT_EQ(1u, reader.GetPosition());
    // The next character is still the exclamation mark; a hyphen here would mean that a failed
    // literal had consumed it.
    EXPECT_FALSE(reader.MatchChar(L'-'));
    EXPECT_TRUE(reader.MatchLiteral(L"!-x"));
    EXPECT_EQ(4u, reader.GetPosition());
    EXPECT_EQ(L"-->", Rest(reader));
}

TEST(VX5XMLTextReader, ShouldClassAnOverLongSequenceAsTheCharacterItDecodesTo)
{
    // C0 A0 decodes to a space, C0 AD to a hyphen and C0 BE to ">". White space takes three
    // characters, "<" is the fourth, and the terminator, written as an over-long hyphen, a plain
    // one and an over-long ">", brings the position to 7.
    ByteReader reader = Bytes(" \xC0\xA0\t<\xC0\xAD-\xC0\xBEx");
    reader.SkipWhiteSpace();
    EXPECT_EQ(3u, reader.GetPosition()) << "an over-long space is white space";
    EXPECT_TRUE(reader.MatchLiteral(L"<"));
    EXPECT_TRUE(reader.SkipUntil(L"-->"));
    EXPECT_EQ(7u, reader.GetPosition());
    EXPECT_EQ(L"x", Rest(reader));
}

TEST(VX5XMLTextReader, ShouldSkipOnlyTheFourWhiteSpaceCharacters)
{
    // C2 A0 is the no-break space U+00A0. It stops the skipping after the four characters before
    // it, so the position is 4.
    ByteReader reader = Bytes(" \t\r\n\xC2\xA0x");
    reader.SkipWhiteSpace();
    EXPECT_EQ(4u, reader.GetPosition());
    EXPECT_EQ(L'\u00A0', reader.PeekChar()) << "a no-break space is not white space";
}

TEST(VX5XMLTextReader, ShouldReadNameCharactersUpToTheFirstOther)
{
    ByteReader reader = Bytes("a:B_9.-=");
    VX5XMLTextBuffer name;
    // The buffer is not empty before the read, which shows that ReadWhile appends to it and leaves
    // what it held. The position counts only the seven name characters read.
    name.Append(L">");
    reader.ReadWhile<VX5XMLCharClass::NameChar>(name);
    EXPECT_EQ(L">a:B_9.-", name.View());
    EXPECT_EQ(7u, reader.GetPosition());
    EXPECT_EQ(L'=', reader.PeekChar());
}

// One name asked for against one text. The same text serves to check that a failed match consumes
// nothing, since rest then holds all of it.
struct NameCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* what;
    const char* bytes;
    const wchar_t* name;
    bool matched;
    // What the reader holds after the call, decoded: the text behind the name on a match, else the
    // whole text.
    const wchar_t* rest;
};

class VX5XMLTextReaderName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(VX5XMLTextReaderName, ShouldMatchOnlyAWholeNameWrittenInASCII)
{
    const NameCase& c = GetParam();
    ByteReader reader = Bytes(c.bytes);
    // A match needs more than equal characters: the name must also end there in the text. For
    // "abcd>" and the name "abc" the first three agree, but "d" carries the name on, so the answer
    // is false.
    EXPECT_EQ(c.matched, reader.MatchName(c.name));
    EXPECT_EQ(c.rest, Rest(reader));
}

// C1 81 decodes to "A" and Rest reads it so, but MatchName refuses it because it is not written as
// one ASCII octet. C3 A9 behind "ab" also refuses the match, although ReadWhile would end the name
// before that character. A false answer thus does not prove that another name follows; it has to
// be read by decoding. An empty name, or one with a space in it, does not match even where the
// text holds the same characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTextReaderName,
    ::testing::Values(NameCase{"WholeName", "abc >", L"abc", true, L" >"},
                      NameCase{"AtTheEnd", "a:b", L"a:b", true, L""},
                      NameCase{"LongerNameInTheText", "abcd>", L"abc", false, L"abcd>"},
                      NameCase{"ShorterNameInTheText", "ab>", L"abc", false, L"ab>"},
                      NameCase{"OtherName", "abd>", L"abc", false, L"abd>"},
                      NameCase{"EncodedCharacterAfterIt", "ab\xC3\xA9>", L"ab", false, L"ab\u00E9>"},
                      NameCase{"OverLongLetterInIt", "a\xC1\x81>", L"aA", false, L"aA>"},
                      NameCase{"EmptyNameBeforeAName", "a>", L"", false, L"a>"},
                      NameCase{"NotANameCharacter", "a b>", L"a b", false, L"a b>"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.what); });

TEST(VX5XMLTextReader, ShouldNotMatchAWideUnitBeyondASCIIInAName)
{
    // The text holds exactly the units asked for, with ">" behind them, so only the unit beyond
    // ASCII can make the match fail. The rule is therefore the same for wide sources as for
    // octets.
    const std::wstring text = L"a\u00E9>";
    VX5XMLTextReader<VX5XMLWideSource> reader(VX5XMLWideSource(text.data(), text.data() + text.size()));
    EXPECT_FALSE(reader.MatchName(L"a\u00E9"));
    EXPECT_EQ(0u, reader.GetPosition());
}

struct MarkerCase
{
    const char* text;
    const wchar_t* terminator;
    bool found;
    // What ReadUntil must append before the terminator. It is not compared where found is false.
    const wchar_t* before;
    // What is left behind the terminator, which is itself consumed but not appended.
    const wchar_t* after;
};

class VX5XMLTextReaderMarker : public ::testing::TestWithParam<MarkerCase>
{
};

TEST_P(VX5XMLTextReaderMarker, ShouldFindTheFirstWholeTerminator)
{
    const MarkerCase& c = GetParam();
    ByteReader collecting = Bytes(c.text);
    VX5XMLTextBuffer text;
    // Text put in beforehand, to show that ReadUntil adds to the buffer and does not replace its
    // content.
    text.Append(L"kept:");
    EXPECT_EQ(c.found, collecting.ReadUntil(c.terminator, text));
    if (c.found)
    {
        EXPECT_EQ(std::wstring(L"kept:") + c.before, text.View());
        EXPECT_EQ(c.after, Rest(collecting));
    }
    else
    {
        // Without a terminator the search runs through the whole text, so a caller that gets false
        // finds the reader at its end and cannot try again from the start.
        EXPECT_TRUE(collecting.AtEnd());
    }

    // A reader of its own, as the first one has consumed the text. SkipUntil must give the same
    // answer and stop at the same place as ReadUntil, only without collecting.
    ByteReader skipping = Bytes(c.text);
    EXPECT_EQ(c.found, skipping.SkipUntil(c.terminator));
    EXPECT_EQ(c.found ? c.after : L"", Rest(skipping));
}

// In "a--->b" the first two hyphens look like the beginning of the terminator, but the match
// begins at the second hyphen, leaving "a-" as the text. A search that started afresh behind the
// failed attempt would miss it; "x]]]>y" is the same for brackets. The "pi?" literal is split so
// that its two question marks and the ">" do not form a trigraph.
INSTANTIATE_TEST_SUITE_P(Cases, VX5XMLTextReaderMarker,
                         ::testing::Values(MarkerCase{" note -->rest", L"-->", true, L" note ", L"rest"},
                                           MarkerCase{"a--->b", L"-->", true, L"a-", L"b"},
                                           MarkerCase{"x]]]>y", L"]]>", true, L"x]", L"y"},
                                           MarkerCase{"pi?"
                                                      "?>",
                                                      L"?>", true, L"pi?", L""},
                                           MarkerCase{"-->", L"-->", true, L"", L""},
                                           MarkerCase{"no end --", L"-->", false, L"", L""},
                                           MarkerCase{"", L">", false, L"", L""}));

TEST(VX5XMLTextReader, ShouldNotTakeTextAlreadyCollectedForPartOfTheTerminator)
{
    // The buffer ends with "]]" and the text begins with ">". Looking for the terminator at the
    // end of the buffer would find one after a single character; only characters read by this call
    // may count, so the first ">" is collected as text.
    ByteReader reader = Bytes(">rest]]>");
    VX5XMLTextBuffer text;
    text.Append(L"ends with ]]");
    EXPECT_TRUE(reader.ReadUntil(L"]]>", text));
    EXPECT_EQ(L"ends with ]]>rest", text.View());
}

TEST(VX5XMLTextReader, ShouldSkipAByteOrderMarkWithoutCountingIt)
{
    // Two marks in a row: each call takes one at most, and the third finds "x" and answers false.
    // The position is still 0 after the first, so later positions count from the character behind
    // the mark.
    ByteReader reader = Bytes("\xEF\xBB\xBF\xEF\xBB\xBFx");
    EXPECT_TRUE(reader.SkipByteOrderMark());
    EXPECT_EQ(0u, reader.GetPosition());
    EXPECT_TRUE(reader.SkipByteOrderMark());
    EXPECT_FALSE(reader.SkipByteOrderMark());
    EXPECT_EQ(L"x", Rest(reader));

    // The first two octets of the mark, then another character. The call throws here instead of
    // answering false, so a caller must be ready for the decoder's error already at this first
    // step.
    ByteReader none = Bytes("\xEF\xBBx");
    EXPECT_THROW(none.SkipByteOrderMark(), VX5UnicodeException) << "a cut-off mark is malformed UTF-8";
}

TEST(VX5XMLTextReader, ShouldLookForTheWidenedMarkInAWideText)
{
    // The three octets of the mark, each widened to a unit of its own, as in a text whose octets
    // were copied into wide characters without decoding.
    const std::wstring marked = L"\u00EF\u00BB\u00BFa";
    VX5XMLTextReader<VX5XMLWideSource> reader(VX5XMLWideSource(marked.data(), marked.data() + marked.size()));
    EXPECT_TRUE(reader.SkipByteOrderMark());
    EXPECT_EQ(L"a", Rest(reader));

    // The mark as one decoded character is not looked for in a wide text: it stays and is read as
    // the first character.
    const std::wstring decoded = L"\uFEFFa";
    VX5XMLTextReader<VX5XMLWideSource> plain(
        VX5XMLWideSource(decoded.data(), decoded.data() + decoded.size()));
    EXPECT_FALSE(plain.SkipByteOrderMark());
    EXPECT_EQ(L"\uFEFFa", Rest(plain));
}

TEST(VX5XMLTextReader, ShouldTakeEveryWideUnitAsOneCharacter)
{
    // As octets, C3 A9 would be one character. In a wide source nothing is decoded, so the two
    // units stay two characters and the position reaches 3.
    const std::wstring text = L"\u00C3\u00A9<";
    VX5XMLTextReader<VX5XMLWideSource> reader(VX5XMLWideSource(text.data(), text.data() + text.size()));
    EXPECT_EQ(text, Rest(reader));
    EXPECT_EQ(3u, reader.GetPosition());
}

// A run read in bulk: up to the stop character, which stays next (also when it is a decoded
// non-ASCII one), counted character by character, and nothing decoded beyond it.
enum class Run
{
    // Character data: up to "<" or "&".
    Text,
    // Name characters only.
    Name,
};

struct RunCase
{
    const char* what;
    const char* bytes;
    Run kind;
    const wchar_t* run;
    // Characters consumed by the run, not octets: "ab", a two-octet and a three-octet character
    // make 4, though they take 7 octets.
    uint32_t position;
    // Null where the octets behind the run are malformed, as reading them would throw.
    const wchar_t* rest;
};

class VX5XMLTextReaderRun : public ::testing::TestWithParam<RunCase>
{
};

// The call to ReadUntilAny or ReadWhile needs the word "template", because the type of the reader
// depends on the template parameter and "<" would otherwise be read as less-than.
template <class Reader> void CheckRun(Reader& reader, const RunCase& run)
{
    VX5XMLTextBuffer text;
    text.Append(L">");
    if (run.kind == Run::Text)
        reader.template ReadUntilAny<VX5XMLCharClass::EndsText>(text);
    else
        reader.template ReadWhile<VX5XMLCharClass::NameChar>(text);
    EXPECT_EQ(std::wstring(L">") + run.run, text.View());
    EXPECT_EQ(run.position, reader.GetPosition());
    // With a null rest the check ends here: the run itself must have returned without an error,
    // although the octet FF stands behind its stop character.
    if (run.rest)
    {
        EXPECT_EQ(run.rest, Rest(reader));
    }
}

TEST_P(VX5XMLTextReaderRun, ShouldStopBeforeTheStopCharacter)
{
    ByteReader reader = Bytes(GetParam().bytes);
    CheckRun(reader, GetParam());
}

// C0 BC decodes to "<" and so ends character data just as a plain one does, while C1 81 decodes to
// "A" and goes into the name, giving "aAb" at position 3. Some literals are split before "b" or
// "c", because a hexadecimal escape would take these letters as further digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTextReaderRun,
    ::testing::Values(RunCase{"AsciiAndWiderCharacters", "ab\xC3\xA9\xE2\x82\xAC<c", Run::Text, L"ab\u00E9\u20AC", 4u,
                              L"<c"},
                      RunCase{"StopAtAReference", "a b\n&amp;", Run::Text, L"a b\n", 4u, L"&amp;"},
                      RunCase{"StopAtADecodedCharacter", "ab\xC3\xA9" "c", Run::Name, L"ab", 2u, L"\u00E9c"},
                      RunCase{"ToTheEnd", "abc", Run::Text, L"abc", 3u, L""},
                      RunCase{"StopAtOnce", "<", Run::Text, L"", 0u, L"<"},
                      RunCase{"NothingDecodedBeyondTheStop", "a<\xFF", Run::Text, L"a", 1u, nullptr},
                      RunCase{"NothingDecodedBeyondTheLastNameCharacter", "ab=\xFF", Run::Name, L"ab", 2u, nullptr},
                      RunCase{"OverLongLessThanSignStopsText", "a\xC0\xBC" "b", Run::Text, L"a", 1u, L"<b"},
                      RunCase{"OverLongLetterInAName", "a\xC1\x81" "b=", Run::Name, L"aAb", 3u, L"="}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(VX5XMLTextReader, RunAfterALiteralThatDidNotMatchShouldStartWhereTheLiteralWasTried)
{
    ByteReader reader = Bytes("<!x<");
    EXPECT_TRUE(reader.MatchChar(L'<'));
    // Telling that this does not match means looking past the exclamation mark to "x". Characters
    // looked at in this way must come first in the run below; a run that began behind them would
    // lose "!x".
    EXPECT_FALSE(reader.MatchLiteral(L"!--"));
    VX5XMLTextBuffer text;
    reader.ReadUntilAny<VX5XMLCharClass::EndsText>(text);
    EXPECT_EQ(L"!x", text.View());
    EXPECT_EQ(3u, reader.GetPosition());
    EXPECT_EQ(L'<', reader.PeekChar());
}

TEST(VX5XMLTextReader, RunFromAWideTextShouldStopBeforeTheStopCharacter)
{
    // The third unit is beyond ASCII but is not a stop character, so it belongs to the run, which
    // ends at position 3.
    const std::wstring text = L"ab\u00E9<c";
    VX5XMLTextReader<VX5XMLWideSource> reader(VX5XMLWideSource(text.data(), text.data() + text.size()));
    VX5XMLTextBuffer run;
    reader.ReadUntilAny<VX5XMLCharClass::EndsText>(run);
    EXPECT_EQ(L"ab\u00E9", run.View());
    EXPECT_EQ(3u, reader.GetPosition());
    EXPECT_EQ(L"<c", Rest(reader));
}

// Runs read eight octets at a time end exactly at the stop character wherever it stands in a
// word, also at a character outside ASCII, and read the same whatever the run's length.
TEST(VX5XMLTextReader, RunShouldStopAtTheStopCharacterInAnyPlaceOfAWord)
{
    for (const char* stop : {"<", "&", "\xC3\xA9"})
    {
        // Lengths 0 to 19 put the stop character at every offset of an eight-octet word counted
        // from the start of the run, behind none, one or two whole words.
        for (size_t length = 0; length < 20; ++length)
        {
            const std::string run(length, 'x');
            // Sixteen further octets follow, so that there are always enough left for a whole word
            // at the stop character and the run cannot end merely because the text does.
            const std::string bytes = run + stop + "yyyyyyyyyyyyyyyy";
            ByteReader reader = Bytes(bytes);
            VX5XMLTextBuffer text;
            text.Append(L">");
            reader.ReadUntilAny<VX5XMLCharClass::EndsText>(text);
            // The two-octet character does not end character data, so there the expected text goes
            // on through it to the last "y". For "<" and "&" it is just the run.
            const std::wstring expected =
                L">" + std::wstring(length, L'x') + (stop[0] == '\xC3' ? L"\u00E9yyyyyyyyyyyyyyyy" : L"");
            EXPECT_EQ(expected, text.View()) << stop << " after " << length;
            // Position and next character are checked only where the run was stopped; with the
            // two-octet character it has gone on to the end of the text.
            if (stop[0] != '\xC3')
            {
                EXPECT_EQ(length, reader.GetPosition()) << stop << " after " << length;
                EXPECT_EQ(static_cast<wchar_t>(stop[0]), reader.PeekChar());
            }
        }
    }
}

TEST(VX5XMLTextReader, ValueRunShouldStopAtItsOwnQuotationMarkOnly)
{
    ByteReader doubled = Bytes("it's a \"long\" value, quite long");
    VX5XMLTextBuffer text;
    // The apostrophe in "it's" is ordinary text in a double-quoted value; the run ends at the
    // first double quotation mark.
    doubled.ReadUntilAny<VX5XMLCharClass::EndsDoubleQuoted>(text);
    EXPECT_EQ(L"it's a ", text.View());
    ByteReader single = Bytes("a \"long\" value that's long");
    // Runs append, so the buffer must be emptied before it is used for the second reader.
    text.Clear();
    single.ReadUntilAny<VX5XMLCharClass::EndsSingleQuoted>(text);
    EXPECT_EQ(L"a \"long\" value that", text.View());
}

struct ASCIINameCase
{
    const char* what;
    const char* bytes;
    // False means that the reader has not moved and the name must be read by decoding.
    bool taken;
    // The units taken, or the name that ReadWhile reads where none were.
    const wchar_t* name;
    const wchar_t* rest;
};

class VX5XMLTextReaderASCIIName : public ::testing::TestWithParam<ASCIINameCase>
{
};

TEST_P(VX5XMLTextReaderASCIIName, ShouldTakeOnlyANameWrittenInASCIIAsItStands)
{
    const ASCIINameCase& c = GetParam();
    ByteReader reader = Bytes(c.bytes);
    // Marks are pointers into the text itself. The units taken are those between the mark before
    // the call and the mark after it, so no buffer is needed to get the name.
    const char* const before = reader.GetMark();
    EXPECT_EQ(c.taken, reader.SkipASCIIName());
    if (c.taken)
    {
        const std::string units(before, reader.GetMark());
        EXPECT_EQ(c.name, std::wstring(units.begin(), units.end()));
    }
    else
    {
        // The reading below depends on this: ReadWhile has to begin at the first character of the
        // name, not where the quick attempt gave up.
        EXPECT_EQ(before, reader.GetMark()) << "nothing consumed";
        VX5XMLTextBuffer name;
        reader.ReadWhile<VX5XMLCharClass::NameChar>(name);
        EXPECT_EQ(c.name, name.View());
    }
    EXPECT_EQ(c.rest, Rest(reader));
}

// For "=x" the answer is true with no units between the marks, so true alone does not mean that a
// name was there. In "ab" followed by C3 A9 the name is plain ASCII, yet the call refuses because
// of the octet behind it; ReadWhile then reads "ab" and stops before the same character.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTextReaderASCIIName,
    ::testing::Values(ASCIINameCase{"Plain", "a:b-1.c_d e", true, L"a:b-1.c_d", L" e"},
                      ASCIINameCase{"AtTheEnd", "ab", true, L"ab", L""},
                      ASCIINameCase{"NoNameCharacter", "=x", true, L"", L"=x"},
                      ASCIINameCase{"EncodedCharacterAfterIt", "ab\xC3\xA9>", false, L"ab", L"\u00E9>"},
                      ASCIINameCase{"OverLongLetterInIt", "a\xC1\x81" "b>", false, L"aAb", L">"},
                      ASCIINameCase{"OverLongFirstLetter", "\xC1\x81" "b>", false, L"Ab", L">"}),
    [](const auto& info) { return std::string(info.param.what); });

struct NameUnitsCase
{
    const char* what;
    const char* bytes;
    bool matched;
    const wchar_t* rest;
};

class VX5XMLTextReaderNameUnits : public ::testing::TestWithParam<NameUnitsCase>
{
};

// The units of the name "ab" met before, against what follows: matched as MatchName matches.
TEST_P(VX5XMLTextReaderNameUnits, ShouldMatchAsTheNameItself)
{
    const NameUnitsCase& c = GetParam();
    const std::string name = "ab";
    ByteReader reader = Bytes(c.bytes);
    // The name is given as pointers to its first unit and past its last, the form in which two
    // marks hold it.
    EXPECT_EQ(c.matched, reader.MatchNameUnits(name.data(), name.data() + name.size()));
    // MatchName gets its own reader over the same bytes, so that a match by the first does not
    // leave it a shorter text.
    ByteReader byName = Bytes(c.bytes);
    EXPECT_EQ(c.matched, byName.MatchName(L"ab"));
    EXPECT_EQ(c.rest, Rest(reader));
}

// For "abc>" the units agree but "c" goes on with the name, and for "a" the text ends too early;
// both leave the text as it was. C1 82 decodes to "B" and is refused for being written in two
// octets.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTextReaderNameUnits,
    ::testing::Values(NameUnitsCase{"SameName", "ab>", true, L">"},
                      NameUnitsCase{"SameNameAtTheEnd", "ab", true, L""},
                      NameUnitsCase{"SpaceAfterIt", "ab >", true, L" >"},
                      NameUnitsCase{"LongerName", "abc>", false, L"abc>"},
                      NameUnitsCase{"ShorterText", "a", false, L"a"},
                      NameUnitsCase{"OtherName", "ac>", false, L"ac>"},
                      NameUnitsCase{"EncodedCharacterAfterIt", "ab\xC3\xA9>", false, L"ab\u00E9>"},
                      NameUnitsCase{"OverLongLetterInIt", "a\xC1\x82>", false, L"aB>"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(VX5XMLTextReader, ShouldMatchUnitsOnlyWhereTheyStandInASCII)
{
    ByteReader reader = Bytes("amp;x");
    // The text runs out one unit before the literal does, and nothing is consumed, as the later
    // match of "amp;" shows.
    EXPECT_FALSE(reader.MatchUnits(L"amp;x;"));
    EXPECT_FALSE(reader.MatchUnits(L"lt;"));
    // Matches although the name character "x" follows: unlike MatchName, MatchUnits does not ask
    // what stands behind.
    EXPECT_TRUE(reader.MatchUnits(L"amp;"));
    EXPECT_EQ(L"x", Rest(reader));

    // C1 A1 decodes to "a". MatchUnits compares without decoding and refuses it, leaving the
    // reader in place for MatchLiteral.
    ByteReader overLong = Bytes("\xC1\xA1mp;");
    EXPECT_FALSE(overLong.MatchUnits(L"amp;"));
    EXPECT_TRUE(overLong.MatchLiteral(L"amp;")) << "the decoding match still takes it";

    const std::wstring wide = L"lt;";
    VX5XMLTextReader<VX5XMLWideSource> wideReader(VX5XMLWideSource(wide.data(), wide.data() + wide.size()));
    EXPECT_TRUE(wideReader.MatchUnits(L"lt;"));
    EXPECT_TRUE(wideReader.AtEnd());
}

struct MalformedCase
{
    const char* what;
    const char* bytes;
};

class VX5XMLTextReaderMalformed : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P(VX5XMLTextReaderMalformed, ShouldRaiseTheDecoderErrorWhereItIsRead)
{
    const std::string bytes = GetParam().bytes;
    // Three ways through the same bytes, each with a reader of its own: single characters, a bulk
    // run and a search. None of them may pass over a malformed sequence, even when its text is
    // only skipped.
    ByteReader oneByOne = Bytes(bytes);
    EXPECT_THROW(Rest(oneByOne), VX5UnicodeException);
    ByteReader inARun = Bytes(bytes);
    VX5XMLTextBuffer text;
    EXPECT_THROW(inARun.ReadUntilAny<VX5XMLCharClass::EndsText>(text), VX5UnicodeException);
    ByteReader skipping = Bytes(bytes);
    EXPECT_THROW(skipping.SkipUntil(L"-->"), VX5UnicodeException);
}

// In turn: a continuation octet with no first octet before it, a three-octet sequence with only
// two octets left, a first octet followed by a plain character, and an octet that begins no
// sequence. The first two have a good "a" in front, so the error comes only after something was
// read.
INSTANTIATE_TEST_SUITE_P(Cases, VX5XMLTextReaderMalformed,
                         ::testing::Values(MalformedCase{"ContinuationFirst", "a\x80"},
                                           MalformedCase{"CutOffAtTheEnd", "a\xE2\x82"},
                                           MalformedCase{"NoContinuation", "\xC3("},
                                           MalformedCase{"UnknownPattern", "\xFF"}),
                         [](const auto& info) { return std::string(info.param.what); });
} // namespace
