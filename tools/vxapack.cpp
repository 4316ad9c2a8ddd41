// vxapack: packs a folder into a resource archive; a build and test tool, not part of the game.
#include "tools/VXAWriter.h"

#include <cstdio>
#include <exception>
#include <string>

// Usage: vxapack ARCHIVE FOLDER [--backslash]
// Every file below FOLDER becomes an entry named by its path relative to FOLDER ("/" between the
// elements, or "\" with --backslash), in case-insensitive path order.
int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--backslash"))
    {
        std::fprintf(stderr, "usage: vxapack ARCHIVE FOLDER [--backslash]\n");
        return 2;
    }
    try
    {
        VXAWriter writer;
        writer.AddFolder(argv[2], argc == 4 ? '\\' : '/');
        writer.WriteFile(argv[1]);
        std::printf("%s: %zu entries\n", argv[1], writer.GetEntryCount());
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "vxapack: %s\n", e.what());
        return 1;
    }
}
