#include "view/InstructionsScreen.h"

InstructionsScreen::InstructionsScreen(KitContext* context) : context(context) {}

void InstructionsScreen::SetTickOffered(bool offered) { tickOffered = offered; }

void InstructionsScreen::Draw(KitSurface* /*destination*/) {}
