/*
 * Looks the figures up in the current CoreState on each call.
 */
#include "engine/core/report.h"

#include "engine/core/core_state.h"

namespace engine {

std::map<std::string, Report::Value>& Report::Figures() {
    return CoreState::Current().report.figures;
}

}  // namespace engine
