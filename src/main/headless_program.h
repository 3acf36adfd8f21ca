#pragma once
// The body of tamzo-headless: its options, then the game on the headless back end. Returns the
// program's exit code.
int TamzoHeadlessMain(int argc, char** argv);
