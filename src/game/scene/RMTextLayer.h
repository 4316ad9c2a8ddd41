// RMTextLayer: a vector map layer of text labels in one font.
#pragma once

#include "game/scene/RMMapLayer.h"
#include "game/scene/RMVectorMap.h"
#include "vx5/GUI/VX5PageLayoutTexture.h"
#include "vx5/VX5FontDesc.h"
#include "vx5/types/VX5Colour.h"

#include <memory>
#include <string>
#include <vector>

class VX5EntityObjectMesh;

/*
 Reads "quendral:font" (a family of the font registry, lower-cased; the registry raises "Couldn't
 find font family: <name>" for an unknown one), "quendral:height" (the layer keeps twice it),
 "quendral:bold", "quendral:italics", "quendral:underline", "quendral:colour" and one label per
 "quendral:text" child ("pos" x y, "content" its text). A label's page layout holds the text as
 character data, so that it is shown as written, never read as mark-up.

 A label covers h map units of height (h the layer's height) above its anchor and width factor x h
 to its right. CacheResources lays the labels in view out at the pixel size the zoom asks for,
 within the map's per-frame layout budget (a label counts min(1, text pixels / 65), work stops at
 5), and gives each a plane of the mesh type "maptextplane" over its rectangle; labels out of the
 band or the view lose their plane and their texture. Render draws the planes with the label
 shader, the layout's texture in the layer's colour and alpha. ReleaseResources deletes the planes
 and keeps the laid-out textures.
*/
class RMTextLayer : public RMMapLayer
{
public:
    struct Label
    {
        explicit Label(VX5App* application);
        ~Label();
        float x = 0.0f;
        float y = 0.0f;
        float widthFactor = 1.0f;
        float heightFactor = 1.0f;
        VX5PageLayoutTexture layout;
        int32_t laidOutSize = 0;
        std::unique_ptr<VX5EntityObjectMesh> plane;
    };

    static constexpr const char* PlaneType = "maptextplane";
    static constexpr float LayoutBudget = 5.0f;

    RMTextLayer(RMVectorMap& owner, VX5ConfigNode& node);
    ~RMTextLayer() override;

    void Render() override;
    bool ReleaseResources() override;
    void CacheResources(float frameTime) override;

    // The font's pixel size for text h map units high at zoom z on a back buffer H pixels high
    // with the map-text detail q: the power of two at or above (0.75 q + 0.25) x H x h/2 /
    // (2 x 0.414 x z), truncated, within 32 to 128.
    static int32_t PixelSizeFor(float textHeight, float backBufferHeight, float detail, float zoom);
    // The label's rectangle in map units: anchor x to anchor x + width factor x h, anchor y - h to
    // anchor y.
    RMVectorMap::Rect RectOf(const Label& label) const;

    const std::vector<std::unique_ptr<Label>>& GetLabels() const { return m_labels; }
    const VX5FontDesc& GetFont() const { return m_font; }
    float GetHeight() const { return m_height; }
    const VX5Colour& GetColour() const { return m_colour; }

private:
    // Lays the label out at the font's pixel size when it was laid out at another; adds its share
    // to the map's budget.
    void LayOut(Label& label, float& budget);
    // A new plane of the plane type over the label's rectangle, ready for the label shader; null
    // when the type is missing.
    std::unique_ptr<VX5EntityObjectMesh> MakePlane() const;
    // Scales the unit plane's first axis by h and its third by width factor x h, and moves it to
    // the label's rectangle.
    void PlacePlane(Label& label) const;
    // Drops the label's plane and its laid-out texture.
    static void Forget(Label& label);
    // The label's own texture, offset, alpha and colour parameters.
    void SetPlaneParams(Label& label, float alpha) const;
    float GetBackBufferHeight() const;

    std::vector<std::unique_ptr<Label>> m_labels;
    VX5FontDesc m_font;
    float m_height = 24.0f;
    VX5Colour m_colour{0.0f, 0.0f, 0.0f, 1.0f};
};
