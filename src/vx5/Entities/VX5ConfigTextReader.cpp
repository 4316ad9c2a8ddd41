// VX5ConfigTextReader: statements, fields and numbers of the brace text form, includes and
// requirements.
#include "vx5/Entities/VX5ConfigTextReader.h"

#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5NumberText.h"
#include "vx5/xml/VX5XMLCharClasses.h"

#include <cstdlib>
#include <limits>

namespace
{
// Keywords are at most this long; a longer word ends the search.
constexpr size_t MaxKeywordLength = 254;
// A number of a value holds at most this many characters; further ones are dropped.
constexpr size_t MaxNumberLength = 99;
// Included files nest at most this deep below a file read directly.
constexpr uint32_t MaxIncludeLevel = VX5ConfigIncludeChain::MaxIncludeDepth;

bool IsIdentifier(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r' || c == '\0';
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A decimal integer as the C library's string-to-int reads it on a runtime with 32-bit long:
// values beyond the range saturate.
int32_t ReadDecimalInt(const std::string& number)
{
    // Reading stops at the first character that does not fit, so "12.7" gives 12 and a lone "-"
    // gives 0. Numbers beyond 64 bits come back as the 64-bit limit and clamp like the others.
    const long long value = std::strtoll(number.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Whether a conversion ("%" and a character) follows in the rest of the format.
bool ConversionFollows(const char* format)
{
    for (; *format; ++format)
        if (format[0] == '%' && format[1] != '\0')
            return true;
    return false;
}

[[noreturn]] void ThrowOutputMismatch(size_t output, char conversion)
{
    // Outputs are counted from 0 in the code and from 1 in the message.
    VX5_THROW(VX5Exception,
              VX5FormatString("Output %zu does not fit the conversion %%%c.", output + 1, conversion));
}

// Hands out the next output if it holds exactly a Target pointer; nothing is converted between
// types. The index moves on only after success, and outputs filled before a throw keep their new
// values.
template <class Target>
Target* OutputAs(const std::vector<VX5ConfigFieldOutput>& outputs, size_t& next, char conversion)
{
    if (next >= outputs.size())
        VX5_THROW(VX5Exception,
                  VX5FormatString("The format asks for more than %zu outputs.", outputs.size()));
    Target* const* target = std::get_if<Target*>(&outputs[next]);
    if (target == nullptr)
        ThrowOutputMismatch(next, conversion);
    ++next;
    return *target;
}
} // namespace

VX5ConfigTextReader::VX5ConfigTextReader(VX5App* owner, uint32_t includeLevel)
    : m_owner(owner), m_includeLevel(includeLevel)
{
}

VX5ConfigTextReader::VX5ConfigTextReader(VX5App* owner, uint32_t includeLevel,
                                         const VX5ConfigIncludeChain& chain)
    : m_owner(owner), m_includeLevel(includeLevel), m_chain(chain)
{
}

uint32_t VX5ConfigTextReader::LoadFile(VX5File* stream)
{
    // Dropping the old text first means that a failed load leaves the reader empty, not with the
    // previous text.
    Free();
    if (stream == nullptr)
        return 0;
    std::string text;
    if (!VX5ReadWholeConfigFile(*stream, text))
        return 0;
    if (stream->GetState() != VX5File::StateOk)
        VX5WriteLog("Error reading file");
    if (text.empty())
        return 0;
    SetText(std::move(text));
    // Includes come first so that "_requires" statements brought in by an included file are in the
    // text when ProcessRequires searches it.
    ProcessIncludes();
    // The scan position may stand behind a "_requires" statement after this, so a caller that
    // wants the first statement uses Rewind or FindKeywordFromStart.
    ProcessRequires();
    return 1;
}

uint32_t VX5ConfigTextReader::LoadBuffer(const char* text, uint32_t length)
{
    Free();
    if (text == nullptr || length == 0)
        return 0;
    // The text is copied, so the caller's buffer is not needed after the call.
    SetText(std::string(text, length));
    ProcessIncludes();
    ProcessRequires();
    return 1;
}

// The owner, include level and chain stay, so the reader can load another text in the same place
// of the include nesting.
uint32_t VX5ConfigTextReader::Free()
{
    m_text.clear();
    m_length = 0;
    m_hasText = false;
    m_spans.clear();
    Rewind();
    return 1;
}

void VX5ConfigTextReader::Rewind()
{
    m_keywordStart = 0;
    m_keywordSpan = 0;
    m_scanPosition = 0;
    m_valueStart = 0;
    m_valueLength = 0;
}

void VX5ConfigTextReader::SetText(std::string text)
{
    // Positions and lengths are 32-bit; the limit keeps the position one past the last character
    // representable too.
    if (text.size() >= std::numeric_limits<uint32_t>::max())
        VX5_THROW(VX5Exception, "Configuration text is larger than 4 GiB.");
    m_text = std::move(text);
    m_length = static_cast<uint32_t>(m_text.size());
    m_hasText = true;
    // Spans are offsets into the text they were recorded for and mean nothing in a new one.
    m_spans.clear();
    Rewind();
}

uint32_t VX5ConfigTextReader::FindKeywordFromStart(const std::string& keyword)
{
    Rewind();
    return FindKeyword(keyword);
}

// Works in two passes: the first finds the keyword at brace depth 0, the second measures its
// value. For "size = 4" the word ends at position 4, so the keyword starts at 4 - 4 = 0, the value
// starts at 7 and is 1 long. m_scanPosition moves only on success; after an answer of 0 the next
// call searches from the same place again.
uint32_t VX5ConfigTextReader::FindKeyword(const std::string& keyword)
{
    if (!m_hasText)
        return 0;
    m_keywordStart = 0;
    m_keywordSpan = 0;
    m_valueStart = 0;
    m_valueLength = 0;

    // Phase 0: nothing of the line read yet; 1: reading its first word; 2: after the first word.
    int32_t depth = 0;
    bool comment = false;
    std::string candidate;
    int32_t phase = 0;
    uint32_t position = m_scanPosition;
    for (; position < m_length; ++position)
    {
        const char c = m_text[position];
        if (c == '#')
            comment = true;
        if (!comment)
        {
            if (c == '{')
                ++depth;
            else if (c == '}')
                --depth;
        }
        // More '}' than '{' since the scan position: the search was started inside a block or the
        // text has a stray brace.
        if (depth < 0)
            return 0;
        if (depth > 0)
        {
            // Text inside braces belongs to the value of the statement that opened them.
            phase = 0;
            // Clearing comment here means that '#' hides nothing inside braces: a brace after it
            // still counts towards the depth.
            candidate.clear();
            comment = false;
            continue;
        }
        if (IsLineEnd(c))
        {
            comment = false;
            candidate.clear();
            phase = 0;
            continue;
        }
        if (comment)
            continue;

        const bool identifier = IsIdentifier(c);
        // Letters are taken only from the first word of a line. Once a mismatch has emptied
        // candidate in phase 1, the branch below keeps it empty, so a keyword cannot match in the
        // middle of a longer word.
        if ((candidate.empty() && phase == 0) || (!candidate.empty() && phase == 1))
        {
            if (identifier)
            {
                candidate += LowerAscii(c);
                if (candidate.size() > MaxKeywordLength)
                    return 0;
                const size_t last = candidate.size() - 1;
                // Compared letter by letter: looking for "size", the word "sixe" is given up at
                // the 'x'. A word longer than the keyword stays in candidate and fails the full
                // comparison at the blank.
                if (!keyword.empty() && candidate.size() <= keyword.size() &&
                    candidate[last] != keyword[last])
                    candidate.clear();
            }
        }
        else
            candidate.clear();
        if (identifier && phase == 0)
            phase = 1;
        if ((c == ' ' || c == '\t') && phase == 1)
        {
            phase = 2;
            // The match is decided at the blank after the word, which is why the form requires one
            // before the '='.
            if ((keyword.empty() && !candidate.empty()) || (!keyword.empty() && candidate == keyword))
                break;
        }
    }

    if (!keyword.empty() && candidate != keyword)
        return 0;
    // position stands on the blank behind the word, so going back by the word's length gives its
    // start.
    m_keywordStart = position - static_cast<uint32_t>(candidate.size());
    uint32_t valueStart = position;
    bool equals = false;
    while (valueStart < m_length &&
           (m_text[valueStart] == ' ' || m_text[valueStart] == '\t' || m_text[valueStart] == '='))
    {
        equals = equals || m_text[valueStart] == '=';
        ++valueStart;
    }
    // The value window is still empty here, so the field readers answer 0 after this return.
    if (!equals)
        return 0;
    m_keywordSpan = valueStart - m_keywordStart;
    m_valueStart = valueStart;

    // The value runs to the line end, on over line ends inside braces and after an '@' that only
    // blanks and braces follow.
    int32_t valueDepth = 0;
    bool continuation = false;
    uint32_t end = valueStart;
    // A '#' comment behind the value stays inside the window; ReadField cuts it off.
    for (; end < m_length; ++end)
    {
        const char c = m_text[end];
        if (c == '\0')
            break;
        if (c == '{')
            ++valueDepth;
        else if (c == '}')
            --valueDepth;
        else if (c == '@')
            continuation = true;
        else if (c == '\n' || c == '\r')
        {
            if (!continuation && valueDepth <= 0)
                break;
        }
        else if (c != ' ')
            continuation = false;
    }
    m_valueLength = end - valueStart;
    // The next search begins at the line end that closed this value, which resets it to the start
    // of a line.
    m_scanPosition = end;
    return (!candidate.empty() || m_valueLength > 0) ? 1 : 0;
}

std::string VX5ConfigTextReader::ReadKeyword() const
{
    if (static_cast<uint64_t>(m_keywordStart) + m_keywordSpan >= m_length)
        return std::string();
    // The span covers the word, the blanks and the '=', as in "size = ", so the text is cut at the
    // first blank. Upper case is kept, unlike in the search.
    std::string keyword = m_text.substr(m_keywordStart, m_keywordSpan);
    const size_t blank = keyword.find_first_of(" \t");
    if (blank != std::string::npos)
        keyword.resize(blank);
    return keyword;
}

// quotes counts the enclosing marks met: 0 is outside, 1 inside, and the second mark ends the
// field. The value "a, b", 5 therefore gives a, b without the quotes. The window does not move;
// NextField does that.
uint32_t VX5ConfigTextReader::ReadField(std::string& out) const
{
    out.clear();
    if (!m_hasText || m_valueLength == 0)
        return 0;
    uint32_t quotes = 0;
    bool block = false;
    const uint32_t end = m_valueStart + m_valueLength;
    for (uint32_t i = m_valueStart; i < end; ++i)
    {
        const char c = m_text[i];
        if (c == '@' && quotes == 0)
        {
            block = true;
            continue;
        }
        // Text between '@' and the first brace is skipped. The next brace of either kind closes
        // the field, so nested blocks need ExtractBlock.
        if (block)
        {
            // After '@' the braces enclose the field the way quotes do.
            if ((c == '{' || c == '}') && (out.empty() || quotes > 0))
            {
                if (++quotes == 2)
                    return 1;
                continue;
            }
            if (quotes == 0)
                continue;
        }
        // A quote opens a field only while nothing has been collected; in the middle of unquoted
        // text it is an ordinary character.
        if (c == '"' && (out.empty() || quotes > 0))
        {
            if (++quotes == 2)
                return 1;
            continue;
        }
        if (c == '#' && quotes == 0)
        {
            // Only this ending trims. A field ended by ',' or by the window keeps its trailing
            // blanks, so ProcessIncludes trims its path itself.
            out = VX5TrimTextEnd(out);
            return 1;
        }
        // Other backslashes stay as they are, so a path needs doubled ones where an 'n' follows:
        // "a\\new" gives a\new, while "a\new" gets a line feed. The check against end keeps the
        // look-ahead inside the value.
        if (c == '\\' && i + 1 < end && (m_text[i + 1] == '\\' || m_text[i + 1] == 'n'))
        {
            out += m_text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
            continue;
        }
        if (c == ',' && quotes == 0)
            return 1;
        if (c == ' ' && out.empty() && quotes == 0)
            continue;
        if (c == '\t')
        {
            // A tab becomes five spaces inside the enclosing marks and is dropped outside them.
            if (quotes == 1)
                out += "     ";
            continue;
        }
        out += c;
    }
    // A field whose closing mark is missing runs to the end of the window and still counts as
    // read.
    return 1;
}

uint32_t VX5ConfigTextReader::NextField()
{
    if (!m_hasText || m_valueLength == 0)
        return 0;
    uint32_t quotes = 0;
    while (m_valueLength > 0)
    {
        const char c = m_text[m_valueStart];
        // A line end stops the move even inside a braced value, so fields are stepped through on
        // one line only.
        if (c == '\0' || c == '\r' || c == '\n')
            return 0;
        // A third quote opens another quoted field without a comma before it. For "a" "b" the
        // window is left standing on that quote, where ReadField can start.
        if (c == '"' && ++quotes == 3)
            return 1;
        ++m_valueStart;
        --m_valueLength;
        // One quote so far means inside quotes: in "a,b", 5 the first comma is passed over, the
        // second ends the field and the window becomes 5.
        if (c == ',' && quotes != 1)
        {
            // Skips blanks and control characters, line ends included. The unsigned cast keeps
            // bytes above 127 from counting as negative and being skipped.
            while (m_valueLength > 0 && static_cast<unsigned char>(m_text[m_valueStart]) < 33)
            {
                ++m_valueStart;
                --m_valueLength;
            }
            return m_valueLength > 0 ? 1 : 0;
        }
    }
    return 0;
}

// Collects characters into number and converts at the first one that is neither part of a number
// nor a space. "1 2, 3" gives 12 and 3, because the space does not separate. The window stays
// where it is, so a second call reads the same numbers.
template <class Number, class Convert>
uint32_t VX5ConfigTextReader::ReadNumbers(Number* out, uint32_t maximum, Convert convert) const
{
    if (out == nullptr || !m_hasText || m_valueLength == 0 || maximum == 0)
        return 0;
    uint32_t count = 0;
    std::string number;
    // The character after the value (its line end or the text's terminating zero) ends the last
    // number.
    const uint32_t last = m_valueStart + m_valueLength;
    for (uint32_t i = m_valueStart; i <= last; ++i)
    {
        // When the value reaches the end of the text, this supplies the zero that closes the last
        // number.
        const char c = i < m_length ? m_text[i] : '\0';
        if ((c >= '0' && c <= '9') || c == '.' || c == '-')
        {
            if (number.size() < MaxNumberLength)
                number += c;
        }
        else if (c != ' ' && !number.empty())
        {
            out[count++] = convert(number);
            number.clear();
            if (count == maximum)
                break;
        }
    }
    return count;
}

uint32_t VX5ConfigTextReader::ReadFloats(float* out, uint32_t maximum) const
{
    return ReadNumbers(out, maximum,
                       [](const std::string& number) { return static_cast<float>(VX5ReadDecimal(number)); });
}

uint32_t VX5ConfigTextReader::ReadInts(int32_t* out, uint32_t maximum) const
{
    return ReadNumbers(out, maximum, [](const std::string& number) { return ReadDecimalInt(number); });
}

uint32_t VX5ConfigTextReader::ReadShorts(int16_t* out, uint32_t maximum) const
{
    // The number is first clamped to 32 bits and then cut to its low 16: 70000 becomes 70000 -
    // 65536 = 4464.
    return ReadNumbers(
        out, maximum, [](const std::string& number) { return static_cast<int16_t>(ReadDecimalInt(number)); });
}

// The first deciding character settles it: "0.5" is false because the 0 comes before the 5. As 1
// is also answered when none is found, the caller should set out beforehand.
uint32_t VX5ConfigTextReader::ReadBool(bool* out) const
{
    if (out == nullptr || !m_hasText || m_valueLength == 0)
        return 0;
    const uint32_t last = m_valueStart + m_valueLength;
    for (uint32_t i = m_valueStart; i <= last && i < m_length; ++i)
    {
        const char c = m_text[i];
        if ((c >= '1' && c <= '9') || c == 'y' || c == 'Y' || c == 't' || c == 'T')
        {
            *out = true;
            break;
        }
        if (c == '0' || c == 'n' || c == 'N' || c == 'f' || c == 'F')
        {
            *out = false;
            break;
        }
    }
    return 1;
}

uint32_t VX5ConfigTextReader::ScanFieldOutputs(const char* format,
                                               const std::vector<VX5ConfigFieldOutput>& outputs)
{
    size_t next = 0;
    for (const char* p = format; p && *p; ++p)
    {
        // Characters of the format outside conversions, such as blanks and commas, are ignored;
        // the fields are separated by the value's own commas.
        if (p[0] != '%' || p[1] == '\0')
            continue;
        const char conversion = *++p;
        switch (conversion)
        {
        case 'b':
        case 'B':
            ReadBool(OutputAs<bool>(outputs, next, conversion));
            break;
        case 'd':
        case 'D':
            ReadInts(OutputAs<int32_t>(outputs, next, conversion), 1);
            break;
        case 'f':
        case 'F':
            ReadFloats(OutputAs<float>(outputs, next, conversion), 1);
            break;
        case 's':
        case 'S':
            ReadField(*OutputAs<std::string>(outputs, next, conversion));
            break;
        // An unknown letter takes no output but still passes over one field.
        default:
            break;
        }
        // Running out of fields matters only if another conversion follows. "%d %d" on the value 5
        // stores the 5, then answers 0 and leaves the second output unchanged.
        if (NextField() == 0 && ConversionFollows(p + 1))
            return 0;
    }
    return 1;
}

uint32_t VX5ConfigTextReader::ReadExpressions(VX5ExpressionNode** chains, uint32_t count)
{
    if (chains == nullptr || count == 0)
        return 0;
    VX5ExpressionManager* expressions = m_owner ? m_owner->GetExpressionManager() : nullptr;
    // Without an expression manager the entries are written as null, and they still count as
    // stored.
    auto parse = [&](const std::string& text) { return expressions ? expressions->Parse(text) : nullptr; };
    std::string field;
    ReadField(field);
    chains[0] = parse(field);
    uint32_t stored = 1;
    // The count is tested before NextField, so the window stays on the last field read. Surplus
    // fields are left alone; entries beyond the last field found are not written.
    while (stored < count && NextField())
    {
        ReadField(field);
        chains[stored++] = parse(field);
    }
    return stored == count ? 1 : 0;
}

uint32_t VX5ConfigTextReader::ReadColorBytes(uint8_t (&bytes)[4]) const
{
    int32_t channels[4] = {0, 0, 0, 0};
    if (ReadInts(channels, 4) == 0)
        return 0;
    // The value 255, 128, 0 becomes the bytes 0, 128, 255, 0. Just the low 8 bits of a channel are
    // kept, so 300 is stored as 44.
    bytes[0] = static_cast<uint8_t>(channels[2]);
    bytes[1] = static_cast<uint8_t>(channels[1]);
    bytes[2] = static_cast<uint8_t>(channels[0]);
    bytes[3] = static_cast<uint8_t>(channels[3]);
    return 1;
}

bool VX5ConfigTextReader::IsBlock() const
{
    if (!m_hasText)
        return false;
    const uint32_t end = m_valueStart + m_valueLength;
    for (uint32_t i = m_valueStart; i < end; ++i)
    {
        const char c = m_text[i];
        // The first character other than a space or tab decides, so an '@' after a line end does
        // not make a block.
        if (c != ' ' && c != '\t')
            return c == '@';
    }
    return false;
}

std::unique_ptr<VX5ConfigTextReader> VX5ConfigTextReader::ExtractBlock() const
{
    if (!m_hasText || m_valueLength == 0)
        return nullptr;
    const uint32_t end = m_valueStart + m_valueLength;
    uint32_t open = m_valueStart;
    while (open < end && m_text[open] != '{')
        ++open;
    if (open == end)
        return nullptr;
    uint32_t close = open;
    int32_t depth = 0;
    // Counts braces to find the matching one; quotes and '#' have no meaning here. In "@{a = 1}"
    // open is 1 and close is 7, so the block's text is 7 - 1 - 1 = 5 characters long.
    for (; close < end; ++close)
    {
        if (m_text[close] == '{')
            ++depth;
        else if (m_text[close] == '}' && --depth == 0)
            break;
    }
    if (close == end || close == open + 1)
        return nullptr;

    // The block's text is read within the includes that brought it into this text, so that it
    // cannot include one of them again.
    const IncludedSpan* span = SpanAt(open);
    auto block = std::make_unique<VX5ConfigTextReader>(m_owner, span ? span->includeLevel : m_includeLevel,
                                                       span ? span->chain : m_chain);
    // The block gets its own copy of the text, so moving or freeing this reader's window does not
    // affect it.
    block->LoadBuffer(m_text.data() + open + 1, close - open - 1);
    return block;
}

// Spans nest, since the text of an included file contains that of the files it includes; the
// highest level is the innermost. Subtracting start from position, once position is known to be no
// smaller, avoids a 32-bit overflow of start + length.
const VX5ConfigTextReader::IncludedSpan* VX5ConfigTextReader::SpanAt(uint32_t position) const
{
    const IncludedSpan* innermost = nullptr;
    for (const IncludedSpan& span : m_spans)
        if (position >= span.start && position - span.start < span.length &&
            (innermost == nullptr || span.includeLevel > innermost->includeLevel))
            innermost = &span;
    return innermost;
}

const VX5ConfigIncludeChain& VX5ConfigTextReader::GetChainAt(uint32_t position) const
{
    const IncludedSpan* span = SpanAt(position);
    return span ? span->chain : m_chain;
}

uint32_t VX5ConfigTextReader::ProcessIncludes()
{
    if (m_owner == nullptr || m_owner->GetFileManager() == nullptr || m_includeLevel > MaxIncludeLevel)
        return 0;
    Rewind();
    // The search has already moved behind a statement whose file is missing, so continue goes on
    // with the next one and the statement stays in the text.
    while (FindKeyword("_include"))
    {
        std::string path;
        ReadField(path);
        path = VX5TrimText(path);
        const uint32_t statementStart = m_keywordStart;
        // The replaced stretch runs from the keyword to the end of the value, a trailing comment
        // included; the line end after it stays.
        const uint32_t statementEnd = m_valueStart + m_valueLength;
        VX5ConfigFilePtr file = VX5OpenConfigFile(m_owner, path);
        if (!file)
            continue;
        // m_chain is the right chain here because the search skips inserted text, so the
        // statements found come from this reader's own text.
        const VX5ConfigIncludeChain chain = m_chain.WithInclude(path);
        VX5ConfigTextReader included(m_owner, m_includeLevel + 1, chain);
        // Loading expands the nested includes and requirements before the text is inserted. An
        // empty file leaves a length of 0, which simply removes the statement.
        included.LoadFile(file.get());
        file.reset();

        const uint32_t insertedLength = included.m_length;
        // Computed in 64 bits so that the sum cannot wrap before it is compared.
        if (static_cast<uint64_t>(m_length) - (statementEnd - statementStart) + insertedLength >=
            std::numeric_limits<uint32_t>::max())
            VX5_THROW(VX5Exception, "Configuration text is larger than 4 GiB.");
        m_text.replace(statementStart, statementEnd - statementStart, included.m_text, 0, insertedLength);
        m_length = static_cast<uint32_t>(m_text.size());
        m_spans.push_back({statementStart, insertedLength, m_includeLevel + 1, chain});
        for (IncludedSpan& inner : included.m_spans)
        {
            // Inner spans are relative to the included text: one starting at 5 in a file inserted
            // at 100 now starts at 105.
            inner.start += statementStart;
            m_spans.push_back(std::move(inner));
        }
        // Continuing behind the inserted text keeps the replacements in order from front to back,
        // so the spans recorded earlier do not have to be shifted.
        m_scanPosition = statementStart + insertedLength;
    }
    return 1;
}

uint32_t VX5ConfigTextReader::ProcessRequires()
{
    VX5EntityManager* entities = m_owner ? m_owner->GetEntityManager() : nullptr;
    if (m_owner == nullptr || m_owner->GetFileManager() == nullptr || entities == nullptr)
        return 0;
    // ProcessIncludes leaves the scan position behind the last include, and requirements may stand
    // before it.
    Rewind();
    while (FindKeyword("_requires"))
    {
        const uint32_t statementStart = m_keywordStart;
        std::string className;
        std::string typeName;
        std::string fileName;
        // A statement with fewer than three fields is skipped.
        if (ScanFields("%s %s %s", &className, &typeName, &fileName) != 1)
            continue;
        if (entities->FindType(VX5EntitySpec{.className = className, .typeName = typeName},
                               VX5EntityManager::AnyClass) != nullptr)
            return 1;
        VX5ConfigFilePtr file = VX5OpenConfigFile(m_owner, fileName);
        if (!file)
            continue;
        // The chain is that of the place the statement came from, so a requirement inside an
        // included file counts that file as being read too.
        const VX5ConfigIncludeChain chain = GetChainAt(statementStart).WithRequire(fileName);
        VX5ConfigNode definitions(m_owner, "entity", 0);
        definitions.LoadWithin(file.get(), std::string(), VX5ConfigNode::LoadAcceptLegacy, chain);
        file.reset();
        definitions.Rewind();
        // One node at most is taken from the file for the definition. The statement itself stays
        // in the text.
        if (VX5ConfigNode* definition = definitions.CurrentChild())
            entities->CreateTypeFromNode(definition, false);
    }
    return 1;
}
