// How a real-time device rests while the program finds nothing to do: the
// one policy of the window and of the page, counted here from the core's key
// polls, clock reads and waits; each device carries out the rests its own way.
#pragma once

#include <algorithm>

#include "platform/backend.h"

namespace platform {

// Polls that find no key in a row before the device starts to rest between
// them: a program waiting for a key then sleeps, a game that reads one key a
// tick never does (its tick pause is a wait).
constexpr int IdlePollsBeforeRest = 4;
constexpr int RestMilliseconds = 4;
// After a longer idle spell the rests last up to a display refresh; input
// still wakes the program at once.
constexpr int IdlePollsBeforeLongRest = 50;
// After about a second of nothing the program is waiting for a key: it sleeps
// this long between looks, less when a script line is due sooner. Input still
// wakes it at once, and a program only polling draws nothing new, so the
// display shows all there is.
constexpr int IdlePollsBeforeDeepRest = 100;
constexpr int DeepRestMilliseconds = 100;
// A long run of nothing but clock reads is a busy wait on the clock; it gets a
// millisecond's rest now and then. The calibration loop still counts hundreds
// of thousands of reads a second.
constexpr long ClockReadsBeforeRest = 2000;
constexpr long ClockReadsBetweenRests = 500;

// What an idle poll asks of the device.
enum class PollRest { None, Rest, LongRest, DeepRest };

class IdleRest {
   public:
    // On every key poll.
    PollRest OnPoll(bool keyFound) {
        clockReads_ = 0;
        idlePolls_ = keyFound ? 0 : idlePolls_ + 1;
        if (idlePolls_ >= IdlePollsBeforeDeepRest) return PollRest::DeepRest;
        if (idlePolls_ >= IdlePollsBeforeLongRest) return PollRest::LongRest;
        if (idlePolls_ >= IdlePollsBeforeRest) return PollRest::Rest;
        return PollRest::None;
    }
    // On every clock read: true when the device rests a millisecond now.
    bool OnClockRead() {
        ++clockReads_;
        return clockReads_ >= ClockReadsBeforeRest &&
               (clockReads_ - ClockReadsBeforeRest) % ClockReadsBetweenRests == 0;
    }
    // On every wait: the program is busy, not idle.
    void OnWait() {
        idlePolls_ = 0;
        clockReads_ = 0;
    }
    long ClockReads() const { return clockReads_; }

   private:
    int idlePolls_ = 0;
    long clockReads_ = 0;
};

// A deep rest of `milliseconds` at most, cut short to end when the script's
// next line is due (nextLineDue as OnPoll has it, now the clock).
inline int DeepRestFor(int milliseconds, Micros nextLineDue, Micros now) {
    if (nextLineDue == NoDeadline) return milliseconds;
    const Micros left = nextLineDue - now;
    if (left < Micros{milliseconds} * 1000)
        return static_cast<int>(std::max<Micros>(left / 1000, 1));
    return milliseconds;
}

}  // namespace platform
