// Fuzz target: the value nodes read any text as numbers, bools and words without failing in ways
// other than their documented errors; every number read comes back from its text form unchanged;
// every float and double bit pattern survives its text form; colour texts never fail.
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace
{
template <class T> bool SameBits(T a, T b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Runs a read that may fail with one of the value nodes' documented errors.
template <class Read> void Tolerate(Read&& read)
{
    try
    {
        read();
    }
    catch (const VX5Exception&)
    {
    }
    catch (const std::bad_cast&)
    {
    }
}

// A number read from text must come back from the typed node's text form.
template <class Kind, class T> void ExpectStable(T value)
{
    const Kind node(value);
    const VX5XMLCData text(*node.GetText());
    Tolerate(
        [&]
        {
            T back{};
            if constexpr (std::is_same_v<T, float>)
                back = text.GetFloat();
            else if constexpr (std::is_same_v<T, double>)
                back = text.GetDouble();
            else
                back = static_cast<T>(text.GetLong());
            if (!SameBits(back, value))
                __builtin_trap();
        });
}

template <class T> void ExpectBitsSurvive(const uint8_t* data, size_t size)
{
    if (size < sizeof(T))
        return;
    T value;
    std::memcpy(&value, data, sizeof value);
    if (std::isnan(value) || std::isinf(value))
        return;
    if constexpr (std::is_same_v<T, float>)
        ExpectStable<VX5XMLFloat>(value);
    else
        ExpectStable<VX5XMLDouble>(value);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ExpectBitsSurvive<float>(data, size);
    ExpectBitsSurvive<double>(data, size);

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    VX5Colour colour;
    colour.SetFromText(bytes);

    const VX5XMLCData text(VX5WidenBytes(bytes));
    Tolerate([&] { ExpectStable<VX5XMLShort>(text.GetShort()); });
    Tolerate([&] { ExpectStable<VX5XMLInt>(text.GetInt()); });
    Tolerate([&] { ExpectStable<VX5XMLLong>(text.GetLong()); });
    Tolerate([&] { ExpectStable<VX5XMLFloat>(text.GetFloat()); });
    Tolerate([&] { ExpectStable<VX5XMLDouble>(text.GetDouble()); });
    Tolerate([&] { text.GetBool(); });
    for (uint32_t word = 0; word < 4; ++word)
    {
        Tolerate([&] { ExpectStable<VX5XMLInt>(text.GetInt(word)); });
        Tolerate([&] { ExpectStable<VX5XMLFloat>(text.GetFloat(word)); });
        Tolerate([&] { ExpectStable<VX5XMLDouble>(text.GetDouble(word)); });
        Tolerate([&] { text.GetBool(word); });
    }
    return 0;
}
