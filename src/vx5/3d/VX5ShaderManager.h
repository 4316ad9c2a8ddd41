// VX5ShaderManager: the application's shader manager, created by the derived application and owned by the
// application.
#pragma once

class VX5App;

// Keeps the loaded shaders and their parameters. The derived application creates it right
// after the display and the resource manager and registers its shader parameters then.
//
// Not here yet: shaders, their files and passes, the parameter registry, the device-state caches
// and the capabilities; there are no shaders to load so far.
class VX5ShaderManager
{
public:
    explicit VX5ShaderManager(VX5App* application) : m_application(application) {}
    VX5ShaderManager(const VX5ShaderManager&) = delete;
    VX5ShaderManager& operator=(const VX5ShaderManager&) = delete;
    virtual ~VX5ShaderManager() = default;

    // For every loaded shader: forgets its passes, its cached state and its parameter bindings.
    // Answers true; throws nothing.
    bool ReloadAll() { return true; }

    VX5App* GetApplication() const { return m_application; }

private:
    VX5App* m_application;
};
