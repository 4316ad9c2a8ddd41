// TestPaths: where the tests find their fixtures and the sample game folder.
//
// The folders are compiled into TestPaths.cpp alone, so that the other test sources are compiled
// the same way wherever the tree is checked out and a compiler cache can share their objects.
#pragma once

#include <filesystem>
#include <string>

std::filesystem::path TestDataDir();
std::filesystem::path SampleGameDir();

// A file below the fixtures folder or the sample game folder, as a narrow path string.
std::string TestDataFile(const std::string& relative);
std::string SampleGameFile(const std::string& relative);
