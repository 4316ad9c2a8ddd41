// RMMapRegion: the region's map record and its saved-game record.
#include "game/world/RMMapRegion.h"

#include "game/world/RMDefaultSerializer.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

// Fills a region from the binary map record, while Save and Load carry only what identifies it and
// what can change during play. The fields are taken from the stream strictly in file order, so no
// read may be moved or skipped. Outline and spans replace earlier contents; the objectives are
// left alone.
void RMMapRegion::Read(VX5TerrainRecordReader& in)
{
    constexpr uint32_t PointSize = 8;
    constexpr uint32_t SpanSize = 12;
    id = in.UInt32();
    name = in.String();
    // A zero byte ends the text, as the map's tools wrote it.
    name.resize(std::char_traits<char>::length(name.c_str()));
    // Converted after the cut, so the lookup name holds nothing from behind the zero byte.
    wideName = VX5ToWide(name);
    const uint32_t points = in.UInt32();
    // Checked before the loop, at two 4-byte floats a point: 20 bytes left allow 2 points.
    if (points > in.BytesLeft() / PointSize)
        in.Fail("The map region's outline runs past the end.");
    outline.Clear();
    VX5Vector sum;
    for (uint32_t k = 0; k < points; ++k)
    {
        VX5Vector point;
        point.x = in.Float32();
        point.y = in.Float32();
        outline.AddPoint(point);
        sum += point;
    }
    // An empty outline would divide by zero, so it gets the default vector. Points (0,0), (6,0)
    // and (0,3) give (2,1).
    centre = points > 0 ? sum * (1.0f / static_cast<float>(points)) : VX5Vector();
    const uint32_t spans = in.UInt32();
    if (spans > in.BytesLeft() / SpanSize)
        in.Fail("The map region's cell spans run past the end.");
    // Sized only after the check, so a damaged count cannot ask for a huge allocation.
    cellSpans.resize(spans);
    for (CellSpan& span : cellSpans)
        for (int32_t& value : span)
            value = static_cast<int32_t>(in.UInt32());
}

void RMMapRegion::Save(VX5XMLTree& element)
{
    VX5Serializer<uint32_t>().Bind(id)->SaveChild(L"id", element);
    RMDefaultSerializer(std::wstring()).Bind(scriptTag)->SaveChild(L"scripttag", element);
    RMDefaultSerializer(false).Bind(discovered)->SaveChild(L"discovered", element);
}

void RMMapRegion::Load(const VX5XMLTree& element)
{
    VX5Serializer<uint32_t>().Bind(id)->LoadChildren(L"id", element);
    RMDefaultSerializer(std::wstring()).Bind(scriptTag)->LoadChildren(L"scripttag", element);
    RMDefaultSerializer(false).Bind(discovered)->LoadChildren(L"discovered", element);
}
