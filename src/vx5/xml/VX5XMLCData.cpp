// VX5XMLCData: the text of character data read as numbers, bools and words, and written as Fast Infoset.
#include "vx5/xml/VX5XMLCData.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/FIValueTable.h"

#include <locale>

namespace
{
// The whole-text conversion of a number, after the leading white space a stream extraction skips.
template <class T> T ReadNumber(const std::wstring& text)
{
    const std::locale& classic = std::locale::classic();
    size_t first = 0;
    while (first < text.size() && std::isspace(text[first], classic))
        ++first;
    return VX5LexicalCast<T>(text.substr(first));
}

// Compares with "true", then "false", ignoring letter case; anything else is refused with the
// message that starts with complaint.
bool ReadBool(const std::wstring& text, const wchar_t* complaint)
{
    if (IsEqualNoCase(text, L"true"))
        return true;
    if (IsEqualNoCase(text, L"false"))
        return false;
    VX5_THROW(VX5Exception, complaint + text);
}
} // namespace

OwnedPtr<std::wstring> VX5XMLCData::GetText() const
{
    return OwnedPtr<std::wstring>(const_cast<std::wstring*>(&text));
}

int16_t VX5XMLCData::GetShort(uint32_t ndx) const
{
    return ReadNumber<int16_t>(GetWord(ndx));
}

int16_t VX5XMLCData::GetShort() const
{
    return ReadNumber<int16_t>(text);
}

int32_t VX5XMLCData::GetInt(uint32_t ndx) const
{
    return ReadNumber<int32_t>(GetWord(ndx));
}

int32_t VX5XMLCData::GetInt() const
{
    return ReadNumber<int32_t>(text);
}

int64_t VX5XMLCData::GetLong(uint32_t ndx) const
{
    return ReadNumber<int64_t>(GetWord(ndx));
}

int64_t VX5XMLCData::GetLong() const
{
    return ReadNumber<int64_t>(text);
}

float VX5XMLCData::GetFloat(uint32_t ndx) const
{
    return ReadNumber<float>(GetWord(ndx));
}

float VX5XMLCData::GetFloat() const
{
    return ReadNumber<float>(text);
}

double VX5XMLCData::GetDouble(uint32_t ndx) const
{
    return ReadNumber<double>(GetWord(ndx));
}

double VX5XMLCData::GetDouble() const
{
    return ReadNumber<double>(text);
}

bool VX5XMLCData::GetBool(uint32_t ndx) const
{
    return ReadBool(
        GetWord(ndx),
        L"Expected values 'true' or 'false' when converting VX5XMLCData word to bool.  Received: ");
}

bool VX5XMLCData::GetBool() const
{
    return ReadBool(text,
                    L"Expected values 'true' or 'false' when converting VX5XMLCData to bool.  Received: ");
}

std::wstring VX5XMLCData::GetWord(uint32_t ndx) const
{
    size_t position = 0;
    for (uint32_t skipped = 0; skipped < ndx; ++skipped)
    {
        position = text.find(L' ', position);
        if (position == std::wstring::npos || position + 1 == text.size())
        {
            VX5_THROW(VX5Exception, L"Could not find word with index '" + std::to_wstring(ndx) +
                                        L"' in string '" + text + L"'.");
        }
        ++position;
        if (text[position] == L' ')
        {
            VX5_THROW(VX5Exception,
                      L"Invalid SPACE character found when attempting to tokenize string '" + text + L"'.");
        }
    }
    const size_t end = text.find(L' ', position);
    return text.substr(position, end == std::wstring::npos ? std::wstring::npos : end - position);
}

void VX5XMLCData::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}
