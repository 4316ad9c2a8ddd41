// QDelaunay: writes the points in qhull's input form, runs qdelaunay on them and reads back its facets.
#include "support/QDelaunay.h"

#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

bool QDelaunayInstalled()
{
    return std::system("command -v qdelaunay >/dev/null 2>&1") == 0;
}

std::vector<std::array<uint32_t, 3>> RunQDelaunay(const std::vector<VX5Vector>& points)
{
    const TempFolder folder;
    const std::filesystem::path input = folder.Path() / "points";
    const std::filesystem::path output = folder.Path() / "facets";
    {
        std::ofstream file(input);
        file << "2\n" << points.size() << "\n" << std::setprecision(9);
        for (const VX5Vector& p : points)
            file << p.x << " " << p.y << "\n";
    }
    // The folder's path is made by the tests and holds no quote.
    const std::string command = "qdelaunay i <'" + input.string() + "' >'" + output.string() + "' 2>/dev/null";
    std::vector<std::array<uint32_t, 3>> triangles;
    if (std::system(command.c_str()) != 0)
        return triangles;
    std::istringstream text(ReadWholeFile(output));
    size_t count = 0;
    if (!(text >> count))
        return triangles;
    for (size_t k = 0; k < count; ++k)
    {
        std::array<uint32_t, 3> triangle{};
        if (!(text >> triangle[0] >> triangle[1] >> triangle[2]))
            return {};
        std::sort(triangle.begin(), triangle.end());
        triangles.push_back(triangle);
    }
    return triangles;
}
