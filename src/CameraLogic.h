// CameraLogic: the strategy camera, as far as the running game needs it.
#pragma once

#include "vx5/types/VX5Vector.h"

// Stands in for the strategy camera until camera control is built: a member of the running game
// with its focus point, angle and linear zoom position; it moves nothing yet.
class CameraLogic
{
public:
    const VX5Vector& GetFocus() const { return m_focus; }
    void SetFocus(const VX5Vector& focus) { m_focus = focus; }
    float GetAngle() const { return m_angle; }
    void SetAngle(float angle) { m_angle = angle; }
    float GetZoomPosition() const { return m_zoomPosition; }
    void SetZoomPosition(float zoom) { m_zoomPosition = zoom; }

private:
    VX5Vector m_focus;
    float m_angle = 0.0f;
    float m_zoomPosition = 0.0f;
};
