// The marble and disc colours as the game shows them: decoded from the built archive as the kit
// decodes them, each picture's opaque pixels averaged in CIELAB, in normal vision and under a
// full simulation of deutan, protan and tritan vision. Every two marbles, and every two discs (the
// gold of a disc done among them), stay at least 20 units apart.

#include <gtest/gtest.h>

#include "tests/resources/ArchivePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double LEAST_APART = 20.0;
constexpr int MARBLE_FRAMES = 25;

struct Vision {
    const char* name;
    ColourMatrix matrix;  // applied to linear RGB
};

// Full-severity simulations of Machado, Oliveira and Fernandes (2009).
const Vision VISIONS[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"deutan", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"protan", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"tritan", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

struct Pictured {
    std::string name;
    std::vector<std::string> members;  // averaged together, as the frames of one rolling marble
};

class ColourDistance : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pictures.Opened()); }

    // The mean CIELAB colour of the pictures' fully opaque pixels, as the vision sees them.
    Lab MeanColour(const Pictured& pictured, const ColourMatrix& vision)
    {
        std::vector<Picture> loaded;
        for (const std::string& member : pictured.members) {
            loaded.push_back(pictures.Load(member));
            EXPECT_GT(loaded.back().width, 0) << member;
        }
        return MeanLab(loaded, vision);
    }

    // Every pair in every vision; the closest pair of each vision is printed.
    void ExpectAllApart(const std::vector<Pictured>& pictures)
    {
        for (const Vision& vision : VISIONS) {
            std::vector<Lab> colours;
            for (const Pictured& picture : pictures)
                colours.push_back(MeanColour(picture, vision.matrix));
            double closest = 1e9;
            std::string pair;
            for (size_t i = 0; i < pictures.size(); ++i) {
                for (size_t j = i + 1; j < pictures.size(); ++j) {
                    const double apart = Apart(colours[i], colours[j]);
                    EXPECT_GE(apart, LEAST_APART)
                        << vision.name << ": " << pictures[i].name << " and " << pictures[j].name;
                    if (apart < closest) {
                        closest = apart;
                        pair = pictures[i].name + " and " + pictures[j].name;
                    }
                }
            }
            std::printf("%s: closest %s, %.1f apart\n", vision.name, pair.c_str(), closest);
        }
    }

    ArchivePictures pictures;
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
    const std::vector<Pictured> marbles = {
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
    std::vector<Pictured> discs;
    for (const char* colour : {"red", "green", "blue", "yellow", "pink", "silver", "gold"})
        discs.push_back({colour, {std::string("/elements/disc/tarcsa_") + colour + ".png"}});
    ExpectAllApart(discs);
}

}  // namespace
