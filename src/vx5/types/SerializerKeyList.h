// SerializerKeyList: the tokens of one command line with their consumed marks, and the text
// helpers of command parameter lines.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <vector>

/*
 * The options part of one command line, split into tokens once, with a mark per token that tells
 * whether a read has consumed it. Reads move a cursor over the tokens that are still available;
 * named reads search from the start and go back afterwards, so a position (the cursor and the
 * length of the record of consumed tokens) can be taken and returned to. Tokens never change
 * after construction, only their marks.
 *
 * Splitting: blanks separate tokens, and so do tabs where a token would start; a token that
 * starts with a quote or an apostrophe runs to the matching closing one (which always ends it,
 * so an empty quoted text is an empty token); a backslash escapes a blank, a quote, an
 * apostrophe or a backslash, and gives a line feed for "n" and a tab for "t", inside and outside
 * quotes. Any other escape, a text ending inside quotes or after a lone backslash raises
 * VX5Exception.
 *
 * Made for one line, read by one routine, then dropped; not copyable (positions point into it).
 */
class SerializerKeyList
{
public:
    struct Entry
    {
        std::wstring token;
        bool available = true;
    };
    using Tokens = std::list<Entry>;

    // Where the list stands: the cursor and how many tokens had been consumed.
    struct Position
    {
        Tokens::iterator cursor;
        size_t consumedCount = 0;
    };

    // Splits text into tokens, every one available, and puts the cursor on the first.
    explicit SerializerKeyList(const std::wstring& text);
    SerializerKeyList(const SerializerKeyList&) = delete;
    SerializerKeyList& operator=(const SerializerKeyList&) = delete;

    Position GetPosition() { return Position{m_cursor, m_consumed.size()}; }
    // The position's cursor, then on past consumed tokens.
    void SetPosition(const Position& position);
    // The first token, then on past consumed tokens.
    void Rewind();
    bool AtEnd() const { return m_cursor == m_tokens.end(); }
    // The token at the cursor; raises VX5Exception at the end.
    const std::wstring& Current() const;
    // One token on, then past consumed tokens; nothing at the end.
    void NextUnmarked();
    // Consumes every available token from the position's cursor up to, not including, the cursor.
    void MarkUsedFrom(const Position& position);
    // Makes the tokens consumed since the position available again (latest first) and puts the
    // cursor exactly on the position's cursor.
    void TrimTo(const Position& position);

    const Tokens& GetTokens() const { return m_tokens; }

private:
    void SkipConsumed();

    Tokens m_tokens;
    // Consumed tokens in the order they were consumed, the latest last.
    std::vector<Entry*> m_consumed;
    Tokens::iterator m_cursor;
};

// The tokens of text, as the list's constructor splits it.
std::vector<std::wstring> SerializerTokenize(const std::wstring& text);

// True when text ends in an odd number of backslashes, so that its last backslash escapes
// whatever would follow it.
bool EndsWithOddBackslashes(const std::wstring& text);

// Appends a blank and text as one token of a parameter line: tabs, line feeds, blanks, quotes,
// apostrophes and backslashes escaped with a backslash, and an empty text as an empty pair of
// quotes, so that splitting the line gives back exactly the text.
void SerializerAppendParamText(std::wstring& line, const std::wstring& text);
