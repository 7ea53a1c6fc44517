#pragma once
// A print server of the test's own: cupsd in a temporary folder with its own
// configuration, listening on a socket there, with queues whose device is a
// file (out/<queue>.out holds the last job the queue printed, as the client
// sent it). While it lives, CUPS_SERVER (and HOME, CUPS_SERVERROOT) point
// this process and its children at it, so no setting of the machine or the
// user is read or changed. The CUPS client library keeps the server it has
// talked to (per thread); the helper makes it forget that server when it
// starts and when it stops, so tests that run one after another in one
// process each reach their own.

#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/RunTool.h"

class CupsServer {
public:
    // A queue's paper: its default size and the unprintable margin on every
    // edge, in points. Every queue also offers the other two sizes.
    struct Paper {
        std::string name;  // "Letter", "A4" or "Tiny" (16 x 16 pt)
        double margin = 0;
    };
    struct Job {
        std::string queue;
        int id = 0;
        bool completed = false;
    };

    CupsServer() {
        char name[] = "/tmp/cups-test-XXXXXX";
        if (!::mkdtemp(name)) return;
        root_ = name;
        // As root, cupsd runs the filters as user lp, who must get through.
        ::chmod(root_.c_str(), 0755);
        for (const char* sub : {"etc/ppd", "etc/ssl", "cache", "spool/tmp", "log", "state", "out", "home"})
            std::filesystem::create_directories(root_ + "/" + sub);
        WriteConfiguration();
        SaveEnvironment();
        ::setenv("CUPS_SERVER", Socket().c_str(), 1);
        ::setenv("CUPS_SERVERROOT", (root_ + "/etc").c_str(), 1);
        ::setenv("HOME", (root_ + "/home").c_str(), 1);
        ::unsetenv("LPDEST");
        ::unsetenv("PRINTER");
        ForgetServer();
        Start();
    }
    ~CupsServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        RestoreEnvironment();
        ForgetServer();
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    bool Usable() const { return running_; }
    std::string Socket() const { return root_ + "/cups.sock"; }

    bool AddQueue(const std::string& queue, const Paper& paper) {
        const std::string ppd = root_ + "/etc/" + queue + ".ppd";
        std::ofstream(ppd) << Ppd(paper);
        return RunTool({"lpadmin", "-p", queue, "-E", "-v", "file://" + OutputFile(queue), "-P", ppd}).ok;
    }
    bool RemoveQueue(const std::string& queue) { return RunTool({"lpadmin", "-x", queue}).ok; }
    bool SetDefault(const std::string& queue) { return RunTool({"lpadmin", "-d", queue}).ok; }

    std::string OutputFile(const std::string& queue) const { return root_ + "/out/" + queue + ".out"; }
    std::string Output(const std::string& queue) const {
        std::ifstream in(OutputFile(queue), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Every job the server has had, oldest first.
    std::vector<Job> Jobs() const {
        std::vector<Job> jobs;
        const auto completed = JobIds("completed");
        for (const auto& [id, queue] : JobIds("all")) jobs.push_back({queue, id, completed.count(id) > 0});
        return jobs;
    }
    // Waits up to 20 s until `count` jobs exist and all of them are done.
    bool WaitForJobs(size_t count) const {
        for (int i = 0; i < 400; ++i) {
            const auto jobs = Jobs();
            bool done = jobs.size() >= count;
            for (const auto& j : jobs) done = done && j.completed;
            if (done) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // A text attribute of a job as the server keeps it ("job-name" ...).
    std::string JobAttribute(int id, const std::string& attribute) const {
        char file[32];
        std::snprintf(file, sizeof file, "/spool/c%05d", id);
        std::ifstream in(root_ + file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string bytes = s.str();
        // Attributes are stored as IPP: name length, name, value length, value.
        const std::string key = std::string(1, '\0') + static_cast<char>(attribute.size()) + attribute;
        const auto at = bytes.find(key);
        if (at == std::string::npos || at + key.size() + 2 > bytes.size()) return {};
        const size_t value = at + key.size();
        const size_t length = static_cast<unsigned char>(bytes[value]) * 256u + static_cast<unsigned char>(bytes[value + 1]);
        return bytes.substr(value + 2, length);
    }

private:
    // Job id -> queue, from lines such as "Office-3  root  5120  date".
    static std::map<int, std::string> JobIds(const char* which) {
        std::map<int, std::string> ids;
        std::istringstream lines(RunTool({"lpstat", "-W", which, "-o"}).out);
        for (std::string line; std::getline(lines, line);) {
            const std::string token = line.substr(0, line.find(' '));
            const auto dash = token.rfind('-');
            if (dash == std::string::npos) continue;
            ids[std::atoi(token.c_str() + dash + 1)] = token.substr(0, dash);
        }
        return ids;
    }

    static std::string Ppd(const Paper& paper) {
        struct Size {
            const char* name;
            double width, height;
        };
        const Size sizes[] = {{"Letter", 612, 792}, {"A4", 595, 842}, {"Tiny", 16, 16}};
        std::ostringstream ppd;
        ppd << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
               "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n"
               "*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n*ModelName: \"Test File Printer\"\n"
               "*ShortNickName: \"Test File Printer\"\n*NickName: \"Test File Printer\"\n"
               "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
               "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
               "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n*DefaultResolution: 300dpi\n"
               // The file holds the PDF the client sent, byte for byte.
               "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 gziptoany\"\n";
        for (const char* option : {"PageSize", "PageRegion"}) {
            ppd << "*OpenUI *" << option << ": PickOne\n*OrderDependency: 10 AnySetup *" << option << "\n"
                << "*Default" << option << ": " << paper.name << "\n";
            for (const auto& s : sizes)
                ppd << "*" << option << " " << s.name << "/" << s.name << ": \"<</PageSize[" << s.width << " "
                    << s.height << "]>>setpagedevice\"\n";
            ppd << "*CloseUI: *" << option << "\n";
        }
        ppd << "*DefaultImageableArea: " << paper.name << "\n";
        for (const auto& s : sizes)
            ppd << "*ImageableArea " << s.name << "/" << s.name << ": \"" << paper.margin << " " << paper.margin
                << " " << s.width - paper.margin << " " << s.height - paper.margin << "\"\n";
        ppd << "*DefaultPaperDimension: " << paper.name << "\n";
        for (const auto& s : sizes)
            ppd << "*PaperDimension " << s.name << "/" << s.name << ": \"" << s.width << " " << s.height << "\"\n";
        return ppd.str();
    }

    void WriteConfiguration() const {
        std::string user = "lp";
        std::string groupName = "lp";
        std::string systemGroup = "root";
        if (::getuid() != 0) {
            const passwd* pw = ::getpwuid(::getuid());
            const struct group* gr = ::getgrgid(::getgid());
            user = pw ? pw->pw_name : std::to_string(::getuid());
            groupName = gr ? gr->gr_name : std::to_string(::getgid());
            systemGroup = groupName;
        }
        std::ofstream files(root_ + "/etc/cups-files.conf");
        files << "ServerRoot " << root_ << "/etc\nRequestRoot " << root_ << "/spool\nTempDir " << root_
              << "/spool/tmp\nCacheDir " << root_ << "/cache\nStateDir " << root_ << "/state\nAccessLog " << root_
              << "/log/access_log\nErrorLog " << root_ << "/log/error_log\nPageLog " << root_
              << "/log/page_log\nPrintcap " << root_ << "/etc/printcap\n"
              << "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nFileDevice Yes\n"
              << "User " << user << "\nGroup " << groupName << "\nSystemGroup " << systemGroup << "\n";
        std::ofstream conf(root_ + "/etc/cupsd.conf");
        conf << "Listen " << Socket() << "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
             << "DirtyCleanInterval 0\nPreserveJobFiles Yes\nLogLevel warn\n"
             << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
             << "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n";
    }

    void Start() {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            // It goes with the test, also when the test is killed.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string conf = root_ + "/etc/cupsd.conf";
            const std::string files = root_ + "/etc/cups-files.conf";
            ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 200 && pid_ > 0; ++i) {
            if (RunTool({"lpstat", "-r"}).out.find("scheduler is running") != std::string::npos) {
                running_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }

    static void ForgetServer() {
        static void* library = ::dlopen("libcups.so.2", RTLD_NOW);
        using SetServer = void (*)(const char*);
        if (library)
            if (auto set = reinterpret_cast<SetServer>(::dlsym(library, "cupsSetServer"))) set(nullptr);
    }

    void SaveEnvironment() {
        for (const char* name : {"CUPS_SERVER", "CUPS_SERVERROOT", "HOME", "LPDEST", "PRINTER"})
            if (const char* value = std::getenv(name)) saved_[name] = value;
    }
    void RestoreEnvironment() const {
        for (const char* name : {"CUPS_SERVER", "CUPS_SERVERROOT", "HOME", "LPDEST", "PRINTER"}) {
            const auto it = saved_.find(name);
            if (it == saved_.end()) ::unsetenv(name);
            else ::setenv(name, it->second.c_str(), 1);
        }
    }

    std::string root_;
    pid_t pid_ = -1;
    bool running_ = false;
    std::map<std::string, std::string> saved_;
};
