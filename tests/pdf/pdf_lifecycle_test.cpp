// The document lifecycle of TPdfBox: BeginDoc, NewPage, EndDoc, Abort, the
// four events, the output file rules and the abandon rule.

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"
#include "platform/core/ProgramFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace fs = std::filesystem;
using pdftest::ReadFile;

namespace {

// Catches EPdfError alone. An exception of another type leaves the helper and fails the test,
// which some tests below rely on.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EPdfError& e) {
        return e.what();
    }
    return "(no error)";
}

// Records every event in order, with the page counter it saw.
struct EventLog {
    std::vector<std::string> events;
    // The handlers keep references to this log and to the box. Where the log is declared after the
    // box it is destroyed first, so a test must have closed its document by its end; otherwise the
    // box's destructor would raise OnAbort into a dead log.
    void Attach(TPdfBox& box) {
        box.SetOnStart([this, &box](void* s) { Add("start", box, s == &box); });
        // The new page event passes the canvas as its sender, unlike the other three, which pass
        // the box.
        box.SetOnNewPage([this, &box](void* s) { Add("page", box, s == box.Canvas()); });
        box.SetOnEnd([this, &box](void* s) { Add("end", box, s == &box); });
        box.SetOnAbort([this, &box](void* s) { Add("abort", box, s == &box); });
    }
    void Add(const char* what, const TPdfBox& box, bool rightSender) {
        // A wrong sender changes the recorded text, so the tests that compare the list notice it
        // without a check of their own.
        events.push_back(std::string(what) + " " + std::to_string(box.PageCounter()) + (rightSender ? "" : " WRONG SENDER"));
    }
};

}  // namespace

TEST(PdfLifecycle, EventsFireInOrderWithThePageCount) {
    pdftest::TempDir dir;
    TPdfBox box;
    EventLog log;
    log.Attach(box);
    box.SetFileName(dir.File("events.pdf"));
    box.BeginDoc();
    box.NewPage();
    box.NewPage();
    // Replaces the log's own end handler, so no "end 3" is recorded. Instead it notes the state in
    // which OnEnd runs: the file is already on disk, but the box still counts as open.
    box.SetOnEnd([&](void*) {
        log.events.push_back(box.DocumentOpen() ? "end, still open" : "end, closed");
        log.events.push_back(fs::exists(box.FileName()) ? "file there" : "file missing");
    });
    box.EndDoc();
    // OnStart sees 0 because it runs before the first page is counted; each page event sees its
    // own page included.
    EXPECT_EQ(log.events, (std::vector<std::string>{"start 0", "page 1", "page 2", "page 3", "end, still open", "file there"}));
    EXPECT_FALSE(box.DocumentOpen());
    EXPECT_FALSE(box.Aborted());
    EXPECT_EQ(box.PageCounter(), 3);  // kept after the end
    const std::string pdf = ReadFile(box.FileName());
    EXPECT_EQ(pdftest::StructureProblems(pdf), "");
    EXPECT_EQ(pdftest::ReaderProblems(box.FileName(), 3, "595.276 x 841.89"), "");
    // Each page uses two object numbers, its content and then the page itself, so the page objects
    // are 7, 9 and 11.
    EXPECT_NE(pdf.find("/Kids[\n7 0 R\n9 0 R\n11 0 R\n]\n/Count 3\n"), std::string::npos);
}

TEST(PdfLifecycle, EveryPageLetsWaitingWindowMessagesRunOnce) {
    pdftest::TempDir dir;
    TPdfBox box;
    std::vector<int> seen;
    // The counter has already risen when the hook runs, so two pages record 1 and 2. A second call
    // for one page would show as a repeated number.
    SetProcessMessagesHook([&] { seen.push_back(box.PageCounter()); });
    box.SetFileName(dir.File("messages.pdf"));
    box.BeginDoc();
    box.NewPage();
    box.EndDoc();
    // The hook refers to locals of this test and is not tied to the box, so it is taken out before
    // they go.
    SetProcessMessagesHook(nullptr);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(PdfLifecycle, BeginDocTwiceAbandonsTheFirstDocument) {
    pdftest::TempDir dir;
    TPdfBox box;
    EventLog log;
    log.Attach(box);
    box.SetFileName(dir.File("twice.pdf"));
    box.BeginDoc();
    // The refused call also closes and deletes the document that was open; the checks below show
    // both halves of that.
    EXPECT_EQ(ErrorOf([&] { box.BeginDoc(); }), "PDF document already open");
    EXPECT_FALSE(fs::exists(box.FileName()));
    EXPECT_TRUE(box.Aborted());
    EXPECT_EQ(log.events, (std::vector<std::string>{"start 0", "page 1", "abort 1"}));
    // After an abandonment pages and the end do nothing, and measuring state stays quiet.
    box.NewPage();
    box.EndDoc();
    EXPECT_EQ(box.PageCounter(), 1);
    EXPECT_FALSE(fs::exists(box.FileName()));
    box.BeginDoc();  // a third call begins a fresh document
    EXPECT_FALSE(box.Aborted());
    box.EndDoc();
    EXPECT_EQ(pdftest::StructureProblems(ReadFile(box.FileName())), "");
}

TEST(PdfLifecycle, BeginDocRefusesAnEmptyOrNegativePageSize) {
    struct Case {
        int width, height;
        const char* error;
    };
    // The height is checked before the width: with both at 0 the message names PageHeight. Zero
    // and negative values are refused alike.
    const Case cases[] = {
        {2100, 0, "Invalid property value: PageHeight"}, {0, 2970, "Invalid property value: PageWidth"},
        {0, 0, "Invalid property value: PageHeight"},    {2100, -1, "Invalid property value: PageHeight"},
        {-2100, 2970, "Invalid property value: PageWidth"},
    };
    pdftest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TPdfBox box;
        EventLog log;
        log.Attach(box);
        box.SetFileName(dir.File("size.pdf"));
        box.SetPageWidth(c.width);
        box.SetPageHeight(c.height);
        EXPECT_EQ(ErrorOf([&] { box.BeginDoc(); }), c.error);
        EXPECT_FALSE(box.DocumentOpen());
        // The size is checked before anything is opened, so there is nothing to abandon: no event
        // fires, no file appears and Aborted stays false.
        EXPECT_FALSE(box.Aborted());
        EXPECT_TRUE(log.events.empty());
        EXPECT_FALSE(fs::exists(dir.File("size.pdf")));
    }
}

TEST(PdfLifecycle, PaperSizeZeroIsRefusedByBeginDoc) {
    pdftest::TempDir dir;
    TPdfBox box;
    box.SetFileName(dir.File("custom.pdf"));
    // The setter accepts 0 without an error; the refusal comes at BeginDoc, worded as a bad page
    // height.
    box.SetPaperSize(0);
    EXPECT_EQ(ErrorOf([&] { box.BeginDoc(); }), "Invalid property value: PageHeight");
}

TEST(PdfLifecycle, FileNamesWithoutAFolderGoToTheProgramFolder) {
    const std::string folder = platform::ProgramFolder();
    struct Case {
        const char* given;
        std::string completed;
    };
    // An empty name becomes File.pdf in the program folder, and a bare name gets that folder put
    // in front.
    const Case cases[] = {{"", folder + "/File.pdf"}, {"Out-lifecycle-test.pdf", folder + "/Out-lifecycle-test.pdf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        TPdfBox box;
        box.SetFileName(c.given);
        box.BeginDoc();
        // BeginDoc stores the completed path back in the box, so callers can find the file through
        // FileName.
        EXPECT_EQ(box.FileName(), c.completed);
        box.EndDoc();
        EXPECT_EQ(pdftest::StructureProblems(ReadFile(c.completed)), "");
        // These files lie outside the temporary folder, so the test has to delete them itself.
        fs::remove(c.completed);
    }
    pdftest::TempDir dir;
    TPdfBox box;
    const std::string withFolder = dir.File("C:Out.pdf");  // a colon is no folder part here
    box.SetFileName(withFolder);
    box.BeginDoc();
    box.EndDoc();
    EXPECT_EQ(box.FileName(), withFolder);
    EXPECT_TRUE(fs::exists(withFolder));
}

TEST(PdfLifecycle, BeginDocReplacesAnExistingFile) {
    pdftest::TempDir dir;
    const std::string name = dir.File("old.pdf");
    // Far longer than an empty document, so a file overwritten without being cut would keep a tail
    // of old bytes after the new end.
    pdftest::WriteFile(name, std::string(100000, 'x'));
    TPdfBox box;
    box.SetFileName(name);
    box.BeginDoc();
    box.EndDoc();
    EXPECT_EQ(pdftest::StructureProblems(ReadFile(name)), "");
}

TEST(PdfLifecycle, OutputFileThatCannotBeReplacedOrCreated) {
    pdftest::TempDir dir;
    // A folder in the way cannot be deleted like a file.
    fs::create_directories(dir.path() / "busy.pdf" / "inside");
    struct Case {
        std::string name;
        std::string message;
    };
    // Two different failures: an existing name that cannot be removed is reported as locked, and a
    // name whose folder does not exist as one that cannot be opened.
    const Case cases[] = {
        {dir.File("busy.pdf"), "File locked: " + dir.File("busy.pdf")},
        {dir.File("missing-folder/out.pdf"), "Can't open file: " + dir.File("missing-folder/out.pdf")},
        // The file system's UTF-8 name in the message's single-byte text.
        {dir.File("M\xC3\xBCller/out.pdf"), "Can't open file: " + dir.File("M\xFCller/out.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPdfBox box;
        EventLog log;
        log.Attach(box);
        box.SetFileName(c.name);
        EXPECT_EQ(ErrorOf([&] { box.BeginDoc(); }), c.message);
        EXPECT_FALSE(box.DocumentOpen());
        // As with a bad page size, a failed start is not an abandonment: Aborted stays false and
        // OnAbort is not called.
        EXPECT_FALSE(box.Aborted());
        EXPECT_TRUE(log.events.empty());
    }
    // The attempt to replace the name must not empty the folder that stands in the way.
    EXPECT_TRUE(fs::exists(dir.path() / "busy.pdf" / "inside"));
}

TEST(PdfLifecycle, EndDocAndAbortDoNothingWhenIdle) {
    TPdfBox box;
    EventLog log;
    log.Attach(box);
    box.EndDoc();
    box.Abort();
    EXPECT_TRUE(log.events.empty());
    // Abort sets the flag only when there was a document to abandon.
    EXPECT_FALSE(box.Aborted());
    // There is no page to start outside a document.
    EXPECT_EQ(ErrorOf([&] { box.NewPage(); }), "Document not opened");
    EXPECT_EQ(box.PageCounter(), 0);
}

TEST(PdfLifecycle, AbortDeletesThePartialFile) {
    pdftest::TempDir dir;
    TPdfBox box;
    EventLog log;
    log.Attach(box);
    box.SetFileName(dir.File("partial.pdf"));
    box.BeginDoc();
    box.NewPage();
    box.Abort();
    EXPECT_FALSE(fs::exists(box.FileName()));
    EXPECT_TRUE(box.Aborted());
    EXPECT_FALSE(box.DocumentOpen());
    // OnAbort still sees the page count reached so far, 2, because the counter is not reset before
    // it runs.
    EXPECT_EQ(log.events, (std::vector<std::string>{"start 0", "page 1", "page 2", "abort 2"}));
}

TEST(PdfLifecycle, AFailingAbortHandlerDoesNotHideTheError) {
    pdftest::TempDir dir;
    TPdfBox box;
    box.SetFileName(dir.File("handler.pdf"));
    // Deliberately not an EPdfError: if it took the place of the first error, ErrorOf would let it
    // through and the test would fail.
    box.SetOnAbort([](void*) { throw std::runtime_error("handler failed"); });
    box.BeginDoc();
    // Changing a property of an open document is an error that abandons it, which is what brings
    // the abort handler into play here.
    EXPECT_EQ(ErrorOf([&] { box.SetTitle("x"); }), "Can't modify property when opened: Title");
    EXPECT_FALSE(box.DocumentOpen());
    EXPECT_FALSE(fs::exists(box.FileName()));
}

TEST(PdfLifecycle, AFailingEndHandlerLeavesTheFinishedFileAndAClosedBox) {
    pdftest::TempDir dir;
    const std::string name = dir.File("ended.pdf");
    {
        TPdfBox box;
        box.SetFileName(name);
        box.SetOnEnd([](void*) { throw std::runtime_error("handler failed"); });
        box.BeginDoc();
        // The handler's error reaches the caller, yet the box still closes. Aborted stays false
        // because the file was complete before OnEnd ran.
        EXPECT_THROW(box.EndDoc(), std::runtime_error);
        EXPECT_FALSE(box.DocumentOpen());
        EXPECT_FALSE(box.Aborted());
        box.SetOnEnd(nullptr);
        EXPECT_EQ(ErrorOf([&] { box.NewPage(); }), "Document not opened");  // the box is idle
    }
    // Destroying the box abandoned nothing: the file is complete.
    EXPECT_EQ(pdftest::StructureProblems(ReadFile(name)), "");
}

TEST(PdfLifecycle, AnAbortHandlerThatIsRefusedDoesNotAbandonAgain) {
    pdftest::TempDir dir;
    TPdfBox box;
    int calls = 0;
    box.SetFileName(dir.File("refused.pdf"));
    box.SetOnAbort([&](void*) {
        // The document is still open while OnAbort runs, so this is refused.
        if (++calls == 1) box.SetTitle("next");
    });
    box.BeginDoc();
    // Here the handler's error does reach the caller: Abort was asked for directly, so there is no
    // earlier error for it to hide.
    EXPECT_EQ(ErrorOf([&] { box.Abort(); }), "Can't modify property when opened: Title");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(box.DocumentOpen());
    EXPECT_TRUE(box.Aborted());
    EXPECT_FALSE(fs::exists(box.FileName()));
    // The refused title was not stored either.
    EXPECT_EQ(box.Title(), "");
}

TEST(PdfLifecycle, DestroyingAnOpenBoxAbandonsTheDocument) {
    pdftest::TempDir dir;
    // Declared outside the block so that it outlives the box, whose destructor calls the handler.
    std::vector<std::string> events;
    {
        TPdfBox box;
        box.SetFileName(dir.File("destroyed.pdf"));
        box.SetOnAbort([&](void*) { events.push_back("abort"); });
        box.BeginDoc();
    }
    EXPECT_EQ(events, std::vector<std::string>{"abort"});
    EXPECT_FALSE(fs::exists(dir.File("destroyed.pdf")));
}

TEST(PdfLifecycle, AnAbandonedPageLeavesNothingInTheNextDocument) {
    pdftest::TempDir dir;
    TPdfBox box;
    box.SetFileName(dir.File("again.pdf"));
    box.BeginDoc();
    box.Canvas()->AppendContentLine("(left over) Tj");
    box.Canvas()->SetCharacterSpacing(10);
    box.Abort();
    // Abandoning clears the canvas at once, both its lines and its character spacing, without
    // waiting for the next BeginDoc.
    EXPECT_TRUE(box.Canvas()->ContentLines().empty());
    EXPECT_EQ(box.Canvas()->CharSpacing(), 0);
    box.BeginDoc();
    box.Canvas()->AppendContentLine("BT");
    box.EndDoc();
    const std::string pdf = ReadFile(box.FileName());
    EXPECT_EQ(pdf.find("left over"), std::string::npos);
    // The length 3 is BT and its line break, so neither the old text nor a spacing line came
    // along.
    EXPECT_NE(pdf.find("6 0 obj\n<<\n/Length 3\n>>\nstream\nBT\nendstream\n"), std::string::npos);
    EXPECT_EQ(pdftest::StructureProblems(pdf), "");
}

TEST(PdfLifecycle, LinesMadeWhileNoDocumentWasOpenStayOut) {
    pdftest::TempDir dir;
    TPdfBox box;
    // The value set while idle is kept, but the content line it would make is not: the page writes
    // its own. Ten units are 2.835 points.
    box.Canvas()->SetCharacterSpacing(10);  // as a style with spacing selected beforehand does
    box.SetFileName(dir.File("spacing.pdf"));
    box.BeginDoc();
    // The first page sets the spacing again itself, once.
    EXPECT_EQ(box.Canvas()->ContentLines(), std::vector<std::string>{"2.835 Tc"});
    box.NewPage();
    // Content starts empty on a new page, so a spacing still in force has to be written there
    // again.
    EXPECT_EQ(box.Canvas()->ContentLines(), std::vector<std::string>{"2.835 Tc"});
    // Setting the value already in force adds no line; the change to 0 adds exactly one.
    box.Canvas()->SetCharacterSpacing(10);
    box.Canvas()->SetCharacterSpacing(0);
    EXPECT_EQ(box.Canvas()->ContentLines(), (std::vector<std::string>{"2.835 Tc", "0 Tc"}));
    box.EndDoc();
    EXPECT_EQ(pdftest::StructureProblems(ReadFile(box.FileName())), "");
}

TEST(PdfLifecycle, FileIdentifier) {
    struct Case {
        long double dayCount;
        const char* fileName;
        const char* id;
    };
    // 09:30:00 on 15 December 2026 is day 46371 and 0.395833...
    const long double example = 46371.0L + (9.5L / 24.0L);
    // The day count is taken to four decimals without the point: 46371.39583 gives 463713958. Then
    // come the letters at positions 3, 6, 9 and so on: in the first path the backslash at 3 and
    // the point at 15 are dropped, leaving m, R, o and f. The second name has no letter at those
    // places. Adding 0.00001 makes the tail 8.43 and still gives 8; 0.00002 makes it 8.53 and
    // rounds to 9.
    const Case cases[] = {
        {example, "C:\\Temp\\Report.pdf", "463713958mRof"},
        {example, "12.345.678", "463713958"},
        {example + 0.00001L, "ABCDEF", "463713958CF"},
        {example + 0.00002L, "", "463713959"},
    };
    for (const Case& c : cases) EXPECT_EQ(TPdfBox::MakeFileId(c.dayCount, c.fileName), c.id) << c.fileName;
    // Nine digits and 333 letters would make 342 characters; the identifier is cut at 255.
    EXPECT_EQ(TPdfBox::MakeFileId(example, std::string(1000, 'a')).size(), 255u);
}

TEST(PdfLifecycle, DayCountOfALocalTime) {
    TLocalTime t;
    t.Year = 2026, t.Month = 12, t.Day = 15, t.Hour = 9, t.Minute = 30;
    // 09:30 is 9.5 / 24 = 0.3958333 of a day.
    EXPECT_NEAR(static_cast<double>(DayCount(t)), 46371.3958333, 1e-6);
    EXPECT_EQ(PdfDateText(t), "D:20261215093000");
    TLocalTime start;
    // An unset time is the zero of the count. With 1 January 1970 as day 25569, that is 30
    // December 1899.
    EXPECT_EQ(DayCount(start), 0.0L);
}

TEST(PdfLifecycle, WantShowHandsTheFinishedFileToTheDesktopOpener) {
    pdftest::TempDir dir;
    // A stand-in for xdg-open that notes its arguments.
    const std::string opener = dir.File("xdg-open");
    // The arguments go to a temporary name that is then renamed, so the loop below cannot find the
    // file half written. Each argument gets a line of its own.
    pdftest::WriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    fs::permissions(opener, fs::perms::owner_all);
    // Saved so that it can be restored at the end; the script's folder is put in front, so it is
    // found before an installed xdg-open.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);

    TPdfBox box;
    box.SetFileName(dir.File("shown file.pdf"));
    box.BeginDoc();
    box.EndDoc();  // WantShow off: nothing started
    box.SetWantShow(true);
    box.SetFileName(dir.File("shown file.pdf"));
    box.BeginDoc();
    box.EndDoc();
    // The opener may still be running when EndDoc returns, so its note is awaited for up to 250 *
    // 20 ms, five seconds.
    for (int i = 0; i < 250 && !fs::exists(opener + ".args"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A single line shows that the name with a space arrived as one argument.
    EXPECT_EQ(ReadFile(opener + ".args"), dir.File("shown file.pdf") + "\n");

    // The file gone before it is shown (here an OnEnd handler takes it).
    box.SetOnEnd([&](void*) { fs::remove(box.FileName()); });
    box.BeginDoc();
    // OnEnd runs before the file is handed over, so the missing file is noticed only then. The
    // document had already ended, hence a closed box and no abandonment.
    EXPECT_EQ(ErrorOf([&] { box.EndDoc(); }), "File not found: " + box.FileName());
    EXPECT_FALSE(box.DocumentOpen());
    EXPECT_FALSE(box.Aborted());
    ::setenv("PATH", oldPath.c_str(), 1);
}
