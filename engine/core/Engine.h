#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

struct EngineOptions {
  bool headless = true;  // no window, null renderer
  bool phone = false;    // behave as a phone: touch controls
  glm::ivec2 screenSize{1280, 720};
  std::string assetsRoot{};  // empty: the assets folder of the source tree
};

// A subsystem the frame loop calls at fixed points (input, physics, rendering, GUI).
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void BeginFrame() {}    // before Start and the physics steps
  virtual void PhysicsStep() {}   // after the components' FixedUpdate
  virtual void Render() {}        // after LateUpdate
  virtual void Gui() {}           // after Render
  virtual void EndFrame() {}      // after the end-of-frame routines
  virtual void SceneChanged() {}  // after a scene has been replaced, before OnSceneLoaded
};

// The runtime: scenes, the frame loop, components' lifecycle and the routine scheduler.
// One instance at a time; Instance() reaches it.
//
// One frame, in order:
//  1. time advances; modules' BeginFrame (input for this frame)
//  2. Start of components that became live since the last frame
//  3. per physics step due: FixedUpdate, modules' PhysicsStep, routines waiting for a step
//  4. Update; routines waiting a frame or seconds; delayed calls; LateUpdate
//  5. modules' Render, then Gui (OnGUI per GUI event)
//  6. routines waiting for the end of the frame; modules' EndFrame
//  7. destruction of what Destroy marked; then a pending scene load
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Instance();
  static bool Exists();

  const EngineOptions& Options() const { return options_; }
  void Frame(float realDelta);

  Scheduler& GetScheduler() { return scheduler_; }
  Scene& ActiveScene() { return *active_; }
  // Objects kept across scene loads, and templates that never run (prefabs).
  Scene& PersistentScene() { return persistent_; }
  Scene& TemplateScene() { return templates_; }

  template <class T>
  T* AddModule(std::unique_ptr<T> module) {
    T* raw = module.get();
    modules_.push_back(std::move(module));
    return raw;
  }
  template <class T>
  T* GetModule() const {
    for (const auto& m : modules_)
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
  }

  // Live components that override the hook, in creation order.
  std::vector<Component*> LiveComponentsWith(Component::Hook hook) const;
  // The first live component of type T in any loaded scene.
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (c && c->IsActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  // With `includeInactive`, also those that are disabled or on inactive objects.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* c : components_)
      if (c && (includeInactive || c->IsActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
  }

  // Scene loading happens at the end of the frame. The build list is assets/scenes/build.json.
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name);
  // Replaces the active scene now; false (and the current scene kept) when the file is bad or the
  // name is not a scene name.
  bool LoadSceneNow(const std::string& name);
  // A scene name names a file right inside assets/scenes/: no folder separators, no leading dot.
  static bool IsSceneName(std::string_view name);
  const std::vector<std::string>& BuildList() const { return buildList_; }
  using SceneListener = std::function<void(Scene&)>;
  void OnSceneLoaded(SceneListener listener) { sceneListeners_.push_back(std::move(listener)); }

  // While one lives, components added are woken (Awake, OnEnable) only when it ends, so that
  // scene files and copies can set fields first.
  class DeferAwake {
   public:
    DeferAwake();
    ~DeferAwake();
    DeferAwake(const DeferAwake&) = delete;
    DeferAwake& operator=(const DeferAwake&) = delete;
  };

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Scene;
  friend void Destroy(GameObject&);
  friend void Destroy(Component&);
  friend void DontDestroyOnLoad(GameObject&);

  void Register(Component& c);
  void Unregister(const Component& c);
  void Wake(Component& c);
  void WakeDeferred();
  void StartPending();
  void CallHook(Component::Hook hook);
  void DestroyPending();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void UnloadScene(Scene& scene);

  EngineOptions options_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::unique_ptr<Scene> active_;
  Scene persistent_{"Persistent", -1};
  Scene templates_{"Templates", -1};
  std::vector<Component*> components_;  // registration order; null where removed
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> wakeQueue_;
  int deferAwake_ = 0;
  bool componentsRemoved_ = false;
  std::vector<Ref<GameObject>> objectsToDestroy_;
  std::vector<Ref<Component>> componentsToDestroy_;
  std::vector<std::string> buildList_;
  std::vector<SceneListener> sceneListeners_;
  std::string pendingScene_;
  bool quitRequested_ = false;
};

}  // namespace engine
