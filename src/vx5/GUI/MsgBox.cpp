// MsgBox: the flag names and the text form.
#include "vx5/GUI/MsgBox.h"

#include "vx5/VX5Exception.h"

namespace
{
// Converts a set of message-box flags to text and back through one table of flag and name pairs.
// Writing walks the table and joins the names whose bits are set; reading cuts the text at each
// bar and looks the pieces up in the same table, so both directions share one spelling.
struct FlagName
{
    MsgBox flag;
    const wchar_t* name;
};

// In the order the text form writes them.
constexpr FlagName FlagNames[] = {
    {MsgBox::Yes, L"Yes"},       {MsgBox::No, L"No"},     {MsgBox::OK, L"OK"},
    {MsgBox::Cancel, L"Cancel"}, {MsgBox::Next, L"Next"}, {MsgBox::Close, L"Close"},
    {MsgBox::Modal, L"Modal"},
};

MsgBox FlagOfName(const std::wstring& name)
{
    for (const FlagName& entry : FlagNames)
        if (name == entry.name)
            return entry.flag;
    VX5_THROW(VX5Exception,
              L"Attempted to load MsgBox variable, but found unrecognized value '" + name + L"'.");
}
} // namespace

std::wstring MsgBoxToText(MsgBox value)
{
    std::wstring text;
    for (const FlagName& entry : FlagNames)
    {
        if ((value & entry.flag) == MsgBox::None)
            continue;
        if (!text.empty())
            text += L'|';
        text += entry.name;
    }
    return text;
}

MsgBox MsgBoxFromText(const std::wstring& text)
{
    MsgBox value = MsgBox::None;
    size_t start = 0;
    // For "Yes|No" the value goes from 0 to 4 and then to 4 | 8 = 12. An empty piece, as after the
    // bar in "Yes|", matches no name and raises.
    while (true)
    {
        const size_t bar = text.find(L'|', start);
        value = value |
                FlagOfName(text.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start));
        if (bar == std::wstring::npos)
            return value;
        start = bar + 1;
    }
}
