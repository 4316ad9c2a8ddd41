// FontTestSupport: copying the sample faces and loading test registries.
#include "support/FontTestSupport.h"

#include "support/TestPaths.h"
#include "vx5/VX5FontManager.h"

#include <stdexcept>

namespace
{
// A font test gets a private game folder: the constructor copies the sample faces into it, and
// each load writes a registry there and reads it through a new application. Load wraps family
// entries in a document and passes it to LoadText, which ErrorOf also uses to turn an exception
// into its message.
constexpr const char* RegistryPath = "resources/fonts/fontregistry.xnt";
const char* const FaceFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf"};
} // namespace

std::string FontFaceEntry(const std::string& style, const std::string& file, const std::string& extra)
{
    // The parts are joined unescaped, so extra may hold whole elements, but an ampersand in a name
    // must already be written as an entity.
    return "<face><style>" + style + "</style><file>" + file + "</file>" + extra + "</face>";
}

std::string FontFamilyEntry(const std::string& name, const std::string& faces)
{
    return "<family><name>" + name + "</name>" + faces + "</family>";
}

FontTestFolder::FontTestFolder()
{
    for (const char* file : FaceFiles)
    {
        const std::string bytes = ReadWholeFile(SampleGameDir() / "Resources/fonts" / file);
        // An empty read counts as a missing face, so the fixture stops here instead of failing
        // later in font loading.
        if (bytes.empty())
            throw std::runtime_error(std::string("the sample game has no face ") + file);
        m_folder.Write(std::string("resources/fonts/") + file, bytes);
    }
}

VX5FontManager& FontTestFolder::LoadText(const std::string& registry)
{
    m_folder.Write(RegistryPath, registry);
    // This replaces the application of an earlier load, so do not keep using a manager reference
    // obtained before it.
    m_application = std::make_unique<TestApplication>(m_folder.WideText());
    m_application->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
    return m_application->GetFontManager();
}

VX5FontManager& FontTestFolder::Load(const std::string& families)
{
    return LoadText("<?xml version='1.0'?>\n<fontregistry>" + families + "</fontregistry>\n");
}

std::string FontTestFolder::ErrorOf(const std::string& registry)
{
    try
    {
        LoadText(registry);
    }
    catch (const VX5Exception& error)
    {
        return error.what();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no error";
}

std::string FontTestFolder::FacePath(const std::string& fileName) const
{
    return (m_folder.Path() / "resources/fonts" / fileName).string();
}
