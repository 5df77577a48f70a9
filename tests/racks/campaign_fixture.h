// The shipped campaign as the solver reads it from data/, once per test program.
#pragma once

#include <string>

#include "tools/solver/campaign_checks.h"

namespace testing_support {

inline const solver::Campaign& TheCampaign() {
    static const solver::Campaign campaign =
        solver::ReadCampaign(std::string(TUMBIX_SOURCE_DIR) + "/data");
    return campaign;
}

}  // namespace testing_support
