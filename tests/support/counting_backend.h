// The headless machine with a count of the steps the core asks of it (key
// polls, clock reads, waits), for tests that bound how much work a run takes
// without timing it. Past its budget it throws, so a run that would go on for
// hours fails at once instead.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace testing_support {

struct StepBudgetSpent {};

class CountingBackend final : public platform::Backend {
   public:
    CountingBackend(const platform::Options& options, long budget)
        : headless_(platform::MakeHeadlessBackend(options)), budget_(budget) {}

    long Polls() const { return polls_; }
    long ClockReads() const { return clockReads_; }
    long Waits() const { return waits_; }
    long Steps() const { return polls_ + clockReads_ + waits_; }

    platform::Micros ElapsedMicros() override { return headless_->ElapsedMicros(); }
    double TimeOfDayAtStart() override { return headless_->TimeOfDayAtStart(); }
    platform::Micros OnPoll(bool keyFound, platform::Micros nextLineDue) override {
        Count(polls_);
        return headless_->OnPoll(keyFound, nextLineDue);
    }
    platform::Micros OnClockRead() override {
        Count(clockReads_);
        return headless_->OnClockRead();
    }
    platform::Micros WaitUntil(platform::Micros t) override {
        Count(waits_);
        return headless_->WaitUntil(t);
    }
    void QueueTone(double frequency, double soundSeconds, double totalSeconds) override {
        headless_->QueueTone(frequency, soundSeconds, totalSeconds);
    }

   private:
    void Count(long& steps) {
        ++steps;
        if (Steps() > budget_) throw StepBudgetSpent{};
    }

    std::unique_ptr<platform::Backend> headless_;
    long budget_;
    long polls_ = 0;
    long clockReads_ = 0;
    long waits_ = 0;
};

// Starts the platform for a test on a counting backend; the run owns it, the
// pointer stays good until the platform is started again.
inline CountingBackend* StartCounting(platform::Options options, long budget) {
    auto backend = std::make_unique<CountingBackend>(options, budget);
    CountingBackend* counting = backend.get();
    platform::StartForTests(std::move(options), std::move(backend));
    return counting;
}

}  // namespace testing_support
