// TestPaths: where the tests find their fixtures and the sample game folder.
#pragma once

#include <filesystem>

inline std::filesystem::path TestDataDir()
{
    return QUENDRAL_TEST_DATA_DIR;
}

inline std::filesystem::path SampleGameDir()
{
    return QUENDRAL_GAME_DIR;
}
