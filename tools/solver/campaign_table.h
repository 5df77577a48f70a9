// The campaign's table in data/racks/README.md: the chapters with their
// bands, and every rack's idea, share of the time bar, tolerance and idea
// check; and the small result files from which a build puts it together.
#pragma once

#include <string>
#include <vector>

#include "tools/solver/campaign_checks.h"

namespace solver {

// The table, in Markdown, between its two marker lines.
std::string CampaignTable(const Campaign& campaign, const std::vector<RackFigures>& figures,
                          const std::vector<ParRecord>& par);

// The manual page's section of the racks and their par, between its own two
// marker lines.
std::string ManualRackTable(const Campaign& campaign, const std::vector<ParRecord>& par);
// The manual page's source beside the data folder.
inline std::string ManualPagePath(const std::string& dataDir) {
    return dataDir + "/../dist/tumbix.6.in";
}

// The README (or manual page) text with the part between the markers of
// `table` replaced by it; "" when the markers are missing.
std::string WithCampaignTable(const std::string& readme, const std::string& table);

// One rack's figures as a few lines of text, and back; false on a text that
// is not such a record.
std::string FiguresText(const RackFigures& figures);
bool ParseFigures(const std::string& text, RackFigures& figures);

}  // namespace solver
