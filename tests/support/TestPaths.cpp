// TestPaths: header-only helpers; this file gives the support library its first object.
#include "TestPaths.h"
