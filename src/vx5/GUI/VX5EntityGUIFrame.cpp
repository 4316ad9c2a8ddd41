// VX5EntityGUIFrame: the nine-cell layout and when it is rebuilt.
#include "vx5/GUI/VX5EntityGUIFrame.h"

#include "vx5/VX5App.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5Expression.h"

#include <algorithm>

namespace
{
// Turns the type's border lines and the current window size into nine cells of sprites over one
// texture. Initialize builds them once; afterwards Think rebuilds when the frame or its transform
// is dirty, before the sprite group thinks. Rebuild evaluates the expressions, works out cell
// places, sizes and tile sizes, and passes each cell to AddCell, which adds one stretched sprite
// or a run of tiles. This colour leaves stretched cells untinted.
constexpr std::array<float, 4> White = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

VX5EntityGUIFrame::VX5EntityGUIFrame(VX5EntityGUIFrameType* type) : VX5EntityGUISpriteGroup(type), m_frameType(type)
{
}

void VX5EntityGUIFrame::SetOutside(bool outside)
{
    m_outside = outside;
    // Only marks the frame; the cells keep their old layout until the next Think or a direct
    // Rebuild.
    MarkDirty();
}

uint32_t VX5EntityGUIFrame::Initialize()
{
    const uint32_t result = VX5EntityGUISpriteGroup::Initialize();
    // The layout is resolved by the window's Initialize, so the cells are laid out after it.
    Rebuild();
    return result;
}

void VX5EntityGUIFrame::Think(float frameTime)
{
    if (IsDirty() || IsTransformDirty())
    {
        Rebuild();
        UpdateTransform(false);
    }
    VX5EntityGUISpriteGroup::Think(frameTime);
}

bool VX5EntityGUIFrame::Draw()
{
    VX5EntityGUISpriteGroup::Draw();
    return true;
}

void VX5EntityGUIFrame::AddCell(VX5EntityGUIFrameType::DrawMethod method, const VX5Vector& position, float width,
                                float height, float tileWidth, float tileHeight, const VX5Vector& textureOrigin,
                                float textureWidth, float textureHeight)
{
    // Every method but Stretch is tiled in both directions here, so Rebuild must already have
    // turned TileX and TileY into Tile with adjusted tile sizes.
    if (method == VX5EntityGUIFrameType::DrawMethod::Stretch)
        AddSprite(position, width, height, textureOrigin, textureWidth, textureHeight, 0.0f, White);
    else
        AddTiledSprites(position, width, height, tileWidth, tileHeight, textureOrigin, textureWidth, textureHeight);
}

void VX5EntityGUIFrame::Rebuild()
{
    using Method = VX5EntityGUIFrameType::DrawMethod;
    float width = GetSize().x;
    float height = GetSize().y;
    // The cells below are added, not replaced, so the former ones have to go first.
    Clear();
    const auto value = [this](const VX5ExpressionNode* expression) {
        return expression != nullptr ? expression->Evaluate(this, nullptr) : 0.0f;
    };
    // Without a scale expression this is 0, so all borders shrink to nothing and the centre alone
    // fills the window.
    const float s = value(m_frameType->GetScale());
    std::array<float, 4> x{};
    std::array<float, 4> y{};
    for (size_t k = 0; k < 4; ++k)
    {
        x[k] = value(m_frameType->GetXValues()[k].get());
        y[k] = value(m_frameType->GetYValues()[k].get());
    }
    // Lower-case lengths are in texture space, upper-case ones in window units. With x values 0,
    // 16, 48, 64 and scale 2, the texture widths are 16, 32, 16 and the window widths L, C, R are
    // 32, 64, 32.
    const float wl = x[1] - x[0], wc = x[2] - x[1], wr = x[3] - x[2];
    const float ht = y[1] - y[0], hc = y[2] - y[1], hb = y[3] - y[2];
    const float L = wl * s, C = wc * s, R = wr * s;
    const float T = ht * s, M = hc * s, B = hb * s;
    float cw = 0.0f;
    float ch = 0.0f;
    std::array<float, 3> columns{};
    std::array<float, 3> rows{};
    if (!m_outside)
    {
        // With those borders, a window 200 wide gets a centre of 136 and columns at 0, 32 and 168.
        // One 50 wide is laid out as 64 with a centre of 0, which keeps the centre from going
        // negative; only the local width changes, not the window's.
        width = std::max(width, L + R);
        height = std::max(height, T + B);
        cw = width - L - R;
        ch = height - T - B;
        columns = {0.0f, L, width - R};
        rows = {0.0f, T, height - B};
    }
    else
    {
        // The same 200 wide window now keeps a centre of 200, with columns at -32, 0 and 200, so
        // the frame spans 264 in all.
        cw = width;
        ch = height;
        columns = {-L, 0.0f, width};
        rows = {-T, 0.0f, height};
    }
    const std::array<float, 3> widths = {L, cw, R};
    const std::array<float, 3> heights = {T, ch, B};
    const std::array<float, 3> tileWidths = {L, C, R};
    const std::array<float, 3> tileHeights = {T, M, B};
    const std::array<float, 3> textureWidths = {wl, wc, wr};
    const std::array<float, 3> textureHeights = {ht, hc, hb};
    // The cells row by row, left to right; the corners (no edge) always stretch.
    constexpr int Corner = -1;
    // Maps a cell's row and column to the index of its draw method; corners have none, and -1 must
    // not reach GetDrawMethod.
    static constexpr std::array<std::array<int, 3>, 3> EdgeOf = {{{Corner, VX5EntityGUIFrameType::Top, Corner},
                                                                  {VX5EntityGUIFrameType::Left, VX5EntityGUIFrameType::Centre,
                                                                   VX5EntityGUIFrameType::Right},
                                                                  {Corner, VX5EntityGUIFrameType::Bottom, Corner}}};
    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 3; ++column)
        {
            const int edge = EdgeOf[row][column];
            Method chosen = edge == Corner ? Method::Stretch
                                           : m_frameType->GetDrawMethod(static_cast<VX5EntityGUIFrameType::Edge>(edge));
            float tileWidth = tileWidths[column];
            float tileHeight = tileHeights[row];
            if (chosen == Method::TileX || chosen == Method::TileY)
            {
                // Tiling in one direction only: the centre tiles across its full height or down
                // its full width; an edge adds nothing.
                if (edge != VX5EntityGUIFrameType::Centre)
                    continue;
                (chosen == Method::TileX ? tileHeight : tileWidth) =
                    chosen == Method::TileX ? heights[row] : widths[column];
                chosen = Method::Tile;
            }
            // Place and size are in window units, while the texture origin and lengths stay
            // unscaled.
            AddCell(chosen, VX5Vector(columns[column], rows[row]), widths[column], heights[row], tileWidth,
                    tileHeight, VX5Vector(x[column], y[row]), textureWidths[column], textureHeights[row]);
        }

    VX5ResourceManager* const resources = GetApplication() != nullptr ? GetApplication()->GetResourceManager() : nullptr;
    const std::string& name = m_frameType->GetTextureName();
    // The parameter takes over the use that GetTexture hands out and lets its former texture go,
    // so repeated rebuilds do not pile up uses. Without a resource manager or a name it is left
    // with no texture.
    SetTextureParam("TexClr", resources != nullptr && !name.empty() ? resources->GetTexture(name, 0) : nullptr);
    Cache();
}
