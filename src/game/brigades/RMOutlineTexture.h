// RMOutlineTexture: where the bands on the ground find their pieces in the outline texture, shared by the formation outlines and the group preview's brackets.
#pragma once

namespace RMOutlineTexture
{
// Down a band's texture row from its base V: the front edge's inner line, the tiled middle, the back
// edge's inner line and the back edge.
inline constexpr float RowFrontInner = 0.046875f;
inline constexpr float RowTile = 0.0625f;
inline constexpr float RowBackInner = 0.078125f;
inline constexpr float RowBack = 0.125f;
// Across from a band's base U: the inner left and right lines and the right edge.
inline constexpr float ColumnInnerLeft = 0.0234375f;
inline constexpr float ColumnInnerRight = 0.0390625f;
inline constexpr float ColumnRight = 0.0625f;
} // namespace RMOutlineTexture
