#pragma once
// Registers every scene of the app with the scene manager (build index and name).
void RegisterScenes();
