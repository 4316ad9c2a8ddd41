// VX5ColourList: the vertical colour stops of a text style.
#pragma once

#include <cstdint>
#include <map>
#include <string>

/*
 The colours of a text style as stops of a vertical gradient over a line: positions from 0.0 (the
 top of the line's ascent) to 1.0 (the bottom of its descent), each with a colour of four bytes.
 Written in texts as comma-separated stops, each a percentage followed by a colour text
 ("0#ff0000,100#0000ff"). A plain value: copies hold their own stops.
*/
class VX5ColourList
{
public:
    // Four bytes in the order of the 32-bit ARGB layout in memory: blue, green, red, alpha.
    struct Colour
    {
        uint8_t blue = 0;
        uint8_t green = 0;
        uint8_t red = 0;
        uint8_t alpha = 255;

        bool operator==(const Colour&) const = default;
    };
    using Stops = std::map<float, Colour>;

    // No stops.
    VX5ColourList() = default;
    // One stop at 0.0 holding that colour.
    VX5ColourList(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);

    // Empties the list, then sets the stop at 0.0 to that colour.
    void SetSingle(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);

    // Replaces the stops by those of a colour-list text: digits before a colour give its
    // percentage (other characters there are skipped), "#" or "x" starts the colour, "," ends it.
    // A percentage without a colour is dropped; a colour text that is not one gives opaque black;
    // a later stop at a position replaces an earlier one. Never fails.
    void Parse(const std::string& text);
    void Parse(const std::wstring& text);

    // The colour at exactly that position, made opaque black when missing.
    Colour& operator[](float position) { return m_stops[position]; }

    // The colour at a vertical position of a line (pixels above the baseline) whose ascent ends
    // at top and whose descent ends at bottom: linear between the stops around it, the first or
    // last stop beyond them. An empty list gives (0, 0, 0, 0); a single stop its colour.
    Colour Sample(int32_t top, int32_t bottom, int32_t position) const;

    const Stops& GetStops() const { return m_stops; }
    bool IsEmpty() const { return m_stops.empty(); }
    bool operator==(const VX5ColourList&) const = default;

private:
    Stops m_stops;
};
