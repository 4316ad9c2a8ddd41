// RMFrontEndLayouts: the sample game's front-end layouts made fit for a headless screen, for the tests and benchmarks.
#pragma once

#include "support/GUITestApplication.h"
#include "support/TestPaths.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The sample's layout of that file below "Resources/Entities/gui", made fit for a headless screen:
// without fonts (their registry is not loaded) and with plain windows for the pictures, except the
// sprites a scene finds by their sprite class, which stay sprites (their pictures must be there).
inline std::string RMHeadlessFrontEndLayout(const std::string& relative, const std::vector<std::string>& keptSprites)
{
    std::ifstream in(SampleGameDir() / "Resources" / "Entities" / "gui" / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string layout = text.str();
    const auto erase = [&layout](const std::string& open, const std::string& close) {
        for (size_t at = layout.find(open); at != std::string::npos; at = layout.find(open))
            layout.erase(at, layout.find(close, at) + close.size() - at);
    };
    erase("<font>", "</font>");
    const auto replace = [&layout](const std::string& from, const std::string& to) {
        for (size_t at = layout.find(from); at != std::string::npos; at = layout.find(from, at + to.size()))
            layout.replace(at, from.size(), to);
    };
    replace("guisprite, ", "guiwindow, ");
    replace("<class>guisprite</class>", "<class>guiwindow</class>");
    for (const std::string& sprite : keptSprites)
    {
        replace("guiwindow, " + sprite + "<", "guisprite, " + sprite + "<");
        replace("<class>guiwindow</class>\n\t<type>" + sprite + "</type>",
                "<class>guisprite</class>\n\t<type>" + sprite + "</type>");
    }
    return layout;
}

// Defines the sample's title scene, made headless, in the application; the scene reads the
// sample's strings, which the caller loads (ScopedSampleGameStrings).
inline void RMDefineHeadlessTitleScene(VX5App& application)
{
    DefineEntityTypes(application, RMHeadlessFrontEndLayout("scenes/title scene window.xnt", {}));
}
