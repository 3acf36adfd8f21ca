#pragma once
enum ENUMPOINTERTYPE { ZZZMOUSE = 0, MOUSEPOINTER = 1, HANDPOINTER = 2, GRABPOINTER = 3 };
struct sVxSurface;
extern sVxSurface* mousePointer;
extern sVxSurface* currentPointer;

bool InitialiseCursors();
void ShowPointer();
void HotPointer(ENUMPOINTERTYPE kind);
void HideTheCursor();
void ShowTheCursor();
void FreeCursors();
// Puts the pointer's animation and visibility back to their start (tests only).
void VexCursors_ResetForTests();
