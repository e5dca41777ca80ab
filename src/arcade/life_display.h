#pragma once
// A falling life pickup: the character's hit box takes it; it leaves below or beside the
// play area and fades out when a transition starts.
#include <memory>

#include "arcade/actor_list.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class LifeDisplay : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::Collider2D> hitBox;  // the first collider on the pickup or below it
    engine::Ref<engine::Rigidbody2D> rb;
    std::shared_ptr<ActorList> livesInPlay;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init(std::shared_ptr<ActorList> inPlay, float gravityScale);
    void MidTransition();
};
