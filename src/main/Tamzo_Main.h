#pragma once
// The program's life: start-up, the menu loop, shutdown.
bool InitManagers();
void FreeEverything();
// The whole program (what main() runs); returns the exit code.
int Tamzo_Main();
