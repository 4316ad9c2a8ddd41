// RMSelectBar: the selection bar of the HUD with its numbered groups.
#pragma once

// The bar's drawing and its group buttons come with the selection bar; the scene calls it in
// its set-up, reset and frame.
class RMSelectBar
{
public:
    void Update() {}
    void Reset() {}
    void Think() {}
};
