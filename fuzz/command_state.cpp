// Fuzz target: a saved command, as XML text or Fast Infoset, is read whole or refused with an error, and a
// command read saves to a form that reads back to the same command.
#include "../tests/game/objects/RMCommandStateSetup.h"
#include "FuzzDocument.h"
#include "vx5/VX5Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace
{
std::string Text(const VX5XMLTree& tree)
{
    std::ostringstream out;
    tree.WriteText(out, "");
    return out.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RMCommandStateWorld world;
    VX5XMLTree document;
    if (!FuzzReadDocument(data, size, document))
        return 0;
    std::unique_ptr<RMEntityCommand> command;
    try
    {
        command = RMEntityCommand::LoadFrom(world.App(), document);
    }
    catch (const VX5Exception&)
    {
        // Refused: an unknown type or variable, a value that is no number, a repeated variable.
        return 0;
    }
    // What was read is saved whole and reads back to the same saved form (compared as text, where
    // a NaN read equals itself).
    const std::unique_ptr<VX5XMLTree> saved = RMCommandStateWorld::Saved(*command);
    const std::unique_ptr<RMEntityCommand> again = RMEntityCommand::LoadFrom(world.App(), *saved);
    if (Text(*saved) != Text(*RMCommandStateWorld::Saved(*again)) || command->GetVariables() != again->GetVariables())
        std::abort();
    return 0;
}
