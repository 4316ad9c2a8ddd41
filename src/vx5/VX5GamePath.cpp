// VX5GamePath: the look at the text, then where it leads on the file system.
#include "vx5/VX5GamePath.h"

#include "platform/PlatformFiles.h"
#include "vx5/VX5UTF8Strings.h"

#include <filesystem>
#include <system_error>

namespace
{
// Works on the text alone, before the file system is asked anything, and splits it at either
// separator.
bool HasPlainElements(const std::wstring& path)
{
    if (path.empty() || path.front() == L'\\' || path.front() == L'/')
        return false;
    size_t start = 0;
    // The bound lets start equal the size, so the empty element after a trailing separator is
    // still looked at: "a/" gives "a", then "", and ends at the break.
    while (start <= path.size())
    {
        const size_t end = path.find_first_of(L"\\/", start);
        const std::wstring element =
            path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (element == L"..")
            return false;
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    for (const wchar_t c : path)
        if (c < 0x20 || c == 0x7F || c == L':')
            return false;
    return true;
}

// Compares whole elements, not characters, so that a folder "/game" does not take in "/game2/x".
// The folder itself passes too.
bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& path)
{
    auto inner = path.begin();
    for (const std::filesystem::path& element : folder)
    {
        if (inner == path.end() || *inner != element)
            return false;
        ++inner;
    }
    return true;
}
} // namespace

bool VX5IsGamePath(const std::wstring& path)
{
    if (!HasPlainElements(path))
        return false;
    std::string narrow;
    try
    {
        narrow = VX5ToNarrow(path);
    }
    catch (const std::exception&)
    {
        return false;
    }
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::current_path(error), error);
    if (error)
        return false;
    // The part that does not exist yet is kept as text, so a new file can pass, while a link that
    // leads out of the folder shows its target here and fails LiesInside.
    const std::filesystem::path resolved =
        std::filesystem::weakly_canonical(folder / PlatformResolvePath(narrow), error);
    return !error && LiesInside(folder, resolved);
}
