// VX5FontManagerException: the errors of fonts, their registry and their glyphs.
#pragma once

#include "vx5/VX5Exception.h"

VX5_DECLARE_EXCEPTION(VX5FontManagerException, VX5Exception);
