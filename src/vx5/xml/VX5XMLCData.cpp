// VX5XMLCData: the text of character data read as numbers, bools and words, and written as escaped text and
// as Fast Infoset.
#include "vx5/xml/VX5XMLCData.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/FIValueTable.h"
#include "vx5/xml/VX5XMLTextWriter.h"

namespace
{
// Compares with "true", then "false", ignoring letter case; anything else is refused with the
// message that starts with complaint.
bool ReadBool(std::wstring_view text, const wchar_t* complaint)
{
    if (IsEqualNoCase(text, L"true"))
        return true;
    if (IsEqualNoCase(text, L"false"))
        return false;
    VX5_THROW(VX5Exception, complaint + std::wstring(text));
}

// The whole text read as a number; a text lent from an arena is read from a copy.
template <class Number> Number ReadNumber(const VX5XMLCDataText& text)
{
    // A plain number has no blanks to skip, and is read without a copy of a lent text.
    if (Number plain{}; VX5TryReadPlainDecimal(text.View(), plain))
        return plain;
    if (const std::wstring* owned = text.GetOwned())
        return VX5LexicalCastAfterBlanks<Number>(*owned);
    return VX5LexicalCastAfterBlanks<Number>(text.Copy());
}
} // namespace

OwnedPtr<std::wstring> VX5XMLCData::GetText() const
{
    if (const std::wstring* owned = text.GetOwned())
        return OwnedPtr<std::wstring>(const_cast<std::wstring*>(owned));
    return OwnedPtr<std::wstring>(new std::wstring(text.View()), true);
}

void VX5XMLCData::PutText(VX5XMLTextWriter& writer, bool attributeValue) const
{
    if (attributeValue)
        writer.PutEscapedAttribute(text.View());
    else
        writer.PutEscapedText(text.View());
}

int16_t VX5XMLCData::GetShort(uint32_t ndx) const
{
    return VX5LexicalCastAfterBlanks<int16_t>(GetWord(ndx));
}

int16_t VX5XMLCData::GetShort() const
{
    return ReadNumber<int16_t>(text);
}

int32_t VX5XMLCData::GetInt(uint32_t ndx) const
{
    return VX5LexicalCastAfterBlanks<int32_t>(GetWord(ndx));
}

int32_t VX5XMLCData::GetInt() const
{
    return ReadNumber<int32_t>(text);
}

int64_t VX5XMLCData::GetLong(uint32_t ndx) const
{
    return VX5LexicalCastAfterBlanks<int64_t>(GetWord(ndx));
}

int64_t VX5XMLCData::GetLong() const
{
    return ReadNumber<int64_t>(text);
}

float VX5XMLCData::GetFloat(uint32_t ndx) const
{
    return VX5LexicalCastAfterBlanks<float>(GetWord(ndx));
}

float VX5XMLCData::GetFloat() const
{
    return ReadNumber<float>(text);
}

double VX5XMLCData::GetDouble(uint32_t ndx) const
{
    return VX5LexicalCastAfterBlanks<double>(GetWord(ndx));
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
    return ReadBool(text.View(),
                    L"Expected values 'true' or 'false' when converting VX5XMLCData to bool.  Received: ");
}

std::wstring VX5XMLCData::GetWord(uint32_t ndx) const
{
    const std::wstring_view words = text.View();
    size_t position = 0;
    for (uint32_t skipped = 0; skipped < ndx; ++skipped)
    {
        position = words.find(L' ', position);
        if (position == std::wstring_view::npos || position + 1 == words.size())
        {
            VX5_THROW(VX5Exception, L"Could not find word with index '" + std::to_wstring(ndx) +
                                        L"' in string '" + std::wstring(words) + L"'.");
        }
        ++position;
        if (words[position] == L' ')
        {
            VX5_THROW(VX5Exception, L"Invalid SPACE character found when attempting to tokenize string '" +
                                        std::wstring(words) + L"'.");
        }
    }
    const size_t end = words.find(L' ', position);
    return std::wstring(
        words.substr(position, end == std::wstring_view::npos ? std::wstring_view::npos : end - position));
}

void VX5XMLCData::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}
