// RMLUpdateManifest: the signature check, the line reader, path rules and version order of a check reply.
#include "RMLUpdateManifest.h"

#include "RMLUpdateFolders.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <limits>
#include <set>
#include <sodium.h>

namespace
{
constexpr std::string_view SignatureKeyword = "sig ";

// The same four characters are cut from the end of the body in SignatureLineStart and Read.
bool IsTrimmed(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

std::wstring Trimmed(const std::wstring& text)
{
    size_t start = 0;
    size_t end = text.size();
    while (start < end && IsTrimmed(text[start]))
        ++start;
    while (end > start && IsTrimmed(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

// Folds only a to z; other letters stay as they are. CheckUnique uses the result as a key and
// never shows it.
std::wstring Upper(std::wstring text)
{
    for (wchar_t& c : text)
    {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return text;
}

// A decimal number below 2^32 and nothing else.
bool ReadNumber(const std::wstring& text, uint32_t& value)
{
    // Ten digits are at most 9999999999, which the 64-bit sum holds, so the range check after the
    // loop sees the true value: 4294967295 passes, 4294967296 does not. Leading zeros count as
    // digits, so eleven characters are refused whatever their value.
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t number = 0;
    for (const wchar_t c : text)
    {
        if (c < L'0' || c > L'9')
            return false;
        number = number * 10 + static_cast<uint64_t>(c - L'0');
    }
    if (number > std::numeric_limits<uint32_t>::max())
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

[[noreturn]] void RefuseLine(const std::wstring& line)
{
    VX5_THROW(VX5Exception, L"The update list has a bad line: \"" + line + L"\"");
}

// Where the signature line starts; npos when the body's last line is not one.
size_t SignatureLineStart(std::string_view body)
{
    // For "ver 2\nsig ab\n" (13 bytes) end goes back to 12, the last line break before it is at 5,
    // and the line starts at 6. A body of nothing but blanks leaves end at 0 and gives npos.
    size_t end = body.size();
    while (end > 0 && (body[end - 1] == '\n' || body[end - 1] == '\r' || body[end - 1] == ' ' || body[end - 1] == '\t'))
        --end;
    const size_t lineBreak = body.rfind('\n', end == 0 ? 0 : end - 1);
    const size_t start = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
    if (end <= start || body.substr(start, SignatureKeyword.size()) != SignatureKeyword)
        return std::string_view::npos;
    return start;
}
} // namespace

RMLUpdateManifest RMLUpdateManifest::Read(std::string_view body, const PublicKey& key)
{
    RMLInitCrypto();
    // Cut before the signature is checked, so that the bytes verified and the bytes read as lines
    // are the same. Without a zero byte, find gives npos and the whole body stays.
    body = body.substr(0, body.find('\0'));

    const size_t signatureStart = SignatureLineStart(body);
    std::array<uint8_t, SignatureSize> signature{};
    bool signedByKey = false;
    if (signatureStart != std::string_view::npos)
    {
        std::string_view text = body.substr(signatureStart + SignatureKeyword.size());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        // The hexadecimal text must fill the signature before it is verified. The signed message
        // is the first signatureStart bytes, with the line break before the signature line, so
        // even a changed line ending there makes the check fail.
        signedByKey = RMLReadHex(text, signature) &&
                      crypto_sign_verify_detached(signature.data(),
                                                  reinterpret_cast<const unsigned char*>(body.data()),
                                                  signatureStart, key.data()) == 0;
    }
    // A missing signature line, bad digits and a wrong signature all end here, before a single
    // line has been interpreted.
    if (!signedByKey)
        VX5_THROW(VX5Exception, L"The update list is not signed with the update key.");

    RMLUpdateManifest manifest;
    const std::string_view signedPart = body.substr(0, signatureStart);
    size_t start = 0;
    while (start < signedPart.size())
    {
        size_t end = signedPart.find('\n', start);
        if (end == std::string_view::npos)
            end = signedPart.size();
        // Splitting the raw bytes at LF before decoding is sound, because in UTF-8 that byte never
        // occurs inside a longer character.
        manifest.ReadLine(Trimmed(VX5ToWide(std::string(signedPart.substr(start, end - start)))));
        // For a last line without a line break this goes one past the size, which ends the loop as
        // well.
        start = end + 1;
    }
    manifest.CheckUnique();
    return manifest;
}

void RMLUpdateManifest::ReadLine(const std::wstring& line)
{
    const size_t blank = line.find(L' ');
    if (blank == std::wstring::npos)
        return;
    const std::wstring keyword = line.substr(0, blank);
    const std::wstring value = line.substr(blank + 1);
    if (keyword == L"add")
    {
        const size_t afterSize = value.find(L' ');
        // Only the first two blanks of the value separate fields; the rest is the path. In "12
        // HASH data/My File.txt" the path keeps its own blank. A value with fewer than two blanks
        // is refused.
        const size_t afterHash = afterSize == std::wstring::npos ? std::wstring::npos : value.find(L' ', afterSize + 1);
        if (afterHash == std::wstring::npos)
            RefuseLine(line);
        RMLUpdateFile file;
        file.path = value.substr(afterHash + 1);
        const std::wstring hash = value.substr(afterSize + 1, afterHash - afterSize - 1);
        const std::string hashText(hash.begin(), hash.end());
        // The copy to narrow characters drops the upper bits, so U+0141 would turn into "A" (0x41)
        // and pass as a digit. This test looks at the wide text and has to come before RMLReadHex
        // in the condition below.
        const bool hashIsAscii = std::all_of(hash.begin(), hash.end(), [](wchar_t c) { return c < 128; });
        if (!ReadNumber(value.substr(0, afterSize), file.size) || !hashIsAscii || !RMLReadHex(hashText, file.sha256) ||
            !IsPlainPath(file.path))
            RefuseLine(line);
        m_additions.push_back(file);
    }
    else if (keyword == L"del")
    {
        if (!IsPlainPath(value))
            RefuseLine(line);
        m_deletions.push_back(value);
    }
    else if (keyword == L"ver")
        m_version = value;
    else if (keyword == L"size")
    {
        uint32_t total = 0;
        if (ReadNumber(value, total))
        {
            m_totalSize = total;
            m_hasTotalSize = true;
        }
    }
}

// Additions and deletions share one set, so a path that is both added and dropped is refused, just
// like one added twice.
void RMLUpdateManifest::CheckUnique() const
{
    std::set<std::wstring> seen;
    auto note = [&seen](const std::wstring& path)
    {
        if (!seen.insert(Upper(path)).second)
            VX5_THROW(VX5Exception, L"The update list names the file \"" + path + L"\" twice.");
    };
    for (const RMLUpdateFile& file : m_additions)
        note(file.path);
    for (const std::wstring& path : m_deletions)
        note(path);
}

bool RMLUpdateManifest::IsPlainPath(const std::wstring& path)
{
    if (path.empty() || path.front() == L'/')
        return false;
    size_t start = 0;
    bool first = true;
    // The "<=" gives a path ending in "/" one more, empty part: for "data/" start becomes 5, the
    // size, and the path is refused.
    while (start <= path.size())
    {
        size_t end = path.find(L'/', start);
        if (end == std::wstring::npos)
            end = path.size();
        const std::wstring part = path.substr(start, end - start);
        if (part.empty() || part == L"." || part == L"..")
            return false;
        for (const wchar_t c : part)
        {
            if (c < 0x20 || c == 0x7F || c == L'\\' || c == L':')
                return false;
        }
        // Only the first part decides whether a path lies in one of the update's own folders; a
        // folder of the same name deeper down is an ordinary one.
        if (first && (IsEqualNoCase(part, RMLUpdateFolders::Staging) || IsEqualNoCase(part, RMLUpdateFolders::Archive)))
            return false;
        first = false;
        start = end + 1;
    }
    return true;
}

int32_t RMLUpdateManifest::CompareVersions(const std::wstring& a, const std::wstring& b)
{
    size_t at = 0;
    size_t bt = 0;
    while (at <= a.size() || bt <= b.size())
    {
        const size_t aEnd = std::min(a.find(L'.', at), a.size());
        const size_t bEnd = std::min(b.find(L'.', bt), b.size());
        const std::wstring aPart = at <= a.size() ? a.substr(at, aEnd - at) : std::wstring();
        const std::wstring bPart = bt <= b.size() ? b.substr(bt, bEnd - bt) : std::wstring();
        uint32_t aNumber = 0;
        uint32_t bNumber = 0;
        // A part that is missing or empty counts as 0, so "1.2" equals "1.2.0", while "1.10" is
        // newer than "1.9".
        const bool aIsNumber = aPart.empty() || ReadNumber(aPart, aNumber);
        const bool bIsNumber = bPart.empty() || ReadNumber(bPart, bNumber);
        // If just one side is a number, both are compared as text: "1.2b" against "1.2" compares
        // "2b" with "2" and is newer.
        if (aIsNumber && bIsNumber)
        {
            if (aNumber != bNumber)
                return aNumber < bNumber ? -1 : 1;
        }
        else if (aPart != bPart)
            return aPart < bPart ? -1 : 1;
        at = aEnd + 1;
        bt = bEnd + 1;
    }
    return 0;
}

bool RMLUpdateManifest::ReadPublicKey(std::string_view text, PublicKey& key)
{
    return RMLReadHex(text, key);
}
