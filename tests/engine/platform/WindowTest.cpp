/*
 * Checks the fixture's window: its size, its current core-profile GL context, and that polling
 * hands SDL events to a callback while noting a quit.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "support/GlFixture.h"

namespace {

using WindowTest = testing_support::GlFixture;

TEST_F(WindowTest, OpensAtTheAskedSizeWithACoreContext) {
  EXPECT_EQ(GetWindow().Size(), glm::ivec2(kSize, kSize));
  EXPECT_NE(GetWindow().SdlWindow(), nullptr);
  EXPECT_EQ(SDL_GL_GetCurrentContext(), GetWindow().GlContext());
  int profile = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
  EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);
}

TEST_F(WindowTest, PollEventsHandsOverEveryEventAndNotesQuit) {
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL_PushEvent returns 1 only for a queued event, so one filtered out fails here.
  ASSERT_EQ(SDL_PushEvent(&user), 1);
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  std::vector<Uint32> seen;
  EXPECT_FALSE(GetWindow().QuitRequested());
  GetWindow().PollEvents([&](const SDL_Event& e) { seen.push_back(e.type); });
  EXPECT_TRUE(GetWindow().QuitRequested());
  // Searched for, not compared as a whole list, because SDL may queue window events of its own.
  EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_USEREVENT), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_QUIT), seen.end());
}

}  // namespace
