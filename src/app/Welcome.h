#pragma once
// The welcome dialog: language, full screen or window, parental lock.
#include "platform/ui/WelcomeUI.h"

// Runs the welcome dialog; true when the player pressed Ok (the preferences are then set and
// saved), false on Quit or when the dialog cannot be shown.
bool ShowWelcomeDialog();
// The last welcome dialog ended with the player's Quit (not with a failure to show it).
bool WelcomeEndedWithQuit();

// The dialogs' logic, driven by the widgets of platform/ui (or the headless answers).
// Both return the dialog's result when a command ends it, WUI_STAY otherwise.
int DialogProc(WelcomeView* dlg, int message, int id, int code);
int EnterPassProc(PasswordView* dlg, int message, int id);

// Language n (1, 2, ...) of section LANGUAGES, or null when it is not set.
const char* ReadLanguage(short n);
