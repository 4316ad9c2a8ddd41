// RMPressurePlateCallback: what a pressure plate tells when a brigade steps on or off it.
#pragma once

class RMBrigade;
class RMPressurePlate;

// What a callback is told: the plate, and the brigade that stepped on or off it.
struct RMPressurePlateTrigger
{
    RMPressurePlate* plate = nullptr;
    RMBrigade* brigade = nullptr;
};

/*
 The base of the callbacks that quest subtasks register on a plate by its name. A plate owns its
 callbacks; when a plate takes the place of the placeholder that collected them, each is cloned
 into the plate, so a callback must be able to make a new one of its own kind. OnTrigger runs on
 every step on and every step off while IsActive answers true; the callback then looks at the
 brigades standing on the plate.
*/
class RMPressurePlateCallback
{
public:
    RMPressurePlateCallback() = default;
    RMPressurePlateCallback(const RMPressurePlateCallback&) = delete;
    RMPressurePlateCallback& operator=(const RMPressurePlateCallback&) = delete;
    virtual ~RMPressurePlateCallback() = default;

    // Whether the plate should tell this callback now; true in the base.
    virtual bool IsActive() const { return true; }
    virtual void OnTrigger(const RMPressurePlateTrigger& trigger) = 0;
    // A new callback of the same kind and state; the caller owns it.
    virtual RMPressurePlateCallback* Clone() const = 0;
};
