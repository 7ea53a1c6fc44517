// printpre REPORT [OPTION] [ORIENTATION]: shows a line-printer report of the
// Vantrell suite page by page.

#include <QFileInfo>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Closing.h"
#include "app/StateDump.h"
#include "app/Unit1.h"
#include "platform/qt/Failure.h"
#include "platform/qt/SingleInstance.h"

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    const std::vector<std::string> args(argv, argv + argc);

    platform::SingleInstance guard(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!guard.IsFirst()) {
        // A second copy ends at once; its end still hands over to a DOS box.
        ShowDosBox();
        return 0;
    }

    TPrintPre window(args);
    guard.SetOnSecondStart([&window] { window.BringForward(); });
    if (const char* dump = std::getenv("PRINTPRE_STATE_DUMP"); dump && *dump) InstallStateDump(window, dump);

    platform::RunGuarded([&window] { window.FormCreate(); });
    window.showMaximized();
    return QApplication::exec();
}
