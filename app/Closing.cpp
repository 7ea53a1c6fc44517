// Closing the viewer hands the screen back to the suite: its editor window
// comes forward, the program named by the title file starts, the PDF
// export's working file goes; when the window is destroyed, a DOS box comes
// forward.

#include <QApplication>

#include <cstdio>

#include "app/Closing.h"
#include "app/Unit1.h"
#include "platform/core/CodePage.h"
#include "platform/core/CommandLine.h"
#include "platform/core/DesktopWindows.h"
#include "platform/core/Process.h"

namespace {

std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

}  // namespace

void TPrintPre::ToolButton13Click() { close(); }

void TPrintPre::RichEdit1KeyPress(int key) {
    if (key == 27) close();
}

// Ends the program without closing the window: nothing of FormClose runs.
void TPrintPre::ExitPrintPreview1Click() { QCoreApplication::exit(0); }

void TPrintPre::FormClose() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();

    if (const auto editor = platform::FindDesktopWindow("TQuillpane", std::string("Edit Code/Word File")))
        platform::BringWindowForward(editor);

    if (Trim(CloseProgramArg) != "*") {
        // The command line "<folder>\k528.exe" <argument>, split as the
        // program itself would split it; no shell sees it. A program that
        // is missing or cannot start is passed over.
        const std::string folder = AppPath();
        std::vector<std::string> argv{folder + "/k528.exe"};
        for (const auto& arg : platform::SplitArguments(CloseProgramArg))
            argv.push_back(codepage::ToUtf8(arg, codepage::SystemAnsiCodePage()));
        platform::StartProgram(argv);
    }

    const std::string workingRtf = AppPath() + "/temp.rtf";
    std::remove(workingRtf.c_str());
}

void ShowDosBox() {
    if (const auto dosBox = platform::FindDesktopWindow("tty")) platform::ShowWindowMaximized(dosBox);
}

void TPrintPre::FormDestroy() { ShowDosBox(); }
