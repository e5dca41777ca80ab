#pragma once
// The parental gate in front of the channel link. Each activation asks a new question: a
// one-digit sum, difference or product ("7 - 3 =", the larger operand first), or in copy
// mode a random four-digit code to type on the number pad. The go button shows only while
// the entry is right and follows the entry every frame.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Label;
class UIImage;
}  // namespace engine

class GateManager : public engine::Component {
  public:
    static constexpr float kPopTime = 0.5f;
    static constexpr float kDimAlpha = 0.5f;
    static constexpr int kMathEntryLimit = 5;

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Label> codeEntry;
    int entryIndex = 0;
    engine::Ref<engine::Label> codeDisplay;
    std::array<std::string, 4> code;
    bool mathEqu = true;
    std::array<char, 3> operatorChar = {'x', '+', '-'};
    char currentOpperator = 0;
    int a = 0;
    int b = 0;
    engine::Ref<engine::GameObject> goBtn;
    std::string url;

    void OnEnable() override;
    void Update() override;

    void EnterNumber(int number);
    void BackSpace();
    void CancelGate();
    void TravelToURL();
    void CheckToggle();

    // The question's text for operands a, b and an operator: "{larger} {op} {smaller} =".
    static std::string Question(int a, int b, char op);

  private:
    std::string Entry() const;
    void SetEntry(const std::string& text);
    std::string Display() const;
};
