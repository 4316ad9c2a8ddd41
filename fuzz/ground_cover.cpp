// Fuzz target of the ground-cover definitions: the input as "groundcover.xnt" (XML text or the brace form) loaded by a running game; each type read keeps its clumps' spacing at the least or more, thresholds that rise to 1, named meshes and fades between 0 and 1, or the load raises VX5Exception.
#include "GameFuzzApp.h"
#include "game/scene/RMGroundCoverObject.h"
#include "game/scene/RMGroundCoverType.h"
#include "vx5/VX5Exception.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool IsOrdinary(float value)
{
    return std::isfinite(value) && std::fabs(value) < 1e30f;
}

void CheckType(const RMGroundCoverType& type)
{
    Check(type.shaderStyle <= RMGroundCoverType::StyleCrops, "a style of the three");
    for (uint32_t index = 0; index < type.objects.size(); ++index)
    {
        const RMGroundCoverObject& object = *type.objects[index];
        Check(!(object.spacing < RMGroundCoverObject::MinSpacing), "spacing at the least or more");
        float previous = 0.0f;
        bool ordinary = true;
        for (const RMGroundCoverObjectEntry& entry : object.entries)
        {
            Check(!entry.meshName.empty(), "a named mesh");
            ordinary = ordinary && IsOrdinary(entry.threshold);
            if (ordinary)
                Check(entry.threshold >= previous - 1e-4f || previous > 1.0f, "rising thresholds");
            previous = entry.threshold;
        }
        bool ranges = true;
        for (float value : object.fadeRange)
            ranges = ranges && IsOrdinary(value);
        if (!ranges)
            continue;
        for (float distance : {object.fadeRange[0], object.fadeRange[1], object.fadeRange[2], 0.0f, 5.0f, 50.0f})
        {
            const float fade = type.GetFade(index, distance);
            Check(!(fade < 0.0f) && !(fade > 1.0f), "a fade between 0 and 1");
        }
    }
    Check(type.GetFade(static_cast<uint32_t>(type.objects.size()), 1.0f) == 0.0f, "no fade past the clumps");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GameFuzzApp app("quendral-fuzz-groundcover-");
    if (app.Application().GetGame() == nullptr)
        app.MakeGame();
    app.Write("resources/data/groundcover.xnt", data, size);
    try
    {
        app.Game().LoadGroundCover();
    }
    catch (const VX5Exception&)
    {
        // The types read before the refused one stay; they are checked below as any others.
    }
    const auto& types = app.Game().GetGroundCoverTypes();
    for (const auto& type : types)
        CheckType(*type);
    Check(RMGame::GetCropIndex() < static_cast<int32_t>(types.size()), "the crop index within the list");
    return 0;
}
