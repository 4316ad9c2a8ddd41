// VX5Vector4: the four-float record, and setting any record of four floats at once.
#pragma once

#include <type_traits>

// Four consecutive floats set together: the four-component float vector of typed values, and
// the layout shared by float colours and float rectangles.
struct VX5Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

// Sets the four floats of a record of exactly four public float fields (VX5Vector4, VX5Colour,
// VX5FloatRect), in field order, and returns the record.
template <class Record> Record& VX5Vector4Set(Record& record, float a, float b, float c, float d)
{
    auto& [first, second, third, fourth] = record;
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(first)>, float> &&
                      std::is_same_v<std::remove_cvref_t<decltype(fourth)>, float>,
                  "VX5Vector4Set sets records of four floats");
    first = a;
    second = b;
    third = c;
    fourth = d;
    return record;
}
