/*
 * Walks through a graphics bank group by group and reports each picture to the visitor, also when
 * it failed to load, so that a caller can count or list the failures. Three small helpers handle
 * the kinds of picture: surfaces are judged by their size alone, while sprites and animation
 * frames are drawn on the canvas. The walk changes the bank, because animations stay on the last
 * frame tried. The paths given as names are labels for the visitor; nothing is opened through them
 * here.
 */
#pragma once
// Every picture of a loaded graphics bank, each tried by drawing it once into a large canvas: the
// kit refuses the empty rectangle of an empty picture, so a picture that draws is one that loaded.

#include "model/ElementCodes.h"
#include "os/KitStatus.h"
#include "platform/kit/KitSurface.h"
#include "view/GraphicsBank.h"

#include <functional>
#include <string>

// Called with a name for the picture (its member, or the animation's and frame's) and whether it
// drew.
using BankImageVisitor = std::function<void(const std::string& name, bool loaded)>;

// Each wide character is cut to one byte, which keeps ASCII text as it is and would garble
// anything else.
inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

inline void ForEachBankImage(GraphicsBank& bank, KitSurface& canvas, const BankImageVisitor& visit)
{
    // A null surface or one without width or height counts as not loaded.
    const auto surface = [&](const std::string& name, KitSurface* image) {
        visit(name, image && image->GetWidth() > 0 && image->GetHeight() > 0);
    };
    const auto sprite = [&](const std::string& name, Sprite* image) {
        visit(name, image && SUCCEEDED(image->Draw(&canvas)));
    };
    const auto frames = [&](const std::string& name, SpriteAnimation* animation, int count) {
        for (int frame = 0; frame < count; ++frame) {
            bool drew = false;
            // The count has to match first, because an index outside the list keeps the frame
            // shown before: with 16 frames instead of 17, frame 16 would draw frame 15 again and
            // pass as loaded. On a mismatch every expected frame is reported as failed.
            if (animation && animation->FrameCount() == count) {
                animation->SetFrame(frame);
                drew = SUCCEEDED(animation->Draw(&canvas));
            }
            visit(name + " frame " + std::to_string(frame), drew);
        }
    };

    for (DiscSpriteEntry& disc : bank.discSprites)
        visit("disc " + std::to_string(disc.colour), SUCCEEDED(disc.sprite->Draw(&canvas)));
    for (BankImage& extra : bank.extras)
        surface(Narrow(extra.path), extra.image.get());
    surface("/elements/tarcsa_alap.png", bank.discBase.get());
    surface("/elements/ballstart.png", bank.ballStart.get());
    surface("/elements/timebar.png", bank.timeBar.get());
    surface("/elements/timebar_test.png", bank.timeBarFill.get());
    sprite("/balls/golyo_shadow_2.png", bank.marbleShadow.get());

    frames("egg", bank.egg.get(), 17);
    frames("rail explosion", bank.timeoutExplosion.get(), 8);
    sprite("/elements/extra_arnyek.png", bank.extraShadow.get());
    sprite("/elements/quoralith.png", bank.pieceIcon.get());
    sprite("/elements/quoralith_game.png", bank.piece.get());
    frames("emerging piece", bank.emergingPiece.get(), 13);

    surface("/scoretable/scoretable.png", bank.scoreTable.get());
    sprite("/message/SelectLevelToPlay.png", bank.selectLevel.get());
    // Goes through the message ids by number, both ends included, so the ids between these two
    // must follow one another without gaps.
    for (int id = MSG_GAME_OVER; id <= MSG_NOT_ENOUGH_MARBLES; ++id)
        sprite("message " + std::to_string(id), bank.Message(id));
    sprite("/elements/clickme_direction.png", bank.hintDirection.get());
    sprite("/elements/clickme_disc.png", bank.hintDisc.get());

    for (BankImage& stone : bank.stones)
        surface(Narrow(stone.path), stone.image.get());
    for (ObstacleBlockImage& block : bank.obstacleBlocks)
        visit(Narrow(block.path), SUCCEEDED(block.picture->Draw(&canvas)));

    frames("gem effect", bank.gemEffect.get(), 16);
    // Gems are named by their code, so index 0 appears as G_TYPE1.
    for (size_t kind = 0; kind < bank.gems.size(); ++kind)
        frames("gem " + std::to_string(G_TYPE1 + kind), bank.gems[kind].get(), 15);

    // Each colour gives 2 sets x 4 angles x 25 frames = 200 reports, whether or not its marbles
    // loaded.
    for (int colour = C_RED; colour <= C_JOKER; ++colour) {
        for (int set : {SPRITES_DOWN, SPRITES_SIDE}) {
            BallAnimation* marble = bank.Marble(colour, set);
            for (int angle : {0, 90, 180, 270}) {
                for (int frame = 0; frame < 25; ++frame) {
                    bool drew = false;
                    // As with the other animations, a wrong frame count fails all 25 frames and
                    // keeps an old one from being drawn twice.
                    if (marble && marble->FrameCount() == 25) {
                        marble->SetAngle(angle);
                        marble->SetFrame(frame);
                        drew = SUCCEEDED(marble->Draw(&canvas));
                    }
                    visit("marble " + std::to_string(colour) + (set == SPRITES_DOWN ? " down" : " side") + " at " +
                              std::to_string(angle) + " frame " + std::to_string(frame),
                          drew);
                }
            }
        }
    }

    frames("explosion", bank.explosion.get(), 18);
    frames("gravitron", bank.gravitron.get(), 17);
    frames("teleport", bank.teleport.get(), 17);
    // The blots are stored from C_RED upwards, so the index is added to it to get the colour for
    // the name.
    for (size_t colour = 0; colour < bank.paintBlots.size(); ++colour)
        frames("paint blot " + std::to_string(C_RED + colour), bank.paintBlots[colour].get(), 16);
    frames("trapdoor lying", bank.trapdoorHorizontal.get(), 13);
    frames("trapdoor standing", bank.trapdoorVertical.get(), 13);
    sprite("/trapdoor/csapoA_alap.png", bank.trapdoorBase.get());
}
