// RMEntityWorldSceneDrawing: the shader parameters, clip plane and overlay view the world scene's passes share.
#pragma once

#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Vector3D.h"
#include "vx5/types/VX5Vector4.h"

#include <cstdint>
#include <string>

class DebugLabelList;
class DebugLineList;
class PlatformGraphicsDevice;
class RMEntityWorldScene;
class RMWorldObject;
struct PlatformIndexedDraw;
class VX5App;
class VX5Shader;
class VX5ShaderManager;
class VX5TerrainEngine;

// The application's shader manager and its display's device; null where any link is missing.
VX5ShaderManager* RMShaderManagerOf(const VX5App* application);
PlatformGraphicsDevice* RMDeviceOf(const VX5App* application);
// The indexed draw once in each pass of the shader, with the pass's render states (a missing pass
// is skipped); the streams, indices and parameters are set by the caller.
void RMDrawIndexedEachPass(VX5Shader& shader, PlatformGraphicsDevice& device, const PlatformIndexedDraw& draw);

// An overlay's lines in the overlays' line colour (opaque red), then its labels with their top-left
// corners at their projected pixels.
void RMDrawDebugLinesAndLabels(RMEntityWorldScene& scene, const DebugLineList& lines, DebugLabelList& labels);

// Listed for the 3-D view this frame: in view or at its edge, with the 3-D view's id.
bool RMIsListedForThreeDView(const RMWorldObject& object);

// The pass masks of render objects: drawn into the reflection, into the refraction.
inline constexpr uint32_t RenderPassReflection = 1;
inline constexpr uint32_t RenderPassRefraction = 2;

/*
 Sets the scene's shader parameters the way every pass does: "ViewProjMat" untransposed, the other
 matrices transposed, vectors with w = 0. Names not yet registered are registered with the kind of
 their value.
*/
class RMSceneParams
{
public:
    explicit RMSceneParams(VX5ShaderManager& manager) : m_manager(manager) {}

    // "ViewProjMat" = m, "WorldViewProjMat" = m transposed.
    void SetViewProjection(const VX5Matrix& m);
    void SetTransposed(uint32_t id, const VX5Matrix& m);
    void SetTransposed(const std::string& name, const VX5Matrix& m);
    // (v, 0).
    void SetVector(uint32_t id, const VX5Vector3D& v);
    void SetVector(uint32_t id, const VX5Vector4& v);
    // LightDir, Ambient, Diffuse and Specular from the terrain's light vectors, and CamPos.
    void SetLights(const VX5TerrainEngine& terrain, const VX5Vector3D& cameraPosition);

private:
    VX5ShaderManager& m_manager;
};

// Clip plane 0 set and enabled for the scope of a pass drawn into a water texture; disabled again
// by Disable or at the end of the scope.
class RMClipPlaneScope
{
public:
    RMClipPlaneScope(VX5ShaderManager& manager, const VX5Vector4& plane);
    RMClipPlaneScope(const RMClipPlaneScope&) = delete;
    RMClipPlaneScope& operator=(const RMClipPlaneScope&) = delete;
    ~RMClipPlaneScope() { Disable(); }
    void Disable();

private:
    VX5ShaderManager& m_manager;
    bool m_enabled = true;
};

// The left-handed view from eye along the normalised forward direction with up (0, 1, 0).
VX5Matrix RMOverlayView(const VX5Vector3D& eye, const VX5Vector3D& forward);
