#pragma once
// The handlers of a form's controls run whenever a control's value really
// changes: on the user's click and also when the program itself sets the
// value from inside another handler. A failure of a handler ends it; when the
// program made the change, the failure goes on to the code that made it (so
// that it ends that handler too), and when the user did, it is shown.

#include <exception>
#include <functional>

class ControlChange {
public:
    // Runs `change`, which sets a control's value (and so may run its
    // handler); raises what that handler raised.
    void Make(const std::function<void()>& change);
    // Runs a handler from the control's change signal.
    void Run(const std::function<void()>& handler);

private:
    int depth_ = 0;
    std::exception_ptr failure_;
};
