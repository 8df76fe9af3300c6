#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "fpskit/core/Event.h"
#include "support/EngineFixture.h"

namespace {
using fpskit::Event;

// Writes its name and the value of each call into a shared log.
struct Listener {
  std::string name;
  std::vector<std::string>* log;
  void Heard(int value) { log->push_back(name + std::to_string(value)); }
  void Other(int value) { log->push_back(name + "other" + std::to_string(value)); }
  void Throws(int) { throw std::runtime_error("broken listener"); }
};

class EventTest : public ::testing::Test {
 protected:
  Event<int> event;
  std::vector<std::string> log;
  Listener a{"a", &log}, b{"b", &log}, c{"c", &log};
};

TEST_F(EventTest, HandlersRunInTheOrderTheyWereAdded) {
  event.Add<&Listener::Heard>(b);
  event.Add<&Listener::Heard>(a);
  event.Add<&Listener::Other>(b);
  EXPECT_TRUE(event.Publish(7));
  EXPECT_EQ(log, (std::vector<std::string>{"b7", "a7", "bother7"}));
}

TEST_F(EventTest, PublishingWithoutHandlersCallsNothing) {
  EXPECT_FALSE(event.Publish(1));
  event.Add<&Listener::Heard>(a);
  event.Remove<&Listener::Heard>(a);
  EXPECT_FALSE(event.Publish(1));
  EXPECT_TRUE(log.empty());
}

// Only the same target with the same method removes a handler; anything else leaves the list alone.
TEST_F(EventTest, RemovingNeedsTheSameTargetAndMethod) {
  const struct {
    const char* what;
    void (*remove)(Event<int>&, Listener& a, Listener& b);
    std::vector<std::string> heard;
  } cases[] = {
      {"same pair", [](Event<int>& e, Listener& a, Listener&) { e.Remove<&Listener::Heard>(a); }, {}},
      {"other target", [](Event<int>& e, Listener&, Listener& b) { e.Remove<&Listener::Heard>(b); }, {"a1"}},
      {"other method", [](Event<int>& e, Listener& a, Listener&) { e.Remove<&Listener::Other>(a); }, {"a1"}},
  };
  for (const auto& c : cases) {
    Event<int> fresh;
    log.clear();
    fresh.Add<&Listener::Heard>(a);
    c.remove(fresh, a, b);
    fresh.Publish(1);
    EXPECT_EQ(log, c.heard) << c.what;
  }
}

TEST_F(EventTest, AHandlerAddedTwiceRunsTwiceUntilRemovedTwice) {
  event.Add<&Listener::Heard>(a);
  event.Add<&Listener::Heard>(b);
  event.Add<&Listener::Heard>(a);
  event.Publish(1);
  event.Remove<&Listener::Heard>(a);
  event.Publish(2);
  event.Remove<&Listener::Heard>(a);
  event.Publish(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1", "a2", "b2", "b3"}));
}

// A throwing handler ends that publish only: the handlers after it are skipped this time.
TEST_F(EventTest, AThrowingHandlerSkipsTheRestOfThatPublish) {
  event.Add<&Listener::Heard>(a);
  event.Add<&Listener::Throws>(b);
  event.Add<&Listener::Heard>(c);
  EXPECT_FALSE(event.Publish(1));
  event.Remove<&Listener::Throws>(b);
  EXPECT_TRUE(event.Publish(2));
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "c2"}));
}

// Changes made by a handler while a publish runs take effect from the next publish.
TEST_F(EventTest, HandlersMayChangeTheListWhilePublishing) {
  struct Editor {
    Event<int>* event;
    Listener* later;
    std::vector<std::string>* log;
    void RemoveSelfAndLater(int value) {
      log->push_back("editor" + std::to_string(value));
      event->Remove<&Editor::RemoveSelfAndLater>(*this);
      event->Remove<&Listener::Heard>(*later);
      event->Add<&Listener::Other>(*later);
    }
  } editor{&event, &b, &log};
  event.Add<&Listener::Heard>(a);
  event.Add<&Editor::RemoveSelfAndLater>(editor);
  event.Add<&Listener::Heard>(b);
  event.Publish(1);
  event.Publish(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "editor1", "b1", "a2", "bother2"}));
}

struct ListeningComponent : engine::Component {
  static inline int calls = 0;  // kept outside the objects, so that a call on a dead one shows
  void Heard(int) { ++calls; }
};

// A component destroyed while still listening is no longer called, and the others still are.
class EventLifeTest : public testing_support::EngineFixture {};

TEST_F(EventLifeTest, ADestroyedComponentIsNoLongerCalled) {
  Event<int> event;
  auto& gone = engine::GameObject::Create("Gone").AddComponent<ListeningComponent>();
  auto& kept = engine::GameObject::Create("Kept").AddComponent<ListeningComponent>();
  ListeningComponent::calls = 0;
  event.Add<&ListeningComponent::Heard>(gone);
  event.Add<&ListeningComponent::Heard>(kept);
  engine::Destroy(gone.gameObject());
  Step();
  EXPECT_TRUE(event.Publish(1));
  EXPECT_EQ(ListeningComponent::calls, 1);
}

}  // namespace
