// RMScenarioLoadRecoverableException: a scenario or saved game that could not be read, while the running game
// is untouched.
#pragma once

#include "vx5/VX5Exception.h"

// Raised by the scenario step's parse state: the file is missing, damaged, empty or too new, and
// nothing of the running game has changed, so the caller may carry on with it.
VX5_DECLARE_EXCEPTION(RMScenarioLoadRecoverableException, VX5Exception);
