// Save As in the built program, driven as a user drives it: a click on the
// button, the path typed into the save dialog, Return; on an X server of the
// test's own.

#include "tests/output/ExportProgram.h"

#include <cerrno>
#include <sys/stat.h>

#include "output/ExportFileName.h"
#include "tests/output/ExportChecks.h"

#ifdef PRINTPRE_EXE

namespace {

// Two pages of CodedReport as a report file.
std::string CodedReportText(int stride) {
    std::string text;
    for (const auto& line : CodedReport(2, stride)) text += line + "\r\n";
    return text;
}

std::string ViewText(const std::vector<std::string>& lines) {
    std::string text = "view.text:\n";
    for (const auto& l : lines) text += l + "\n";
    return text;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsRoot() { return ::geteuid() == 0; }

// A folder the program cannot write to: as root the program runs as nobody,
// and the folder stays root's; otherwise its write permission goes.
void MakeUnwritable(const fs::path& folder) {
    if (!IsRoot()) fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
}

// A folder the program may write to, also when it runs as nobody.
void MakeWritable(const fs::path& folder) {
    if (IsRoot()) {
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    }
}

}  // namespace

TEST(ExportProgram, SavesEachPageAsTypedIntoTheSaveDialogAndShowsPageOneAlone) {
    for (const Paper& c : kPapers) {
        SCOPED_TRACE(c.orientation);
        ExportProgram program(CodedReportText(c.stride));
        ASSERT_TRUE(program.Usable());
        ASSERT_TRUE(program.Start(c.orientation));
        const std::string out = program.Out("report.pdf").string();
        const std::string state = program.SaveAs(out);

        ExpectCodedPdf(out, 2, c);
        EXPECT_FALSE(fs::exists(program.Folder() / "temp.rtf"));

        for (const char* line : {"waitdialog: 0", "cover: 0", "pdf.open: 0", "view.visible: 1", "message: "})
            EXPECT_EQ(Has(state, line), std::string(line) != "message: ") << line;
        EXPECT_TRUE(Has(state, "status0: Page: 1 of 2    " + std::to_string(c.stride) + " Lines"));
        ASSERT_NE(state.find("view.text:\n"), std::string::npos);
        EXPECT_EQ(state.substr(state.find("view.text:\n")), ViewText(CodedPageShown(0, c.stride, true)));
        EXPECT_TRUE(program.Close());
    }
}

TEST(ExportProgram, CancelWritesNothingAndAnExistingFileIsReplaced) {
    ExportProgram program(CodedReportText(81));
    ASSERT_TRUE(program.Usable());
    ASSERT_TRUE(program.Start());
    program.ClickButton("ToolButton5");
    ASSERT_TRUE(program.WaitForFocus(kSaveDialogTitle));
    program.Input().Key(TestInput::Escape);
    const std::string cancelled = program.WaitForEvent("click ToolButton5");
    EXPECT_TRUE(Has(cancelled, "waitdialog: 0"));
    EXPECT_TRUE(Has(cancelled, "cover: 0"));
    EXPECT_TRUE(Has(cancelled, "pdf.open: 0"));
    EXPECT_EQ(FilesIn(program.Folder() / "out"), std::vector<std::string>{});

    const fs::path out = program.Out("old.pdf");
    std::ofstream(out) << "an older file that is not a PDF at all";
    program.SaveAs(out.string());
    EXPECT_EQ(pdftest::ReaderProblems(out.string(), 2, "612 x 792"), "");
    EXPECT_EQ(FilesIn(program.Folder() / "out"), std::vector<std::string>{"old.pdf"});
    EXPECT_TRUE(program.Close());
}

// Return at once saves under the proposed name, in the dialog's own folder
// (the working folder) and with the extension PDF added, also when the title
// holds a slash or a dot.
TEST(ExportProgram, TheProposedNameIsTheTitleAndToday) {
    const struct {
        std::string title;
        std::string name;  // before the date
    } cases[] = {
        {"Sales", "Sales"}, {"", ""}, {"A/R Aging", "A-R Aging"}, {"Acme Inc. Ledger", "Acme Inc. Ledger"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ExportProgram program(CodedReportText(81), c.title.empty() ? "" : c.title + "\r\n*\r\n");
        ASSERT_TRUE(program.Usable());
        ASSERT_TRUE(program.Start());
        program.ClickButton("ToolButton5");
        ASSERT_TRUE(program.WaitForFocus(kSaveDialogTitle));
        program.Input().Key(TestInput::Return);
        program.WaitForEvent("click ToolButton5");
        const std::string name = DefaultExportFileName(c.name, Today()) + ".PDF";
        EXPECT_EQ(FilesIn(program.Folder() / "out"), std::vector<std::string>{name});
        EXPECT_EQ(pdftest::ReaderProblems(program.Out(name).string(), 2, "612 x 792"), "");
        EXPECT_TRUE(program.Close());
    }
}

// The chosen folder, or the program folder that takes temp.rtf, refuses the
// file: the message, no file left, and a window that goes on working.
TEST(ExportProgram, AFolderThatCannotBeWrittenGivesTheMessageAndLeavesNoFile) {
    const struct {
        const char* what;
        bool programFolder;
    } cases[] = {{"the chosen folder", false}, {"the program folder", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExportProgram program(CodedReportText(81));
        ASSERT_TRUE(program.Usable());
        const fs::path locked = program.Folder() / "locked";
        fs::create_directory(locked);
        fs::permissions(locked, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        MakeUnwritable(locked);
        if (c.programFolder) MakeUnwritable(program.Folder());
        else MakeWritable(program.Folder());
        ASSERT_TRUE(program.Start("P", true));

        const fs::path out = c.programFolder ? program.Out("report.pdf") : locked / "report.pdf";
        program.ClickButton("ToolButton5");
        ASSERT_TRUE(program.WaitForFocus(kSaveDialogTitle));
        program.Input().Key('a', TestInput::Control);
        program.Input().Type(out.string());
        program.Input().Key(TestInput::Return);
        const std::string shown = program.WaitForEvent("message");
        const std::string message = c.programFolder ? "Cannot create file \"" + (program.Folder() / "temp.rtf").string() +
                                                          "\". " + ExportProgram::Reason(EACCES)
                                                    : "Can't open file: " + out.string();
        EXPECT_TRUE(Has(shown, "message: " + message)) << shown.substr(0, 900);
        // The wait dialog and the cover are gone before the message shows.
        EXPECT_TRUE(Has(shown, "waitdialog: 0"));
        EXPECT_TRUE(Has(shown, "cover: 0"));
        EXPECT_TRUE(Has(shown, "pdf.open: 0"));

        const std::string after = program.DismissMessage();
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(program.Folder() / "temp.rtf"));
        EXPECT_TRUE(Has(after, "view.visible: 1"));
        program.ClickButton("ToolButton2");
        EXPECT_TRUE(Has(program.WaitForEvent("click ToolButton2"), "status0: Page: 2 of 2    81 Lines"));
        EXPECT_TRUE(program.Close());
    }
}

#endif
