// OpenGLSampleApplication: an engine application on a real SDL window with the OpenGL device, reading the
// sample game's loose files, for the tests that draw on a display and read the picture back.
#pragma once

#include "vx5/VX5App.h"

#include <cstdint>
#include <string>

class ScopedEnvironment;

/*
 Made as the game's own application makes itself on a display: an SDL window of the given size with
 the OpenGL device the display picks for it, the managers, the built-in prototypes and the sample
 game's loose files with its font registry and its definitions, and a game. Needs a display.
*/
class OpenGLSampleApplication : public VX5App
{
public:
    // Chooses Mesa's software rasteriser without a code generator in the environment first (the
    // sanitizer's stack walks cannot always pass the frames of generated code). Raises when the
    // display gives a headless device.
    OpenGLSampleApplication(ScopedEnvironment& environment, int32_t width, int32_t height);

    uint32_t Init() override;
    void OnDeviceReset() override;
    // Defines the types of every "entity" element of the XML text; raises when one is refused.
    void Define(const std::string& xml);

private:
    int32_t m_width;
    int32_t m_height;
};
