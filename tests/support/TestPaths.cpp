// TestPaths: the folders the build compiles in (see the header).
#include "support/TestPaths.h"

std::filesystem::path TestDataDir()
{
    return QUENDRAL_TEST_DATA_DIR;
}

std::filesystem::path SampleGameDir()
{
    return QUENDRAL_GAME_DIR;
}

std::string TestDataFile(const std::string& relative)
{
    return std::string(QUENDRAL_TEST_DATA_DIR "/") + relative;
}

std::string SampleGameFile(const std::string& relative)
{
    return std::string(QUENDRAL_GAME_DIR "/") + relative;
}
