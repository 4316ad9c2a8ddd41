// VX5FontDesc: a font request: family, size, colours and style flags.
#pragma once

#include "vx5/VX5ColourList.h"

#include <cstdint>

class VX5FontFamily;

/*
 What a text asks of a font, copied by value. The family belongs to the application's font
 manager and lives as long as it does; null means none. The pixel size is truncate(em height ×
 size factor), with the em height taken as unsigned. Underline and strikethrough choose no face:
 the page layout draws them.
*/
struct VX5FontDesc
{
    VX5FontFamily* family = nullptr;
    float sizeFactor = 1.0f;
    int32_t emHeight = 12;
    VX5ColourList colours{255, 255, 255, 255};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    VX5FontDesc() = default;
    VX5FontDesc(VX5FontFamily* family_, int32_t emHeight_, const VX5ColourList& colours_, float sizeFactor_,
                bool bold_, bool italic_, bool underline_, bool strikethrough_)
        : family(family_), sizeFactor(sizeFactor_), emHeight(emHeight_), colours(colours_), bold(bold_),
          italic(italic_), underline(underline_), strikethrough(strikethrough_)
    {
    }

    // truncate(em height (unsigned) × size factor) in double precision; 0 for a product no
    // 32-bit unsigned size holds (negative, too large or not a number).
    uint32_t GetPixelSize() const;

    bool operator==(const VX5FontDesc&) const = default;
};
