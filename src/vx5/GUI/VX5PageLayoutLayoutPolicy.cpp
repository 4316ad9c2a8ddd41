// VX5PageLayoutTexture::LayoutPolicy: the line-breaking walk, the style tags and the lookups every job shares.
#include "vx5/GUI/VX5PageLayoutLayoutPolicy.h"

#include "vx5/GUI/VX5EntityGUISpriteType.h"
#include "vx5/GUI/VX5PageLayoutLineEmitter.h"
#include "vx5/VX5App.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5SizedFont.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <algorithm>
#include <cmath>

using Tag = VX5PageLayoutMarkup::Tag;

namespace
{
// The link colours when a link says nothing of its own.
const VX5ColourList HoveredLinkColour(255, 255, 0, 255);
const VX5ColourList LinkColour(255, 170, 0, 255);

// A pixel length worked out from mark-up or a definition, held far beyond any page but well inside
// 32 bits, so the pen and line sums it joins cannot overflow; not a number is 0.
int32_t BoundedPixels(float value)
{
    constexpr float Bound = 16777216.0f;
    // The NaN test has to come first: clamp would pass a NaN through, and casting that to an
    // integer is undefined.
    return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp(value, -Bound, Bound));
}
} // namespace

// Descents are negative below the baseline, so the deepest one is the minimum. The fields start at
// 0, so merging an empty word changes nothing. Merging 20/-5/26 into 12/-3/16 gives 20/-5/26.
void VX5PageLayoutTexture::LayoutPolicy::Counters::MergeMetrics(int32_t otherAscent, int32_t otherDescent,
                                                               int32_t otherHeight)
{
    ascent = std::max(ascent, otherAscent);
    descent = std::min(descent, otherDescent);
    height = std::max(height, otherHeight);
}

// Anchors go to the policy's own scratch list unless a derived policy redirects the pointer.
VX5PageLayoutTexture::LayoutPolicy::LayoutPolicy(VX5PageLayoutTexture& texture)
    : m_texture(texture), m_cursor(&texture.m_document), m_lineStart(m_cursor), m_breakPosition(m_cursor),
      m_styles(texture.m_defaultStyle), m_renderStyles(texture.m_defaultStyle), m_anchors(&m_scratchAnchors)
{
}

VX5PageLayoutTexture::LayoutPolicy::~LayoutPolicy() = default;

// Here *this has the base type, so only the base hooks are bound; a policy that hides a hook must
// also override EmitLine to have it called.
bool VX5PageLayoutTexture::LayoutPolicy::EmitLine()
{
    return Emit(*this);
}

// Resets everything the walk changes, in dependent order: the font is looked up from the fresh
// style log, and the line start and break are copied from the fresh cursor. The single alignment
// entry is the base that PopAlignment never removes. Starting "at a space" lets leading white
// space collapse, and "font changed" makes the first character bring in its metrics.
void VX5PageLayoutTexture::LayoutPolicy::StartPass()
{
    m_penX = m_leftEdge = m_texture.m_margins.left;
    m_penY = m_texture.m_margins.top;
    m_alignment = VX5PageLayoutMarkup::Left;
    m_alignments.assign(1, m_alignment);
    m_styles = VX5PageLayoutStyleLog(m_texture.m_defaultStyle);
    m_renderStyles = m_styles;
    ResetFont();
    m_lists.clear();
    m_lineStartLists.clear();
    m_cursor = VX5PageLayoutCursor(&m_texture.m_document);
    m_lineStart = m_breakPosition = m_cursor;
    m_breakStyleLength = m_styles.GetLength();
    m_previousIndex = 0;
    m_line = Counters();
    m_word = Counters();
    m_atSpace = m_fontChanged = m_firstLine = true;
    m_overflow = m_hasContent = m_lineBreak = m_listPending = m_paragraphEnd = m_inHoveredLink = false;
    m_keptOverflow = false;
    m_pendingSpacing = 0;
    m_openAnchor = nullptr;
}

// Each turn handles the event under the cursor and then either commits a line or takes one step.
// CommitLine places the cursor itself, often further back, so there must be no extra step after
// it.
bool VX5PageLayoutTexture::LayoutPolicy::Walk()
{
    StartPass();
    while (!m_cursor.AtEnd())
    {
        bool moved = false;
        if (m_cursor.InText())
            HandleCharacter(m_cursor.GetChar());
        else if (m_cursor.IsOpening() && VX5PageLayoutMarkup::IsHidden(*m_cursor.GetElement()))
        {
            m_cursor.SkipElement();
            moved = true;
        }
        else
            HandleElement(*m_cursor.GetElement(), m_cursor.IsOpening());

        if (m_lineBreak)
        {
            if (!CommitLine())
                return false;
        }
        else if (!moved)
            m_cursor.Advance();
        // The alignment is popped only after the commit, so that the line ended by the closing tag
        // is still emitted with its own alignment.
        if (m_paragraphEnd)
        {
            PopAlignment();
            m_paragraphEnd = false;
        }
    }
    // The text left after the last break forms the final line, which runs to the end of the
    // document. Without content since that break there is nothing to emit.
    if (!m_hasContent)
        return true;
    m_breakPosition = m_cursor;
    CloseWord();
    if (m_line.characters == 0)
        m_line.MergeMetrics(m_font->GetAscender(), m_font->GetDescender(), m_font->GetLineHeight());
    m_penX = m_leftEdge;
    m_penY += LineAdvance();
    return EmitLine();
}

void VX5PageLayoutTexture::LayoutPolicy::HandleCharacter(wchar_t c)
{
    // A carriage return is stepped over without a trace, so a CR LF pair counts as one white
    // space.
    if (c == L'\r')
        return;
    const bool white = IsWhiteSpace(c);
    if (white && m_atSpace && m_texture.m_collapseWhiteSpace)
        return;
    // White space closes the word before it and then becomes the first character of the next word.
    // In "ab cd" the line holds "ab" while the word being read is " cd"; if that overflows, the
    // line ends at the space and its width leaves the space out.
    if (white)
    {
        CloseWord();
        ++m_line.spaces;
        m_breakPosition = m_cursor;
        m_breakStyleLength = m_styles.GetLength();
        m_atSpace = true;
    }
    else
        m_atSpace = false;

    ++m_word.characters;
    m_glyphIndex = m_font->GetGlyphIndex(white ? L' ' : c);
    // Index 0 means there is no previous glyph on this line, so no kerning applies.
    m_advance = m_previousIndex != 0 ? m_font->GetKerning(m_previousIndex, m_glyphIndex) : 0;
    m_advance += m_font->GetGlyph(m_glyphIndex).GetAdvance();
    m_penX += m_advance;
    m_word.width += m_advance;
    m_previousIndex = m_glyphIndex;
    const VX5PageLayoutTexture& texture = m_texture;
    // With a page 200 wide and a right margin of 10, a character that brings the pen to 188 fits
    // and one that brings it to 189 overflows.
    if (texture.m_wrap && m_penX >= texture.m_pageSize.x - texture.m_margins.right - 1)
        m_lineBreak = m_overflow = true;
    MergeFontIntoWord();
    m_hasContent = true;
}

// Runs when a character or image is met, not at the tag, so a font tag around nothing does not
// make the line taller. Later words in the same font need no merge, because the line took the
// metrics when the earlier word closed.
void VX5PageLayoutTexture::LayoutPolicy::MergeFontIntoWord()
{
    if (!m_fontChanged)
        return;
    m_word.MergeMetrics(m_font->GetAscender(), m_font->GetDescender(), m_font->GetLineHeight());
    m_fontChanged = false;
}

void VX5PageLayoutTexture::LayoutPolicy::HandleElement(const VX5XMLTree& element, bool opening)
{
    const Tag tag = VX5PageLayoutMarkup::Classify(element);
    switch (tag)
    {
    case Tag::Bold:
    case Tag::Italic:
    case Tag::Font:
        ApplyStyleTag(tag, element, opening, m_styles);
        ResetFont();
        m_fontChanged = true;
        break;
    // The font used for measuring is kept for these tags, so they change neither widths nor line
    // metrics.
    case Tag::Underline:
    case Tag::Strikethrough:
    case Tag::Colour:
        ApplyStyleTag(tag, element, opening, m_styles);
        break;
    case Tag::Anchor:
        ApplyStyleTag(tag, element, opening, m_styles);
        if (!opening)
            m_inHoveredLink = false;
        else if (&element == m_texture.m_hoveredLink)
            m_inHoveredLink = true;
        break;
    case Tag::Break:
        if (opening)
        {
            // Marking content makes a break on an empty line emit a line, which CommitLine gives
            // the current font's height.
            m_hasContent = true;
            EndLineHere();
        }
        break;
    case Tag::Paragraph:
        if (opening)
            PushAlignment(tag, element);
        else
        {
            // A paragraph without content emits no line, but its spacing still moves the pen down.
            m_paragraphEnd = true;
            EndLineHere();
            AddParagraphSpacing(element);
        }
        break;
    case Tag::Heading1:
    case Tag::Heading2:
    case Tag::Heading3:
    case Tag::Heading4:
    case Tag::Heading5:
        // The style changes before the line ends here, so that cutting the style log back to
        // the break keeps the heading's own push or pop.
        ApplyStyleTag(tag, element, opening, m_styles);
        if (opening)
            PushAlignment(tag, element);
        else
            m_paragraphEnd = true;
        EndLineHere();
        ResetFont();
        m_fontChanged = true;
        // The heading's style is already popped and the font looked up again, so the spacing comes
        // from the surrounding font's line height.
        if (!opening)
            AddParagraphSpacing(element);
        break;
    case Tag::Image:
        if (opening)
            HandleImage(element);
        break;
    case Tag::BulletList:
    case Tag::DefinitionList:
        HandleList(tag, element, opening);
        break;
    case Tag::ListItem:
    case Tag::DefinitionItem:
        if (opening)
            PushAlignment(tag, element);
        else
        {
            m_paragraphEnd = true;
            EndLineHere();
        }
        break;
    case Tag::Move:
    {
        float fromLeft = 0.0f;
        if (!opening || !VX5PageLayoutMarkup::ReadFloat(element, L"fromleft", fromLeft))
            break;
        const int32_t offset = MoveOffset(fromLeft);
        m_line.width += m_word.width;
        m_word.width = 0;
        m_penX = m_texture.m_margins.left + offset;
        m_line.width = std::max(m_line.width, offset);
        break;
    }
    case Tag::None:
        break;
    }
}

void VX5PageLayoutTexture::LayoutPolicy::HandleList(Tag tag, const VX5XMLTree& element, bool opening)
{
    // On the first meeting the line is ended and the pending flag keeps CommitLine from stepping
    // past the tag. On the second meeting there is no content, so the list is really opened or
    // closed.
    if (m_hasContent)
    {
        // The list starts (or ends) on a line of its own: this event is met again there.
        m_listPending = true;
        EndLineHere();
        return;
    }
    if (opening)
    {
        m_lists.push_back(tag == Tag::BulletList ? VX5PageLayoutMarkup::ReadBullet(element)
                                                 : VX5PageLayoutMarkup::DefaultBullet);
        m_leftEdge += ListIndent(tag, element, *m_font);
        PushAlignment(tag, element);
    }
    else
    {
        if (!m_lists.empty())
            m_lists.pop_back();
        // Both events work out the indent from the same element and the font around the list, so
        // closing takes away exactly what opening added.
        m_leftEdge -= ListIndent(tag, element, *m_font);
        // No line is ended here; Walk pops the list's alignment right after this event.
        m_paragraphEnd = true;
    }
    m_penX = m_leftEdge;
}

void VX5PageLayoutTexture::LayoutPolicy::HandleImage(const VX5XMLTree& element)
{
    // Set even for an image that names nothing, so a space after it is not collapsed into one
    // before it.
    m_atSpace = false;
    const VX5EntityGUISpriteType* sprite = nullptr;
    if (!ChooseImage(element, m_inHoveredLink, sprite))
        return;
    // A null sprite takes no width but still counts as content, so the line is emitted with the
    // font's metrics.
    if (sprite)
    {
        const int32_t width = ImageWidth(*sprite, *m_font);
        m_penX += width;
        m_word.width += width;
        ++m_word.characters;
        const VX5PageLayoutTexture& texture = m_texture;
        // An image may touch the margin exactly: with a page of 200 and a right margin of 10, pen
        // 190 fits and 191 overflows. The image belongs to the current word, so it moves to the
        // next line together with the text joined to it.
        if (texture.m_wrap && m_penX > texture.m_pageSize.x - texture.m_margins.right)
            m_lineBreak = m_overflow = true;
    }
    MergeFontIntoWord();
    m_hasContent = true;
}

// Ends the line at the current event. The style length is taken now, so a caller that pushes or
// pops a style for this tag must do so before the call.
void VX5PageLayoutTexture::LayoutPolicy::EndLineHere()
{
    m_breakPosition = m_cursor;
    m_breakStyleLength = m_styles.GetLength();
    // After white space the open word holds just that trailing space, which is left out of the
    // line's width.
    if (!m_atSpace)
        CloseWord();
    m_atSpace = true;
    m_lineBreak = true;
}

// Spaces are not added here because HandleCharacter counts them on the line directly. The word is
// empty afterwards, so a second call, as CommitLine may make, changes nothing.
void VX5PageLayoutTexture::LayoutPolicy::CloseWord()
{
    m_line.characters += m_word.characters;
    m_line.width += m_word.width;
    m_line.MergeMetrics(m_word.ascent, m_word.descent, m_word.height);
    m_word = Counters();
}

void VX5PageLayoutTexture::LayoutPolicy::AddParagraphSpacing(const VX5XMLTree& element)
{
    const int32_t spacing = VX5PageLayoutMarkup::ParagraphSpacing(
        m_font->GetLineHeight(), VX5PageLayoutMarkup::ReadParagraphSpacingFactor(element));
    // CommitLine adds this below the line the tag ends and sets it back to 0, so here the maximum
    // keeps a negative spacing from pulling the pen up.
    m_pendingSpacing = std::max(m_pendingSpacing, spacing);
}

// Each tag that pushes here sets m_paragraphEnd at its close, which pops the entry again; a new
// tag must keep that pairing.
void VX5PageLayoutTexture::LayoutPolicy::PushAlignment(Tag tag, const VX5XMLTree& element)
{
    m_alignment = VX5PageLayoutMarkup::ReadAlign(element, VX5PageLayoutMarkup::DefaultAlignment(tag),
                                                 static_cast<VX5PageLayoutMarkup::Alignment>(m_alignment));
    m_alignments.push_back(m_alignment);
}

void VX5PageLayoutTexture::LayoutPolicy::PopAlignment()
{
    // The base entry stays, so back() has a value to read.
    if (m_alignments.size() > 1)
        m_alignments.pop_back();
    m_alignment = m_alignments.back();
}

// With ascent 12 and height 16, a first line placed by ascent has its baseline 12 below the top
// margin instead of 16. The metrics must be merged before the call.
int32_t VX5PageLayoutTexture::LayoutPolicy::LineAdvance() const
{
    return m_firstLine && m_texture.m_firstLineByAscent ? m_line.ascent : m_line.height;
}

// Fixes where the line ends, emits it, then rewinds the walk to the break and resets the line
// state. Emission must come before the reset, because the emitter needs the line's start, its
// break and the styles at its start.
bool VX5PageLayoutTexture::LayoutPolicy::CommitLine()
{
    m_keptOverflow = false;
    const bool noSpaces = m_line.spaces == 0;
    // Without white space there is no earlier place to break, so the line ends at the current
    // event: if "abcdef" overflows at "f", the line is "abcde" and "f" starts the next one.
    if (noSpaces)
    {
        CloseWord();
        m_breakPosition = m_cursor;
        m_breakStyleLength = m_styles.GetLength();
        // Nothing but the event that overflowed is on the line: it stays there, or the pass
        // would meet it again on every following line.
        if (m_overflow && m_breakPosition.GetStep() == m_lineStart.GetStep())
        {
            // The break is exclusive, so moving it one step on puts the event into this line.
            m_breakPosition.Advance();
            m_keptOverflow = true;
        }
    }
    if (m_line.characters == 0)
        m_line.MergeMetrics(m_font->GetAscender(), m_font->GetDescender(), m_font->GetLineHeight());
    if (m_hasContent)
    {
        m_penX = m_leftEdge;
        m_penY += LineAdvance();
        if (!EmitLine())
            return false;
    }
    m_penX = m_leftEdge;
    m_penY += m_pendingSpacing;
    m_pendingSpacing = 0;

    m_cursor = m_breakPosition;
    // The event at the break is used up when it is the white space or the tag that ended the line.
    // It is met again when a list waits for its own line or when a word was cut before it. A kept
    // event already lies behind the break.
    const bool overflowStartsNextLine = noSpaces && m_overflow && !m_keptOverflow;
    if (!m_listPending && !overflowStartsNextLine && !m_keptOverflow && !m_cursor.AtEnd())
        m_cursor.Advance();
    m_lineStart = m_cursor;
    m_lineStartLists = m_lists;
    m_overflow = false;
    m_keptOverflow = false;
    m_line = Counters();
    m_word = Counters();
    m_atSpace = true;
    m_previousIndex = 0;

    // Styles pushed after the break are dropped, because their tags are read again from the
    // rewound cursor. In "ab <b>cd" broken at the space, the push for b is cut and then repeated.
    // The stored length is current on every path: white space, EndLineHere or the branch above has
    // set it during this line.
    m_styles.Cut(m_breakStyleLength);
    m_styles.Compact();
    // The emitter starts the next line from this copy, while m_styles runs ahead with the walk.
    m_renderStyles = m_styles;
    ResetFont();
    // The new line's metrics are 0, so its first character or image must merge the font again even
    // though the font is the same.
    m_fontChanged = true;
    m_hasContent = m_listPending = m_firstLine = m_lineBreak = false;
    return true;
}

// On a page 320 wide with margins of 10 on both sides, 25 percent gives 75 pixels.
int32_t VX5PageLayoutTexture::LayoutPolicy::MoveOffset(float fromLeft) const
{
    const VX5PageLayoutTexture& texture = m_texture;
    return BoundedPixels(
        fromLeft / 100.0f *
        static_cast<float>(texture.m_pageSize.x - texture.m_margins.left - texture.m_margins.right));
}

// Must follow a push or pop that can change the face, size, bold or italic, and the cut in
// CommitLine; otherwise text is measured in the old font.
void VX5PageLayoutTexture::LayoutPolicy::ResetFont()
{
    m_font = &SizedFontOf(m_styles.Top());
}

VX5SizedFont& VX5PageLayoutTexture::LayoutPolicy::SizedFontOf(const VX5FontDesc& style) const
{
    return VX5FontManager::GetSizedFont(style);
}

void VX5PageLayoutTexture::LayoutPolicy::ApplyStyleTag(Tag tag, const VX5XMLTree& element, bool opening,
                                                       VX5PageLayoutStyleLog& styles) const
{
    // An opening tag pushes a style even when its attributes change nothing, so a closing tag can
    // pop without looking at what it was.
    if (!opening)
    {
        styles.Pop();
        return;
    }
    VX5FontDesc style = styles.Top();
    std::wstring text;
    switch (tag)
    {
    case Tag::Bold:
        style.bold = true;
        break;
    case Tag::Italic:
        style.italic = true;
        break;
    case Tag::Underline:
        style.underline = true;
        break;
    case Tag::Strikethrough:
        style.strikethrough = true;
        break;
    case Tag::Font:
        VX5PageLayoutMarkup::ReadFloat(element, L"em", style.sizeFactor);
        if (VX5PageLayoutMarkup::ReadText(element, L"face", text))
            style.family = &m_texture.m_application->GetFontManager().GetFamily(VX5ToNarrow(text));
        break;
    case Tag::Colour:
        if (VX5PageLayoutMarkup::ReadText(element, L"value", text))
            style.colours.Parse(text);
        break;
    case Tag::Anchor:
        if (&element == m_texture.m_hoveredLink)
        {
            if (VX5PageLayoutMarkup::ReadText(element, L"over", text))
                style.colours.Parse(text);
            else
                style.colours = HoveredLinkColour;
            if (VX5PageLayoutMarkup::IsHoverUnderlined(element))
                style.underline = true;
        }
        else if (VX5PageLayoutMarkup::ReadText(element, L"up", text))
            style.colours.Parse(text);
        else
            style.colours = LinkColour;
        break;
    // From HandleElement only the headings arrive here; the other tags it passes have cases of
    // their own.
    default:
        style.bold = true;
        style.sizeFactor = VX5PageLayoutMarkup::HeadingFactor(tag);
        break;
    }
    styles.Push(style);
}

bool VX5PageLayoutTexture::LayoutPolicy::ChooseImage(const VX5XMLTree& element, bool inHoveredLink,
                                                     const VX5EntityGUISpriteType*& sprite) const
{
    std::wstring name;
    // The hover source is tried only inside the hovered link, and the normal source stands in when
    // there is none. If neither is given, sprite is left untouched and the image takes no part in
    // the line.
    if (!(inHoveredLink && VX5PageLayoutMarkup::ReadText(element, L"oversrc", name)) &&
        !VX5PageLayoutMarkup::ReadText(element, L"src", name))
        return false;
    const VX5EntityManager* const entities = m_texture.m_application->GetEntityManager();
    sprite = nullptr;
    // Without an entity manager the image still counts, with a null sprite.
    if (!entities)
        return true;
    for (const std::string& typeName : {VX5ToNarrow(name), std::string("brokenimage")})
    {
        VX5EntityBaseType* const type = entities->FindTypeByTypeName(typeName);
        // The kind is checked before the cast, so a type of that name that is no GUI sprite is
        // passed over in favour of brokenimage.
        if (type && type->IsKindOf(VX5EntityGUISpriteType::ClassId))
        {
            sprite = static_cast<const VX5EntityGUISpriteType*>(type);
            return true;
        }
    }
    return true;
}

// With ascender 12, descender -4 and an aspect ratio of 2, the image is 16 high and 32 wide.
int32_t VX5PageLayoutTexture::LayoutPolicy::ImageWidth(const VX5EntityGUISpriteType& sprite,
                                                      const VX5SizedFont& font)
{
    const int32_t height = font.GetAscender() - font.GetDescender();
    // A sprite whose texture rectangle has no height has an infinite aspect ratio.
    return BoundedPixels(static_cast<float>(height) * sprite.GetAspectRatio());
}

// With a pixel size of 16 and a bullet 6 wide, a bullet list indents by 22 and a definition list
// by 16.
int32_t VX5PageLayoutTexture::LayoutPolicy::ListIndent(Tag tag, const VX5XMLTree& element,
                                                      VX5SizedFont& font) const
{
    int32_t indent = static_cast<int32_t>(font.GetPixelSize());
    if (tag == Tag::BulletList)
        indent += font.GetGlyph(font.GetGlyphIndex(VX5PageLayoutMarkup::ReadBullet(element))).GetAdvance();
    return indent;
}
