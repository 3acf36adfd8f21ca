// The game-over screen: the picture revealed by the opening shutter, a flickering animation and
// the game-over music, until a click or 4200 frames.
#include "game/GameOver.h"
#include "game/MainGame.h"
#include "app/Vex_Utils.h"
#include "display/Vex_Surfaces.h"
#include "display/Vex_Graphics.h"
#include "display/VexCursors.h"
#include "sound/SoundEngine.h"

#include <cstdio>

sVxSurface* surf_gameof = nullptr;
sVxSurface* surf_gameblink[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

bool GameOv_LoadGfx()
{
    // The pictures spell GAME OVER: a language may have its own.
    surf_gameof = LoadPictureFromFileLanguage("go\\gameover.png", "data\\go\\gameover.png");
    if (!surf_gameof) return false;
    for (int k = 1; k <= 6; k++) {
        char rel[64];
        std::snprintf(rel, sizeof rel, "data\\go\\go%d.png", k);
        // The language's copy has the same name below its folder: rel without "data\".
        surf_gameblink[k - 1] = LoadPictureFromFileLanguage(rel + 5, rel);
        if (!surf_gameblink[k - 1]) return false;
    }
    return true;
}

void GameOv_FreeGfx()
{
    FreeSurface(surf_gameof);
    for (int k = 0; k < 6; k++) FreeSurface(surf_gameblink[k]);
}

static void DrawWhole(sVxSurface*& s, short x, short y)
{
    if (s) BlitSurface(s, 0, 0, s->width, s->height, x, y);
}

void GameOv_Do()
{
    long govTimer = 0, glow = 0, interfTimer = 10, subtimer = 0;

    for (long offset = 0; offset >= -400; offset -= 10) {
        DrawWhole(surf_gameof, 0, 0);
        MainGame_DisplayPanels(offset);
        Flip_Screen();
    }
    Sound_InField(20);
    PlayMusic(Vex_MakeFilePath("data\\audio\\gov.ogg"));
    WaitForMouseButton();
    HideTheCursor();

    for (;;) {
        if (GetLeftMouseButton()) govTimer = 4200;
        DrawWhole(surf_gameof, 0, 0);
        subtimer += 1;
        if (subtimer > interfTimer) {
            glow = Vex_Rand() % 6;
            interfTimer = 4 + Vex_Rand() % 6;
            subtimer = 0;
        }
        DrawWhole(surf_gameblink[glow], 223, 288);
        ShowPointer();
        Flip_Screen();
        govTimer += 1;
        if (ProcessEvents() || govTimer >= 4200) break;
    }
    Sound_InField(0);
    GameOv_FreeGfx();
}
