#include "view/GraphicsBank.h"

GraphicsBank::GraphicsBank(KitContext* context) : context(context) {}
