#pragma once
// The loading screen, drawn while the graphics bank loads its images one stage a frame: the menu's
// background with its hands, balls and logos standing still, and a bar that fills from yellow to
// green as the stages are done.

class GraphicsBank;
class KitSurface;
class Menu;

class LoadingScreen {
public:
    static constexpr int STAGE_COUNT = 8;

    // One frame of the screen with stagesDone (0 to 7) of the bar green.
    static void Draw(KitSurface* dest, Menu& menu, int stagesDone);
    // Loads stage stagesDone + 1 of the graphics bank.
    static void LoadStage(GraphicsBank& graphics, int stagesDone);

private:
    static void DrawBar(KitSurface* dest, Menu& menu, int stagesDone);
};
