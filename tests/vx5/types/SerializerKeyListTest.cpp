// Tests of SerializerKeyList: splitting command lines, moving over and consuming tokens, and the
// escaped writing of parameter texts.
#include "vx5/types/SerializerKeyList.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Tokens = std::vector<std::wstring>;

// Returns the tokens not yet consumed, in the order of the line. Consumed tokens stay in the list
// with their flag cleared, so positions taken earlier remain valid.
std::vector<std::wstring> Available(const SerializerKeyList& list)
{
    std::vector<std::wstring> tokens;
    for (const SerializerKeyList::Entry& entry : list.GetTokens())
    {
        if (entry.available)
            tokens.push_back(entry.token);
    }
    return tokens;
}

// Returns the message of the error raised, or a marker text when the line splits without one, so a
// missing error shows up as a plain mismatch.
std::wstring TokenizeError(const std::wstring& text)
{
    try
    {
        SerializerTokenize(text);
    }
    catch (const VX5Exception& e)
    {
        return e.GetMessage();
    }
    return L"(no error)";
}
} // namespace

struct TokenizeCase
{
    const wchar_t* label;
    std::wstring text;
    Tokens tokens;
};

class SerializerKeyListTokenize : public testing::TestWithParam<TokenizeCase>
{
};

TEST_P(SerializerKeyListTokenize, ShouldSplitTheLineAsWritten)
{
    const TokenizeCase& c = GetParam();
    EXPECT_EQ(c.tokens, SerializerTokenize(c.text)) << c.label;
    SerializerKeyList list(c.text);
    // A fresh list must offer the same tokens as the free function, with none of them consumed.
    EXPECT_EQ(c.tokens, Available(list)) << c.label;
}

// A double quote opens a new token even inside a word: a"b" gives "a" and "b". An apostrophe does
// so only where a token starts, so "it's" stays whole. A tab is skipped between tokens but is an
// ordinary character within one. A closing quote ends its token even if no blank follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerializerKeyListTokenize,
    testing::Values(TokenizeCase{L"empty", L"", {}}, TokenizeCase{L"only blanks and tabs", L"  \t  \t", {}},
                    TokenizeCase{L"words", L"  one two   three ", {L"one", L"two", L"three"}},
                    TokenizeCase{L"two words in quotes", L"a \"b c\" d", {L"a", L"b c", L"d"}},
                    TokenizeCase{L"two words in apostrophes", L"a 'b c' d", {L"a", L"b c", L"d"}},
                    TokenizeCase{L"a quote in apostrophes", L"'\"'", {L"\""}},
                    TokenizeCase{L"an apostrophe in quotes", L"\"'\"", {L"'"}},
                    TokenizeCase{L"quote after a word ends it", L"a\"b\"", {L"a", L"b"}},
                    TokenizeCase{L"empty quotes", L"\"\"", {L""}},
                    TokenizeCase{L"empty quotes between words", L"a '' b", {L"a", L"", L"b"}},
                    TokenizeCase{L"closing quote ends the token", L"\"ab\"cd", {L"ab", L"cd"}},
                    TokenizeCase{L"escaped blank", L"\\ ", {L" "}},
                    TokenizeCase{L"escaped blank joins words", L"a\\ b c", {L"a b", L"c"}},
                    TokenizeCase{L"apostrophe inside a word", L"it's", {L"it's"}},
                    TokenizeCase{L"tab inside a word", L"a\tb", {L"a\tb"}},
                    TokenizeCase{L"tab after a blank is skipped", L"a \tb", {L"a", L"b"}},
                    TokenizeCase{L"escapes", L"\\n\\t\\\\\\\"\\'", {L"\n\t\\\"'"}},
                    TokenizeCase{L"escapes inside quotes", L"\"a\\\"b\\n\"", {L"a\"b\n"}},
                    TokenizeCase{L"carriage return is a character", L"a\rb", {L"a\rb"}},
                    TokenizeCase{L"quote inside quotes of the other kind", L"'a\"b'", {L"a\"b"}},
                    TokenizeCase{L"blank inside quotes opened at a token", L"\" lead\"", {L" lead"}}),
    [](const testing::TestParamInfo<TokenizeCase>& info) { return "Case" + std::to_string(info.index); });

TEST(SerializerKeyList, ShouldRefuseBadEscapesAndUnclosedQuotes)
{
    EXPECT_EQ(L"Invalid escape sequence \\q found.", TokenizeError(L"a\\qb"));
    // The message quotes the text gathered since the quote was opened, which is empty when the
    // line ends right there.
    EXPECT_EQ(L"Unclosed quote while parsing parameter 'two words'.", TokenizeError(L"one \"two words"));
    EXPECT_EQ(L"Unclosed quote while parsing parameter ''.", TokenizeError(L"'"));
    EXPECT_EQ(L"Command ends with unfinished escape sequence.", TokenizeError(L"word \\"));
    // An escape inside an unclosed quote is reported as the quote.
    EXPECT_EQ(L"Unclosed quote while parsing parameter 'a'.", TokenizeError(L"'a\\"));
}

TEST(SerializerKeyList, ShouldMoveOverTokensAndConsumeThem)
{
    SerializerKeyList list(L"a b c d");
    EXPECT_FALSE(list.AtEnd());
    EXPECT_EQ(L"a", list.Current());

    // Consume "b" out of order, as a named read would.
    const SerializerKeyList::Position start = list.GetPosition();
    list.NextUnmarked();
    const SerializerKeyList::Position b = list.GetPosition();
    list.NextUnmarked();
    // Marks the tokens from the given position up to the cursor, which has already moved on to
    // "c". So "b" alone is consumed and "a" stays available although it was passed.
    list.MarkUsedFrom(b);
    EXPECT_EQ((Tokens{L"a", L"c", L"d"}), Available(list));
    list.SetPosition(start);
    EXPECT_EQ(L"a", list.Current());
    list.NextUnmarked();
    EXPECT_EQ(L"c", list.Current()) << "consumed tokens are skipped";

    // Trimming gives "b" back and puts the cursor exactly on the position.
    list.TrimTo(b);
    EXPECT_EQ(L"b", list.Current());
    EXPECT_EQ((Tokens{L"a", L"b", L"c", L"d"}), Available(list));
    list.TrimTo(start);
    EXPECT_EQ(L"a", list.Current());
}

TEST(SerializerKeyList, ShouldSkipConsumedTokensWhenRewindingAndSettingPositions)
{
    SerializerKeyList list(L"a b c");
    const SerializerKeyList::Position first = list.GetPosition();
    list.NextUnmarked();
    // The cursor is on "b", so only "a" is consumed.
    list.MarkUsedFrom(first);
    list.Rewind();
    EXPECT_EQ(L"b", list.Current());
    // The saved position now points at a consumed token, so the cursor goes on to the next free
    // one, "b".
    list.SetPosition(first);
    EXPECT_EQ(L"b", list.Current());

    list.NextUnmarked();
    list.NextUnmarked();
    EXPECT_TRUE(list.AtEnd());
    list.NextUnmarked();
    EXPECT_TRUE(list.AtEnd()) << "moving on at the end stays at the end";
    // There is no token at the end, so callers have to check AtEnd before asking for the current
    // one.
    EXPECT_THROW(list.Current(), VX5Exception);

    // Consuming the rest leaves a list whose rewind is its end.
    list.SetPosition(first);
    const SerializerKeyList::Position rest = list.GetPosition();
    while (!list.AtEnd())
        list.NextUnmarked();
    // The cursor is at the end, so this consumes both "b" and "c".
    list.MarkUsedFrom(rest);
    list.Rewind();
    EXPECT_TRUE(list.AtEnd());
    EXPECT_TRUE(Available(list).empty());
}

// An odd run means that the last backslash would escape whatever is appended next; an even run
// consists of complete pairs. Only the run at the very end counts, so a\b is false.
TEST(SerializerKeyList, ShouldTellOddTrailingBackslashes)
{
    struct Case
    {
        std::wstring text;
        bool odd;
    };
    for (const Case& c : {Case{L"", false}, Case{L"\\", true}, Case{L"\\\\", false}, Case{L"a \\", true},
                          Case{L"a\\\\\\", true}, Case{L"a\\b", false}, Case{L"\\\\\\\\", false}})
        EXPECT_EQ(c.odd, EndsWithOddBackslashes(c.text)) << c.text.size();
}

TEST(SerializerKeyList, ShouldWriteParameterTextsThatSplitBackUnchanged)
{
    std::wstring line;
    // Each text is written with a leading blank as separator. Blanks, quotes and backslashes
    // inside it are escaped, and tab and line feed become \t and \n, so the text stays one token
    // on one line.
    SerializerAppendParamText(line, L"a b\t\"c\" 'd' \\e\nf");
    EXPECT_EQ(L" a\\ b\\t\\\"c\\\"\\ \\'d\\'\\ \\\\e\\nf", line);
    // A text that ends in a blank is quoted: a script line's trailing blanks are trimmed.
    line.clear();
    SerializerAppendParamText(line, L"a b \r");
    EXPECT_EQ(L" \"a b \r\"", line);

    // These are the texts most easily damaged: empty, only a blank, only a backslash, or with a
    // blank or carriage return at the end.
    const Tokens texts{L"plain", L"",   L"two words",  L"\"quoted\"", L"it's", L"back\\slash",
                       L"\\",    L"\t", L"line\nfeed", L" ",          L"'",          L"ends in a blank ",
                       L"carriage\r"};
    std::wstring all;
    for (const std::wstring& text : texts)
        SerializerAppendParamText(all, text);
    // All texts share one line, so a text that split wrongly would also shift those after it.
    EXPECT_EQ(texts, SerializerTokenize(all));
    EXPECT_FALSE(EndsWithOddBackslashes(all));
}

TEST(SerializerKeyList, ShouldWriteAnEmptyTextAsAnEmptyToken)
{
    std::wstring line;
    SerializerAppendParamText(line, L"");
    // Without the quotes only the separating blank would be written. The parameter would vanish on
    // reading, and later ones would move up a place.
    EXPECT_EQ(L" \"\"", line);
    EXPECT_EQ(Tokens{L""}, SerializerTokenize(line));
}
