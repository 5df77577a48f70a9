// Recorded runs (--record) and their replays: the values a run measured or
// chose that its replay keeps to.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A value the run measured or chose that its replay must see again (the
// speed calibration, the start-up choices): a recording writes it down, and
// the replay of a recording gets the recorded value back instead of the one
// it measured. Elsewhere `measured` comes back as it is.
int16_t KeptForReplay(const char* name, int16_t measured);
// A file whose bearing on the run the recording keeps by itself (through
// KeptForReplay): its reads are not compared when a recording is replayed.
void KeptByRecording(const std::string& fileName);

}  // namespace platform
