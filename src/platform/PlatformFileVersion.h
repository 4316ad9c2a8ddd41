// PlatformFileVersion: the file version the build gave the program.
#pragma once

#include <string>

// The program's file version ("0.1.0"), empty when the program was built without one.
std::string PlatformGetFileVersion();
