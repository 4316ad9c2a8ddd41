// BenchSampleFontApplication: the headless application, with the sample game's fonts and a rendering device, that the page benchmarks lay their pages out on.
#pragma once

#include "support/EntityTestSupport.h"
#include "support/HeadlessApplication.h"
#include "support/TestPaths.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5FreeTypeLibrary.h"

// Made on first use; the font registry is loaded and a device and a resource manager attached,
// without which a page has no texture to render into.
inline TestApplication& BenchSampleFontApplication()
{
    // The library first, so that it outlives the application's fonts at exit.
    static const bool library = (VX5FreeTypeLibrary::Instance(), true);
    static TestApplication application(SampleGameDir().wstring());
    (void)library;
    static bool loaded = false;
    if (!loaded)
    {
        application.GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        AttachHeadlessRendering(application, 640, 480);
        loaded = true;
    }
    return application;
}
