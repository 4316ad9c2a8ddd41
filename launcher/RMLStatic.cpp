// RMLStatic: its text and its click.
#include "RMLStatic.h"

#include "RMLSkin.h"

#include "platform/PlatformFont.h"

#include <algorithm>

// Lays a label's text out on each draw: BreakLines cuts it for the rectangle's width and Draw
// places the lines, with nothing cached between draws.
RMLStatic::RMLStatic(int32_t id, const std::string& text, const RMLRect& rect, Alignment alignment)
    : RMLControl(id, rect), m_text(text), m_alignment(alignment)
{
}

RMLStatic::RMLStatic(int32_t id, const std::string& text, int32_t x, int32_t y, const RMLSkin& skin)
    : RMLControl(id, RMLRect{x, y, 0, 0}), m_text(text), m_alignment(Alignment::Left)
{
    // Without a label font the rectangle keeps its zero size. SetText changes the text only, so a
    // longer text later breaks at this width.
    if (skin.labelFont != nullptr)
        m_rect = RMLRect{x, y, skin.labelFont->MeasureWidth(text), skin.labelFont->GetLineHeight()};
}

std::vector<std::string> RMLStatic::BreakLines(const std::string& text, const PlatformFont& font, int32_t width)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The test is <= so that an empty text, or the part after a final line feed, still gives one
    // empty line.
    while (start <= text.size())
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        size_t at = 0;
        while (at < paragraph.size())
        {
            const size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string word = paragraph.substr(at, space - at);
            const std::string longer = line.empty() ? word : line + " " + word;
            // At 10 pixels a character and a width of 50, "aa bb cc" gives "aa bb" (exactly 50
            // still fits) and "cc". The empty-line test keeps an overlong word from pushing an
            // empty line before itself.
            if (!line.empty() && font.MeasureWidth(longer) > width)
            {
                lines.push_back(line);
                line = word;
            }
            else
            {
                line = longer;
            }
            at = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void RMLStatic::Draw(PlatformImage& target, const RMLSkin& skin) const
{
    if (skin.labelFont == nullptr)
        return;
    const PlatformFont& font = *skin.labelFont;
    const std::vector<std::string> lines = BreakLines(m_text, font, m_rect.width);
    const int32_t lineHeight = font.GetLineHeight();
    const int32_t bottom = m_rect.y + m_rect.height + TextOverhang;
    // Lines that fit are centred; more start at the top and run on below.
    int32_t y = m_rect.y + std::max(0, (m_rect.height - lineHeight * static_cast<int32_t>(lines.size())) / 2);
    for (const std::string& line : lines)
    {
        // With y 100, height 20 and lines of 16, bottom is 160: lines at 100, 116 and 132 are
        // drawn, and a fourth at 148 would end at 164 and is cut.
        if (y + lineHeight > bottom)
            break;
        const int32_t x =
            m_alignment == Alignment::Centred ? m_rect.x + (m_rect.width - font.MeasureWidth(line)) / 2 : m_rect.x;
        font.Draw(target, x, y, line, m_colour);
        y += lineHeight;
    }
}

void RMLStatic::OnMouseUp(int32_t x, int32_t y)
{
    if (m_notifying && m_rect.Contains(x, y))
        Notify(RMLNotification::Clicked);
}
