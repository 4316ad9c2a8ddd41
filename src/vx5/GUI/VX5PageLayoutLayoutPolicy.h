// VX5PageLayoutTexture::LayoutPolicy: the walk that breaks a mark-up text into lines, shared by every page layout job.
#pragma once

#include "vx5/GUI/VX5PageLayoutCursor.h"
#include "vx5/GUI/VX5PageLayoutMarkup.h"
#include "vx5/GUI/VX5PageLayoutStyleLog.h"
#include "vx5/GUI/VX5PageLayoutTexture.h"

#include <cstdint>
#include <list>
#include <vector>

class VX5SizedFont;
class VX5GlyphOutline;
class VX5EntityGUISpriteType;

/*
 One pass over a texture's document. Walk visits the text from its first event, measures
 characters and images in the current style, breaks lines (at white space, at the tags that end
 lines, and when a line gets too wide) and hands each finished line to EmitLine. The base's
 EmitLine is the standard emitter bound to the base hooks, which do nothing; each job derives a
 policy, hides the hooks it needs (OnGlyph, OnImage, OnUnderline, OnStrike) and binds the
 emitter to them with Emit<itself>, so the per-glyph calls are resolved when the program is built.

 The emitter replays a line's events from its start to its break, places every glyph and image
 with the line's alignment and justification applied, and records link rectangles into the
 policy's anchor list (the texture's own for a render; a scratch list otherwise, so that queries
 leave the texture's anchors as they were).

 A policy lives for one pass on the stack of the call that runs it. Every pass makes progress:
 a line always takes at least one event or character, even when the page is narrower than it.
*/
class VX5PageLayoutTexture::LayoutPolicy
{
public:
    explicit LayoutPolicy(VX5PageLayoutTexture& texture);
    LayoutPolicy(const LayoutPolicy&) = delete;
    LayoutPolicy& operator=(const LayoutPolicy&) = delete;
    virtual ~LayoutPolicy();

    // Runs the pass; false when a policy stopped it early.
    virtual bool Walk();
    // Handles one finished line (pen x = left edge, pen y = its baseline); false stops the pass.
    virtual bool EmitLine();

    // The hooks of the standard emitter; answering false from OnGlyph stops the pass.
    bool OnGlyph() { return true; }
    bool OnImage(const VX5EntityGUISpriteType*, float, float, float, float) { return true; }
    bool OnUnderline() { return true; }
    bool OnStrike() { return true; }

protected:
    // The finished words of a line, or the word being read.
    struct Counters
    {
        int32_t characters = 0;
        int32_t spaces = 0;
        int32_t width = 0;
        int32_t ascent = 0;
        int32_t descent = 0;
        int32_t height = 0;

        // Largest ascent and height, smallest descent.
        void MergeMetrics(int32_t otherAscent, int32_t otherDescent, int32_t otherHeight);
    };

    // The standard emitter bound to the hooks of Hooks (the policy itself).
    template <class Hooks> bool Emit(Hooks& hooks);

    // Pushes or pops the style of a style tag on a log, as its open or close event asks.
    void ApplyStyleTag(VX5PageLayoutMarkup::Tag tag, const VX5XMLTree& element, bool opening,
                       VX5PageLayoutStyleLog& styles) const;
    // Whether an img names a sprite (oversrc inside the hovered link, else src); sprite is then
    // that GUI sprite type, the brokenimage sprite for a name that no GUI sprite has, or null.
    bool ChooseImage(const VX5XMLTree& element, bool inHoveredLink, const VX5EntityGUISpriteType*& sprite) const;
    // The pixel width of an image of that sprite in a font: its height is the font's ascender
    // minus its descender.
    static int32_t ImageWidth(const VX5EntityGUISpriteType& sprite, const VX5SizedFont& font);
    // The indent of a list tag in a font: the bullet's advance plus the pixel size for ul, the
    // pixel size alone for dl.
    int32_t ListIndent(VX5PageLayoutMarkup::Tag tag, const VX5XMLTree& element, VX5SizedFont& font) const;
    VX5SizedFont& SizedFontOf(const VX5FontDesc& style) const;
    // The pen offset from the left margin of a move: fromleft percent of the text width.
    int32_t MoveOffset(float fromLeft) const;
    // Space, tab and line feed end words and are drawn as a space.
    static bool IsWhiteSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n'; }

    VX5PageLayoutTexture& m_texture;

    // Walk state.
    int32_t m_penX = 0;
    int32_t m_penY = 0;
    int32_t m_leftEdge = 0;
    VX5SizedFont* m_font = nullptr;
    uint32_t m_glyphIndex = 0;
    uint32_t m_previousIndex = 0;
    int32_t m_advance = 0;
    VX5PageLayoutCursor m_cursor;
    VX5PageLayoutCursor m_lineStart;
    VX5PageLayoutCursor m_breakPosition;
    uint32_t m_breakStyleLength = 1;
    Counters m_line;
    Counters m_word;
    bool m_overflow = false;
    int32_t m_alignment = VX5PageLayoutMarkup::Left;
    std::vector<int32_t> m_alignments;
    VX5PageLayoutStyleLog m_styles;
    // The bullets of the open lists, innermost last; and as they were at the line's start.
    std::vector<wchar_t> m_lists;
    std::vector<wchar_t> m_lineStartLists;
    int32_t m_pendingSpacing = 0;
    bool m_atSpace = true;
    bool m_fontChanged = true;
    bool m_hasContent = false;
    bool m_lineBreak = false;
    bool m_listPending = false;
    bool m_paragraphEnd = false;
    bool m_firstLine = true;
    bool m_inHoveredLink = false;
    // Whether the line ends where its break position says with nothing taken back (the one
    // event that would not fit on an empty line stays on it).
    bool m_keptOverflow = false;

    // Emitter state, what the hooks see.
    VX5PageLayoutStyleLog m_renderStyles;
    VX5SizedFont* m_renderFont = nullptr;
    // The glyph's own advance, and the advance with justification extra.
    int32_t m_glyphAdvance = 0;
    int32_t m_emitAdvance = 0;
    VX5GlyphOutline* m_glyph = nullptr;
    // The text and index of the character being emitted; no text for a bullet.
    const VX5XMLCDataText* m_charText = nullptr;
    uint32_t m_charPosition = 0;
    // The anchors the emitter records into, and the one whose link is open.
    std::list<VX5PageLayoutAnchor>* m_anchors;
    std::list<VX5PageLayoutAnchor> m_scratchAnchors;
    VX5PageLayoutAnchor* m_openAnchor = nullptr;
    bool m_emitInHoveredLink = false;

private:
    void StartPass();
    // Steps 5 to 7 of the walk for the cursor's event.
    void HandleCharacter(wchar_t c);
    void HandleElement(const VX5XMLTree& element, bool opening);
    void HandleList(VX5PageLayoutMarkup::Tag tag, const VX5XMLTree& element, bool opening);
    void HandleImage(const VX5XMLTree& element);
    void EndLineHere();
    void CloseWord();
    void AddParagraphSpacing(const VX5XMLTree& element);
    void PushAlignment(VX5PageLayoutMarkup::Tag tag, const VX5XMLTree& element);
    void PopAlignment();
    void MergeFontIntoWord();
    // Commits the line (step 8); false when EmitLine stopped the pass.
    bool CommitLine();
    // The baseline step of the line that is being committed.
    int32_t LineAdvance() const;
    void ResetFont();
};
