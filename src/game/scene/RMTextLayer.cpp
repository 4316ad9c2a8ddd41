// RMTextLayer: reading a text layer's font and its labels.
#include "game/scene/RMTextLayer.h"

#include "game/app/RMApp.h"
#include "game/scene/RMVectorMap.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5FontManager.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>

RMTextLayer::RMTextLayer(RMVectorMap& owner, VX5ConfigNode& node) : RMMapLayer(owner, node, TextKind)
{
    std::string family = node.GetAttribute("quendral:font");
    std::transform(family.begin(), family.end(), family.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    m_font.family = &owner.GetApplication()->GetFontManager().GetFamily(family);
    m_font.sizeFactor = 1.0f;
    float height = 12.0f;
    node.GetAttributeValue("quendral:height", &height, VX5ValueKindFloat);
    m_height = 2.0f * height;
    node.GetAttributeValue("quendral:bold", &m_font.bold, VX5ValueKindBool);
    node.GetAttributeValue("quendral:italics", &m_font.italic, VX5ValueKindBool);
    node.GetAttributeValue("quendral:underline", &m_font.underline, VX5ValueKindBool);
    std::string colour;
    if (node.GetAttributeValue("quendral:colour", &colour, VX5ValueKindString) != 0)
        m_colour.SetFromText(colour);
    node.Rewind();
    while (node.NextChildNoCase("quendral:text") != 0)
    {
        VX5ConfigNode& element = *node.CurrentChild();
        auto label = std::make_unique<Label>(GetApplication());
        float pos[2] = {0.0f, 0.0f};
        if (element.FirstChild("pos") != 0 && element.ReadChildFloats(pos, 2) != 0)
        {
            label->x = pos[0];
            label->y = pos[1];
        }
        std::wstring content;
        if (element.FirstChild("content") != 0)
            element.Scan("%8", &content);
        // Character data, so that the text is shown as written and never read as mark-up.
        label->layout.SetDocument(VX5XMLTree(L"text", new VX5XMLCData(content)));
        m_labels.push_back(std::move(label));
    }
}

void RMTextLayer::Render()
{
}
