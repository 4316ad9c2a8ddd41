// VX5FontFamily: choosing a style by its flags and naming it.
#include "vx5/VX5FontFamily.h"

VX5FontFamily::Style VX5FontFamily::StyleOf(bool bold, bool italic)
{
    if (bold)
        return italic ? BoldItalic : Bold;
    return italic ? Italic : Regular;
}

const char* VX5FontFamily::StyleName(Style style)
{
    static const char* const Names[StyleCount] = {"regular", "bold", "italic", "bolditalic"};
    return style < StyleCount ? Names[style] : "";
}
