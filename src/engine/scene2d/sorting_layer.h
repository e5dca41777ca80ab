#pragma once
// The project's sorting layers, drawn in the order they are defined ("Default" first unless
// Define puts it elsewhere). A layer's id never changes once given, so renderers may keep it
// while the order is redefined.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
  public:
    static constexpr int kDefaultID = 0;

    // Sets the drawing order from back to front. Names not yet known get new ids; "Default"
    // keeps id 0 and is put first when the list leaves it out.
    static void Define(const std::vector<std::string>& backToFront);
    // The id of a defined layer; unknown names log "SortingLayer: unknown layer \"<name>\""
    // and give the Default layer.
    static int NameToID(std::string_view name);
    static bool Exists(std::string_view name);
    static const std::string& IDToName(int id);  // "Default" for an unknown id
    // Position in the drawing order (0 = drawn first); unknown ids read as Default's.
    static int GetLayerValueFromID(int id);
    // Back to "Default" alone (tests).
    static void Reset();
};

}  // namespace engine
