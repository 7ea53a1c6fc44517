/*
 * Starts command-line tools with separate pipes for standard output and standard error, and offers
 * small file helpers around them. Run spawns the tool, lets Drain empty both pipes and only then
 * collects the exit status; QpdfCheck and DecodedStream build on it. WriteStreamPdf makes a file
 * that DecodedStream can read back through qpdf as object 3.
 */
#include "tests/pdf/PdfTools.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

// POSIX leaves this declaration to the program; Run passes it on so that tools inherit the current
// environment.
extern char** environ;

namespace pdftools {

namespace {

// Reads both pipes to their ends without letting either fill up.
void Drain(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report only POLLHUP, without POLLIN, so that must lead to a read
            // as well for the end to be noticed.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? out : err).append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll ignores negative descriptors, so the finished pipe drops out while the
                // other is still read.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ToolResult Run(const std::vector<std::string>& argv) {
    ToolResult result;
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A tool that reads standard input gets end of file at once instead of waiting for the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must be closed before Drain, which otherwise would never see end of
    // file.
    close(outPipe[1]);
    close(errPipe[1]);
    Drain(outPipe[0], errPipe[0], result.out, result.err);
    // Checked after Drain, which also closes the read ends when the spawn failed. exitCode then
    // keeps its initial value.
    if (rc != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// qpdf exits with a nonzero code for warnings too, so they also give false. The report may be
// null.
bool QpdfCheck(const std::string& file, std::string* report) {
    const ToolResult r = Run({"qpdf", "--check", file});
    if (report) *report = r.out + r.err;
    return r.exitCode == 0;
}

// Takes standard output alone, so qpdf's messages do not mix with the decoded bytes.
std::string DecodedStream(const std::string& file, int objectNumber) {
    return Run({"qpdf", "--show-object=" + std::to_string(objectNumber), "--filtered-stream-data",
                file}).out;
}

void WriteStreamPdf(const std::string& file, const std::string& entries, const std::string& data) {
    std::string pdf = "%PDF-1.3\n";
    std::vector<size_t> offsets;
    auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<</Type/Catalog/Pages 2 0 R>>");
    object("<</Type/Pages/Kids[]/Count 0>>");
    // Length counts the data alone, not the line feed before endstream.
    object("<</Length " + std::to_string(data.size()) + entries + ">>\nstream\n" + data +
           "\nendstream");
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f\r\n";
    for (const size_t off : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", off);
        pdf += line;
    }
    // Size is one more than the number of objects because entry 0 counts: three objects give 4.
    pdf += "trailer\n<</Size " + std::to_string(offsets.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    std::ofstream(file, std::ios::binary) << pdf;
}

std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Empties the folder left by an earlier run, so two users of the same name would delete each
// other's files. Nothing here removes it afterwards.
std::string TempFolder(const std::string& name) {
    const auto folder = std::filesystem::path(PRINTPRE_BINARY_DIR) / "test-output" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace pdftools
