// The game's state as one JSON object, for the headless program's dumps and the replay tests.
// Floats are written with nine significant digits, enough to read back the same value.
#include "game/GameDump.h"
#include "game/GameRecords.h"
#include "game/MainGame.h"
#include "platform/Json.h"

#include <cmath>

namespace {

// Writes straight to the stream and keeps no tree, so members appear in the order of the calls and
// nothing can be changed afterwards. The caller must pair each open with a close of the matching
// bracket; this is not checked.
struct Json {
    FILE* out;
    // True while the current object or array is still empty, so the next item needs no comma. One
    // flag serves all depths: open sets it, and close clears it because the closed container is
    // itself an item of its parent. Opening an object, writing a as 1, opening and closing an
    // array b, then writing c as 2 gives {"a": 1, "b": [], "c": 2}.
    bool first = true;

    // Must be followed by exactly one value. The flag is cleared here, so the value functions need
    // not touch it.
    void key(const char* k)
    {
        if (!first) std::fputs(", ", out);
        Json_WriteString(out, k);
        std::fputs(": ", out);
        first = false;
    }
    void num(const char* k, long v)
    {
        key(k);
        std::fprintf(out, "%ld", v);
    }
    void flt(const char* k, float v)
    {
        key(k);
        if (std::isfinite(v)) std::fprintf(out, "%.9g", (double)v);
        else std::fprintf(out, "null");   // JSON has no NaN or infinity
    }
    void boolean(const char* k, bool v)
    {
        key(k);
        std::fprintf(out, v ? "true" : "false");
    }
    void str(const char* k, const char* v)
    {
        key(k);
        Json_WriteString(out, v);
    }
    // A null k is for the outermost object and for array elements, which have no name. key()
    // writes its own comma, so only the nameless case has to add one here.
    void open(const char* k, char bracket)
    {
        if (k) key(k);
        else if (!first) std::fprintf(out, ", ");
        std::fputc(bracket, out);
        first = true;
    }
    void close(char bracket)
    {
        std::fputc(bracket, out);
        first = false;
    }
};

// Tells the picture by comparing surface pointers. The null test has to come first: if surf_Balle
// were null too, a ball without a picture would be reported as normal.
const char* BallPicture(const sballe& b)
{
    if (!b.ballSurface) return "none";
    if (b.ballSurface == surf_Balle) return "normal";
    if (b.ballSurface == surf_EvilBall) return "evil";
    return "other";
}

// Called for dead balls as well, so a reader has to look at "alive" before using the rest.
void Ball(Json& j, int i)
{
    const sballe& b = allBalls[i];
    j.open(nullptr, '{');
    j.num("slot", i);
    j.str("picture", BallPicture(b));
    j.num("width", b.width);
    j.num("height", b.height);
    j.num("HalfWidth", b.HalfWidth);
    j.num("HalfHeight", b.HalfHeight);
    j.flt("posX", b.posX);
    j.flt("posY", b.posY);
    j.flt("speedX", b.speedX);
    j.flt("speedY", b.speedY);
    j.boolean("alive", b.alive);
    j.num("animTimer", b.animTimer);
    j.num("animPositionX", b.animPositionX);
    j.num("animPositionY", b.animPositionY);
    j.num("animMaxX", b.animMaxX);
    j.num("animMaxY", b.animMaxY);
    j.flt("generalSpeed", b.generalSpeed);
    j.num("ballType", b.ballType);
    j.boolean("interference", b.interference);
    j.num("intensity", b.intensity);
    j.close('}');
}

// The wall list skips cells, so "cell" is what ties an entry to its index in WallOfBricks; its
// position in the list does not.
void Brick(Json& j, int i)
{
    const sBrique& c = WallOfBricks[i];
    j.open(nullptr, '{');
    j.num("cell", i);
    j.num("type", c.type);
    j.num("sourceX", c.sourceX);
    j.num("sourceY", c.sourceY);
    j.num("sourceX2", c.sourceX2);
    j.num("sourceY2", c.sourceY2);
    j.flt("posX", c.posX);
    j.flt("posY", c.posY);
    j.flt("posX2", c.posX2);
    j.flt("posY2", c.posY2);
    j.boolean("alive", c.alive);
    j.boolean("isBrick", c.isBrick);
    j.flt("HalfBrickWidth", c.HalfBrickWidth);
    j.flt("HalfBrickHeight", c.HalfBrickHeight);
    j.flt("BrickWidth", c.BrickWidth);
    j.flt("BrickHeight", c.BrickHeight);
    j.num("bonusID", c.bonusID);
    j.num("Hit", c.Hit);
    j.num("Resistance", c.Resistance);
    j.num("explosion", c.explosion);
    j.num("expX", c.expX);
    j.num("expY", c.expY);
    j.close('}');
}

// fruitswall is walked up to MAX_BRICKS like the wall, so "cell" runs over the same range as a
// brick's.
void Fruit(Json& j, int i)
{
    const sFruit& f = fruitswall[i];
    j.open(nullptr, '{');
    j.num("cell", i);
    j.boolean("alive", f.alive);
    j.flt("x", f.x);
    j.flt("y", f.y);
    j.flt("speedx", f.speedx);
    j.flt("speedy", f.speedy);
    j.num("fruittype", f.fruittype);
    j.num("sourcefruitX", f.sourcefruitX);
    j.num("sourcefruitY", f.sourcefruitY);
    j.num("sourcefruitWidth", f.sourcefruitWidth);
    j.num("sourcefruitHeight", f.sourcefruitHeight);
    j.num("sourcefruitMaxX2", f.sourcefruitMaxX2);
    j.num("sourcefruitMaxY2", f.sourcefruitMaxY2);
    j.num("sourceX", f.sourceX);
    j.num("sourceY", f.sourceY);
    j.num("timer", f.timer);
    j.num("timermax", f.timermax);
    j.close('}');
}

// As with fruits, only live entries get here, and "cell" is the index in allBonuses.
void Capsule(Json& j, int i)
{
    const sBonus& c = allBonuses[i];
    j.open(nullptr, '{');
    j.num("cell", i);
    j.boolean("alive", c.alive);
    j.flt("x", c.x);
    j.flt("y", c.y);
    j.flt("speedy", c.speedy);
    j.num("bonustype", c.bonustype);
    j.num("sourceBrickCenterX", c.sourceBrickCenterX);
    j.num("sourceBrickCenterY", c.sourceBrickCenterY);
    j.num("bonusX", c.bonusX);
    j.num("bonusY", c.bonusY);
    j.close('}');
}

// Takes the record as well as the index because two arrays share it: bullets and shells. Both
// callers pass live entries only, so no "alive" is written.
void Shot(Json& j, int i, const sCartouche& s)
{
    j.open(nullptr, '{');
    j.num("slot", i);
    j.flt("x", s.x);
    j.flt("y", s.y);
    j.flt("speedX", s.speedX);
    j.flt("speedY", s.speedY);
    j.close('}');
}

// Writes a named member, so it must be called while an object is open, not an array.
void Player(Json& j)
{
    const sPlayerBonusInfo& p = playerInfo;
    j.open("playerInfo", '{');
    j.boolean("stickyBat", p.stickyBat);
    j.boolean("reverseGravity", p.reverseGravity);
    j.boolean("bigBat", p.bigBat);
    j.boolean("lasers", p.lasers);
    j.boolean("underBat", p.underBat);
    j.boolean("gravity", p.gravity);
    j.boolean("freeze", p.freeze);
    j.boolean("google", p.google);
    j.boolean("reverse", p.reverse);
    j.boolean("spaceInvaders", p.spaceInvaders);
    j.num("timerReverse", p.timerReverse);
    j.num("timerGoogle", p.timerGoogle);
    j.num("timerGravity", p.timerGravity);
    j.num("timerReverseGravity", p.timerReverseGravity);
    j.num("timerFreeze", p.timerFreeze);
    j.num("timerSpaceInvaders", p.timerSpaceInvaders);
    j.num("lives", p.lives);
    j.num("timer", p.timer);
    j.num("score", p.score);
    j.num("level", p.level);
    j.boolean("nextLevel", p.nextLevel);
    j.close('}');
}

} // namespace

// Reads the game's globals and changes none of them. A null out writes nothing, and a null screen
// becomes an empty string. The stream is neither flushed nor closed, and no newline follows the
// last brace; that is left to the caller.
void GameDump_Write(FILE* out, const char* screen)
{
    if (!out) return;
    Json j{out};
    j.open(nullptr, '{');
    j.str("screen", screen ? screen : "");
    j.boolean("demo", gSelfRunningDemo);
    j.num("gCurrentLevel", gCurrentLevel);
    j.boolean("gWinLose", gWinLose);
    j.boolean("gGameIsReallyOver", gGameIsReallyOver);
    j.num("inactivityTimer", inactivityTimer);

    j.open("physics", '{');
    j.flt("gGravity", gGravity);
    j.flt("gMaxBallSpeed", gMaxBallSpeed);
    j.flt("gSpeedIncrementAfterEachBat", gSpeedIncrementAfterEachBat);
    j.close('}');

    j.open("bat", '{');
    j.flt("batPosition", batPosition);
    j.num("curBat", curBat);
    // An index outside 0 to 4 gives a width of 0 instead of a read beyond the five widths; curBat
    // itself is written unchanged above.
    j.flt("width", curBat >= 0 && curBat < 5 ? batWidth[curBat] : 0.0f);
    j.flt("ropeIndex", ropeIndex);
    j.flt("singeAnim", singeAnim);
    j.num("monkeyIndex", monkeys.curIndex);
    j.num("monkeyMaxIndex", monkeys.MaxAnimIndex);
    j.close('}');

    j.open("gun", '{');
    j.num("gunShootX", gunShootX);
    j.num("gunShootY", gunShootY);
    j.num("gunShootFrame", gunShootFrame);
    j.num("gunShootWidth", gunShootWidth);
    j.num("gunShootHeight", gunShootHeight);
    j.num("gunShootMaxX", gunShootMaxX);
    j.num("gunShootMaxY", gunShootMaxY);
    j.num("curCartouche", curCartouche);
    j.open("bullets", '[');
    // Free slots are left out: with bullets 0 and 3 alive the array has two elements, whose "slot"
    // values are 0 and 3.
    for (int i = 0; i < MAX_BULLETS; i++)
        if (bullet[i].alive) Shot(j, i, bullet[i]);
    j.close(']');
    j.open("shells", '[');
    for (int i = 0; i < MAX_BULLETS; i++)
        if (cartouche[i].alive) Shot(j, i, cartouche[i]);
    j.close(']');
    j.close('}');

    Player(j);

    j.open("balls", '[');
    // All slots are written, so here the position in the array equals the slot number.
    for (int i = 0; i < MAX_BALLS; i++) Ball(j, i);
    j.close(']');

    // Cells that never held a brick are all zero and left out; the others come with their index.
    long alive = 0;
    // Counted in a pass of its own because the number is written ahead of the list. It can be
    // smaller than the list's length, since the list also takes dead cells that have isBrick or
    // explosion set.
    for (int i = 0; i < MAX_BRICKS; i++)
        if (WallOfBricks[i].alive) alive++;
    j.num("bricksAlive", alive);
    j.open("wall", '[');
    for (int i = 0; i < MAX_BRICKS; i++)
        if (WallOfBricks[i].isBrick || WallOfBricks[i].alive || WallOfBricks[i].explosion) Brick(j, i);
    j.close(']');
    j.open("fruits", '[');
    for (int i = 0; i < MAX_BRICKS; i++)
        if (fruitswall[i].alive) Fruit(j, i);
    j.close(']');
    j.open("capsules", '[');
    for (int i = 0; i < MAX_BRICKS; i++)
        if (allBonuses[i].alive) Capsule(j, i);
    j.close(']');
    j.close('}');
}
