#pragma once
// Every picture of the board, the marbles, the effects, the heads-up display, the messages over the
// board and the score table, loaded in eight stages, and the drawers that paint them. Construction
// makes the objects and loads the fonts; the stages load the rest, one per frame, before the first
// menu frame. A picture whose member is missing or damaged stays empty and draws nothing.
// The members are defined in view/bank/, one file for each group below.

#include "model/BoardRecords.h"
#include "view/BallAnimation.h"
#include "view/BankRecords.h"
#include "view/FontSet.h"
#include "view/RotoSprite.h"
#include "view/Sprite.h"
#include "view/SpriteAnimation.h"

#include <array>
#include <memory>
#include <vector>

class KitContext;
class KitSurface;
class ResourceArchive;
struct FrameRun;

class GraphicsBank {
public:
    explicit GraphicsBank(KitContext* context);
    ~GraphicsBank();
    GraphicsBank(const GraphicsBank&) = delete;
    GraphicsBank& operator=(const GraphicsBank&) = delete;

    // Each stage opens "Resources/demo640x480.vfs", loads its share and closes it again.
    void LoadStage1();  // discs, extras, disc base, rail strips, marble shadow
    void LoadStage2();  // egg, rail explosion, extra shadow, pieces
    void LoadStage3();  // score table, messages, hints
    void LoadStage4();  // stones
    void LoadStage5();  // obstacle blocks
    void LoadStage6();  // gem effect and gems
    void LoadStage7();  // marbles
    void LoadStage8();  // explosion, gravitron, teleport, paint blots, trapdoors

    // The extra of a kind in a colour (a row of colour 0 serves every colour), the stone of a track
    // piece in a colour; null when the table has none.
    KitSurface* FindExtraImage(int kind, int colour);
    KitSurface* FindStoneImage(int piece, int colour);

    // Marbles. (x, y) is the top-left corner of the 27-pixel marble; its shadow lies 4 pixels right
    // and down, drawn only when asked for and while shadows are on. A colour or set outside the 14
    // animations draws the shadow alone.
    void DrawBall(KitSurface* dest, int colour, int spriteSet, int frame, int x, int y, int opacity, int zoom,
                  int angle, bool shadow);
    void DrawMovingBalls(KitSurface* dest, const BallList& balls);
    void DrawQueuedBalls(KitSurface* dest, const LaunchQueue& queue);
    void DrawFallingBalls(KitSurface* dest, const FallingBallList& falling);
    // The gems lying on the cell.
    void DrawGems(KitSurface* dest, const GemList& gems, const CellRecord& cell);

    // One cell's layers; each draws nothing for a cell without its element.
    void DrawObstacleBlock(KitSurface* dest, const CellRecord& cell);
    void DrawStone(KitSurface* dest, const CellRecord& cell);
    void DrawDisc(KitSurface* dest, const CellRecord& cell);
    void DrawExplosion(KitSurface* dest, const CellRecord& cell);
    void DrawGravitron(KitSurface* dest, const CellRecord& cell);
    void DrawTeleport(KitSurface* dest, const CellRecord& cell);
    void DrawPaintBlot(KitSurface* dest, const CellRecord& cell);
    void DrawGemEffect(KitSurface* dest, const CellRecord& cell);
    void DrawExtra(KitSurface* dest, const CellRecord& cell);
    void DrawExtraShadow(KitSurface* dest, const CellRecord& cell);
    void DrawTrapdoor(KitSurface* dest, const CellRecord& cell);
    void DrawTrapdoorBase(KitSurface* dest, const CellRecord& cell);
    void DrawEmerging(KitSurface* dest, const CellRecord& cell);
    void DrawEgg(KitSurface* dest, const CellRecord& cell);
    void DrawPiece(KitSurface* dest, const CellRecord& cell);

    // What lies over the board: the rail strips with the time left, the numbers along the top, the
    // rail explosion, the waving message and the tap hints.
    void DrawTimeBar(KitSurface* dest, float railTimer);
    void DrawScore(KitSurface* dest, int score);
    void DrawQueueCount(KitSurface* dest, int count);
    void DrawLives(KitSurface* dest, int lives);
    void DrawTimeoutExplosion(KitSurface* dest, int x, int frame);
    void DrawWavyMessage(KitSurface* dest, int messageId, int phase, float period, int opacity);
    void DrawDirectionHint(KitSurface* dest, int x, int y, int opacity);
    void DrawDiscHint(KitSurface* dest, int x, int y, int opacity);

    // The whole score table: counter rises by 2 per call from 0 when the table opens; level is the
    // next level's index, or 66 for the free level choice, whose prompt pulses from call to call.
    void DrawScoreTable(KitSurface* dest, int counter, int level, int gems, int score);

    std::unique_ptr<KitSurface> discBase;
    std::unique_ptr<BallAnimation> redSide, redDown, greenSide, blueSide, yellowSide, pinkSide, silverSide, jokerSide,
        greenDown, blueDown, yellowDown, pinkDown, silverDown, jokerDown;
    std::unique_ptr<RotoSprite> marbleShadow;
    std::unique_ptr<KitSurface> ballStart;
    std::unique_ptr<KitSurface> timeBar;
    std::unique_ptr<KitSurface> timeBarFill;
    std::unique_ptr<Sprite> extraShadow;
    std::unique_ptr<RotoSprite> piece;
    std::unique_ptr<Sprite> pieceIcon;
    std::array<std::unique_ptr<SpriteAnimation>, 8> gems;  // G_TYPE1 to G_TYPE8
    std::unique_ptr<SpriteAnimation> emergingPiece;
    std::unique_ptr<SpriteAnimation> egg;
    std::unique_ptr<SpriteAnimation> explosion;
    std::unique_ptr<SpriteAnimation> timeoutExplosion;
    std::unique_ptr<SpriteAnimation> gravitron;
    std::unique_ptr<SpriteAnimation> teleport;
    std::array<std::unique_ptr<SpriteAnimation>, 6> paintBlots;  // C_RED to C_SILVER
    std::unique_ptr<SpriteAnimation> gemEffect;
    std::unique_ptr<SpriteAnimation> trapdoorVertical;
    std::unique_ptr<SpriteAnimation> trapdoorHorizontal;
    std::unique_ptr<Sprite> trapdoorBase;
    std::unique_ptr<KitSurface> scoreTable;
    std::vector<DiscSpriteEntry> discSprites;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<Sprite> selectLevel;
    std::unique_ptr<Sprite> msgGameOver, msgLevelUp, msgLevelFailed, msgGameWon, msgNotEnoughColours,
        msgNotEnoughMarbles;
    std::unique_ptr<Sprite> hintDirection, hintDisc;
    std::unique_ptr<ResourceArchive> stageArchive;  // open during a stage only
    std::vector<ObstacleBlockImage> obstacleBlocks;
    std::vector<BankImage> stones;
    std::vector<BankImage> extras;
    int selectPulseOpacity = 0;
    int selectPulseDirection = D_UP;

    // Marble shadows; the level controller keeps it at the shadow option.
    bool shadows = true;

    // While set, every drawer notes its call here before it draws (or finds nothing to draw).
    std::vector<DrawnLayer>* drawLog = nullptr;

    // The marble of a colour in a sprite set, or null.
    BallAnimation* Marble(int colour, int spriteSet);
    // The message of a MessageId, or null.
    Sprite* Message(int messageId);

private:
    template <class Load>
    void RunStage(Load load);
    void LoadFrames(SpriteAnimation& animation, const FrameRun& run);
    void LoadMarble(BallAnimation& marble, const FrameRun& run);
    DiscSprite* FindDisc(int colour);
    void Note(const char* drawer, int x = -1, int y = -1);

    KitContext* context;
};
