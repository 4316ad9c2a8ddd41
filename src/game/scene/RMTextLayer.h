// RMTextLayer: a vector map layer of text labels in one font.
#pragma once

#include "game/scene/RMMapLayer.h"
#include "vx5/GUI/VX5PageLayoutTexture.h"
#include "vx5/VX5FontDesc.h"
#include "vx5/types/VX5Colour.h"

#include <memory>
#include <string>
#include <vector>

/*
 Reads "quendral:font" (a family of the font registry, lower-cased; the registry raises "Couldn't
 find font family: <name>" for an unknown one), "quendral:height" (the layer keeps twice it),
 "quendral:bold", "quendral:italics", "quendral:underline", "quendral:colour" and one label per
 "quendral:text" child ("pos" x y, "content" its text). A label's page layout holds the text as
 character data, so that it is shown as written, never read as mark-up. The labels are kept for
 drawing; Render draws none of them.
*/
class RMTextLayer : public RMMapLayer
{
public:
    struct Label
    {
        explicit Label(VX5App* application) : layout(application) {}
        float x = 0.0f;
        float y = 0.0f;
        float widthFactor = 1.0f;
        float heightFactor = 1.0f;
        VX5PageLayoutTexture layout;
        int32_t laidOutSize = 0;
    };

    RMTextLayer(RMVectorMap& owner, VX5ConfigNode& node);

    void Render() override;

    const std::vector<std::unique_ptr<Label>>& GetLabels() const { return m_labels; }
    const VX5FontDesc& GetFont() const { return m_font; }
    float GetHeight() const { return m_height; }
    const VX5Colour& GetColour() const { return m_colour; }

private:
    std::vector<std::unique_ptr<Label>> m_labels;
    VX5FontDesc m_font;
    float m_height = 24.0f;
    VX5Colour m_colour{0.0f, 0.0f, 0.0f, 1.0f};
};
