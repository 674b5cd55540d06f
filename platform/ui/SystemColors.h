#pragma once
// Whatever shows one of the desktop's system colours follows them: after every change of the
// application's palette (a switch of colour scheme while the program runs) it applies its colours
// again, so that they take the new values.

#include <functional>
#include <utility>

class SystemColorsFollower {
public:
    explicit SystemColorsFollower(std::function<void()> apply) : FApply(std::move(apply)) {}
    ~SystemColorsFollower() { Stop(); }
    SystemColorsFollower(const SystemColorsFollower&) = delete;
    SystemColorsFollower& operator=(const SystemColorsFollower&) = delete;

    // From now on, told of every change; again is no second time.
    void Start();
    void Stop();

    // Tells every follower, in the order in which they started.
    static void NotifyAll();

private:
    // The followers are a list through themselves: one that starts or stops costs no search and
    // no allocation, which a window of thousands of controls pays for each as it is built and
    // freed.
    std::function<void()> FApply;
    SystemColorsFollower* FPrevious = nullptr;
    SystemColorsFollower* FNext = nullptr;
    bool FFollowing = false;
};
