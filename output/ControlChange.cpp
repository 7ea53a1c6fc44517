/*
 * Counts the program's own changes in progress, so that a handler's failure is either shown at
 * once or kept for the change that caused it.
 */
#include "output/ControlChange.h"

#include "platform/qt/Failure.h"

void ControlChange::Make(const std::function<void()>& change) {
    ++depth_;
    try {
        change();
    } catch (...) {
        --depth_;
        failure_ = nullptr;
        throw;
    }
    --depth_;
    if (failure_) {
        const std::exception_ptr failure = failure_;
        // Cleared before raising, or the next Make would raise it again.
        failure_ = nullptr;
        std::rethrow_exception(failure);
    }
}

void ControlChange::Run(const std::function<void()>& handler) {
    if (depth_ == 0) {
        platform::RunGuarded(handler);
        return;
    }
    // A signal cannot carry the failure through Qt: keep it for Make.
    try {
        handler();
    } catch (...) {
        if (!failure_) failure_ = std::current_exception();
    }
}
