// VX5XMLCData: the text of character data read as numbers, bools and words, and written as Fast Infoset.
#include "vx5/xml/VX5XMLCData.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/FIValueTable.h"

namespace
{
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
    return VX5LexicalCastAfterBlanks<int16_t>(GetWord(ndx));
}

int16_t VX5XMLCData::GetShort() const
{
    return VX5LexicalCastAfterBlanks<int16_t>(text);
}

int32_t VX5XMLCData::GetInt(uint32_t ndx) const
{
    return VX5LexicalCastAfterBlanks<int32_t>(GetWord(ndx));
}

int32_t VX5XMLCData::GetInt() const
{
    return VX5LexicalCastAfterBlanks<int32_t>(text);
}

int64_t VX5XMLCData::GetLong(uint32_t ndx) const
{
    return VX5LexicalCastAfterBlanks<int64_t>(GetWord(ndx));
}

int64_t VX5XMLCData::GetLong() const
{
    return VX5LexicalCastAfterBlanks<int64_t>(text);
}

float VX5XMLCData::GetFloat(uint32_t ndx) const
{
    return VX5LexicalCastAfterBlanks<float>(GetWord(ndx));
}

float VX5XMLCData::GetFloat() const
{
    return VX5LexicalCastAfterBlanks<float>(text);
}

double VX5XMLCData::GetDouble(uint32_t ndx) const
{
    return VX5LexicalCastAfterBlanks<double>(GetWord(ndx));
}

double VX5XMLCData::GetDouble() const
{
    return VX5LexicalCastAfterBlanks<double>(text);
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
