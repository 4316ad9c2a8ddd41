// main: the launcher program's entry point; the launcher itself is the launcher library's.
#include "RMLProgram.h"

int main(int argc, char** argv)
{
    return RMLProgramMain(argc, argv);
}
