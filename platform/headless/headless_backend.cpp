// The headless machine: a virtual clock that moves only when the program waits,
// and a silent speaker (the core logs what it is handed).
#include <cmath>
#include <cstdint>

#include "platform/backend.h"

namespace platform {

namespace {

class HeadlessBackend final : public Backend {
   public:
    explicit HeadlessBackend(const Options& options) : timeOfDay_(options.clockStart) {}

    // Whole microseconds, so that a million polls add up to exactly one second.
    double Elapsed() override { return static_cast<double>(micros_) / 1e6; }
    double TimeOfDayAtStart() override { return timeOfDay_; }
    void OnPoll(bool) override { micros_ += PollMicros; }
    void OnClockRead() override { micros_ += PollMicros; }
    void WaitUntil(double t) override {
        if (!std::isfinite(t)) return;
        if (t > MaxSeconds) t = MaxSeconds;  // a wait beyond any run's length
        int64_t target = static_cast<int64_t>(std::ceil(t * 1e6 - 1e-3));
        if (target > micros_) micros_ = target;
    }
    void QueueTone(double, double, double) override {}

   private:
    static constexpr int64_t PollMicros = 1000;
    static constexpr double MaxSeconds = 1e12;
    double timeOfDay_;
    int64_t micros_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(const Options& options) {
    return std::make_unique<HeadlessBackend>(options);
}

}  // namespace platform
