#pragma once
// The game window, the 800 x 600 back buffer and the frame flip.
extern long gBPP;

bool InitializeGraphicEngine(bool windowed);
bool CreateGameWindow(short width, short height, bool windowed);
bool InitializeDirectX(bool windowed);
bool CreateMainSurfaces(bool windowed);
void InitializeFont();
void FreeFont();
void Flip_Screen();
void ClearBackBuffer();
void VexarisWindowProc(int kind, int value);
bool FreeGraphicEngine();
