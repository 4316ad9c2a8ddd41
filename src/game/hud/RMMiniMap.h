// RMMiniMap: the HUD's minimap: the part of the map picture and the fog it shows, the alert icons and the camera marker.
#pragma once

#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

#include <array>
#include <cstdint>

class RMAlertManager;
class RMEntityGameScene;
class VX5EntityGUISpriteGroup;

/*
 Kept by the game scene and refreshed once a frame while the minimap panel is shown: the
 "MiniMap" sprite's shader learns which part of the strategy-map picture ("TextureOffset") and of
 the fog texture ("ControlOffset", "TexFog") it shows, and "MiniMapIcons" gets one icon per alerted
 object inside the shown rectangle and a marker for the camera, all clipped to the panel. The
 rectangle is the world scene's minimap area, the same one a click on the minimap jumps by, so an
 icon sits where a click would land. Without a vector map or its fog texture the fog is left unset
 and the minimap shows unfogged. Main thread only.
*/
class RMMiniMap
{
public:
    // The panel in scene units.
    static constexpr float PanelLeft = 0.0078125f;
    static constexpr float PanelTop = 0.8125f;
    static constexpr float PanelWidth = 0.20625f;
    static constexpr float PanelHeight = 0.175f;
    static constexpr float IconSize = 0.015625f;
    // The fog texture: texels per world unit and its origin, and its size in texels.
    static constexpr float FogTexelSize = 1.44f;
    static constexpr float FogOriginX = 108.0f;
    static constexpr float FogOriginZ = 56.0f;
    static constexpr float FogTextureSize = 1024.0f;
    // The icon atlas: 16 x 16 cells sampled with a 1/1024 inset.
    static constexpr float CellSize = 1.0f / 16.0f;
    static constexpr float CellInset = 1.0f / 1024.0f;
    static constexpr float CellSample = 0.060546875f;
    // A marker never shrinks below a tenth of the panel's width.
    static constexpr float SmallestMarker = 0.1f;
    static constexpr std::array<float, 4> MarkerTint{0.0f, 1.0f, 0.0f, 1.0f};

    // The frame's refresh (see the class comment).
    void Update(RMEntityGameScene& scene);
    // The world rectangle (x0, z0, x1, z1) shown in the last refresh; zero while hidden.
    const std::array<float, 4>& GetShownRect() const { return m_rect; }

    // A world point as a fog texel.
    static VX5Vector FogTexel(const VX5Vector& world);
    // The atlas cell (column, row) of an alert's icon by its kind and object id.
    static std::array<uint32_t, 2> IconCell(uint32_t kind, uint32_t objectId);
    // Where a point of the map picture lies in the panel, for an image rectangle (s0, t0, s1, t1).
    static VX5Vector PanelPoint(const VX5Vector& image, const std::array<float, 4>& imageRect);
    // The camera marker's size for the ground view's width against the rectangle's; false when the
    // whole rectangle is in view and no marker shows.
    static bool MarkerSize(float viewWidth, float rectWidth, float& size);
    // The marker's rotation in degrees for the camera's view direction.
    static float MarkerRotation(const VX5Vector3D& direction);

private:
    void AddAlertIcons(VX5EntityGUISpriteGroup& icons, const RMAlertManager& alerts,
                       const std::array<float, 4>& imageRect);

    std::array<float, 4> m_rect{};
};
