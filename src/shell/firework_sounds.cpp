/*
 * Compares the particle count with the previous frame's and plays a sound on a drop.
 */
#include "shell/firework_sounds.h"

#include "engine/core/log.h"
#include "engine/scene2d/particle_system.h"
#include "shell/audio_manager.h"

void FireworkSounds::Start() {
    ps = GetComponent<engine::ParticleSystem>();
    if (!ps) engine::Log::Error("Missing Particals", this);
    audioManager = AudioManager::Instance;
}

void FireworkSounds::Update() {
    if (!ps) return;
    const int n = ps->particleCount();
    // A fall from 40 to 25 gives one bang, not fifteen.
    if (n < currentNumOfParticals && audioManager) audioManager->Play("Fireworks");
    currentNumOfParticals = n;
}
