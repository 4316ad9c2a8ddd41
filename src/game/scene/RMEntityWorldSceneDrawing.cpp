// RMEntityWorldSceneDrawing: shader parameters, the water clip plane and the overlay camera's view.
#include "game/scene/RMEntityWorldSceneDrawing.h"

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformGraphicsStates.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"

VX5ShaderManager* RMShaderManagerOf(const VX5App* application)
{
    return application != nullptr ? application->GetShaderManager() : nullptr;
}

PlatformGraphicsDevice* RMDeviceOf(const VX5App* application)
{
    // Each link is tested before the next is followed, so callers need only one null test on the
    // result.
    const VX5Display* display = application != nullptr ? application->GetDisplay() : nullptr;
    return display != nullptr ? display->GetDevice() : nullptr;
}

void RMDrawIndexedEachPass(VX5Shader& shader, PlatformGraphicsDevice& device, const PlatformIndexedDraw& draw)
{
    // The states must be applied before the draw they are meant for, and each applied pass is
    // ended before the next one begins.
    for (size_t index = 0; index < shader.GetPassCount(); ++index)
    {
        VX5ShaderPass* pass = shader.GetPass(index);
        if (pass == nullptr)
            continue;
        pass->ApplyRenderStates();
        device.DrawIndexedPrimitive(draw);
        pass->End();
    }
}

// Both parameters come from the same matrix and must change together. The untransposed one is also
// read back by the ground cover and water draws, which derive the transposed one from it again.
void RMSceneParams::SetViewProjection(const VX5Matrix& m)
{
    m_manager.SetMatrixParam(VX5ShaderParamViewProjMat, &m.m[0][0]);
    SetTransposed(VX5ShaderParamWorldViewProjMat, m);
}

void RMSceneParams::SetTransposed(uint32_t id, const VX5Matrix& m)
{
    const VX5Matrix transposed = VX5Matrix::Transpose(m);
    m_manager.SetMatrixParam(id, &transposed.m[0][0]);
}

void RMSceneParams::SetTransposed(const std::string& name, const VX5Matrix& m)
{
    const VX5Matrix transposed = VX5Matrix::Transpose(m);
    m_manager.SetMatrixParamByName(name, &transposed.m[0][0]);
}

void RMSceneParams::SetVector(uint32_t id, const VX5Vector3D& v)
{
    // A caller that needs another w has to use the four-component overload.
    SetVector(id, VX5Vector4{v.x, v.y, v.z, 0.0f});
}

void RMSceneParams::SetVector(uint32_t id, const VX5Vector4& v)
{
    const float values[4] = {v.x, v.y, v.z, v.w};
    m_manager.SetVectorParam(id, values);
}

// The camera position is passed in and not read from the terrain, so each pass supplies the eye it
// is drawn from.
void RMSceneParams::SetLights(const VX5TerrainEngine& terrain, const VX5Vector3D& cameraPosition)
{
    SetVector(VX5ShaderParamLightDir, terrain.GetLightVector(VX5TerrainEngine::LightDirection));
    SetVector(VX5ShaderParamAmbient, terrain.GetLightVector(VX5TerrainEngine::LightAmbient));
    SetVector(VX5ShaderParamDiffuse, terrain.GetLightVector(VX5TerrainEngine::LightDiffuse));
    SetVector(VX5ShaderParamSpecular, terrain.GetLightVector(VX5TerrainEngine::LightSpecular));
    SetVector(VX5ShaderParamCamPos, cameraPosition);
}

RMClipPlaneScope::RMClipPlaneScope(VX5ShaderManager& manager, const VX5Vector4& plane) : m_manager(manager)
{
    // The plane is set before clipping is switched on, so that clipping does not start with an
    // earlier plane.
    if (PlatformGraphicsDevice* device = manager.GetDevice())
        device->SetClipPlane(0, {plane.x, plane.y, plane.z, plane.w});
    m_manager.SetRenderState(static_cast<uint32_t>(PlatformRenderState::ClipPlaneEnable), 1);
}

void RMClipPlaneScope::Disable()
{
    // The end of the scope calls this again after an early Disable. The flag makes that second
    // call do nothing, so it cannot switch off clipping that was enabled in between.
    if (!m_enabled)
        return;
    m_enabled = false;
    m_manager.SetRenderState(static_cast<uint32_t>(PlatformRenderState::ClipPlaneEnable), 0);
}

// The direction must not be parallel to (0, 1, 0): looking straight up or down leaves the look-at
// no right axis to build. An eye at (0, 10, 0) looking along (0, 0, 1) gets the target (0, 10, 1).
VX5Matrix RMOverlayView(const VX5Vector3D& eye, const VX5Vector3D& forward)
{
    // The look-at towards one step along forward builds the same right, up and forward axes.
    const VX5Vector3D target(eye.x + forward.x, eye.y + forward.y, eye.z + forward.z);
    return VX5Matrix::LookAtLH(eye, target, VX5Vector3D(0.0f, 1.0f, 0.0f));
}
