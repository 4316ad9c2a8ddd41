// Fuzz target: "Settings.xml" as the settings record reads it (XML text or Fast Infoset) either
// loads or is refused with an error, and a record once loaded survives the file's round trip:
// saved as the file is saved, the text read into a fresh record gives an equal record, whose
// file is the same text again.
#include "game/app/RMSettings.h"
#include "game/app/RMSettingsSerializer.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>

namespace
{
// Reads a whole document into a fresh record, as loading the settings file does.
RMSettings LoadRecord(const std::string& bytes)
{
    std::istringstream in(bytes);
    VX5XMLTree document;
    document.ReadStream(in);
    RMSettings record;
    VX5Serializer<RMSettings>().Bind(record)->LoadFrom(document);
    return record;
}

// The file's text, as saving the settings file writes it.
std::string FileText(const RMSettings& record)
{
    VX5XMLTree root(L"Settings");
    record.SaveTo(root);
    std::ostringstream text;
    root.WriteText(text, "");
    return text.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RMSettings first;
    try
    {
        first = LoadRecord(std::string(reinterpret_cast<const char*>(data), size));
    }
    catch (const std::exception&)
    {
        return 0; // refused, as a damaged file is
    }
    const std::string saved = FileText(first);
    RMSettings second;
    try
    {
        second = LoadRecord(saved);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "A saved settings file does not load again: %s\n%s\n", error.what(),
                     saved.c_str());
        __builtin_trap();
    }
    // Every member is written, each in a text that reads back exactly: equal records write the
    // same text, and a member that changed on the way writes another.
    const std::string savedAgain = FileText(second);
    if (savedAgain != saved)
    {
        std::fprintf(stderr, "A settings record changed on its way through the file:\n%s\n%s\n",
                     saved.c_str(), savedAgain.c_str());
        __builtin_trap();
    }
    return 0;
}
