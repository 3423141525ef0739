#include "platform/kit/KitContext.h"

#include "platform/backend/PlatformBackend.h"

KitContext::KitContext() : valid(Platform().KitStateAvailable()) {}
