// LeakSanitizerSuppressions: leaks of system libraries that the display tests on a real display load, which
// this program cannot free (see SystemLeakSuppressions). Those tests run in a program of their own
// that walks whole stacks; the rest of this program keeps the quick walk.
#include "support/SystemLeakSuppressions.h"

extern "C" const char* __lsan_default_suppressions()
{
    return SystemLeakSuppressions;
}
