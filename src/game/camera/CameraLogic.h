// CameraLogic: the strategy camera, as far as the running game needs it.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cmath>
#include <cstdint>

class RMEntityGameScene;
class VX5XMLTree;

/*
 Stands in for the strategy camera until camera control is built: a member of the running game
 with its focus point, heading angle, linear zoom position and zoom distance. A jump takes the
 camera to its target at once with the zoom distance and heading it is given, and remembers how
 it was asked for (the animation itself comes with camera control). Setting the angle caches its
 cosine and sine; the angle and the linear zoom mark the camera changed. SaveState and LoadState
 are the saved game's "camera" record ("focuspt", "angle", "zoomposlinear"; each read only when
 present).
*/
class CameraLogic
{
public:
    static constexpr float ZoomBase = 5.0f;

    // What the last JumpTo asked for.
    struct Jump
    {
        VX5Vector target;
        bool animated = false;
        float zoom = 0.0f;
        float heading = 0.0f;
    };

    const VX5Vector& GetFocus() const { return m_focus; }
    void SetFocus(const VX5Vector& focus) { m_focus = focus; }
    float GetAngle() const { return m_angle; }
    void SetAngle(float angle)
    {
        m_angle = angle;
        m_angleCos = std::cos(angle);
        m_angleSin = std::sin(angle);
        m_changed = true;
    }
    float GetAngleCos() const { return m_angleCos; }
    float GetAngleSin() const { return m_angleSin; }
    float GetZoomPosition() const { return m_zoomPosition; }
    void SetZoomPosition(float zoom) { m_zoomPosition = zoom; }
    // The linear zoom position z: the zoom becomes ZoomBase to the power z.
    void SetZoomLinear(float position)
    {
        m_zoomPosition = position;
        m_zoom = std::pow(ZoomBase, position);
        m_changed = true;
    }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    void SaveState(VX5XMLTree& element);
    void LoadState(const VX5XMLTree& element);
    // The current zoom distance and heading (radians).
    float GetZoom() const { return m_zoom; }
    void SetZoom(float zoom) { m_zoom = zoom; }
    float GetHeading() const { return m_angle; }

    // Moves the camera to the target with that zoom distance and heading; answers true.
    bool JumpTo(RMEntityGameScene*, const VX5Vector& target, bool animate, float zoom, float heading)
    {
        m_lastJump = Jump{target, animate, zoom, heading};
        ++m_jumpCount;
        m_focus = target;
        m_zoom = zoom;
        m_angle = heading;
        return true;
    }
    const Jump& GetLastJump() const { return m_lastJump; }
    uint32_t GetJumpCount() const { return m_jumpCount; }

private:
    VX5Vector m_focus;
    float m_angle = 0.0f;
    float m_angleCos = 1.0f;
    float m_angleSin = 0.0f;
    bool m_changed = false;
    float m_zoomPosition = 0.0f;
    float m_zoom = 0.0f;
    Jump m_lastJump;
    uint32_t m_jumpCount = 0;
};
