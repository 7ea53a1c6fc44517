/*
 * Writes the viewer's visible state to a text file so that a test can check it from outside.
 * InstallStateDump hooks the window's activation and the showing of failure messages. By default
 * the first such event leads to one dump and the end of the program; with PRINTPRE_STATE_DUMP_STAY
 * set, the program stays and the file is renewed after each event and button click. Both ways
 * share Write and a growing list of messages. The callbacks hold the window by reference, so it
 * must outlive them.
 */
#include "app/StateDump.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "app/Unit1.h"
#include "output/Unit3.h"
#include "platform/core/CodePage.h"
#include "platform/qt/Failure.h"

namespace {

std::string Utf8(const std::string& text) { return codepage::ToUtf8(text); }

// Positions count from 0 over the whole view text, line endings included. With a plain size of 9,
// five bold characters from position 10 give "format 10 5 size=9 bold".
void WriteFormats(std::ostream& out, platform::RichView& view) {
    // One line per run of characters of a line that differ from the view's
    // plain font.
    const int length = view.TextLength();
    platform::RichView::Attributes run{view.FontSize(), 0};
    int runStart = 0;
    auto flush = [&](int end) {
        // Empty runs and runs in the plain font are left out.
        if (end > runStart && (run.size != view.FontSize() || run.style != 0)) {
            out << "format " << runStart << " " << end - runStart << " size=" << run.size;
            if (run.style & platform::fsBold) out << " bold";
            if (run.style & platform::fsItalic) out << " italic";
            if (run.style & platform::fsUnderline) out << " underline";
            if (run.style & platform::fsStrikeOut) out << " strikeout";
            out << "\n";
        }
    };
    const std::string text = view.Text();
    // Text() is indexed up to TextLength(), so the two must count the same characters.
    for (int p = 0; p < length; ++p) {
        if (text[static_cast<size_t>(p)] == '\r' || text[static_cast<size_t>(p)] == '\n') {
            flush(p);  // runs end with their line
            run = {view.FontSize(), 0};
            // The run starts on the line ending itself, which does no harm: it is plain, and a
            // formatted character after it starts a run of its own.
            runStart = p;
            continue;
        }
        const auto a = view.AttributesAt(p);
        if (a.size != run.size || a.style != run.style) {
            flush(p);
            run = a;
            runStart = p;
        }
    }
    // The last line may have no ending to close its run.
    flush(length);
}

// What a test needs to drive the window from outside and to see an export.
void WriteExtras(std::ostream& out, TPrintPre& window) {
    for (QToolButton* b : window.findChildren<QToolButton*>()) {
        // Screen coordinates, so that a pointer can be sent to the button from outside the
        // program.
        const QPoint at = b->mapToGlobal(QPoint(0, 0));
        out << "place " << b->objectName().toStdString() << ": " << at.x() << " " << at.y() << " " << b->width()
            << " " << b->height() << "\n";
    }
    out << "waitdialog: " << (Form3 != nullptr) << "\n";
    out << "cover: " << (window.findChild<QWidget*>("ExportCover") != nullptr) << "\n";
    out << "pdf.open: " << window.PdfBox1().DocumentOpen() << "\n";
    out << "current: " << window.CurrentPage << "\n";
    out << "zoom: " << window.ZoomFontSize << "\n";
}

// An event name adds the serial number and the extras; the single dump before exit passes none.
// The view text comes last and runs to the end of the file, so a reader needs no end mark.
void Write(TPrintPre& window, const std::string& path, const std::vector<std::string>& messages,
           const std::string& event = {}) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!event.empty()) {
        // Counts on across calls, so a reader can tell a new dump from the one before even when
        // the event is the same.
        static int serial = 0;
        out << "serial: " << ++serial << "\nevent: " << event << "\n";
        WriteExtras(out, window);
    }
    out << "caption: " << Utf8(window.Caption()) << "\n";
    for (int i = 0; i < 3; ++i) out << "status" << i << ": " << Utf8(window.StatusPanelText(i)) << "\n";
    out << "status1.width: " << window.StatusPanelWidth(1) << "\n";
    for (QToolButton* b : window.findChildren<QToolButton*>())
        out << "button " << b->objectName().toStdString() << ": " << (b->isEnabled() ? "enabled" : "disabled")
            << "\n";
    platform::RichView& view = window.RichEdit1();
    out << "view.visible: " << view.Visible() << "\n";
    out << "view.readonly: " << view.ReadOnly() << "\n";
    out << "view.fontsize: " << view.FontSize() << "\n";
    out << "pages: " << window.PageCount << "\n";
    for (const auto& m : messages) out << "message: " << Utf8(m) << "\n";
    WriteFormats(out, view);
    out << "view.text:\n";
    for (int i = 0; i < view.LineCount(); ++i) out << Utf8(view.Line(i)) << "\n";
}

// The state after every activation, failure message and tool button click,
// each time written whole to a new file that then takes the name of the old.
void InstallStayingDump(TPrintPre& window, const std::string& path) {
    // Shared by the callbacks, which run long after this function has returned. The list is not
    // cleared, so each dump repeats the earlier messages.
    auto messages = std::make_shared<std::vector<std::string>>();
    auto dump = [&window, path, messages](const std::string& event) {
        Write(window, path + ".new", *messages, event);
        // Write has closed its stream by now, so the file is complete before it takes the final
        // name, and a reader polling that name does not meet a half-written dump.
        std::rename((path + ".new").c_str(), path.c_str());
    };
    window.SetOnActivated([dump] { dump("activation"); });
    platform::SetOnFailureShown([messages, dump, &window](const std::string& text) {
        messages->push_back(text);
        // The delay lets the event loop run before the state is taken. With the window as context,
        // the timer's call is dropped if the window is destroyed first.
        QTimer::singleShot(100, &window, [dump] { dump("message"); });
    });
    // Connected after the window's own handlers, so they have run.
    for (QToolButton* b : window.findChildren<QToolButton*>())
        QObject::connect(b, &QToolButton::clicked, &window,
                         [dump, name = b->objectName().toStdString()] { dump("click " + name); });
}

}  // namespace

void InstallStateDump(TPrintPre& window, const std::string& path) {
    // A variable that is set but empty counts as not set.
    if (const char* stay = std::getenv("PRINTPRE_STATE_DUMP_STAY"); stay && *stay) {
        InstallStayingDump(window, path);
        return;
    }
    auto messages = std::make_shared<std::vector<std::string>>();
    auto dumpAndEnd = [&window, path, messages] {
        // Messages that arrive within these 100 ms still get into the dump, since the list is read
        // only when the timer fires.
        QTimer::singleShot(100, &window, [&window, path, messages] {
            Write(window, path, *messages);
            // The exit code is 0 even after a failure; the message lines in the file tell the
            // difference.
            QCoreApplication::exit(0);
        });
    };
    window.SetOnActivated(dumpAndEnd);
    platform::SetOnFailureShown([messages, dumpAndEnd](const std::string& text) {
        messages->push_back(text);
        dumpAndEnd();
    });
}
