// The game at any window shape: the level's background covers the whole view (never the bare
// sky colour at the sides), the veil it opens behind covers the whole window, and the
// game-over and pause panels stay whole on the screen, in wide, usual, large and tall portrait
// windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/app_fixture.h"
#include "app/app_main.h"
#include "app/game_content.h"
#include "app/game_scene_builder.h"
#include "app/scene_kit.h"
#include "arcade/game_manager.h"
#include "arcade/player_script.h"
#include "arcade/spawn_manager.h"
#include "engine/input/input.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "presentation/goal_pictures.h"

// Window sizes print as "WxH" in test listings (found by argument lookup in glm's namespace).
namespace glm {
inline void PrintTo(const ivec2& size, std::ostream* os) {
    *os << size.x << "x" << size.y;
}
}  // namespace glm

namespace {

class WindowShapeTest : public apptest::AppFixture,
                        public ::testing::WithParamInterface<glm::ivec2> {
  protected:
    void StartGame(glm::ivec2 size) {
        engine::PlayerPrefs::SetInt("Difficulty", 0);
        engine::SceneManager::Register(1000, "Test", [](engine::Scene& s) { BuildGameScene(s); });
        engine::AppConfig config;
        config.headless = true;
        config.startScene = "Test";
        config.width = size.x;
        config.height = size.y;
        config.seed = 3;
        app = NewApplication(config);
        AddRunModules(*app, true);
        ASSERT_TRUE(app->Start());
    }
    // x from the left edge to the right edge of the main camera's view, in world units.
    static glm::vec2 ViewSpan() {
        engine::Camera* cam = engine::Camera::main();
        const float half = cam->orthographicSize * cam->aspect();
        const float x = cam->transform()->Position().x;
        return {x - half, x + half};
    }
    static void Corners(const char* name, glm::vec3 corners[4]) {
        engine::GameObject* go = engine::SceneManager::GetActiveScene()->Find(name);
        ASSERT_NE(go, nullptr) << name;
        auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
        ASSERT_NE(rect, nullptr) << name;
        rect->GetWorldCorners(corners);
    }
};

TEST_P(WindowShapeTest, TheBackgroundCoversTheViewAndThePanelsStayWhole) {
    const glm::ivec2 size = GetParam();
    StartGame(size);
    glm::vec3 c[4];
    // The veil the game opens behind covers the whole window.
    Step(2);
    Corners("Curtain", c);  // a screen canvas: corners in pixels
    EXPECT_LE(c[0].x, 0.0f);
    EXPECT_LE(c[0].y, 0.0f);
    EXPECT_GE(c[2].x, static_cast<float>(size.x)) << "the veil leaves the right side bare";
    EXPECT_GE(c[2].y, static_cast<float>(size.y)) << "the veil leaves the top bare";
    StepSeconds(9.0);  // the opening has brought the first level's picture in
    const glm::vec2 view = ViewSpan();
    Corners("Background", c);
    EXPECT_LE(c[0].x, view.x + 1e-3f) << "the picture leaves the left side bare";
    EXPECT_GE(c[2].x, view.y - 1e-3f) << "the picture leaves the right side bare";
    // The clouds are a sprite: its transform's scale says its width.
    engine::GameObject* clouds = engine::SceneManager::GetActiveScene()->Find("ForegroundClouds");
    const float cloudsHalf = 0.5f * 1920.0f / 108.0f * clouds->transform()->LocalScale().x;
    EXPECT_GE(cloudsHalf, 0.5f * (view.y - view.x) - 1e-3f) << "the clouds do not reach the sides";

    GameManager::Instance->PauseGame();
    StepSeconds(1.5);
    Corners("PanelBack", c);  // the pause panel, on a screen canvas: corners in pixels
    EXPECT_GE(c[0].x, -0.5f) << "the pause panel is cut on the left";
    EXPECT_LE(c[2].x, size.x + 0.5f) << "the pause panel is cut on the right";
    EXPECT_LE(c[2].y, size.y + 0.5f) << "the pause panel is cut at the top";
    GameManager::Instance->UnpauseGame();

    // The game-over picture is read when the game ends, not with the scene.
    std::vector<engine::UIImage*> images;
    engine::SceneManager::GetActiveScene()->FindObjectsOfType(images, true);
    auto named = std::find_if(images.begin(), images.end(),
                              [](auto* i) { return i->gameObject()->name == "PanelPicture"; });
    ASSERT_NE(named, images.end());
    engine::UIImage* picture = *named;
    EXPECT_EQ(picture->sprite, nullptr);
    GameManager::Instance->TriggerGameOver();
    StepSeconds(1.5);
    EXPECT_NE(picture->sprite, nullptr);
    Corners("GameOverPanel", c);  // a screen canvas: corners in pixels
    EXPECT_GE(c[0].x, -0.5f);
    EXPECT_GE(c[0].y, -0.5f);
    EXPECT_LE(c[2].x, size.x + 0.5f) << "the game-over panel is cut";
    EXPECT_LE(c[2].y, size.y + 0.5f);
}

// A child steering to either side keeps the whole character on screen (its riding cloud is
// wider than its scale), and the unicorns come down inside the view, whole and within the
// character's catching reach, wherever it stands.
TEST_P(WindowShapeTest, TheCharacterStaysWholeOnScreenAndTheUnicornsFallWithinReach) {
    const glm::ivec2 size = GetParam();
    StartGame(size);
    StepSeconds(5.0);  // the child steers
    GameManager* gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
    engine::GameObject* character = gm->GetPlayer();
    auto* script = character->GetComponent<PlayerScript>();
    ASSERT_TRUE(script && script->canMove);
    std::vector<SpawnManager*> spawners;
    engine::SceneManager::GetActiveScene()->FindObjectsOfType(spawners);
    ASSERT_EQ(spawners.size(), 1u);
    const SpawnManager& spawner = *spawners.front();
    engine::Camera* cam = engine::Camera::main();
    const glm::vec2 view = ViewSpan();
    const float catchHalf = 0.5f * GameTuning::kCatchBoxSize.x;
    const auto unicorn = scenekit::WorldPicture("art/unicorns/Unicorn_Red_1.png");
    ASSERT_TRUE(unicorn);
    const float unicornHalf = 0.5f * unicorn->WorldSize().x;
    glm::vec2 reached{0.0f};  // the character's x at the far sides
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "left" : "right");
        // A finger held near the side (a touch at the very edge is in the thin dead strip).
        const float x = side < 0 ? view.x + 0.3f : view.y - 0.3f;
        const glm::vec3 at = cam->WorldToScreenPoint({x, 0.0f, 0.0f});
        const glm::vec2 finger{at.x, 0.4f * static_cast<float>(size.y)};
        engine::Input::InjectTouch(0, finger, engine::TouchPhase::Began);
        for (int i = 0; i < 180; ++i) {
            Step();
            engine::Input::InjectTouch(0, finger, engine::TouchPhase::Stationary);
        }
        engine::Input::InjectTouch(0, finger, engine::TouchPhase::Ended);
        Step();
        std::vector<engine::SpriteRenderer*> pictures;
        character->GetComponentsInChildren(pictures);
        for (engine::SpriteRenderer* r : pictures) {
            if (!r->sprite || !r->isActiveAndEnabled()) continue;
            SCOPED_TRACE(r->gameObject()->name);
            EXPECT_GE(r->GetBounds().min().x, view.x - 1e-3f) << "past the left edge";
            EXPECT_LE(r->GetBounds().max().x, view.y + 1e-3f) << "past the right edge";
        }
        const float cx = character->transform()->Position().x;
        // It got there: no farther from the side than its cloud's half width and a little.
        EXPECT_LT(std::abs(cx - (side < 0 ? view.x : view.y)), 1.3f);
        (side < 0 ? reached.x : reached.y) = cx;
        const glm::vec2 window = spawner.GetCatchXBounds();
        EXPECT_LE(window.x, window.y);
        EXPECT_GE(window.x, view.x + unicornHalf) << "a unicorn falls past the left edge";
        EXPECT_LE(window.y, view.y - unicornHalf) << "a unicorn falls past the right edge";
    }
    // Wherever a unicorn falls, the character can stand under it.
    const glm::vec2 unicorns = spawner.GetCatchXBounds();
    EXPECT_GE(unicorns.x, reached.x - catchHalf);
    EXPECT_LE(unicorns.y, reached.y + catchHalf);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest,
                         ::testing::Values(glm::ivec2{1280, 400}, glm::ivec2{1280, 720},
                                           glm::ivec2{1920, 1080}, glm::ivec2{1000, 1000},
                                           glm::ivec2{500, 700}, glm::ivec2{800, 1280},
                                           glm::ivec2{390, 844}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

// The game's HUD in phone and tablet portrait windows: the question's lines break only at
// spaces, at rest and through its pulse, and every picture of the goal lies whole on the
// screen, clear of the badge, the hearts, the pause button and the question's lines.
class NarrowHudTest : public apptest::AppFixture {
  protected:
    struct Box {
        float x0, y0, x1, y1;
        bool Overlaps(const Box& o) const {
            return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
    };
    static bool Find(const char* name, Box& box) {
        engine::GameObject* go = engine::SceneManager::GetActiveScene()->Find(name);
        auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        if (!rect || !go->activeInHierarchy()) return false;
        glm::vec3 c[4];
        rect->GetWorldCorners(c);  // a screen canvas: pixels
        box = {c[0].x, c[0].y, c[2].x, c[2].y};
        return true;
    }
    // Each word of the text (tags left out) lies on one line of the label's layout.
    static void ExpectBreaksAtSpaces(engine::Label& label) {
        const auto& quads = label.Layout().Quads();
        size_t q = 0;
        int wordLine = -1;
        bool inTag = false;
        for (char c : label.text) {
            if (c == '<') inTag = true;
            if (inTag) {
                inTag = c != '>';
                continue;
            }
            if (c == ' ' || c == '\t') {
                wordLine = -1;
                continue;
            }
            ASSERT_LT(q, quads.size()) << label.text;
            ASSERT_EQ(quads[q].codePoint, static_cast<char32_t>(c)) << label.text;
            if (wordLine >= 0) {
                EXPECT_EQ(quads[q].line, wordLine)
                    << "a word breaks at its glyph " << q << " of \"" << label.text << "\"";
            }
            wordLine = quads[q].line;
            ++q;
        }
    }
};

TEST_F(NarrowHudTest, TheQuestionBreaksAtSpacesAndTheGoalPicturesShowWhole) {
    for (const glm::ivec2 size : {glm::ivec2{390, 844}, glm::ivec2{800, 1280}}) {
        for (const Difficulty kind : {Difficulty::Easy, Difficulty::Hard}) {
            SCOPED_TRACE(testing::Message()
                         << size.x << "x" << size.y
                         << (kind == Difficulty::Easy ? " catching" : " invasion"));
            StopEngine();  // the last game ends before the next one starts
            engine::PlayerPrefs::SetInt("Difficulty", static_cast<int>(kind));
            engine::SceneManager::Register(1000, "Test",
                                           [](engine::Scene& s) { BuildGameScene(s); });
            engine::AppConfig config;
            config.headless = true;
            config.startScene = "Test";
            config.width = size.x;
            config.height = size.y;
            config.seed = 3;
            app = NewApplication(config);
            AddRunModules(*app, true);
            ASSERT_TRUE(app->Start());
            StepSeconds(2.0);
            engine::Label* question = GameManager::Instance->goalTxt.Get();
            ASSERT_NE(question, nullptr);
            float largest = 0;
            for (int i = 0; i < 80; ++i) {  // the catching game's question pulses large, and back
                StepSeconds(0.125);
                largest = std::max(largest, question->fontSize);
                ExpectBreaksAtSpaces(*question);
            }
            if (kind == Difficulty::Easy) {
                EXPECT_GT(largest, GameTuning::kGoalFontSize) << "no pulse seen";
            }

            const Box screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
            std::vector<Box> hud;
            for (const char* name : {"ScoreBadge", "Life0", "Life1", "Life2", "PauseButton"}) {
                Box b{};
                if (Find(name, b)) hud.push_back(b);
            }
            // The question's lines, from the top of its box down.
            Box text{};
            ASSERT_TRUE(Find("GoalText", text));
            const float pixels = (text.y1 - text.y0) / question->rectTransform()->rect().height;
            text.y0 = text.y1 - question->GetPreferredValues().height * pixels;
            hud.push_back(text);
            std::vector<std::string> pictures;
            if (kind == Difficulty::Easy)
                for (int i = 0; i < GoalPictures::kSlots; ++i)
                    pictures.push_back("GoalUnicorn" + std::to_string(i));
            else
                pictures = {"GoalBat", "GoalClockFace"};
            int shown = 0;
            for (const std::string& name : pictures) {
                Box b{};
                if (!Find(name.c_str(), b)) continue;
                ++shown;
                EXPECT_GE(b.x0, screen.x0) << name << " past the left edge";
                EXPECT_LE(b.x1, screen.x1) << name << " past the right edge";
                EXPECT_GE(b.y0, screen.y0) << name;
                EXPECT_LE(b.y1, screen.y1) << name << " past the top";
                EXPECT_GE(b.x1 - b.x0, 0.04f * screen.x1) << name << " too small to see";
                for (const Box& other : hud)
                    EXPECT_FALSE(b.Overlaps(other)) << name << " under the HUD";
            }
            EXPECT_GE(shown, kind == Difficulty::Easy ? 5 : 2);
        }
    }
}

}  // namespace
