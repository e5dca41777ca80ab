#pragma once
#include <string>
#include <vector>

// Parses the command line, assembles the engine and the scenes, and runs the app.
// Returns the process exit code (2 for a bad command line, 1 when the data folder cannot be
// used or the run failed).
int RunJoyburrow(const std::vector<std::string>& args);
