// SerializerKeyList: splitting a command line into tokens, moving over them and writing them back.
#include "vx5/types/SerializerKeyList.h"

#include "vx5/VX5Exception.h"

namespace
{
constexpr wchar_t Blank = L' ';
constexpr wchar_t Tab = L'\t';
constexpr wchar_t Quote = L'"';
constexpr wchar_t Apostrophe = L'\'';
constexpr wchar_t Backslash = L'\\';
} // namespace

// Works in one pass with three flags: escape covers just the next character, and at most one of
// the two quote flags is set at a time, because a quote opens only while neither is set and the
// token is empty.
std::vector<std::wstring> SerializerTokenize(const std::wstring& text)
{
    std::vector<std::wstring> tokens;
    std::wstring token;
    bool escape = false;
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    for (const wchar_t c : text)
    {
        bool emit = false;
        const bool inQuotes = inSingleQuotes || inDoubleQuotes;
        if (escape)
        {
            switch (c)
            {
            case Blank:
            case Quote:
            case Apostrophe:
            case Backslash:
                token += c;
                break;
            case L'n':
                token += L'\n';
                break;
            case L't':
                token += Tab;
                break;
            default:
                VX5_THROW(VX5Exception, std::wstring(L"Invalid escape sequence \\") + c + L" found.");
            }
            escape = false;
        }
        else if (c == Backslash)
        {
            escape = true;
            continue;
        }
        else if ((inSingleQuotes && c == Apostrophe) || (inDoubleQuotes && c == Quote))
        {
            // A closing quote always ends the token, even an empty one.
            inSingleQuotes = false;
            inDoubleQuotes = false;
            emit = true;
        }
        else if (!token.empty())
        {
            // In an unquoted token a tab or an apostrophe is ordinary text, so don't stays one
            // token. The blank or quote that ends the token is dropped.
            if (!inQuotes && (c == Blank || c == Quote))
                emit = true;
            else
                token += c;
        }
        else if (inQuotes)
        {
            // Inside quotes leading blanks, tabs and the other kind of quote belong to the token.
            token += c;
        }
        else if (c == Apostrophe)
        {
            inSingleQuotes = true;
        }
        else if (c == Quote)
        {
            inDoubleQuotes = true;
        }
        else if (c != Blank && c != Tab)
        {
            token += c;
        }

        if (emit)
        {
            tokens.push_back(token);
            token.clear();
        }
    }
    if (inSingleQuotes || inDoubleQuotes)
        VX5_THROW(VX5Exception, L"Unclosed quote while parsing parameter '" + token + L"'.");
    if (escape)
        VX5_THROW(VX5Exception, L"Command ends with unfinished escape sequence.");
    // The last unquoted token has no blank after it to emit it.
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

SerializerKeyList::SerializerKeyList(const std::wstring& text)
{
    for (std::wstring& token : SerializerTokenize(text))
        m_tokens.push_back(Entry{std::move(token), true});
    // Set after the tokens are added: taken from the still empty list, the cursor would stay at
    // its end.
    m_cursor = m_tokens.begin();
}

void SerializerKeyList::SetPosition(const Position& position)
{
    // Unlike TrimTo, leaves the consumed marks alone, which is why the cursor may have to move on.
    m_cursor = position.cursor;
    SkipConsumed();
}

void SerializerKeyList::Rewind()
{
    m_cursor = m_tokens.begin();
    SkipConsumed();
}

const std::wstring& SerializerKeyList::Current() const
{
    if (AtEnd())
        VX5_THROW(VX5Exception, L"The parameter list has no token left at its cursor.");
    return m_cursor->token;
}

void SerializerKeyList::NextUnmarked()
{
    if (AtEnd())
        return;
    ++m_cursor;
    SkipConsumed();
}

void SerializerKeyList::MarkUsedFrom(const Position& position)
{
    for (Tokens::iterator it = position.cursor; it != m_cursor && it != m_tokens.end(); ++it)
    {
        // Skipping tokens already consumed keeps each one in the record once. A named read relies
        // on this: its value is consumed first, then the range from the name on, so the record
        // gets value, name.
        if (it->available)
        {
            it->available = false;
            // The pointer stays valid because list nodes do not move.
            m_consumed.push_back(&*it);
        }
    }
}

void SerializerKeyList::TrimTo(const Position& position)
{
    // The record works as an undo stack: with 3 tokens recorded and a position taken at 1, the
    // last two are released.
    while (m_consumed.size() > position.consumedCount)
    {
        m_consumed.back()->available = true;
        m_consumed.pop_back();
    }
    m_cursor = position.cursor;
}

void SerializerKeyList::SkipConsumed()
{
    while (m_cursor != m_tokens.end() && !m_cursor->available)
        ++m_cursor;
}

bool EndsWithOddBackslashes(const std::wstring& text)
{
    size_t count = 0;
    // Pairs of backslashes are escaped backslashes: two at the end give false, three give true.
    for (auto it = text.rbegin(); it != text.rend() && *it == Backslash; ++it)
        ++count;
    return count % 2 == 1;
}

void SerializerAppendParamText(std::wstring& line, const std::wstring& text)
{
    line += Blank;
    if (text.empty())
    {
        // A bare blank would leave no token and let the next value be read in this one's place.
        line += L"\"\"";
        return;
    }
    // Script lines lose their trailing blanks when read: a text that ends in one is quoted, so
    // that the closing quote keeps it.
    const bool quoted = text.back() == Blank || text.back() == L'\r';
    if (quoted)
        line += Quote;
    for (const wchar_t c : text)
    {
        switch (c)
        {
        case Tab:
            // Written raw, a tab at the start of an unquoted token would be skipped as a
            // separator.
            line += L"\\t";
            break;
        case L'\n':
            line += L"\\n";
            break;
        case Blank:
            if (!quoted)
                line += Backslash;
            line += c;
            break;
        case Quote:
        case Apostrophe:
        case Backslash:
            // Needed in the quoted form too, where a bare quote would end the token early.
            line += Backslash;
            line += c;
            break;
        default:
            line += c;
        }
    }
    if (quoted)
        line += Quote;
}
