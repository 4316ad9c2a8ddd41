// ThrownMessage: the message of the error an action throws, for tests of error texts.
#pragma once

#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <exception>
#include <functional>
#include <string>

// The message of the VX5Exception the action throws, or a standard exception's text (the lexical
// conversion's "Bad lexical cast.", say); "(nothing thrown)" when it throws none.
inline std::wstring ThrownMessage(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& error)
    {
        return error.GetMessage();
    }
    catch (const std::exception& error)
    {
        return VX5ToWide(error.what());
    }
    return L"(nothing thrown)";
}
