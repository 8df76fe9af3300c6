#pragma once

namespace fpskit {

// Whether a plain object's handlers are on the hub. The hub lists them by the object's address, so
// a copy of a listening object is not listening: a copy of this flag is false, and assigning
// values between objects leaves each object's own flag alone.
class HubListening {
 public:
  HubListening() = default;
  HubListening(const HubListening&) {}
  HubListening& operator=(const HubListening&) { return *this; }
  HubListening& operator=(bool listening) {
    listening_ = listening;
    return *this;
  }
  operator bool() const { return listening_; }

 private:
  bool listening_ = false;
};

}  // namespace fpskit
