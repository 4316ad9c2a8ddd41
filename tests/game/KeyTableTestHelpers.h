// KeyTableTestHelpers: letter-case variants of key names and the message of a raised lookup error.
#pragma once

#include "vx5/VX5Exception.h"

#include <functional>
#include <string>

namespace keytabletest
{
inline std::string Upper(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

inline std::string Lower(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The narrow message of the VX5Exception the action raises, or "(no error)".
inline std::string ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& error)
    {
        return error.what();
    }
    return "(no error)";
}
} // namespace keytabletest
