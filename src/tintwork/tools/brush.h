#pragma once
// A brush: a graph of filter nodes whose start node receives every update of a stroke.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Tintwork::Tools {

class BrushContext;
class Filter;

enum class BrushPropertyType : int { Fixed = 0, Adjustable = 1 };

struct BrushFloatProperty {
    BrushPropertyType propertyType = BrushPropertyType::Fixed;
    float value = 0;
};

struct SpacingProperty : BrushFloatProperty {
    // The fixed value, or the stroke's line spacing when adjustable.
    float GetSpacingValue(const BrushContext& context) const;
};

class Brush {
  public:
    std::string name;
    // Every node of the graph; the brush owns them. Links between nodes are plain pointers
    // into this list.
    std::vector<std::unique_ptr<Filter>> filters;
    Filter* startFilter = nullptr;
    glm::vec2 minSize{1, 1};
    glm::vec2 baseSize{100, 100};

    Brush();
    ~Brush();
    Brush(Brush&&) noexcept;
    Brush& operator=(Brush&&) noexcept;

    // Adds a node to the graph and returns it.
    template <class T, class... Args>
    T* Add(Args&&... args) {
        auto node = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = node.get();
        filters.push_back(std::move(node));
        return raw;
    }
};

}  // namespace Tintwork::Tools
