// The game scene as the player sees it, from rendered frames of the real scene (1280 x 720):
// a clean opening in both games, and labels that can be read over every level's sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/app_main.h"
#include "app/game_content.h"
#include "app/game_scene_builder.h"
#include "arcade/game_manager.h"
#include "arcade/level.h"
#include "arcade/memory_between_scenes.h"
#include "arcade/player_script.h"
#include "arcade/spawn_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/png_codec.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/scene2d/resources.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_locator.h"
#include "presentation/level_transition.h"
#include "presentation/player_tween_animatior.h"
#include "shell/pause_screen.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Image;

// Relative luminance of an sRGB colour, and the contrast ratio of two luminances.
float Luminance(Color c) {
    auto lin = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

bool Near(Color32 p, Color c, float tolerance) {
    const Color q = p.ToColor();
    return std::abs(q.r - c.r) <= tolerance && std::abs(q.g - c.g) <= tolerance &&
           std::abs(q.b - c.b) <= tolerance;
}

// The colours a rich-text label draws in: its own and every colour tag's.
std::vector<Color> TextColours(const engine::Label& label) {
    std::vector<Color> colours{label.color};
    const std::string& t = label.text;
    for (size_t at = t.find("<color="); at != std::string::npos; at = t.find("<color=", at + 1)) {
        const size_t end = t.find('>', at);
        const std::string value = t.substr(at + 7, end - at - 7);
        Color c;
        if (value == "white")
            colours.push_back(Color::White());
        else if (Color::TryParseHex(value, c))
            colours.push_back(c);
    }
    return colours;
}

// A label's pixels are those that change when it is hidden. For each of its colours, the
// glyph pixels are the changed ones of that colour, and what is behind them is the median of
// the pixels 2 px out from the glyphs' edges (the outline where it has one, else the
// background). The result is the lowest contrast of any colour that drew a few pixels.
struct LabelContrast {
    float worst = 100;
    int coloursSeen = 0;
};
LabelContrast Measure(const Image& with, const Image& without, const std::vector<Color>& colours) {
    LabelContrast result;
    const int w = with.width, h = with.height;
    for (const Color& colour : colours) {
        std::vector<char> glyph(static_cast<size_t>(w) * h, 0);
        int count = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!(with.At(x, y) == without.At(x, y)) && Near(with.At(x, y), colour, 0.06f)) {
                    glyph[static_cast<size_t>(y) * w + x] = 1;
                    ++count;
                }
        if (count < 15) continue;
        std::vector<float> ring;
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x) {
                if (!glyph[static_cast<size_t>(y) * w + x]) continue;
                // From a glyph's edge pixel, outward: the next pixel blends the two, the one
                // after it is what the glyph stands on.
                const int directions[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& d : directions) {
                    const int ex = x + d[0], ey = y + d[1], nx = x + 2 * d[0], ny = y + 2 * d[1];
                    if (glyph[static_cast<size_t>(ey) * w + ex] ||
                        glyph[static_cast<size_t>(ny) * w + nx])
                        continue;
                    ring.push_back(Luminance(with.At(nx, ny).ToColor()));
                }
            }
        if (ring.empty()) continue;
        std::nth_element(ring.begin(), ring.begin() + ring.size() / 2, ring.end());
        result.worst = std::min(result.worst, Contrast(Luminance(colour), ring[ring.size() / 2]));
        ++result.coloursSeen;
    }
    return result;
}

class GameScreensTest : public apptest::AppFixture {
  protected:
    engine::RenderModule* render = nullptr;

    void StartGame(Difficulty kind) {
        engine::PlayerPrefs::SetInt("Difficulty", static_cast<int>(kind));
        engine::SceneManager::Register(1, "GameScene", [](engine::Scene& s) { BuildGameScene(s); });
        engine::AppConfig config;
        config.headless = true;
        config.startScene = "GameScene";
        config.seed = 5;
        app = NewApplication(config);
        auto module = std::make_unique<engine::RenderModule>();
        render = module.get();
        AddRunModules(*app, true, nullptr, std::move(module));
        ASSERT_TRUE(app->Start());
    }
    void StepUntil(double seconds) {
        while (engine::Time::unscaledTime() + 1e-9 < seconds) app->Frame(1.0 / 60.0);
    }
    const Image& Frame() const { return render->FrameImage(); }
    // A frame without `label`, then one with it; time stands still (scale 0) meanwhile.
    LabelContrast Readability(engine::Label* label) {
        label->SetEnabled(false);
        Step();
        const Image without = Frame();
        label->SetEnabled(true);
        Step();
        return Measure(Frame(), without, TextColours(*label));
    }
    // The screen pixels `graphic` draws: the box of what changes when it is hidden.
    struct Box {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        bool Overlaps(const Box& o) const {
            return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
        }
    };
    Box Drawn(engine::Component* graphic) {
        graphic->SetEnabled(false);
        Step();
        const Image without = Frame();
        graphic->SetEnabled(true);
        Step();
        Box b;
        const Image& with = Frame();
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x)
                if (!(with.At(x, y) == without.At(x, y))) {
                    b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
                }
        return b;
    }
    static engine::Label* FindLabel(const char* name) {
        engine::GameObject* go = engine::SceneManager::GetActiveScene()->Find(name);
        return go ? go->GetComponent<engine::Label>() : nullptr;
    }
};

struct GameKind {
    const char* name;
    Difficulty kind;
};
const GameKind kGames[] = {{"catching game", Difficulty::Easy},
                           {"invasion game", Difficulty::Hard}};

TEST_F(GameScreensTest, TheOpeningShowsTheWorldAndNoPausePanel) {
    const Color panelColour(0.35f, 0.25f, 0.6f);
    for (const GameKind& game : kGames) {
        SCOPED_TRACE(game.name);
        StartGame(game.kind);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        bool tapped = false;
        for (int i = 1; i <= 20; ++i) {
            const double t = 0.25 * i;
            StepUntil(t);
            SCOPED_TRACE(testing::Message() << "at " << t << " s");
            // A tap where the pause panel's home button sits while the game is paused.
            if (!tapped && t >= 0.5) {
                engine::Input::InjectTouch(0, {760, 360}, engine::TouchPhase::Began);
                Step();
                engine::Input::InjectTouch(0, {760, 360}, engine::TouchPhase::Ended);
                tapped = true;
            }
            const Image& frame = Frame();
            int panel = 0, sky = 0;
            for (const Color32& p : frame.pixels) {
                panel += Near(p, panelColour, 0.01f) ? 1 : 0;
                sky += Near(p, camera->backgroundColor, 0.01f) ? 1 : 0;
            }
            EXPECT_EQ(panel, 0) << "the pause panel is in view";
            if (i == 16) {  // 4 s: the child steers
                const engine::GameObject* character = GameManager::Instance->GetPlayer();
                const auto* script = character->GetComponent<PlayerScript>();
                const auto* flights = character->GetComponent<PlayerTweenAnimatior>();
                EXPECT_TRUE(script->canMove && !script->transitioning && !flights->lockPlayerInput);
            }
            EXPECT_LT(sky, static_cast<int>(frame.pixels.size() / 100))
                << "the background shows through";
        }
        // The tap did nothing: still in the game, not paused, not on the way home.
        StepUntil(7);
        ASSERT_TRUE(GameManager::Instance);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "GameScene");
        EXPECT_FALSE(GameManager::Instance->paused);
        EXPECT_TRUE(MemoryBetweenScenes::prevScene().empty());
        TearDown();
        SetUp();
    }
}

TEST_F(GameScreensTest, EveryLabelReadsAtThreeToOneOverEveryLevelsSky) {
    for (const GameKind& game : kGames) {
        SCOPED_TRACE(game.name);
        StartGame(game.kind);
        StepUntil(4);
        GameManager* gm = GameManager::Instance.Get();
        ASSERT_NE(gm, nullptr);
        LevelTransition* transition = gm->GetLevelTransition();
        engine::Time::SetTimeScale(0);  // nothing moves between the frames compared
        for (int world = 0; world < kLevelColourCount; ++world) {
            const std::string key =
                "BACKGROUND_" + std::string(LevelName(static_cast<Level>(world)));
            transition->backgroundImage->sprite = engine::Resources::LoadSprite(
                transition->backgroundFiles.at(key), 108.0f, {0.5f, 0.5f});
            ASSERT_TRUE(transition->backgroundImage->sprite) << key;
            for (int asked = 0; asked < kLevelColourCount; ++asked) {
                if (asked == world) continue;
                SCOPED_TRACE(testing::Message()
                             << "sky " << LevelName(static_cast<Level>(world)) << ", asked "
                             << LevelName(static_cast<Level>(asked)));
                gm->nextLevel = static_cast<Level>(asked);
                gm->UpdateText();
                const LabelContrast goal = Readability(gm->goalTxt.Get());
                EXPECT_GE(goal.coloursSeen, 1);
                EXPECT_GE(goal.worst, 3.0f) << "goal question";
                if (game.kind == Difficulty::Easy) {
                    // The counter's number takes the colour of the unicorn delivered last.
                    gm->AddToScore(
                        GameContent::UnicornRecords()[static_cast<size_t>(asked)]->unicornColor);
                    // The words in the label's plum, the number in that colour.
                    const LabelContrast counter = Readability(gm->unicornCount.Get());
                    EXPECT_EQ(counter.coloursSeen, 2);
                    EXPECT_GE(counter.worst, 3.0f) << "counter";
                }
            }
        }
        // The panels' labels: paused, then the game-over screen.
        gm->PauseGame();
        Step(40);  // the panel slides in on unscaled time
        const LabelContrast paused = Readability(FindLabel("PausedTitle"));
        EXPECT_GE(paused.coloursSeen, 1);
        EXPECT_GE(paused.worst, 3.0f) << "pause title";
        gm->UnpauseGame();
        gm->pauseScreen->OnUnpause();
        gm->TriggerGameOver();
        StepUntil(engine::Time::unscaledTime() + 1.5);
        engine::Time::SetTimeScale(0);
        for (const char* name :
             {"GameOverTitle", "ScoreCaption", "Score", "HighScoreCaption", "HighScore"}) {
            SCOPED_TRACE(name);
            const LabelContrast over = Readability(FindLabel(name));
            EXPECT_GE(over.coloursSeen, 1);
            EXPECT_GE(over.worst, 3.0f);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(GameScreensTest, TheGoalQuestionAtItsLargestLeavesTheCounterAndHeartsClear) {
    for (const GameKind& game : kGames) {
        SCOPED_TRACE(game.name);
        StartGame(game.kind);
        StepUntil(4);
        GameManager* gm = GameManager::Instance.Get();
        ASSERT_NE(gm, nullptr);
        engine::Time::SetTimeScale(0);
        gm->nextLevel = Level::Yellow;  // a long colour name
        gm->UpdateText();
        gm->goalTxt->fontSize = 120;  // the top of its pulse
        const Box goal = Drawn(gm->goalTxt.Get());
        ASSERT_GE(goal.x1, 0);
        std::vector<engine::Component*> others(gm->lives.size());
        for (size_t i = 0; i < gm->lives.size(); ++i) others[i] = gm->lives[i].Get();
        if (game.kind == Difficulty::Easy) {
            others.push_back(gm->unicornCount.Get());
            others.push_back(engine::SceneManager::GetActiveScene()
                                 ->Find("ScoreBadge")
                                 ->GetComponent<engine::UIImage>());
        }
        others.push_back(gm->pauseBtn->GetComponent<engine::UIImage>());
        for (engine::Component* other : others) {
            SCOPED_TRACE(other->gameObject()->name);
            const Box b = Drawn(other);
            ASSERT_GE(b.x1, 0);
            EXPECT_FALSE(goal.Overlaps(b));
        }
        TearDown();
        SetUp();
    }
}

// The goal stays whole while the falling actors pass behind it: the HUD lies over the world,
// and an actor moved across the top of the view, where the question and the goal's pictures
// are, shows through hardly any of their pixels (away from the edges that blend with what is
// behind).
TEST_F(GameScreensTest, TheGoalStaysWholeWhileActorsFallBehindIt) {
    for (const GameKind& game : kGames) {
        SCOPED_TRACE(game.name);
        StartGame(game.kind);
        StepUntil(9);  // the first goal has pulsed
        GameManager* gm = GameManager::Instance.Get();
        ASSERT_NE(gm, nullptr);
        std::vector<SpawnManager*> spawners;
        engine::SceneManager::GetActiveScene()->FindObjectsOfType(spawners);
        ASSERT_EQ(spawners.size(), 1u);
        SpawnManager* spawner = spawners.front();
        gm->currentGoalValue = 2;       // caught and uncaught pictures alike
        StepUntil(10);                  // the caught ones have popped
        engine::Time::SetTimeScale(0);  // nothing moves but the actor the test moves
        ASSERT_FLOAT_EQ(gm->goalTxt->fontSize, GameTuning::kGoalFontSize) << "mid-pulse";
        // What the goal draws: the pixels that change when its question and pictures go.
        engine::GameObject* pictures = engine::SceneManager::GetActiveScene()->Find("GoalPictures");
        ASSERT_NE(pictures, nullptr);
        auto showGoal = [&](bool on) {
            gm->goalTxt->SetEnabled(on);
            pictures->SetActive(on);
            Step();
        };
        const Image with = Frame();
        showGoal(false);
        const Image without = Frame();
        showGoal(true);
        const int w = with.width, h = with.height;
        auto drawn = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < w && y < h && !(with.At(x, y) == without.At(x, y));
        };
        // Two pixels in from the edges, which blend with what lies behind (a small picture's
        // edge is soft over two pixels).
        std::vector<std::pair<int, int>> goal;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool inside = true;
                for (int dy = -2; dy <= 2 && inside; ++dy)
                    for (int dx = -2; dx <= 2 && inside; ++dx) inside = drawn(x + dx, y + dy);
                if (inside) goal.emplace_back(x, y);
            }
        ASSERT_GT(goal.size(), 2000u);
        // A falling actor of the game, held still, moved over the top third of the view.
        if (game.kind == Difficulty::Easy)
            spawner->SpawnUnicorn();
        else
            spawner->SpawnEnemy();
        const auto live =
            (game.kind == Difficulty::Easy ? spawner->unicornsInPlay : spawner->enemiesInPlay)
                ->Live();
        ASSERT_FALSE(live.empty());
        engine::Transform* actor = live.back()->transform();
        engine::Camera* camera = engine::Camera::main();
        // Goal pixels with the actor drawn where they are, and those of them it changed.
        int64_t covered = 0, changed = 0;
        for (float sy = 0.72f; sy < 1.0f; sy += 0.08f)
            for (float sx = 0.025f; sx < 1.0f; sx += 0.05f) {
                const glm::vec3 at = camera->ViewportToWorldPoint({sx, sy, 10.0f});
                actor->SetPosition({at.x, at.y, 0.0f});
                showGoal(false);
                const Image bare = Frame();
                showGoal(true);
                const Image& frame = Frame();
                for (const auto& [x, y] : goal) {
                    if (bare.At(x, y) == without.At(x, y)) continue;
                    ++covered;
                    changed += !(frame.At(x, y) == with.At(x, y));
                }
            }
        EXPECT_GT(covered, 20000) << "the actor never passed behind the goal";
        // Only soft gaps inside the goal (where two letters' edges meet, between a unicorn's
        // legs) let it through, some 3 to 4 % of the pixels; a see-through picture lets through
        // all of its own.
        EXPECT_LT(changed, covered / 10) << "of " << covered << " goal pixels over the actor";
        TearDown();
        SetUp();
    }
}

// The counter on its badge, at one to five digits and in every unicorn's colour: inside the
// badge with its outline, the number in the colour of the unicorn delivered last, and the words
// before it plum without an edge (nothing darker than their plum left of the number).
// JOY_SHOT_DIR=DIR keeps a sheet of the badges.
TEST_F(GameScreensTest, TheCounterIsWrittenInsideItsBadgeInTheUnicornsColourAtAnyCount) {
    StartGame(Difficulty::Easy);
    StepUntil(4);
    GameManager* gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
    engine::Time::SetTimeScale(0);
    engine::UIImage* badge =
        engine::SceneManager::GetActiveScene()->Find("ScoreBadge")->GetComponent<engine::UIImage>();
    const Box onScreen = Drawn(badge);
    ASSERT_GE(onScreen.x1, 0);
    const float plum = Luminance(gm->unicornCount->color);
    const auto records = GameContent::UnicornRecords();
    const int counts[] = {8, 69, 888, 12345};
    const int bw = onScreen.x1 - onScreen.x0 + 1, bh = onScreen.y1 - onScreen.y0 + 1;
    Image sheet(bw * 4, bh * static_cast<int>(records.size()));
    for (size_t kind = 0; kind < records.size(); ++kind) {
        const Color colour = records[kind]->unicornColor;
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(records[kind]->unicornType + " " + std::to_string(counts[c]));
            gm->totalUnicornScore = counts[c] - 1;
            gm->AddToScore(colour);
            Step();
            const Box text = Drawn(gm->unicornCount.Get());
            ASSERT_GE(text.x1, 0);
            // Inside the badge's outline: its rounded right end leaves about a third of its
            // height.
            EXPECT_GE(text.x0, onScreen.x0);
            EXPECT_LE(text.x1, onScreen.x1 - bh / 3);
            EXPECT_GT(text.y0, onScreen.y0);
            EXPECT_LT(text.y1, onScreen.y1);
            const Image& frame = Frame();
            int coloured = 0, numberFrom = text.x1;
            for (int y = text.y0; y <= text.y1; ++y)
                for (int x = text.x0; x <= text.x1; ++x)
                    if (Near(frame.At(x, y), colour, 0.08f)) {
                        ++coloured;
                        numberFrom = std::min(numberFrom, x);
                    }
            EXPECT_GE(coloured, 30) << "the number is not in the unicorn's colour";
            int darker = 0;  // the words' edge (the number's outline starts 3 pixels before it)
            for (int y = text.y0; y <= text.y1; ++y)
                for (int x = text.x0; x < numberFrom - 3; ++x)
                    darker += Luminance(frame.At(x, y).ToColor()) < 0.8f * plum;
            EXPECT_EQ(darker, 0);
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                    sheet.At(c * bw + x, static_cast<int>(records.size() - 1 - kind) * bh + y) =
                        frame.At(onScreen.x0 + x, onScreen.y0 + y);
        }
    }
    if (const char* dir = std::getenv("JOY_SHOT_DIR"))
        engine::PngCodec::EncodeFile(sheet, std::string(dir) + "/counter_every_colour.png");
}

// The game-over panel shows the lives the game ended with: every heart empty after the last
// life is lost, and the hearts left when the game is ended early.
TEST_F(GameScreensTest, TheGameOverPanelShowsTheLivesTheGameEndedWith) {
    struct Case {
        const char* name;
        int hits;
        bool endEarly;
        int kept;
    };
    for (const Case c : {Case{"every life lost", 3, false, 0}, Case{"ended early", 1, true, 2}}) {
        SCOPED_TRACE(c.name);
        StartGame(Difficulty::Easy);
        StepUntil(4);
        GameManager* gm = GameManager::Instance.Get();
        ASSERT_NE(gm, nullptr);
        for (int i = 0; i < c.hits; ++i) gm->HitEnemy();
        if (c.endEarly) gm->TriggerGameOver();
        ASSERT_TRUE(gm->gameOver);
        StepUntil(engine::Time::unscaledTime() + 1.5);  // the panel has faded in
        for (int i = 0; i < GameTuning::kLifeImages; ++i) {
            SCOPED_TRACE(i);
            engine::GameObject* heart =
                engine::SceneManager::GetActiveScene()->Find("GameOverHeart" + std::to_string(i));
            ASSERT_NE(heart, nullptr);
            glm::vec2 p;
            ASSERT_TRUE(engine::UILocator::Centre(*heart, p));
            const Color32 pixel = Frame().At(static_cast<int>(p.x), static_cast<int>(p.y));
            const bool red = Near(pixel, Color(0.94f, 0.376f, 0.365f), 0.08f);
            EXPECT_EQ(red, i < c.kept)
                << "pixel " << int(pixel.r) << " " << int(pixel.g) << " " << int(pixel.b);
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
