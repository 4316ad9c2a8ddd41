// VX5PageLayoutMarkup: the tags and attributes of the page-layout mark-up, read from a document's elements.
#pragma once

#include <cstdint>
#include <string>

class VX5XMLTree;

/*
 Formatted GUI text is an XML document in a small mark-up language; this class says what an
 element of such a document is and reads its attributes with their defaults and units. It keeps
 no state and changes nothing: what a tag does to lines, styles and lists is the layout's
 business (VX5PageLayoutTexture).

 Names compare exactly and case-sensitively. An element whose name is none of the tags is
 transparent (Tag::None); a missing optional attribute is never an error. Attribute values that
 must be numbers or the words true or false raise the XML value conversion's errors
 (VX5BadLexicalCast "Bad lexical cast.", or VX5Exception for a bool), which end a layout pass.
 Every reading stays inside the attribute's own text.
*/
class VX5PageLayoutMarkup
{
public:
    // The tags in the order in which the layout tests them.
    enum class Tag : uint8_t
    {
        None,
        Bold,           // b
        Italic,         // i
        Underline,      // u
        Strikethrough,  // s
        Break,          // br
        Paragraph,      // p
        Heading1,       // h1 ... h5
        Heading2,
        Heading3,
        Heading4,
        Heading5,
        Image,          // img
        Font,           // font or size
        Colour,         // colour or color
        Anchor,         // a
        BulletList,     // ul
        DefinitionList, // dl
        ListItem,       // li
        DefinitionItem, // dd
        Move,           // move
    };

    // Alignment values, numbered as the layout's alignment stack keeps them.
    enum Alignment : int32_t
    {
        Left = 0,
        Right = 1,
        Centre = 2,
        Justify = 3,
        JustifyAll = 4,
    };

    // The bullet of a list whose "marker" is absent or empty, and of an item outside a bullet list.
    static constexpr wchar_t DefaultBullet = 0x00B7;
    // The spacing below a paragraph, in line heights, when its style names no margin-bottom.
    static constexpr float DefaultParagraphSpacing = 0.5f;

    // Which tag the element is.
    static Tag Classify(const VX5XMLTree& element);
    // Whether the tag changes the style when it opens and closes (b, i, u, s, font, colour, a and
    // the headings).
    static bool IsStyleTag(Tag tag);
    // Whether the tag changes the sized font (b, i, font and the headings).
    static bool ChangesFont(Tag tag);
    static bool IsHeading(Tag tag);
    // The size factor of a heading (h1 2.0 down to h5 1.2); 1.0 for other tags.
    static float HeadingFactor(Tag tag);
    // The alignment that a block tag pushes when it has no "align": justify for p, left otherwise.
    static Alignment DefaultAlignment(Tag tag);

    // Whether "visible" is present and false (letter case ignored). Raises the XML value
    // conversion's error when the value is neither true nor false.
    static bool IsHidden(const VX5XMLTree& element);
    // The alignment selected by "align": left, right, centre or center, justify, justifyall; the
    // tag's default when absent; current for any other word.
    static Alignment ReadAlign(const VX5XMLTree& element, Alignment defaultAlignment, Alignment current);
    // The paragraph spacing factor from "style": the number after the first "margin-bottom:"
    // (leading spaces skipped, read up to the first character that is neither a digit nor "."),
    // DefaultParagraphSpacing without one or with only spaces after it. Raises
    // VX5BadLexicalCast when what follows is no number.
    static float ReadParagraphSpacingFactor(const VX5XMLTree& element);
    // The most spacing a paragraph takes, in pixels: far past any page, and small enough that the
    // spacing added to a position on a page stays in the pixel positions' range.
    static constexpr int32_t MostParagraphSpacing = 1 << 20;
    // The spacing in whole pixels for a line height and a factor (truncated), at most
    // MostParagraphSpacing either way.
    static int32_t ParagraphSpacing(int32_t lineHeight, float factor);
    // A float attribute ("em", "fromleft"): false when absent; raises VX5BadLexicalCast when its
    // value is not wholly a number.
    static bool ReadFloat(const VX5XMLTree& element, const wchar_t* name, float& value);
    // The text of an attribute into text: false (text untouched) when absent.
    static bool ReadText(const VX5XMLTree& element, const wchar_t* name, std::wstring& text);
    // The bullet of a ul: the first character of "marker", DefaultBullet when absent or empty.
    static wchar_t ReadBullet(const VX5XMLTree& element);
    // Whether a hovered link is underlined: "underline" absent or true. Raises like IsHidden.
    static bool IsHoverUnderlined(const VX5XMLTree& element);
};
