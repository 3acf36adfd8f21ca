#pragma once
// The welcome dialog: language, full screen or window, parental lock.
bool ShowWelcomeDialog();
void ShowTamzoHelp();
void RestaureResolution();
