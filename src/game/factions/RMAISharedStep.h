// RMAISharedStep: the computer player's shared step, run once per frame before the factions think.
#pragma once

class RMApp;

// Stands in for the shared AI step until the AI is built: there is nothing to share yet.
inline void RunSharedAIStep(RMApp*) {}
