// The parental gate: questions a grown-up answers at a glance, a go button that tells nothing,
// wrong answers that count, a rest of a minute after the third, and a question that stays
// until it has waited, whatever closing, opening and scene changes come between.
#include "shell/gate_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/services/web_browser.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "presentation/game_fixture.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Builds a small gate by hand and keeps pointers to its parts, so that tests can press keys
// through the gate's methods and read the result from the labels and images. The pointers belong
// to the running scene and are stale once the engine stops.
class GateTest : public gametest::GameFixture {
  protected:
    GateManager* gate = nullptr;
    Label* entry = nullptr;
    Label* display = nullptr;
    GameObject* go = nullptr;
    GameObject* pad = nullptr;
    GameObject* rest = nullptr;
    // StartGate appends to these, so a test that starts the gate twice must clear them first;
    // otherwise the count would touch images of the earlier scene.
    std::vector<UIImage*> marks, used;
    int passes = 0;

    // True asks for a product, false asks to copy digits given as words.
    void StartGate(bool math) {
        build = [this, math](engine::Scene& s) {
            GameObject* root = CreateUIObject("Gate")->gameObject();
            root->AddComponent<UIImage>()->color.a = 0;
            pad = CreateUIObject("Pad")->gameObject();
            rest = CreateUIObject("Rest")->gameObject();
            entry = CreateUIObject("Entry", pad->transform())->gameObject()->AddComponent<Label>();
            display =
                CreateUIObject("Display", pad->transform())->gameObject()->AddComponent<Label>();
            go = s.CreateGameObject("Go");
            go->transform()->SetParent(pad->transform());
            GameObject* box = s.CreateGameObject("Box");
            box->transform()->SetLocalScale({0, 0, 1});
            gate = root->AddComponent<GateManager>();
            for (int i = 0; i < GateManager::kTries; ++i) {
                marks.push_back(CreateUIObject("Try")->gameObject()->AddComponent<UIImage>());
                used.push_back(CreateUIObject("Used")->gameObject()->AddComponent<UIImage>());
                gate->tryMarks.emplace_back(marks.back());
                gate->usedMarks.emplace_back(used.back());
            }
            gate->container = box;
            gate->codeEntry = entry;
            gate->codeDisplay = display;
            gate->goBtn = go;
            gate->pad = pad;
            gate->rest = rest;
            gate->mathEqu = math;
            gate->onPassed.Add([this] { ++passes; });
            // The gate begins hidden, so each test decides with Show when the first question is
            // asked.
            root->SetActive(false);
        };
        StartEngine();
        Step();
    }
    void Show() {
        gate->gameObject()->SetActive(true);
        Step();
    }
    void Hide() {
        gate->gameObject()->SetActive(false);
        Step();
    }
    // Every character must be a digit, as its value is taken by subtracting '0'. All keys go in
    // within one frame, and the step afterwards lets the gate react.
    void Type(const std::string& digits) {
        for (char d : digits) gate->EnterNumber(d - '0');
        Step();
    }
    // Read from the gate's current question, so it has to be called again after a new one is
    // drawn.
    std::string Right() const {
        if (gate->mathEqu) return std::to_string(gate->a * gate->b);
        std::string digits;
        for (const std::string& d : gate->code) digits += d;
        return digits;
    }
    // The right answer with its first digit changed.
    std::string Wrong() const {
        std::string wrong = Right();
        // 161 becomes 261 and 945 becomes 145. The length stays the same and the first digit
        // always differs, so the entry is complete but never right. Nine turns into 1 because the
        // next character after it is not a digit.
        wrong[0] = wrong[0] == '9' ? '1' : static_cast<char>(wrong[0] + 1);
        return wrong;
    }
    void Answer(const std::string& digits) {
        Type(digits);
        gate->Submit();
        Step();
    }
    // Also checks each pair of images as it counts: the two alphas must add up to exactly 1, so a
    // used mark replaces the open one instead of lying over it.
    int UsedMarks() const {
        int n = 0;
        for (size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i]->color.a + used[i]->color.a, 1.0f) << "one of the two shows";
            n += used[i]->color.a > 0.5f;
        }
        return n;
    }
};

using GateQuestionTest = enginetest::EngineFixture;

// The larger factor comes first whichever way round they are passed: 7 and 23 give 23 x 7, and 19
// and 8 give 19 x 8.
TEST_F(GateQuestionTest, TextsForTheProductAndTheDigitsAsWords) {
    EXPECT_EQ(GateManager::Question(7, 23, 'x'), "23 x 7 =");
    EXPECT_EQ(GateManager::Question(19, 8, 'x'), "19 x 8 =");
    EXPECT_EQ(GateManager::DigitWords({"7", "2", "9", "4"}), "seven two nine four");
    EXPECT_EQ(GateManager::DigitWords({"1", "1", "3", "8"}), "one one three eight");
}

// Drawing is random, so the limits are checked over 2000 draws. Multiples of ten are ruled out for
// the first factor, and the product stays between 100 and 999.
TEST_F(GateQuestionTest, FactorsGiveThreeDigitAnswersAcrossTheWholeRange) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 2000; ++i) {
        int a = 0, b = 0;
        GateManager::DrawFactors(a, b);
        ASSERT_GE(a, GateManager::kLowFactor);
        ASSERT_LE(a, GateManager::kHighFactor);
        ASSERT_NE(a % 10, 0);
        ASSERT_GE(b, GateManager::kLowDigit);
        ASSERT_LE(b, GateManager::kHighDigit);
        ASSERT_GE(a * b, 100);
        ASSERT_LE(a * b, 999);
        seen.insert({a, b});
    }
    EXPECT_GE(seen.size(), 40u) << "a wide choice, so that no answer is worth learning";
}

TEST_F(GateTest, TheGoButtonShowsWhateverTheEntryAndEveryShowingAsksAProduct) {
    StartGate(true);
    Show();
    EXPECT_EQ(display->text, GateManager::Question(gate->a, gate->b, 'x'));
    // The question is also put in the report under this name. A missing entry is read as empty
    // text, which fails the comparison instead of throwing.
    EXPECT_EQ(Report::Find("gateQuestion") ? std::get<std::string>(*Report::Find("gateQuestion"))
                                           : std::string(),
              display->text);
    // Nothing, a beginning, the right answer and one digit too many: the button looks the same for
    // all four, so it cannot be used to find the answer. The text is set directly, past the key
    // handling.
    for (const std::string& typed : {std::string(), std::string("1"), Right(), Right() + "1"}) {
        SCOPED_TRACE(typed);
        entry->text = typed;
        Step();
        EXPECT_TRUE(go->activeSelf());
    }
}

// A leading zero is accepted and a sixth digit is dropped. Cancelling clears the entry at once,
// but the gate is checked as hidden just over half a second later.
TEST_F(GateTest, TheArithmeticEntryTakesFiveCharactersAndDeletesFromTheEnd) {
    StartGate(true);
    Show();
    Type("09");
    gate->BackSpace();
    gate->BackSpace();
    gate->BackSpace();  // nothing left: stays empty
    EXPECT_EQ(entry->text, "");
    Type("1234567");
    EXPECT_EQ(entry->text, "12345");
    gate->EnterNumber(12);  // not a key of the pad
    EXPECT_EQ(entry->text, "12345");
    gate->CancelGate();
    EXPECT_EQ(entry->text, "");
    StepSeconds(0.55);
    EXPECT_FALSE(gate->gameObject()->activeSelf());
}

// The entry always has four places, with underscores for the open ones, and entryIndex is the next
// place to fill. Deleting steps it back and restores the underscore: from 1234 at index 4 to 123_
// at index 3. At index 0 deleting does nothing.
TEST_F(GateTest, CopyModeShowsWordsFillsTheBlanksLeftToRightAndDeletesBack) {
    StartGate(false);
    Show();
    for (const std::string& d : gate->code)
        EXPECT_TRUE(d.size() == 1 && d[0] >= '1' && d[0] <= '9');
    EXPECT_EQ(display->text, GateManager::DigitWords(gate->code));
    EXPECT_EQ(entry->text, "____");
    gate->BackSpace();
    EXPECT_EQ(entry->text, "____");
    EXPECT_EQ(gate->entryIndex, 0);
    Type("12");
    EXPECT_EQ(entry->text, "12__");
    gate->BackSpace();
    EXPECT_EQ(entry->text, "1___");
    Type("234");
    EXPECT_EQ(entry->text, "1234");
    Type("5");
    EXPECT_EQ(entry->text, "1234") << "a full entry ignores further digits";
    gate->BackSpace();
    EXPECT_EQ(entry->text, "123_");
    EXPECT_EQ(gate->entryIndex, 3);
    Type("7");
    EXPECT_EQ(entry->text, "1237");
}

// A right answer, typed after a wrong one, passes once in either mode; the next showing
// starts afresh with a new question and no tries used.
TEST_F(GateTest, TheRightAnswerPassesOnceAndTheNextShowingStartsAfresh) {
    for (const bool math : {true, false}) {
        SCOPED_TRACE(math);
        passes = 0;
        // The images of the first mode went with its engine, so the lists start empty for the
        // second.
        marks.clear();
        used.clear();
        StartGate(math);
        Show();
        Answer(Wrong());
        EXPECT_EQ(UsedMarks(), 1);
        EXPECT_EQ(passes, 0);
        EXPECT_EQ(entry->text, math ? "" : "____") << "a wrong answer clears the entry";
        Answer(Right());
        EXPECT_EQ(passes, 1);
        // Passing also clears the count of wrong answers, although one had been given just before.
        EXPECT_EQ(gate->WrongAnswers(), 0);
        EXPECT_EQ(entry->text, math ? "" : "____");
        Answer(Right());  // the gate has passed: it takes nothing until it shows again
        EXPECT_EQ(passes, 1);
        EXPECT_EQ(entry->text, math ? "" : "____");
        Hide();
        Show();
        EXPECT_EQ(UsedMarks(), 0);
        EXPECT_EQ(entry->text, math ? "" : "____");
        StopEngine();
    }
}

// Submitting nothing, or two of the four digits in copy mode, must cost no try. In product mode
// both submissions are empty, since any typed number would count as an answer.
TEST_F(GateTest, AnEmptyOrUnfinishedEntryIsNoAnswer) {
    for (const bool math : {true, false}) {
        SCOPED_TRACE(math);
        marks.clear();
        used.clear();
        StartGate(math);
        Show();
        gate->Submit();
        Type(math ? "" : "12");
        gate->Submit();
        Step();
        EXPECT_EQ(gate->WrongAnswers(), 0);
        EXPECT_EQ(UsedMarks(), 0);
        EXPECT_EQ(passes, 0);
        StopEngine();
    }
}

// The third wrong answer hides the pad and shows the rest. The methods are then called directly,
// which goes past the hidden buttons, so the gate itself has to refuse them.
TEST_F(GateTest, TheThirdWrongAnswerRestsTheGateForAMinuteWhateverTheChildDoes) {
    StartGate(true);
    Show();
    const std::string question = display->text;
    Answer(Wrong());
    Answer(Wrong());
    EXPECT_EQ(UsedMarks(), 2);
    EXPECT_FALSE(gate->Resting());
    Answer(Wrong());
    EXPECT_TRUE(gate->Resting());
    EXPECT_FALSE(pad->activeSelf()) << "the keys and the go button give way";
    EXPECT_TRUE(rest->activeSelf());
    EXPECT_EQ(Report::Number("gateRests"), 1);
    EXPECT_EQ(Report::Number("gateWrongAnswers"), 3);

    // Keys, go, closing and opening again, another scene: the rest holds.
    Type("123");
    EXPECT_EQ(entry->text, "");
    gate->Submit();
    StepSeconds(20);
    Hide();
    Show();
    EXPECT_TRUE(rest->activeSelf());
    // Loading the scene again replaces the gate object, so the rest has to be kept somewhere that
    // outlives it.
    SceneManager::LoadScene(sceneName);
    Step(2);
    // The old pointer went with the old scene. True includes inactive objects, which is needed
    // because the build hides the new gate.
    gate = FindObjectOfType<GateManager>(true);
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->Resting()) << "a new menu does not end the rest";
    // 60 - 20 = 40 seconds. The tolerance covers the few frames spent on hiding, showing and
    // loading.
    EXPECT_NEAR(gate->RestSecondsLeft(), 40, 0.2);
}

// Looks one second before the end and about a tenth of a second after it. The gate stays open
// meanwhile, so the pad must return by itself, without a new showing.
TEST_F(GateTest, AfterTheRestThePadComesBackWithANewQuestionAndEveryTry) {
    StartGate(true);
    Show();
    for (int i = 0; i < GateManager::kTries; ++i) Answer(Wrong());
    ASSERT_TRUE(gate->Resting());
    StepSeconds(GateManager::kRestSeconds - 1);
    EXPECT_TRUE(rest->activeSelf());
    StepSeconds(1.1);
    EXPECT_FALSE(gate->Resting());
    EXPECT_TRUE(pad->activeSelf());
    EXPECT_FALSE(rest->activeSelf());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(UsedMarks(), 0);
    EXPECT_EQ(display->text, GateManager::Question(gate->a, gate->b, 'x'));
    Answer(Right());
    EXPECT_EQ(passes, 1);
}

// Closing and opening again keeps the question (and the tries used) until it has waited its
// time: holding the corner button again gives no easier question.
TEST_F(GateTest, TheQuestionStaysUntilItHasWaited) {
    StartGate(true);
    Show();
    const std::string first = display->text;
    Answer(Wrong());
    // About 25 seconds pass over these rounds, and neither the question nor the used try may
    // change.
    for (int i = 0; i < 5; ++i) {
        Hide();
        StepSeconds(5);
        Show();
        EXPECT_EQ(display->text, first);
        EXPECT_EQ(UsedMarks(), 1);
    }
    std::set<std::string> later;
    // Every round waits the full time, so a new question may be drawn each time. Draws can repeat,
    // so the test asks for more than one text and not for six.
    for (int i = 0; i < 6; ++i) {
        Hide();
        StepSeconds(GateManager::kQuestionSeconds);
        Show();
        later.insert(display->text);
    }
    EXPECT_GT(later.size(), 1u) << "a question that has waited gives way to a new one";
    EXPECT_EQ(UsedMarks(), 1) << "a new question does not give back a try";
}

TEST_F(GateTest, TheGateOpensItsAddress) {
    // Headless mode records addresses instead of opening them. The record is shared by the whole
    // process, so it is emptied before and after.
    WebBrowser::SetHeadless(true);
    WebBrowser::ClearOpenedUrls();
    StartGate(true);
    gate->TravelToURL();  // no address: nothing
    gate->url = "https://channel.example/";
    gate->TravelToURL();
    // The list must hold exactly one address, which also shows that the first call, made without
    // one, added nothing. The gate is never shown here, so the call works while it is hidden.
    EXPECT_EQ(WebBrowser::OpenedUrls(), std::vector<std::string>{"https://channel.example/"});
    WebBrowser::ClearOpenedUrls();
}

}  // namespace
