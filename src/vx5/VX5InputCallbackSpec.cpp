// VX5InputCallbackSpec: the ordering of callback specs.
#include "vx5/VX5InputCallbackSpec.h"

#include <typeinfo>

namespace
{
// -1, 0 or 1 by the platform's order of the two types.
int CompareTypes(const std::type_info& a, const std::type_info& b)
{
    if (a == b)
        return 0;
    // The order of before() holds within one run of the program and may differ in the next.
    return a.before(b) ? -1 : 1;
}

// The first byte weighs least: {1, 2, 0, 0} gives 0x0201, which is 513.
uint32_t FlagWord(const std::array<uint8_t, 4>& flags)
{
    return static_cast<uint32_t>(flags[0]) | static_cast<uint32_t>(flags[1]) << 8 |
           static_cast<uint32_t>(flags[2]) << 16 | static_cast<uint32_t>(flags[3]) << 24;
}
} // namespace

bool VX5InputCallbackSpec::operator<(const VX5InputCallbackSpec& other) const
{
    if (ownerWindow != other.ownerWindow)
        return ownerWindow < other.ownerWindow;
    // Two lambdas written in different places have different types, but one lambda expression with
    // other captures has the same type and compares equal here.
    const int types[] = {
        CompareTypes(onBegin.target_type(), other.onBegin.target_type()),
        CompareTypes(onEnd.target_type(), other.onEnd.target_type()),
        CompareTypes(onAxis.target_type(), other.onAxis.target_type()),
        CompareTypes(filter.target_type(), other.filter.target_type()),
    };
    // The first slot whose types differ decides the order.
    for (const int order : types)
    {
        if (order != 0)
            return order < 0;
    }
    if (FlagWord(flags) != FlagWord(other.flags))
        return FlagWord(flags) < FlagWord(other.flags);
    return !followsCursor && other.followsCursor;
}
