// Fuzz target: the strategic vector map's document "strategymap.xml", in the XML text or the brace
// form, either loads or is refused with an error; what loads keeps its shape: every layer of one of
// the four kinds, sprite rectangles enclosing their sprites, and lines with a path whose geometry
// never writes past the map's scratch array.
#include "GameFuzzApp.h"
#include "game/app/RMApp.h"
#include "game/scene/RMLineLayer.h"
#include "game/scene/RMMapLayer.h"
#include "game/scene/RMSpriteLayer.h"
#include "game/scene/RMVectorMap.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace
{
void Check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "The vector map left a bad state: %s\n", what);
    std::abort();
}

void CheckLayer(const RMMapLayer& layer)
{
    const int32_t kind = layer.GetKind();
    Check(kind == RMMapLayer::LineKind || kind == RMMapLayer::SpriteKind || kind == RMMapLayer::TextKind ||
              kind == RMMapLayer::ObjectKind,
          "a layer of no kind");
    if (const auto* sprites = dynamic_cast<const RMSpriteLayer*>(&layer))
        for (const RMSpriteLayer::Sprite& s : sprites->GetSprites())
            Check(!(s.x1 < sprites->GetRect()[0]) && !(s.y1 < sprites->GetRect()[1]) &&
                      !(s.x2 > sprites->GetRect()[2]) && !(s.y2 > sprites->GetRect()[3]),
                  "a sprite outside its layer's rectangle");
    if (const auto* lines = dynamic_cast<const RMLineLayer*>(&layer))
        for (const RMLineLayer::Line& line : lines->GetLines())
        {
            Check(line.path != nullptr, "a line without a path");
            // The geometry goes into the map's fixed scratch array: the sanitizer sees any write past it.
            const uint32_t count = lines->BuildVertices(line);
            Check(count <= (lines->IsDotted() ? 166u : 500u), "more line geometry than the scratch array holds");
        }
}
} // namespace

// The running game, whose map reads the document.
class VectorMapFuzzApp
{
public:
    VectorMapFuzzApp() : m_app("quendral-vectormap-fuzz-") { m_app.MakeGame(); }
    void WriteDocument(const uint8_t* data, size_t size) const
    {
        m_app.Write("resources/data/strategymap.xml", data, size);
    }
    RMVectorMap& Map() const { return *m_app.Game().GetVectorMap(); }

private:
    GameFuzzApp m_app;
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    static VectorMapFuzzApp application;
    application.WriteDocument(data, size);
    RMVectorMap& map = application.Map();
    try
    {
        map.Load("resources\\data\\strategymap.xml");
    }
    catch (const std::exception&)
    {
        // Refused; the layers built before the failure stay and must be whole as well.
    }
    for (const auto& layer : map.GetLayers())
        CheckLayer(*layer);
    return 0;
}
