// GUITestApplication: a headless application with the engine's prototypes, for the window tree's tests.
#pragma once

#include "support/HeadlessApplication.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VX5EntityManager;

// Made and initialised at once: the headless display of the given size, an expression manager,
// an entity manager with the built-in prototypes, and the root window.
class GUITestApplication : public HeadlessApplication
{
public:
    // With vertexPools, the shared vertex pools the game makes (sprites take their quads from them).
    explicit GUITestApplication(int32_t width = 64, int32_t height = 48, bool vertexPools = true);
    ~GUITestApplication() override;

    VX5EntityManager& Entities() const;
    // Defines the types of every "entity" element of the XML text; raises when one is refused.
    void Define(const std::string& xml);
    // A new entity of the type of that class keyword and name, as a window; null when none.
    std::unique_ptr<VX5EntityGUIWindow> Make(const std::string& className, const std::string& typeName);
    // Makes the window and adds it under the parent (the root by default); answers it.
    VX5EntityGUIWindow* Add(const std::string& className, const std::string& typeName,
                            VX5EntityGUIWindow* parent = nullptr, const std::string& name = std::string(),
                            float depth = 0.0f);
    // The colour of the back buffer's pixel (0xAARRGGBB).
    uint32_t Pixel(int32_t x, int32_t y);
};

// A window of the plain type that records its focus changes ("+name", "-name").
class FocusRecordingWindow : public VX5EntityGUIWindow
{
public:
    FocusRecordingWindow(VX5App* application, std::vector<std::string>& log, std::string name);
    void OnFocusChanged(bool focused) override;

private:
    std::vector<std::string>& m_log;
};

// Gives the application a new entity manager (initialised) and registers the built-in prototypes.
void AttachEntityManager(VX5App& application);
// Defines the types of every "entity" element of the XML text in the application's entity
// manager; raises std::runtime_error when one is refused.
void DefineEntityTypes(VX5App& application, const std::string& xml);
// A new entity of the type of that class keyword and name, as a window; null when none.
std::unique_ptr<VX5EntityGUIWindow> MakeWindow(VX5EntityManager& entities, const std::string& className,
                                               const std::string& typeName);

// "<entity><class>…</class><type>…</type>" + body + "</entity>".
std::string EntityXML(const std::string& className, const std::string& typeName, const std::string& body = std::string());
