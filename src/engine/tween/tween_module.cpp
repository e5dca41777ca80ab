/*
 * Passes both frame times to the tween engine, and at shutdown discards every tween without
 * callbacks.
 */
#include "engine/tween/tween_module.h"

#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"

namespace engine {

void TweenModule::AfterSequences() {
    TweenManager::Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenModule::Shutdown() {
    TweenManager::Clear();
}

}  // namespace engine
