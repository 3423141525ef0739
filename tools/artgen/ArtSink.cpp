/*
 * Records a manifest line for each image and, given a staging folder, also writes the image there
 * as a PNG.
 */
#include "ArtSink.h"

#include <cstdio>
#include <filesystem>

ArtSink::ArtSink(std::string stagingFolder) : staging_(std::move(stagingFolder)) {}

void ArtSink::Add(const std::string& member, const Canvas& canvas)
{
    manifest_.push_back(member + "\t" + std::to_string(canvas.Width()) + "\t" + std::to_string(canvas.Height()) + "\t" +
                        (canvas.HasAlpha() ? "alpha" : "opaque"));
    if (staging_.empty())
        return;
    // The leading slash is dropped because joining an absolute path would discard the staging
    // folder.
    const std::filesystem::path file = std::filesystem::path(staging_) / member.substr(1);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    cairo_surface_flush(canvas.Surface());
    if (cairo_surface_write_to_png(canvas.Surface(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
        ok_ = false;
    }
}

std::string ArtSink::Numbered(const std::string& first, int n)
{
    std::string name = first;
    // Assumes a four-character extension with two digits before it; 100 would wrap to 00.
    const size_t dot = name.size() - 4;
    name[dot - 2] = static_cast<char>('0' + n / 10 % 10);
    name[dot - 1] = static_cast<char>('0' + n % 10);
    return name;
}
