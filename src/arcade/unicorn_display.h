#pragma once
// A falling unicorn to catch (spawned) or a caught one flying off to be delivered. It leaves
// the game below or beside the play area (a missed spawned unicorn can cost a life), fades out
// when a transition starts, and leaves its spawner's list, or one entry of the caught list,
// when it is destroyed.
#include <memory>
#include <string>

#include "arcade/actor_list.h"
#include "arcade/caught_unicorn.h"
#include "arcade/unicorn.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class UnicornDisplay : public engine::Component {
  public:
    std::shared_ptr<Unicorn> unicorn;
    std::string unicornName;
    engine::Color unicornColor = engine::Color::White();
    bool removeOnDestroy = true;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::Collider2D> hurtBox;  // what the character's trigger catches
    engine::Ref<engine::Collider2D> hitBox;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<ActorList> unicornsInPlay;
    std::shared_ptr<CaughtUnicornList> caughtUnicorns;
    bool hurtOnExit = true;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A spawned unicorn: falls with `gravityScale`, faces either way.
    void Init(std::shared_ptr<Unicorn> kind, std::shared_ptr<ActorList> inPlay, float gravityScale);
    // A delivery unicorn: moved by its flight, never catchable, never costs a life.
    void Init(std::shared_ptr<Unicorn> kind, std::shared_ptr<CaughtUnicornList> caught);
    void MidTransition();
    engine::Color GetUnicornColor() const { return unicornColor; }

  private:
    void TakeKind(const std::shared_ptr<Unicorn>& kind);
};
