// Fuzz target: a mark-up text read as the content of a page's root and laid out on a page of the sample
// game's Body font: measured with and without wrap, rendered, hovered and queried for characters. The
// reader and the layout either finish or raise one of their own errors; every pass ends.
#include "ConfigFuzzApp.h"
#include "vx5/GUI/VX5PageLayoutTexture.h"
#include "vx5/VX5FontManager.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace
{
// The configuration fuzz targets' application, its files read from the sample game folder.
class LayoutFuzzApp : public ConfigFuzzApp
{
public:
    LayoutFuzzApp()
    {
        auto* files = new VX5FileManager(nullptr);
        files->Init();
        files->Mount(new VX5Win32FileSystem(QUENDRAL_GAME_WIDE_DIR), VX5FourCC("ENTS"));
        SetFileManager(files);
        GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        // An image whose texture rectangle has no height, so an <img src="flat"/> is infinitely wide.
        std::error_code error;
        m_images = std::filesystem::temp_directory_path(error) /
                   ("quendral-layout-fuzz-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_images, error);
        std::ofstream(m_images / "flat.xnt")
            << "<entity><class>spritemesh</class><type>flat</type>"
               "<texturecoord type=\"stringlist\">0, 0.5, 1, 0.5</texturecoord></entity>"
               "<entity><class>guisprite</class><type>flat</type>"
               "<meshent><class>spritemesh</class><type>flat</type></meshent></entity>";
        // A file system of its own: the game folder holds the "ENTS" id.
        files->Mount(new VX5Win32FileSystem(m_images.wstring()), 0);
        RegisterPrototypes();
        GetEntityManager()->LoadEntityFile(VX5FileReference(L"flat.xnt"));
    }
    ~LayoutFuzzApp()
    {
        std::error_code error;
        std::filesystem::remove_all(m_images, error);
    }

private:
    std::filesystem::path m_images;
};

LayoutFuzzApp& App()
{
    static LayoutFuzzApp app;
    return app;
}

const VX5XMLCData* FirstText(const VX5XMLTree& tree)
{
    for (const VX5XMLElement* child : tree.GetChildren())
    {
        if (const VX5XMLCData* data = child->AsCData(); data && !data->text.empty())
            return data;
        if (const VX5XMLTree* element = child->AsTree())
            if (const VX5XMLCData* found = FirstText(*element))
                return found;
    }
    return nullptr;
}

void LayOut(VX5PageLayoutTexture& texture)
{
    texture.Measure(true);
    texture.Measure(false);
    texture.Update(0.0f);
    for (const VX5PageLayoutAnchor& anchor : texture.GetAnchors())
        if (!anchor.rects.empty())
        {
            texture.UpdateHover(VX5Point(anchor.rects.front().left + 1, anchor.rects.front().top + 1));
            texture.Update(0.0f);
            break;
        }
    if (const VX5XMLCData* text = FirstText(texture.GetDocument()))
    {
        texture.FindCharAtPos(VX5Point(5, 5), text->text);
        try
        {
            texture.FindRectOfChar(text->text.data());
        }
        catch (const VX5Exception&)
        {
            // A collapsed or hidden character is not laid out.
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    VX5App& app = App();
    VX5PageLayoutTexture texture(&app);
    VX5FontDesc style;
    style.family = &app.GetFontManager().GetFamily("body");
    style.emHeight = 8 + data[1] % 24;
    texture.SetFont(style);
    texture.SetMargins(VX5IntRect(data[1] % 3, 1, data[1] % 5, 1));
    texture.SetWrap((data[1] & 0x40) == 0);
    texture.SetCollapseWhiteSpace((data[1] & 0x80) == 0);
    texture.SetRequiresPowerOfTwo((data[1] & 0x20) != 0);
    texture.SetSize(VX5Point(data[0] % 200 + 1, 64));
    try
    {
        VX5XMLTree document(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), true);
        document.SetName(L"text");
        texture.SetDocument(document);
    }
    catch (const VX5Exception&)
    {
        return 0;
    }
    try
    {
        LayOut(texture);
    }
    catch (const VX5Exception&)
    {
        // An unknown face, a bool that is no bool, a character out of range: the pass ends.
    }
    catch (const VX5BadLexicalCast&)
    {
        // A number that is no number: the pass ends.
    }
    return 0;
}
