// VX5Camera: the view and projection, the moves and turns, and the picking ray.
#include "vx5/3d/VX5Camera.h"

namespace
{
const VX5Vector3D WorldUp{0.0f, 1.0f, 0.0f};

// The far-plane depth of the infinite projection is 1 minus this.
constexpr float DepthEpsilon = 0.001f;

// The inputs must not be parallel: their cross product would be zero and give no axis to
// normalise.
VX5Vector3D CrossNormalized(const VX5Vector3D& a, const VX5Vector3D& b)
{
    VX5Vector3D result;
    VX5Vector3D::Cross(result, a, b);
    return VX5Matrix::Normalize(result);
}
} // namespace

void VX5Camera::SetFieldOfView(float radians)
{
    m_fieldOfView = radians;
    Update();
}

void VX5Camera::SetAspectRatio(float ratio)
{
    m_aspectRatio = ratio;
    Update();
}

void VX5Camera::Update(const VX5Vector3D& up)
{
    m_up = up;
    Update();
}

void VX5Camera::Update()
{
    // SetDirection stores its vector as given, so the length is brought to 1 here before the axes
    // are built from it.
    m_direction = VX5Matrix::Normalize(m_direction);
    const VX5Vector3D& f = m_direction;
    // Right is up × forward and the true up is forward × right. With up (0, 1, 0) and forward (0,
    // 0, 1) they are (1, 0, 0) and (0, 1, 0). The stored up vector therefore need not be
    // perpendicular to the direction, only not parallel to it.
    const VX5Vector3D r = CrossNormalized(m_up, f);
    const VX5Vector3D u = CrossNormalized(f, r);
    const VX5Vector3D* axes[3] = {&r, &u, &f};
    m_view = VX5Matrix();
    for (int c = 0; c < 3; ++c)
    {
        m_view.m[0][c] = axes[c]->x;
        m_view.m[1][c] = axes[c]->y;
        m_view.m[2][c] = axes[c]->z;
        // The axes fill the columns, and this row moves the eye to the origin of view space.
        m_view.m[3][c] = -m_position.Dot(*axes[c]);
    }
    // The near and far values 1 and 2 are placeholders: they affect only the two depth entries,
    // which are overwritten next. Depth becomes 0.999 · (1 - near / z); with near 1, z = 1 gives 0
    // and z = 10 gives about 0.899.
    m_projection = VX5Matrix::PerspectiveFovLH(m_fieldOfView, m_aspectRatio, 1.0f, 2.0f);
    m_projection.m[2][2] = 1.0f - DepthEpsilon;
    m_projection.m[3][2] = m_nearDistance * (DepthEpsilon - 1.0f);
    m_viewProjection = VX5Matrix::Multiply(m_view, m_projection);
}

void VX5Camera::LookAt(float x, float y, float z)
{
    // Only the forward axis, the third column, is kept from this matrix; the stored up vector and
    // view stay as they were.
    const VX5Matrix look = VX5Matrix::LookAtLH(m_position, VX5Vector3D(x, y, z), WorldUp);
    m_direction = VX5Vector3D(look.m[0][2], look.m[1][2], look.m[2][2]);
}

void VX5Camera::MoveForward(float distance)
{
    m_position += m_direction * distance;
}

void VX5Camera::MoveRight(float distance)
{
    m_direction = VX5Matrix::Normalize(m_direction);
    // Right is taken from the world's up, not the stored one, so the move never changes the
    // height.
    m_position += CrossNormalized(WorldUp, m_direction) * distance;
}

void VX5Camera::MoveUp(float distance)
{
    m_position.y += distance;
}

void VX5Camera::Move(float distance, const VX5Vector3D& vector)
{
    m_position += vector * distance;
}

void VX5Camera::MoveScaled(float a, float b, float c)
{
    // Each axis has its own factor: (5, 0, 5) with direction (0.6, -0.8, 0) moves by (3, 0, 0),
    // ignoring the slope.
    m_position.Add(m_direction.x * a, m_direction.y * b, m_direction.z * c);
}

void VX5Camera::Yaw(float radians)
{
    m_direction = VX5Matrix::Normalize(
        VX5Matrix::TransformCoord(m_direction, VX5Matrix::RotationAxis(WorldUp, radians)));
}

void VX5Camera::Pitch(float radians)
{
    // The axis is horizontal, and needs a direction that is not vertical.
    const VX5Vector3D axis = CrossNormalized(WorldUp, m_direction);
    m_direction =
        VX5Matrix::Normalize(VX5Matrix::TransformCoord(m_direction, VX5Matrix::RotationAxis(axis, radians)));
}

bool VX5Camera::ScreenToRay(float viewX, float viewY, VX5Vector3D& origin, VX5Vector3D& direction) const
{
    VX5Matrix inverse;
    if (!VX5Matrix::Inverse(inverse, m_view))
    {
        origin = m_position;
        direction = m_direction;
        return false;
    }
    // Dividing by the projection's scale gives the point at view depth 1. At the default field of
    // view, viewY = 1 gives about 0.414, the tangent of half the angle.
    const float vx = viewX / m_projection.m[0][0];
    const float vy = viewY / m_projection.m[1][1];
    // This turns (vx, vy, 1) into world space without the translation, so the centre of the view
    // gives the camera's forward axis.
    direction = VX5Vector3D(vx * inverse.m[0][0] + vy * inverse.m[1][0] + inverse.m[2][0],
                            vx * inverse.m[0][1] + vy * inverse.m[1][1] + inverse.m[2][1],
                            vx * inverse.m[0][2] + vy * inverse.m[1][2] + inverse.m[2][2]);
    // The eye comes from the view matrix, so it matches the last Update even if the position has
    // changed since.
    origin = VX5Vector3D(inverse.m[3][0], inverse.m[3][1], inverse.m[3][2]);
    return true;
}
