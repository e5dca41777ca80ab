#pragma once
// The game's state for one run: the components that are the one of their kind (reached as
// `GameManager::Instance`, `MemoryBetweenScenes::Instance`, `AudioManager::Instance`), what one
// scene leaves for the next (the game's sky colour, the scene left last, the difficulty), the
// swipe listeners, the screen's bounds in world units, the parental gate's record and the
// picture handed from one scene to the next. The run's
// owner makes it after the Application and destroys it before, so that it goes first; main thread
// only.
#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "arcade/main_game_difficulty.h"
#include "arcade/swipe_data.h"
#include "engine/core/assert.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class Sprite;
}

class AudioManager;
class GameManager;
class MemoryBetweenScenes;

struct GameState {
    engine::Ref<GameManager> gameManager;
    engine::Ref<MemoryBetweenScenes> memoryBetweenScenes;
    engine::Ref<AudioManager> audioManager;
    // Kept from one scene to the next.
    engine::Color gameSkyColor;
    std::string previousScene;
    MainGameDifficulty mainGameDifficulty = MainGameDifficulty::Regular;
    engine::Event<SwipeData> onSwipe;
    glm::vec2 screenBounds{0.0f};
    // What the parental gate remembers for the whole run: a new menu scene builds a new gate,
    // and a child must not get a fresh count (or an easier question) by leaving and coming
    // back.
    struct GateRecord {
        bool asked = false;  // a question is waiting for its answer
        bool math = true;
        int a = 0, b = 0;
        std::array<std::string, 4> code;
        double askedAt = 0;  // when it was first shown (unscaled seconds)
        int wrong = 0;
        double restUntil = -1;
    };
    GateRecord gate;
    // The picture of the frame a scene left on, for the next scene's curtain (SceneHandover).
    std::shared_ptr<engine::Sprite> handoverPicture;

    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    static GameState& Current() {
        JOY_ASSERT(current, "no game state: the run's owner makes one after the Application");
        return *current;
    }
    static GameState* IfAny() { return current; }

  private:
    static inline GameState* current = nullptr;
};

// The front door of a component that is the one of its kind in a run: it reads and writes a
// Ref on the game's state, so game code reads like a static member while the Ref goes with
// the run. It holds nothing itself, so it is declared
// `static constexpr GameInstance<GameManager, &GameState::gameManager> Instance{};`.
template <class T, engine::Ref<T> GameState::*Member>
class GameInstance {
  public:
    T* Get() const {
        const GameState* state = GameState::IfAny();
        return state ? (state->*Member).Get() : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator engine::Ref<T>() const { return engine::Ref<T>(Get()); }
    bool operator==(const T* other) const { return Get() == other; }

    const GameInstance& operator=(T* target) const {
        GameState::Current().*Member = engine::Ref<T>(target);
        return *this;
    }
    const GameInstance& operator=(std::nullptr_t) const {
        if (GameState* state = GameState::IfAny()) state->*Member = nullptr;
        return *this;
    }
};
