// VX5PageLayoutLineEmitter: the standard line emitter of the page layout walk, bound to a policy's hooks.
#pragma once

#include "vx5/GUI/VX5PageLayoutLayoutPolicy.h"
#include "vx5/VX5SizedFont.h"

#include <algorithm>

/*
 Replays the events of the line that the walk has just finished, from its start up to its break:
 aligns it, spreads the slack of a justified line over its gaps (or its characters when it has
 none; integer division, so the last ones take the remainder), places each glyph and image,
 records the link rectangles, and calls the hooks of Hooks for each glyph, image and decoration.
 The styles are replayed on their own log, starting from the styles open at the line's start.
 Answers false when OnGlyph stopped the pass.
*/
template <class Hooks> bool VX5PageLayoutTexture::LayoutPolicy::Emit(Hooks& hooks)
{
    using Tag = VX5PageLayoutMarkup::Tag;
    const VX5PageLayoutTexture& texture = m_texture;
    // Vertical positions grow downwards and the descent is negative below the baseline: baseline
    // 100, ascent 12 and descent -4 give a line from 88 to 104.
    const int32_t baseline = m_penY;
    const int32_t lineTop = baseline - m_line.ascent;
    const int32_t lineBottom = baseline - m_line.descent;

    // At this point m_penX is still the line's left edge. Page width 200, pen 10, right margin 10
    // and line width 150 leave 30. The clamp to zero keeps a line wider than its room at the left
    // edge instead of shifting it left.
    int32_t slack = std::max(0, texture.m_pageSize.x - m_penX - texture.m_margins.right - m_line.width);
    if (m_alignment == VX5PageLayoutMarkup::Right)
        m_penX += slack;
    else if (m_alignment == VX5PageLayoutMarkup::Centre)
        m_penX += slack / 2;
    int32_t gaps = m_line.spaces;
    int32_t characters = m_line.characters;
    // A line ended by overflow has one gap and one character fewer to share the slack: 5 spaces
    // and a slack of 20 give 4 gaps of 5 each.
    const bool overflow = m_overflow && !m_keptOverflow;
    if (overflow)
    {
        gaps = std::max(0, gaps - 1);
        characters = std::max(0, characters - 1);
    }
    // Justify stretches only lines that overflowed, so the short last line of a paragraph keeps
    // its natural spacing, while JustifyAll stretches that one too.
    const bool justify = slack != 0 && (m_alignment == VX5PageLayoutMarkup::JustifyAll ||
                                        (m_alignment == VX5PageLayoutMarkup::Justify && overflow));

    m_renderFont = &SizedFontOf(m_renderStyles.Top());
    // Index 0 stands for no previous glyph, which spares the first glyph of the line any kerning.
    // Starting with previousWasWhite set drops white space at the line's start when white space
    // collapses.
    uint32_t previousIndex = 0;
    bool previousWasWhite = true;
    m_emitInHoveredLink = false;
    // The replay pushes and pops on this copy, so m_lineStartLists keeps the state at the line's
    // start.
    std::vector<wchar_t> lists = m_lineStartLists;

    // Widens the open link's newest rectangle over the item about to be passed. It reads m_penX as
    // the item's left edge, so it must run before the pen advances.
    auto growOpenLink = [&](int32_t advance) {
        if (!m_openAnchor || m_openAnchor->closed || m_openAnchor->rects.empty())
            return;
        VX5IntRect& rect = m_openAnchor->rects.back();
        rect.left = std::min(rect.left, m_penX);
        rect.right = std::max(rect.right, m_penX + advance);
        rect.top = std::min(rect.top, lineTop);
        rect.bottom = std::max(rect.bottom, lineBottom);
    };
    // The hooks take no arguments and read the pen and m_emitAdvance from the policy, so both must
    // describe the current item before this is called.
    auto decorate = [&]() {
        const VX5FontDesc& style = m_renderStyles.Top();
        if (style.underline)
            hooks.OnUnderline();
        if (style.strikethrough)
            hooks.OnStrike();
    };

    // A link still open from an earlier line gets a further rectangle here, empty at first and
    // grown by each item, so a link broken over two lines has two rectangles.
    if (m_openAnchor && !m_openAnchor->closed)
    {
        m_openAnchor->rects.emplace_back(m_penX, lineTop, m_penX, lineBottom);
        m_emitInHoveredLink = m_openAnchor->element == texture.m_hoveredLink;
    }

    VX5PageLayoutCursor replay = m_lineStart;
    const uint64_t end = m_breakPosition.GetStep();
    // The step at the break itself is not replayed; it belongs to what follows this line.
    while (!replay.AtEnd() && replay.GetStep() < end)
    {
        if (replay.InText())
        {
            const wchar_t c = replay.GetChar();
            const bool white = IsWhiteSpace(c);
            // With collapsing on, a run of white space yields one space: "a", two spaces and "b"
            // emit three glyphs. Skipped characters leave the kerning and the slack counters as
            // they were.
            if (c != L'\r' && !(white && previousWasWhite && texture.m_collapseWhiteSpace))
            {
                previousWasWhite = white;
                // Tabs and line feeds that count as white space are drawn with the glyph of a
                // plain space.
                m_glyphIndex = m_renderFont->GetGlyphIndex(white ? L' ' : c);
                // Kerning moves the pen before the hook runs, so OnGlyph sees the glyph's final
                // position.
                if (previousIndex != 0)
                    m_penX += m_renderFont->GetKerning(previousIndex, m_glyphIndex);
                m_glyph = &m_renderFont->GetGlyph(m_glyphIndex);
                m_glyphAdvance = m_glyph->GetAdvance();
                m_emitAdvance = m_glyphAdvance;
                m_charText = replay.GetText();
                m_charPosition = replay.GetCharPosition();
                // Stopping here leaves the pen, the glyph and the character position at the glyph
                // that ended the pass, with its advance not yet added.
                if (!hooks.OnGlyph())
                    return false;
                int32_t extra = 0;
                if (justify)
                {
                    // Dividing what is left by the gaps left uses up the slack exactly: 10 over 3
                    // gaps gives 3, 3 and 4. After the last gap the slack is 0, so later glyphs
                    // that reach this branch get nothing extra.
                    if (gaps == 0)
                        extra = characters > 0 ? slack / characters : slack;
                    else if (white)
                    {
                        extra = slack / gaps;
                        --gaps;
                    }
                    --characters;
                    slack -= extra;
                }
                // The extra is part of the advance, so underlines and link rectangles run on
                // across stretched gaps without holes.
                m_emitAdvance = m_glyphAdvance + extra;
                growOpenLink(m_emitAdvance);
                decorate();
                m_penX += m_emitAdvance;
                previousIndex = m_glyphIndex;
            }
            replay.Advance();
            continue;
        }

        const VX5XMLTree& element = *replay.GetElement();
        const bool opening = replay.IsOpening();
        // SkipElement moves the cursor itself, hence no Advance. A hidden element therefore opens
        // no style, link or list in the replay.
        if (opening && VX5PageLayoutMarkup::IsHidden(element))
        {
            replay.SkipElement();
            continue;
        }
        const Tag tag = VX5PageLayoutMarkup::Classify(element);
        if (tag == Tag::Anchor)
        {
            if (opening)
            {
                ApplyStyleTag(tag, element, true, m_renderStyles);
                m_anchors->push_back(VX5PageLayoutAnchor{&element, {VX5IntRect(m_penX, lineTop, m_penX, lineBottom)}, false});
                // The pointer is taken after the insertion, so it refers to the stored anchor that
                // growOpenLink must extend.
                m_openAnchor = &m_anchors->back();
                if (&element == texture.m_hoveredLink)
                    m_emitInHoveredLink = true;
            }
            else
            {
                if (m_openAnchor)
                    m_openAnchor->closed = true;
                ApplyStyleTag(tag, element, false, m_renderStyles);
                m_emitInHoveredLink = false;
                m_openAnchor = nullptr;
            }
        }
        else if (VX5PageLayoutMarkup::IsStyleTag(tag))
        {
            ApplyStyleTag(tag, element, opening, m_renderStyles);
            // Colour, underline and strikethrough keep the sized font, so the lookup is repeated
            // only for tags that can change it.
            if (VX5PageLayoutMarkup::ChangesFont(tag))
                m_renderFont = &SizedFontOf(m_renderStyles.Top());
        }
        else if (tag == Tag::Image && opening)
        {
            // An image ends a run of white space, so a space after it is kept. This holds even
            // when no sprite is chosen below.
            previousWasWhite = false;
            const VX5EntityGUISpriteType* sprite = nullptr;
            if (ChooseImage(element, m_emitInHoveredLink, sprite) && sprite)
            {
                const int32_t height = m_renderFont->GetAscender() - m_renderFont->GetDescender();
                const int32_t width = ImageWidth(*sprite, *m_renderFont);
                growOpenLink(width);
                // The hook gets fractions of the page with the scroll taken off: pen 110, scroll
                // 10 and page width 400 give 0.25. A page without area skips the hook, which
                // avoids dividing by zero, but the image still takes its room on the line.
                const float pageWidth = static_cast<float>(texture.m_pageSize.x);
                const float pageHeight = static_cast<float>(texture.m_pageSize.y);
                if (pageWidth > 0.0f && pageHeight > 0.0f)
                    hooks.OnImage(sprite, static_cast<float>(m_penX - texture.m_scrollPosition.x) / pageWidth,
                                  static_cast<float>(baseline - m_renderFont->GetAscender() -
                                                     texture.m_scrollPosition.y) /
                                      pageHeight,
                                  static_cast<float>(width) / pageWidth, static_cast<float>(height) / pageHeight);
                m_emitAdvance = width;
                decorate();
                m_penX += width;
                // An image receives no extra itself; counting it down leaves its share to the
                // glyphs after it.
                --characters;
            }
        }
        else if (tag == Tag::ListItem && opening && !lists.empty())
        {
            m_glyphIndex = m_renderFont->GetGlyphIndex(lists.back());
            m_glyph = &m_renderFont->GetGlyph(m_glyphIndex);
            m_glyphAdvance = m_emitAdvance = m_glyph->GetAdvance();
            m_charText = nullptr;
            // The bullet hangs to the left of the item's text: the pen steps back by its advance
            // and returns afterwards, so the line width is unaffected. The null m_charText marks a
            // glyph that is not in the document's text, and the hook's answer is ignored, so a
            // bullet cannot end the pass.
            m_penX -= m_glyphAdvance;
            hooks.OnGlyph();
            m_penX += m_glyphAdvance;
        }
        else if (tag == Tag::BulletList || tag == Tag::DefinitionList)
        {
            if (!opening)
            {
                // A closing tag with no list left to close is ignored.
                if (!lists.empty())
                    lists.pop_back();
            }
            else
                lists.push_back(tag == Tag::BulletList ? VX5PageLayoutMarkup::ReadBullet(element)
                                                       : VX5PageLayoutMarkup::DefaultBullet);
        }
        else if (tag == Tag::Move && opening)
        {
            float fromLeft = 0.0f;
            // The new position counts from the left margin, not from the pen, so it discards any
            // alignment shift and whatever was emitted before it.
            if (VX5PageLayoutMarkup::ReadFloat(element, L"fromleft", fromLeft))
                m_penX = texture.m_margins.left + MoveOffset(fromLeft);
        }
        // Breaks, paragraphs and unknown elements have no branch above: in the replay they are
        // merely stepped over.
        replay.Advance();
    }
    return true;
}
