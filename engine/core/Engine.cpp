/*
 * Runs the frame loop and owns the scenes whose components it drives. A component is registered,
 * woken, queued for Start once live, then called through the hooks until it is destroyed. Destroy
 * and LoadScene only record a request, which Frame carries out after the modules' EndFrame, so
 * objects stay valid while hooks run. The component list may hold null slots between those points,
 * and loops over it must skip them.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* instance = nullptr;

// The scene names, in build-index order; none (and one error naming the place) when the file is bad.
std::vector<std::string> ReadBuildList() {
  const std::string path = Assets::Path("scenes/build.json");
  nlohmann::json list;
  std::string error;
  if (!JsonFile::Read(path, list, error)) {
    Log::Error(error);
    return {};
  }
  if (!list.is_array()) {
    Log::Error(Cat(path, ": /: expected an array of scene names"));
    return {};
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < list.size(); ++i) {
    // A name is a file in the scenes folder, never a path out of it.
    if (!list[i].is_string() || list[i].get<std::string>().empty() ||
        list[i].get<std::string>().find_first_of("/\\") != std::string::npos) {
      // One bad entry rejects the whole list, because leaving it out would shift the build index
      // of the scenes after it.
      Log::Error(Cat(path, ": /", i, ": expected a scene name"));
      return {};
    }
    names.push_back(list[i].get<std::string>());
  }
  return names;
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  instance = this;
  Time::Reset();
  Assets::SetRoot(options_.assetsRoot);
  Assets::SetLoader<Prefab>(LoadPrefabFile);
  buildList_ = ReadBuildList();
  active_ = std::make_unique<Scene>("Empty", -1);
}

Engine::~Engine() {
  scheduler_.Clear();
  modules_.clear();
  active_.reset();
  while (!persistent_.objects_.empty()) persistent_.objects_.pop_back();
  while (!templates_.objects_.empty()) templates_.objects_.pop_back();
  Assets::Clear();
  // Cleared last, so destructors run by the steps above can still reach the engine through
  // Instance().
  instance = nullptr;
}

Engine& Engine::Instance() { return *instance; }
bool Engine::Exists() { return instance != nullptr; }

Engine::DeferAwake::DeferAwake() { ++instance->deferAwake_; }
Engine::DeferAwake::~DeferAwake() {
  // Scopes nest: with two open, ending the inner one takes the count from 2 to 1 and wakes
  // nothing.
  if (--instance->deferAwake_ == 0) instance->WakeDeferred();
}

void Engine::Register(Component& c) {
  c.registryIndex_ = components_.size();
  components_.push_back(&c);
}

void Engine::Unregister(const Component& c) {
  // The pointer comparison matters because an unregistered component has index 0 too, and must not
  // clear the slot of the component really there.
  if (c.registryIndex_ < components_.size() && components_[c.registryIndex_] == &c) {
    // The slot is nulled, not erased, so that loops in progress and the other components' indices
    // stay valid until DestroyPending compacts the list.
    components_[c.registryIndex_] = nullptr;
    componentsRemoved_ = true;
  }
}

void Engine::Wake(Component& c) {
  if (c.awake_) return;
  if (deferAwake_ > 0) {
    wakeQueue_.push_back(&c);
    return;
  }
  // Set before Awake so that a nested Wake returns at once; RefreshLive comes after it so that
  // OnEnable normally follows Awake.
  c.awake_ = true;
  c.Awake();
  c.RefreshLive();
}

void Engine::WakeDeferred() {
  // Moved out first, because an Awake that opens its own DeferAwake scope refills wakeQueue_
  // during this loop.
  std::vector<Ref<Component>> queue = std::move(wakeQueue_);
  for (Ref<Component>& c : queue)
    if (c && c->gameObject().ActiveInHierarchy()) Wake(*c);
}

void Engine::Frame(float realDelta) {
  Time::BeginFrame(realDelta);
  for (auto& m : modules_) m->BeginFrame();
  StartPending();
  while (Time::BeginPhysicsStep()) {
    CallHook(Component::kFixedUpdate);
    for (auto& m : modules_) m->PhysicsStep();
    scheduler_.AfterPhysicsStep();
    Time::EndPhysicsStep();
  }
  CallHook(Component::kUpdate);
  scheduler_.AfterUpdate();
  CallHook(Component::kLateUpdate);
  for (auto& m : modules_) m->Render();
  for (auto& m : modules_) m->Gui();
  scheduler_.AtEndOfFrame();
  for (auto& m : modules_) m->EndFrame();
  DestroyPending();
  // The exchange empties pendingScene_ before loading, so a LoadScene call made by an
  // OnSceneLoaded handler survives as the request for the next frame.
  if (!pendingScene_.empty()) LoadSceneNow(std::exchange(pendingScene_, {}));
}

void Engine::StartPending() {
  // Start may enable further components; they start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    // Disabling and enabling before Start queues a component twice; started_ stops the second
    // call. One that is not live now is dropped, and RefreshLive queues it again later.
    if (!c || c->started_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Engine::CallHook(Component::Hook hook) {
  // The count is fixed up front, so components registered by a hook are not visited in this pass,
  // and indexing survives growth of the vector.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // The base version of a hook sets its skip bit, so a component without an override is called
    // once and then passed over.
    if (!c || !c->live_ || !c->started_ || c->Skips(hook)) continue;
    switch (hook) {
      case Component::kFixedUpdate:
        c->FixedUpdate();
        break;
      case Component::kUpdate:
        c->Update();
        break;
      case Component::kLateUpdate:
        c->LateUpdate();
        break;
      case Component::kOnGUI:
        c->OnGUI();
        break;
    }
  }
}

std::vector<Component*> Engine::LiveComponentsWith(Component::Hook hook) const {
  std::vector<Component*> found;
  for (Component* c : components_)
    if (c && c->live_ && !c->Skips(hook)) found.push_back(c);
  return found;
}

void Destroy(GameObject& object) {
  if (object.destroying_) return;
  // Only the top object is queued, while its whole hierarchy is marked, so a later Destroy of a
  // child does nothing. Components are not marked yet and keep receiving calls.
  Engine::Instance().objectsToDestroy_.push_back(&object);
  object.VisitHierarchy(true, [](const GameObject& o) {
    const_cast<GameObject&>(o).destroying_ = true;
    return true;
  });
}

void Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  Engine::Instance().componentsToDestroy_.push_back(&component);
}

void Engine::DestroyPending() {
  // Destroying may destroy more (OnDestroy handlers); repeat until nothing is left.
  while (!componentsToDestroy_.empty() || !objectsToDestroy_.empty()) {
    // Taken out of the member so that OnDestroy can append new requests during the loop. The Ref
    // test skips what an earlier destruction already removed.
    auto components = std::move(componentsToDestroy_);
    for (Ref<Component>& c : components)
      if (c) DestroyNow(*c);
    auto objects = std::move(objectsToDestroy_);
    for (Ref<GameObject>& o : objects)
      if (o) DestroyNow(*o);
  }
  if (componentsRemoved_) {
    // Indices must be renumbered with the list: from A, null, C the result is A, C, and C's index
    // goes from 2 to 1.
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    componentsRemoved_ = false;
  }
}

void Engine::DestroyNow(Component& c) {
  c.destroying_ = true;
  // With destroying_ set this can only turn the component off, so OnDisable comes before
  // OnDestroy. A component that never woke gets neither.
  c.RefreshLive();
  if (c.awake_) c.OnDestroy();
  scheduler_.StopAll(c);
  scheduler_.CancelInvoke(c);
  std::vector<std::unique_ptr<Component>>& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  Unregister(c);
  // Erasing ends the component's life, so it comes last; c must not be used afterwards.
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject& object) {
  object.destroying_ = true;
  // Children first, so that each child still sees its parent during its OnDestroy.
  const std::vector<Transform*> children = object.transform().Children();
  for (Transform* child : children) DestroyNow(child->gameObject());
  // The size is read on each pass, so a component added by an OnDestroy is also covered.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    c.destroying_ = true;
    c.RefreshLive();
    if (c.awake_) c.OnDestroy();
    scheduler_.StopAll(c);
    scheduler_.CancelInvoke(c);
  }
  object.transform().Detach();
  Scene& scene = object.GetScene();
  // Holds the object until the function returns, when it is deleted with its components.
  std::unique_ptr<GameObject> owned = scene.Release(object);
}

void DontDestroyOnLoad(GameObject& object) {
  Engine& engine = Engine::Instance();
  GameObject& root = object.transform().Root().gameObject();
  if (&root.GetScene() == &engine.persistent_) return;
  std::vector<GameObject*> hierarchy;
  root.VisitHierarchy(true, [&](const GameObject& o) {
    hierarchy.push_back(const_cast<GameObject*>(&o));
    return true;
  });
  // The whole hierarchy moves, even when a child was passed in. It is gathered first, so the walk
  // is over before ownership changes.
  for (GameObject* o : hierarchy) engine.persistent_.Adopt(o->GetScene().Release(*o));
}

void Engine::UnloadScene(Scene& scene) {
  for (GameObject* root : scene.RootObjects()) DestroyNow(*root);
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error(Cat("No scene with build index ", buildIndex));
    return;
  }
  pendingScene_ = buildList_[buildIndex];
}

// The last request in a frame wins, and the name is checked only when the load runs.
void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

bool Engine::IsSceneName(std::string_view name) {
  // The explicit length of 3 keeps the NUL character in the set; without it the literal would end
  // after the backslash.
  return !name.empty() && name.front() != '.' &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool Engine::LoadSceneNow(const std::string& name) {
  if (!IsSceneName(name)) {
    Log::Error(Cat("\"", name, "\" is not a scene name (a file name inside ", Assets::Path("scenes"), ")"));
    return false;
  }
  const auto it = std::find(buildList_.begin(), buildList_.end(), name);
  const int buildIndex = it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
  auto scene = std::make_unique<Scene>(name, buildIndex);
  {
    DeferAwake defer;
    if (!LoadSceneFile(Assets::Path("scenes/" + name + ".json"), *scene)) {
      // Keeps the components of the failed scene from being woken when the scope ends.
      wakeQueue_.clear();
      return false;
    }
    // The new components are set aside while the old scene is torn down, then wake when the scope
    // ends, with active_ already naming the new scene.
    std::vector<Ref<Component>> incoming = std::move(wakeQueue_);
    UnloadScene(*active_);
    active_ = std::move(scene);
    DestroyPending();
    wakeQueue_ = std::move(incoming);
  }
  for (auto& m : modules_) m->SceneChanged();
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i] && components_[i]->live_) components_[i]->OnSceneLoaded(buildIndex);
  for (SceneListener& listener : sceneListeners_) listener(*active_);
  return true;
}

}  // namespace engine
