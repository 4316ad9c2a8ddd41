// RMUnitDrawState: what unit drawing remembers from one unit to the next and counts per frame, and the scene values it reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class VX5TextureResource;

/*
 Units are drawn one after another and consecutive units often look alike, so each shader value
 that costs a change is compared with what the previous unit left. The previous unit itself is
 g_unitIterator (RMProcessWideObjects.h), a tracked link that reads as empty once that unit is
 gone; this record keeps the rest: the squared camera distance of the previous unit, the face
 index and the three values last written to "Alpha", the frame's three counters, and what the
 world scene hands unit drawing each frame (the four unit textures and its blend value). One
 record for the whole program (g_unitDrawState); main thread only.
*/
struct RMUnitDrawState
{
    // The world scene's unit textures, in this order.
    enum SceneTexture : uint32_t
    {
        SailTexture = 0,
        ShieldTexture = 1,
        SailBumpTexture = 2,
        ShieldBumpTexture = 3,
        SceneTextureCount = 4,
    };

    float lastDistance = -1.0f;
    int32_t lastFace = -1;
    float lastFade = -1.0f;
    float lastOpacity = -1.0f;
    float lastBrigadeValue = 0.0f;

    uint32_t unitsDrawn = 0;
    uint32_t skeletonsUpdated = 0;
    uint32_t skeletonsUploaded = 0;

    std::array<VX5TextureResource*, SceneTextureCount> sceneTextures{};
    // The world scene's blend value, 0 to 1.
    float sceneBlend = 0.0f;

    // Forgets the previous unit (g_unitIterator emptied) and sets the cached values to -1, the
    // last one to 0, so that the next unit writes every value.
    void Reset();
    // The three counters back to 0; the world scene does this at the start of every frame.
    void ResetCounters();
    // "\nUnits Drawn: %d, Skeletons Updated: %d, Skeletons Uploaded: %d\n" with the counters.
    std::string CounterText() const;
};

extern RMUnitDrawState g_unitDrawState;
