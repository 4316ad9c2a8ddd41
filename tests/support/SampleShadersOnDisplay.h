// SampleShadersOnDisplay: an application set up to draw with the sample game's shaders on a real display.
#pragma once

#include <cstdint>
#include <string>

class VX5App;
class VX5Display;
struct VX5AppIdentity;

/*
 Names the identity's folders (the maker "Quendral Tests" and the product), mounts the sample game
 folder and its shader archive as the application's file systems, creates the display's window
 and device (width x height, windowed), a resource manager and a shader manager with its
 built-in parameters. The identity must outlive the application's file manager. Answers the
 display, or null when its device or the parameters could not be had. Call it on a display only.
*/
VX5Display* OpenSampleShadersOnDisplay(VX5App& app, VX5AppIdentity& identity, const std::wstring& product,
                                       int32_t width, int32_t height);
