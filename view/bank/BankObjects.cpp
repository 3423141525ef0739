// GraphicsBank: the bank's objects made empty, and the pictures found by kind, colour or id.

#include "view/GraphicsBank.h"

#include "archive/ResourceArchive.h"
#include "platform/kit/KitSurface.h"
#include "view/BankTables.h"
#include "view/bank/BankDrawing.h"

#include <iterator>

using namespace bank;

namespace {

// MSG_GAME_OVER to MSG_NOT_ENOUGH_MARBLES.
constexpr SpriteMember MESSAGES[] = {&GraphicsBank::msgGameOver,         &GraphicsBank::msgLevelUp,
                                     &GraphicsBank::msgLevelFailed,      &GraphicsBank::msgGameWon,
                                     &GraphicsBank::msgNotEnoughColours, &GraphicsBank::msgNotEnoughMarbles};

}  // namespace

GraphicsBank::GraphicsBank(KitContext* context) : context(context)
{
    // One entry for each row of DISC_ROWS, under colour 0 for now, so FindDisc does not return it
    // for a real colour until the entry gets one.
    for (size_t i = 0; i < std::size(DISC_ROWS); ++i)
        discSprites.push_back(DiscSpriteEntry{std::make_unique<DiscSprite>(context), 0});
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
    for (SpriteMember message : MESSAGES)
        this->*message = std::make_unique<Sprite>(context);
    piece = std::make_unique<RotoSprite>(context);
    marbleShadow = std::make_unique<RotoSprite>(context);
    emergingPiece = std::make_unique<SpriteAnimation>(context);
    timeoutExplosion = std::make_unique<SpriteAnimation>(context);
    egg = std::make_unique<SpriteAnimation>(context);
    fonts = std::make_unique<FontSet>(context);
}

GraphicsBank::~GraphicsBank() = default;

// An entry with colour 0 serves every colour of its kind. The first fit in the order of EXTRA_ROWS
// wins, so a coloured entry standing behind a colour 0 entry of the same kind is not reached.
KitSurface* GraphicsBank::FindExtraImage(int kind, int colour)
{
    for (BankImage& extra : extras)
        if (extra.kind == kind && (extra.colour == colour || extra.colour == 0))
            return extra.image.get();
    return nullptr;
}

// Piece and colour must both match here; colour 0 is no wildcard as it is for the extras.
KitSurface* GraphicsBank::FindStoneImage(int piece, int colour)
{
    for (BankImage& stone : stones)
        if (stone.kind == piece && stone.colour == colour)
            return stone.image.get();
    return nullptr;
}

// One sprite serves the cells of a colour in turn, so the caller sets angle, position and opacity
// before each draw.
DiscSprite* GraphicsBank::FindDisc(int colour)
{
    for (DiscSpriteEntry& entry : discSprites)
        if (entry.colour == colour)
            return entry.sprite.get();
    return nullptr;
}

BallAnimation* GraphicsBank::Marble(int colour, int spriteSet)
{
    if (!IsMarbleColour(colour))
        return nullptr;
    // Only the check above keeps the index within the seven table entries: C_RED gives 0, C_JOKER
    // 6.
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
    // The table has to follow the order of the ids, since the distance from MSG_GAME_OVER is the
    // index.
    return (this->*MESSAGES[messageId - MSG_GAME_OVER]).get();
}

// The cell drawers call this before their checks, so the log also holds layers that drew nothing.
// Entries are added only while drawLog is set.
void GraphicsBank::Note(const char* drawer, int x, int y)
{
    if (drawLog)
        drawLog->push_back(DrawnLayer{drawer, x, y});
}
