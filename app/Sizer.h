#pragma once
// Lays the main window and its view out for the screen: the view as wide as
// 115 letters "W" of Courier New 9 points (147 in landscape), centred, with
// a drop shadow; on a screen exactly 800 pixels wide it fills the window.

#include <QSize>

class TPrintPre;

void FitViewerToScreen(TPrintPre& form, QSize screen);
