// Tests of VX5ConfigTextReader: statements, fields, numbers, scans and blocks of the brace text form.
#include "vx5/Entities/VX5ConfigTextReader.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Makes a reader without an owner. Callers pass temporary strings and go on using the reader, so
// it depends on LoadBuffer keeping its own copy of the text.
std::unique_ptr<VX5ConfigTextReader> Reader(const std::string& text)
{
    auto reader = std::make_unique<VX5ConfigTextReader>(nullptr, 0);
    reader->LoadBuffer(text.data(), static_cast<uint32_t>(text.size()));
    return reader;
}

// The keywords and first fields of every statement found with the empty keyword, as
// "keyword=field" separated by ';', up to the first search that answers 0.
std::string Statements(const std::string& text)
{
    VX5ConfigTextReader reader(nullptr, 0);
    reader.LoadBuffer(text.data(), static_cast<uint32_t>(text.size()));
    std::string found;
    // The empty keyword matches any statement, so each call moves on to the next one.
    while (reader.FindKeyword(""))
    {
        std::string field;
        // Reads only the first field: "a = 1, 2" would appear as "a=1;". The keyword can still be
        // read afterwards.
        reader.ReadField(field);
        found += reader.ReadKeyword() + "=" + field + ";";
    }
    return found;
}

struct StatementCase
{
    const char* text;
    // An empty text means that the first search already answers 0.
    const char* statements;
};

class VX5ConfigTextReaderStatements : public ::testing::TestWithParam<StatementCase>
{
};

TEST_P(VX5ConfigTextReaderStatements, ShouldFindTheStatementsOfTheText)
{
    EXPECT_EQ(Statements(GetParam().text), GetParam().statements) << GetParam().text;
}

// Lines may end in "\n", "\r\n" or a lone "\r", and the last statement needs no line end. The
// field of a value in "@{" and "}" comes without these marks, while plain braces stay part of it.
INSTANTIATE_TEST_SUITE_P(
    Texts, VX5ConfigTextReaderStatements,
    ::testing::Values(
        StatementCase{"speed = 5\n", "speed=5;"}, StatementCase{"Speed  =  5 # fast\n", "Speed=5;"},
        StatementCase{"speed\t=\t5\n", "speed=5;"}, StatementCase{"a = 1\r\nb = 2\rc = 3", "a=1;b=2;c=3;"},
        // Written against its '=' the first word is no keyword: passed over
        // without a blank after it on the line, the end of the search with one.
        StatementCase{"speed=5\nhp = 3\n", "hp=3;"}, StatementCase{"speed=5 # x\nhp = 3\n", ""},
        // A first word followed by a blank but no '=' ends the search.
        StatementCase{"hp = 1\nspeed 5\nmana = 2\n", "hp=1;"},
        // Characters before the keyword that are no identifier characters are
        // passed over.
        StatementCase{"-speed = 5\n", "speed=5;"}, StatementCase{"  # comment = no\nx = 1\n", "x=1;"},
        // Text inside braces belongs to the value that opened them.
        StatementCase{"unit = @{\n hp = 10\n}\nname = x\n", "unit=\n hp = 10\n;name=x;"},
        StatementCase{"a = { b = 1 }\nc = 2\n", "a={ b = 1 };c=2;"},
        // A stray '}' ends the search.
        StatementCase{"a = 1\n}\nb = 2\n", "a=1;"}, StatementCase{"", ""}, StatementCase{"   \n\n", ""}));

TEST(VX5ConfigTextReader, ShouldFindOneKeywordIgnoringCaseAndSkipOthers)
{
    // "speeds" and "spe" show that the whole word has to match. "speed=5 x" is passed over because
    // its '=' follows without a blank, but it does not end the search for a named keyword, so 6 is
    // still found.
    auto reader = Reader("speed = 1\nspeeds = 2\nSPEED = 3\nspe = 4\nspeed=5 x\nspeed = 6\n");
    std::vector<std::string> values;
    while (reader->FindKeyword("speed"))
    {
        std::string field;
        reader->ReadField(field);
        values.push_back(field);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"1", "3", "6"}));
    // The loop above ran to the end of the text, so only a search from the start can reach "spe"
    // again.
    EXPECT_EQ(reader->FindKeywordFromStart("spe"), 1u);
    std::string field;
    reader->ReadField(field);
    EXPECT_EQ(field, "4");
}

TEST(VX5ConfigTextReader, ShouldContinueAValueOverLinesInBracesAndAfterAnAt)
{
    auto reader = Reader("unit = @\n{\n hp = 10\n}\nnext = 1\n");
    ASSERT_EQ(reader->FindKeyword(""), 1u);
    EXPECT_EQ(reader->ReadKeyword(), "unit");
    EXPECT_TRUE(reader->IsBlock());
    // The value runs from the '@' to the closing brace, 14 characters with the line breaks inside
    // but without the one after the brace.
    EXPECT_EQ(reader->GetValueLength(), std::string("@\n{\n hp = 10\n}").size());
    ASSERT_EQ(reader->FindKeyword(""), 1u);
    EXPECT_EQ(reader->ReadKeyword(), "next");
    EXPECT_FALSE(reader->IsBlock());
}

TEST(VX5ConfigTextReader, ShouldStopAtKeywordsLongerThan254Characters)
{
    const std::string longest(254, 'k');
    EXPECT_EQ(Statements(longest + " = 1\n"), longest + "=1;");
    // With 255 characters the keyword is too long. The search ends there instead of skipping the
    // line, so "x" is not found either.
    EXPECT_EQ(Statements(longest + "k = 1\nx = 2\n"), "");
}

TEST(VX5ConfigTextReader, ShouldAnswerNothingWithoutText)
{
    VX5ConfigTextReader reader(nullptr, 0);
    // A null buffer and a size of 0 are both refused, so the reader has no text for the calls
    // below.
    EXPECT_EQ(reader.LoadBuffer(nullptr, 3), 0u);
    EXPECT_EQ(reader.LoadBuffer("x", 0), 0u);
    EXPECT_EQ(reader.FindKeyword(""), 0u);
    std::string field = "kept";
    EXPECT_EQ(reader.ReadField(field), 0u);
    EXPECT_EQ(reader.NextField(), 0u);
    EXPECT_EQ(reader.ReadKeyword(), "");
    // Freeing a reader that holds nothing still succeeds.
    EXPECT_EQ(reader.Free(), 1u);
}

struct FieldCase
{
    // Placed behind "x = ", so it is the text as it would stand in a file.
    const char* value;
    // The fields read one after the other with ReadField and NextField, separated by '|'.
    const char* fields;
};

class VX5ConfigTextReaderFields : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(VX5ConfigTextReaderFields, ShouldSplitTheValueIntoFields)
{
    auto reader = Reader(std::string("x = ") + GetParam().value + "\n");
    ASSERT_EQ(reader->FindKeyword(""), 1u);
    std::string fields;
    // ReadField reads without moving on and NextField steps behind the next comma, so the first
    // field must be read before the first step.
    do
    {
        std::string field;
        reader->ReadField(field);
        // No separator is written while the result is empty, so an empty first field would not
        // show in the expected text.
        fields += (fields.empty() ? "" : "|") + field;
    } while (reader->NextField());
    EXPECT_EQ(fields, GetParam().fields) << GetParam().value;
}

// Quotes count only where they open the field: "say \"hi\" now" keeps them. A doubled backslash
// gives one, and a backslash with n gives a line break. A tab becomes blanks inside quotes and
// vanishes outside them. Nothing follows the comma in "last,", so there is no second field.
INSTANTIATE_TEST_SUITE_P(
    Values, VX5ConfigTextReaderFields,
    ::testing::Values(FieldCase{"a, b, c", "a|b|c"},
                      // A field ended by a comma keeps its trailing blanks.
                      FieldCase{"a , b", "a |b"}, FieldCase{"\"one, two\"", "one, two"},
                      FieldCase{"\"q\", r", "q|r"}, FieldCase{"say \"hi\" now", "say \"hi\" now"},
                      // Only ReadField stops at a comment; NextField finds the comma inside it.
                      FieldCase{"a # note, more", "a|more"},
                      // NextField knows quotes, not braces.
                      FieldCase{"@{in, side}", "in, side|side}"}, FieldCase{"@{ kept  }", " kept  "},
                      FieldCase{"a\\\\b\\nc", "a\\b\nc"}, FieldCase{"\"t\tq\"", "t     q"},
                      FieldCase{"t\tq", "tq"}, FieldCase{"a,\t\tb", "a|b"}, FieldCase{"last,", "last"}));

TEST(VX5ConfigTextReader, ShouldReadNumbersSeparatedByAnythingButSpaces)
{
    auto reader = Reader("n = 1.5, 2\t-3{4} 1 000 # 7\nm = 9\n");
    ASSERT_EQ(reader->FindKeyword(""), 1u);
    float floats[8] = {};
    // Blanks inside a number are dropped, so "1 000" is 1000, while the comma, tab, braces and '#'
    // separate numbers. That makes six numbers; the 9 belongs to the next statement.
    EXPECT_EQ(reader->ReadFloats(floats, 8), 6u);
    const float expected[] = {1.5f, 2.0f, -3.0f, 4.0f, 1000.0f, 7.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(floats[i], expected[i]) << i;
    int32_t ints[2] = {};
    // Starts again at the first number, since reading does not use up the value; 1.5 is cut to 1.
    EXPECT_EQ(reader->ReadInts(ints, 2), 2u);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], 2);
    int16_t shorts[1] = {};
    // No room for a number, or no array at all, is answered with 0.
    EXPECT_EQ(reader->ReadShorts(shorts, 0), 0u);
    EXPECT_EQ(reader->ReadShorts(nullptr, 4), 0u);
}

TEST(VX5ConfigTextReader, ShouldReadIntegersInDecimalAndShortsIn16Bits)
{
    auto reader = Reader("n = 010, 70000, 99999999999, -5\n");
    ASSERT_EQ(reader->FindKeyword(""), 1u);
    int32_t ints[4] = {};
    EXPECT_EQ(reader->ReadInts(ints, 4), 4u);
    // A leading zero does not mean octal, which would give 8.
    EXPECT_EQ(ints[0], 10);
    EXPECT_EQ(ints[1], 70000);
    // A number too large for the type stops at its upper limit instead of wrapping round.
    EXPECT_EQ(ints[2], 2147483647);
    EXPECT_EQ(ints[3], -5);
    int16_t shorts[4] = {};
    EXPECT_EQ(reader->ReadShorts(shorts, 4), 4u);
    // Shorts keep the low 16 bits and are not limited in the same way: 70000 - 65536 = 4464.
    EXPECT_EQ(shorts[1], static_cast<int16_t>(70000 & 0xFFFF));
    EXPECT_EQ(shorts[3], -5);
}

// The first character that means yes or no decides, in either case; others are passed over, so in
// "xyz" the 'y' makes it true.
TEST(VX5ConfigTextReader, ShouldTakeTheFirstDecisiveCharacterAsTheBool)
{
    const struct
    {
        const char* value;
        bool expected;
    } cases[] = {{"yes", true}, {"True", true},   {"7", true},   {"no", false},
                 {"0", false},  {"  off", false}, {"xyz", true}, {"qqq", true}};
    for (const auto& c : cases)
    {
        auto reader = Reader(std::string("b = ") + c.value + "\n");
        ASSERT_EQ(reader->FindKeyword(""), 1u);
        // Starts as the opposite of the expected value, so a read that writes nothing cannot pass
        // unnoticed.
        bool value = !c.expected;
        EXPECT_EQ(reader->ReadBool(&value), 1u);
        // "qqq" decides nothing: the output keeps its value.
        EXPECT_EQ(value, std::string(c.value) == "qqq" ? !c.expected : c.expected) << c.value;
    }
}

TEST(VX5ConfigTextReader, ShouldScanCommaSeparatedFields)
{
    auto reader = Reader("r = guiwindow, x, file.ent\ns = guiwindow x file.ent\nt = 1, 2.5, yes\n");
    std::string a, b, c;
    // The searches run forward through the text, so "r", "s" and "t" are looked up in the order in
    // which they are written.
    ASSERT_EQ(reader->FindKeyword("r"), 1u);
    EXPECT_EQ(reader->ScanFields("%s %s %s", &a, &b, &c), 1u);
    EXPECT_EQ(a, "guiwindow");
    EXPECT_EQ(b, "x");
    EXPECT_EQ(c, "file.ent");
    ASSERT_EQ(reader->FindKeyword("s"), 1u);
    // Blanks do not separate fields: the line is one field for three conversions, so the scan
    // answers 0.
    EXPECT_EQ(reader->ScanFields("%s %s %s", &a, &b, &c), 0u);
    ASSERT_EQ(reader->FindKeyword("t"), 1u);
    int32_t number = 0;
    float scale = 0;
    bool flag = false;
    EXPECT_EQ(reader->ScanFields("%D %f %b", &number, &scale, &flag), 1u);
    EXPECT_EQ(number, 1);
    EXPECT_FLOAT_EQ(scale, 2.5f);
    EXPECT_TRUE(flag);
}

TEST(VX5ConfigTextReader, ShouldRefuseScanOutputsThatDoNotFit)
{
    auto reader = Reader("t = 1, 2\n");
    ASSERT_EQ(reader->FindKeyword("t"), 1u);
    float value = 0;
    EXPECT_THROW(reader->ScanFields("%d", &value), VX5Exception);
    // Finds the statement anew, so that the second scan begins at the first field whatever the
    // failed one has read.
    reader->FindKeywordFromStart("t");
    int32_t number = 0;
    // Two fields are there for the two conversions; the missing second output is what throws.
    EXPECT_THROW(reader->ScanFields("%d %d", &number), VX5Exception);
}

TEST(VX5ConfigTextReader, ShouldStoreColourBytesInMemoryOrder)
{
    auto reader = Reader("c = 255, 128, 1\nd = none\n");
    ASSERT_EQ(reader->FindKeyword("c"), 1u);
    uint8_t bytes[4] = {9, 9, 9, 9};
    EXPECT_EQ(reader->ReadColorBytes(bytes), 1u);
    // The bytes are stored in reverse: the first number, 255, lands in byte 2 and the last in byte
    // 0. Byte 3 is set to 0 and does not keep its 9.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 128);
    EXPECT_EQ(bytes[2], 255);
    EXPECT_EQ(bytes[3], 0);
    ASSERT_EQ(reader->FindKeyword("d"), 1u);
    uint8_t untouched[4] = {9, 9, 9, 9};
    // A value without numbers is answered with 0, and the first byte is checked to have kept its
    // 9.
    EXPECT_EQ(reader->ReadColorBytes(untouched), 0u);
    EXPECT_EQ(untouched[0], 9);
}

TEST(VX5ConfigTextReader, ShouldExtractTheTextBetweenTheFirstBraceAndItsMatch)
{
    // "@{}" leaves the continuation mark set: the value of b runs on over the next line.
    auto reader = Reader("a = @{ x = {1} }, tail\nc = @ no braces\nb = @{}\nd = 1\n");
    ASSERT_EQ(reader->FindKeyword("a"), 1u);
    // Inner braces are counted, so the one that closes "{1}" does not end the block, and ", tail"
    // stays outside.
    std::unique_ptr<VX5ConfigTextReader> block = reader->ExtractBlock();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetText(), " x = {1} ");
    EXPECT_EQ(block->GetIncludeLevel(), 0u);
    ASSERT_EQ(reader->FindKeyword("c"), 1u);
    // The '@' alone makes the value count as a block. ExtractBlock also needs a brace, so its
    // result has to be checked even after IsBlock.
    EXPECT_TRUE(reader->IsBlock());
    EXPECT_FALSE(reader->ExtractBlock());
    ASSERT_EQ(reader->FindKeyword("b"), 1u);
    EXPECT_EQ(reader->GetValueLength(), std::string("@{}\nd = 1").size());
    // An empty pair of braces gives no reader, just like a value without braces.
    EXPECT_FALSE(reader->ExtractBlock());
}

TEST(VX5ConfigTextReader, ShouldParseNoExpressionsWithoutAnOwner)
{
    auto reader = Reader("e = a, b\n");
    ASSERT_EQ(reader->FindKeyword("e"), 1u);
    // The 1 is only a marker that is not null, to show that the call overwrites it; it must not be
    // followed as a pointer.
    VX5ExpressionNode* chains[2] = {reinterpret_cast<VX5ExpressionNode*>(1), nullptr};
    // Without an owner nothing is parsed, yet the answer is 1, so a caller has to check the chains
    // for null.
    EXPECT_EQ(reader->ReadExpressions(chains, 2), 1u);
    EXPECT_EQ(chains[0], nullptr);
    EXPECT_EQ(reader->ReadExpressions(chains, 0), 0u);
}

TEST(VX5ConfigTextReader, ShouldNotIncludeOrRequireWithoutAnOwner)
{
    auto reader = Reader("_include = other.ent\n");
    // With no owner the include line is not processed; it stays in the text as an ordinary
    // statement.
    EXPECT_EQ(reader->ProcessIncludes(), 0u);
    EXPECT_EQ(reader->ProcessRequires(), 0u);
    EXPECT_EQ(reader->GetText(), "_include = other.ent\n");
}
} // namespace
