// RMAlertManager: the parts of the alert manager that need more than its header.
#include "game/hud/RMAlertManager.h"
