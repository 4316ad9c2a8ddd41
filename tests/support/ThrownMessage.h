// ThrownMessage: the message of the engine error an action throws, for tests of error texts.
#pragma once

#include "vx5/VX5Exception.h"

#include <functional>
#include <string>

// The message of the VX5Exception the action throws; "(nothing thrown)" when it throws none.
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
    return L"(nothing thrown)";
}
