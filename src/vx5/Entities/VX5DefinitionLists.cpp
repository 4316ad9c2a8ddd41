// VX5DefinitionLists: the checked list readers.
#include "vx5/Entities/VX5DefinitionLists.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

namespace
{
// Moves to the key and checks its length; false without the key.
bool FindList(VX5ConfigNode& node, const char* key, size_t count)
{
    // A successful search leaves the node's cursor on the child, and the readers below depend on
    // that position when they fetch the values.
    if (node.FirstChild(key) == 0)
        return false;
    const size_t available = node.CurrentChild()->GetValueCount();
    // Only too few values are refused; with 5 values and a count of 3, the first 3 are read.
    if (available < count)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading definition. \"%s\" holds %zu values, %zu wanted.", key,
                                  available, count));
    return true;
}
} // namespace

bool VX5ReadFloatList(VX5ConfigNode& node, const char* key, size_t count, std::vector<float>& out)
{
    if (!FindList(node, key, count))
        return false;
    out.assign(count, 0.0f);
    // A count of 0 gives an empty list and still answers true.
    if (count > 0)
        node.ReadChildFloats(out.data(), static_cast<uint32_t>(count));
    return true;
}

bool VX5ReadIndexList(VX5ConfigNode& node, const char* key, size_t count, std::vector<uint16_t>& out)
{
    if (!FindList(node, key, count))
        return false;
    // Values are read as signed shorts and converted modulo 65536 on assignment, so -1 becomes
    // 65535.
    std::vector<int16_t> values(count, 0);
    if (count > 0)
        node.ReadChildShorts(values.data(), static_cast<uint32_t>(count));
    out.assign(values.begin(), values.end());
    return true;
}
