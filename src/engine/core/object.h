#pragma once
// Base of every engine object that has an identity: a process-unique instance id, a name,
// and a life token that engine::Ref reads to know whether the object is still alive.
#include <memory>
#include <string>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
  public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId; }
    // False from the moment the object is destroyed (even before its memory goes).
    bool IsAlive() const { return life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life; }

    std::string name;

  protected:
    friend class SceneManager;
    // Marks the object dead for every Ref; the owner frees it later.
    void MarkDead() { life->alive = false; }

  private:
    int instanceId;
    std::shared_ptr<LifeToken> life;
};

}  // namespace engine
