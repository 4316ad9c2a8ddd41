// VX5EntityTerrainPatch: building the mesh from the triangle trees (the editing tools' path).
#include "vx5/3d/VX5EntityTerrainPatch.h"

#include "vx5/3d/VX5EntityTerrainPatchType.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The most distinct slots the layers combine.
constexpr size_t MaxLayerSlots = 8;

VX5EntityTerrainPatch::Side Opposite(VX5EntityTerrainPatch::Side side)
{
    // Sides are numbered round the square, so two steps on is the facing one: Left 0 gives Right
    // 2, and Up 3 wraps to Down 1.
    return static_cast<VX5EntityTerrainPatch::Side>((side + 2) % 4);
}

// The mask bit of slot number n.
uint32_t SlotBit(uint32_t slot)
{
    // Slot 3 gives bit 4, value 16. Bit 0 is never produced, and slots from 31 up have no bit, so
    // they put no demand on a layer; shifting by 32 or more would be undefined.
    return slot < 31 ? 1u << (slot + 1) : 0u;
}

// Whether a triangle's hypotenuse spans more than one sample.
bool CanSplit(int32_t lx, int32_t ly, int32_t rx, int32_t ry)
{
    // With ends only one sample apart, the halved coordinates fall on an existing grid point and
    // no new point would arise: (1, 0) and (0, 1) give (0, 0).
    return std::abs(lx - rx) >= 2 || std::abs(ly - ry) >= 2;
}
} // namespace

void VX5EntityTerrainPatch::FreeTrees()
{
    m_baseLeft.FreeChildren();
    m_baseRight.FreeChildren();
}

// The left root's apex is (0, 0), so its short sides lie on the left and lower borders, and across
// them it meets the neighbours' right roots. The right root faces the other two borders in the
// same way. The neighbours' own links are not touched; JoinTrees sets those.
void VX5EntityTerrainPatch::LinkRoots()
{
    m_baseLeft.baseNeighbour = &m_baseRight;
    m_baseRight.baseNeighbour = &m_baseLeft;
    m_baseLeft.leftNeighbour = m_neighbours[Left] != nullptr ? &m_neighbours[Left]->m_baseRight : nullptr;
    m_baseLeft.rightNeighbour = m_neighbours[Down] != nullptr ? &m_neighbours[Down]->m_baseRight : nullptr;
    m_baseRight.leftNeighbour = m_neighbours[Right] != nullptr ? &m_neighbours[Right]->m_baseLeft : nullptr;
    m_baseRight.rightNeighbour = m_neighbours[Up] != nullptr ? &m_neighbours[Up]->m_baseLeft : nullptr;
}

void VX5EntityTerrainPatch::ResetTrees(bool unlinkNeighbours)
{
    m_visible = false;
    if (unlinkNeighbours)
    {
        // Only the root facing this patch is cleaned: the right one of the left and lower
        // neighbours, the left one of the others. This comes before FreeTrees because links from
        // there may lead to nodes about to be freed.
        for (const Side side : {Left, Down})
            if (m_neighbours[side] != nullptr)
                m_neighbours[side]->m_baseRight.RemoveLinksTo(this);
        for (const Side side : {Right, Up})
            if (m_neighbours[side] != nullptr)
                m_neighbours[side]->m_baseLeft.RemoveLinksTo(this);
    }
    FreeTrees();
    LinkRoots();
    MarkDirty();
}

void VX5EntityTerrainPatch::JoinTrees()
{
    // This side's links are set first. Each block below then adds the matching link back, so that
    // both roots know each other by the time JoinAcrossEdge compares their splits.
    LinkRoots();
    if (VX5EntityTerrainPatch* left = m_neighbours[Left])
    {
        left->m_baseRight.leftNeighbour = &m_baseLeft;
        VX5TriTreeNode::JoinAcrossEdge(&m_baseLeft, &left->m_baseRight);
    }
    if (VX5EntityTerrainPatch* down = m_neighbours[Down])
    {
        down->m_baseRight.rightNeighbour = &m_baseLeft;
        VX5TriTreeNode::JoinAcrossEdge(&m_baseLeft, &down->m_baseRight);
    }
    if (VX5EntityTerrainPatch* right = m_neighbours[Right])
    {
        right->m_baseLeft.leftNeighbour = &m_baseRight;
        VX5TriTreeNode::JoinAcrossEdge(&m_baseRight, &right->m_baseLeft);
    }
    if (VX5EntityTerrainPatch* up = m_neighbours[Up])
    {
        up->m_baseLeft.rightNeighbour = &m_baseRight;
        VX5TriTreeNode::JoinAcrossEdge(&m_baseRight, &up->m_baseLeft);
    }
}

void VX5EntityTerrainPatch::UnlinkNeighbours()
{
    for (const Side side : {Left, Down, Right, Up})
    {
        VX5EntityTerrainPatch* neighbour = m_neighbours[side];
        if (neighbour == nullptr)
            continue;
        // The neighbour may already have another patch set on that side, so its link is cleared
        // only when it still points here.
        if (neighbour->m_neighbours[Opposite(side)] == this)
            neighbour->m_neighbours[Opposite(side)] = nullptr;
        neighbour->m_baseLeft.RemoveLinksTo(this);
        neighbour->m_baseRight.RemoveLinksTo(this);
        m_neighbours[side] = nullptr;
    }
    FreeTrees();
    // All four neighbours are null by now, so this leaves just the link between the two roots.
    LinkRoots();
}

void VX5EntityTerrainPatch::Tessellate()
{
    VX5EntityTerrainPatchType& type = *GetType();
    // The error map is built on first use; if that fails the trees stay as they are.
    if (!type.HasErrorMap() && !type.BuildErrorMap())
        return;
    const auto w = static_cast<int32_t>(type.GetGrid().width) - 1;
    const auto h = static_cast<int32_t>(type.GetGrid().height) - 1;
    // Corners are passed as left, right, apex. On a 17 x 17 grid the left root is (0, 16), (16,
    // 0), (0, 0), and the right one is the same triangle turned by half a circle. RenderTrees must
    // start from the same corners, since nodes store no coordinates.
    TessellateTriangle(m_baseLeft, 0, h, w, 0, 0, 0);
    TessellateTriangle(m_baseRight, w, 0, 0, h, w, h);
}

void VX5EntityTerrainPatch::TessellateTriangle(VX5TriTreeNode& node, int32_t lx, int32_t ly, int32_t rx, int32_t ry,
                                               int32_t ax, int32_t ay)
{
    if (!CanSplit(lx, ly, rx, ry))
        return;
    const VX5EntityTerrainPatchType& type = *GetType();
    const int32_t mx = (lx + rx) / 2;
    const int32_t my = (ly + ry) / 2;
    const auto splat = [&](int32_t i, int32_t j) {
        return type.GetSplatSample(static_cast<uint32_t>(i), static_cast<uint32_t>(j));
    };
    // The middle of the long side is the point a split would add. It is added when its error
    // reaches the threshold, or when the splat value there differs from that at either end, so
    // that texture borders get vertices even on flat ground.
    const uint8_t middle = splat(mx, my);
    if (type.GetError(static_cast<uint32_t>(mx), static_cast<uint32_t>(my)) >= m_tessellationThreshold ||
        splat(lx, ly) != middle || splat(rx, ry) != middle)
        node.Split();
    // Children are followed wherever they exist, also when they were there before this call and
    // the test above failed.
    if (node.HasChildren())
    {
        // The midpoint becomes the apex of both children. From (0, 16), (16, 0), (0, 0) the left
        // child is (0, 0), (0, 16), (8, 8). RenderTriangle passes the corners on in the same
        // order, and the two must match.
        TessellateTriangle(*node.leftChild, ax, ay, lx, ly, mx, my);
        TessellateTriangle(*node.rightChild, rx, ry, ax, ay, mx, my);
    }
}

uint16_t VX5EntityTerrainPatch::EmitPoint(int32_t i, int32_t j, std::vector<int32_t>& remap)
{
    const VX5TerrainPatchGrid& grid = GetType()->GetGrid();
    // The table is indexed by plain sample number, while the key stored below counts bytes per
    // row. With width 17 and 2 bytes, point (3, 1) uses entry 20 and key 37, which KeyToPoint
    // turns back into (3, 1).
    int32_t& number = remap[static_cast<size_t>(j) * grid.width + static_cast<size_t>(i)];
    if (number < 0)
    {
        number = static_cast<int32_t>(m_vertexKeys.size());
        m_vertexKeys.push_back(static_cast<uint16_t>(static_cast<uint32_t>(j) * grid.width * grid.BytesPerSample() +
                                                     static_cast<uint32_t>(i)));
    }
    return static_cast<uint16_t>(number);
}

void VX5EntityTerrainPatch::RenderTriangle(const VX5TriTreeNode& node, int32_t lx, int32_t ly, int32_t rx, int32_t ry,
                                           int32_t ax, int32_t ay, std::vector<int32_t>& remap)
{
    const int32_t mx = (lx + rx) / 2;
    const int32_t my = (ly + ry) / 2;
    const auto same = [](int32_t x0, int32_t y0, int32_t x1, int32_t y1) { return x0 == x1 && y0 == y1; };
    // A triangle whose corners or midpoint coincide is emitted as it stands even if its node has
    // children, since going deeper would only yield triangles without area.
    const bool degenerate = same(lx, ly, rx, ry) || same(lx, ly, ax, ay) || same(rx, ry, ax, ay) ||
                            same(mx, my, lx, ly) || same(mx, my, rx, ry) || same(mx, my, ax, ay);
    if (!node.HasChildren() || degenerate)
    {
        // Each leaf is emitted as left, apex, right. The corner order handed to the children keeps
        // the same turning sense, so all triangles wind alike.
        m_indices.push_back(EmitPoint(lx, ly, remap));
        m_indices.push_back(EmitPoint(ax, ay, remap));
        m_indices.push_back(EmitPoint(rx, ry, remap));
        return;
    }
    RenderTriangle(*node.leftChild, ax, ay, lx, ly, mx, my, remap);
    RenderTriangle(*node.rightChild, rx, ry, ax, ay, mx, my, remap);
}

void VX5EntityTerrainPatch::RenderTrees()
{
    const VX5TerrainPatchGrid& grid = GetType()->GetGrid();
    // Both trees share one table, so points on the diagonal are numbered once. Two unsplit roots
    // give 4 vertices and the indices 0, 1, 2, 2, 3, 0.
    std::vector<int32_t> remap(grid.SampleCount(), -1);
    m_indices.clear();
    m_vertexKeys.clear();
    const auto w = static_cast<int32_t>(grid.width) - 1;
    const auto h = static_cast<int32_t>(grid.height) - 1;
    RenderTriangle(m_baseLeft, 0, h, w, 0, 0, 0, remap);
    RenderTriangle(m_baseRight, w, 0, 0, h, w, h, remap);
    // The vertices have been renumbered, so maps made for the old keys no longer fit.
    m_vertexMaps.clear();
}

void VX5EntityTerrainPatch::BuildLayers()
{
    if (!m_layers.empty())
        return;
    const VX5EntityTerrainPatchType& type = *GetType();
    const std::vector<uint8_t>& list = type.GetLayerList();
    const size_t listSize = std::min(list.size(), MaxLayerSlots);
    const size_t perLayer = std::max<size_t>(3, type.GetGrid().slotsPerLayer);
    // A layer's first slots are the same in every record and only its last three vary. With 5
    // slots per layer, 2 are fixed and the combinations run over the rest of the list.
    const size_t fixed = perLayer - 3;
    const auto entry = [&](size_t position) -> uint8_t { return position < listSize ? list[position] : 0; };
    const auto addRecord = [&](size_t a, size_t b, size_t c) {
        VX5TerrainPatchLayer layer;
        for (size_t k = 0; k < fixed; ++k)
            layer.slots.push_back(entry(k));
        for (const size_t position : {a, b, c})
            layer.slots.push_back(entry(fixed + position));
        // Bit 0 is set in every mask and matches no slot, as SlotBit starts at bit 1.
        layer.slotMask = 1;
        for (const uint8_t slot : layer.slots)
            layer.slotMask |= SlotBit(slot);
        m_layers.push_back(std::move(layer));
    };
    const size_t free = listSize > fixed ? listSize - fixed : 0;
    // Three or fewer free slots need a single record; positions past the end of the list are
    // filled with slot 0.
    if (free <= 3)
    {
        addRecord(0, 1, 2);
        return;
    }
    // Combinations of three positions in colexicographic order.
    for (size_t c = 2; c < free; ++c)
        for (size_t b = 1; b < c; ++b)
            for (size_t a = 0; a < b; ++a)
                addRecord(a, b, c);
}

void VX5EntityTerrainPatch::SortIndicesByLayer()
{
    if (m_layers.empty())
        return;
    // A single layer takes the whole mesh without looking at its slots.
    if (m_layers.size() == 1)
    {
        m_layers[0].startIndex = 0;
        m_layers[0].primitiveCount = static_cast<uint32_t>(m_indices.size() / 3);
        return;
    }
    const VX5EntityTerrainPatchType& type = *GetType();
    const auto cornerBit = [&](uint16_t index) {
        uint32_t i = 0;
        uint32_t j = 0;
        KeyToPoint(m_vertexKeys[index], i, j);
        return SlotBit(type.GetSplatSample(i, j));
    };
    std::vector<std::vector<uint16_t>> sorted(m_layers.size());
    for (size_t t = 0; t + 2 < m_indices.size(); t += 3)
    {
        // The three corner bits together are what a layer must offer. The first layer that has
        // them all takes the triangle, so each is drawn once; one that fits no layer goes into no
        // list and is gone from the indices below.
        const uint32_t needed = cornerBit(m_indices[t]) | cornerBit(m_indices[t + 1]) | cornerBit(m_indices[t + 2]);
        for (size_t r = 0; r < m_layers.size(); ++r)
        {
            if ((m_layers[r].slotMask & needed) == needed)
            {
                sorted[r].insert(sorted[r].end(), m_indices.begin() + static_cast<std::ptrdiff_t>(t),
                                 m_indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
                break;
            }
        }
    }
    m_indices.clear();
    for (size_t r = 0; r < m_layers.size(); ++r)
    {
        // The lists are laid end to end, so each layer is one unbroken range: with 10 triangles in
        // the first layer, the second starts at index 30.
        m_layers[r].startIndex = static_cast<uint32_t>(m_indices.size());
        m_layers[r].primitiveCount = static_cast<uint32_t>(sorted[r].size() / 3);
        m_indices.insert(m_indices.end(), sorted[r].begin(), sorted[r].end());
    }
}

void VX5EntityTerrainPatch::BuildMesh()
{
    // The order matters. RenderTrees clears the vertex maps, so they are built after it, and
    // sorting needs both the layers and the new keys. Sorting moves whole triangles but renumbers
    // no vertex, so the maps stay valid.
    BuildLayers();
    RenderTrees();
    BuildVertexStreams();
    SortIndicesByLayer();
    m_meshDirty = false;
}
