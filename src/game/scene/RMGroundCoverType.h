// RMGroundCoverType: a ground-cover type, as far as the running game needs it: its name and draw style.
#pragma once

#include <cstdint>
#include <string>

class RMApp;
class VX5ConfigNode;

// Stands in for the ground-cover type until the world scene draws ground cover: of its "gcpatch"
// element it reads the name ("name") and the draw style ("shaderstyle", lower-cased: "basic" 0,
// "trees" 1, "crops" 2, "clump" 3; basic when missing). Another style raises "Unrecognized
// groundcover shader style (%s) in %s." with the style and the type's name. Its clumps, meshes
// and textures come with the world scene.
class RMGroundCoverType
{
public:
    RMGroundCoverType(RMApp* application, VX5ConfigNode& element);
    RMGroundCoverType(const RMGroundCoverType&) = delete;
    RMGroundCoverType& operator=(const RMGroundCoverType&) = delete;

    const std::string& GetName() const { return m_name; }
    uint32_t GetShaderStyle() const { return m_shaderStyle; }
    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application;
    std::string m_name;
    uint32_t m_shaderStyle = 0;
};
