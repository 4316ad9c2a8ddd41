// CameraLogic: the camera's saved-game record.
#include "game/camera/CameraLogic.h"

#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

void CameraLogic::SaveState(VX5XMLTree& element)
{
    VX5Vector focus = m_focus;
    float angle = m_angle;
    float zoom = m_zoomPosition;
    VX5Serializer<VX5Vector>().Bind(focus)->SaveChild(L"focuspt", element);
    VX5Serializer<float>().Bind(angle)->SaveChild(L"angle", element);
    VX5Serializer<float>().Bind(zoom)->SaveChild(L"zoomposlinear", element);
}

void CameraLogic::LoadState(const VX5XMLTree& element)
{
    // Each value goes through its setter, and only when the document holds it.
    if (element.FindChild(L"focuspt", false) != nullptr)
    {
        VX5Vector focus = m_focus;
        VX5Serializer<VX5Vector>().Bind(focus)->LoadChildren(L"focuspt", element);
        SetFocus(focus);
    }
    if (element.FindChild(L"angle", false) != nullptr)
    {
        float angle = m_angle;
        VX5Serializer<float>().Bind(angle)->LoadChildren(L"angle", element);
        SetAngle(angle);
    }
    if (element.FindChild(L"zoomposlinear", false) != nullptr)
    {
        float zoom = m_zoomPosition;
        VX5Serializer<float>().Bind(zoom)->LoadChildren(L"zoomposlinear", element);
        SetZoomLinear(zoom);
    }
}
