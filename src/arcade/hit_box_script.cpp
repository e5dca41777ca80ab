#include "arcade/hit_box_script.h"

#include "arcade/enemy_display.h"
#include "arcade/game_manager.h"
#include "arcade/player_script.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collision2d.h"

void HitBoxScript::Start() {
    gameManager = GameManager::Instance;
    playerScript = GetComponentInParent<PlayerScript>();
}

void HitBoxScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    // During a flight the character is out of play: touches cost and give nothing.
    const bool transitioning = playerScript && playerScript->transitioning;
    if (other->CompareTag("Enemy")) {
        // An enemy has two solid colliders whose touches can arrive in the same step; once
        // hit it is harmless, so it costs one life at most.
        auto* enemy = other->GetComponentInParent<EnemyDisplay>();
        if (enemy && enemy->WasHit()) return;
        if (!transitioning && gameManager) gameManager->HitEnemy();
        if (enemy) enemy->HitEvent();
    } else if (other->CompareTag("Life")) {
        if (!transitioning && gameManager) gameManager->GainLife();
        engine::Destroy(other);
    }
}
