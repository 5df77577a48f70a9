// The headless machine: a virtual clock that moves only when the program waits,
// and a silent speaker (the core logs what it is handed).
#include <cmath>
#include <cstdint>

#include "platform/backend.h"
#include "platform/core_state.h"
#include "platform/headless/virtual_clock.h"

namespace platform {

namespace {

// The clock itself lives in the poll record, where the core's hot paths move
// it inline; this backend is what the rest of the core sees of it.
class HeadlessBackend final : public Backend {
   public:
    explicit HeadlessBackend(const Options& options) : timeOfDay_(options.clockStart) {}

    double Elapsed() override { return VirtualSeconds(PollState().micros); }
    double TimeOfDayAtStart() override { return timeOfDay_; }
    void OnPoll(bool) override { PollState().micros += VirtualPollMicros; }
    void OnClockRead() override { PollState().micros += VirtualPollMicros; }
    void WaitUntil(double t) override { VirtualWaitUntil(PollState().micros, t); }
    void QueueTone(double, double, double) override {}

   private:
    double timeOfDay_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(const Options& options) {
    return std::make_unique<HeadlessBackend>(options);
}

}  // namespace platform
