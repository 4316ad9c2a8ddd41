// RMScriptSampleLines: lines of the sample game's start-up script, for the tests of the commands it gives.
#pragma once

#include "support/TestPaths.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

// The first line of the sample start-up script that gives the command, without its leading blanks
// and must-run mark; empty (and a failure of the test) when it gives none.
inline std::wstring RMSampleStartupLine(const std::string& command)
{
    std::ifstream file(SampleGameDir() / "Resources/Scripts/gamestartup.gsc");
    std::string line;
    while (std::getline(file, line))
    {
        const size_t start = line.find_first_not_of(" \t!");
        if (start != std::string::npos && line.compare(start, command.size() + 1, command + " ") == 0)
            return VX5ToWide(line.substr(start));
    }
    ADD_FAILURE() << "the start-up script gives no " << command;
    return std::wstring();
}
