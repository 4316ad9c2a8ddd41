// RMTextLayer: reading a text layer's font and labels, laying the labels out and drawing their planes.
#include "game/scene/RMTextLayer.h"

#include "game/app/RMApp.h"
#include "game/app/RMSettings.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FontManager.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
// The tangent of half the camera's 45-degree field of view: H / (2 x 0.414 x z) pixels a map unit.
constexpr float HalfFieldTangent = 0.414f;
// Both limits are powers of two, so clamping in PixelSizeFor still yields a power of two.
constexpr int32_t SmallestPixelSize = 32;
constexpr int32_t LargestPixelSize = 128;
// Text pixels that count as one label's worth of the layout budget.
constexpr float PixelsPerBudgetUnit = 65.0f;

// The vector parameter of that name in the list, made when missing.
void SetVector(VX5ShaderParamList& params, const char* name, const std::array<float, 4>& value)
{
    // The cast gives null when the name is held by a parameter of another kind, and the value is
    // then not written.
    if (auto* param = dynamic_cast<VX5ShaderVectorParam*>(
            VX5ShaderManager::RegisterParam(name, VX5ShaderParamType::Vector, params)))
        param->AccessValue() = value;
}

void SetTexture(VX5ShaderParamList& params, VX5TextureResource* texture)
{
    // Sets the texture only when it differs from the one held. A null texture detaches the present
    // one, which LayOut relies on.
    if (auto* param = dynamic_cast<VX5ShaderTextureParam*>(
            VX5ShaderManager::RegisterParam("TexClr", VX5ShaderParamType::Texture, params));
        param != nullptr && param->GetTexture() != texture)
        param->SetTexture(texture);
}
} // namespace

RMTextLayer::Label::Label(VX5App* application) : layout(application)
{
}

// Defined here, where the mesh class is complete; the header only declares it, and the unique
// pointer to the plane needs the full type to delete it.
RMTextLayer::Label::~Label() = default;

RMTextLayer::RMTextLayer(RMVectorMap& owner, VX5ConfigNode& node) : RMMapLayer(owner, node, TextKind)
{
    std::string family = node.GetAttribute("quendral:font");
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(family.begin(), family.end(), family.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    m_font.family = &owner.GetApplication()->GetFontManager().GetFamily(family);
    m_font.sizeFactor = 1.0f;
    float height = 12.0f;
    node.GetAttributeValue("quendral:height", &height, VX5ValueKindFloat);
    // Twice the attribute: the default 12 makes the layer 24 map units high. PixelSizeFor halves
    // it again.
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
        // Unlike a sprite without its rectangle, a label without a position is kept, at 0, 0.
        if (element.FirstChild("pos") != 0 && element.ReadChildFloats(pos, 2) != 0)
        {
            label->x = pos[0];
            label->y = pos[1];
        }
        // Stays empty when the child is missing; the label is still made, with an empty document.
        std::wstring content;
        if (element.FirstChild("content") != 0)
            element.Scan("%8", &content);
        // Character data, so that the text is shown as written and never read as mark-up.
        label->layout.SetDocument(VX5XMLTree(L"text", new VX5XMLCData(content)));
        m_labels.push_back(std::move(label));
    }
}

RMTextLayer::~RMTextLayer() = default;

// With height 24, 1080 back buffer lines and full detail, zoom 400 gives about 39.1, cut to 39 and
// raised to 64. Zoom 1000 gives about 15.7, which becomes 16 and is clamped to 32. The coarse
// steps mean that small zoom changes seldom force a new layout.
int32_t RMTextLayer::PixelSizeFor(float textHeight, float backBufferHeight, float detail, float zoom)
{
    const float exact =
        (detail * 0.75f + 0.25f) * backBufferHeight * (textHeight * 0.5f) / (2.0f * HalfFieldTangent * zoom);
    // A zoom of 0 or a size past any texture asks for the largest.
    if (!(exact < static_cast<float>(LargestPixelSize)))
        return LargestPixelSize;
    // A negative result becomes 0 before the cast, since converting a negative float to unsigned
    // is undefined. The value is below 128 here, so rounding up cannot pass 128.
    const auto truncated = static_cast<uint32_t>(std::max(0.0f, exact));
    const auto size = static_cast<int32_t>(std::bit_ceil(std::max(truncated, 1u)));
    return std::clamp(size, SmallestPixelSize, LargestPixelSize);
}

RMVectorMap::Rect RMTextLayer::RectOf(const Label& label) const
{
    // The width factor is 1 until the first layout, so a new label is tested against the view as a
    // square. At anchor 100, 50 with height 24 and factor 3 the rectangle is 100, 26, 172, 50.
    return {label.x, label.y - m_height, label.x + label.widthFactor * m_height, label.y};
}

float RMTextLayer::GetBackBufferHeight() const
{
    const VX5Display* display = GetApplication() != nullptr ? GetApplication()->GetDisplay() : nullptr;
    // Without a display the height of 0 leads PixelSizeFor to its smallest size at any zoom above
    // 0.
    return display != nullptr ? static_cast<float>(display->GetPresentParams().backBufferHeight) : 0.0f;
}

void RMTextLayer::CacheResources(float frameTime)
{
    // The band is widened by a quarter at both ends: view distances 200 to 400 keep labels from
    // zoom 150 to 500.
    const float zoom = GetOwner().GetCameraZoom();
    // Inclusive at both ends, unlike the drawing band: a label at the band's very end keeps its plane.
    const bool inBand = GetMinViewDistance() * 0.75f <= zoom && zoom <= GetMaxViewDistance() * 1.25f;
    // One size serves the whole layer and is set before the loop, because LayOut compares each
    // label's last size with it.
    m_font.emHeight =
        PixelSizeFor(m_height, GetBackBufferHeight(), GetApplication()->GetSettings().textureDetail, zoom);
    // A reference to the map's own counter, so what this layer spends is added there and not to a
    // copy.
    float& budget = GetOwner().TextLayoutBudget();
    for (const std::unique_ptr<Label>& label : m_labels)
    {
        if (!inBand || !RMVectorMap::Overlaps(RectOf(*label), GetOwner().GetVisibleRect()))
        {
            Forget(*label);
            continue;
        }
        // Continues rather than breaks, so that later labels out of view are still forgotten. A
        // label passed over keeps the plane and texture it had, perhaps at an older size, and
        // Render still draws it. The test precedes the work, so a budget at 4.9 can end at 5.9.
        if (!(budget < LayoutBudget))
            continue;
        // Must come before PlacePlane, which scales the plane by the width factor measured here.
        LayOut(*label, budget);
        // The plane can be missing although the layout is current, as after ReleaseResources; it
        // is then made anew without spending budget. A failed attempt is repeated on the next
        // call.
        if (!label->plane)
            label->plane = MakePlane();
        PlacePlane(*label);
        label->layout.Update(frameTime);
    }
}

void RMTextLayer::LayOut(Label& label, float& budget)
{
    // The pixel size is the only part of the font that changes after construction, so an equal
    // size means the layout is still good and costs no budget.
    if (label.laidOutSize == m_font.emHeight)
        return;
    // The plane lets go of the old texture before the layout changes; SetPlaneParams attaches the
    // current one at the next draw.
    if (label.plane)
        SetTexture(label.plane->GetParams(), nullptr);
    // The font and the margins, half the pixel size on each side, have to be set before the text
    // is measured.
    label.layout.SetFont(m_font);
    const int32_t margin = m_font.emHeight / 2;
    label.layout.SetMargins(VX5IntRect(margin, margin, margin, margin));
    const VX5Point text = label.layout.Measure(false);
    // Text of no height keeps the former factor, which avoids a division by zero. A measure of 300
    // by 100 gives 3.
    if (text.y > 0)
        label.widthFactor = static_cast<float>(text.x) / static_cast<float>(text.y);
    label.layout.SetSize(text);
    // Text 26 pixels high costs 0.4, and from 65 pixels on a label costs 1, so five such labels
    // use up the budget.
    budget += std::min(1.0f, static_cast<float>(text.y) / PixelsPerBudgetUnit);
    label.laidOutSize = m_font.emHeight;
}

std::unique_ptr<VX5EntityObjectMesh> RMTextLayer::MakePlane() const
{
    VX5EntityManager* entities = GetApplication()->GetEntityManager();
    VX5EntityBaseType* type =
        entities != nullptr ? entities->FindType({"objectmesh", PlaneType}, VX5EntityMeshType::ClassId) : nullptr;
    // Null both when the type was not found and when it is of another class. The label then goes
    // without a plane and Render skips it.
    auto* meshType = dynamic_cast<VX5EntityObjectMeshType*>(type);
    if (meshType == nullptr)
        return nullptr;
    // Held by its base class until the cast has succeeded, so that an object of the wrong class is
    // deleted on the early return.
    std::unique_ptr<VX5EntityBase> made(entities->CreateFromType(meshType));
    auto* plane = dynamic_cast<VX5EntityObjectMesh*>(made.get());
    if (plane == nullptr)
        return nullptr;
    made.release();
    // A missing shader does not stop the plane from being made; only this preparation is skipped.
    if (VX5Shader* shader = GetOwner().GetShader(RMVectorMap::LabelShader))
        meshType->CacheShaderResources(false, shader);
    return std::unique_ptr<VX5EntityObjectMesh>(plane);
}

// Scales first and moves second, so the offset is not scaled. For height 24, factor 3 and anchor
// 100, 50 the scales are 24 and 72 and the move is 26, 0, 100, which covers the same area as
// RectOf.
void RMTextLayer::PlacePlane(Label& label) const
{
    if (!label.plane)
        return;
    // The plane's first axis is the map's y, its third the map's x.
    label.plane->SetWorldMatrix(
        VX5Matrix::Multiply(VX5Matrix::Scaling(m_height, 1.0f, label.widthFactor * m_height),
                            VX5Matrix::Translation(label.y - m_height, 0.0f, label.x)));
}

void RMTextLayer::Forget(Label& label)
{
    label.plane.reset();
    label.layout.SetSize(VX5Point(0, 0));
    // No pixel size is below 32, so 0 never matches and the label is laid out again on its return.
    // The width factor is kept, so RectOf goes on using the measured width.
    label.laidOutSize = 0;
}

bool RMTextLayer::ReleaseResources()
{
    // The laid-out size is left alone, so the next CacheResources only has to make planes.
    for (const std::unique_ptr<Label>& label : m_labels)
        label->plane.reset();
    return true;
}

void RMTextLayer::SetPlaneParams(Label& label, float alpha) const
{
    VX5ShaderParamList& params = label.plane->GetParams();
    // The two sizes differ when the texture is larger than the text. Text of 200 by 50 in a
    // texture of 256 by 64 gives offsets of about 0.783 and 0.789, the half pixel included.
    const VX5Point& text = label.layout.GetSize();
    const VX5Point& texture = label.layout.GetTextureSize();
    SetTexture(params, label.layout.GetTexture().GetResource());
    // Only the text's part of the texture is drawn over the plane.
    SetVector(params, "TextureOffset",
              {texture.x > 0 ? (static_cast<float>(text.x) + 0.5f) / static_cast<float>(texture.x) : 0.0f,
               texture.y > 0 ? (static_cast<float>(text.y) + 0.5f) / static_cast<float>(texture.y) : 0.0f, 0.0f,
               0.0f});
    SetVector(params, "Alpha", {alpha, alpha, alpha, alpha});
    SetVector(params, "LineColour", {m_colour.r, m_colour.g, m_colour.b, m_colour.a});
}

void RMTextLayer::Render()
{
    const float alpha = GetAlpha();
    VX5Shader* shader = GetOwner().GetShader(RMVectorMap::LabelShader);
    VX5ShaderManager* shaders = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (!(alpha > 0.0f) || shader == nullptr || shaders == nullptr)
        return;
    // These textures are the same for all labels and are set once; what differs by label goes into
    // the plane's own parameters in SetPlaneParams.
    shaders->SetTextureParam(VX5ShaderParamTexClr2, GetOwner().GetBackgroundTexture());
    shaders->SetTextureParam(VX5ShaderParamTexClr3, GetOwner().GetFogOverlay());
    shaders->SetTextureParam(VX5ShaderParamTexClr4, GetOwner().GetSpriteSheet());
    GetOwner().SetBackgroundOffsetParam();
    for (const std::unique_ptr<Label>& label : m_labels)
    {
        // A label in view may still lack its plane, when the budget ran out before its first
        // layout or MakePlane found no type.
        if (!label->plane || !RMVectorMap::Overlaps(RectOf(*label), GetOwner().GetVisibleRect()))
            continue;
        SetPlaneParams(*label, alpha);
        label->plane->Draw(shader, -1);
    }
}
