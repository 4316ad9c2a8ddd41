// VX5EntityGUIHScrollBar: the horizontal scroll bar: its layout and the direction of its track.
#pragma once

#include "vx5/GUI/VX5EntityGUIHScrollBarType.h"
#include "vx5/GUI/VX5EntityGUIScrollBar.h"

/*
 The recede button sits at the left and the advance button at the right, both square; the
 trough fills the track between them and the thumb lies on it from value to value + thumb size.
 The track runs to the right.
*/
class VX5EntityGUIHScrollBar : public VX5EntityGUIScrollBar
{
public:
    explicit VX5EntityGUIHScrollBar(VX5EntityGUIHScrollBarType* type);

    // Lays the parts out when the bar's transform is due (see the class comment).
    void UpdateTransform(bool centred) override;

protected:
    float Along(const VX5Vector& vector) const override { return vector.x; }
};
