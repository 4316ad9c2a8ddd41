// RMEntityTurret: a wall or fort catapult, as far as its owner's siege step needs it: one shot when a shot is due.
#pragma once

/*
 The turret entity of cities and forts; its placement, aiming, animation and missiles come with
 the turret itself. What the siege step of a holding needs is the shot: the holding asks its
 turret (RMCmdObject::GetTurret) to fire once the garrison's firing rate says a shot is due, and
 keeps the day of the last shot itself. The owner also runs the turret's step (Update) and reads
 whether it holds a target.
*/
class RMEntityTurret
{
public:
    virtual ~RMEntityTurret() = default;
    // One shot at a besieger; true when it fired.
    virtual bool Fire() = 0;
    // The turret's timed step over that many game days, which its owner runs; nothing here.
    virtual void Update(float) {}
    // Whether its target link holds a live unit after the step.
    virtual bool HasLiveTarget() const { return false; }
    // Whether it stands ready to shoot, and the game day of its last shot.
    virtual bool IsReadyToFire() const { return true; }
    virtual float GetLastShotDay() const { return 0.0f; }

    // Whether the owner is in view (its owner sets it before each step).
    bool inView = false;
};
