#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GameObject;

// The objects of one loaded scene, and its render settings.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }

  GameObject& CreateObject(std::string name);
  // Objects in creation order, children included.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  std::vector<GameObject*> RootObjects() const;
  // The first object, in creation order, whose root-relative path is `path` ("Player/Camera").
  GameObject* Find(std::string_view path) const;

  glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

 private:
  friend class Engine;
  friend void DontDestroyOnLoad(GameObject&);
  std::unique_ptr<GameObject> Release(GameObject& object);
  void Adopt(std::unique_ptr<GameObject> object);

  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
