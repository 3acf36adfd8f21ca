#pragma once
// Editing the wall in the game window while the editor's "Edit Mode" is on (editor build): the
// edit view and the edit step the game loop runs each frame instead of the simulation.

// The edit view: background, rope, wheel, monkeys and bat, every design brick, the panel monkey,
// and the bonus labels and resistances of the bricks. Also used by the game window's repaint.
void MainGame_BlitGameForEdition();
void LevelEdition_DrawBonuses();

// One frame of the edit step, after the edit view was drawn: the first press after the game
// window was activated only takes the mouse back; later ones edit.
void Edit_Step();
void Edit_MoveBricks();
void Edit_DrawPositionRectangle();
void Edit_DropPiece(short mx, short my);
void Edit_RemovePiece(short mx, short my);
void Edit_PutBrick(long i, long mx, long my, long blocksizeX, long blocksizeY);
void Edit_Bonus(short mx, short my);
