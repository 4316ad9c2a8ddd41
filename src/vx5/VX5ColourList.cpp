// VX5ColourList: parsing colour-list texts and sampling the gradient.
#include "vx5/VX5ColourList.h"

#include "vx5/types/VX5Colour.h"

#include <cmath>

namespace
{
uint8_t ChannelByte(float component)
{
    return static_cast<uint8_t>(VX5ColourChannel(component) & 255);
}

// The parse over narrow or wide text: characters outside ASCII can only be part of a colour
// text, which they then spoil (giving opaque black), so they are carried as '?'.
template <class Char> void ParseStops(VX5ColourList& list, const std::basic_string<Char>& text)
{
    // The digits are taken from the left, so "100" passes through 1 and 10. Nothing caps the
    // result at 100: 150 puts a stop at 1.5, which Sample still blends towards.
    uint8_t percent = 0;
    std::string colourText;
    bool readingColour = false;
    const auto close = [&]() {
        VX5Colour colour;
        colour.SetFromText(colourText);
        // Equal percentages divide to the same float key, so a repeated position finds the earlier
        // stop and all four of its bytes are overwritten.
        VX5ColourList::Colour& stop = list[static_cast<float>(percent) / 100.0f];
        stop.blue = ChannelByte(colour.b);
        stop.green = ChannelByte(colour.g);
        stop.red = ChannelByte(colour.r);
        stop.alpha = ChannelByte(colour.a);
    };
    for (const Char wide : text)
    {
        // A negative narrow char converts to a large unsigned value, so bytes above 127 become '?'
        // whether or not char is signed.
        const char c = static_cast<uint32_t>(wide) < 128 ? static_cast<char>(wide) : '?';
        if (readingColour)
        {
            if (c == ',')
            {
                close();
                percent = 0;
                readingColour = false;
            }
            else
                colourText += c;
        }
        else if (c == '#' || c == 'x')
        {
            colourText.assign(1, c);
            readingColour = true;
        }
        else if (c >= '0' && c <= '9')
            percent = static_cast<uint8_t>(percent * 10 + (c - '0'));
    }
    // The last stop has no comma after it to close it.
    if (readingColour)
        close();
}
} // namespace

VX5ColourList::VX5ColourList(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    SetSingle(red, green, blue, alpha);
}

void VX5ColourList::SetSingle(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    m_stops.clear();
    // The members are filled in memory order, blue first, against the red-first order of the
    // parameters.
    m_stops[0.0f] = Colour{blue, green, red, alpha};
}

void VX5ColourList::Parse(const std::string& text)
{
    m_stops.clear();
    ParseStops(*this, text);
}

void VX5ColourList::Parse(const std::wstring& text)
{
    m_stops.clear();
    ParseStops(*this, text);
}

VX5ColourList::Colour VX5ColourList::Sample(int32_t top, int32_t bottom, int32_t position) const
{
    if (m_stops.empty())
        return Colour{0, 0, 0, 0};
    if (m_stops.size() == 1)
        return m_stops.begin()->second;

    // A line without height (top = bottom) has one colour: the top's.
    float t = 0.0f;
    // Heights count upwards, so with top 20, bottom -5 and position 10 this gives 10 / 25 = 0.4.
    if (top != bottom)
        t = (static_cast<float>(top) - static_cast<float>(position)) /
            (static_cast<float>(top) - static_cast<float>(bottom));
    if (t < 0.0f)
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;

    // This is the first stop at or after t. Once both ends are ruled out, the previous stop lies
    // strictly before t, so the division below cannot be by zero, and a t exactly on a stop gives
    // f = 1 and that stop's colour.
    const auto next = m_stops.lower_bound(t);
    if (next == m_stops.begin())
        return next->second;
    if (next == m_stops.end())
        return m_stops.rbegin()->second;
    const auto previous = std::prev(next);
    const float f = (t - previous->first) / (next->first - previous->first);
    const auto mix = [f](uint8_t from, uint8_t to) {
        // Fractions are cut, not rounded: halfway from 0 to 255 is 127.
        return static_cast<uint8_t>(std::trunc(static_cast<float>(from) * (1.0f - f) + static_cast<float>(to) * f));
    };
    const Colour& a = previous->second;
    const Colour& b = next->second;
    return Colour{mix(a.blue, b.blue), mix(a.green, b.green), mix(a.red, b.red), mix(a.alpha, b.alpha)};
}
