// RMEntityTurret: a wall or fort catapult, as far as its owner's siege step needs it: one shot when a shot is due.
#pragma once

/*
 The turret entity of cities and forts; its placement, aiming, animation and missiles come with
 the turret itself. What the siege step of a holding needs is the shot: the holding asks its
 turret (RMCmdObject::GetTurret) to fire once the garrison's firing rate says a shot is due, and
 keeps the day of the last shot itself.
*/
class RMEntityTurret
{
public:
    virtual ~RMEntityTurret() = default;
    // One shot at a besieger; true when it fired.
    virtual bool Fire() = 0;
};
