// VX5FileReference: construction from wide and UTF-8 paths, and the element-wise path order.
#include "vx5/files/VX5FileReference.h"

#include "vx5/VX5UTF8Strings.h"

namespace
{
bool IsSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

// Moves position to the start of the next element and answers its end; repeated separators
// count as one. A leading separator is an element of its own (the root).
size_t NextElement(const std::wstring& path, size_t& position)
{
    if (position == 0 && !path.empty() && IsSeparator(path[0]))
        return 1;
    while (position < path.size() && IsSeparator(path[position]))
        ++position;
    size_t end = position;
    while (end < path.size() && !IsSeparator(path[end]))
        ++end;
    return end;
}
} // namespace

VX5FileReference::VX5FileReference(const std::wstring& path_, uint32_t systemId_, int64_t modifiedTime_)
    : systemId(systemId_), path(path_), modifiedTime(modifiedTime_)
{
}

VX5FileReference::VX5FileReference(const std::string& utf8Path, uint32_t systemId_, int64_t modifiedTime_)
    : systemId(systemId_), path(VX5ToWide(utf8Path)), modifiedTime(modifiedTime_)
{
}

bool VX5FileReference::operator<(const VX5FileReference& other) const
{
    return VX5ComparePathElements(path, other.path) < 0;
}

int32_t VX5ComparePathElements(const std::wstring& a, const std::wstring& b)
{
    size_t pa = 0, pb = 0;
    for (;;)
    {
        const size_t ea = NextElement(a, pa);
        const size_t eb = NextElement(b, pb);
        const bool doneA = pa >= a.size() && ea <= pa;
        const bool doneB = pb >= b.size() && eb <= pb;
        if (doneA || doneB)
            return doneA == doneB ? 0 : (doneA ? -1 : 1);
        const int32_t c = a.compare(pa, ea - pa, b, pb, eb - pb);
        if (c != 0)
            return c < 0 ? -1 : 1;
        pa = ea;
        pb = eb;
    }
}
