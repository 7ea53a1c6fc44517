/*
 * Drives platform::Registry, mainly against a settings file in a scratch folder, and checks both
 * sides of it: the values read back through the class and the raw bytes on disk. The fixture
 * supplies the path and helpers that read or replace the file without going through the class, so
 * a test can plant damage or prove that nothing changed. Writing a value needs a key opened first
 * with OpenKey, whose second argument says whether a missing key is created. Several tests read
 * through a second Registry object, so what they see has to come from the file.
 */
#include "platform/core/Registry.h"
#include "tests/common/FailureOf.h"
#include "tests/common/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::Registry;

namespace {

const char kKey[] = "\\Software\\Vantrell\\Ver36\\Printer";

class RegistryTest : public testing::Test {
protected:
    // Process id and test name keep parallel runs apart. The "vantrell" folder is deliberately not
    // created here, so a Registry that stores its first key has to make it.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("registry-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = (dir_ / "vantrell" / "registry").string();
    }
    // Tests may take permissions away, and remove_all cannot empty a folder it may not write to,
    // so the owner's rights come back first, the outer folder before the inner one.
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all);
        if (fs::exists(dir_ / "vantrell")) fs::permissions(dir_ / "vantrell", fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    std::string Contents() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces the whole file, creating its folder when no Registry has done so yet.
    void Put(const std::string& text) {
        fs::create_directories(fs::path(file_).parent_path());
        std::ofstream(file_, std::ios::binary) << text;
    }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(fs::path(file_).parent_path()))
            names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir_;
    std::string file_;
};


}  // namespace

TEST_F(RegistryTest, DefaultFileFollowsXdgConfigHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string at once, because the pointer from getenv may become invalid with the
    // next setenv.
    const std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(Registry::DefaultFilePath(), "/tmp/cfg/vantrell/registry");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    // A relative XDG_CONFIG_HOME counts as unset, so both cases below must give the same path
    // under HOME. Without a HOME there is nothing to compare with.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home.empty()) {
        EXPECT_EQ(Registry::DefaultFilePath(), home + "/.config/vantrell/registry");
        ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(Registry::DefaultFilePath(), home + "/.config/vantrell/registry");
    }
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST_F(RegistryTest, MissingValuesAndKeys) {
    Registry reg(file_);
    EXPECT_FALSE(reg.OpenKey(kKey, false));  // no file, no key
    EXPECT_FALSE(fs::exists(file_));
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    EXPECT_TRUE(fs::exists(file_));  // the created key is stored at once
    EXPECT_FALSE(reg.ValueExists("DeviceName"));
    EXPECT_EQ(reg.ReadString("DeviceName"), "");
    // A missing string reads as empty, but a missing integer throws: no number could stand for
    // "not there".
    EXPECT_EQ(FailureOf([&] { reg.ReadInteger("UseDefault"); }), "Failed to get data for 'UseDefault'");
    reg.CloseKey();
    // With the key closed a write has no place to go and must throw rather than do nothing.
    EXPECT_EQ(FailureOf([&] { reg.WriteInteger("OutputDirection", 0); }),
              "Failed to set data for 'OutputDirection'");
    EXPECT_TRUE(Registry(file_).OpenKey(kKey, false));
}

TEST_F(RegistryTest, TypedValuesSurviveANewObject) {
    std::string allBytes;
    // Covers every byte but NUL, so line breaks, backslashes and bytes above 127 all have to
    // survive the text format.
    for (int b = 1; b < 256; ++b) allBytes += static_cast<char>(b);
    {
        Registry reg(file_);
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteString("DeviceName", "Office \\ printer = \"2\"");
        reg.WriteString("Bytes", allBytes);
        reg.WriteInteger("UseDefault", 1);
        reg.WriteInteger("Low", INT32_MIN);
        reg.WriteInteger("High", INT32_MAX);
        reg.WriteInteger("OutputDirection", 0);
        reg.WriteInteger("OutputDirection", 1);  // overwritten, not doubled
    }
    // A new object has no values in memory from the writes above, so all reads below depend on the
    // file.
    Registry reg(file_);
    ASSERT_TRUE(reg.OpenKey("Software\\Vantrell\\Ver36\\Printer", false));  // leading '\' optional
    EXPECT_EQ(reg.ReadString("DeviceName"), "Office \\ printer = \"2\"");
    EXPECT_EQ(reg.ReadString("Bytes"), allBytes);
    EXPECT_EQ(reg.ReadInteger("useDEFAULT"), 1);  // names ignore case, as in the registry
    EXPECT_EQ(reg.ReadInteger("Low"), INT32_MIN);
    EXPECT_EQ(reg.ReadInteger("High"), INT32_MAX);
    EXPECT_EQ(reg.ReadInteger("OutputDirection"), 1);
    // A value of the other type cannot be read as this one.
    EXPECT_EQ(FailureOf([&] { reg.ReadInteger("DeviceName"); }), "Failed to get data for 'DeviceName'");
    EXPECT_EQ(FailureOf([&] { reg.ReadString("UseDefault"); }), "Failed to get data for 'UseDefault'");
    // The file stays a readable text file, one value a line.
    const std::string text = Contents();
    // A backslash is written as \x5C, in key names too, so a raw one in the file always starts an
    // escape.
    EXPECT_NE(text.find("[\\x5CSoftware\\x5CVantrell\\x5CVer36\\x5CPrinter]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nUseDefault=integer:1\n"), std::string::npos) << text;
}

TEST_F(RegistryTest, NamesWithLineBreaksKeepTheirOwnKey) {
    // Key "\a<LF>b" with value "c", key "\a" with value "b<LF>c": a write
    // elsewhere must not rename the first value after the second (key and
    // name of both join to the same text).
    Put("[\\x5Ca\\x0Ab]\nc=string:1\n[\\x5Ca]\nb\\x0Ac=string:2\n");
    {
        Registry reg(file_);
        // Creating this third key and writing to it makes the class store the file again,
        // including the two planted keys, which is where they could be mixed up.
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteInteger("UseDefault", 1);
    }
    Registry reg(file_);
    ASSERT_TRUE(reg.OpenKey("\\a\nb", false));
    EXPECT_EQ(reg.ReadString("c"), "1");
    EXPECT_FALSE(reg.ValueExists("b\nc"));
    ASSERT_TRUE(reg.OpenKey("\\a", false));
    EXPECT_EQ(reg.ReadString("b\nc"), "2");
    EXPECT_FALSE(reg.ValueExists("c"));
}

TEST_F(RegistryTest, KeepsWhatAnotherWriterStoredMeanwhile) {
    Registry first(file_), second(file_);
    ASSERT_TRUE(first.OpenKey(kKey, true));
    // Both objects are open before either writes. The second write must therefore take in what the
    // first one stored, not put back the state it saw when it was opened.
    ASSERT_TRUE(second.OpenKey(kKey, true));
    first.WriteString("DeviceName", "A");
    second.WriteInteger("UseDefault", 0);
    Registry reader(file_);
    ASSERT_TRUE(reader.OpenKey(kKey, false));
    EXPECT_EQ(reader.ReadString("DeviceName"), "A");
    EXPECT_EQ(reader.ReadInteger("UseDefault"), 0);
}

TEST_F(RegistryTest, DamagedFileIsReportedAndLeftAlone) {
    const std::string head = "[\\x5CSoftware\\x5CVantrell\\x5CVer36\\x5CPrinter]\n";
    struct Case {
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"DeviceName=string:x\n", 1},                         // value before any key
        {head + "UseDefault=integer:one\n", 2},
        {head + "UseDefault=integer:99999999999\n", 2},
        {head + "UseDefault=integer:\n", 2},
        {head + "\n# note\nDeviceName=text:x\n", 4},          // unknown type
        {head + "DeviceName\n", 2},
        {head + "DeviceName=string:bad\\q\n", 2},
        {head + "DeviceName=string:cut\\x4\n", 2},
        {"[unclosed\n", 1},
        {head + "A=integer:1\na=integer:2\n", 3},
        {std::string("\x7f\x45LF\x02\x01\x01\0\0", 10), 1},  // binary garbage
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Put(c.text);
        Registry reg(file_);
        const std::string message = FailureOf([&] { reg.OpenKey(kKey, true); });
        // The detail between the colon and the closing bracket is copied from the message itself,
        // so the test fixes the line number and the frame around it but leaves the wording of the
        // reason open.
        EXPECT_EQ(message, "The settings file \"" + file_ + "\" is damaged (line " + std::to_string(c.line) +
                               message.substr(message.find(':'), message.find(')') - message.find(':')) +
                               "). It is left as it is; repair or remove it.");
        EXPECT_FALSE(reg.HasCurrentKey());
        // The failed OpenKey left no current key, so this write is refused and cannot overwrite
        // the damaged file.
        EXPECT_EQ(FailureOf([&] { reg.WriteInteger("OutputDirection", 0); }),
                  "Failed to set data for 'OutputDirection'");
        EXPECT_EQ(Contents(), c.text);
    }
    // Damage that appears after the key was opened stops a write, too.
    Put(head);
    Registry reg(file_);
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    Put(head + "junk\n");
    EXPECT_NE(FailureOf([&] { reg.WriteInteger("X", 1); }).find("is damaged (line 2"), std::string::npos);
    EXPECT_EQ(Contents(), head + "junk\n");
}

TEST_F(RegistryTest, UnwritableFolderFailsTheWriteAndKeepsTheFile) {
    // Permission bits do not hold back root, so the refusals below need an ordinary user.
    AsOrdinaryUser(dir_, [&] {
        {
            Registry reg(file_);
            ASSERT_TRUE(reg.OpenKey(kKey, true));
            reg.WriteInteger("OutputDirection", 0);
        }
        const std::string before = Contents();
        // Read and execute still let the file be opened, but no new file can be created in the
        // folder. The settings file itself stays writable, so the failure shows that a write
        // depends on creating a file beside it.
        fs::permissions(fs::path(file_).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        Registry reg(file_);
        ASSERT_TRUE(reg.OpenKey(kKey, false));
        EXPECT_EQ(FailureOf([&] { reg.WriteInteger("OutputDirection", 1); }),
                  "Failed to set data for 'OutputDirection'");
        EXPECT_EQ(Contents(), before);
        // An unreadable file: the key cannot be opened (the value then reads as empty).
        fs::permissions(fs::path(file_).parent_path(), fs::perms::owner_all);
        fs::permissions(file_, fs::perms::none);
        // Even with creation allowed, a file that exists but cannot be read must not be taken for
        // a missing one, or a new key would replace its contents.
        Registry blind(file_);
        EXPECT_FALSE(blind.OpenKey(kKey, true));
        EXPECT_EQ(blind.ReadString("DeviceName"), "");
        fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    });
}

TEST_F(RegistryTest, AWriteCutShortByAFullDiskLeavesTheOldFile) {
    {
        Registry reg(file_);
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteString("DeviceName", "Old printer");
    }
    const std::string before = Contents();
    // The size limit holds for a whole process and cannot be raised again without privilege, so it
    // is set in a child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports by exit code: 0 for the expected message, 2 when the key does not open, 3
    // for another message, 4 when the write succeeds. It leaves through _exit, so neither TearDown
    // nor the test runner's own ending runs twice.
    if (child == 0) {
        // Files of this process may not grow beyond 1 KiB: the new file cannot be written whole.
        std::signal(SIGXFSZ, SIG_IGN);
        // SIGXFSZ would end the process by default; once ignored, a write past 1024 bytes fails
        // with an error instead. The 100000 characters below are far beyond that.
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Registry reg(file_);
        if (!reg.OpenKey(kKey, false)) ::_exit(2);
        try {
            reg.WriteString("DeviceName", std::string(100000, 'x'));
        } catch (const Exception& e) {
            ::_exit(std::string(e.what()) == "Failed to set data for 'DeviceName'" ? 0 : 3);
        }
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to look at.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"registry"});  // no temporary file left behind
}
