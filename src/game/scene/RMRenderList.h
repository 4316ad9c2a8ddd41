// RMRenderList: the draw items the world scene collects from world objects in a frame, as far as the objects need it.
#pragma once

#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Vector.h"

#include <vector>

class RMEntityBuffType;

/*
 Stands in for the world scene's render list until the world scene is built: the objects append
 what they want drawn this frame and the world scene draws and empties it. Of the draw items it
 holds only the screen squares of buff icons: a square at a corner (in screen heights) with its
 side, its colour and the rectangle of the buff type's icon texture.
*/
class RMRenderList
{
public:
    struct IconSquare
    {
        const RMEntityBuffType* buffType = nullptr;
        VX5Vector corner;
        float side = 0.0f;
        VX5Colour colour;
        // Left, top, right, bottom in the icon texture.
        float textureRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };

    void AddIconSquare(const IconSquare& square) { m_iconSquares.push_back(square); }
    const std::vector<IconSquare>& GetIconSquares() const { return m_iconSquares; }
    void Clear() { m_iconSquares.clear(); }

private:
    std::vector<IconSquare> m_iconSquares;
};
