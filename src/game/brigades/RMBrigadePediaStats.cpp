// RMBrigadePediaStats: the stand-in block of a brigade type's numbers.
#include "game/brigades/RMBrigadePediaStats.h"

#include "game/brigades/RMBrigadeType.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

// Puts the type's typeName, widened from bytes, as character data into a "p" element, and that
// element into a nameless root, which goes to the caller.
std::unique_ptr<VX5XMLTree> RMBuildBrigadePediaStats(const RMBrigadeType& type)
{
    auto block = std::make_unique<VX5XMLTree>();
    auto* paragraph = new VX5XMLTree();
    paragraph->SetName(L"p");
    paragraph->AddChild(new VX5XMLCData(VX5WidenBytes(type.GetSpec().typeName)));
    block->AddChild(paragraph);
    return block;
}
