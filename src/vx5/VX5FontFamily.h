// VX5FontFamily: a named font family with its four styles.
#pragma once

#include "vx5/VX5FontVariant.h"

#include <array>
#include <cstdint>
#include <string>

/*
 A font family of the registry: its lower-cased name and one variant per style, in the fixed
 order regular, bold, italic, bold italic. Families live in the font manager until it is
 destroyed; font descriptions point at them.
*/
class VX5FontFamily
{
public:
    enum Style : uint32_t
    {
        Regular,
        Bold,
        Italic,
        BoldItalic,
        StyleCount,
    };

    explicit VX5FontFamily(const std::string& name) : m_name(name) {}
    VX5FontFamily(const VX5FontFamily&) = delete;
    VX5FontFamily& operator=(const VX5FontFamily&) = delete;

    const std::string& GetName() const { return m_name; }
    VX5FontVariant& GetVariant(Style style) { return m_variants[style]; }
    const VX5FontVariant& GetVariant(Style style) const { return m_variants[style]; }
    // Bold and italic: bold italic; bold alone: bold; italic alone: italic; neither: regular.
    static Style StyleOf(bool bold, bool italic);
    // "regular", "bold", "italic", "bolditalic".
    static const char* StyleName(Style style);

private:
    std::string m_name;
    std::array<VX5FontVariant, StyleCount> m_variants;
};
