#pragma once
// The game's images and drawers; they come with the presentation. For now it holds what the game
// model sets: whether marbles are drawn with shadows.

class KitContext;

class GraphicsBank {
public:
    explicit GraphicsBank(KitContext* context);

    bool shadows = true;

private:
    KitContext* context;
};
