// Fuzz target: the hardware detection rules apply any document or refuse it with an error, and both of
// their intervals stay ordered and within their ranges whatever the document says.
#include "game/app/RMAutodetectRules.h"
#include "game/app/RMSettings.h"
#include "platform/PlatformHeadlessGraphicsSystem.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

namespace
{
// Reads the input as a whole document.
void ReadInput(const std::string& text, VX5XMLTree& document)
{
    std::istringstream in(text);
    document.ReadStream(in);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every include reads the input again: keep each reading short.
    if (size > 16384)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    VX5XMLTree document;
    try
    {
        ReadInput(text, document);
    }
    catch (const std::exception&)
    {
        return 0; // not a document
    }

    const VX5ExpressionManager expressions;
    const PlatformHeadlessGraphicsSystem system;
    RMSettings settings;
    RMSettings::SettingsResolver resolver(system, settings);
    // Whatever file an include names, it is the input itself, so includes nest as deep as they can.
    RMAutodetectRules rules(expressions, resolver,
                            [&text](const std::wstring&, VX5XMLTree& included)
                            { ReadInput(text, included); });
    try
    {
        rules.Apply(document, L"input.xml");
    }
    catch (const std::exception&)
    {
        // Refused: the value readers, the expression evaluator and the grammar raise their errors.
    }
    const RMAutodetectRules::Interval& detail = rules.GetDetail();
    const RMAutodetectRules::Interval& pixels = rules.GetPixelLimit();
    if (detail.minimum > detail.maximum || detail.maximum > RMAutodetectRules::HighestDetail ||
        pixels.minimum > pixels.maximum)
        __builtin_trap();
    return 0;
}
