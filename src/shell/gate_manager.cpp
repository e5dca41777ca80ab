/*
 * Runs the question gate. OnEnable prepares a showing, the number keys edit the entry held as text
 * in the codeEntry label, and Submit compares that text with the answer. What must outlast a
 * showing (the question, the count of wrong answers, the end of the rest) lives in the gate record
 * of GameState; a, b and code are copies that ShowQuestion takes from it. Update plays the field's
 * shake and notices when a rest has run out. The rest and the question's age are measured on the
 * unscaled clock, so the time scale does not affect them.
 */
#include "shell/gate_manager.h"

#include <algorithm>
#include <cmath>

#include "arcade/game_state.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/report.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "shell/audio_manager.h"
#include "shell/menu_scene_manager.h"

namespace {

// Copy mode keeps its entry at a fixed length: a '_' is an open slot, and the entry is complete
// once none is left.
constexpr const char* kEmptyCode = "____";

using GateRecord = GameState::GateRecord;

// Returns a reference, so a write through it changes the shared state directly and is still there
// at the next showing.
GateRecord& Record() {
    return GameState::Current().gate;
}

double Now() {
    return engine::Time::unscaledTime();
}

void Count(const char* figure) {
    engine::Report::Publish(figure, engine::Report::Number(figure) + 1);
}

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(name);
}

}  // namespace

// The order of the operands does not matter to the caller: Question(7, 23, 'x') and Question(23,
// 7, 'x') both give "23 x 7 =".
std::string GateManager::Question(int a, int b, char op) {
    const int larger = a > b ? a : b;
    const int other = a > b ? b : a;
    return std::to_string(larger) + " " + op + " " + std::to_string(other) + " =";
}

// An entry that is not exactly one digit is left out, which also keeps the index into kWords
// within 0..9: "7", "2", "", "4" gives "seven two four".
std::string GateManager::DigitWords(const std::array<std::string, 4>& digits) {
    static constexpr const char* kWords[] = {"zero", "one", "two",   "three", "four",
                                             "five", "six", "seven", "eight", "nine"};
    std::string words;
    for (const std::string& d : digits) {
        if (d.size() != 1 || d[0] < '0' || d[0] > '9') continue;
        if (!words.empty()) words += ' ';
        words += kWords[d[0] - '0'];
    }
    return words;
}

// Draws both factors afresh until the pair fits: 12 x 8 = 96 is rejected for its two digits, 12 x
// 9 = 108 is kept, and 20 is the only multiple of ten in the range. The + 1 makes the high bounds
// part of the draw.
void GateManager::DrawFactors(int& twoDigits, int& oneDigit) {
    do {
        twoDigits = engine::Random::Range(kLowFactor, kHighFactor + 1);
        oneDigit = engine::Random::Range(kLowDigit, kHighDigit + 1);
    } while (twoDigits % 10 == 0 || twoDigits * oneDigit < 100);
}

std::string GateManager::Entry() const {
    return codeEntry ? codeEntry->text : std::string();
}

void GateManager::SetEntry(const std::string& text) {
    if (codeEntry) codeEntry->text = text;
}

// The answer is text because Submit compares strings: for 23 x 7 only "161" matches, not "0161".
std::string GateManager::Answer() const {
    if (mathEqu) return std::to_string(a * b);
    std::string digits;
    for (const std::string& d : code) digits += d;
    return digits;
}

// A rest is just a point in time in the record, so it runs out even while no gate is enabled to
// count it down.
bool GateManager::Resting() const {
    return Now() < Record().restUntil;
}

double GateManager::RestSecondsLeft() const {
    return std::max(0.0, Record().restUntil - Now());
}

int GateManager::WrongAnswers() const {
    return Record().wrong;
}

void GateManager::OnEnable() {
    passed = false;
    SetEntry(mathEqu ? "" : kEmptyCode);
    entryIndex = 0;
    nudgeLeft = 0;
    if (entryField) fieldX = entryField->anchoredPosition().x;
    ShowRest(Resting());
    // No question is drawn during a rest; Update does that when the rest ends. A rest that ran out
    // while the gate was hidden needs no special case, as Resting() is already false here.
    if (!showingRest) ShowQuestion();
    ShowTries();
    Count("gateShown");
    if (container)
        engine::DOScale(container->transform(), 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
    if (auto* bg = GetComponent<engine::UIImage>()) engine::DOFade(bg, kDimAlpha, kPopTime);
}

// The waiting question again, or a new one once it has waited long enough.
void GateManager::ShowQuestion() {
    GateRecord& r = Record();
    // A new question is drawn if none is waiting, if the mode has changed or if the old one is 60
    // seconds old. askedAt is set only at the draw, so reopening does not prolong a question: one
    // drawn at second 100 still stands at 159 and is replaced by a showing at 160.
    if (!r.asked || r.math != mathEqu || Now() - r.askedAt >= kQuestionSeconds) {
        r.asked = true;
        r.math = mathEqu;
        r.askedAt = Now();
        if (mathEqu) {
            DrawFactors(r.a, r.b);
        } else {
            // Digits run from 1 to 9; the upper bound is exclusive, and zero is not drawn.
            for (std::string& slot : r.code) slot = std::to_string(engine::Random::Range(1, 10));
        }
    }
    a = r.a;
    b = r.b;
    code = r.code;
    currentOpperator = 'x';
    if (codeDisplay) {
        codeDisplay->text = mathEqu ? Question(a, b, currentOpperator) : DigitWords(code);
        engine::Report::Publish("gateQuestion", codeDisplay->text);
    }
    if (goBtn) goBtn->SetActive(true);
}

// showingRest records what is on screen. It can lag behind Resting() until Update sees that the
// rest is over, and that difference is what triggers the return of the pad.
void GateManager::ShowRest(bool resting) {
    showingRest = resting;
    if (pad) pad->SetActive(!resting);
    if (rest) rest->SetActive(resting);
    if (restRing) restRing->fillAmount = resting ? 0.0f : 1.0f;
}

void GateManager::ShowTries() {
    const int used = Record().wrong;
    // The two lists may differ in length or hold empty references, so each is checked by itself.
    // With one wrong answer, index 0 shows its used mark and the others their try mark.
    for (size_t i = 0; i < std::max(tryMarks.size(), usedMarks.size()); ++i) {
        const bool isUsed = static_cast<int>(i) < used;
        if (i < tryMarks.size() && tryMarks[i]) tryMarks[i]->color.a = isUsed ? 0.0f : 1.0f;
        if (i < usedMarks.size() && usedMarks[i]) usedMarks[i]->color.a = isUsed ? 1.0f : 0.0f;
    }
}

void GateManager::Nudge() {
    nudgeLeft = kNudgeSeconds;
}

void GateManager::Update() {
    if (nudgeLeft > 0 && entryField) {
        nudgeLeft = std::max(0.0f, nudgeLeft - engine::Time::unscaledDeltaTime());
        const float t = kNudgeSeconds - nudgeLeft;
        // A sine that dies away in a straight line: 0.1 s into the 0.4 s shake the offset is 16 *
        // sin(4.5) * 0.75, about -11.7. At the end it is exactly 0, which puts the field back on
        // fieldX.
        const float offset =
            nudgeLeft > 0 ? 16.0f * std::sin(t * 45.0f) * nudgeLeft / kNudgeSeconds : 0.0f;
        glm::vec2 p = entryField->anchoredPosition();
        p.x = fieldX + offset;
        entryField->SetAnchoredPosition(p);
    }
    if (!showingRest) return;
    if (Resting()) {
        // The ring shows the share of the rest that has passed: with 45 of 60 seconds left it is a
        // quarter full.
        if (restRing)
            restRing->fillAmount =
                static_cast<float>(1.0 - RestSecondsLeft() / GateManager::kRestSeconds);
        return;
    }
    // The minute is over: the pad comes back with a new question.
    ShowRest(false);
    SetEntry(mathEqu ? "" : kEmptyCode);
    entryIndex = 0;
    ShowQuestion();
    // Submit zeroed the count when the rest began but did not redraw the marks, so they are
    // brought up to date here.
    ShowTries();
    if (pad) {
        pad->transform()->SetLocalScale({0.6f, 0.6f, 1});
        engine::DOScale(pad->transform(), 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
    }
}

void GateManager::EnterNumber(int number) {
    if (number < 0 || number > 9) {
        engine::Log::Warning("GateManager: " + std::to_string(number) + " is not a key of the pad",
                             this);
        return;
    }
    if (showingRest || passed) return;
    std::string entry = Entry();
    if (mathEqu) {
        // The limit of 5 leaves room beyond the longest answer, which has three digits (25 x 9 =
        // 225), so the length of the field gives no hint.
        if (static_cast<int>(entry.size()) < kMathEntryLimit)
            SetEntry(entry + std::to_string(number));
        return;
    }
    if (entry.find('_') == std::string::npos) return;  // full: further digits are ignored
    // entryIndex is a public field and the label's text may be of any length, so the index is
    // checked before the write.
    if (entryIndex < 0 || entryIndex >= static_cast<int>(entry.size())) return;
    entry[entryIndex] = static_cast<char>('0' + number);
    // The index stops on the last slot instead of running past the end: typing 4 into "729_" gives
    // "7294" with the index still at 3. BackSpace relies on this.
    if (entryIndex < static_cast<int>(entry.size()) - 1) ++entryIndex;
    SetEntry(entry);
}

void GateManager::BackSpace() {
    if (showingRest) return;
    std::string entry = Entry();
    if (mathEqu) {
        if (!entry.empty()) entry.pop_back();
        SetEntry(entry);
        return;
    }
    if (entry.empty()) return;
    const int last = static_cast<int>(entry.size()) - 1;
    // With slots still open, the index stands on the next free one, so it steps back before
    // clearing: "72__" at 2 becomes "7___" at 1. In a full entry it already stands on the last
    // digit, so that one is cleared without a step: "7294" becomes "729_" at 3.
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

void GateManager::Submit() {
    if (passed || showingRest || Resting()) return;
    const std::string entry = Entry();
    const bool complete = mathEqu ? !entry.empty() : entry.find('_') == std::string::npos;
    // An incomplete entry costs no try and stays in the field to be finished.
    if (!complete) {
        Nudge();
        return;
    }
    GateRecord& r = Record();
    if (entry == Answer()) {
        // Spent until the next showing: the entry goes, and a new question waits.
        passed = true;
        SetEntry(mathEqu ? "" : kEmptyCode);
        entryIndex = 0;
        r.asked = false;
        r.wrong = 0;
        ShowTries();
        Count("gatePasses");
        // Raised last, so listeners find the record and the entry already settled, and passed
        // keeps a further Submit from raising it again.
        onPassed.Invoke();
        return;
    }
    ++r.wrong;
    Count("gateWrongAnswers");
    SetEntry(mathEqu ? "" : kEmptyCode);
    entryIndex = 0;
    // The first and second wrong answers end here, with the same question still standing; the
    // third goes on to the rest.
    if (r.wrong < kTries) {
        PlaySound("GateTryAgain");
        Nudge();
        ShowTries();
        return;
    }
    // Three wrong answers: the gate rests, and a new question waits for the end of the rest.
    r.wrong = 0;
    r.asked = false;
    r.restUntil = Now() + kRestSeconds;
    Count("gateRests");
    PlaySound("GateRest");
    ShowRest(true);
}

void GateManager::CancelGate() {
    SetEntry(mathEqu ? "" : kEmptyCode);
    entryIndex = 0;
    if (container)
        engine::DOScale(container->transform(), 0.0f, kPopTime).SetEase(engine::Ease::InBack);
    // The object is switched off only when the fade completes, by which time it may be gone; the
    // callback therefore holds a Ref and tests it. Without a background image there is no fade to
    // wait for.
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
