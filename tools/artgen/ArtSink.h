#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

// Receives every finished image under its member name ("/balls/red le/ball27_red_lef_01.png").
// With a staging folder it writes the PNG there; it always records the manifest line.
class ArtSink {
public:
    explicit ArtSink(std::string stagingFolder);

    void Add(const std::string& member, const Canvas& canvas);
    const std::vector<std::string>& Manifest() const { return manifest_; }
    bool Ok() const { return ok_; }

    // The member name of frame n: the number written into the two characters before ".png".
    static std::string Numbered(const std::string& first, int n);

private:
    std::string staging_;
    std::vector<std::string> manifest_;
    bool ok_ = true;
};
