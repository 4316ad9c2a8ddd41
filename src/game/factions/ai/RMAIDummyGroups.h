// RMAIDummyGroups: taking apart a group that an AI goal formed under a dummy leader.
#pragma once

class RMBrigade;
class RMEntityFaction;

// The dummy's members go free, the dummy is marked deleted (the game drops it) and leaves the
// faction's brigades (the faction may be null).
void RMAIDisbandDummyGroup(RMBrigade& dummy, RMEntityFaction* faction);
