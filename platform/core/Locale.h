#pragma once
// What the user's locale says about paper and country (LC_PAPER and
// LC_ADDRESS of the environment: LC_ALL, then the category, then LANG).

#include <optional>
#include <string>

namespace platform {

struct PaperSizeMm {
    int width = 0;
    int height = 0;
};

// The locale's paper size in millimetres; none when the locale cannot be
// loaded or gives no size.
std::optional<PaperSizeMm> LocalePaperSize();

// The locale's country as an ISO 3166 two-letter code ("US", "CA", "DE");
// none when the locale cannot be loaded or names no country.
std::optional<std::string> LocaleCountry();

}  // namespace platform
