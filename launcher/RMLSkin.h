// RMLSkin: the pictures and fonts that all the launcher's controls share.
#pragma once

#include "RMLImage.h"
#include "platform/PlatformFont.h"

#include <array>
#include <memory>
#include <string>

class PlatformMessageBox;

/*
 Loaded once by the window and kept while its controls live: eight check-box pictures (indexed
 checked-normal, unchecked-normal, checked-disabled, unchecked-disabled, checked-hover,
 unchecked-hover, checked-focus, unchecked-focus), three rows of five drop-down parts (left end,
 middle, right end with the arrow), three rows of five slider track parts and five slider thumbs
 (each row indexed by the visual state 0 normal, 1 hover, 2 focus, 3 hover and focus, 4 disabled),
 and the fonts: the labels' of height 20 and the drop-downs' of height 18, from the font file the
 game ships ("Resources/launcher/DejaVuSans.ttf").
*/
class RMLSkin
{
public:
    static constexpr const char* FontFile = "Resources/launcher/DejaVuSans.ttf";
    static constexpr uint32_t LabelFontHeight = 20;
    static constexpr uint32_t DropDownFontHeight = 18;

    // Loads every picture premultiplied, and the fonts.
    void Load(PlatformMessageBox& boxes, const std::string& folder = RMLImage::Folder,
              const std::string& fontFile = FontFile);

    std::array<RMLImage, 8> checkBox;
    std::array<std::array<RMLImage, 5>, 3> dropDownParts;
    std::array<std::array<RMLImage, 5>, 3> sliderParts;
    std::array<RMLImage, 5> sliderThumbs;
    std::unique_ptr<PlatformFont> labelFont;
    std::unique_ptr<PlatformFont> dropDownFont;
};
