/*
 * Runs the wall of bricks during play and moves levels between map files and memory. WallOfBricks
 * is the live wall; fruitswall and particles run parallel to it, so one index means the same brick
 * in each. Ball contact, bullets and the end-of-level sweep lead to Level_BreakBrick, which starts
 * the explosion and perhaps a fruit that Level_CalculateExplosions then animates. A level load
 * decodes into a spare record first, copies it to AllLevels[0] and the live wall, then sets
 * physics, pictures and music. The wall must be cleaned and restored before play starts on it.
 */
#include "game/levels.h"
#include "game/Level_Bonus.h"
#include "app/Vex_Utils.h"
#include "app/Vex_Pixels.h"
#include "display/Vex_Surfaces.h"
#include "display/SpriteSheet.h"
#include "platform/Platform.h"
#include "platform/Vectorize.h"
#include "sound/SoundEngine.h"
#include <cmath>
#include <cstdio>
#include <cstring>

// Set by the first Level_LoadBricks and cleared by Level_FreeBricks, so the brick sheets are read
// from disk once and not for each level.
bool bricksalreadyloaded = false;
// Each hook starts null and is tested before its call, so loading and saving also work when no
// editor has filled them in.
LevelEditorHooks gLevelEditorHooks = {nullptr, nullptr, nullptr};

// ================================================================================================
// Helpers shared by drawing and positions taken from map files
// ================================================================================================

// Draws nothing when the surface is missing, the source rectangle does not lie inside it or the
// destination cannot be placed: map files choose these rectangles.
static void BlitChecked(sVxSurface*& surf, long x1, long y1, long x2, long y2, float destx, float desty)
{
    short dx, dy;
    if (!surf) return;
    // The corners arrive as long, so a sum such as expX + w is tested before it is narrowed to
    // short. x2 may equal the width, because the right and bottom edges are exclusive.
    if (x1 < 0 || y1 < 0 || x2 <= x1 || y2 <= y1 || x2 > surf->width || y2 > surf->height) return;
    if (!Vex_PixelFits(destx, &dx) || !Vex_PixelFits(desty, &dy)) return;
    BlitTransparentSurface(surf, (short)x1, (short)y1, (short)x2, (short)y2, dx, dy);
}

// Turns a hit count into an index into the five brick sheets: 0 gives the first, 3 the fourth, and
// 4 or more stays on the last.
static int DamageSheet(int16_t hit)
{
    if (hit < 0) return 0;   // a hit counter from a file; never an index below the table
    return hit > 4 ? 4 : hit;
}

// Index for batWidth; a curBat outside 0 to 4 falls back to 1, so the lookup stays inside the
// table.
static int BatIndex()
{
    return (curBat >= 0 && curBat < 5) ? curBat : 1;
}

// Hit counters are int16; a brick of huge resistance must not wrap them negative.
static void AddHit(sBrique& b)
{
    if (b.Hit < 32767) b.Hit++;
}

// ================================================================================================
// Collisions
// ================================================================================================

// ---- the ball-brick pass ---------------------------------------------------------------------
namespace {
// The live bricks' edges as separate arrays, filled by GatherWall. Entry k in each edge array
// belongs to brick index[k], and entries from n on are stale. over has one flag byte per brick and
// is rounded up to a multiple of 8, so it can be read in whole groups of eight.
struct WallEdges {
    int n;
    int16_t index[MAX_BRICKS];
    float x1[MAX_BRICKS], x2[MAX_BRICKS], y1[MAX_BRICKS], y2[MAX_BRICKS];
    uint8_t over[(MAX_BRICKS + 7) / 8 * 8];
    int16_t hits[MAX_BRICKS];
};
} // namespace

// Packs the live bricks from the highest index down to 0. That order carries through to w.hits and
// decides which brick wins when two are equally near the ball.
static void GatherWall(WallEdges& w)
{
    w.n = 0;
    for (int j = MAX_BRICKS - 1; j >= 0; j--) {
        const sBrique& b = WallOfBricks[j];
        if (!b.alive) continue;
        w.index[w.n] = (int16_t)j;
        w.x1[w.n] = b.posX;
        w.x2[w.n] = b.posX2;
        w.y1[w.n] = b.posY;
        w.y2[w.n] = b.posY2;
        w.n++;
    }
}

// The bricks the ball overlaps, in the order of the search (into w.hits); their number.
VEX_VECTOR_LOOPS VEX_WIDE_VECTORS
static int OverlappedBricks(WallEdges& w, const sballe& ball)
{
    // The ball is tested as its bounding box with inclusive edges, so merely touching a brick
    // counts as overlap. A NaN coordinate fails the comparisons and hits nothing.
    const float left = ball.posX, right = ball.posX + ball.width;
    const float top = ball.posY, bottom = ball.posY + ball.height;
    // No branch in this loop, so that the compiler can test several bricks at once.
    for (int k = 0; k < w.n; k++)
        w.over[k] = (uint8_t)((right >= w.x1[k]) & (left <= w.x2[k]) & (bottom >= w.y1[k]) & (top <= w.y2[k]));
    // Clears the flags between n and the next multiple of 8; with n = 13 these are 13, 14 and 15.
    // Otherwise flags left from a larger wall would be read below as hits on stale entries.
    for (int k = w.n; k % 8; k++) w.over[k] = 0;
    int found = 0;
    for (int k0 = 0; k0 < w.n; k0 += 8) {
        uint64_t eight;
        // Reads eight flags as one number to skip eight missed bricks with a single test. Only
        // zero or not zero matters, so byte order plays no part, and memcpy avoids any alignment
        // demand.
        std::memcpy(&eight, w.over + k0, 8);
        if (!eight) continue;
        for (int k = k0; k < k0 + 8; k++)
            if (w.over[k]) w.hits[found++] = w.index[k];
    }
    return found;
}

// Each ball bounces off at most one brick per call: the overlapped one whose centre is nearest to
// the ball's centre. Two bricks struck together therefore don't reverse the ball twice.
void Level_CalculateBallCollisionsOnbricks()
{
    // Counts calls since a brick last broke, as Level_BreakBrick sets it back to 0. The 1801st
    // call without a break turns gravity on, with a timer of 200 to 399.
    inactivityTimer++;
    if (inactivityTimer > 1800) {
        inactivityTimer = 0;
        playerInfo.gravity = true;
        playerInfo.timerGravity = 200 + Vex_Rand() % 200;
    }

    // The live bricks' edges side by side, last brick first (the order of the search, which
    // settles ties): the overlap test of a ball then runs over plain arrays. A collision may
    // break bricks, so the arrays are gathered again after one.
    static WallEdges edges;
    GatherWall(edges);
    for (int i = 0; i < MAX_BALLS; i++) {
        const sballe& ball = allBalls[i];
        if (!ball.alive) continue;
        float cx = ball.posX + ball.HalfWidth;
        float cy = ball.posY + ball.HalfHeight;
        const int found = OverlappedBricks(edges, ball);
        long chosen = -1;
        float nearest = 50000.0f;
        for (int k = 0; k < found; k++) {
            const long j = edges.hits[k];
            const sBrique& b = WallOfBricks[j];
            float bx = b.posX + b.HalfBrickWidth;
            float by = b.posY + b.HalfBrickHeight;
            float d = std::sqrt((cy - by) * (cy - by) + (cx - bx) * (cx - bx));
            // The strict comparison keeps the first of two equal distances, which is the brick
            // with the higher index.
            if (d < nearest) {
                nearest = d;
                chosen = j;
            }
        }
        if (chosen >= 0) {
            Level_BrickCollided_ChangeBallDirection(i, chosen);
            GatherWall(edges);
        }
    }
}

// Moves the ball out to one edge of the brick, sets its direction, then counts the hit and breaks
// the brick if it is used up. The return value is false on every path, so it tells the caller
// nothing.
bool Level_BrickCollided_ChangeBallDirection(long ballid, long brickIndex)
{
    if (ballid < 0 || ballid >= MAX_BALLS || brickIndex < 0 || brickIndex >= MAX_BRICKS) return false;
    sballe& ball = allBalls[ballid];
    sBrique& b = WallOfBricks[brickIndex];
    float cx = ball.posX + ball.HalfWidth;
    float cy = ball.posY + ball.HalfHeight;

    // A ball centre strictly between the brick's top and bottom means a side hit, otherwise it is
    // a top or bottom hit. With a brick from y 50 to 70 and x 100 to 140, a centre at (98, 60)
    // puts the ball against x = 100, moving left.
    if (b.posY < cy && cy < b.posY2) {
        if (cx <= b.posX) {
            ball.posX = b.posX - ball.width;
            // The sign is set through fabs and not flipped, so a ball already moving away keeps
            // its direction and isn't sent back into the brick.
            ball.speedX = -std::fabs(ball.speedX);
        } else {
            ball.posX = b.posX2;
            ball.speedX = std::fabs(ball.speedX);
        }
    } else {
        if (cy <= b.posY) {
            ball.posY = b.posY - ball.height;
            ball.speedY = -std::fabs(ball.speedY);
        } else {
            ball.posY = b.posY2;
            ball.speedY = std::fabs(ball.speedY);
        }
    }

    // An evil ball counts twice, here and on the next line, so it breaks a brick of Resistance 2
    // in one contact where another ball needs two. Resistance 999 marks a brick that takes no hits
    // and never breaks here.
    if (ball.ballType == BALL_EVIL && b.Resistance < 999) AddHit(b);
    if (b.Resistance < 999) AddHit(b);
    if (b.Resistance > 0) Sound_PlayBallOnBall();
    if (b.Hit >= b.Resistance && b.Resistance != 999) Level_BreakBrick(brickIndex);
    return false;
}

void Level_DrawBrickWall()
{
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& b = WallOfBricks[i];
        if (!b.alive) continue;
        BlitChecked(surf_Bricks[DamageSheet(b.Hit)], b.sourceX, b.sourceY, b.sourceX2, b.sourceY2, b.posX, b.posY);
    }
    // Fruits get their own pass after the bricks, so a falling fruit is drawn over the wall and
    // not hidden by bricks of a higher index.
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sFruit& f = fruitswall[i];
        if (!f.alive) continue;
        BlitChecked(surf_SpriteCollection, f.sourcefruitX, f.sourcefruitY, f.sourcefruitX + f.sourcefruitWidth,
                    f.sourcefruitY + f.sourcefruitHeight, f.x, f.y);
    }
}

bool Level_InitBrickWall(long levelNb)
{
    return Level_LoadBricks(levelNb);
}

// A running explosion keeps the wall uncleared, so the last brick's animation can finish. Bricks
// of Resistance 100 or more don't count and may still stand when this returns true.
bool Level_IsWallCleared()
{
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& b = WallOfBricks[i];
        if (b.explosion > 0) return false;
        if (b.isBrick && b.alive && b.Resistance < 100) return false;
    }
    return true;
}

// ================================================================================================
// Breaking, fruits, explosions
// ================================================================================================

struct FruitKind {
    // One animated fruit on the sprite sheet: first frame, frame size, the exclusive right and
    // bottom limits of its frames, and the x where each row starts. The second kind spans x 155 to
    // 285 in steps of 26 and y 0 to 87 in steps of 29, which gives 5 columns by 3 rows.
    int16_t x, y, w, h, maxX2, maxY2, rowStart;
};
static const FruitKind fruitKinds[4] = {
    {0, 0, 31, 45, 155, 135, 0},
    {155, 0, 26, 29, 285, 87, 155},
    {0, 135, 31, 31, 155, 228, 0},
    {155, 87, 27, 28, 236, 171, 155},
};

// Takes the brick out of play at once, whatever its Resistance or Hit; callers decide beforehand
// whether it may break. The record must stay in place afterwards, because the explosion is still
// drawn from its position and source rectangle.
void Level_BreakBrick(long brickIndex)
{
    if (brickIndex < 0 || brickIndex >= MAX_BRICKS) return;
    sBrique& b = WallOfBricks[brickIndex];
    sFruit& f = fruitswall[brickIndex];

    inactivityTimer = 0;
    // Values 0 to 7 out of 0 to 9 pass, so about eight breaks in ten drop a fruit. It uses the
    // fruit slot with the brick's own index.
    if (Vex_Rand() % 10 <= 7) {
        const FruitKind& k = fruitKinds[Vex_Rand() % 4];
        f.fruittype = 0;
        f.alive = true;
        f.x = b.posX + b.HalfBrickWidth - 20.0f;
        f.y = b.posY + b.HalfBrickHeight - 20.0f;
        // The two angles are drawn separately, so each speed lies between -1 and 1 on its own and
        // the pair is not a direction of fixed length.
        f.speedx = (float)std::cos((double)Vex_Rand());
        f.speedy = (float)std::sin((double)Vex_Rand());
        f.sourcefruitX = k.x;
        f.sourcefruitY = k.y;
        f.sourcefruitWidth = k.w;
        f.sourcefruitHeight = k.h;
        f.sourcefruitMaxX2 = k.maxX2;
        f.sourcefruitMaxY2 = k.maxY2;
        f.sourceX = k.rowStart;
        f.sourceY = k.y;
    }
    f.timer = 0;
    // Each animation frame lasts 5 to 12 calls, chosen per fruit so that fruits don't change frame
    // in step.
    f.timermax = (int16_t)(5 + Vex_Rand() % 8);

    b.alive = false;
    // 1 starts the animation and 0 means none is running. StepExplosion counts on from here,
    // beginning with the sheet's top left frame.
    b.explosion = 1;
    b.expX = 0;
    b.expY = 0;

    playerInfo.score += 5;
    Sound_PlayCasseBox();
    if (b.bonusID != BONUS_NONE) Bonus_SetActiveBonus(brickIndex, b.bonusID);
}

static void AnimateFruit(sFruit& f)
{
    f.timer++;
    if (f.timer >= f.timermax) {
        f.timer = 0;
        f.sourcefruitX = (int16_t)(f.sourcefruitX + f.sourcefruitWidth);
        // At the end of a row the frame goes back to the row's start and one row down.
        if (f.sourcefruitX >= f.sourcefruitMaxX2) {
            f.sourcefruitX = f.sourceX;
            f.sourcefruitY = (int16_t)(f.sourcefruitY + f.sourcefruitHeight);
        }
        // Past the last row the frame is put back on the last one. The next step runs over the
        // edge again and lands here again, so the fruit holds its final picture and does not loop.
        if (f.sourcefruitY >= f.sourcefruitMaxY2) {
            f.sourcefruitY = (int16_t)(f.sourcefruitMaxY2 - f.sourcefruitHeight);
            f.sourcefruitX = (int16_t)(f.sourcefruitMaxX2 - f.sourcefruitWidth);
        }
    }

    // Gravity is added after the move, so it first shows in the next call's position.
    f.x += f.speedx;
    f.y += f.speedy;
    f.speedy += 4.0f * gGravity;
    // "Not at or above 600" rather than "below 600": a fruit with no sane position is lost too.
    if (!(f.y <= (float)SCREEN_HEIGHT)) {
        f.alive = false;
        return;
    }
    // The fruit is put exactly on the side limit before its speed is reversed, so the next move
    // leads away from the limit and it can't stick there, reversing each call.
    if (f.x <= 170.0f) {
        f.x = 170.0f;
        f.speedx = -f.speedx;
    }
    if (f.x >= 746.0f) {
        f.x = 746.0f;
        f.speedx = -f.speedx;
    }
    // Catches the fruit when its 30 pixel width meets the bat and its y lies between 445 and 545.
    // The band is high enough that a fast fruit is unlikely to pass through it in one step.
    if (f.x + 30.0f >= batPosition && batPosition + batWidth[BatIndex()] >= f.x && f.y + 20.0f >= 465.0f &&
        f.y <= 545.0f) {
        f.alive = false;
        playerInfo.score += 100;
        Sound_PlayFruit();
    }
}

// Shows each of the six frames, 2 across and 3 down, for five calls, so a whole explosion takes 30
// calls. Reaching the bottom of the sheet sets explosion to 0, which Level_IsWallCleared waits
// for.
static void StepExplosion(sBrique& b)
{
    b.explosion++;
    if (b.explosion < 6) return;
    b.explosion = 1;
    // Without the picture all sizes are 0, so the first frame change already passes both limits
    // and ends the explosion. The level can then still be cleared.
    int w = surf_Explosion ? surf_Explosion->width / 2 : 0;
    int h = surf_Explosion ? surf_Explosion->height / 3 : 0;
    int pw = surf_Explosion ? surf_Explosion->width : 0;
    int ph = surf_Explosion ? surf_Explosion->height : 0;
    b.expX = (int16_t)(b.expX + w);
    if (b.expX >= pw) {
        b.expX = 0;
        b.expY = (int16_t)(b.expY + h);
        if (b.expY >= ph) b.explosion = 0;
    }
}

// One step of the wall: descent, fruits, explosions, then bullets. A brick moves before the
// bullets are tested, so they meet it at its new position.
void Level_CalculateExplosions()
{
    long d = 0;
    if (playerInfo.spaceInvaders) {
        // While spaceInvaders is on, the wall sinks one pixel per call. The call that runs the
        // timer out already leaves it where it is.
        d = 1;
        playerInfo.timerSpaceInvaders--;
        if (playerInfo.timerSpaceInvaders <= 0) {
            d = 0;
            playerInfo.spaceInvaders = false;
        }
    }

    // Bullets only ever die in this pass: without one in flight at its start, no brick looks.
    bool bullets = false;
    for (int k = 0; k < MAX_BULLETS; k++) bullets = bullets || bullet[k].alive;
    for (int i = 0; i < MAX_BRICKS; i++) {
        sBrique& b = WallOfBricks[i];
        if (b.alive) Level_MoveBrick(i, d);
        if (fruitswall[i].alive) AnimateFruit(fruitswall[i]);
        if (b.explosion > 0) StepExplosion(b);
        if (b.alive && bullets) {
            for (int k = 0; k < MAX_BULLETS; k++) {
                sCartouche& s = bullet[k];
                if (!s.alive) continue;
                if (b.posX <= s.x && s.x <= b.posX2 && b.posY <= s.y && s.y <= b.posY2) {
                    s.alive = false;
                    // From Resistance 900 up the brick swallows the bullet and stays. Below that
                    // one bullet breaks it, whatever its hit count.
                    if (b.Resistance >= 900) {
                        Sound_PlayCaisseMetalResist();
                    } else {
                        Level_BreakBrick(i);
                        // The brick is gone, so the remaining bullets must not be spent on it;
                        // they stay alive for the bricks that follow.
                        break;
                    }
                }
            }
        }
    }
}

void Level_BlitExplosions()
{
    if (!surf_Explosion) return;
    int w = surf_Explosion->width / 2;
    int h = surf_Explosion->height / 3;
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& b = WallOfBricks[i];
        if (b.explosion == 0) continue;
        short px, py;
        // The position is checked before the centre is worked out from it, and the centre again
        // after the half sizes are added, since both come from a map file. A brick that fails
        // either check is skipped.
        if (!Vex_PixelFits(b.posX, &px) || !Vex_PixelFits(b.posY, &py)) continue;
        float fcx = (float)px + b.HalfBrickWidth;
        float fcy = (float)py + b.HalfBrickHeight;
        short cx, cy;
        if (!Vex_PixelFits(fcx, &cx) || !Vex_PixelFits(fcy, &cy)) continue;
        // The most damaged picture of the brick stays beneath the first two rows of the explosion
        // and is gone for the last row, so the brick seems to vanish inside the blast.
        if (b.expY < 2 * h)
            BlitChecked(surf_Bricks[4], b.sourceX, b.sourceY, b.sourceX2, b.sourceY2, px, py);
        BlitChecked(surf_Explosion, b.expX, b.expY, b.expX + w, b.expY + h, (float)(cx - w / 2 - 8),
                    (float)(cy - h / 2 - 4));
    }
}

// Once nextLevel is set, breaks one remaining brick on every seventh call, lowest index first, so
// the wall goes off as a chain. Bricks above Resistance 50 are left standing. Each break goes
// through Level_BreakBrick, so it scores and may drop fruit as in play.
void Level_ExplodeAllBricks()
{
    static int32_t timerexplo = 0;
    if (!playerInfo.nextLevel) return;
    timerexplo++;
    if (timerexplo < 7) return;
    timerexplo = 0;
    for (int i = 0; i < MAX_BRICKS; i++) {
        if (WallOfBricks[i].alive && WallOfBricks[i].Resistance <= 50) {
            Level_BreakBrick(i);
            return;
        }
    }
}

// Top and bottom edges move together, or the brick would change height for collisions. The four
// particle positions under the same index move with them.
void Level_MoveBrick(long i, long deplacementY)
{
    if (i < 0 || i >= MAX_BRICKS) return;
    WallOfBricks[i].posY += (float)deplacementY;
    WallOfBricks[i].posY2 += (float)deplacementY;
    for (int k = 0; k < 4; k++) particles[i].y[k] += (float)deplacementY;
}

// ================================================================================================
// Map files
// ================================================================================================

// Field offsets of a brick cell inside the map file.
enum {
    CELL_TYPE = 0, CELL_SOURCEX = 2, CELL_SOURCEX2 = 4, CELL_SOURCEY = 6, CELL_SOURCEY2 = 8,
    CELL_RESERVED10 = 10, CELL_POSX = 12, CELL_POSY = 16, CELL_POSX2 = 20, CELL_POSY2 = 24,
    CELL_ALIVE = 28, CELL_ISBRICK = 29, CELL_RESERVED30 = 30, CELL_HALFW = 32, CELL_HALFH = 36,
    CELL_WIDTH = 40, CELL_HEIGHT = 44, CELL_BONUSID = 48, CELL_HIT = 50, CELL_RESISTANCE = 52,
    CELL_EXPLOSION = 54, CELL_EXPX = 56, CELL_EXPY = 58,
};
// Three 4-byte floats, then four name fields of 260 bytes: 12, 272, 532, 792, and the wall at
// 1052, which must equal LEVEL_MAP_HEADER_SIZE.
enum {
    MAP_GRAVITY = 0, MAP_MAXSPEED = 4, MAP_INCREMENT = 8, MAP_ISLAND = 12, MAP_BRICKNAME = 272,
    MAP_MUSIC = 532, MAP_HERBE = 792, MAP_WALL = 1052,
};

bool Level_DecodeMap(const unsigned char* bytes, size_t size, sLevel& out)
{
    // Tested before the first write to out, so a refused buffer leaves the caller's record as it
    // was.
    if (!bytes || size < (size_t)LEVEL_MAP_FILE_SIZE) return false;
    out.Gravity = Vex_GetLEFloat(bytes + MAP_GRAVITY);
    out.MaxBallSpeed = Vex_GetLEFloat(bytes + MAP_MAXSPEED);
    out.SpeedIncrementAfterEachBat = Vex_GetLEFloat(bytes + MAP_INCREMENT);
    // The whole field is kept, bytes after the terminator included, so a file survives a load
    // and a save unchanged; readers of the names go through LevelName().
    std::memcpy(out.islandName, bytes + MAP_ISLAND, LEVEL_NAME_SIZE);
    std::memcpy(out.brickName, bytes + MAP_BRICKNAME, LEVEL_NAME_SIZE);
    std::memcpy(out.musicName, bytes + MAP_MUSIC, LEVEL_NAME_SIZE);
    std::memcpy(out.herbeOverlay, bytes + MAP_HERBE, LEVEL_NAME_SIZE);
    for (int i = 0; i < MAX_BRICKS; i++) {
        const unsigned char* c = bytes + MAP_WALL + i * LEVEL_MAP_CELL_SIZE;
        sBrique& b = out.WallOfBricks[i];
        b.type = Vex_GetLE16(c + CELL_TYPE);
        b.sourceX = Vex_GetLE16(c + CELL_SOURCEX);
        b.sourceX2 = Vex_GetLE16(c + CELL_SOURCEX2);
        b.sourceY = Vex_GetLE16(c + CELL_SOURCEY);
        b.sourceY2 = Vex_GetLE16(c + CELL_SOURCEY2);
        // The reserved bytes are carried along only so that Level_EncodeMap can write them back as
        // they were read.
        b.reserved10[0] = c[CELL_RESERVED10];
        b.reserved10[1] = c[CELL_RESERVED10 + 1];
        b.posX = Vex_GetLEFloat(c + CELL_POSX);
        b.posY = Vex_GetLEFloat(c + CELL_POSY);
        b.posX2 = Vex_GetLEFloat(c + CELL_POSX2);
        b.posY2 = Vex_GetLEFloat(c + CELL_POSY2);
        // Any nonzero byte reads as true, and Level_EncodeMap writes it back as 1.
        b.alive = c[CELL_ALIVE] != 0;
        b.isBrick = c[CELL_ISBRICK] != 0;
        b.reserved30[0] = c[CELL_RESERVED30];
        b.reserved30[1] = c[CELL_RESERVED30 + 1];
        b.HalfBrickWidth = Vex_GetLEFloat(c + CELL_HALFW);
        b.HalfBrickHeight = Vex_GetLEFloat(c + CELL_HALFH);
        b.BrickWidth = Vex_GetLEFloat(c + CELL_WIDTH);
        b.BrickHeight = Vex_GetLEFloat(c + CELL_HEIGHT);
        b.bonusID = Vex_GetLE16(c + CELL_BONUSID);
        b.Hit = Vex_GetLE16(c + CELL_HIT);
        b.Resistance = Vex_GetLE16(c + CELL_RESISTANCE);
        b.explosion = Vex_GetLE16(c + CELL_EXPLOSION);
        b.expX = Vex_GetLE16(c + CELL_EXPX);
        b.expY = Vex_GetLE16(c + CELL_EXPY);
    }
    return true;
}

// Mirror of Level_DecodeMap: a field added or moved in one must change in the other too, or saved
// maps won't load as they were. The reserved bytes are written as well, so no byte of a cell is
// left unset.
void Level_EncodeMap(const sLevel& level, unsigned char out[LEVEL_MAP_FILE_SIZE])
{
    Vex_PutLEFloat(out + MAP_GRAVITY, level.Gravity);
    Vex_PutLEFloat(out + MAP_MAXSPEED, level.MaxBallSpeed);
    Vex_PutLEFloat(out + MAP_INCREMENT, level.SpeedIncrementAfterEachBat);
    std::memcpy(out + MAP_ISLAND, level.islandName, LEVEL_NAME_SIZE);
    std::memcpy(out + MAP_BRICKNAME, level.brickName, LEVEL_NAME_SIZE);
    std::memcpy(out + MAP_MUSIC, level.musicName, LEVEL_NAME_SIZE);
    std::memcpy(out + MAP_HERBE, level.herbeOverlay, LEVEL_NAME_SIZE);
    for (int i = 0; i < MAX_BRICKS; i++) {
        unsigned char* c = out + MAP_WALL + i * LEVEL_MAP_CELL_SIZE;
        const sBrique& b = level.WallOfBricks[i];
        Vex_PutLE16(c + CELL_TYPE, b.type);
        Vex_PutLE16(c + CELL_SOURCEX, b.sourceX);
        Vex_PutLE16(c + CELL_SOURCEX2, b.sourceX2);
        Vex_PutLE16(c + CELL_SOURCEY, b.sourceY);
        Vex_PutLE16(c + CELL_SOURCEY2, b.sourceY2);
        c[CELL_RESERVED10] = b.reserved10[0];
        c[CELL_RESERVED10 + 1] = b.reserved10[1];
        Vex_PutLEFloat(c + CELL_POSX, b.posX);
        Vex_PutLEFloat(c + CELL_POSY, b.posY);
        Vex_PutLEFloat(c + CELL_POSX2, b.posX2);
        Vex_PutLEFloat(c + CELL_POSY2, b.posY2);
        c[CELL_ALIVE] = b.alive ? 1 : 0;
        c[CELL_ISBRICK] = b.isBrick ? 1 : 0;
        c[CELL_RESERVED30] = b.reserved30[0];
        c[CELL_RESERVED30 + 1] = b.reserved30[1];
        Vex_PutLEFloat(c + CELL_HALFW, b.HalfBrickWidth);
        Vex_PutLEFloat(c + CELL_HALFH, b.HalfBrickHeight);
        Vex_PutLEFloat(c + CELL_WIDTH, b.BrickWidth);
        Vex_PutLEFloat(c + CELL_HEIGHT, b.BrickHeight);
        Vex_PutLE16(c + CELL_BONUSID, b.bonusID);
        Vex_PutLE16(c + CELL_HIT, b.Hit);
        Vex_PutLE16(c + CELL_RESISTANCE, b.Resistance);
        Vex_PutLE16(c + CELL_EXPLOSION, b.explosion);
        Vex_PutLE16(c + CELL_EXPX, b.expX);
        Vex_PutLE16(c + CELL_EXPY, b.expY);
    }
}

bool Level_WriteMapFile(const char* filename, const sLevel& level)
{
    // Static, so the 13052 bytes stay off the stack; two threads must not write maps at the same
    // time.
    static unsigned char bytes[LEVEL_MAP_FILE_SIZE];
    if (!filename) return false;
    Level_EncodeMap(level, bytes);
    return Vex_WriteFile(filename, (const char*)bytes, LEVEL_MAP_FILE_SIZE);
}

// The name held in a fixed field, or "" when the field holds no terminator.
void Level_PlayMusic(const char* name)
{
    // The check comes before the name goes into a path. Null and "" fail it too, so a level
    // without a usable tune name ends in silence.
    if (Level_IsPlainFileName(name)) {
        char rel[VEX_MAX_PATH + 32];
        std::snprintf(rel, sizeof rel, "data\\audio\\%s", name);
        PlayMusic(Vex_MakeFilePath(rel));
    } else {
        // Refused like a missing file: the old tune stops, nothing new plays.
        FreeMusic();
    }
}

static const char* LevelName(const char (&field)[LEVEL_NAME_SIZE])
{
    // The array reference carries the field's size, so the search for a terminator can't run past
    // it. The result points into the record and is valid only as long as the record is.
    return std::memchr(field, 0, LEVEL_NAME_SIZE) ? field : "";
}

// Copies a caller's name into a fixed field; a name too long for it is cut at 259 bytes.
static void SetLevelName(char (&field)[LEVEL_NAME_SIZE], const char* name)
{
    if (!name) name = "";
    size_t n = std::strlen(name);
    // Leaves room for the terminator: a 300 byte name keeps its first 259 bytes, with the 0 at
    // index 259. Bytes behind the terminator of a shorter name keep their old contents.
    if (n > LEVEL_NAME_SIZE - 1) n = LEVEL_NAME_SIZE - 1;
    std::memcpy(field, name, n);
    field[n] = 0;
}

bool Level_IsPlainFileName(const char* name)
{
    if (!name || !name[0]) return false;
    if (std::strchr(name, '/') || std::strchr(name, '\\')) return false;
    // Refused anywhere in the name, so "a..b.png" fails as well as "..".
    if (std::strstr(name, "..")) return false;
    if (std::strspn(name, ".") == std::strlen(name)) return false;   // "." names the folder itself
    if (std::strchr(name, ':')) return false;   // drive prefixes ("C:") and stream names
    return true;
}

// ================================================================================================
// Level pictures
// ================================================================================================

bool Level_LoadBricks(long levelnb)
{
    (void)levelnb;
    // The flag is set before the files are tried, so a failure is reported once. Later calls
    // return true without trying again until Level_FreeBricks clears it.
    if (bricksalreadyloaded) return true;
    bricksalreadyloaded = true;
    for (int k = 1; k <= 5; k++) {
        char rel[64];
        std::snprintf(rel, sizeof rel, "data\\levels\\bricks\\planche%d.png", k);
        // File numbers run from 1 to 5 and table slots from 0 to 4, so planche1.png holds the
        // undamaged bricks that DamageSheet(0) picks.
        surf_Bricks[k - 1] = CreateSurfaceFromFile(Vex_MakeFilePath(rel));
        if (!surf_Bricks[k - 1]) {
            Dialogs_Message(Vex_LanguageText("NOBRICKS", "Could not load bricks  "), Vex_LanguageText("ERROR", "Error"));
            return false;
        }
        SetTransparentColor(surf_Bricks[k - 1], 0, 0);
    }
    return true;
}

void Level_FreeBricks()
{
    // Must be cleared together with the surfaces, or the next Level_LoadBricks would return early
    // and leave the wall without pictures.
    bricksalreadyloaded = false;
    for (int k = 0; k < 5; k++)
        if (surf_Bricks[k]) FreeSurface(surf_Bricks[k]);
}

// The beach stands in for any island picture that can't be loaded. The grass picture is fixed,
// whatever name the level record holds.
static const char* const kBeachPath = "data\\levels\\islands\\beach.png";
static const char* const kHerbePath = "data\\levels\\islands\\herbe.png";

// Holds the outcome of the latest Level_LoadIslands; false until the first one.
static bool islandsLoaded = false;
bool Level_IslandsLoaded() { return islandsLoaded; }

static bool LoadIslands(long levelnb);

bool Level_LoadIslands(long levelnb)
{
    islandsLoaded = LoadIslands(levelnb);
    return islandsLoaded;
}

// Replaces the island and grass pictures with those of one level. It fails only when the beach
// fallback or a wanted grass overlay can't be loaded, and shows a message in either case.
static bool LoadIslands(long levelnb)
{
    if (levelnb < 0 || levelnb >= MAX_LEVELS) levelnb = 0;
    const sLevel& lv = AllLevels[levelnb];
    // When the island name is refused, surf_island is tested below without a new value, so this
    // relies on FreeSurface leaving the pointer null.
    if (surf_island) FreeSurface(surf_island);
    if (surf_Herbe) FreeSurface(surf_Herbe);

    const char* island = LevelName(lv.islandName);
    // A name that is not a plain file name is treated like a missing picture.
    if (Level_IsPlainFileName(island)) {
        char rel[VEX_MAX_PATH + 32];
        std::snprintf(rel, sizeof rel, "data\\levels\\islands\\%s", island);
        surf_island = CreateSurfaceFromFile(Vex_MakeFilePath(rel));
    }
    if (!surf_island) surf_island = CreateSurfaceFromFile(Vex_MakeFilePath(kBeachPath));
    if (!surf_island) {
        Dialogs_Message(Vex_LanguageText("NOISLAND", "Could not load Island"), kBeachPath);
        return false;
    }

    // Only the first byte of the overlay name counts: empty means a level without grass, which is
    // a success and leaves no overlay.
    if (lv.herbeOverlay[0] == 0) return true;
    surf_Herbe = CreateSurfaceFromFile(Vex_MakeFilePath(kHerbePath));
    if (!surf_Herbe) {
        Dialogs_Message(Vex_LanguageText("NOGRASS", "Could not load grass overlay"), kHerbePath);
        return false;
    }
    SetTransparentColor(surf_Herbe, 0, 0);
    return true;
}

// ================================================================================================
// Loading, saving, resetting the wall
// ================================================================================================

void Level_MapPathOfIndex(long lvindex, char* path, size_t size)
{
    char key[32];
    char name[LEVEL_NAME_SIZE];
    char rel[LEVEL_NAME_SIZE + 32];
    // Level 7 is looked up under the key "L7" in the LEVELS section, and the text found there is
    // the map's file name.
    std::snprintf(key, sizeof key, "L%ld", lvindex);
    // Emptied first, so a lookup that writes nothing leaves a path ending in the maps folder and
    // not in stray stack bytes.
    name[0] = 0;
    Vex_GetMessageString("LEVELS", key, name, sizeof name);
    name[sizeof name - 1] = 0;
    std::snprintf(rel, sizeof rel, "data\\levels\\maps\\%s", name);
    std::snprintf(path, size, "%s", Vex_MakeFilePath(rel));
}

// Whatever the index, the level lands in AllLevels[0]; the index only selects the file.
bool Level_LoadLevelFromIndex(long lvindex)
{
    char path[VEX_MAX_PATH * 2];
    Level_MapPathOfIndex(lvindex, path, sizeof path);
    return Level_LoadLevel(path);
}

static void ApplyLevelPictures(long levelnb)
{
    // Overwrites the overlay name from the file, so each loaded level gets grass. It must come
    // before Level_LoadIslands, which reads the name.
    std::strcpy(AllLevels[levelnb].herbeOverlay, "herbe.png");
    // Missing pictures don't fail the level load; a caller that cares asks Level_IslandsLoaded
    // afterwards.
    Level_LoadIslands(levelnb);
    Level_LoadBricks(levelnb);
    Window_Invalidate();
}

static const char* lastLoadError = nullptr;
const char* Level_LastLoadError() { return lastLoadError; }

bool Level_PhysicsFinite(const sLevel& lv)
{
    return std::isfinite(lv.Gravity) && std::isfinite(lv.MaxBallSpeed) &&
           std::isfinite(lv.SpeedIncrementAfterEachBat);
}

bool Level_LoadLevel(const char* filename)
{
    static unsigned char bytes[LEVEL_MAP_FILE_SIZE];
    static sLevel temp;
    // Set before the first return, so each way out leaves the matching reason behind; it becomes
    // null only once the file is accepted.
    lastLoadError = "MISSINGFILE";
    if (!filename) return false;
    FILE* f = File_OpenRegular(filename);
    if (!f) return false;
    size_t got = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    // A short file is as good as no file: nothing is changed. So is one whose physics are not
    // numbers: its balls would get a NaN position, never lost and never hitting anything.
    lastLoadError = "FILEISCORRUPT";
    // Decoding goes into temp, so a refused file leaves slot 0, the live wall and the physics of
    // the current level untouched.
    if (!Level_DecodeMap(bytes, got, temp) || !Level_PhysicsFinite(temp)) return false;
    lastLoadError = nullptr;

    sLevel& lv = AllLevels[0];
    lv = temp;
    // Play damages and moves this copy, while slot 0 keeps the wall as it was loaded.
    std::memcpy(WallOfBricks, lv.WallOfBricks, sizeof WallOfBricks);

    if (gLevelEditorHooks.setItemText) {
        gLevelEditorHooks.setItemText(EDID_MUSICS, LevelName(lv.musicName));
        gLevelEditorHooks.setItemText(EDID_ISLANDS, LevelName(lv.islandName));
        gLevelEditorHooks.setItemText(EDID_BRICKSET, LevelName(lv.brickName));
    }

    gGravity = lv.Gravity;
    gMaxBallSpeed = lv.MaxBallSpeed;
    gSpeedIncrementAfterEachBat = lv.SpeedIncrementAfterEachBat;
    if (gLevelEditorHooks.setValue) {
        gLevelEditorHooks.setValue(EDID_GRAVITY, gGravity);
        gLevelEditorHooks.setValue(EDID_MAXSPEED, gMaxBallSpeed);
        gLevelEditorHooks.setValue(EDID_SPEEDINC, gSpeedIncrementAfterEachBat);
    }

    ApplyLevelPictures(0);

    Level_PlayMusic(LevelName(lv.musicName));

    // Cleaning comes first because it clears isBrick on the cells it drops. Level_RestoreLevel
    // goes by that flag, so those cells neither come back to life nor add to the timer.
    Level_CleanLevel();
    Level_RestoreLevel();
    // An explosion count stored in the file would otherwise play at the start and hold
    // Level_IsWallCleared at false meanwhile.
    for (int i = 0; i < MAX_BRICKS; i++) WallOfBricks[i].explosion = 0;
    return true;
}

// Slot 0 and the physics globals change even when the write then fails. The three values must be
// finite, because Level_LoadLevel refuses a file holding any other.
bool Level_SaveLevelWithValues(const char* filename, const char* musicname, const char* brickname,
                               const char* islandname, float gravity, float maxBallSpeed, float speedIncrement)
{
    sLevel& lv = AllLevels[0];
    // The live wall is saved as it stands, so hit counts and moved positions go into the file too.
    std::memcpy(lv.WallOfBricks, WallOfBricks, sizeof WallOfBricks);
    gGravity = gravity;
    gMaxBallSpeed = maxBallSpeed;
    gSpeedIncrementAfterEachBat = speedIncrement;
    lv.Gravity = gravity;
    lv.MaxBallSpeed = maxBallSpeed;
    lv.SpeedIncrementAfterEachBat = speedIncrement;
    SetLevelName(lv.islandName, islandname);
    SetLevelName(lv.brickName, brickname);
    SetLevelName(lv.musicName, musicname);
    std::strcpy(lv.herbeOverlay, "herbe.png");
    return Level_WriteMapFile(filename, lv);
}

// Drops live bricks whose edges leave the play area or whose sizes are negative or NaN. An x must
// be above 0 and below 798, while a y may be 0 and must be below 598.
void Level_CleanLevel()
{
    for (int i = 0; i < MAX_BRICKS; i++) {
        sBrique& b = WallOfBricks[i];
        if (!(b.isBrick && b.alive)) continue;
        // Written as "not inside" so that NaN fails every test.
        bool bad = !(b.posX > 0.0f && b.posX < 798.0f) || !(b.posY >= 0.0f && b.posY < 598.0f) ||
                   !(b.posX2 > 0.0f && b.posX2 < 798.0f) || !(b.posY2 >= 0.0f && b.posY2 < 598.0f) ||
                   !(b.HalfBrickWidth >= 0.0f) || !(b.HalfBrickHeight >= 0.0f) || !(b.BrickWidth >= 0.0f) ||
                   !(b.BrickHeight >= 0.0f);
        if (bad) {
            b.isBrick = false;
            b.alive = false;
        }
    }
}

// Brings back every cell marked as a brick, undamaged, and removes all fruits. Positions are not
// reset, so a wall that has sunk stays low until the level is loaded again.
void Level_RestoreLevel()
{
    inactivityTimer = 0;
    playerInfo.timer = 0;
    for (int i = 0; i < MAX_BRICKS; i++) {
        if (WallOfBricks[i].isBrick) {
            // The level timer grows by 2 per brick, so a wall of 60 bricks starts at 120.
            playerInfo.timer += 2;
            WallOfBricks[i].alive = true;
            WallOfBricks[i].Hit = 0;
        } else {
            WallOfBricks[i].alive = false;
        }
        fruitswall[i].alive = false;
    }
}

#if TAMZO_EDITOR
bool Level_SaveLevel(const char* filename, const char* musicname, const char* brickname, const char* islandname)
{
    // The current physics values are the defaults; a slider replaces one only when its hook
    // returns true.
    float values[3] = {gGravity, gMaxBallSpeed, gSpeedIncrementAfterEachBat};
    if (gLevelEditorHooks.getValue) {
        for (int k = 0; k < 3; k++) {
            float v;
            // Counts up from EDID_GRAVITY, so the ids for gravity, maximum speed and speed
            // increment must stay consecutive and in the order of values.
            if (gLevelEditorHooks.getValue(EDID_GRAVITY + k, &v)) values[k] = v;
        }
    }
    return Level_SaveLevelWithValues(filename, musicname, brickname, islandname, values[0], values[1], values[2]);
}

// Changes only the names in the record. Without redraw the pictures on screen stay as they are
// until something loads them.
void Level_SetLevelData(long levelnb, const char* brickName, const char* islandname, bool redraw)
{
    if (levelnb < 0 || levelnb >= MAX_LEVELS) return;
    SetLevelName(AllLevels[levelnb].islandName, islandname);
    SetLevelName(AllLevels[levelnb].brickName, brickName);
    std::strcpy(AllLevels[levelnb].herbeOverlay, "herbe.png");
    if (redraw) {
        Level_LoadIslands(levelnb);
        Level_LoadBricks(levelnb);
        Level_RefreshWindow();
    }
}

// Zeroing clears isBrick in each cell, so the restore that follows revives nothing, leaves the
// timer at 0 and removes the fruits. The level's names and physics values are kept.
void Level_ClearLevel()
{
    std::memset(AllLevels[0].WallOfBricks, 0, sizeof AllLevels[0].WallOfBricks);
    std::memset(WallOfBricks, 0, sizeof WallOfBricks);
    Level_RestoreLevel();
}

void Level_RefreshWindow()
{
    Window_Invalidate();
}
#endif
