// The demo driver: where the self-running demo moves the bat.
#include "game/MainGame.h"
#include "game/MainGame_internal.h"

#include <cmath>

// Launches any waiting start ball, then returns a bat target near the lowest ball still within
// reach, swayed by up to 16 pixels on a cosine.
long MainGame_AutoPlay()
{
    static float wobble = 0;
    wobble += (float)0.09;
    if (wobble >= 6.28f) wobble = 0;

    int chosen = 0;
    float best = 99999;
    for (int i = 0; i < MAX_BALLS; i++) {
        sballe& b = allBalls[i];
        if (b.alive && b.ballType == BALL_START) {
            b.ballType = BALL_NORMAL;
            b.speedX = 0.4f;
            b.speedY = -1;
            playerInfo.gravity = false;
        }
        if (b.alive) {
            float h = 465 - b.posY;
            // Balls at posY 470 or lower on the screen are given up.
            if (h < best && h > -5) {
                chosen = i;
                best = h;
            }
        }
    }
    const sballe& c = allBalls[chosen];
    return (long)(16 * std::cos(wobble) + c.posX - c.width / 2);
}
