// VX5PageLayoutMarkup: the tags and attributes of the page-layout mark-up, read from a document's elements.
#include "vx5/GUI/VX5PageLayoutMarkup.h"

#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <array>
#include <string_view>
#include <utility>

namespace
{
using Tag = VX5PageLayoutMarkup::Tag;

// Alternative spellings share a tag, as size does with font and color with colour. The array
// length must be kept in step with the rows: a larger number would leave entries with an empty
// name, a smaller one does not compile.
constexpr std::array<std::pair<std::wstring_view, Tag>, 22> TagNames = {{
    {L"b", Tag::Bold},
    {L"i", Tag::Italic},
    {L"u", Tag::Underline},
    {L"s", Tag::Strikethrough},
    {L"br", Tag::Break},
    {L"p", Tag::Paragraph},
    {L"h1", Tag::Heading1},
    {L"h2", Tag::Heading2},
    {L"h3", Tag::Heading3},
    {L"h4", Tag::Heading4},
    {L"h5", Tag::Heading5},
    {L"img", Tag::Image},
    {L"font", Tag::Font},
    {L"size", Tag::Font},
    {L"colour", Tag::Colour},
    {L"color", Tag::Colour},
    {L"a", Tag::Anchor},
    {L"ul", Tag::BulletList},
    {L"dl", Tag::DefinitionList},
    {L"li", Tag::ListItem},
    {L"dd", Tag::DefinitionItem},
    {L"move", Tag::Move},
}};

constexpr std::array<std::pair<std::wstring_view, VX5PageLayoutMarkup::Alignment>, 6> AlignNames = {{
    {L"left", VX5PageLayoutMarkup::Left},
    {L"right", VX5PageLayoutMarkup::Right},
    {L"centre", VX5PageLayoutMarkup::Centre},
    {L"center", VX5PageLayoutMarkup::Centre},
    {L"justify", VX5PageLayoutMarkup::Justify},
    {L"justifyall", VX5PageLayoutMarkup::JustifyAll},
}};

// The colon is part of the search text, so a style with a space before the colon is not
// recognised.
constexpr std::wstring_view MarginBottom = L"margin-bottom:";
} // namespace

VX5PageLayoutMarkup::Tag VX5PageLayoutMarkup::Classify(const VX5XMLTree& element)
{
    const std::wstring& name = element.GetName();
    for (const auto& [tagName, tag] : TagNames)
        if (tagName == name)
            return tag;
    return Tag::None;
}

bool VX5PageLayoutMarkup::IsStyleTag(Tag tag)
{
    switch (tag)
    {
    case Tag::Bold:
    case Tag::Italic:
    case Tag::Underline:
    case Tag::Strikethrough:
    case Tag::Font:
    case Tag::Colour:
    case Tag::Anchor:
        return true;
    default:
        // Headings are left to IsHeading, which keeps their range in one place.
        return IsHeading(tag);
    }
}

bool VX5PageLayoutMarkup::ChangesFont(Tag tag)
{
    return tag == Tag::Bold || tag == Tag::Italic || tag == Tag::Font || IsHeading(tag);
}

bool VX5PageLayoutMarkup::IsHeading(Tag tag)
{
    // The range test relies on Heading1 to Heading5 standing together in the enumeration; a tag
    // inserted between them would count as a heading.
    return tag >= Tag::Heading1 && tag <= Tag::Heading5;
}

float VX5PageLayoutMarkup::HeadingFactor(Tag tag)
{
    switch (tag)
    {
    case Tag::Heading1:
        return 2.0f;
    case Tag::Heading2:
        return 1.8f;
    case Tag::Heading3:
        return 1.6f;
    case Tag::Heading4:
        return 1.4f;
    case Tag::Heading5:
        return 1.2f;
    default:
        return 1.0f;
    }
}

VX5PageLayoutMarkup::Alignment VX5PageLayoutMarkup::DefaultAlignment(Tag tag)
{
    return tag == Tag::Paragraph ? Justify : Left;
}

bool VX5PageLayoutMarkup::IsHidden(const VX5XMLTree& element)
{
    // An absent attribute means visible, and the null test must come first because GetBool is
    // called through the pointer.
    const VX5XMLDataAny* const visible = element.GetAttribute(L"visible");
    return visible && !visible->GetBool();
}

VX5PageLayoutMarkup::Alignment VX5PageLayoutMarkup::ReadAlign(const VX5XMLTree& element,
                                                              Alignment defaultAlignment, Alignment current)
{
    std::wstring word;
    // A missing attribute and an unknown word differ: with current at Right, a paragraph without
    // align gets its default Justify, while align="middle" or align="Left" stays Right.
    if (!ReadText(element, L"align", word))
        return defaultAlignment;
    for (const auto& [name, alignment] : AlignNames)
        if (name == word)
            return alignment;
    return current;
}

float VX5PageLayoutMarkup::ReadParagraphSpacingFactor(const VX5XMLTree& element)
{
    std::wstring style;
    if (!ReadText(element, L"style", style))
        return DefaultParagraphSpacing;
    const size_t declaration = style.find(MarginBottom);
    if (declaration == std::wstring::npos)
        return DefaultParagraphSpacing;
    // For "margin-bottom: 1.5em", first stops at the 1 and last at the e, so "1.5" is converted.
    // Only spaces are skipped, not tabs.
    size_t first = declaration + MarginBottom.size();
    while (first < style.size() && style[first] == L' ')
        ++first;
    if (first == style.size())
        return DefaultParagraphSpacing;
    size_t last = first;
    while (last < style.size() && ((style[last] >= L'0' && style[last] <= L'9') || style[last] == L'.'))
        ++last;
    // A sign is not among the accepted characters, so "margin-bottom:-1" passes an empty text to
    // the conversion, which counts as no number.
    return VX5XMLCData(style.substr(first, last - first)).GetFloat();
}

int32_t VX5PageLayoutMarkup::ParagraphSpacing(int32_t lineHeight, float factor)
{
    // A page's style is outside input: a factor of many digits must not overflow the conversion,
    // nor the pen position the spacing is added to.
    const double spacing = static_cast<double>(static_cast<float>(lineHeight) * factor);
    // The negated comparison also catches a NaN, for which every ordering test is false, and gives
    // it the upper limit.
    if (!(spacing < MostParagraphSpacing))
        return MostParagraphSpacing;
    if (spacing < -MostParagraphSpacing)
        return -MostParagraphSpacing;
    // The value is within the limits here, so the conversion is defined: line height 15 with
    // factor 0.5 gives 7.5 and returns 7.
    return static_cast<int32_t>(spacing);
}

bool VX5PageLayoutMarkup::ReadFloat(const VX5XMLTree& element, const wchar_t* name, float& value)
{
    const VX5XMLDataAny* const attribute = element.GetAttribute(name);
    if (!attribute)
        return false;
    // The value is written only when the attribute exists, so a caller's preset stays in force
    // otherwise.
    value = attribute->GetFloat();
    return true;
}

bool VX5PageLayoutMarkup::ReadText(const VX5XMLTree& element, const wchar_t* name, std::wstring& text)
{
    const VX5XMLDataAny* const attribute = element.GetAttribute(name);
    if (!attribute)
        return false;
    const OwnedPtr<std::wstring> value = attribute->GetText();
    // An attribute that yields no text object still counts as present, with an empty text.
    // ReadAlign then answers current rather than the default, and ReadBullet falls back to
    // DefaultBullet.
    text = value ? *value : std::wstring();
    return true;
}

wchar_t VX5PageLayoutMarkup::ReadBullet(const VX5XMLTree& element)
{
    std::wstring marker;
    // The test for an empty marker protects front(), which is undefined on an empty string.
    if (!ReadText(element, L"marker", marker) || marker.empty())
        return DefaultBullet;
    return marker.front();
}

bool VX5PageLayoutMarkup::IsHoverUnderlined(const VX5XMLTree& element)
{
    const VX5XMLDataAny* const underline = element.GetAttribute(L"underline");
    // Absence means yes here, so only an explicit false turns the underline off.
    return !underline || underline->GetBool();
}
