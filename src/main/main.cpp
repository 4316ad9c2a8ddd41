// main: the game program's entry point; the start-up itself is the game library's.
#include "game/app/RMProgramEntry.h"

int main(int argc, char** argv)
{
    return RMProgramMain(argc, argv);
}
