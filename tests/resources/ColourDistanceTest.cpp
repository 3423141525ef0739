// The marble and disc colours as the game shows them: decoded from the built archive as the kit
// decodes them, each picture's opaque pixels averaged in CIELAB, in normal vision and under a
// full simulation of deutan, protan and tritan vision. Every two marbles, and every two discs (the
// gold of a disc done among them), stay at least 20 units apart.

#include <gtest/gtest.h>

#include "archive/ArchiveMemberStream.h"
#include "archive/ResourceArchive.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitPixel.h"
#include "platform/kit/KitSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double LEAST_APART = 20.0;
constexpr unsigned COLOUR_WITH_ALPHA = 0x101;
constexpr unsigned ALPHA_ONLY = 0x102;
constexpr int MARBLE_FRAMES = 25;

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix matrix;  // applied to linear RGB
};

// Full-severity simulations of Machado, Oliveira and Fernandes (2009).
const Vision VISIONS[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"deutan", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"protan", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"tritan", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

struct Lab {
    double l = 0, a = 0, b = 0;
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double LabCurve(double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; }

Lab ToLab(double r, double g, double b, const Matrix& vision)
{
    const double lin[3] = {Linear(r), Linear(g), Linear(b)};
    double seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(vision[i][0] * lin[0] + vision[i][1] * lin[1] + vision[i][2] * lin[2], 0.0, 1.0);
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Apart(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

struct Picture {
    std::string name;
    std::vector<std::string> members;  // averaged together, as the frames of one rolling marble
};

class ColourDistance : public ::testing::Test {
protected:
    void SetUp() override
    {
        context.SetDisplayOpen(true);
        ASSERT_EQ(S_OK, archive.Open(Wide(QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs").c_str()));
    }

    bool Load(const std::string& member, unsigned flags, KitSurface& surface)
    {
        ArchiveMemberStream stream;
        return SUCCEEDED(stream.Open(&archive, Wide(member).c_str())) && SUCCEEDED(surface.LoadFromMember(flags, &stream));
    }

    // The mean CIELAB colour of the pictures' fully opaque pixels, as the vision sees them.
    Lab MeanColour(const Picture& picture, const Matrix& vision)
    {
        Lab sum;
        int pixels = 0;
        for (const std::string& member : picture.members) {
            KitSurface colour(&context), alpha(&context);
            EXPECT_TRUE(Load(member, COLOUR_WITH_ALPHA, colour)) << member;
            EXPECT_TRUE(Load(member, ALPHA_ONLY, alpha)) << member;
            for (int y = 0; y < static_cast<int>(colour.GetHeight()); ++y) {
                for (int x = 0; x < static_cast<int>(colour.GetWidth()); ++x) {
                    if (((alpha.Row(y)[x] >> 6) & 0x1F) != 31) continue;
                    const Pixel p = colour.Row(y)[x];
                    const Lab lab = ToLab(((p >> 11) & 0x1F) / 31.0, ((p >> 5) & 0x3F) / 63.0, (p & 0x1F) / 31.0, vision);
                    sum.l += lab.l;
                    sum.a += lab.a;
                    sum.b += lab.b;
                    ++pixels;
                }
            }
        }
        EXPECT_GT(pixels, 0) << picture.name;
        if (pixels == 0) return sum;
        return {sum.l / pixels, sum.a / pixels, sum.b / pixels};
    }

    // Every pair in every vision; the closest pair of each vision is printed.
    void ExpectAllApart(const std::vector<Picture>& pictures)
    {
        for (const Vision& vision : VISIONS) {
            std::vector<Lab> colours;
            for (const Picture& picture : pictures) colours.push_back(MeanColour(picture, vision.matrix));
            double closest = 1e9;
            std::string pair;
            for (size_t i = 0; i < pictures.size(); ++i) {
                for (size_t j = i + 1; j < pictures.size(); ++j) {
                    const double apart = Apart(colours[i], colours[j]);
                    EXPECT_GE(apart, LEAST_APART) << vision.name << ": " << pictures[i].name << " and " << pictures[j].name;
                    if (apart < closest) {
                        closest = apart;
                        pair = pictures[i].name + " and " + pictures[j].name;
                    }
                }
            }
            std::printf("%s: closest %s, %.1f apart\n", vision.name, pair.c_str(), closest);
        }
    }

    ResourceArchive archive;
    KitContext context;
};

std::vector<std::string> Frames(const std::string& first)
{
    std::vector<std::string> frames;
    const size_t dot = first.size() - 4;
    for (int n = 1; n <= MARBLE_FRAMES; ++n) {
        std::string frame = first;
        frame[dot - 2] = static_cast<char>('0' + n / 10);
        frame[dot - 1] = static_cast<char>('0' + n % 10);
        frames.push_back(frame);
    }
    return frames;
}

TEST_F(ColourDistance, EveryTwoMarbleColoursStayApartInEveryVision)
{
    const std::vector<Picture> marbles = {
        {"red", Frames("/balls/red oldal/ball27_red_old_01.png")},
        {"green", Frames("/balls/green oldal/Ball_green_oldal01.png")},
        {"blue", Frames("/balls/blue oldal/ball27_blue_old_01.png")},
        {"yellow", Frames("/balls/yellow oldal/Ball_yellow_oldal01.png")},
        {"pink", Frames("/balls/pink oldal/ball27_pink_old_01.png")},
        {"silver", Frames("/balls/ezust oldal/Ball_ezust_oldal01.png")},
        {"joker", Frames("/balls/joker oldal/Ball_joker_oldal01.png")},
    };
    ExpectAllApart(marbles);
}

TEST_F(ColourDistance, EveryTwoDiscColoursAndTheGoldStayApartInEveryVision)
{
    std::vector<Picture> discs;
    for (const char* colour : {"red", "green", "blue", "yellow", "pink", "silver", "gold"})
        discs.push_back({colour, {std::string("/elements/disc/tarcsa_") + colour + ".png"}});
    ExpectAllApart(discs);
}

}  // namespace
