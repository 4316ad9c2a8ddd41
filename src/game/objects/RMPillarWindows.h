// RMPillarWindows: the right-hand pillar windows that an object's pillar panel hides before it fills the panel anew.
#pragma once

class RMEntityGameScene;

// Hides "NearRightPillar" and "MidRightPillar" under the scene's "Items" (those found), the scene's
// two further pillar windows (the stockpile buttons, which only a holding's panel shows again) and
// the trade-route pillars. Every object's pillar panel runs it when all its panels are rebuilt.
void RMHideRightPillars(RMEntityGameScene& scene);
