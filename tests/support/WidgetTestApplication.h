// WidgetTestApplication: a mesh test application with an entity manager of the engine's prototypes, for the
// tests of the widgets that draw through shaders and meshes.
#pragma once

#include "support/MeshTestApplication.h"

#include <cstdint>
#include <string>

class VX5EntityGUIWindow;
class VX5EntityManager;

/*
 What MeshTestApplication gives (the headless device, the shader manager with its built-in
 parameters, the vertex pools, shader files written into the test's folder), an entity manager
 with the built-in prototypes and the root window. Init is called by the constructor.
*/
class WidgetTestApplication : public MeshTestApplication
{
public:
    WidgetTestApplication();
    ~WidgetTestApplication() override;

    VX5EntityManager& Entities() const;
    // Defines the types of every "entity" element of the XML text; raises when one is refused.
    void Define(const std::string& xml);
    // A new window of the type of that class keyword and name, added under the parent (the root
    // by default); raises when there is no such type.
    VX5EntityGUIWindow* Add(const std::string& className, const std::string& typeName,
                            VX5EntityGUIWindow* parent = nullptr, const std::string& name = std::string());
    // The texts of the device calls of that kind, in order.
    std::vector<std::string> Calls(PlatformGraphicsCall which);
};
