// VX5EntityGUIVScrollBar: the vertical scroll bar: its layout and the direction of its track.
#pragma once

#include "vx5/GUI/VX5EntityGUIVScrollBarType.h"
#include "vx5/GUI/VX5EntityGUIScrollBar.h"

/*
 The recede button sits at the top and the advance button at the bottom, each as wide as the bar
 and as high as its mesh's aspect ratio makes it (square without a mesh); the trough fills the
 track between them and the thumb lies on it from value to value + thumb size. The track runs
 down.
*/
class VX5EntityGUIVScrollBar : public VX5EntityGUIScrollBar
{
public:
    explicit VX5EntityGUIVScrollBar(VX5EntityGUIVScrollBarType* type);

    // Lays the parts out when the bar's transform is due (see the class comment).
    void UpdateTransform(bool centred) override;

protected:
    float Along(const VX5Vector& vector) const override { return vector.y; }
};
