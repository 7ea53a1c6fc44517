#pragma once
// For the tests that start the real program: when the environment variable
// PRINTPRE_STATE_DUMP names a file, the program writes the state of its main
// window there after each activation and after a failure message opened, then
// ends. The state is plain text, UTF-8:
//
//   caption: ...            status0: ...      status1.width: 0
//   status2: ...            button <name>: enabled|disabled
//   view.visible: 1         view.readonly: 1  view.fontsize: 8
//   message: <text of each failure shown so far>
//   format <position> <length> size=<points> <bold|underline|...>
//   view.text:
//   <the view's lines>
//
// When PRINTPRE_STATE_DUMP_STAY is set too, the program goes on: it writes
// the state anew (into a new file that replaces the old) after every
// activation, failure message and tool button click, headed by
//   serial: <n>             event: activation|message|click <button>
//   place <button>: <x> <y> <width> <height>   (on the screen)
//   waitdialog: 0|1         cover: 0|1        pdf.open: 0|1
//   current: <page from 0>  zoom: <points>

#include <string>

class TPrintPre;

void InstallStateDump(TPrintPre& window, const std::string& path);
