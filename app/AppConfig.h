#pragma once
// The start-up configuration of the application framework, filled by the entry function.

#include "platform/system/SystemLibrary.h"

struct AppConfig {
    HINSTANCE instance;     // null makes Run fail
    const WCHAR* title;     // window title and stem of the class name; null makes Run fail
    DWORD framesPerSecond;  // 0: no pacing
    DWORD displayFlags;     // handed to the display; bit 0x1000 asks for vertical sync
    DWORD orientation;      // set before the display opens; 0 leaves it alone
    int doubleClicks;       // double taps arrive as double clicks
    int runWhileInactive;   // frames go on while the window is inactive
    int keepForeground;     // on deactivation take the foreground back instead of suspending
    int width;
    int height;
    int displayParam1;
    int displayParam2;
    int bitsPerPixel;  // 0: the display's own
    int displayParam3;
    DWORD iconId;
    DWORD reserved[2];
};

// AppConfig::displayFlags: ask for the display's vertical sync.
constexpr DWORD DISPLAY_VSYNC = 0x1000;
