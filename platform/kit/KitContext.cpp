/*
 * Validity is asked of the platform backend once, at construction.
 */
#include "platform/kit/KitContext.h"

#include "platform/seam/PlatformBackend.h"

KitContext::KitContext() : valid(Platform().KitStateAvailable()) {}
