// RMLineLayer: reading the paths, building each line's ribbon or stamps while in view, drawing them.
#include "game/scene/RMLineLayer.h"

#include "game/app/RMApp.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/2d/VX5PathData.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Two triangles of three vertices each, because stamps are drawn as a plain triangle list without
// indices.
constexpr uint32_t VerticesPerStamp = 6;

// The rectangle enclosing the start and end points of every segment of the chain.
RMVectorMap::Rect SegmentEndsRect(const VX5PathSegment* head)
{
    // The chain must have at least one segment: head is read before the loop tests for null.
    // Starting from a real point rather than from zeros keeps the origin out of the rectangle of a
    // path that lies away from it.
    RMVectorMap::Rect rect{head->start.x, head->start.y, head->start.x, head->start.y};
    for (const VX5PathSegment* s = head; s != nullptr; s = s->next)
        for (const VX5Vector& p : {s->start, s->end})
        {
            rect[0] = std::min(rect[0], p.x);
            rect[1] = std::min(rect[1], p.y);
            rect[2] = std::max(rect[2], p.x);
            rect[3] = std::max(rect[3], p.y);
        }
    return rect;
}
} // namespace

// These are defaulted here and not in the header because the header only declares VX5PathSegment,
// and the unique_ptr that owns the path needs the complete type to destroy it.
RMLineLayer::Line::Line() = default;
RMLineLayer::Line::~Line() = default;
RMLineLayer::Line::Line(Line&&) noexcept = default;
RMLineLayer::Line& RMLineLayer::Line::operator=(Line&&) noexcept = default;

RMLineLayer::RMLineLayer(RMVectorMap& owner, VX5ConfigNode& node) : RMMapLayer(owner, node, LineKind)
{
    if (node.GetAttributeValue("quendral:brushfile", &m_brushFile, VX5ValueKindString) != 0)
        m_brush = owner.RequestTexture(m_brushFile);
    node.GetAttributeValue("quendral:linewidth", &m_width, VX5ValueKindFloat);
    node.GetAttributeValue("quendral:dotted", &m_dotted, VX5ValueKindBool);
    float angle = 0.0f;
    // The angle is in radians. The result of the read matters, not the value: an explicit 0 gives
    // the direction (1, 0), while a missing attribute keeps the diagonal default.
    if (node.GetAttributeValue("quendral:brushangle", &angle, VX5ValueKindFloat) != 0)
        m_brushDirection = VX5Vector(std::cos(angle), std::sin(angle));
    std::string colour;
    if (node.GetAttributeValue("quendral:colour", &colour, VX5ValueKindString) != 0)
        m_colour.SetFromText(colour);
    node.Rewind();
    while (node.NextChildNoCase("quendral:line") != 0)
    {
        std::string text;
        node.ReadChildString(text);
        Line line;
        // The parser hands what it reads to the callback, which builds the chain in line.path. A
        // path still null afterwards has to be skipped, since SegmentEndsRect and BuildVertices
        // both read its head unchecked.
        VX5ParsePathData(text, &VX5AppendPathData, &line.path);
        if (line.path == nullptr)
            continue;
        line.rect = SegmentEndsRect(line.path.get());
        m_lines.push_back(std::move(line));
    }
}

RMLineLayer::~RMLineLayer()
{
    ReleaseResources();
}

// Only the chunks go; the paths and rectangles stay, so CacheLine can rebuild a line the next time
// it is drawn. Calling this twice does no harm, as a line without a buffer is merely reset again.
bool RMLineLayer::ReleaseResources()
{
    for (Line& line : m_lines)
    {
        if (line.buffer)
            line.buffer->Flush();
        line.buffer.Reset();
        line.count = 0;
    }
    return true;
}

// Walks the path by distance from its start, placing one section or stamp per step. The vertices
// overwrite whatever the map's scratch array held, so they must be uploaded before another line is
// built.
uint32_t RMLineLayer::BuildVertices(const Line& line) const
{
    std::array<RMVectorMap::LineVertex, RMVectorMap::ScratchVertices>& out = GetOwner().GetLineScratch();
    const float hw = m_width * 0.5f;
    const float length = line.path->GetChainLength();
    // A stamp is one width wide and the step is two, so the gap equals the stamp: width 2 puts a
    // stamp of 2 every 4 units.
    const float step = m_dotted ? 2.0f * m_width : SectionStep;
    // The limit is tested before a step writes, so the last step may pass it. Sections go on from
    // 998 to 1000 vertices, which makes 500 sections; stamps go on from 990 to 996, which makes
    // 166. The scratch array must therefore hold at least 1000 vertices.
    const uint32_t limit = m_dotted ? StampVertexLimit : SectionVertexLimit;
    const VX5PathSegment* segment = line.path.get();
    uint32_t written = 0;
    uint32_t count = 0;
    // A width of 0 would never move along a dotted line.
    if (!(step > 0.0f))
        return 0;
    // A continuous path 10 units long gets sections at 0, 1.5 and so on up to 9, seven in all.
    for (float d = 0.0f; d < length && segment != nullptr && written <= limit; d += step)
    {
        // Segments are asked by distance from their own start, while d counts from the start of
        // the whole chain.
        const float local = d - segment->pathOffset;
        VX5Vector p;
        segment->GetPointAt(local, p);
        if (!m_dotted)
        {
            VX5Vector n;
            segment->GetNormalAt(local, n);
            // The ribbon's offset leans from the path's normal towards the brush direction, so its
            // apparent thickness changes with the path's heading, as with a broad pen. Where the
            // two cancel out, the length is 0, the division is skipped and both vertices fall on
            // the path point.
            VX5Vector v = n + m_brushDirection;
            const float size = std::sqrt(v.x * v.x + v.y * v.y);
            if (size > 0.0f)
                v = VX5Vector(v.x / size, v.y / size);
            // The path's y becomes the first coordinate and its x the third, with 0 between them,
            // so the line lies flat. The pair takes the texture's u from 0 to 1 across the ribbon.
            out[written++] = {p.y - v.x * hw, 0.0f, p.x - v.y * hw, 0.0f, 0.0f};
            out[written++] = {p.y + v.x * hw, 0.0f, p.x + v.y * hw, 1.0f, 0.0f};
        }
        else
        {
            // Two triangles sharing a diagonal form a square of side m_width, aligned with the
            // axes whatever the path's heading or the brush direction.
            const RMVectorMap::LineVertex corners[VerticesPerStamp] = {
                {p.y - hw, 0.0f, p.x - hw, 0.0f, 0.0f}, {p.y + hw, 0.0f, p.x - hw, 1.0f, 0.0f},
                {p.y - hw, 0.0f, p.x + hw, 0.0f, 0.0f}, {p.y + hw, 0.0f, p.x - hw, 1.0f, 0.0f},
                {p.y + hw, 0.0f, p.x + hw, 1.0f, 0.0f}, {p.y - hw, 0.0f, p.x + hw, 0.0f, 0.0f}};
            for (const RMVectorMap::LineVertex& corner : corners)
                out[written++] = corner;
        }
        ++count;
        // Moves on to the segment holding the next distance. It loops because one step can pass
        // several short segments: with lengths 1, 0.3 and 5, the step from 0 to 1.5 skips two and
        // lands 0.2 into the third. Past the last segment it becomes null, which ends the walk.
        while (segment != nullptr && d + step > segment->pathOffset + segment->length)
            segment = segment->next;
    }
    return count;
}

bool RMLineLayer::CacheLine(Line& line) const
{
    if (line.buffer)
        return line.count > 0;
    const uint32_t count = BuildVertices(line);
    VX5ResourceManager* resources = GetApplication()->GetResourceManager();
    // No buffer is kept in this case, so the line is tried again at the next call.
    if (count == 0 || resources == nullptr)
        return false;
    const uint32_t vertices = count * (m_dotted ? VerticesPerStamp : 2);
    const uint32_t bytes = vertices * static_cast<uint32_t>(sizeof(RMVectorMap::LineVertex));
    try
    {
        line.buffer = resources->CreateSharedVBChunkNoFVF(bytes, BufferName);
    }
    catch (const VX5Exception& error)
    {
        // Tried again next frame; the line stays undrawn meanwhile.
        VX5WriteLog(std::string("Vector map line not cached: ") + error.what());
        return false;
    }
    if (!line.buffer || !RMVectorMap::Upload(*line.buffer, GetOwner().GetLineScratch().data(), bytes))
    {
        // A chunk without the line's vertices is never drawn; it is made again next frame.
        line.buffer.Reset();
        return false;
    }
    // Set only after the upload has succeeded, so a count above 0 means the buffer holds that many
    // sections or stamps.
    line.count = count;
    return true;
}

void RMLineLayer::Render()
{
    VX5Shader* shader = GetOwner().GetShader(RMVectorMap::LineShader);
    // CanDraw has checked the application, the display and its device, which is why the device is
    // fetched below without tests.
    if (!CanDraw(shader))
        return;
    const float alpha = GetAlpha();
    VX5ShaderManager& shaders = *GetApplication()->GetShaderManager();
    PlatformGraphicsDevice* device = GetApplication()->GetDisplay()->GetDevice();
    SetViewParams();
    // The vertices are already in map coordinates, so the world matrix is the identity.
    const VX5Matrix identity;
    shaders.SetMatrixParam(VX5ShaderParamWorldMat, &identity.m[0][0]);
    shaders.SetTextureParam(VX5ShaderParamTexClr, m_brush.Get());
    const float alphas[4] = {alpha, alpha, alpha, alpha};
    shaders.SetVectorParamByName("Alpha", alphas);
    shaders.SetVectorParamByName("LineColour", &m_colour.r);
    const float textureOffset[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    shaders.SetVectorParamByName("TextureOffset", textureOffset);
    const RMVectorMap::Rect& view = GetOwner().GetVisibleRect();
    for (Line& line : m_lines)
    {
        // The rectangle encloses points of the centre line, while the drawn shape reaches half a
        // width beyond it; growing by a full width keeps an edge from vanishing while it is still
        // in view.
        const RMVectorMap::Rect grown{line.rect[0] - m_width, line.rect[1] - m_width, line.rect[2] + m_width,
                                      line.rect[3] + m_width};
        if (!RMVectorMap::Overlaps(grown, view))
        {
            if (line.buffer)
                line.buffer->Flush();
            line.buffer.Reset();
            line.count = 0;
            continue;
        }
        // A single section is only two vertices, and its strip would have 2 * 1 - 2 = 0 triangles.
        // A stamp is complete by itself, so one is enough.
        if (!CacheLine(line) || (!m_dotted && line.count < 2))
            continue;
        device->SetFVF(RMVectorMap::LineFVF);
        line.buffer->SetStreamSource(0, sizeof(RMVectorMap::LineVertex));
        // A strip has two triangles fewer than vertices: seven sections give 14 vertices and 12
        // triangles. Each stamp is two separate triangles.
        VX5EntityMesh::RunPasses(*shader, -1, [&](int32_t) {
            if (m_dotted)
                device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 2 * line.count);
            else
                device->DrawPrimitive(PlatformPrimitiveType::TriangleStrip, 0, 2 * line.count - 2);
        });
    }
}
