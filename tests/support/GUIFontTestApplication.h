// GUIFontTestApplication: a headless GUI test application whose font registry names the family "sans".
#pragma once

#include "support/FontTestSupport.h"
#include "support/GUITestApplication.h"

#include <cstdint>
#include <string>

// The screen of the given size; the font folder's registry holds "sans" (regular and bold
// DejaVu Sans) and is mounted as the application's entity files.
class GUIFontTestApplication : public GUITestApplication
{
public:
    GUIFontTestApplication(const FontTestFolder& fonts, int32_t width, int32_t height, bool vertexPools = true);
};

// A font definition of the family "sans", for the "font" keys of definitions.
inline const std::string SansFont = "<font><family>sans</family></font>";
