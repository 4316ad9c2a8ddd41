// Fuzz target: the Fast Infoset reader on hostile input reads a tree or raises, and a tree it reads writes a
// document that reads back into the same document; its clone writes the same document too.
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace
{
std::string Write(const VX5XMLTree& tree)
{
    std::ostringstream out(std::ios::binary);
    tree.WriteFastInfoset(out);
    return out.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VX5XMLTree tree;
    try
    {
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
        tree.ReadFastInfoset(in);
    }
    catch (const VX5Exception&)
    {
        return 0; // refused: what was read before the failure must still be freed cleanly
    }
    // Whatever the reader accepts, the writer can write; and what the writer writes, the reader
    // reads into a tree that writes the very same octets (NaN values included, which Equals
    // would not find equal).
    const std::string first = Write(tree);
    VX5XMLTree again;
    std::istringstream in(first, std::ios::binary);
    again.ReadFastInfoset(in);
    if (Write(again) != first)
        __builtin_trap();
    // A clone writes the same octets; it equals the tree unless a NaN (never equal) is in it.
    const std::unique_ptr<VX5XMLTree> copy(tree.Clone());
    if (Write(*copy) != first)
        __builtin_trap();
    return 0;
}
