#pragma once
#include <sstream>
#include <string>

namespace engine {

// Joins the arguments as a stream would print them.
template <class... Args>
std::string Cat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

}  // namespace engine
