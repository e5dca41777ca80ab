#pragma once
// The character's solid collision box for enemies and life pickups (unicorns are caught by
// the trigger on the character's own object instead).
#include "engine/core/component.h"
#include "engine/core/ref.h"

class GameManager;
class PlayerScript;

class HitBoxScript : public engine::Component {
  public:
    engine::Ref<GameManager> gameManager;
    engine::Ref<PlayerScript> playerScript;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
