// The board draw pass: the drawers it calls, in their layer order, for the cells marked for
// repainting and for every cell, under the shadow and special-effects settings; and what a draw
// steps: the message's opacity and wave, the hints' pulse.

#include "model/LevelController.h"
#include "store/Settings.h"
#include "tests/model/elements/ElementTick.h"
#include "view/GraphicsBank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compares what LevelController's Draw does with a written-out table of layers. Layers holds the
// table, Expected expands it into one text line for each drawer call under the given settings, and
// Drawn turns the log that the graphics bank fills during a draw into the same form. DrawPass runs
// this comparison for several settings, while DrawSteps calls Draw repeatedly and follows the
// counters and opacities it moves. Both fixtures hang their own log on the bank after the base
// fixture has set up the game.
enum class Cells { Flagged, Every, Once, ArrowHints, DiscHints };
// What must hold for a layer to be drawn; Message asks for a message that is being shown, not for
// a setting.
enum class Gate { Always, Shadows, Effects, Message };

// The layers bottom to top; where a step names several drawers, each cell gets them in turn.
struct Layer {
    Cells cells;
    Gate gate;
    std::vector<const char*> drawers;
};

// The order of the entries is the order Expected demands, so moving a layer in the draw pass means
// moving its entry here too.
const std::vector<Layer>& Layers()
{
    static const std::vector<Layer> layers = {
        {Cells::Flagged, Gate::Always, {"DrawObstacleBlock", "DrawStone", "DrawTrapdoorBase"}},
        {Cells::Flagged, Gate::Always, {"DrawDisc"}},
        {Cells::Once, Gate::Always, {"DrawFallingBalls"}},
        {Cells::Flagged, Gate::Always, {"DrawTrapdoor"}},
        {Cells::Once, Gate::Always, {"DrawTimeBar"}},
        {Cells::Once, Gate::Always, {"DrawQueuedBalls"}},
        {Cells::Once, Gate::Always, {"DrawMovingBalls"}},
        {Cells::Flagged, Gate::Shadows, {"DrawExtraShadow"}},
        {Cells::Every, Gate::Effects, {"DrawPaintBlot"}},
        {Cells::Every, Gate::Always, {"DrawGems"}},
        {Cells::Flagged, Gate::Always, {"DrawExtra"}},
        {Cells::Every, Gate::Effects, {"DrawExplosion", "DrawGravitron", "DrawTeleport", "DrawGemEffect"}},
        {Cells::Once, Gate::Effects, {"DrawTimeoutExplosion"}},
        {Cells::Flagged, Gate::Always, {"DrawEmerging", "DrawEgg", "DrawPiece"}},
        {Cells::Once, Gate::Always, {"DrawScore", "DrawQueueCount", "DrawLives"}},
        {Cells::Once, Gate::Message, {"DrawWavyMessage"}},
        {Cells::ArrowHints, Gate::Always, {"DrawDirectionHint"}},
        {Cells::DiscHints, Gate::Always, {"DrawDiscHint"}},
    };
    return layers;
}

// One parameter set; the first two become game settings, while the third starts a message.
struct PassSettings {
    bool shadows;
    bool effects;
    bool message;
};

// Gives lines such as "DrawDisc 80,0". Text compares easily and reads well when a test fails.
std::string Line(const DrawnLayer& layer)
{
    return std::string(layer.drawer) + " " + std::to_string(layer.x) + "," + std::to_string(layer.y);
}

class DrawPass : public ElementTick, public ::testing::WithParamInterface<PassSettings> {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because everything after it works on the game.
        ElementTick::SetUp();
        screen.Create(0, 640, 480);
        game->graphics->drawLog = &log;
        // Clears the marks left by loading the level, so that only the three cells below are
        // flagged.
        for (auto& column : game->board)
            for (CellRecord& cell : column)
                cell.redrawCount = 0;
        Cell(1, 0).redrawCount = 1;
        // A count of 2 among the ones shows that any value but 0 marks a cell.
        Cell(3, 2).redrawCount = 2;
        Cell(7, 5).redrawCount = 1;
        game->arrowHintsDismissed = false;
        game->hasArrowHints = true;
        // Two arrow hints but one disc hint, so a drawer called once for a whole kind, or for the
        // wrong list, gives a different count.
        game->arrowHints = {{10, 20, 25, 37}, {300, 200, 315, 217}};
        game->discHintsDismissed = false;
        game->hasDiscHints = true;
        game->discHints = {{160, 80, 160, 80}};
    }

    // What the layers ask for, under the settings, with the cells flagged as they stand.
    std::vector<std::string> Expected(const PassSettings& settings) const
    {
        std::vector<std::string> lines;
        for (const Layer& layer : Layers()) {
            const bool open = layer.gate == Gate::Always || (layer.gate == Gate::Shadows && settings.shadows) ||
                              (layer.gate == Gate::Effects && settings.effects) ||
                              (layer.gate == Gate::Message && settings.message);
            if (!open)
                continue;
            // Adds all drawers of a layer for one cell before the next cell follows; -1, -1 stands
            // for a drawer that is not tied to a cell.
            const auto add = [&](int x, int y) {
                for (const char* drawer : layer.drawers)
                    lines.push_back(Line({drawer, x, y}));
            };
            switch (layer.cells) {
            case Cells::Once: add(-1, -1); break;
            case Cells::ArrowHints:
                for (size_t i = 0; i < game->arrowHints.size(); ++i)
                    add(-1, -1);
                break;
            case Cells::DiscHints:
                for (size_t i = 0; i < game->discHints.size(); ++i)
                    add(-1, -1);
                break;
            case Cells::Flagged:
            case Cells::Every:
                // Rows form the outer loop, so the flagged cells come as 80,0, then 240,160, then
                // 560,400.
                for (int row = 0; row < BOARD_ROWS; ++row)
                    for (int column = 0; column < BOARD_COLUMNS; ++column)
                        if (layer.cells == Cells::Every || game->board[column][row].redrawCount != 0)
                            add(CELL_SIZE * column, CELL_SIZE * row);
                break;
            }
        }
        return lines;
    }

    std::vector<std::string> Drawn() const
    {
        std::vector<std::string> lines;
        for (const DrawnLayer& layer : log)
            lines.push_back(Line(layer));
        return lines;
    }

    void Apply(const PassSettings& settings)
    {
        game->settings->shadows = settings.shadows;
        game->settings->specialEffects = settings.effects;
        if (settings.message) {
            game->messageId = MSG_LEVEL_UP;
            // Must not be 0, which marks a message that has not been timed yet and is not drawn.
            game->messageStartTick = 1;
            game->messageEffect = EFFECT_WAVE;
        }
    }

    KitSurface screen{nullptr};
    std::vector<DrawnLayer> log;
};

TEST_P(DrawPass, PaintsTheLayersInOrderForTheFlaggedCellsAndForEveryCell)
{
    Apply(GetParam());
    game->Draw(&screen);
    // Expected reads the cells' counts after the draw, so this also relies on Draw leaving the
    // flagged cells flagged.
    EXPECT_EQ(Drawn(), Expected(GetParam()));
}

TEST_P(DrawPass, WithNoCellFlaggedPaintsNoGroundYetTheMarblesGemsDisplayAndHints)
{
    Apply(GetParam());
    for (auto& column : game->board)
        for (CellRecord& cell : column)
            cell.redrawCount = 0;
    game->Draw(&screen);
    EXPECT_EQ(Drawn(), Expected(GetParam()));
    // Expected follows the same counts as the draw, so this names one ground drawer outright and
    // does not depend on the table.
    for (const DrawnLayer& layer : log)
        EXPECT_NE(std::string(layer.drawer), "DrawDisc");
}

// Test names allow only letters and digits and must differ, so the flags are spelled out, as in
// ShadowsNoEffects.
std::string SettingsName(const ::testing::TestParamInfo<PassSettings>& info)
{
    return std::string(info.param.shadows ? "Shadows" : "NoShadows") + (info.param.effects ? "Effects" : "NoEffects") +
           (info.param.message ? "Message" : "");
}

// All four pairs of settings without a message, then a message with both settings on and with both
// off.
INSTANTIATE_TEST_SUITE_P(Settings, DrawPass,
                         ::testing::Values(PassSettings{true, true, false}, PassSettings{true, false, false},
                                           PassSettings{false, true, false}, PassSettings{false, false, false},
                                           PassSettings{true, true, true}, PassSettings{false, false, true}),
                         SettingsName);

class DrawSteps : public ElementTick {
protected:
    void SetUp() override
    {
        ElementTick::SetUp();
        screen.Create(0, 640, 480);
        game->graphics->drawLog = &log;
    }

    // A level-end message as the tick starts it, on the draw just made.
    void StartWave(int id)
    {
        game->messageId = id;
        // Takes the current draw count, which is 0 on a fresh level and would mean not yet timed.
        // The tests therefore make one draw before they call this.
        game->messageStartTick = static_cast<int>(game->drawTicks);
        game->messageEffect = EFFECT_WAVE;
        game->messagePeriod = 20.0f;
        game->messagePeriodDirection = D_DOWN;
        game->messageFrames = 0;
        game->messageAlpha = 0;
        game->messageAlphaDirection = D_UP;
    }

    void Draws(int count)
    {
        for (int i = 0; i < count; ++i)
            game->Draw(&screen);
    }

    KitSurface screen{nullptr};
    std::vector<DrawnLayer> log;
};

TEST_F(DrawSteps, TheFirstDrawAfterALevelLoadCountsOne)
{
    EXPECT_EQ(game->drawTicks, 0u);
    game->Draw(&screen);
    EXPECT_EQ(game->drawTicks, 1u);
}

TEST_F(DrawSteps, AWavingMessageFadesInOverTwentySixDrawsAndOutFromDraw276)
{
    Draws(1);
    StartWave(MSG_LEVEL_UP);
    for (int draw = 1; draw <= 25; ++draw) {
        game->Draw(&screen);
        // Ten is added on each draw, so 25 draws reach 250; the next would give 260 and is capped
        // at 255.
        ASSERT_EQ(game->messageAlpha, 10 * draw) << "draw " << draw;
    }
    Draws(1);
    EXPECT_EQ(game->messageAlpha, 255);
    EXPECT_EQ(game->messageFrames, 26);

    // Brings the total to 276 draws since the start. The direction has turned by then, but the
    // opacity is still full.
    Draws(276 - 26);
    EXPECT_EQ(game->messageAlpha, 255);
    EXPECT_EQ(game->messageAlphaDirection, D_DOWN);  // 276 draws after it started
    Draws(25);
    // 25 draws take off 250 and leave 5; one more stops at 0 and does not go below it.
    EXPECT_EQ(game->messageAlpha, 5);
    Draws(1);
    EXPECT_EQ(game->messageAlpha, 0);
}

TEST_F(DrawSteps, AWavingMessagesPeriodShrinksFromTwentyToAboutFiveOverThreeHundredDraws)
{
    Draws(1);
    StartWave(MSG_LEVEL_UP);
    Draws(100);
    // The period loses 0.05 a draw: 100 draws take it from 20 to 15 and 300 take it to about 5.
    // The wider tolerance below covers about one step at the turning point.
    EXPECT_NEAR(game->messagePeriod, 15.0f, 0.01f);
    Draws(200);
    EXPECT_NEAR(game->messagePeriod, 5.0f, 0.06f);
    // At the short end the wave lengthens again.
    Draws(40);
    EXPECT_GT(game->messagePeriod, 6.0f);
}

TEST_F(DrawSteps, AFadingInMessageGainsTenADrawUpToFull)
{
    game->messageId = MSG_GAME_OVER;
    game->messageStartTick = 1;
    game->messageEffect = EFFECT_FADE_IN;
    game->messageAlpha = 0;
    Draws(25);
    EXPECT_EQ(game->messageAlpha, 250);
    Draws(1);
    EXPECT_EQ(game->messageAlpha, 255);
}

TEST_F(DrawSteps, ABlinkingMessageTogglesOnEveryDrawOnceItsCountdownHasRunOut)
{
    game->messageId = MSG_GAME_OVER;
    game->messageStartTick = 1;
    game->messageEffect = EFFECT_BLINK;
    game->messageAlpha = 255;
    game->blinkCountdown = 2;
    std::vector<int> seen;
    for (int draw = 0; draw < 5; ++draw) {
        game->Draw(&screen);
        seen.push_back(game->messageAlpha);
    }
    // The countdown of 2 holds the message steady for two draws; from the third on, each draw
    // switches between 0 and 255.
    EXPECT_EQ(seen, (std::vector<int>{255, 255, 0, 255, 0}));
}

TEST_F(DrawSteps, AMessageNotYetTimedIsNeitherDrawnNorStepped)
{
    game->messageId = MSG_LEVEL_UP;
    game->messageStartTick = 0;
    game->messageEffect = EFFECT_WAVE;
    game->messageAlpha = 0;
    game->messageAlphaDirection = D_UP;
    Draws(3);
    EXPECT_EQ(game->messageAlpha, 0);
    for (const DrawnLayer& layer : log)
        EXPECT_NE(std::string(layer.drawer), "DrawWavyMessage");
}

TEST_F(DrawSteps, HintsPulseDownToFiftyAndBackUpToFull)
{
    game->arrowHintsDismissed = false;
    game->hasArrowHints = true;
    game->arrowHints = {{10, 20, 25, 37}};
    std::vector<int> seen;
    for (int draw = 0; draw < 22; ++draw) {
        game->Draw(&screen);
        seen.push_back(game->arrowHintAlpha);
    }
    // Steps of 20 that stop at the limits: 55 - 20 becomes 50 and 250 + 20 becomes 255, and each
    // limit shows for one draw before the pulse turns.
    const std::vector<int> expected = {235, 215, 195, 175, 155, 135, 115, 95,  75,  55,  50,
                                       70,  90,  110, 130, 150, 170, 190, 210, 230, 250, 255};
    EXPECT_EQ(seen, expected);
    // A dismissed kind neither pulses nor is drawn.
    game->arrowHintsDismissed = true;
    // The earlier draws logged this hint 22 times, so the log is emptied before checking that it
    // no longer appears.
    log.clear();
    Draws(1);
    EXPECT_EQ(game->arrowHintAlpha, 255);
    for (const DrawnLayer& layer : log)
        EXPECT_NE(std::string(layer.drawer), "DrawDirectionHint");
}

TEST_F(DrawSteps, ADrawWithoutADestinationPaintsNothingButCountsAndSteps)
{
    game->discHintsDismissed = false;
    game->hasDiscHints = true;
    game->discHints = {{0, 80, 0, 80}};
    game->Draw(nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(game->drawTicks, 1u);
    // One pulse step down from 255, taken although there was nowhere to draw.
    EXPECT_EQ(game->discHintAlpha, 235);
}

}  // namespace
