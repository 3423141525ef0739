#pragma once
// Writes 5-6-5 pixels to a PNG file, so that tests and people can look at a frame. The headless
// backend writes its back buffer with it; it sits with the kit, whose surfaces it reads.

#include <cstdint>
#include <string>

class KitSurface;

// pitch in pixels; false when the file cannot be written.
bool WriteFramePng(const std::string& path, const uint16_t* pixels, int width, int height, int pitch);

// Any surface, the back buffer included; false for an empty one.
bool WriteSurfacePng(const std::string& path, const KitSurface& surface);
