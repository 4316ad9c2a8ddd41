// RMEntityWorldScene: the debug overlays whose game data the view does not read yet (unit forces, siege lines).
#include "game/scene/RMEntityWorldScene.h"

// Each runs under its draw flag so that the dispatcher's order holds once they draw.
void RMEntityWorldScene::DrawUnitForcesOverlay() {}
void RMEntityWorldScene::DrawSiegeLineOverlay() {}
