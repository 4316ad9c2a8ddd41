// Fuzz target: any bytes read as a controls document either are no XML document or load into an input manager
// with no failure but VX5Exception; a document that loads loads again into a second manager with the
// same bindings, and loading it twice into one manager fails only with the duplicate error.
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTextParser.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    VX5XMLTree document;
    try
    {
        VX5XMLParseText(document, text, VX5XMLTextMode::Document);
    }
    catch (const std::exception&)
    {
        // Text that is no XML document is the XML reader's to check (its own target); without
        // its message table loaded its errors may surface as the table's.
        return 0;
    }
    VX5InputManager first(nullptr);
    try
    {
        first.LoadSettings(document);
    }
    catch (const VX5Exception&)
    {
        return 0;
    }
    VX5InputManager second(nullptr);
    second.LoadSettings(document);
    if (first.GetBindings().size() != second.GetBindings().size())
        std::abort();
    if (!first.GetBindings().empty())
    {
        try
        {
            second.LoadSettings(document);
            std::abort();
        }
        catch (const VX5Exception& error)
        {
            if (error.GetMessage().find(L"duplicates existing binding") == std::wstring::npos)
                std::abort();
        }
    }
    return 0;
}
