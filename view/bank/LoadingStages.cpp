// GraphicsBank: the eight loading stages, each reading its share of the pictures from one archive.

#include "view/GraphicsBank.h"

#include "archive/ArchivePaths.h"
#include "archive/ResourceArchive.h"
#include "os/KitStatus.h"
#include "platform/kit/KitSurface.h"
#include "store/FileNames.h"
#include "view/BankTables.h"
#include "view/bank/BankDrawing.h"

#include <cwchar>
#include <iterator>
#include <map>
#include <string>
#include <utility>

using namespace bank;

// Fills the bank's pictures in eight separate steps. Each LoadStage method hands RunStage a
// lambda; RunStage opens a new archive in stageArchive, runs the lambda and then drops the
// archive. Single pictures are read through the pointer passed to the lambda, while LoadFrames and
// LoadMarble read through the stageArchive member, so both may be called only while a stage is
// running. Stages 1 to 3 load into objects that must already exist; stages 4 to 8 create the
// objects they fill.
template <class Load>
void GraphicsBank::RunStage(Load load)
{
    stageArchive = std::make_unique<ResourceArchive>();
    // An archive that does not open leaves every picture of the stage empty.
    stageArchive->Open(IMAGE_ARCHIVE);
    load(stageArchive.get());
    // Ends the life of the archive the load was given, so a stage must not keep that pointer
    // beyond its lambda.
    stageArchive.reset();
}

// Appends the pictures numbered run.first to run.last, both included; a run whose last lies below
// its first adds nothing.
void GraphicsBank::LoadFrames(SpriteAnimation& animation, const FrameRun& run)
{
    // SetNameNumber writes the number into the characters it is given, so it works on a copy and
    // the name in the run stays as it was. The one copy serves the whole run.
    std::wstring name = run.firstFile;
    for (int number = run.first; number <= run.last; ++number)
        animation.AddFrame(stageArchive.get(), SetNameNumber(&name[0], number), nullptr);
}

// Takes the mask from the run's first picture and then reads that picture again as the first
// frame, so the mask needs no file of its own.
void GraphicsBank::LoadMarble(BallAnimation& marble, const FrameRun& run)
{
    std::wstring name = run.firstFile;
    marble.LoadMask(stageArchive.get(), SetNameNumber(&name[0], run.first));
    for (int number = run.first; number <= run.last; ++number)
        marble.AddFrame(stageArchive.get(), SetNameNumber(&name[0], number));
}

void GraphicsBank::LoadStage1()
{
    RunStage([this](ResourceArchive* archive) {
        // Row i of DISC_ROWS describes entry i of discSprites: the table needs at least as many
        // rows as there are entries, in the same order.
        for (size_t i = 0; i < discSprites.size(); ++i) {
            discSprites[i].sprite->Load(archive, DISC_ROWS[i].path);
            discSprites[i].colour = DISC_ROWS[i].colour;
        }
        // The extras bring their own paths, so the list must be filled before this stage runs; an
        // empty list loads nothing.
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
        // The table holds pointers to members, so one loop can load them all; each sprite must
        // exist by then, since the loop calls straight through its pointer.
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
        // The list is built from nothing, so running the stage again does not double the stones.
        stones.clear();
        for (const ColourWord& colour : STONE_COLOURS) {
            // Walks the piece codes as plain integers, so every value from ST_RIGHT_LEFT to
            // ST_UP_DOWN_LEFT must be a stone shape with a picture in each colour.
            for (int piece = ST_RIGHT_LEFT; piece <= ST_UP_DOWN_LEFT; ++piece) {
                // File numbers start at 1 whatever the codes are: ST_RIGHT_LEFT gives 1 after the
                // colour word, the next code gives 2.
                std::wstring path = std::wstring(L"/elements/stone/ko_") + colour.word +
                                    std::to_wstring(piece - ST_RIGHT_LEFT + 1) + L".png";
                stones.push_back(
                    BankImage{piece, colour.colour, std::make_unique<KitSurface>(context), std::move(path)});
                // The path was moved into the new entry, so it is read back from there and no
                // longer from the local string.
                stones.back().image->LoadFromArchive(KIT_CREATE_SYSMEM, archive, stones.back().path.c_str());
            }
        }
    });
}

void GraphicsBank::LoadStage5()
{
    RunStage([this](ResourceArchive* archive) {
        obstacleBlocks.clear();
        // Each block is numbered within the blocks of its size, in code order.
        std::map<std::pair<int, int>, int> numbered;
        for (int code = FIRST_BLOCK_CODE; code <= LAST_BLOCK_CODE; ++code) {
            // A code that is no obstacle block takes no number, so gaps in the codes leave no gaps
            // in the file names.
            if (!IsObstacleBlock(code))
                continue;
            const int width = BlockWidth(code), height = BlockHeight(code);
            // A size not met before starts at 0 in the map and is raised before use, so its first
            // block gets 1. Blocks sized 2x1, 2x2 and 2x1 in code order read PH_2x1_01, PH_2x2_01
            // and PH_2x1_02. A new code put between others therefore shifts the file numbers of
            // later blocks of its size.
            const int number = ++numbered[{width, height}];
            // With one-digit sizes and a two-digit number the path takes 26 characters and its
            // terminator.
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
        // DrawGems finds a gem's animation at kind less G_TYPE1, so GEM_FRAMES must follow the
        // order of the gem codes.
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
            // These are references to the bank's own pointers, so the assignments below replace
            // the marbles it holds. SIDE_MARBLES, DOWN_MARBLES and MARBLE_ROWS must agree index by
            // index.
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
        // The table points at the owning pointers and not at the animations, because each
        // animation is only created inside the loop.
        const std::pair<std::unique_ptr<SpriteAnimation>*, const FrameRun*> animations[] = {
            {&explosion, &EXPLOSION_FRAMES}, {&gravitron, &GRAVITRON_FRAMES}, {&teleport, &TELEPORT_FRAMES}};
        for (const auto& [animation, run] : animations) {
            *animation = std::make_unique<SpriteAnimation>(context);
            LoadFrames(**animation, *run);
        }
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
