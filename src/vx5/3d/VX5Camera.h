// VX5Camera: the render camera, as far as the game base sets it up.
#pragma once

#include "vx5/types/VX5Vector3D.h"

class VX5Display;

// The camera of a display: position, up vector, field of view (radians) and aspect ratio. The
// view and projection matrices and the pointing operations come with the display layer, which
// rebuilds the projection whenever the field of view or the aspect ratio changes.
class VX5Camera
{
public:
    static constexpr float DefaultFieldOfView = 0.7853982f;

    // At the origin, up (0, 1, 0), the default field of view, aspect ratio 1.
    explicit VX5Camera(VX5Display* display);
    VX5Camera(const VX5Camera&) = delete;
    VX5Camera& operator=(const VX5Camera&) = delete;

    void SetFieldOfView(float radians) { m_fieldOfView = radians; }
    void SetAspectRatio(float ratio) { m_aspectRatio = ratio; }

    VX5Display* GetDisplay() const { return m_display; }
    float GetFieldOfView() const { return m_fieldOfView; }
    float GetAspectRatio() const { return m_aspectRatio; }
    const VX5Vector3D& GetPosition() const { return m_position; }
    const VX5Vector3D& GetUp() const { return m_up; }

private:
    VX5Display* m_display;
    VX5Vector3D m_position;
    VX5Vector3D m_up{0.0f, 1.0f, 0.0f};
    float m_fieldOfView = DefaultFieldOfView;
    float m_aspectRatio = 1.0f;
};
