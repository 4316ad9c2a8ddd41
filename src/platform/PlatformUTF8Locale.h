// PlatformUTF8Locale: a scope in which the C library converts between wide and narrow text as UTF-8.
#pragma once

// While alive, the calling thread's C library conversions (the printf family's "%ls" in narrow
// output and "%s" in wide output, mbrtowc, wcrtomb) read and write UTF-8, and everything else
// (decimal point, character classes of ASCII) follows the "C" conventions, whatever the
// process-wide locale is. Other threads are not affected. When the system has no UTF-8 locale
// the scope changes nothing.
class PlatformUTF8LocaleScope
{
public:
    PlatformUTF8LocaleScope();
    ~PlatformUTF8LocaleScope();
    PlatformUTF8LocaleScope(const PlatformUTF8LocaleScope&) = delete;
    PlatformUTF8LocaleScope& operator=(const PlatformUTF8LocaleScope&) = delete;

private:
    void* m_previous; // the thread's locale before the scope, restored at its end
};
