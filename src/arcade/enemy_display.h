#pragma once
// A falling enemy. Touching the character knocks it away harmlessly; leaving the screen
// removes it, and a trail it carries stays behind to fade; a transition start fades it out.
#include <memory>
#include <string>

#include "arcade/actor_list.h"
#include "arcade/enemy.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class EnemyDisplay : public engine::Component {
  public:
    std::shared_ptr<Enemy> enemy;
    std::string enemyName;
    engine::Color enemyColor = engine::Color::White();
    bool removeOnDestroy = true;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::Collider2D> hurtBox;  // the part that hurts the character
    engine::Ref<engine::Collider2D> hitBox;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<ActorList> enemiesInPlay;
    engine::Ref<engine::ParticleSystem> _ps;  // the trail, a child object
    float forceMagnitude = 2;
    float torqueMagnitude = 2;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init(std::shared_ptr<Enemy> kind, std::shared_ptr<ActorList> inPlay, float gravityScale);
    void HitEvent();
    // Whether the character has touched it (it is harmless from then on).
    bool WasHit() const { return wasHit; }
    void UnparentPS();
    void MidTransition();

  private:
    bool wasHit = false;
    // The trail's emission switch, taken when the enemy is created.
    void SetTrailEmission(bool on);
};
