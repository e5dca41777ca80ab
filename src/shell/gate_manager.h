#pragma once
// The parental gate in front of what only a grown-up may open (the channel link). It asks a
// question a grown-up answers at a glance and a young child cannot: a two-digit number times a
// one-digit one with a three-digit answer ("23 x 7 ="), or in copy mode four digits written
// as words ("seven two nine four") to type on the number pad.
//
// The go button always shows, so it tells nothing about the entry. Pressing it with a complete
// entry gives an answer: the right one raises onPassed (the menu opens the link there), after
// which the gate takes nothing until it shows again, with a new question; a wrong one clears the
// entry, nudges the entry field and is counted (the marks under the pad show the tries used). The
// third wrong answer rests the gate for a minute: the pad gives way to a sleeping moon whose ring
// fills as the minute passes, and the keys take nothing. A new question comes only after a wait:
// the question of the last showing is asked again until kQuestionSeconds have passed since it was
// first shown, or after a rest. The count of wrong answers, the rest and the question hold for the
// whole run, whatever scenes come between, so closing and opening the gate again changes nothing.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Label;
class RectTransform;
class UIImage;
}  // namespace engine

class GateManager : public engine::Component {
  public:
    static constexpr float kPopTime = 0.5f;
    static constexpr float kDimAlpha = 0.5f;
    static constexpr int kMathEntryLimit = 5;
    static constexpr int kTries = 3;                // wrong answers before a rest
    static constexpr double kRestSeconds = 60;      // how long the gate rests
    static constexpr double kQuestionSeconds = 60;  // a question is asked again until then
    static constexpr float kNudgeSeconds = 0.4f;    // the entry field's shake on a wrong answer
    static constexpr int kLowFactor = 12, kHighFactor = 25;  // the two-digit factor (not 20)
    static constexpr int kLowDigit = 4, kHighDigit = 9;      // the one-digit factor

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Label> codeEntry;
    int entryIndex = 0;
    engine::Ref<engine::Label> codeDisplay;
    std::array<std::string, 4> code;
    bool mathEqu = true;
    char currentOpperator = 'x';
    int a = 0;
    int b = 0;
    engine::Ref<engine::GameObject> goBtn;
    std::string url;

    // The question, the entry, the keys and the go button: hidden while the gate rests.
    engine::Ref<engine::GameObject> pad;
    // The entry's field, nudged sideways on a wrong answer.
    engine::Ref<engine::RectTransform> entryField;
    // One mark per try, and in its place the mark of a used try.
    std::vector<engine::Ref<engine::UIImage>> tryMarks;
    std::vector<engine::Ref<engine::UIImage>> usedMarks;
    // Shown while the gate rests; the ring fills over the minute.
    engine::Ref<engine::GameObject> rest;
    engine::Ref<engine::UIImage> restRing;

    // The right answer: what the gate guards opens here (the menu opens the channel link).
    engine::Event<> onPassed;

    void OnEnable() override;
    void Update() override;

    void EnterNumber(int number);
    void BackSpace();
    // The go button: a complete entry is an answer, right or wrong; an empty or incomplete
    // one only nudges the field.
    void Submit();
    void CancelGate();
    void TravelToURL();

    bool Resting() const;
    double RestSecondsLeft() const;
    int WrongAnswers() const;

    // The question's text for operands a, b and an operator: "{larger} {op} {smaller} =".
    static std::string Question(int a, int b, char op);
    // The copy mode's display: the digits as words, "seven two nine four".
    static std::string DigitWords(const std::array<std::string, 4>& digits);
    // Draws the two factors: a two-digit one from kLowFactor to kHighFactor (not 20) and a
    // one-digit one from kLowDigit to kHighDigit, whose product has three digits.
    static void DrawFactors(int& twoDigits, int& oneDigit);

  private:
    std::string Entry() const;
    void SetEntry(const std::string& text);
    std::string Answer() const;
    void ShowQuestion();
    void ShowRest(bool resting);
    void ShowTries();
    void Nudge();

    float nudgeLeft = 0;
    float fieldX = 0;
    bool showingRest = false;
    bool passed = false;  // answered right: the gate takes nothing more until it shows again
};
