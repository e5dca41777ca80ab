#include "shell/sister_progress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/report.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/ui_image.h"

float SisterProgress::Progress(const std::vector<std::string>& scoreKeys) {
    float best = 0;
    for (const std::string& key : scoreKeys) {
        if (!engine::PlayerPrefs::HasKey(key)) continue;
        // Stored as a float; earlier versions (and other tools) may have kept an integer.
        const float asFloat = engine::PlayerPrefs::GetFloat(key, std::nanf(""));
        const float score =
            std::isnan(asFloat) ? static_cast<float>(engine::PlayerPrefs::GetInt(key)) : asFloat;
        best = std::max(best, score);
    }
    return std::clamp(best / kTarget, 0.0f, 1.0f);
}

void SisterProgress::Start() {
    Show(Progress(scoreKeys));
}

void SisterProgress::Update() {
    // The test buttons change the store in the menu; a game never does while it shows.
    const float share = Progress(scoreKeys);
    if (share != shown) Show(share);
}

void SisterProgress::Show(float share) {
    shown = share;
    for (const auto& fill : fills) {
        if (!fill) continue;
        fill->type = engine::UIImage::Type::Filled;
        fill->fillMethod = engine::UIImage::FillMethod::Vertical;
        fill->fillOrigin = 0;  // from the bottom of the jar
        fill->fillAmount = share;
    }
    engine::Report::Publish("sisterProgress", static_cast<double>(share));
}
