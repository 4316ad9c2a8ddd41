// RMLineLayer: a vector map layer of paths drawn with a brush, as ribbons or dotted stamps.
#pragma once

#include "game/scene/RMMapLayer.h"
#include "game/scene/RMVectorMap.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5SharedVBChunk.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Vector.h"

#include <memory>
#include <vector>

class VX5PathSegment;
class VX5TextureResource;

/*
 Reads "quendral:brushfile", "quendral:linewidth" (2), "quendral:dotted", "quendral:brushangle"
 (the direction (cos a, sin a); (0.707, 0.707) without it), "quendral:colour" and one path per
 "quendral:line" child (a path without a segment is dropped). A line keeps its geometry in a
 chunk of a shared vertex buffer while its rectangle, grown by the line width, overlaps the view:
 a continuous line a strip of vertex pairs every 1.5 units (at most 500), a dotted line a square
 stamp every two widths (at most 166).
*/
class RMLineLayer : public RMMapLayer
{
public:
    struct Line
    {
        Line();
        ~Line();
        Line(Line&&) noexcept;
        Line& operator=(Line&&) noexcept;
        std::unique_ptr<VX5PathSegment> path;
        RMVectorMap::Rect rect{0.0f, 0.0f, 0.0f, 0.0f};
        VX5ResourceHolder<VX5SharedVBChunk> buffer;
        // Sections (continuous) or stamps (dotted) in the buffer.
        uint32_t count = 0;
    };
    static constexpr const char* BufferName = "strategy map spritefill layer";
    static constexpr float SectionStep = 1.5f;
    // Building stops once more than this many vertices are written.
    static constexpr uint32_t SectionVertexLimit = 998;
    static constexpr uint32_t StampVertexLimit = 994;

    RMLineLayer(RMVectorMap& owner, VX5ConfigNode& node);
    ~RMLineLayer() override;

    void Render() override;
    bool ReleaseResources() override;

    // Builds the line's vertices into the map's line scratch array; answers the sections or
    // stamps written (the vertices are two a section or six a stamp).
    uint32_t BuildVertices(const Line& line) const;

    const std::vector<Line>& GetLines() const { return m_lines; }
    float GetWidth() const { return m_width; }
    bool IsDotted() const { return m_dotted; }
    const VX5Vector& GetBrushDirection() const { return m_brushDirection; }
    const VX5Colour& GetColour() const { return m_colour; }
    VX5TextureResource* GetBrush() const { return m_brush.Get(); }

private:
    // Builds and uploads the line's buffer when missing; false when there is none to draw.
    bool CacheLine(Line& line) const;

    std::vector<Line> m_lines;
    std::string m_brushFile;
    VX5ResourceHolder<VX5TextureResource> m_brush;
    float m_width = 2.0f;
    VX5Colour m_colour{0.0f, 0.0f, 0.0f, 1.0f};
    VX5Vector m_brushDirection{0.707f, 0.707f};
    bool m_dotted = false;
};
