// VX5PathUtils: the path split shared by the loose-file listing and the display layer.
#include "vx5/VX5PathUtils.h"

void VX5SplitPath(const std::wstring& path, std::wstring& folder, std::wstring& name)
{
    for (size_t i = path.size(); i > 1; --i)
    {
        const wchar_t c = path[i - 1];
        if (c == L'/' || c == L'\\' || c == L':')
        {
            folder = path.substr(0, i);
            name = path.substr(i);
            return;
        }
    }
    folder.clear();
    name = path;
}
