// PlatformUTF8Locale: switches the calling thread to a process-wide "C.UTF-8" locale object.
#include "platform/PlatformUTF8Locale.h"

#include <locale.h>

namespace
{
// Made once and kept for the whole run: locale objects are immutable and may be shared by threads.
locale_t UTF8Locale()
{
    static const locale_t locale = []
    {
        locale_t made = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (made == static_cast<locale_t>(nullptr))
            made = newlocale(LC_ALL_MASK, "C.utf8", static_cast<locale_t>(nullptr));
        return made;
    }();
    return locale;
}
} // namespace

PlatformUTF8LocaleScope::PlatformUTF8LocaleScope() : m_previous(nullptr)
{
    const locale_t locale = UTF8Locale();
    if (locale != static_cast<locale_t>(nullptr))
        m_previous = uselocale(locale);
}

PlatformUTF8LocaleScope::~PlatformUTF8LocaleScope()
{
    if (m_previous != nullptr)
        uselocale(static_cast<locale_t>(m_previous));
}
