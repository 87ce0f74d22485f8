#pragma once

#include <functional>

// What a run reports to, and takes from, the window that started it: the
// progress after each row of the driving query, a hook that processes pending
// window input before each row (the preview installs one that lets the event
// loop run), and the cancel flag checked right after it.
class RunControl {
public:
    std::function<void(int percent)> onProgress;
    std::function<void()> processPendingInput;

    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    void reset() { m_cancelled = false; }

private:
    bool m_cancelled = false;
};
