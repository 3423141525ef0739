// artgen: draws every image of the image archive.
//   artgen <staging-folder>      writes each member "/a/b.png" as <staging-folder>/a/b.png
//   artgen --manifest <file>     writes one line per member: path, width, height, alpha or opaque

#include "ArtSink.h"
#include "BlockArt.h"
#include "DiscArt.h"
#include "EffectArt.h"
#include "ExtraArt.h"
#include "FontArt.h"
#include "FontFaces.h"
#include "GemArt.h"
#include "HudArt.h"
#include "MarbleArt.h"
#include "MenuArt.h"
#include "ScreenArt.h"
#include "StoneArt.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: artgen <staging-folder>\n       artgen --manifest <file>\n");
    return 2;
}

void MakeAll(ArtSink& sink, const FontFaces& faces)
{
    MarbleArt(sink).Make();
    StoneArt(sink).Make();
    DiscArt(sink).Make();
    ExtraArt(sink).Make();
    HudArt(sink, faces).Make();
    EffectArt(sink).Make();
    GemArt(sink).Make();
    BlockArt(sink).Make();
    FontArt(sink, faces).Make();
    MenuArt(sink, faces).Make();
    ScreenArt(sink, faces).Make();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool manifestOnly = argc == 3 && std::strcmp(argv[1], "--manifest") == 0;
    // An option is never taken for a staging folder.
    if (!manifestOnly && (argc != 2 || argv[1][0] == '-'))
        return Usage();

    FontFaces faces;
    if (!faces.Ok()) {
        std::fprintf(stderr, "artgen: cannot load the DejaVu fonts from %s\n", ARTGEN_FONT_DIR);
        return 1;
    }
    ArtSink sink(manifestOnly ? std::string() : std::string(argv[1]));
    MakeAll(sink, faces);
    if (!sink.Ok())
        return 1;

    if (manifestOnly) {
        std::ofstream out(argv[2], std::ios::binary);
        for (const std::string& line : sink.Manifest())
            out << line << '\n';
        if (!out) {
            std::fprintf(stderr, "artgen: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
