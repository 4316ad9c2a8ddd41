// VX5PolymorphicRegistry: readable names of run-time types.
#include "vx5/types/VX5PolymorphicRegistry.h"

#include "vx5/VX5UTF8Strings.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

std::wstring VX5RunTimeTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return VX5WidenBytes(status == 0 && readable ? readable.get() : type.name());
}
