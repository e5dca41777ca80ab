/*
 * Keeps a table of layer names and their drawing order inside the current Scene2DState. A layer's
 * id is its index in names, while order is indexed by that id and holds its position from back to
 * front. Define adds names and rebuilds the order, and the look-ups read the table afresh on each
 * call. Unknown ids fall back to entry kDefaultID without a further check, so the table must hold
 * at least that entry.
 */
#include "engine/scene2d/sorting_layer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene2d/scene2d_state.h"

namespace engine {

namespace {

using LayerTable = SortingLayerTable;

LayerTable& Table() {
    return Scene2DState::Current().sortingLayers;
}

int FindID(std::string_view name) {
    const auto& names = Table().names;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

void SortingLayer::Define(const std::vector<std::string>& backToFront) {
    // With names {Default, A, B}, defining {"B"} collects ids 0, 2, then the leftover 1, so order
    // becomes {0, 2, 1}.
    auto& t = Table();
    std::vector<int> ids;
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        ids.push_back(kDefaultID);
    for (const std::string& name : backToFront) {
        int id = FindID(name);
        if (id < 0) {
            id = static_cast<int>(t.names.size());
            t.names.push_back(name);
        }
        // A name listed twice keeps its first place; ids must hold each id once to be a valid
        // ordering.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    // Known layers left out of the new list keep their ids and go to the front.
    for (int id = 0; id < static_cast<int>(t.names.size()); ++id)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    t.order.assign(t.names.size(), 0);
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) t.order[ids[i]] = i;
}

int SortingLayer::NameToID(std::string_view name) {
    int id = FindID(name);
    if (id >= 0) return id;
    Log::Warning("SortingLayer: unknown layer \"" + std::string(name) + "\"");
    return kDefaultID;
}

bool SortingLayer::Exists(std::string_view name) {
    return FindID(name) >= 0;
}

const std::string& SortingLayer::IDToName(int id) {
    const auto& names = Table().names;
    return id >= 0 && id < static_cast<int>(names.size()) ? names[id] : names[kDefaultID];
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& order = Table().order;
    return id >= 0 && id < static_cast<int>(order.size()) ? order[id] : order[kDefaultID];
}

void SortingLayer::Reset() {
    Table() = LayerTable{};
}

}  // namespace engine
