// VX5PathData: the path-data strings (M, m, L, l, C, c) of the camera's zoom path and the vector map.
#pragma once

#include "vx5/2d/VX5PathSegment.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <memory>
#include <string>

// Told each command's numbers as they accumulate: (command, pen, numbers, count, context);
// answers 1 when it consumed them (the count then starts again at 0), else 0.
using VX5PathDataCallback = int (*)(char command, VX5Vector* pen, const float* numbers, uint32_t count,
                                    void* context);

// Reads path data: the command starts as "M" and the pen at (0, 0). A command letter (m, M, c,
// C, l, L) starts a command and drops a number being read; digits and "." make up a number (its
// first 32 characters count); every other character ("-" too: there are no negative numbers)
// ends a number, which is stored (at most 8 per command) and offered to the callback. At the end
// a pending number is stored and the callback is called once more. Nothing is reported: what is
// not understood separates.
void VX5ParsePathData(const std::string& data, VX5PathDataCallback callback, void* context);

// "0" to "9".
bool VX5IsDigitChar(char c);

// The callback that builds a chain; context points to a std::unique_ptr<VX5PathSegment> holding
// the head (empty for an empty chain). "M"/"m" with 2 numbers move the pen to or by them; "L"/"l"
// with 2 append a line to or by them; "C"/"c" with 6 (x1, y1, x2, y2, x, y) append a Bezier
// segment with the controls (x1, y1) and (x2, y2) ending at (x, y), absolute or relative to the
// pen. Those answer 1; anything else (a null context, another count or letter) answers 0.
int VX5AppendPathData(char command, VX5Vector* pen, const float* numbers, uint32_t count, void* context);
