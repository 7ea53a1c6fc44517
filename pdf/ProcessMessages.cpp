#include "pdf/ProcessMessages.h"

#include <utility>

namespace {

std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void SetProcessMessagesHook(std::function<void()> hook) {
    Hook() = std::move(hook);
}

void ProcessPendingMessages() {
    // A copy: the handler may replace the hook while it runs.
    const auto hook = Hook();
    if (hook) hook();
}
