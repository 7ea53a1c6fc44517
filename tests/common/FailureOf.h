#pragma once
// The message of the Exception that f raises, or "(none)".

#include <functional>
#include <string>

#include "platform/core/Exception.h"

inline std::string FailureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(none)";
}
