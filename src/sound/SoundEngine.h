#pragma once
// Samples, the looping magnet hum, the music stream and the global volumes.
#include <cstdint>

extern uint32_t module;          // music stream now playing, 0 when none
extern uint32_t HChan_Aimant;    // channel of the looping magnet sample
// The player's volume steps 0..9, set by the options screen and kept in prefvol.raw; the engine
// gets ten times the step.
extern long vol_music;
extern long vol_sample;

void Sound_InitEngine();
void Sound_FreeEngine();
void Sound_LoadSamples();
void Sound_FreeSounds();
void Sound_SetGlobalVolumes(short music, short sample);
void PlayMusic(const char* filename);
void FreeMusic();
void Sound_FreeMusic();
void Sound_InField(short volume);
// Pause and resume of all output (the game's pause).
void Sound_Pause();
void Sound_Resume();

void Sound_PlayWall();
void Sound_PlayABonus();
void Sound_PlayFruit();
void Sound_PlayBigger();
void Sound_PlayExtra();
void Sound_PlaySmaller();
void Sound_PlayBallOnBall();
void Sound_PlayBallOnBatSimple();
void SoundPlay_SpaceInvaders();
void Sound_PlayCaisseMetalResist();
void Sound_PlayFire();
void Sound_PlayBallOnBat();
void Sound_PlayEvillBallOnBat();
void Sound_PlayCasseBox();
