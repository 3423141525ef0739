/*
 * Runs one game of the marble puzzle: it restores the saved player, loads a level into the board,
 * advances it tick by tick, draws it and handles a lost or won level. Update calls the physics and
 * the rules in a fixed order on shared lists and cells, gathers sound cues, and tests for the end
 * of the level last. Draw paints and also advances drawTicks, the clock by which messages fade and
 * follow one another. A nonzero messageStartTick marks a running message and holds back further
 * end tests. StartNewGame and LoadCurrentLevel both empty the old level before reading a map, then
 * rebuild what depends on it.
 */
#include "model/LevelController.h"

#include "model/LevelMap.h"
#include "model/PyramidPlaces.h"
#include "model/SoundCues.h"
#include "store/CopyName.h"
#include "store/PlayerList.h"
#include "store/Settings.h"
#include "view/GraphicsBank.h"
#include "view/InstructionsScreen.h"
#include "view/Menu.h"

#include <algorithm>

namespace {

// Visits row by row, although the board is indexed column first. The order matters to visitors
// that change shared data such as the marble list or the score, because a later cell sees what an
// earlier one did.
template <typename Visit>
void ForEachCell(Board& board, Visit visit)
{
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            visit(board[column][row], column, row);
}

}  // namespace

LevelController::LevelController(KitContext* context)
{
    menu = std::make_unique<Menu>(context);
    rules = std::make_unique<GameRules>();
    physics = std::make_unique<BallPhysics>();
    instructions = std::make_unique<InstructionsScreen>(context);
    settings = std::make_unique<Settings>();
    players = std::make_unique<PlayerList>();

    // Both loads must come before the lines below, which read the volumes, the switches and the
    // last player's name from them.
    settings->Load();
    players->Load();

    menu->SetOptions(settings->musicVolume, settings->soundVolume, settings->shadows, settings->specialEffects);
    instructions->SetTickOffered(settings->showInstructions);

    state = STATE_INTRO;
    railTimer = 0.0f;
    playFrames = 0;
    drawTicks = 0;

    const PlayerRecord player = players->FindPlayer(settings->actualName);
    // An empty name in the returned record means that no player was found; the other branch then
    // sets up a state without a game, with level -1 and three lives.
    if (player.name[0] != L'\0') {
        CopyName(menu->playerName, player.name);
        CopyName(playerName, player.name);
        score = player.score;
        level = player.level;
        lives = player.lives;
        gemsCollected = player.gems;
        menu->playerLevel = level;
        // EndWonLevel stores the level after raising it, so a record written after the last level
        // was won holds a number above LAST_LEVEL and the finished status is recovered here.
        gameFinished = level > LAST_LEVEL;
    } else {
        score = 0;
        lives = 3;
        level = -1;
        menu->playerLevel = -1;
        gemsCollected = 0;
        gameFinished = false;
    }

    graphics = std::make_unique<GraphicsBank>(context);
    // The graphics bank keeps its own copy of the shadow switch, while DrawBoardLayers reads the
    // one in settings. A change of the setting has to reach both.
    graphics->shadows = settings->shadows;

    messageStartTick = 0;
    messageId = 0;
    messageAlpha = 255;
    messageAlphaDirection = D_DOWN;
    // Hints start out dismissed, so a player restored from a record gets none; only StartNewGame
    // turns them on.
    arrowHintsDismissed = true;
    arrowHintAlpha = 255;
    arrowHintAlphaDirection = D_DOWN;
    discHintsDismissed = true;
    discHintAlpha = 255;
    discHintAlphaDirection = D_DOWN;
}

// Defined in this file because unique_ptr needs the complete type of what it deletes, and the
// headers included above supply those types.
LevelController::~LevelController() = default;

// Empties everything a map fills or play adds, and so has to run before LoadLevelMap, never after
// it. The transits belong to the physics object and are not touched here; both callers clear them
// separately.
void LevelController::ResetLevel()
{
    balls.clear();
    gems.clear();
    launchQueue.clear();
    fallingBalls.clear();
    ForEachCell(board, [this](CellRecord& cell, int, int) { rules->ResetCell(cell); });
    gemCounts.clear();
    ballSupply.clear();
    // Frame -1 is the resting value: no rail explosion is carried over into the new level.
    railExplosion.frame = -1;
}

void LevelController::StartNewGame()
{
    // The name entered on the menu's letter matrix.
    CopyName(playerName, menu->playerName);
    playFrames = 0;
    state = STATE_PLAYING;
    lives = 3;
    level = 0;
    menu->playerLevel = 0;
    score = 0;
    gameFinished = false;
    // A message left from the last game must not end this one.
    messageId = 0;
    messageStartTick = 0;
    messageAlpha = 255;
    messageAlphaDirection = D_DOWN;

    // The flags must be lowered before BuildHintMarkers runs, since it skips a kind of hint that
    // is dismissed. The lists are cleared here because that method only appends.
    arrowHintsDismissed = false;
    arrowHints.clear();
    discHintsDismissed = false;
    discHints.clear();

    ResetLevel();
    gemsCollected = 0;
    levelMapLoaded = LoadLevelMap(L"/maps/00.map", board, ballSupply, gemCounts);
    // The queue is filled from ballSupply, so the map has to be read first.
    physics->FillLaunchQueue(ballSupply, launchQueue);
    // Transits left from the previous level would otherwise be handed to CheckSolvable along with
    // the new board.
    physics->transits.clear();
    BuildHintMarkers();
    drawTicks = 0;
}

// Lives, score and gemsCollected carry over from the level before. messageStartTick is left as it
// is too, and while it is nonzero Update does not test for a lost or won level.
void LevelController::LoadCurrentLevel()
{
    state = STATE_PLAYING;
    playFrames = 0;
    drawTicks = 0;
    ResetLevel();
    // Dismissed hints need no clearing, as their list is neither rebuilt, tested nor drawn until
    // StartNewGame empties it.
    if (!arrowHintsDismissed)
        arrowHints.clear();
    if (!discHintsDismissed)
        discHints.clear();

    levelMapLoaded = LoadLevelMap(level, board, ballSupply, gemCounts);
    physics->FillLaunchQueue(ballSupply, launchQueue);
    physics->transits.clear();
    BuildHintMarkers();
}

void LevelController::BuildHintMarkers()
{
    if (!arrowHintsDismissed) {
        // The flag stays false on a level without a matching cell. Draw and DismissHintMarkers
        // then pass over this kind of hint, and it remains pending for a later level.
        hasArrowHints = false;
        ForEachCell(board, [this](CellRecord& cell, int column, int row) {
            if (cell.extraKind != E_DIRECTION)
                return;
            int cx = 0, cy = 0;
            ExtraCentre(cell.extraPlace, cx, cy);
            const int a = CELL_SIZE * column + cx;
            const int b = CELL_SIZE * row + cy;
            arrowHints.push_back({a - 32, b - 44, a - 17, b - 17});
            hasArrowHints = true;
        });
    }
    if (!discHintsDismissed) {
        hasDiscHints = false;
        ForEachCell(board, [this](CellRecord& cell, int column, int row) {
            if (cell.ground != D_OFF)
                return;
            discHints.push_back({CELL_SIZE * column, CELL_SIZE * row, CELL_SIZE * column, CELL_SIZE * row});
            hasDiscHints = true;
        });
    }
}

void LevelController::DismissHintMarkers(int x, int y)
{
    // Before the first draw of a level no marker has been on screen, so a click cannot dismiss
    // one.
    if (drawTicks == 0)
        return;
    auto hits = [x, y](const HintList& hints, int size) {
        for (const HintMarker& hint : hints)
            if (hint.hitX <= x && x <= hint.hitX + size && hint.hitY <= y && y <= hint.hitY + size)
                return true;
        return false;
    };
    // A hit on one marker dismisses the whole kind for the rest of the game. A miss assigns false,
    // which changes nothing because the flag was false already.
    if (!arrowHintsDismissed && hasArrowHints)
        arrowHintsDismissed = hits(arrowHints, 35);
    if (!discHintsDismissed && hasDiscHints)
        discHintsDismissed = hits(discHints, 80);
}

int LevelController::PyramidLevelAt(int x, int y) const
{
    for (int i = 0; i < PYRAMID_PLACE_COUNT; ++i) {
        const PyramidPlace& place = PYRAMID_PLACES[i];
        // Both edges are inclusive, so a place covers 32 by 36 pixels: with x = 100, clicks from
        // 100 to 131 count. Where places overlap, the lowest index wins.
        if (place.x <= x && x <= place.x + 31 && place.y <= y && y <= place.y + 35)
            return i;
    }
    return -1;
}

void LevelController::DrawInstructions(KitSurface* destination) { instructions->Draw(destination); }

void LevelController::Update()
{
    // Cues last until the next Update begins, including those that FollowUpLevelEnd adds during a
    // draw, so they have to be read before then. A cue can occur several times in one tick, since
    // the passes over the cells add one for each cell that reports an event.
    soundCues.clear();
    railTimer = railTimer + 0.2f;
    auto cueWhen = [this](bool happened, const wchar_t* cue) {
        if (happened)
            soundCues.push_back(cue);
    };

    physics->AnimateTrapdoors(board);
    cueWhen(physics->DropIntoTrapdoors(balls, fallingBalls, board, score), CUE_TRAPDOOR);
    cueWhen(physics->ResolveCollisions(balls, board), CUE_MARBLES_COLLIDE);
    ForEachCell(board, [this](CellRecord& cell, int, int) { physics->BounceOffBlocks(balls, cell); });
    cueWhen(physics->ApplyColourGates(balls, board), CUE_COLOUR_GATE);
    cueWhen(physics->ApplySprings(balls, board), CUE_SPRING);
    ForEachCell(board, [&](CellRecord& cell, int, int) { cueWhen(physics->ApplyPainter(balls, cell), CUE_PAINTING); });
    // Entries are handled for the whole board before any exit is tried, so the result does not
    // hang on which of two cells comes first. AgeTransits follows both.
    ForEachCell(board,
                [&](CellRecord& cell, int, int) { cueWhen(physics->EnterTeleports(balls, cell), CUE_TELEPORT_IN); });
    ForEachCell(board,
                [&](CellRecord& cell, int, int) { cueWhen(physics->ExitTeleports(balls, cell), CUE_TELEPORT_OUT); });
    physics->AgeTransits();
    for (BallRecord& ball : balls)
        ForEachCell(board, [&](CellRecord& cell, int, int) { physics->TurnOnCorners(ball, cell); });
    physics->DropFromRail(balls, board);
    ForEachCell(board, [this](CellRecord& cell, int, int) { physics->ApplyDirectionChanger(balls, cell); });
    physics->EnterDiscsFromSide(balls, board);

    int railIndex = -1;
    // The next marble is launched only on a tick that finds the rail empty. That branch also
    // zeroes the timer, so the time limit counts afresh for each marble; while one is there, the
    // timer grows by 0.2 a tick.
    if (rules->FindRailBall(balls, railIndex)) {
        cueWhen(physics->CheckRailTimeout(railTimer, railIndex, balls, railExplosion), CUE_BOMB);
    } else {
        railTimer = 0.0f;
        physics->LaunchNextBall(balls, launchQueue);
    }

    ForEachCell(board, [this](CellRecord& cell, int, int) {
        const int kind = physics->CollectGems(balls, gems, cell, score);
        if (kind == 0)
            return;
        // A gem counts towards gemsCollected and sounds its cue only if its kind is listed in
        // gemCounts; for an unlisted kind the loop finds no match.
        for (GemCount& wanted : gemCounts) {
            if (wanted.kind != kind)
                continue;
            soundCues.push_back(CUE_GEM_HIT);
            --wanted.count;
            ++gemsCollected;
        }
    });

    // The steering rules above have run by now, so a turn made in this tick already affects this
    // move. Disc capture, bombs and gravitrons come afterwards and work with the new positions.
    for (BallRecord& ball : balls)
        physics->MoveBall(ball);
    physics->StepEntryLocks(balls);
    ForEachCell(board, [this](CellRecord& cell, int, int) { physics->CaptureAtDiscCentre(balls, cell); });
    ForEachCell(board, [&](CellRecord& cell, int, int) { cueWhen(physics->ApplyBomb(balls, cell, score), CUE_BOMB); });
    cueWhen(physics->ApplyGravitrons(balls, board, score), CUE_GRAVITRON);

    ForEachCell(board, [this](CellRecord& cell, int, int) { physics->StepBombFrame(cell); });
    physics->StepGravitronFrames(board);
    ForEachCell(board, [this](CellRecord& cell, int, int) {
        physics->StepTeleportFrame(cell);
        physics->StepPainterFrame(cell);
        physics->FadeInPiece(cell);
        physics->StepGemHitFrame(cell);
    });
    physics->SlideQueue(launchQueue);
    physics->StepRailExplosion(railExplosion);
    ForEachCell(board, [this](CellRecord& cell, int, int) { physics->StepEmergeFrame(cell); });
    ForEachCell(board, [this](CellRecord& cell, int, int) { physics->StepEggFrame(cell); });
    physics->StepGemSparkle(gems);
    physics->StepFallingBalls(fallingBalls);

    rules->UpdateGems(gems, gemCounts, board);
    ForEachCell(board, [this](CellRecord& cell, int, int) {
        if (IsDisc(cell.ground))
            physics->CountIdleTicks(cell);
    });
    ForEachCell(board, [this](CellRecord& cell, int column, int row) {
        if (cell.extraKind == E_GRAVITRON)
            physics->PullFromDiscs(balls, board, column, row, 0);
    });
    ForEachCell(board, [this](CellRecord& cell, int, int) { physics->RotateDisc(cell); });
    ForEachCell(board, [this](CellRecord& cell, int, int) { physics->TurnArrows(cell); });
    // Discs are judged after capture, gravitron pull and rotation, and before the end tests below,
    // so those tests see the discs as this tick leaves them.
    ForEachCell(board, [this](CellRecord& cell, int, int) {
        if (!IsDisc(cell.ground))
            return;
        switch (rules->CheckDisc(score, cell)) {
        case DISC_TO_ON: soundCues.push_back(CUE_DISC_ON); break;
        case DISC_TO_OK: soundCues.push_back(CUE_DISC_OK); break;
        case DISC_ON_TO_OK: soundCues.push_back(CUE_DISC_ON_TO_OK); break;
        default: break;
        }
    });

    // While a message runs the level has already ended. Without this return a lost level would
    // cost another life on every tick.
    if (messageStartTick != 0)
        return;
    // A level whose map could not be read is neither lost nor won.
    if (!levelMapLoaded)
        return;

    // The queue, the marbles on the board and the transits are all passed, so that a marble on its
    // way between cells is not overlooked.
    const int verdict = rules->CheckSolvable(launchQueue, balls, board, physics->transits);
    if (verdict == SOLVE_TOO_FEW_MARBLES || verdict == SOLVE_TOO_FEW_COLOURS)
        EndLostLevel(verdict);
    if (rules->IsLevelWon(board))
        EndWonLevel();
}

// Lets pieces, eggs and discs finish their animations while the marbles stand still. CheckDisc may
// still add to the score, but its result is dropped, so no disc cue sounds, and no end test is
// made.
void LevelController::UpdateDuringMessage()
{
    ForEachCell(board, [this](CellRecord& cell, int, int) { physics->FadeInPiece(cell); });
    ForEachCell(board, [this](CellRecord& cell, int, int) { physics->StepEmergeFrame(cell); });
    ForEachCell(board, [this](CellRecord& cell, int, int) { physics->StepEggFrame(cell); });
    ForEachCell(board, [this](CellRecord& cell, int, int) {
        if (IsDisc(cell.ground))
            physics->CountIdleTicks(cell);
    });
    ForEachCell(board, [this](CellRecord& cell, int, int) {
        if (IsDisc(cell.ground))
            rules->CheckDisc(score, cell);
    });
}

void LevelController::Draw(KitSurface* destination)
{
    ++drawTicks;
    // Without a destination nothing is painted, but the draw is counted and steps all the same.
    if (destination)
        DrawBoardLayers(destination);
    if (messageStartTick > 0) {
        if (destination)
            graphics->DrawWavyMessage(destination, messageId, messageFrames, messagePeriod, messageAlpha);
        // Stepping comes after painting and before the follow-up, so a message begun by
        // FollowUpLevelEnd is first painted at its starting opacity of 0.
        StepMessageEffect();
        FollowUpLevelEnd();
    }
    if (!arrowHintsDismissed && hasArrowHints) {
        StepHintPulse(arrowHintAlpha, arrowHintAlphaDirection);
        if (destination)
            for (const HintMarker& hint : arrowHints)
                graphics->DrawDirectionHint(destination, hint.drawX, hint.drawY, arrowHintAlpha);
    }
    if (!discHintsDismissed && hasDiscHints) {
        StepHintPulse(discHintAlpha, discHintAlphaDirection);
        if (destination)
            for (const HintMarker& hint : discHints)
                graphics->DrawDiscHint(destination, hint.drawX, hint.drawY, discHintAlpha);
    }
}

// Each layer is finished for all its cells before the next begins, so a picture reaching into a
// neighbouring cell is not covered by that cell's lower layers. The order of the calls is
// therefore the stacking order: falling marbles, for instance, lie above the trapdoor base and
// below the trapdoor.
void LevelController::DrawBoardLayers(KitSurface* destination)
{
    GraphicsBank& bank = *graphics;
    // The ground layers only of the cells marked for repainting; everything else is drawn over
    // whatever the last draws left.
    auto forFlaggedCells = [this](auto draw) {
        ForEachCell(board, [&](CellRecord& cell, int, int) {
            if (cell.redrawCount != 0)
                draw(cell);
        });
    };
    auto forEveryCell = [this](auto draw) { ForEachCell(board, [&](CellRecord& cell, int, int) { draw(cell); }); };

    forFlaggedCells([&](const CellRecord& cell) {
        bank.DrawObstacleBlock(destination, cell);
        bank.DrawStone(destination, cell);
        bank.DrawTrapdoorBase(destination, cell);
    });
    forFlaggedCells([&](const CellRecord& cell) { bank.DrawDisc(destination, cell); });
    bank.DrawFallingBalls(destination, fallingBalls);
    forFlaggedCells([&](const CellRecord& cell) { bank.DrawTrapdoor(destination, cell); });
    bank.DrawTimeBar(destination, railTimer);
    bank.DrawQueuedBalls(destination, launchQueue);
    bank.DrawMovingBalls(destination, balls);
    if (settings->shadows)
        forFlaggedCells([&](const CellRecord& cell) { bank.DrawExtraShadow(destination, cell); });
    const bool effects = settings->specialEffects;
    if (effects)
        forEveryCell([&](const CellRecord& cell) { bank.DrawPaintBlot(destination, cell); });
    forEveryCell([&](const CellRecord& cell) { bank.DrawGems(destination, gems, cell); });
    forFlaggedCells([&](const CellRecord& cell) { bank.DrawExtra(destination, cell); });
    if (effects) {
        forEveryCell([&](const CellRecord& cell) {
            bank.DrawExplosion(destination, cell);
            bank.DrawGravitron(destination, cell);
            bank.DrawTeleport(destination, cell);
            bank.DrawGemEffect(destination, cell);
        });
        bank.DrawTimeoutExplosion(destination, railExplosion.x, railExplosion.frame);
    }
    forFlaggedCells([&](const CellRecord& cell) {
        bank.DrawEmerging(destination, cell);
        bank.DrawEgg(destination, cell);
        bank.DrawPiece(destination, cell);
    });
    bank.DrawScore(destination, score);
    bank.DrawQueueCount(destination, static_cast<int>(launchQueue.size()));
    bank.DrawLives(destination, lives);
}

void LevelController::StepMessageEffect()
{
    switch (messageEffect) {
    case EFFECT_FADE_IN: messageAlpha = std::min(messageAlpha + 10, 255); break;
    case EFFECT_FADE_OUT: messageAlpha = std::max(messageAlpha - 10, 0); break;
    case EFFECT_BLINK:
        // Once the countdown has run out the opacity toggles on every draw.
        if (blinkCountdown <= 0) {
            messageAlpha = messageAlpha != 0 ? 0 : 255;
            blinkCountdown = 1;
        }
        --blinkCountdown;
        break;
    case EFFECT_WAVE:
        // Starting at 20 and losing 0.05 a draw, the period needs about 300 draws to reach 5,
        // roughly the life of one message. Each else branch sets the direction for the opposite
        // swing.
        ++messageFrames;
        // The wave's period swings between 20 and 5.
        if (messagePeriod < 20.0f && messagePeriodDirection == D_UP)
            messagePeriod = static_cast<float>(messagePeriod + 0.05);
        else
            messagePeriodDirection = D_DOWN;
        if (messagePeriod > 5.0f && messagePeriodDirection == D_DOWN)
            messagePeriod = static_cast<float>(messagePeriod - 0.05);
        else
            messagePeriodDirection = D_UP;
        // From 0 the opacity climbs by 10 a draw and is capped at 255 on the 26th. The clamps
        // matter because 255 is not a multiple of 10.
        if (messageAlphaDirection == D_UP) {
            if (messageAlpha < 255)
                messageAlpha += 10;
            if (messageAlpha > 255)
                messageAlpha = 255;
        } else if (messageAlphaDirection == D_DOWN) {
            if (messageAlpha > 0)
                messageAlpha -= 10;
            if (messageAlpha < 0)
                messageAlpha = 0;
        }
        // The fade-out begins on the draw after the 276th, which brings the opacity down to 15 by
        // the 300th, when FollowUpLevelEnd may replace the message.
        if (drawTicks - static_cast<DWORD>(messageStartTick) > 275)
            messageAlphaDirection = D_DOWN;
        break;
    default: break;
    }
}

// Keeps alpha between 50 and 255. Going down from 255 it reaches 55 after ten draws, and the
// eleventh gives 35, which is raised to 50 and turns the pulse upwards; eleven more draws bring it
// back to 255.
void LevelController::StepHintPulse(int& alpha, int& direction)
{
    if (direction == D_DOWN)
        alpha -= 20;
    if (direction == D_UP)
        alpha += 20;
    if (alpha < 50) {
        direction = D_UP;
        alpha = 50;
    }
    if (alpha > 255) {
        direction = D_DOWN;
        alpha = 255;
    }
}

void LevelController::StartLevelEndMessage(int id)
{
    scoreTableTicks = 0;
    // The start is a reading of drawTicks, so a message's age is counted in draws, not in updates
    // or milliseconds.
    messageStartTick = static_cast<int>(drawTicks);
    messageId = id;
    messageEffect = EFFECT_WAVE;
    messagePeriod = 20.0f;
    messagePeriodDirection = D_DOWN;
    messageFrames = 0;
    messageAlpha = 0;
    messageAlphaDirection = D_UP;
}

void LevelController::StorePlayer()
{
    // The list is loaded again first, so the record goes into what Load brings in now and not into
    // the list read at start-up.
    players->Load();
    players->StorePlayer(playerName, score, level, lives, gemsCollected);
}

void LevelController::EndLostLevel(int verdict)
{
    // The life is taken before the record is stored, so leaving during the message does not win it
    // back. For a finished player nothing is stored.
    --lives;
    soundCues.push_back(CUE_LEVEL_LOST);
    StartLevelEndMessage(verdict == SOLVE_TOO_FEW_MARBLES ? MSG_NOT_ENOUGH_MARBLES : MSG_NOT_ENOUGH_COLOURS);
    if (!gameFinished)
        StorePlayer();
}

void LevelController::EndWonLevel()
{
    if (level == LAST_LEVEL && !gameFinished) {
        StartLevelEndMessage(MSG_GAME_WON);
        soundCues.push_back(CUE_GAME_WON);
    } else {
        StartLevelEndMessage(MSG_LEVEL_UP);
        soundCues.push_back(CUE_LEVEL_WON);
    }
    // The level is raised before StorePlayer, so the record names the level to play next, not the
    // one just won. The choice of message above needs the old number and must stay ahead of this
    // line.
    ++level;
    // A finished player's record keeps its finished status and the full game's score, and the
    // menu keeps the level choice open.
    if (gameFinished) {
        menu->playerLevel = ALL_LEVELS_DONE;
        return;
    }
    menu->playerLevel = level;
    StorePlayer();
    if (level >= ALL_LEVELS_DONE) {
        gameFinished = true;
        menu->playerLevel = ALL_LEVELS_DONE;
    }
}

void LevelController::FollowUpLevelEnd()
{
    if (messageStartTick <= 0 || drawTicks - static_cast<DWORD>(messageStartTick) <= 299)
        return;
    // Only the two messages that give the reason for a loss have a successor. The ones started
    // below carry other ids, so the chain ends after one step.
    if (messageId != MSG_NOT_ENOUGH_MARBLES && messageId != MSG_NOT_ENOUGH_COLOURS)
        return;
    if (lives > 0) {
        StartLevelEndMessage(MSG_LEVEL_FAILED);
        soundCues.push_back(CUE_LEVEL_FAILED);
    } else {
        StartLevelEndMessage(MSG_GAME_OVER);
        soundCues.push_back(CUE_GAME_OVER);
        // Level -1 is the same mark for no game in progress that the constructor uses when it
        // finds no player.
        level = -1;
        menu->playerLevel = -1;
    }
}
