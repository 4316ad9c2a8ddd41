// RMCommandRefusal: what the player sees and hears when a chosen command is refused, and the GUI sounds of choosing one.
#pragma once

#include <cstdint>

class RMEntityCommand;
class RMEntityGameScene;

// Plays the GUI sound type through the scene's application's sound designer, when it has one.
void RMPlaySceneGUISound(const RMEntityGameScene& scene, int32_t type);

// The refusal explains itself: the error caption "Formatting::ErrorNotice" with the command's
// error text, the "commanderror" sound and the scene's message-log report of the error code.
void RMExplainRefusedCommand(RMEntityGameScene& scene, const RMEntityCommand& command);
