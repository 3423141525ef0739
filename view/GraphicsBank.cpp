/*
 * Loads the pictures from a resource archive in stages and paints them, layer by layer, onto a
 * surface the caller passes in. The constructor creates the objects that stages 1 to 3 fill, while
 * stages 4 to 8 create their own, so a picture pointer can still be null until its stage has run.
 * Each stage opens the archive, runs its loading steps and drops the archive again. The drawers
 * turn cell, marble and gem records into positions, opacities and frames, then set them on picture
 * objects shared by everything of that look, so a drawer has to set the state it needs before
 * drawing. The order of layers is left to the caller, and drawing changes no game record; only the
 * prompt pulse of the score table is kept from call to call.
 */
#include "view/GraphicsBank.h"

#include "archive/ResourceArchive.h"
#include "model/PyramidPlaces.h"
#include "platform/kit/KitSurface.h"
#include "os/KitStatus.h"
#include "store/FileNames.h"
#include "view/BankTables.h"
#include "view/ScoreText.h"
#include "view/SpriteSurfaces.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <string>
#include <utility>

namespace {

// DrawScoreTable covers this whole area and DrawWavyMessage centres its text in the width.
constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

using MarbleMember = std::unique_ptr<BallAnimation> GraphicsBank::*;
using SpriteMember = std::unique_ptr<Sprite> GraphicsBank::*;

// C_RED to C_JOKER, in the order of the marble table.
constexpr MarbleMember SIDE_MARBLES[] = {&GraphicsBank::redSide,    &GraphicsBank::greenSide, &GraphicsBank::blueSide,
                                         &GraphicsBank::yellowSide, &GraphicsBank::pinkSide,  &GraphicsBank::silverSide,
                                         &GraphicsBank::jokerSide};
// Must keep the same colour order as SIDE_MARBLES: Marble() indexes both tables with colour -
// C_RED, and LoadStage7 indexes both with the row of MARBLE_ROWS.
constexpr MarbleMember DOWN_MARBLES[] = {&GraphicsBank::redDown,    &GraphicsBank::greenDown, &GraphicsBank::blueDown,
                                         &GraphicsBank::yellowDown, &GraphicsBank::pinkDown,  &GraphicsBank::silverDown,
                                         &GraphicsBank::jokerDown};

// MSG_GAME_OVER to MSG_NOT_ENOUGH_MARBLES.
constexpr SpriteMember MESSAGES[] = {&GraphicsBank::msgGameOver,         &GraphicsBank::msgLevelUp,
                                     &GraphicsBank::msgLevelFailed,      &GraphicsBank::msgGameWon,
                                     &GraphicsBank::msgNotEnoughColours, &GraphicsBank::msgNotEnoughMarbles};

// The marble shadow lies this far right of and below the marble.
constexpr int SHADOW_OFFSET = 4;

// Slot marbles: drawn in the order 0, 2, 1, 3, each on a circle about the cell's centre at the
// disc's angle plus its slot's offset; pi is taken as 3.14.
constexpr int SLOT_DRAW_ORDER[] = {0, 2, 1, 3};
// Indexed by slot number, not by drawing order. With the disc at angle 0, the formula in DrawDisc
// puts slot 0 above the centre, 1 to the left, 2 below and 3 to the right.
constexpr int SLOT_ANGLE_OFFSET[] = {225, 135, 45, 315};
constexpr float RADIANS_PER_DEGREE = 0.0174444f;
// Used for both axes of the offset that DrawDisc turns, so a marble ends up 18.75 x sqrt(2), about
// 26.5 pixels, from the centre.
constexpr double SLOT_RADIUS = 18.75;
// Locates the top-left corner of a marble lying at the centre, not the centre itself, because
// DrawBall takes a corner.
constexpr int SLOT_CENTRE_OFFSET = 27;

// An extra is drawn about 25 pixels past each side of its 35-pixel hit box.
constexpr double EXTRA_MARGIN = 25.2;
constexpr double EXTRA_BOX = 35.0;

// The time bar: the remaining part of its 214 columns is shown from the right end.
constexpr int TIME_BAR_COLUMNS = 214;
constexpr int TIME_BAR_ROWS = 15;

// Half the size of the effects drawn about a centre: the 64-pixel bursts (explosion, paint blot,
// gem flash) and the 80-pixel swirls (gravitron, teleport).
constexpr int BURST_HALF = 32;
constexpr int SWIRL_HALF = 40;

constexpr int COMPLETION_STEPS = 20;  // the slot marbles fade out over a disc's completion
constexpr int GLOW_STEPS = 20;        // the gold disc fades in over the disc of the map's colour
constexpr int COOLDOWN_STEPS = 25;    // the painter's blot fades out over its cool-down
constexpr int LAST_BLOT_FRAME = 15;
// Frames 0 to 7 are drawn; DrawTimeoutExplosion ignores numbers outside that range.
constexpr int LAST_TIMEOUT_FRAME = 7;

// Game levels 0 to 64 have pyramid places; 66 is the free level choice.
constexpr int FREE_CHOICE = 66;

// n of steps as an opacity, truncated: n / steps x 255 in single precision.
int OpacityOf(int n, int steps)
{
    // Both numbers become float before the division, since an integer division would give 0 for
    // everything below steps. 10 of 20 gives 127.5, cut to 127. Nothing is clamped, so n has to
    // lie in 0 to steps for a result in 0 to 255.
    return static_cast<int>(static_cast<float>(n) / static_cast<float>(steps) * 255.0f);
}

// Sets position and opacity on every call because the sprite object is shared and still holds the
// values of its last use. The null test matters for sprites made by a stage, such as trapdoorBase,
// which does not exist before LoadStage8.
void DrawSprite(KitSurface* dest, Sprite* sprite, int x, int y, int opacity)
{
    if (!sprite)
        return;
    sprite->SetPosition(x, y);
    sprite->SetOpacity(opacity);
    sprite->Draw(dest);
}

// The counterpart of DrawSprite for animations. The frame number is passed on unchecked, so
// callers filter out idle or out-of-range frames first.
void DrawFrame(KitSurface* dest, SpriteAnimation* animation, int x, int y, int opacity, int frame)
{
    if (!animation)
        return;
    animation->SetPosition(x, y);
    animation->SetOpacity(opacity);
    animation->SetFrame(frame);
    animation->Draw(dest);
}

// A plain copy of a whole image stretched into a cell.
void CopyIntoCell(KitSurface* dest, KitSurface* image, int x, int y)
{
    const RECT cell{x, y, x + CELL_SIZE, y + CELL_SIZE};
    dest->Blit(&cell, image, nullptr, 0, nullptr);
}

// An effect's frame centred on the cell's extra; nothing while the effect is idle (frame -1).
void DrawOnExtra(KitSurface* dest, const CellRecord& cell, SpriteAnimation* animation, int half, int opacity, int frame)
{
    if (frame < 0)
        return;
    // The centre is relative to the cell, so the cell's corner is added and half the picture taken
    // off: a cell at x 160 with a centre at 40 puts a 64-pixel burst at 160 + 40 - 32 = 168.
    int cx = 0, cy = 0;
    ExtraCentre(cell.extraPlace, cx, cy);
    DrawFrame(dest, animation, cell.x + cx - half, cell.y + cy - half, opacity, frame);
}

// Keeps only the top-left corner of the hit box, relative to the cell; the right and bottom edges
// are dropped.
void ExtraCorner(int place, int& x, int& y)
{
    int right = 0, bottom = 0;
    ExtraHitBox(place, x, y, right, bottom);
}

} // namespace

GraphicsBank::GraphicsBank(KitContext* context) : context(context)
{
    // One entry for each row of DISC_ROWS, in the same order, because LoadStage1 matches them by
    // index. The colour stays 0 until that stage fills it in.
    for (size_t i = 0; i < std::size(DISC_ROWS); ++i)
        discSprites.push_back(DiscSpriteEntry{std::make_unique<DiscSprite>(context), 0});
    // Kind, colour and path are taken from the table now, so LoadStage1 only has to read each
    // image from its stored path.
    for (const ExtraRow& row : EXTRA_ROWS)
        extras.push_back(BankImage{row.kind, row.colour, std::make_unique<KitSurface>(context), row.path});

    discBase = std::make_unique<KitSurface>(context);
    ballStart = std::make_unique<KitSurface>(context);
    timeBar = std::make_unique<KitSurface>(context);
    timeBarFill = std::make_unique<KitSurface>(context);
    scoreTable = std::make_unique<KitSurface>(context);
    extraShadow = std::make_unique<Sprite>(context);
    pieceIcon = std::make_unique<Sprite>(context);
    for (SpriteMember sprite : {&GraphicsBank::selectLevel, &GraphicsBank::hintDirection, &GraphicsBank::hintDisc})
        this->*sprite = std::make_unique<Sprite>(context);
    // Goes through the same table that Message() uses, so a message added to MESSAGES is created
    // here too, but it still needs a file in LoadStage3.
    for (SpriteMember message : MESSAGES)
        this->*message = std::make_unique<Sprite>(context);
    piece = std::make_unique<RotoSprite>(context);
    marbleShadow = std::make_unique<RotoSprite>(context);
    emergingPiece = std::make_unique<SpriteAnimation>(context);
    timeoutExplosion = std::make_unique<SpriteAnimation>(context);
    egg = std::make_unique<SpriteAnimation>(context);
    fonts = std::make_unique<FontSet>(context);
}

// Defined here and not in the header, because the header only forward-declares KitSurface and
// ResourceArchive, and unique_ptr needs the complete type to delete its object.
GraphicsBank::~GraphicsBank() = default;

// ---- Loading ----

template <class Load> void GraphicsBank::RunStage(Load load)
{
    // The archive is held in a member as well as passed to the loading step, because LoadFrames
    // and LoadMarble read it from stageArchive.
    stageArchive = std::make_unique<ResourceArchive>();
    // An archive that does not open leaves every picture of the stage empty.
    stageArchive->Open(L"Resources/demo640x480.vfs");
    load(stageArchive.get());
    // From here on stageArchive is null again, so LoadFrames and LoadMarble can be used only from
    // inside a stage.
    stageArchive.reset();
}

// Adds the pictures numbered first to last, both included, in ascending order: a run from 1 to 12
// adds 12 frames. SetNameNumber gets a pointer into a local copy of the name, so the run's own
// text is left alone.
void GraphicsBank::LoadFrames(SpriteAnimation& animation, const FrameRun& run)
{
    std::wstring name = run.firstFile;
    for (int number = run.first; number <= run.last; ++number)
        animation.AddFrame(stageArchive.get(), SetNameNumber(&name[0], number), nullptr);
}

void GraphicsBank::LoadMarble(BallAnimation& marble, const FrameRun& run)
{
    // The mask comes from the first picture of the run and is loaded once, before the frames; that
    // same picture is then added as a frame too.
    std::wstring name = run.firstFile;
    marble.LoadMask(stageArchive.get(), SetNameNumber(&name[0], run.first));
    for (int number = run.first; number <= run.last; ++number)
        marble.AddFrame(stageArchive.get(), SetNameNumber(&name[0], number));
}

void GraphicsBank::LoadStage1()
{
    RunStage([this](ResourceArchive* archive) {
        // Relies on the constructor having made one entry per row. Until the colour is set here,
        // FindDisc cannot find a disc by its colour.
        for (size_t i = 0; i < discSprites.size(); ++i) {
            discSprites[i].sprite->Load(archive, DISC_ROWS[i].path);
            discSprites[i].colour = DISC_ROWS[i].colour;
        }
        for (BankImage& extra : extras)
            extra.image->LoadFromArchive(KIT_CREATE_SYSMEM, archive, extra.path.c_str());
        discBase->LoadFromArchive(KIT_CREATE_SYSMEM, archive, L"/elements/tarcsa_alap.png");
        ballStart->LoadFromArchive(KIT_CREATE_SYSMEM, archive, L"/elements/ballstart.png");
        timeBar->LoadFromArchive(KIT_CREATE_SYSMEM, archive, L"/elements/timebar.png");
        timeBarFill->LoadFromArchive(KIT_CREATE_SYSMEM, archive, L"/elements/timebar_test.png");
        marbleShadow->Load(archive, L"/balls/golyo_shadow_2.png");
    });
}

void GraphicsBank::LoadStage2()
{
    RunStage([this](ResourceArchive* archive) {
        // LoadFrames takes the archive from stageArchive, which is the same object the other loads
        // receive as a parameter. The objects filled here were made by the constructor.
        LoadFrames(*egg, EGG_FRAMES);
        LoadFrames(*timeoutExplosion, TIMEOUT_EXPLOSION_FRAMES);
        extraShadow->Load(archive, L"/elements/extra_arnyek.png");
        pieceIcon->Load(archive, L"/elements/quoralith.png");
        piece->Load(archive, L"/elements/quoralith_game.png");
        LoadFrames(*emergingPiece, EMERGING_PIECE_FRAMES);
    });
}

void GraphicsBank::LoadStage3()
{
    RunStage([this](ResourceArchive* archive) {
        scoreTable->LoadFromArchive(KIT_CREATE_SYSMEM, archive, L"/scoretable/scoretable.png");
        // Pairs each sprite with its file so that one loop can load them. The order has no meaning
        // here, because Message() looks its sprites up through MESSAGES.
        const std::pair<SpriteMember, const WCHAR*> sprites[] = {
            {&GraphicsBank::selectLevel, L"/message/SelectLevelToPlay.png"},
            {&GraphicsBank::msgGameOver, L"/message/game_over.png"},
            {&GraphicsBank::msgLevelUp, L"/message/levelUp.png"},
            {&GraphicsBank::msgLevelFailed, L"/message/level_failed.png"},
            {&GraphicsBank::msgGameWon, L"/message/WInTheGame.png"},
            {&GraphicsBank::msgNotEnoughColours, L"/message/notEnoughColors.png"},
            {&GraphicsBank::msgNotEnoughMarbles, L"/message/notEnoughMarbles.png"},
            {&GraphicsBank::hintDirection, L"/elements/clickme_direction.png"},
            {&GraphicsBank::hintDisc, L"/elements/clickme_disc.png"},
        };
        for (const auto& [sprite, path] : sprites)
            (this->*sprite)->Load(archive, path);
    });
}

void GraphicsBank::LoadStage4()
{
    RunStage([this](ResourceArchive* archive) {
        // Without this a second run would append its stones behind the old ones, and
        // FindStoneImage would go on returning the old ones.
        stones.clear();
        for (const ColourWord& colour : STONE_COLOURS) {
            // Needs the track piece codes from ST_RIGHT_LEFT to ST_UP_DOWN_LEFT to be consecutive.
            // File numbers start at 1, so the third code of a colour loads the file ending in
            // 3.png.
            for (int piece = ST_RIGHT_LEFT; piece <= ST_UP_DOWN_LEFT; ++piece) {
                std::wstring path = std::wstring(L"/elements/stone/ko_") + colour.word +
                                    std::to_wstring(piece - ST_RIGHT_LEFT + 1) + L".png";
                stones.push_back(BankImage{piece, colour.colour, std::make_unique<KitSurface>(context), std::move(path)});
                // The local path has been moved into the entry, so the name is read back from
                // there.
                stones.back().image->LoadFromArchive(KIT_CREATE_SYSMEM, archive, stones.back().path.c_str());
            }
        }
    });
}

void GraphicsBank::LoadStage5()
{
    RunStage([this](ResourceArchive* archive) {
        // DrawObstacleBlock paints each entry whose code matches, so entries left from an earlier
        // run would be painted as well.
        obstacleBlocks.clear();
        // Each block is numbered within the blocks of its size, in code order.
        std::map<std::pair<int, int>, int> numbered;
        for (int code = FIRST_BLOCK_CODE; code <= LAST_BLOCK_CODE; ++code) {
            if (!IsObstacleBlock(code))
                continue;
            const int width = BlockWidth(code), height = BlockHeight(code);
            // A size not met before starts at 0 in the map, so its first block gets 01. Two 2x1
            // blocks with a 3x3 between them load PH_2x1_01, PH_3x3_01 and PH_2x1_02. A code
            // inserted in the middle therefore shifts the file numbers of later blocks of its
            // size.
            const int number = ++numbered[{width, height}];
            // With one-digit sizes and a two-digit number the path takes 26 characters plus the
            // terminating null.
            WCHAR path[40];
            std::swprintf(path, std::size(path), L"/elements/ph/PH_%dx%d_%02d.png", width, height, number);
            obstacleBlocks.push_back(ObstacleBlockImage{code, std::make_unique<Picture>(context), path});
            obstacleBlocks.back().picture->Load(archive, path);
        }
    });
}

void GraphicsBank::LoadStage6()
{
    RunStage([this](ResourceArchive*) {
        gemEffect = std::make_unique<SpriteAnimation>(context);
        LoadFrames(*gemEffect, GEM_EFFECT_FRAMES);
        // The index is the gem kind minus G_TYPE1, as DrawGems computes it, so the rows of
        // GEM_FRAMES have to follow the order of the kinds.
        for (size_t kind = 0; kind < gems.size(); ++kind) {
            gems[kind] = std::make_unique<SpriteAnimation>(context);
            LoadFrames(*gems[kind], GEM_FRAMES[kind]);
        }
    });
}

void GraphicsBank::LoadStage7()
{
    RunStage([this](ResourceArchive*) {
        for (size_t i = 0; i < std::size(MARBLE_ROWS); ++i) {
            // References to the members themselves, so the assignments below fill the bank
            // directly. MARBLE_ROWS must not have more rows than the two member tables have
            // entries.
            std::unique_ptr<BallAnimation>& side = this->*SIDE_MARBLES[i];
            std::unique_ptr<BallAnimation>& down = this->*DOWN_MARBLES[i];
            side = std::make_unique<BallAnimation>(context);
            down = std::make_unique<BallAnimation>(context);
            LoadMarble(*down, MARBLE_ROWS[i].down);
            LoadMarble(*side, MARBLE_ROWS[i].side);
        }
    });
}

void GraphicsBank::LoadStage8()
{
    RunStage([this](ResourceArchive* archive) {
        // Holds pointers to the owning members, because the animations are only created in the
        // loop: one star reaches the unique_ptr, two reach the animation.
        const std::pair<std::unique_ptr<SpriteAnimation>*, const FrameRun*> animations[] = {
            {&explosion, &EXPLOSION_FRAMES}, {&gravitron, &GRAVITRON_FRAMES}, {&teleport, &TELEPORT_FRAMES}};
        for (const auto& [animation, run] : animations) {
            *animation = std::make_unique<SpriteAnimation>(context);
            LoadFrames(**animation, *run);
        }
        // The index is the colour minus C_RED, the same one DrawPaintBlot uses, so
        // PAINT_BLOT_FRAMES has to run in colour order.
        for (size_t colour = 0; colour < paintBlots.size(); ++colour) {
            paintBlots[colour] = std::make_unique<SpriteAnimation>(context);
            LoadFrames(*paintBlots[colour], PAINT_BLOT_FRAMES[colour]);
        }
        trapdoorHorizontal = std::make_unique<SpriteAnimation>(context);
        LoadFrames(*trapdoorHorizontal, TRAPDOOR_HORIZONTAL_FRAMES);
        trapdoorVertical = std::make_unique<SpriteAnimation>(context);
        LoadFrames(*trapdoorVertical, TRAPDOOR_VERTICAL_FRAMES);
        trapdoorBase = std::make_unique<Sprite>(context);
        trapdoorBase->Load(archive, L"/trapdoor/csapoA_alap.png");
    });
}

// ---- Lookups ----

KitSurface* GraphicsBank::FindExtraImage(int kind, int colour)
{
    // The first fitting row wins. A row of colour 0 fits any colour, so it would hide a coloured
    // row of the same kind placed after it.
    for (BankImage& extra : extras)
        if (extra.kind == kind && (extra.colour == colour || extra.colour == 0))
            return extra.image.get();
    return nullptr;
}

KitSurface* GraphicsBank::FindStoneImage(int piece, int colour)
{
    // Needs an exact colour; unlike extras, stones have no colour 0 row that stands in for the
    // rest. The list is empty before LoadStage4, which gives null as well.
    for (BankImage& stone : stones)
        if (stone.kind == piece && stone.colour == colour)
            return stone.image.get();
    return nullptr;
}

DiscSprite* GraphicsBank::FindDisc(int colour)
{
    // A colour without a disc gives null, and DrawDisc then leaves out the coloured layer.
    for (DiscSpriteEntry& entry : discSprites)
        if (entry.colour == colour)
            return entry.sprite.get();
    return nullptr;
}

BallAnimation* GraphicsBank::Marble(int colour, int spriteSet)
{
    if (!IsMarbleColour(colour))
        return nullptr;
    // The colour test has to come first: a colour below C_RED would turn into a huge unsigned
    // index here.
    const size_t index = static_cast<size_t>(colour - C_RED);
    if (spriteSet == SPRITES_SIDE)
        return (this->*SIDE_MARBLES[index]).get();
    if (spriteSet == SPRITES_DOWN)
        return (this->*DOWN_MARBLES[index]).get();
    return nullptr;
}

Sprite* GraphicsBank::Message(int messageId)
{
    if (messageId < MSG_GAME_OVER || messageId > MSG_NOT_ENOUGH_MARBLES)
        return nullptr;
    // The range test above keeps the index inside MESSAGES, which has to list the messages in the
    // order of their ids.
    return (this->*MESSAGES[messageId - MSG_GAME_OVER]).get();
}

void GraphicsBank::Note(const char* drawer, int x, int y)
{
    // Entries are only appended, so the list grows for as long as it is set. DrawBall makes no
    // entry of its own: ten moving marbles leave a single one, from DrawMovingBalls.
    if (drawLog)
        drawLog->push_back(DrawnLayer{drawer, x, y});
}

// ---- Marbles ----

void GraphicsBank::DrawBall(KitSurface* dest, int colour, int spriteSet, int frame, int x, int y, int opacity,
                            int zoom, int angle, bool shadow)
{
    // The shadow goes first so that the marble covers it. It follows the marble's zoom and opacity
    // but gets no angle.
    if (shadow && shadows) {
        marbleShadow->SetPosition(x + SHADOW_OFFSET, y + SHADOW_OFFSET);
        marbleShadow->SetZoom(zoom);
        marbleShadow->SetOpacity(opacity);
        marbleShadow->Draw(dest);
    }
    BallAnimation* marble = Marble(colour, spriteSet);
    if (!marble)
        return;
    // One animation serves all marbles of a colour and sprite set, so each value is set again for
    // every marble; one left out would carry over from the marble drawn before.
    marble->SetPosition(x, y);
    marble->SetZoom(zoom);
    marble->SetAngle(angle);
    marble->SetOpacity(opacity);
    marble->SetFrame(frame);
    marble->Draw(dest);
}

void GraphicsBank::DrawMovingBalls(KitSurface* dest, const BallList& balls)
{
    Note("DrawMovingBalls");
    // Positions are cut to whole pixels here, whereas DrawFallingBalls rounds them. The 255 and
    // 100 are full opacity and full size.
    for (const BallRecord& ball : balls)
        DrawBall(dest, ball.colour, ball.spriteSet, ball.rollFrame, static_cast<int>(ball.x), static_cast<int>(ball.y),
                 255, 100, ball.spriteAngle, true);
}

void GraphicsBank::DrawQueuedBalls(KitSurface* dest, const LaunchQueue& queue)
{
    Note("DrawQueuedBalls");
    for (const QueuedBall& ball : queue) {
        // A marble is 27 pixels wide, so one at -37 ends at -10 and cannot be seen. The loop goes
        // on instead of stopping, so the queue need not be sorted by x.
        if (ball.x < -36)
            continue;
        DrawBall(dest, ball.colour, SPRITES_SIDE, ball.rollFrame, ball.x, ball.y, 255, 100, 0, true);
    }
}

void GraphicsBank::DrawFallingBalls(KitSurface* dest, const FallingBallList& falling)
{
    Note("DrawFallingBalls");
    for (const FallingBall& ball : falling) {
        // Its life is its zoom: at 0 the marble has gone.
        if (ball.life <= 0)
            continue;
        // Opacity and zoom shrink together: a life of 50 gives 127 and a zoom of 50. No shadow is
        // drawn.
        DrawBall(dest, ball.colour, ball.spriteSet, ball.rollFrame, RoundToInt(ball.x), RoundToInt(ball.y),
                 static_cast<int>(2.55f * static_cast<float>(ball.life)), ball.life, ball.spriteAngle, false);
    }
}

void GraphicsBank::DrawGems(KitSurface* dest, const GemList& list, const CellRecord& cell)
{
    Note("DrawGems", cell.x, cell.y);
    int cx = 0, cy = 0;
    GemCentre(cell.gemPlace, cx, cy);
    for (const GemRecord& gem : list) {
        // Walks the whole list for each cell; a gem belongs to the cell only if its position
        // equals the cell's corner exactly.
        if (gem.x != cell.x || gem.y != cell.y || !IsGem(gem.kind))
            continue;
        // Fades in over its first 255 ticks and out over its last 255.
        int opacity = 255;
        // With a lifetime of 1000, ages 100, 500 and 900 give 100, 255 and 100. The fade-in is
        // tested first, so it takes precedence when the lifetime is too short for both fades.
        if (gem.age <= 254)
            opacity = gem.age;
        else if (gem.lifetime - gem.age <= 254)
            opacity = gem.lifetime - gem.age;
        DrawFrame(dest, gems[static_cast<size_t>(gem.kind - G_TYPE1)].get(), gem.x + cx - 13, gem.y + cy - 13, opacity,
                  gem.sparkleFrame);
    }
}

// ---- Cells ----

void GraphicsBank::DrawObstacleBlock(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawObstacleBlock", cell.x, cell.y);
    if (!IsObstacleBlock(cell.ground))
        return;
    // The loop does not stop at a match, but LoadStage5 adds one entry per code, so one picture is
    // drawn. It gets only a position and is not stretched into the cell as stones are.
    for (ObstacleBlockImage& block : obstacleBlocks) {
        if (block.code != cell.ground)
            continue;
        block.picture->SetPosition(cell.x, cell.y);
        block.picture->Draw(dest);
    }
}

void GraphicsBank::DrawStone(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawStone", cell.x, cell.y);
    if (!IsTrackPiece(cell.ground))
        return;
    if (KitSurface* stone = FindStoneImage(cell.ground, cell.stoneColour))
        CopyIntoCell(dest, stone, cell.x, cell.y);
}

void GraphicsBank::DrawDisc(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawDisc", cell.x, cell.y);
    if (!IsDisc(cell.ground))
        return;
    // The base lies at the bottom, then the coloured disc, then the marbles, so this order of
    // calls has to stay.
    CopyIntoCell(dest, discBase.get(), cell.x, cell.y);

    // Holds for ticks 0 to 19 only. Tick 10 lays gold at 127 over the solid disc of the map's
    // colour; from tick 20, or with a negative count, the gold disc is drawn alone and solid.
    const bool goldFading = cell.discColour == C_GOLD && cell.glowTicks >= 0 && cell.glowTicks < GLOW_STEPS;
    // Discs of one colour share a sprite, so the angle is set for each cell. Both layers of a fade
    // get the same angle and stay aligned.
    const auto drawDisc = [&](int colour, int opacity) {
        if (DiscSprite* disc = FindDisc(colour)) {
            disc->SetAngle(cell.discAngle);
            disc->SetPosition(cell.x, cell.y);
            disc->SetOpacity(opacity);
            disc->Draw(dest);
        }
    };
    if (goldFading) {
        drawDisc(cell.mapDiscColour, 255);
        drawDisc(C_GOLD, OpacityOf(cell.glowTicks, GLOW_STEPS));
    } else {
        drawDisc(cell.discColour, 255);
    }

    // Marbles are solid only at a countdown of 20; 10 gives 127 and 0 makes them invisible. A disc
    // that is not completing therefore has to hold 20.
    const int opacity = OpacityOf(cell.completionCountdown, COMPLETION_STEPS);
    for (int slot : SLOT_DRAW_ORDER) {
        // The empty slot has to be skipped here, because DrawBall would still paint a shadow for a
        // colour it does not know.
        if (cell.slotColour[slot] == 0)
            continue;
        const float degrees = static_cast<float>(cell.discAngle + SLOT_ANGLE_OFFSET[slot]);
        const double radians = static_cast<double>(degrees * RADIANS_PER_DEGREE);
        // Turns the vector (18.75, 18.75) by the angle. For slot 0 on a disc at angle 0 that is
        // 225 degrees: dx comes out near 0 and dy near -26.5, straight above the centre.
        const double dx = SLOT_RADIUS * std::cos(radians) - SLOT_RADIUS * std::sin(radians);
        const double dy = SLOT_RADIUS * std::sin(radians) + SLOT_RADIUS * std::cos(radians);
        // The sum is cut, not rounded. In the example of slot 0, pi as 3.14 makes dx about -0.05,
        // so without shake the marble lands at cell.x + 26, not 27; a more exact pi could move
        // marbles by a pixel.
        const int left = static_cast<int>(cell.x + dx + (cell.slotShakeX[slot] + SLOT_CENTRE_OFFSET));
        const int top = static_cast<int>(cell.y + dy + (cell.slotShakeY[slot] + SLOT_CENTRE_OFFSET));
        DrawBall(dest, cell.slotColour[slot], cell.slotSpriteSet[slot], cell.slotFrame[slot], left, top, opacity, 100,
                 cell.slotAngle[slot], true);
    }
}

void GraphicsBank::DrawExplosion(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawExplosion", cell.x, cell.y);
    if (cell.extraKind == E_BOMB)
        DrawOnExtra(dest, cell, explosion.get(), BURST_HALF, 255, cell.bombFrame);
}

void GraphicsBank::DrawGravitron(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawGravitron", cell.x, cell.y);
    // Works like the bomb's explosion, but with the larger swirl and the cell's own gravitron
    // frame. A frame of -1 draws nothing.
    if (cell.extraKind == E_GRAVITRON)
        DrawOnExtra(dest, cell, gravitron.get(), SWIRL_HALF, 255, cell.gravitronFrame);
}

void GraphicsBank::DrawTeleport(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawTeleport", cell.x, cell.y);
    if (cell.extraKind == E_TELEPORT)
        DrawOnExtra(dest, cell, teleport.get(), SWIRL_HALF, 255, cell.teleportFrame);
}

void GraphicsBank::DrawPaintBlot(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawPaintBlot", cell.x, cell.y);
    // The colour is tested before anything else because it becomes an index into the six blots,
    // which end at silver; the joker has none.
    if (cell.extraColour < C_RED || cell.extraColour > C_SILVER)
        return;
    SpriteAnimation* blot = paintBlots[static_cast<size_t>(cell.extraColour - C_RED)].get();
    // The kind is tested only for the running blot. The fading one below depends on the cool-down
    // alone, so it goes on even if the extra's kind has changed, as long as colour and place are
    // kept. A cool-down of 25 is solid, 12 gives 122.
    if (cell.extraKind == E_PAINT)
        DrawOnExtra(dest, cell, blot, BURST_HALF, 255, cell.painterFrame);
    // The last frame stays on the cell and fades out while the painter cools down.
    if (cell.painterCooldown >= 1)
        DrawOnExtra(dest, cell, blot, BURST_HALF, OpacityOf(cell.painterCooldown, COOLDOWN_STEPS), LAST_BLOT_FRAME);
}

void GraphicsBank::DrawGemEffect(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawGemEffect", cell.x, cell.y);
    // Repeats the idle test of DrawOnExtra, which cannot be used here because the flash is centred
    // on the gem's place, not the extra's.
    if (cell.gemHitFrame < 0)
        return;
    int cx = 0, cy = 0;
    GemCentre(cell.gemPlace, cx, cy);
    DrawFrame(dest, gemEffect.get(), cell.x + cx - BURST_HALF, cell.y + cy - BURST_HALF, 255, cell.gemHitFrame);
}

void GraphicsBank::DrawExtra(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawExtra", cell.x, cell.y);
    if (cell.extraKind == 0)
        return;
    KitSurface* image = FindExtraImage(cell.extraKind, cell.extraColour);
    if (!image)
        return;
    int hx = 0, hy = 0;
    ExtraCorner(cell.extraPlace, hx, hy);
    const double left = cell.x + hx;
    const double top = cell.y + hy;
    // For a hit box starting at 100 the edges are 74.8 and 160.2, cut to 74 and 160. The image is
    // stretched into this rectangle.
    const RECT rect{static_cast<int>(left - EXTRA_MARGIN), static_cast<int>(top - EXTRA_MARGIN),
                    static_cast<int>(left + EXTRA_BOX + EXTRA_MARGIN), static_cast<int>(top + EXTRA_BOX + EXTRA_MARGIN)};
    // Only the direction arrow turns; an arrowAngle of 90 is passed as 9000. Other kinds go
    // through the same rotating copy with a turn of 0.
    const int turn = cell.extraKind == E_DIRECTION ? cell.arrowAngle * 100 : 0;
    const KitBlitFx fx{{0, 0, turn, 0}};
    dest->Blit(&rect, image, nullptr, KIT_FX_ROTATE, &fx);
}

void GraphicsBank::DrawExtraShadow(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawExtraShadow", cell.x, cell.y);
    if (cell.extraKind == 0)
        return;
    int hx = 0, hy = 0;
    ExtraCorner(cell.extraPlace, hx, hy);
    // Starts from the same hit box corner as DrawExtra, so the two stay together wherever the
    // extra is placed in the cell.
    DrawSprite(dest, extraShadow.get(), cell.x + hx - 6, cell.y + hy - 6, 255);
}

void GraphicsBank::DrawTrapdoor(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawTrapdoor", cell.x, cell.y);
    // Another kind, 0 included, gives null and draws nothing, as does a flap whose stage has not
    // run.
    SpriteAnimation* flap = cell.trapdoorKind == TD_VERTICAL     ? trapdoorVertical.get()
                            : cell.trapdoorKind == TD_HORIZONTAL ? trapdoorHorizontal.get()
                                                                 : nullptr;
    if (!flap)
        return;
    int cx = 0, cy = 0;
    TrapdoorCentre(cell.trapdoorPlace, cx, cy);
    DrawFrame(dest, flap, cell.x + cx - 13, cell.y + cy - 13, 255, cell.trapdoorOpening);
}

void GraphicsBank::DrawTrapdoorBase(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawTrapdoorBase", cell.x, cell.y);
    // Any kind other than 0 gets the same base. Its centre and offset match those in DrawTrapdoor,
    // so a change to one has to be made in both.
    if (cell.trapdoorKind == 0)
        return;
    int cx = 0, cy = 0;
    TrapdoorCentre(cell.trapdoorPlace, cx, cy);
    DrawSprite(dest, trapdoorBase.get(), cell.x + cx - 13, cell.y + cy - 13, 255);
}

void GraphicsBank::DrawEmerging(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawEmerging", cell.x, cell.y);
    if (!IsDisc(cell.ground))
        return;
    // Frames 1 to 12 show the rising piece over the egg's frame 0. Outside them an eggFrame of -1
    // shows that egg frame alone, and any other value draws nothing here.
    if (cell.emergeFrame > 0 && cell.emergeFrame <= 12) {
        DrawFrame(dest, egg.get(), cell.x + 25, cell.y + 25, 255, 0);
        DrawFrame(dest, emergingPiece.get(), cell.x, cell.y, 255, cell.emergeFrame);
    } else if (cell.eggFrame == -1) {
        DrawFrame(dest, egg.get(), cell.x + 25, cell.y + 25, 255, 0);
    }
}

void GraphicsBank::DrawEgg(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawEgg", cell.x, cell.y);
    // Takes over from DrawEmerging once emergeFrame has reached 12, and draws egg frames 0 to 16.
    // An eggFrame of -1 is left to DrawEmerging.
    if (!IsDisc(cell.ground) || cell.emergeFrame < 12 || cell.eggFrame < 0 || cell.eggFrame > 16)
        return;
    DrawFrame(dest, egg.get(), cell.x + 25, cell.y + 25, 255, cell.eggFrame);
}

void GraphicsBank::DrawPiece(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawPiece", cell.x, cell.y);
    // Narrower than the IsDisc test of the egg drawers: only D_ON and D_OK show the piece, and
    // only once it has emerged and has some opacity.
    if ((cell.ground != D_ON && cell.ground != D_OK) || cell.emergeFrame < 12 || cell.pieceAlpha < 1)
        return;
    piece->SetPosition(cell.x + 25, cell.y + 23);
    piece->SetZoom(100);
    // The piece turns with the disc, measured from completedAngle: a disc at 120 with 90 stored
    // there gives 30, and equal angles leave the piece upright.
    piece->SetAngle(cell.discAngle - cell.completedAngle);
    piece->SetOpacity(cell.pieceAlpha);
    piece->Draw(dest);
}

// ---- Over the board ----

void GraphicsBank::DrawTimeBar(KitSurface* dest, float railTimer)
{
    Note("DrawTimeBar");
    const RECT frame = PlacedRect(0, 0, *timeBar);
    dest->Blit(&frame, timeBar.get(), nullptr, 0, nullptr);
    // The second strip starts where the first ends, so its position follows the height of the time
    // bar picture.
    const RECT strip = PlacedRect(0, SurfaceHeight(*timeBar), *ballStart);
    dest->Blit(&strip, ballStart.get(), nullptr, 0, nullptr);
    // The timer passes the bar's end while rail marbles keep exploding: then no bar is left.
    const int used = railTimer >= TIME_BAR_COLUMNS ? TIME_BAR_COLUMNS : static_cast<int>(railTimer);
    // Columns are taken off the left of the source while the bar's left edge stays at 10 and its
    // right edge moves in. A timer of 100 leaves source columns 100 to 213, drawn up to x 125.
    const RECT source{used, 0, TIME_BAR_COLUMNS, TIME_BAR_ROWS};
    const RECT bar{10, 5, 225 - used, 20};
    dest->Blit(&bar, timeBarFill.get(), &source, 0, nullptr);
}

void GraphicsBank::DrawScore(KitSurface* dest, int score)
{
    Note("DrawScore");
    WCHAR text[SCORE_TEXT_CAPACITY];
    FormatScore(score, text);
    // The score, the queue count and the lives share the same y and size, which keeps them on one
    // line.
    fonts->DrawText(dest, 250, -4, C_YELLOW, 21, text);
}

void GraphicsBank::DrawQueueCount(KitSurface* dest, int count)
{
    Note("DrawQueueCount");
    fonts->DrawNumber(dest, 390, -4, C_GREEN, 21, count);
}

void GraphicsBank::DrawLives(KitSurface* dest, int lives)
{
    Note("DrawLives");
    fonts->DrawNumber(dest, 455, -4, C_WHITE, 21, lives);
}

void GraphicsBank::DrawTimeoutExplosion(KitSurface* dest, int x, int frame)
{
    Note("DrawTimeoutExplosion");
    if (frame < 0 || frame > LAST_TIMEOUT_FRAME)
        return;
    // The given x is moved left by 19 while y is fixed: an x of 100 puts the picture's left edge
    // at 81.
    DrawFrame(dest, timeoutExplosion.get(), x - 19, 40, 255, frame);
}

void GraphicsBank::DrawWavyMessage(KitSurface* dest, int messageId, int phase, float period, int opacity)
{
    Note("DrawWavyMessage");
    Sprite* message = Message(messageId);
    if (!message)
        return;
    const int width = message->Width();
    const int height = message->Height();
    const int left = (SCREEN_WIDTH - width) / 2;
    const KitBlitFx fx = OpacityFx(opacity);
    const auto columnTop = [&](int i) {
        // The top swings between 90 and 110. One full wave spans about 6.28 x period columns, so a
        // period of 10 gives about 63; the period must not be 0. Raising the phase by 1 gives each
        // column its right neighbour's height, which moves the wave left.
        const float q = static_cast<float>(static_cast<unsigned>(phase + i)) / period;
        return static_cast<int>(100.0 + 10.0 * std::sin(static_cast<double>(q)));
    };
    // Each column rides the wave at its own height; neighbouring columns at the same height are
    // blended in one go, which gives the same pixels.
    for (int first = 0; first < width;) {
        const int top = columnTop(first);
        // The end is exclusive and always at least one past first, so the outer loop moves on even
        // when the next column has another height.
        int end = first + 1;
        while (end < width && columnTop(end) == top)
            ++end;
        // Image and alpha are cut with the same source rectangle, so the transparency stays in
        // step with the picture.
        const RECT columns{left + first, top, left + end, top + height};
        const RECT source{first, 0, end, height};
        dest->BlitAlpha(&columns, message->Image(), &source, message->Alpha(), &source, KIT_FX_OPACITY, &fx);
        first = end;
    }
}

void GraphicsBank::DrawDirectionHint(KitSurface* dest, int x, int y, int opacity)
{
    Note("DrawDirectionHint");
    DrawSprite(dest, hintDirection.get(), x, y, opacity);
}

void GraphicsBank::DrawDiscHint(KitSurface* dest, int x, int y, int opacity)
{
    Note("DrawDiscHint");
    DrawSprite(dest, hintDisc.get(), x, y, opacity);
}

// ---- Score table ----

void GraphicsBank::DrawScoreTable(KitSurface* dest, int counter, int level, int gemCount, int score)
{
    Note("DrawScoreTable");
    const RECT screen{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    // The table picture is blended in with rising opacity, so the screen is filled first;
    // otherwise the earlier contents would show through.
    dest->FillRect(&screen, 0, 0, nullptr);
    // The counter rises for as long as the table is shown: its products are formed wide enough
    // never to overflow.
    const long long a = counter;
    // Gains 5 per count and is solid from a counter of 51. The icons gain 10 per count and reach
    // 255 at 26.
    const KitBlitFx fade{{0, static_cast<int>(std::min(5 * a, 255LL)), 0, 0}};
    dest->Blit(&screen, scoreTable.get(), nullptr, KIT_FX_ALPHA, &fade);

    const int iconOpacity = static_cast<int>(std::min(10 * a, 255LL));
    // Level 5 gives four steady icons, places 0 to 3, and place 4 blinks below. The cap keeps
    // level 66 inside the table, and level 0 gives -1, so the loop does not run.
    const int steadyIcons = std::min(level - 1, PYRAMID_PLACE_COUNT);
    for (int place = 0; place < steadyIcons; ++place)
        DrawSprite(dest, pieceIcon.get(), PYRAMID_PLACES[place].x, PYRAMID_PLACES[place].y, iconOpacity);
    if (level >= 1 && level <= PYRAMID_PLACE_COUNT) {
        // A wave from 0 up to 255 and back: a counter of 10 gives 200, 13 gives 260 and is folded
        // to 250, 25 gives 500 and is folded to 10. This icon does not use the fade of the steady
        // ones.
        long long blink = 20 * a % 510;
        if (blink > 255)
            blink = 510 - blink;
        const PyramidPlace& place = PYRAMID_PLACES[level - 1];
        DrawSprite(dest, pieceIcon.get(), place.x, place.y, static_cast<int>(blink));
    }

    // Leaves the function for ordinary levels, so the pulse below moves on only while the free
    // choice is shown.
    if (level < FREE_CHOICE) {
        fonts->DrawText(dest, 20, 90, C_BROWN, 18, L"GEMS COLLECTED:");
        fonts->DrawNumber(dest, 180, 90, C_BROWN, 18, gemCount);
        fonts->DrawText(dest, 20, 120, C_BROWN, 18, L"SCORE:");
        // The font has no minus sign: a negative score is shown as 0, as on the board.
        fonts->DrawNumber(dest, 100, 120, C_BROWN, 18, std::max(score, 0));
        fonts->DrawText(dest, 20, 150, C_BROWN, 18, L"LEVEL:");
        fonts->DrawNumber(dest, 100, 150, C_BROWN, 18, level);
        return;
    }
    // Each call moves the pulse one step, so its speed depends on how often the table is drawn. At
    // 240 the step gives 260, which is set to 255 and turned round; the falling step then runs in
    // the same call, so 235 is drawn.
    if (selectPulseDirection == D_UP && selectPulseOpacity < 255)
        selectPulseOpacity += 20;
    if (selectPulseDirection == D_UP && selectPulseOpacity > 254) {
        selectPulseOpacity = 255;
        selectPulseDirection = D_DOWN;
    }
    if (selectPulseDirection == D_DOWN && selectPulseOpacity > 0)
        selectPulseOpacity -= 20;
    // Falling from 255 in steps of 20 passes 15 and then -5, which turns the pulse round. A step
    // that divides 255, such as 15, would land on exactly 0, where neither test holds, and the
    // prompt would stay invisible.
    if (selectPulseDirection == D_DOWN && selectPulseOpacity < 0) {
        selectPulseOpacity = 0;
        selectPulseDirection = D_UP;
    }
    DrawSprite(dest, selectLevel.get(), 340, 9, selectPulseOpacity);
}
