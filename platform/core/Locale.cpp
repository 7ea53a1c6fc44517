/*
 * Asks the C library for the paper size and country code of the environment's locale. Both queries
 * load just their own category into a temporary locale object, so the process's global locale is
 * neither needed nor changed, and they give no result when loading fails or the item is unusable.
 */
#include "platform/core/Locale.h"

#include <cstdint>
#include <langinfo.h>
#include <locale.h>

namespace platform {
namespace {

// A locale object of one category from the environment; freed on scope exit.
class CategoryLocale {
public:
    explicit CategoryLocale(int mask) : locale_(::newlocale(mask, "", nullptr)) {}
    ~CategoryLocale() {
        if (locale_ != nullptr) ::freelocale(locale_);
    }
    // A copy would free the same locale object twice.
    CategoryLocale(const CategoryLocale&) = delete;
    CategoryLocale& operator=(const CategoryLocale&) = delete;
    locale_t get() const { return locale_; }

private:
    locale_t locale_;
};

}  // namespace

std::optional<PaperSizeMm> LocalePaperSize() {
    const CategoryLocale locale(LC_PAPER_MASK);
    if (locale.get() == nullptr) return std::nullopt;
    // The paper items are numbers, handed out in the pointer itself.
    const auto height = static_cast<int>(
        reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_PAPER_HEIGHT, locale.get())));
    const auto width = static_cast<int>(
        reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, locale.get())));
    if (width <= 0 || height <= 0) return std::nullopt;
    return PaperSizeMm{width, height};
}

std::optional<std::string> LocaleCountry() {
    const CategoryLocale locale(LC_ADDRESS_MASK);
    if (locale.get() == nullptr) return std::nullopt;
    const char* code = ::nl_langinfo_l(_NL_ADDRESS_COUNTRY_AB2, locale.get());
    if (code == nullptr || *code == '\0') return std::nullopt;
    // The text belongs to the locale object, which is freed on return, so it is copied first.
    return std::string(code);
}

}  // namespace platform
