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

#include <string>

class TPrintPre;

void InstallStateDump(TPrintPre& window, const std::string& path);
