// fiwrite: writes an XML text file as Fast Infoset, for the sample game's binary data files.
//
//   fiwrite TEXT.xml OUTPUT
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <exception>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: fiwrite TEXT.xml OUTPUT\n";
        return 2;
    }
    try
    {
        VX5XMLTree document;
        document.LoadFile(VX5ToWide(argv[1]));
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        document.WriteFastInfoset(out);
        if (!out)
        {
            std::cerr << "fiwrite: cannot write " << argv[2] << "\n";
            return 1;
        }
    }
    catch (const std::exception& error)
    {
        std::cerr << "fiwrite: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
