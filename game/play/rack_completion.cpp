/*
 * Closes a finished rack: it shows the bonuses, pays them as points and moves on to the next
 * number. The text and the points are worked out separately from the same rack number and time
 * left.
 */
#include "game/play/rack_completion.h"

#include <cmath>

#include "game/output/ball_drawing.h"
#include "game/output/sound_events.h"
#include "game/play/scoring.h"
#include "game/state/game_state.h"
#include "library/files/text_routines.h"
#include "library/screen/dialog_box.h"
#include "platform/numbers/numbers.h"

using library::MessageBox;
using library::ReplaceAll;

namespace game {

std::string CompletionText(int32_t rackNumber, float timeLeft) {
    const long rackBonus = 2L * rackNumber;
    const long timeBonus = static_cast<long>(std::floor(2.0f * timeLeft));
    return "Rack" + platform::NumberText(rackNumber) + " COMPLETED|" +
           "RACK BONUS:" + platform::NumberText(rackBonus) + "|" +
           "TIME BONUS:" + platform::NumberText(timeBonus);
}

// Rounds the whole sum once, while the text floors the time part. Rack 3 with 297.8 left pays
// round(601.6) = 602, and the box shows 6 and 595.
int32_t CompletionPoints(int32_t rackNumber, float timeLeft) {
    const float total = 2.0f * (static_cast<float>(rackNumber) + timeLeft);
    return static_cast<int32_t>(platform::RoundHalfEven(total));
}

void CompleteRack() {
    auto& g = GameState();
    EraseBall();
    PlayRackCompleted();
    std::string text = CompletionText(g.RackNumber, g.TimeLeft);
    AddPoints(CompletionPoints(g.RackNumber, g.TimeLeft));
    ReplaceAll(text, "|", std::string(17, ' '));
    MessageBox(text, 10);
    // Raised last, because the text and the points both need the number of the rack just finished.
    g.RackNumber = g.RackNumber + 1;
}

}  // namespace game
