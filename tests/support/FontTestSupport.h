// FontTestSupport: a game folder with the sample game's DejaVu faces and a font registry written
// by the test, loaded into an application's font manager.
#pragma once

#include "support/EntityTestSupport.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>

class VX5FontManager;

// The sample game's face files, as a registry names them.
constexpr const char* SansFace = "resources\\fonts\\DejaVuSans.ttf";
constexpr const char* SansBoldFace = "resources\\fonts\\DejaVuSans-Bold.ttf";
constexpr const char* SerifFace = "resources\\fonts\\DejaVuSerif.ttf";

// A registry "face" entry; extra is put inside it after the style and the file.
std::string FontFaceEntry(const std::string& style, const std::string& file, const std::string& extra = "");
// A registry "family" entry holding the faces.
std::string FontFamilyEntry(const std::string& name, const std::string& faces);

class FontTestFolder
{
public:
    // A fresh folder holding copies of the sample game's face files under resources/fonts.
    FontTestFolder();

    // Writes a registry of the families (entries inside "fontregistry") and loads it into a new
    // application's font manager; raises what LoadRegistry raises.
    VX5FontManager& Load(const std::string& families);
    // Loads the whole registry text as given.
    VX5FontManager& LoadText(const std::string& registry);
    // The error message of loading the whole registry text, or "no error".
    std::string ErrorOf(const std::string& registry);

    const TempFolder& Folder() const { return m_folder; }
    TestApplication& Application() const { return *m_application; }
    // The path of a face file in the folder, for FreeType's own reading in the tests.
    std::string FacePath(const std::string& fileName) const;

private:
    TempFolder m_folder;
    std::unique_ptr<TestApplication> m_application;
};
