// RMDefaultSerializer: the serializer of a value that is left out when it equals its default.
#pragma once

#include "vx5/types/VX5Serialize.h"

// A serializer of T with a copy of value as its default: saving writes nothing for a value equal
// to it, and loading sets it first, so a missing element reads as the default.
template <class T> VX5Serializer<T> RMDefaultSerializer(const T& value)
{
    VX5Serializer<T> serializer;
    serializer.SetDefault(value);
    return serializer;
}
