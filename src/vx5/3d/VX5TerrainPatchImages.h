// VX5TerrainPatchImages: the pictures the map tools make of a patch type's samples: one layer image per slot in
// use, and the height-band and height-alpha images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class VX5EntityTerrainPatchType;

// A picture in A8R8G8B8: four bytes a pixel in memory order blue, green, red, alpha, rows of width pixels.
struct VX5TerrainImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;

    uint8_t Alpha(uint32_t x, uint32_t y) const { return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    uint8_t Red(uint32_t x, uint32_t y) const { return pixels[(static_cast<size_t>(y) * width + x) * 4 + 2]; }
};

/*
 The images are for the editing tools; the game never draws them.
 - Layer images: LayerImageSide x LayerImageSide pixels for each slot of the type's layer set, kept in the type's
   layer images. A pixel stands for the nearest grid point. Its alpha is the slot's mask (255 where the splat
   map names the slot) blurred by a binomial kernel of the given width across rows and then columns, the edges
   held; its red channel marks land (255 where the height sample is above 0). Images of slots no longer in the
   set are dropped; a type without a splat map keeps none.
 - The height-band and height-alpha images have a pixel per cell, (W - 1) x (H - 1), whose height is the mean
   of the cell's four corner samples. Band: white, alpha 255 where minimum <= height <= maximum, else 0.
   Alpha: white, alpha 0 below 100, (height - 100) x 255 / 1400 up to 1500, 255 above.
 Both raise VX5Exception for a type without heights.
*/
class VX5TerrainPatchImages
{
public:
    static constexpr uint32_t LayerImageSide = 64;
    // The width of the blur kernel the map tools use.
    static constexpr uint32_t DefaultBlurWidth = 4;

    static void BuildLayerImages(VX5EntityTerrainPatchType& type, uint32_t blurWidth = DefaultBlurWidth);
    static VX5TerrainImage MakeHeightBandImage(const VX5EntityTerrainPatchType& type, float minimum, float maximum);
    static VX5TerrainImage MakeHeightAlphaImage(const VX5EntityTerrainPatchType& type);
};
