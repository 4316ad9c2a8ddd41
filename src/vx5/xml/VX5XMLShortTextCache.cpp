// VX5XMLShortTextCache: the copies it makes.
#include "vx5/xml/VX5XMLShortTextCache.h"

#include "vx5/xml/VX5XMLNodeArena.h"

VX5XMLCDataText::Lent VX5XMLShortTextCache::Copy(std::wstring_view text)
{
    return {m_arena.CopyText(text), text.size()};
}
