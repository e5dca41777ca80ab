/*
 * Restarts the particle system and its own clock on each enable, then deactivates its object once
 * showSeconds have passed and no particles are left.
 */
#include "app/fireworks_show.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene2d/particle_system.h"

void FireworksShow::OnEnable() {
    if (!ps) ps = GetComponent<engine::ParticleSystem>();
    shown = 0;
    if (ps) {
        ps->Clear();
        ps->Play();
    }
}

void FireworksShow::Update() {
    shown += engine::Time::deltaTime();
    // Without a particle system, time alone ends the show.
    if (shown >= showSeconds && (!ps || ps->particleCount() == 0)) gameObject()->SetActive(false);
}
