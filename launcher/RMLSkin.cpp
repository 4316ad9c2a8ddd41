// RMLSkin: the shared pictures by their ids.
#include "RMLSkin.h"

namespace
{
template <size_t Count>
void LoadRow(std::array<RMLImage, Count>& row, const std::array<uint32_t, Count>& ids,
             PlatformMessageBox& boxes, const std::string& folder)
{
    for (size_t i = 0; i < Count; ++i)
        row[i].Load(ids[i], true, boxes, folder);
}
} // namespace

void RMLSkin::Load(PlatformMessageBox& boxes, const std::string& folder, const std::string& fontFile)
{
    LoadRow(checkBox, {1002, 1001, 1006, 1005, 1004, 1003, 1008, 1007}, boxes, folder);
    LoadRow(dropDownParts[0], {1009, 1009, 1010, 1010, 1011}, boxes, folder);
    LoadRow(dropDownParts[1], {1012, 1012, 1013, 1013, 1014}, boxes, folder);
    LoadRow(dropDownParts[2], {1015, 1016, 1017, 1018, 1019}, boxes, folder);
    LoadRow(sliderParts[0], {1020, 1020, 1021, 1021, 1022}, boxes, folder);
    LoadRow(sliderParts[1], {1023, 1023, 1024, 1024, 1025}, boxes, folder);
    LoadRow(sliderParts[2], {1026, 1026, 1027, 1027, 1028}, boxes, folder);
    LoadRow(sliderThumbs, {1029, 1030, 1029, 1030, 1031}, boxes, folder);
    labelFont = std::make_unique<PlatformFont>(fontFile, LabelFontHeight);
    dropDownFont = std::make_unique<PlatformFont>(fontFile, DropDownFontHeight);
}
