#pragma once
// A small self-contained UI scene for headless runs and end-to-end tests: a camera, an
// event system and a screen canvas with a button "PressMe" (and a label on it). Each click
// publishes the figure "ui.sample.clicks" (the count) to the run report.
namespace engine {

class Scene;

void BuildUISampleScene(Scene& scene);

}  // namespace engine
