/*
 * Runs RunJoyburrow on the arguments after the program name and returns its result.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_main.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunJoyburrow(args);
}
