// VX5EntityGUIFrame: a sprite group that lays one texture out as a nine-part frame around or inside its window.
#pragma once

#include "vx5/GUI/VX5EntityGUIFrameType.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"

/*
 The type's xvals and yvals split the texture into four corners, four edges and a centre; times
 the scale they are also the borders' lengths in window units. Rebuild lays the nine cells out
 again (corners stretched, edges and centre by their draw methods) and sets the frame's texture
 as its own "TexClr" parameter. Inside (the default) the borders lie within the window, which
 counts as at least as wide and high as its two borders together; outside they surround the
 window and the centre covers it. The frame rebuilds at Initialize and in any Think after a
 change of size, place or SetOutside. Main thread only.
*/
class VX5EntityGUIFrame : public VX5EntityGUISpriteGroup
{
public:
    explicit VX5EntityGUIFrame(VX5EntityGUIFrameType* type);

    VX5EntityGUIFrameType* GetType() const override { return m_frameType; }
    uint32_t Initialize() override;
    void Think(float frameTime) override;
    bool Draw() override;

    void SetOutside(bool outside);
    bool IsOutside() const { return m_outside; }
    // Lays the nine cells out from the window size and the type's values, evaluated now.
    void Rebuild();

private:
    // One edge or the centre: stretched over the cell, or tiled with tiles of the given size.
    void AddCell(VX5EntityGUIFrameType::DrawMethod method, const VX5Vector& position, float width, float height,
                 float tileWidth, float tileHeight, const VX5Vector& textureOrigin, float textureWidth,
                 float textureHeight);

    VX5EntityGUIFrameType* m_frameType;
    bool m_outside = false;
};
