#pragma once
// The writer's one look at the user interface: at the start of every page it
// lets the application handle the window messages that are waiting, once.
// The application sets the hook; without one nothing happens.

#include <functional>

void SetProcessMessagesHook(std::function<void()> hook);
void ProcessPendingMessages();
