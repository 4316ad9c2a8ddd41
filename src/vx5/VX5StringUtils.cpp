// VX5StringUtils: formatting through the C library, GUID text, escapes, base64 and case helpers.
#include "vx5/VX5StringUtils.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/PlatformUTF8Locale.h"

namespace
{
// Length of the longest prefix of text that does not end inside a UTF-8 sequence; used where a
// cut may have split the last character.
size_t WholeUTF8Length(const char* text, size_t length)
{
    size_t start = length;
    size_t continuations = 0;
    // Steps back over continuation bytes (10xxxxxx) to the byte that should lead them. For "a"
    // followed by E2 82, start ends at 2 and continuations at 1.
    while (start > 0 && continuations < 4 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
    {
        --start;
        ++continuations;
    }
    if (start == 0)
        return length;
    const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    size_t needed = 0;
    // The lead byte tells the length of its sequence: E2 announces 3 bytes, of which the example
    // has only 2.
    if (lead >= 0xC0 && lead < 0xE0)
        needed = 2;
    else if (lead >= 0xE0 && lead < 0xF0)
        needed = 3;
    else if (lead >= 0xF0 && lead < 0xF8)
        needed = 4;
    // Anything else is not the start of a sequence that the cut could have split.
    if (needed == 0 || continuations + 1 >= needed)
        return length;
    // Drops the lead with its continuations; the example keeps only "a", length 1.
    return start - 1;
}

// The returned view points into a buffer of the calling thread and is valid only until the next
// call there, so the public functions copy it at once. A null format gives an empty view.
std::string_view FormatNarrow(const char* format, va_list args)
{
    thread_local char buffer[VX5FormatBufferSize];
    if (format == nullptr)
        return {};
    // The C library converts wide arguments such as "%ls" by the current locale, so this scope has
    // to cover the vsnprintf call.
    const PlatformUTF8LocaleScope utf8;
    buffer[0] = '\0';
    const int written = std::vsnprintf(buffer, VX5FormatBufferSize, format, args);
    // The C library stops at a conversion it cannot make; the text up to there is the result.
    buffer[VX5FormatBufferSize - 1] = '\0';
    size_t length = std::strlen(buffer);
    // written is the length the uncut text would have had, so a value of the buffer size or more
    // means that the end was cut and may have split a character.
    if (written >= static_cast<int>(VX5FormatBufferSize))
        length = WholeUTF8Length(buffer, length);
    return std::string_view(buffer, length);
}

// Rewrites a wide format so that glibc reads every string and character conversion with the
// engine's meaning: unmarked "%s"/"%c" are wide, "%S"/"%C" and "h" are narrow, "l"/"w" wide.
// glibc itself reads unmarked "%s"/"%c" as narrow and "%S"/"%C" as wide.
void TranslateWideFormat(const wchar_t* format, std::wstring& out)
{
    out.clear();
    const wchar_t* p = format;
    while (*p != L'\0')
    {
        if (*p != L'%')
        {
            out += *p++;
            continue;
        }
        out += *p++;
        // Flags, width and precision pass unchanged. The test for the terminator is needed because
        // wcschr also finds the one that ends its own search string.
        while (*p != L'\0' && std::wcschr(L"0123456789$-+ #'*.", *p) != nullptr)
            out += *p++;
        // Held back until the conversion is known: strings and characters get a new modifier,
        // while others keep theirs, as in "%lld".
        std::wstring modifiers;
        while (*p != L'\0' && std::wcschr(L"hlLqjztw", *p) != nullptr)
            modifiers += *p++;
        const wchar_t conversion = *p;
        const bool isString = conversion == L's' || conversion == L'S';
        const bool isCharacter = conversion == L'c' || conversion == L'C';
        // Takes "%%" too: both signs are copied here, so the second does not open a conversion. A
        // format that ends inside a conversion leaves the loop at the break.
        if (!isString && !isCharacter)
        {
            out += modifiers;
            if (conversion == L'\0')
                break;
            out += conversion;
            ++p;
            continue;
        }
        // The bare letter decides first, then a modifier overrides it, "l" or "w" before "h":
        // "%-10s" becomes "%-10ls", "%S" and "%hs" become "%s", and "%lS" becomes "%ls".
        bool wide = conversion == L's' || conversion == L'c';
        if (modifiers.find_first_of(L"lw") != std::wstring::npos)
            wide = true;
        else if (modifiers.find(L'h') != std::wstring::npos)
            wide = false;
        if (wide)
            out += L'l';
        out += isString ? L's' : L'c';
        ++p;
    }
}

// As with FormatNarrow, the view lasts only until this thread's next call. translated is kept per
// thread, so its memory is reused.
std::wstring_view FormatWide(const wchar_t* format, va_list args)
{
    thread_local wchar_t buffer[VX5FormatBufferSize];
    thread_local std::wstring translated;
    if (format == nullptr)
        return {};
    TranslateWideFormat(format, translated);
    const PlatformUTF8LocaleScope utf8;
    buffer[0] = L'\0';
    std::vswprintf(buffer, VX5FormatBufferSize, translated.c_str(), args);
    // On overflow glibc fills the buffer without a terminator; on a failed conversion it ends
    // the text where it stopped. Either way the result ends at a terminator inside the buffer.
    buffer[VX5FormatBufferSize - 1] = L'\0';
    return std::wstring_view(buffer, std::wcslen(buffer));
}

bool IsAsciiAlphanumeric(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

constexpr char UpperHexDigits[] = "0123456789ABCDEF";
constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of Base64Alphabet: 'a' stands at position 26 and gives 26. The pad '=' is not in the
// alphabet and gives -1, which ends the decoding.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Leaves anything outside A to Z alone, so UTF-8 sequences stay intact and accented letters keep
// their case.
template <class Char> Char AsciiLower(Char c)
{
    return (c >= Char('A') && c <= Char('Z')) ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

template <class View> bool EqualsNoCase(View a, View b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}
} // namespace

std::string VX5FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string_view text = FormatNarrow(format, args);
    va_end(args);
    return std::string(text);
}

std::wstring VX5FormatWString(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring_view text = FormatWide(format, args);
    va_end(args);
    return std::wstring(text);
}

// out is written only after formatting has ended, so its own text may be among the arguments.
void VX5FormatStringTo(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string_view text = FormatNarrow(format, args);
    va_end(args);
    out.assign(text);
}

void VX5FormatWStringTo(std::wstring& out, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring_view text = FormatWide(format, args);
    va_end(args);
    out.assign(text);
}

// Writes 36 characters in upper case without braces, a form VX5StringToGUID reads back: a Data1 of
// 0x1A begins "0000001A-". The answer is true in all cases.
bool VX5GUIDToString(const VX5GUID& guid, std::string& out)
{
    const uint8_t* d = guid.Data4;
    VX5FormatStringTo(out, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.Data1,
                      static_cast<unsigned>(guid.Data2), static_cast<unsigned>(guid.Data3),
                      static_cast<unsigned>(d[0]), static_cast<unsigned>(d[1]), static_cast<unsigned>(d[2]),
                      static_cast<unsigned>(d[3]), static_cast<unsigned>(d[4]), static_cast<unsigned>(d[5]),
                      static_cast<unsigned>(d[6]), static_cast<unsigned>(d[7]));
    return true;
}

bool VX5StringToGUID(const std::string& text, VX5GUID& out)
{
    std::string body = text;
    if (body.size() > 2 && body.front() == '{')
        body = body.substr(1, body.size() - 2);
    unsigned f[11] = {};
    const int read = std::sscanf(body.c_str(), "%8X-%4X-%4X-%2X%2X-%2X%2X%2X%2X%2X%2X", &f[0], &f[1], &f[2],
                                 &f[3], &f[4], &f[5], &f[6], &f[7], &f[8], &f[9], &f[10]);
    // Eleven numbers are needed: Data1 to Data3 and the eight bytes of Data4. If one is missing,
    // out becomes all zero and is not left half filled.
    if (read != 11)
    {
        out = VX5GUID{};
        return false;
    }
    out.Data1 = f[0];
    out.Data2 = static_cast<uint16_t>(f[1]);
    out.Data3 = static_cast<uint16_t>(f[2]);
    for (int i = 0; i < 8; ++i)
        out.Data4[i] = static_cast<uint8_t>(f[3 + i]);
    return true;
}

// Builds a new string in one pass, so the '&' of an inserted entity is not escaped again. Tabs and
// line breaks become references too: a tab gives "&#9;".
std::string VX5EscapeXMLMarkup(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        // Unsigned, because a signed char makes UTF-8 bytes negative, and the test below 0x20
        // would then escape them.
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F)
                out += "&#" + std::to_string(byte) + ";";
            else
                out.push_back(c);
        }
    }
    return out;
}

// Differs from VX5EscapeXMLMarkup: double quotes and 0x7F pass unchanged, commas are replaced, and
// control characters get two digits, so a tab gives "&#09;".
std::string VX5EscapeXMLText(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 100);
    for (const char ch : text)
    {
        switch (ch)
        {
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '&':
            out += "&amp;";
            continue;
        case '\'':
            out += "&apos;";
            continue;
        case ',':
            out += "&com;";
            continue;
        default:
            break;
        }
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32)
        {
            out += "&#";
            out += static_cast<char>('0' + c / 10);
            out += static_cast<char>('0' + c % 10);
            out += ';';
        }
        else
        {
            // Printable ASCII and the bytes of UTF-8 sequences pass unchanged.
            out += ch;
        }
    }
    return out;
}

// Escapes everything but ASCII letters and digits, even '/' and '.', so it suits one part of a URL
// and not a whole one: "a b/c" gives "a%20b%2Fc", or "a+b%2Fc" with spacesAsPlus.
std::string VX5EscapeURL(const std::string& text, bool spacesAsPlus)
{
    std::string out;
    out.reserve(text.size() + 32);
    for (const char ch : text)
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (IsAsciiAlphanumeric(c))
        {
            out += ch;
        }
        else if (c == ' ' && spacesAsPlus)
        {
            // A literal '+' turns into "%2B" below, so it cannot be mistaken for a space.
            out += '+';
        }
        else
        {
            out += '%';
            out += UpperHexDigits[c >> 4];
            out += UpperHexDigits[c & 0x0F];
        }
    }
    return out;
}

// Undoes VX5EscapeURL when plusAsSpace matches spacesAsPlus. Decoded characters are not examined
// again, so "%2541" gives "%41".
std::string VX5UnescapeURL(const std::string& text, bool plusAsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '+' && plusAsSpace)
        {
            out += ' ';
            continue;
        }
        // Two characters must follow the percent sign; if they are missing or not hex digits, it
        // is kept as it stands, as in "50%".
        if (c == '%' && i + 2 < text.size())
        {
            const int high = HexDigitValue(text[i + 1]);
            const int low = HexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0)
            {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Replaces one character by one, so the length stays: "\r\n" becomes two non-breaking spaces.
std::wstring VX5MakeNonBreaking(const std::wstring& text)
{
    std::wstring out = text;
    for (wchar_t& c : out)
    {
        if (c == L'\t' || c == L'\n' || c == L'\r' || c == L' ')
            c = L'\u00A0';
    }
    return out;
}

std::string VX5Base64Encode(const uint8_t* bytes, size_t count)
{
    std::string out;
    out.reserve((count + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= count; i += 3)
    {
        // Joins three bytes to 24 bits and cuts them into four groups of six: "Man" is 0x4D616E
        // and gives "TWFu".
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += Base64Alphabet[(v >> 18) & 0x3F];
        out += Base64Alphabet[(v >> 12) & 0x3F];
        out += Base64Alphabet[(v >> 6) & 0x3F];
        out += Base64Alphabet[v & 0x3F];
    }
    const size_t rest = count - i;
    if (rest == 1)
    {
        // Eight bits fill one character and two bits of the next, whose other four are zero: "M"
        // gives "TQ==".
        const uint32_t v = uint32_t{bytes[i]} << 16;
        out += Base64Alphabet[(v >> 18) & 0x3F];
        out += Base64Alphabet[(v >> 12) & 0x3F];
        out += "==";
    }
    else if (rest == 2)
    {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += Base64Alphabet[(v >> 18) & 0x3F];
        out += Base64Alphabet[(v >> 12) & 0x3F];
        out += Base64Alphabet[(v >> 6) & 0x3F];
        out += '=';
    }
    return out;
}

// Writes at most capacity bytes and answers how many. A line break inside text is outside the
// alphabet, so it ends the decoding too.
size_t VX5Base64Decode(uint8_t* out, size_t capacity, std::string_view text)
{
    // The end of the text, a pad and any character outside the alphabet all read as -1: stop.
    auto value = [text](size_t at) -> int { return at < text.size() ? Base64Value(text[at]) : -1; };
    size_t written = 0;
    auto put = [&](int byte)
    {
        if (written >= capacity)
            return false;
        // The mask drops bits that belong to the previous byte: in "TWFu" the second value is (22
        // << 4) | (5 >> 2) = 353, which leaves 97, 'a'.
        out[written++] = static_cast<uint8_t>(byte & 0xFF);
        return true;
    };
    // Has no limit of its own: past the end of text, value answers -1, which leaves the loop.
    for (size_t pos = 0;; pos += 4)
    {
        const int a = value(pos);
        const int b = value(pos + 1);
        // A lone character holds fewer than eight bits: nothing more to write.
        if (a < 0 || b < 0 || !put((a << 2) | (b >> 4)))
            break;
        const int c = value(pos + 2);
        if (c < 0 || !put((b << 4) | (c >> 2)))
            break;
        const int d = value(pos + 3);
        if (d < 0 || !put((c << 6) | d))
            break;
    }
    return written;
}

std::wstring& VX5StringReplaceAll(std::wstring& text, const std::wstring& pattern,
                                  const std::wstring& replacement)
{
    // An empty pattern would be found again and again without moving copied on, so the loop below
    // would never end.
    if (pattern.empty())
        return text;
    size_t found = text.find(pattern);
    if (found == std::wstring::npos)
        return text;
    // Searching on after each inserted replacement means searching the original text after each
    // occurrence, so the result is built in one pass.
    std::wstring result;
    result.reserve(text.size());
    size_t copied = 0;
    // Matches do not overlap and replacements are not searched: replacing "aa" by "b" turns "aaa"
    // into "ba".
    while (found != std::wstring::npos)
    {
        result.append(text, copied, found - copied);
        result += replacement;
        copied = found + pattern.size();
        found = text.find(pattern, copied);
    }
    result.append(text, copied, std::wstring::npos);
    // text is unchanged up to here, so pattern or replacement may refer to text itself.
    text.swap(result);
    return text;
}

bool VX5StringEqualsNoCase(std::string_view a, std::string_view b)
{
    return EqualsNoCase(a, b);
}

bool IsEqualNoCase(std::wstring_view a, std::wstring_view b)
{
    return EqualsNoCase(a, b);
}

std::string& VX5StringToLower(std::string& text)
{
    for (char& c : text)
        c = AsciiLower(c);
    return text;
}
