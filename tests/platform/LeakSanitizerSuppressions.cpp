// LeakSanitizerSuppressions: leaks of system libraries that the real window and the OpenGL device load,
// which this program cannot free (see SystemLeakSuppressions).
#include "support/SystemLeakSuppressions.h"

extern "C" const char* __lsan_default_suppressions()
{
    return SystemLeakSuppressions;
}

// The libraries' allocations are only seen to come from them when the whole stack is walked.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
