#pragma once
// Which backend runs the platform: the headless one of the tests or SDL2.

class HeadlessBackend;

// QUORALITH_PLATFORM=headless selects the headless backend, SDL2 runs otherwise; every program
// that runs the platform registers it with SetPlatformChooser before its first call.
void ChoosePlatformFromEnvironment();

// A fresh headless backend on a virtual clock at 0, with no windows and an empty queue.
HeadlessBackend& UseHeadlessPlatform();
void UseSdlPlatform();
