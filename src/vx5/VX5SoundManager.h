// VX5SoundManager: the application's sound manager, created by the derived application and owned by the
// application.
#pragma once

#include "vx5/types/VX5ExpressionVarResolver.h"

#include <cstdint>

class VX5App;

// The application destroys it after the resource manager and before the expression manager.
// Expressions reach it as the resolver registered under the name "sound".
//
// Not here yet: sounds, streams and the sound device, and the "duration" variable it answers to
// expressions; they come with the sound subsystem. Until then it answers no variable.
class VX5SoundManager : public VX5ExpressionVarResolver
{
public:
    explicit VX5SoundManager(VX5App* application) : m_application(application) {}
    VX5SoundManager(const VX5SoundManager&) = delete;
    VX5SoundManager& operator=(const VX5SoundManager&) = delete;
    ~VX5SoundManager() override = default;

    // The start of the manager's life with its application; answers 1.
    virtual uint32_t Init(VX5App* application)
    {
        m_application = application;
        return 1;
    }
    // Answers 0: no sound variable exists yet.
    uint32_t ResolveVariable(const VX5ExpressionVar*, void*, uint32_t, uint32_t) override { return 0; }

    VX5App* GetApplication() const { return m_application; }

private:
    VX5App* m_application;
};
