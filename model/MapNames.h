#pragma once
// The level map's names of grounds, colours, places and gems; any other name gives 0.

#include <string>

int PieceTypeFromName(const std::string& name);
int ColourFromName(const std::string& name);
int PlaceFromName(const std::string& name);
int GemFromName(const std::string& name);
