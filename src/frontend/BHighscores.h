#pragma once
// The high-score screen: shows the table, and takes a name when score enters it (-1: show only).
// True when the score entered the table.
bool LaunchHighscores(long score);
