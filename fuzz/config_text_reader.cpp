// Fuzz target: the brace text reader must read any bytes (its statements, fields, numbers, blocks,
// includes and requirements) into a tree or raise VX5Exception, and the tree must read back as XML.
#include "ConfigFuzzApp.h"

#include "vx5/Entities/VX5ConfigTextReader.h"

#include <cstddef>
#include <cstdint>

// Puts the same bytes through two separate passes: first direct calls on the text reader, then a
// load into a node tree. A VX5Exception ends only the pass that raised it, so a refusal in the
// first still lets the second run. The tree checks at the end run on whatever the load left in the
// root.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ConfigFuzzApp app;
    const std::string text(reinterpret_cast<const char*>(data), size);

    try
    {
        VX5ConfigTextReader reader(&app, 0);
        reader.LoadBuffer(text.data(), static_cast<uint32_t>(text.size()));
        if (reader.GetLength() > 0 && reader.GetText().size() != reader.GetLength())
            __builtin_trap();
        // Both caps bound the work for one input: at most 64 statements of 64 fields, so 4096
        // ReadField calls.
        for (int statements = 0; statements < 64 && reader.FindKeyword(""); ++statements)
        {
            reader.ReadKeyword();
            float floats[8];
            int16_t shorts[8];
            bool flag = false;
            uint8_t colour[4];
            reader.ReadFloats(floats, 8);
            reader.ReadShorts(shorts, 8);
            reader.ReadBool(&flag);
            reader.ReadColorBytes(colour);
            if (reader.IsBlock())
                reader.ExtractBlock();
            std::string field;
            for (int fields = 0; fields < 64; ++fields)
            {
                reader.ReadField(field);
                if (!reader.NextField())
                    break;
            }
        }
    }
    catch (const VX5Exception&)
    {
    }

    auto file = std::make_unique<VX5Buffer>(nullptr);
    file->Allocate(static_cast<uint32_t>(size), 0);
    // An empty input may come with a null pointer, which memcpy must not be given.
    if (size > 0)
        std::memcpy(file->GetData(), data, size);
    VX5ConfigNode root(&app, "entity", 0);
    try
    {
        root.LoadText(file.get(), 0);
        root.Rewind();
        if (VX5ConfigNode* definition = root.CurrentChild())
            definition->ProcessRequires();
    }
    catch (const VX5Exception&)
    {
    }
    // Outside the try blocks, so a VX5Exception escaping either helper ends the run as a failure.
    ReadEveryValue(root);
    WriteAndReadBack(root, &app);
    return 0;
}
