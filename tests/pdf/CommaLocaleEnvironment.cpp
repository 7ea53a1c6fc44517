// Every PDF test of this program runs under a locale with a decimal comma
// when the test script names one, which catches number formatting that
// follows the locale.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>

namespace {

// With PRINTPRE_COMMA_LOCALE set (the test script sets it when the machine
// has such a locale), every PDF test runs under that locale's decimal comma.
class CommaLocaleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const char* name = std::getenv("PRINTPRE_COMMA_LOCALE");
        if (name == nullptr || *name == '\0' || std::setlocale(LC_ALL, name) == nullptr) return;
        try {
            std::locale::global(std::locale(name));
        } catch (const std::exception&) {
        }
    }
};

[[maybe_unused]] ::testing::Environment* const commaLocaleEnvironment =
    ::testing::AddGlobalTestEnvironment(new CommaLocaleEnvironment);

}  // namespace
