#pragma once
// A spawner's list of live actors of one kind. The spawner and every actor in it share the
// list (std::shared_ptr), so an actor destroyed after the spawner at a scene change still
// removes itself safely. An actor removes itself from its OnDestroy, when its Refs already
// read empty, so entries also keep the address they were added with.
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class ActorList {
  public:
    void Add(engine::GameObject* object) {
        if (object) entries.push_back({object, object});
    }
    // Removes the entry added for `object`; false when there is none.
    bool Remove(const engine::GameObject* object) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->address == object) {
                entries.erase(it);
                return true;
            }
        return false;
    }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() { entries.clear(); }
    // The objects still alive, in the order they were added.
    std::vector<engine::GameObject*> Live() const {
        std::vector<engine::GameObject*> out;
        for (const auto& e : entries)
            if (engine::GameObject* go = e.object.Get()) out.push_back(go);
        return out;
    }

  private:
    struct Entry {
        engine::Ref<engine::GameObject> object;
        const engine::GameObject* address;
    };
    std::vector<Entry> entries;
};
