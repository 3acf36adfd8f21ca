#pragma once
// Sub-commands of tamzo-tool; each returns the exit code.
int Tool_Picture(int argc, char** argv);   // picture IN OUT.png
int Tool_Prefs(int argc, char** argv);     // prefs FILE
int Tool_Map(int argc, char** argv);       // map dump FILE | map build TEXT OUT
int Tool_Scores(int argc, char** argv);    // scores FILE
