#pragma once
// The end of the program on every road: a DOS box of the suite (a window of
// class "tty", any title) is shown maximised and in front, when there is one.

void ShowDosBox();
