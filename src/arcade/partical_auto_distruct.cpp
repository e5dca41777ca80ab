/*
 * Waits until the object has no parent, then schedules its destruction once.
 */
#include "arcade/partical_auto_distruct.h"

#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

void ParticalAutoDistruct::Update() {
    if (scheduled || transform()->Parent()) return;
    scheduled = true;
    engine::Destroy(gameObject(), 5.0f);
}
