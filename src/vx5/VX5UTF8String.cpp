// VX5UTF8String: decoding a string-table entry's bytes.
#include "vx5/VX5UTF8String.h"

#include "vx5/VX5UTF8Strings.h"

std::string VX5UTF8String::GetBytes() const
{
    if (!HasText())
        return std::string();
    return std::string(m_begin, m_end);
}

void VX5UTF8String::ToWString(std::wstring& out) const
{
    // The bytes are copied out first: inside the file content the text is not terminated, and a
    // sequence cut by the entry's end must fail rather than read the next entry's bytes.
    VX5DecodeUTF8(GetBytes(), out);
}

std::wstring VX5WideFromUTF8(const VX5UTF8String& entry)
{
    std::wstring text;
    entry.ToWString(text);
    return text;
}

std::wostream& operator<<(std::wostream& out, const VX5UTF8String& entry)
{
    for (wchar_t c : VX5WideFromUTF8(entry))
        out.put(c);
    return out;
}
