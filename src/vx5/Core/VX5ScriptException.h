// VX5ScriptException: the error raised by the script readers and by script commands.
#pragma once

#include "vx5/VX5Exception.h"

// Built from a wide or a narrow message with the raising file and line, like every VX5Exception;
// it only names its class.
VX5_DECLARE_EXCEPTION(VX5ScriptException, VX5Exception);
