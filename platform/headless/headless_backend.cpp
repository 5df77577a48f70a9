// The headless machine: a virtual clock that moves only when the program polls,
// reads the clock or waits, and a silent speaker (the core logs what it is handed).
#include <algorithm>

#include "platform/backend.h"

namespace platform {

namespace {

// What each key poll and each clock read costs.
constexpr Micros PollStep = 1000;
// Empty key polls in a row, with no clock read or wait between them, after
// which the program is taken to be waiting for a key.
constexpr int IdlePollsBeforeSkip = 1000;

class HeadlessBackend final : public Backend {
   public:
    explicit HeadlessBackend(const Options& options) : timeOfDay_(options.clockStart) {}

    Micros ElapsedMicros() override { return now_; }
    double TimeOfDayAtStart() override { return timeOfDay_; }

    Micros OnPoll(bool keyFound, Micros nextLineDue) override {
        idlePolls_ = keyFound ? 0 : idlePolls_ + 1;
        if (idlePolls_ > IdlePollsBeforeSkip && nextLineDue < NoDeadline - PollStep &&
            nextLineDue - now_ > PollStep) {
            // A program that only polls for keys sees nothing but empty polls
            // until the next deadline: the clock goes straight to the step at
            // which the poll after this one would first see it reached, as if
            // every poll on the way had been made, and a wait of any length
            // ends at once.
            const Micros steps = (nextLineDue - now_ + PollStep - 1) / PollStep;
            now_ += steps * PollStep;
            return now_;
        }
        now_ += PollStep;
        return now_;
    }

    Micros OnClockRead() override {
        idlePolls_ = 0;
        now_ += PollStep;
        return now_;
    }

    Micros WaitUntil(Micros t) override {
        idlePolls_ = 0;
        now_ = std::max(now_, std::min(t, ClockLimit));
        return now_;
    }

    void QueueTone(double, double, double) override {}

   private:
    double timeOfDay_;
    Micros now_ = 0;
    int idlePolls_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(const Options& options) {
    return std::make_unique<HeadlessBackend>(options);
}

}  // namespace platform
