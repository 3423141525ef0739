/*
 * Steps the game frame by frame and keeps the tallies of a play. NextDraw takes frames from the
 * board clock, runs Tick where a frame calls for it, and returns after a draw, when one tap is let
 * in. Tick books the marbles lost and hands on to EndOfLevelCheck, which ends the play or deals
 * the level again. Figures lays these tallies over the make-up read once at the start.
 */
#include "LevelSession.h"

#include "BoardReading.h"

#include "model/BoardTap.h"
#include "model/LevelController.h"
#include "os/SystemClock.h"
#include "view/Menu.h"

#include <cwchar>
#include <set>

LevelSession::LevelSession(int level, unsigned int seed) : level(level), seed(seed)
{
    SetTickCountForTests(seed);
    game = std::make_unique<LevelController>(nullptr);
    game->ResetLevel();
    std::wcscpy(game->menu->playerName, L"PLAYER");
    game->StartNewGame();
    game->level = level;
    game->LoadCurrentLevel();
    // Counted after the load, since the first Tick measures its losses from this figure.
    inPlay = MarblesInPlay();
    ReadMakeUp();
}

LevelSession::~LevelSession() = default;

// The kinds of element a player meets: the seven extras, trapdoors, gems and jokers.
void LevelSession::ReadMakeUp()
{
    std::set<int> colours, kinds;
    for (const auto& cells : game->board) {
        for (const CellRecord& cell : cells) {
            if (cell.ground == D_OFF) {
                ++makeUp.discs;
                colours.insert(cell.discColour);
            }
            if (cell.extraKind != 0)
                kinds.insert(cell.extraKind);
            // Every trapdoor goes in under one value, as gems do below, so three sorts of trapdoor
            // add one kind.
            if (cell.trapdoorKind != 0)
                kinds.insert(TD_VERTICAL);
            if (IsGem(cell.gemKind))
                kinds.insert(G_TYPE1);
        }
    }
    for (const QueuedBall& queued : game->launchQueue)
        if (queued.colour == C_JOKER)
            kinds.insert(C_JOKER);
    makeUp.colours = static_cast<int>(colours.size());
    makeUp.elementKinds = static_cast<int>(kinds.size());
    makeUp.marbles = static_cast<int>(game->launchQueue.size());
}

bool LevelSession::NextDraw()
{
    while (!over) {
        const BoardClock::Frame frame = clock.Next();
        // The draw pass counts the board's draws; painting it is the presentation's business.
        if (frame.draw)
            ++game->drawTicks;
        if (frame.tick)
            Tick();
        // In a frame with both, the tick runs first, so a tap meets the board after it; a draw
        // whose tick ended the play is not reported.
        if (frame.draw && !over) {
            ++draws;
            tapAllowed = true;
            return true;
        }
    }
    return false;
}

bool LevelSession::Tap(int x, int y)
{
    if (!tapAllowed || over)
        return false;
    // The turn is spent whatever the tap hits, and the tap is kept with the number of the draw
    // before it.
    tapAllowed = false;
    taps.push_back({draws, x, y});
    SoundCueList played;
    BoardTap(*game).Tap(x, y, played);
    if (trace) {
        std::fprintf(trace, "%6d tap %d,%d", ticks, x, y);
        for (const wchar_t* cue : played)
            std::fprintf(trace, " %ls", cue);
        std::fprintf(trace, "\n");
    }
    return true;
}

void LevelSession::Tick()
{
    game->Update();
    ++ticks;
    if (trace)
        for (const wchar_t* cue : game->soundCues)
            std::fprintf(trace, "%6d %ls\n", ticks, cue);
    const int now = MarblesInPlay();
    // A completed disc takes four marbles out of play that are not lost: from 20 to 15 with one
    // completion cued, 20 - 15 - 4 books 1.
    marblesLost += inPlay - now - 4 * reading::CompletionsCued(game->soundCues);
    inPlay = now;
    EndOfLevelCheck();
}

void LevelSession::EndOfLevelCheck()
{
    const int message = game->messageId;
    if (message == MSG_LEVEL_UP || message == MSG_GAME_WON) {
        won = true;
        over = true;
        return;
    }
    if (message == MSG_NOT_ENOUGH_MARBLES || message == MSG_NOT_ENOUGH_COLOURS) {
        ++livesUsed;
        if (game->lives <= 0) {
            over = true;
            return;
        }
        // The level again, as the game moves on from the message, dealt from the clock as it then stands.
        game->scoreTableTicks = 0;
        game->messageStartTick = 0;
        game->messageId = 0;
        game->messageAlpha = 255;
        game->messageAlphaDirection = D_DOWN;
        // With seed 4242 and the clock at 60000 ms the deal starts from 64242, so a replay with
        // the same taps gets the same one.
        SetTickCountForTests(seed + static_cast<unsigned int>(clock.Milliseconds()));
        game->LoadCurrentLevel();
        // Without this recount the next Tick would book the difference between the two deals as
        // marbles lost.
        inPlay = MarblesInPlay();
        return;
    }
    // Ticks run on across lives, so this bounds the whole play, which then ends as not won.
    if (ticks >= TICK_LIMIT)
        over = true;
}

int LevelSession::MarblesInPlay() const { return reading::MarblesInPlay(*game); }

LevelFigures LevelSession::Figures() const
{
    LevelFigures figures = makeUp;
    figures.level = level;
    figures.seed = seed;
    figures.won = won;
    figures.ticks = ticks;
    figures.taps = static_cast<int>(taps.size());
    figures.livesUsed = livesUsed;
    figures.marblesLost = marblesLost;
    figures.marblesSpare = won ? inPlay : 0;
    figures.score = game->score;
    return figures;
}
