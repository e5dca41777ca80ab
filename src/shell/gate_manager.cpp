#include "shell/gate_manager.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/report.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "shell/menu_scene_manager.h"

namespace {
constexpr const char* kEmptyCode = "____";
}

std::string GateManager::Question(int a, int b, char op) {
    const int larger = a > b ? a : b;
    const int other = a > b ? b : a;
    return std::to_string(larger) + " " + op + " " + std::to_string(other) + " =";
}

std::string GateManager::Entry() const {
    return codeEntry ? codeEntry->text : std::string();
}

void GateManager::SetEntry(const std::string& text) {
    if (codeEntry) codeEntry->text = text;
}

std::string GateManager::Display() const {
    return codeDisplay ? codeDisplay->text : std::string();
}

void GateManager::OnEnable() {
    if (goBtn) goBtn->SetActive(false);
    if (codeDisplay) codeDisplay->text.clear();
    if (mathEqu) {
        a = engine::Random::Range(1, 10);
        b = engine::Random::Range(1, 10);
        currentOpperator = operatorChar[engine::Random::Range(0, 3)];
        if (codeDisplay) codeDisplay->text = Question(a, b, currentOpperator);
        SetEntry("");
    } else {
        for (std::string& slot : code) {
            slot = std::to_string(engine::Random::Range(1, 10));
            if (codeDisplay) codeDisplay->text += slot;
        }
        SetEntry(kEmptyCode);
    }
    engine::Report::Publish("gateShown", engine::Report::Number("gateShown") + 1);
    engine::Report::Publish("gateQuestion", Display());
    if (container)
        engine::DOScale(container->transform(), 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
    if (auto* bg = GetComponent<engine::UIImage>()) engine::DOFade(bg, kDimAlpha, kPopTime);
}

void GateManager::Update() {
    CheckToggle();
}

void GateManager::CheckToggle() {
    if (!goBtn) return;
    const std::string entry = Entry();
    if (mathEqu) {
        int answer;
        switch (currentOpperator) {
            case '+':
                answer = a + b;
                break;
            case '-':
                answer = std::abs(a - b);
                break;
            case 'x':
                answer = a * b;
                break;
            default:
                return;  // an operator the gate does not know leaves the button alone
        }
        goBtn->SetActive(entry == std::to_string(answer));
    } else {
        goBtn->SetActive(entry == Display());
    }
}

void GateManager::EnterNumber(int number) {
    if (number < 0 || number > 9) {
        engine::Log::Warning("GateManager: " + std::to_string(number) + " is not a key of the pad",
                             this);
        return;
    }
    std::string entry = Entry();
    if (mathEqu) {
        if (static_cast<int>(entry.size()) < kMathEntryLimit)
            SetEntry(entry + std::to_string(number));
        return;
    }
    if (entry.find('_') == std::string::npos) return;  // full: further digits are ignored
    if (entryIndex < 0 || entryIndex >= static_cast<int>(entry.size())) return;
    entry[entryIndex] = static_cast<char>('0' + number);
    if (entryIndex < static_cast<int>(entry.size()) - 1) ++entryIndex;
    SetEntry(entry);
}

void GateManager::BackSpace() {
    std::string entry = Entry();
    if (mathEqu) {
        if (!entry.empty()) entry.pop_back();
        SetEntry(entry);
        return;
    }
    if (entry.empty()) return;
    const int last = static_cast<int>(entry.size()) - 1;
    if (entry.find('_') != std::string::npos) {
        if (entryIndex > 0) --entryIndex;
        if (entryIndex > last) entryIndex = last;
        entry[entryIndex] = '_';
    } else {
        entry[last] = '_';
        entryIndex = last;
    }
    SetEntry(entry);
}

void GateManager::CancelGate() {
    SetEntry(mathEqu ? "" : kEmptyCode);
    entryIndex = 0;
    if (container)
        engine::DOScale(container->transform(), 0.0f, kPopTime).SetEase(engine::Ease::InBack);
    engine::Ref<engine::GameObject> self(gameObject());
    if (auto* bg = GetComponent<engine::UIImage>())
        engine::DOFade(bg, 0.0f, kPopTime).OnComplete([self] {
            if (self) self->SetActive(false);
        });
    else
        gameObject()->SetActive(false);
}

void GateManager::TravelToURL() {
    if (url.empty()) {
        engine::Log::Warning("GateManager: no address to open", this);
        return;
    }
    OpenWebPage(url);
}
