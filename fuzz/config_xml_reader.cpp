// Fuzz target: the configuration XML reader must read any bytes (tags, entities, number and base64
// elements, includes and requirements) into a tree or raise VX5Exception, and the tree must write
// out as XML that reads again.
#include "ConfigFuzzApp.h"

#include "vx5/Entities/VX5XMLTag.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ConfigFuzzApp app;
    const std::string text(reinterpret_cast<const char*>(data), size);

    VX5XMLTag tag;
    tag.Parse(text.data(), static_cast<uint32_t>(text.size()));

    VX5ConfigNode root(&app, "entity", 0);
    try
    {
        root.ParseXML(text.c_str(), static_cast<uint32_t>(text.size()));
        root.Rewind();
        while (root.NextChild(""))
            root.CurrentChild()->ProcessRequires();
    }
    catch (const VX5Exception&)
    {
    }
    ReadEveryValue(root);
    WriteAndReadBack(root, &app);
    return 0;
}
