/*
 * Turns each character's pictures into animation clips and wires them into one state machine.
 * BuildBase makes the base controller from the first character in GameContent, with its states,
 * parameters and transitions; Set lays another character's clips over the same states, so the
 * movement rules exist once. Both results are kept in AppState, which must therefore exist before
 * either is asked for, and are handed out as shared pointers.
 */
#include "app/character_sets.h"

#include <map>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/game_content.h"
#include "engine/scene2d/animation_clip.h"
#include "engine/scene2d/animator_controller.h"
#include "engine/scene2d/animator_override_controller.h"
#include "engine/scene2d/resources.h"

namespace {

constexpr float kCharacterPixelsPerUnit = 200.0f;
// Half the width of the band around zero that counts as standing, so a tiny leftover velocity such
// as 0.005 does not start the walk.
constexpr float kStill = 0.01f;

std::shared_ptr<engine::Sprite> Picture(const CharacterArt& art, std::string_view pose) {
    // The character pictures stand on their feet: the pivot is the bottom centre.
    return engine::Resources::LoadSprite(GameContent::CharacterPicture(art, pose),
                                         kCharacterPixelsPerUnit, {0.5f, 0.0f});
}

std::shared_ptr<engine::AnimationClip> Clip(const CharacterArt& art, std::string_view state,
                                            std::vector<std::string_view> poses, float rate,
                                            bool loop) {
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    // A pose whose picture does not load is skipped, so a clip can have fewer frames than poses,
    // or none.
    for (auto pose : poses)
        if (auto s = Picture(art, pose)) frames.push_back(std::move(s));
    return engine::AnimationClip::Create(art.picturePrefix + "_" + std::string(state),
                                         std::move(frames), rate, loop);
}

std::shared_ptr<engine::AnimationClip> WalkClip(const CharacterArt& art) {
    // The middle picture comes back as the fourth frame, so the loop swings 1, 2, 3, 2 and does
    // not jump from 3 to 1.
    return Clip(art, "Walk", {"walk_1", "walk_2", "walk_3", "walk_2"}, 8.0f, true);
}
std::shared_ptr<engine::AnimationClip> LiftoffClip(const CharacterArt& art) {
    return Clip(art, "Liftoff", {"liftoff"}, 1.0f, false);
}
std::shared_ptr<engine::AnimationClip> GameOverClip(const CharacterArt& art) {
    return Clip(art, "GameOver", {"gameover"}, 1.0f, false);
}

std::shared_ptr<engine::AnimatorController> BuildBase() {
    using engine::AnimatorConditionMode;
    const CharacterArt& zimmi = GameContent::Characters().front();
    auto c = engine::AnimatorController::Create("Zimmi");
    c->AddState("Idle", CharacterSets::IdleClip(zimmi, true));
    c->AddState("Walk", WalkClip(zimmi));
    c->AddState("Liftoff", LiftoffClip(zimmi));
    c->AddState("GameOver", GameOverClip(zimmi));
    c->AddFloat("Velocity", 0);
    c->AddBool("GameOver", false);
    const float flight = CharacterSets::kFlightPoseVelocity;
    // Conditions in one list must hold together, here keeping Velocity between -0.01 and 0.01;
    // alternatives, such as walking right or left, need transitions of their own.
    const engine::AnimatorCondition standing[] = {
        {AnimatorConditionMode::Greater, "Velocity", -kStill},
        {AnimatorConditionMode::Less, "Velocity", kStill}};
    const std::vector<engine::AnimatorCondition> stand(std::begin(standing), std::end(standing));
    const std::vector<engine::AnimatorCondition> walkRight = {
        {AnimatorConditionMode::Greater, "Velocity", kStill}};
    // Bounded on both sides, or a flight velocity such as -5 would match walking too: -2 walks, -5
    // flies.
    const std::vector<engine::AnimatorCondition> walkLeft = {
        {AnimatorConditionMode::Less, "Velocity", -kStill},
        {AnimatorConditionMode::Greater, "Velocity", flight}};
    const std::vector<engine::AnimatorCondition> fly = {
        {AnimatorConditionMode::Less, "Velocity", flight}};
    // Can be entered from any state, and no transition below leads out of GameOver.
    c->AddAnyStateTransition("GameOver", {{AnimatorConditionMode::If, "GameOver", 0}});
    for (const char* from : {"Idle", "Liftoff"}) {
        c->AddTransition(from, "Walk", walkRight);
        c->AddTransition(from, "Walk", walkLeft);
    }
    c->AddTransition("Idle", "Liftoff", fly);
    c->AddTransition("Walk", "Liftoff", fly);
    c->AddTransition("Walk", "Idle", stand);
    c->AddTransition("Liftoff", "Idle", stand);
    return c;
}

}  // namespace

std::shared_ptr<engine::AnimationClip> CharacterSets::IdleClip(const CharacterArt& art,
                                                               bool facingRight) {
    return Clip(art, facingRight ? "IdleRight" : "IdleLeft",
                {facingRight ? "idle_right" : "idle_left"}, 1.0f, true);
}

namespace {
// Built on first use in a run; their clips hold the run's textures.
AppState::CharacterControllers& Controllers() {
    return AppState::Current().characters;
}
}  // namespace

std::shared_ptr<engine::AnimatorController> CharacterSets::BaseController() {
    auto& base = Controllers().base;
    if (!base) base = BuildBase();
    return base;
}

std::shared_ptr<engine::AnimatorOverrideController> CharacterSets::Set(std::string_view setName) {
    if (setName.empty() || setName == "none") return nullptr;
    const CharacterArt* art = GameContent::FindCharacter(setName);
    if (!art) return nullptr;
    auto& sets = Controllers().sets;
    // The map's std::less<> lets the string_view be looked up without building a string.
    if (auto it = sets.find(setName); it != sets.end()) return it->second;
    // The set builds on the base's states and transitions, so the names below must match those
    // added in BuildBase. The four overrides cover all of its states, so none is left with the
    // first character's clip.
    auto set = engine::AnimatorOverrideController::Create(BaseController(), art->setName);
    set->SetOverride("Idle", IdleClip(*art, true));
    set->SetOverride("Walk", WalkClip(*art));
    set->SetOverride("Liftoff", LiftoffClip(*art));
    set->SetOverride("GameOver", GameOverClip(*art));
    sets.emplace(art->setName, set);
    return set;
}
