// RMMapLayer: one layer of the strategic vector map: its kind, name, zoom band and fading.
#pragma once

#include <cstdint>
#include <string>

class RMApp;
class RMVectorMap;
class VX5ConfigNode;
class VX5Shader;

/*
 The base of the four layer kinds. A layer is drawn while the camera's zoom z lies strictly
 inside 0.75 x its minimum view distance and 1.25 x its maximum, fading linearly over the quarter
 of the band's end that lies outside it; the whole map fades in only once the world scene's
 strategy-map blend passes one half. Render draws; ReleaseResources drops device geometry;
 CacheResources, called every frame by the map's Think, builds or drops cached geometry.
*/
class RMMapLayer
{
public:
    // Kind codes.
    static constexpr int32_t LineKind = 0;
    static constexpr int32_t SpriteKind = 2;
    static constexpr int32_t TextKind = 4;
    static constexpr int32_t ObjectKind = 6;

    // Reads "id", "quendral:minviewdist" (default 50) and "quendral:maxviewdist" (default 500).
    RMMapLayer(RMVectorMap& owner, const VX5ConfigNode& node, int32_t kind);
    RMMapLayer(const RMMapLayer&) = delete;
    RMMapLayer& operator=(const RMMapLayer&) = delete;
    virtual ~RMMapLayer() = default;

    virtual void Render() = 0;
    virtual bool ReleaseResources() { return true; }
    virtual void CacheResources(float /*frameTime*/) {}

    // minimum x 0.75 < z < maximum x 1.25.
    bool IsInBand(float zoom) const;
    // The band fade at zoom z: 1 inside, falling to 0 at the band's drawn ends (below 0 beyond).
    float GetFade(float zoom) const;
    // max(0, (blend - 0.5) x 2).
    static float GetMapFactor(float blend);
    // The fade at the camera's zoom times the map factor of the world scene's blend.
    float GetAlpha() const;

    RMVectorMap& GetOwner() const { return m_owner; }
    RMApp* GetApplication() const { return m_application; }
    int32_t GetKind() const { return m_kind; }
    const std::string& GetId() const { return m_id; }
    float GetMinViewDistance() const { return m_minViewDistance; }
    float GetMaxViewDistance() const { return m_maxViewDistance; }

protected:
    // Sets WorldViewProjMat to the transpose of ViewProjMat.
    void SetViewParams() const;
    // The display's device when there is one and the shader's method selection succeeds.
    bool CanDraw(VX5Shader* shader) const;

private:
    RMVectorMap& m_owner;
    RMApp* m_application;
    int32_t m_kind;
    std::string m_id;
    float m_minViewDistance = 50.0f;
    float m_maxViewDistance = 500.0f;
};
