// VX5Camera: the eye of the 3-D view and the matrices derived from it.
#pragma once

#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Vector3D.h"

// Position, viewing direction and up vector, field of view and aspect ratio, and the view,
// projection and view-projection matrices (row vectors, left-handed) built from them by
// Update. The moves and turns change the position or direction only; the matrices follow at
// the next Update. The projection has its far plane at infinity (depth approaches 0.999) and
// its near plane at the near distance. Main thread only.
class VX5Camera
{
public:
    static constexpr float DefaultFieldOfView = 0.7853982f;

    // At the origin, direction and up (0, 1, 0), identity matrices, the default field of view,
    // aspect ratio 1 and near distance 0.
    VX5Camera() = default;
    VX5Camera(const VX5Camera&) = delete;
    VX5Camera& operator=(const VX5Camera&) = delete;

    // Store the value and rebuild the matrices.
    void SetFieldOfView(float radians);
    void SetAspectRatio(float ratio);

    // Rebuilds view, projection and view-projection; normalises the direction in place.
    void Update();
    // Takes the new up vector first.
    void Update(const VX5Vector3D& up);

    // Points the direction at the target point.
    void LookAt(float x, float y, float z);
    void MoveForward(float distance);
    void MoveRight(float distance);
    void MoveUp(float distance);
    void Move(float distance, const VX5Vector3D& vector);
    // position += (direction.x·a, direction.y·b, direction.z·c).
    void MoveScaled(float a, float b, float c);
    // Turns the direction about the world y axis.
    void Yaw(float radians);
    // Turns the direction about the camera's right axis.
    void Pitch(float radians);

    // The world ray through the view point (viewX, viewY), each from -1 to 1 with y up: the eye
    // position and an unnormalised direction. False, with the position and the stored direction
    // given, when the view matrix cannot be inverted (as before the first Update that sees a
    // direction different from the up vector).
    bool ScreenToRay(float viewX, float viewY, VX5Vector3D& origin, VX5Vector3D& direction) const;

    const VX5Vector3D& GetPosition() const { return m_position; }
    void SetPosition(const VX5Vector3D& position) { m_position = position; }
    const VX5Vector3D& GetDirection() const { return m_direction; }
    void SetDirection(const VX5Vector3D& direction) { m_direction = direction; }
    const VX5Vector3D& GetUp() const { return m_up; }
    float GetFieldOfView() const { return m_fieldOfView; }
    float GetAspectRatio() const { return m_aspectRatio; }
    float GetNearDistance() const { return m_nearDistance; }
    void SetNearDistance(float distance) { m_nearDistance = distance; }
    const VX5Matrix& GetViewMatrix() const { return m_view; }
    const VX5Matrix& GetProjectionMatrix() const { return m_projection; }
    const VX5Matrix& GetViewProjectionMatrix() const { return m_viewProjection; }

    // The camera controller's own per-frame state, kept here for it: four points it looks up on
    // the terrain grid, the position at which it last worked them out, and whether it should
    // work them out again (true at first). No camera operation reads them.
    VX5Vector3D (&GetControllerPoints())[4] { return m_controllerPoints; }
    const VX5Vector3D& GetLastPosition() const { return m_lastPosition; }
    void SetLastPosition(const VX5Vector3D& position) { m_lastPosition = position; }
    bool GetControllerFlag() const { return m_controllerFlag; }
    void SetControllerFlag(bool flag) { m_controllerFlag = flag; }

private:
    VX5Vector3D m_position;
    VX5Vector3D m_direction{0.0f, 1.0f, 0.0f};
    VX5Vector3D m_up{0.0f, 1.0f, 0.0f};
    VX5Matrix m_view;
    VX5Matrix m_projection;
    VX5Matrix m_viewProjection;
    float m_fieldOfView = DefaultFieldOfView;
    float m_aspectRatio = 1.0f;
    float m_nearDistance = 0.0f;
    VX5Vector3D m_controllerPoints[4];
    VX5Vector3D m_lastPosition;
    bool m_controllerFlag = true;
};
