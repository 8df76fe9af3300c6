// Synthesises the first-person sounds (a shot, a reload click, impacts on metal, wood and concrete,
// a footstep) as 16-bit mono WAVs from a fixed seed, so the output is the same on every run.
// Usage: synth_sounds [FOLDER], default assets/sounds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A small generator of its own: the noise must not depend on the standard library's engines.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  uint32_t state_;
};

// One-pole low-pass: `cutoff` in Hz.
class LowPass {
 public:
  explicit LowPass(double cutoff) : a_(1.0 - std::exp(-2.0 * kPi * cutoff / kRate)) {}
  double operator()(double x) { return y_ += a_ * (x - y_); }

 private:
  double a_;
  double y_ = 0;
};

double Decay(double t, double seconds) { return std::exp(-t / seconds); }

using Voice = std::function<double(double t)>;

std::vector<double> Render(double seconds, const Voice& voice) {
  std::vector<double> out(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<double>(i) / kRate);
  return out;
}

// Scales to a peak of `peak` and fades the last 5 ms so that no sound ends with a click.
std::vector<int16_t> Finish(std::vector<double> samples, double peak) {
  double largest = 1e-9;
  for (double s : samples) largest = std::max(largest, std::abs(s));
  const size_t fade = kRate / 200;
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t left = samples.size() - i;
    const double ramp = left < fade ? static_cast<double>(left) / fade : 1.0;
    out[i] = static_cast<int16_t>(std::lround(samples[i] / largest * peak * ramp * 32767.0));
  }
  return out;
}

void Put32(std::string& bytes, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& bytes, uint16_t v) {
  bytes += static_cast<char>(v & 0xFF);
  bytes += static_cast<char>(v >> 8);
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string bytes = "RIFF";
  Put32(bytes, 36 + dataBytes);
  bytes += "WAVEfmt ";
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, 1);  // mono
  Put32(bytes, kRate);
  Put32(bytes, kRate * 2);
  Put16(bytes, 2);
  Put16(bytes, 16);
  bytes += "data";
  Put32(bytes, dataBytes);
  for (int16_t s : samples) Put16(bytes, static_cast<uint16_t>(s));
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

std::vector<double> Shot() {
  Noise noise(1);
  LowPass body(2500), thump(180);
  return Render(0.45, [&](double t) {
    const double crack = body(noise.Next()) * Decay(t, 0.06);
    const double boom = thump(noise.Next()) * 6.0 * Decay(t, 0.12);
    const double kick = std::sin(2 * kPi * (60 + 90 * Decay(t, 0.03)) * t) * Decay(t, 0.09);
    return crack + boom + 0.8 * kick;
  });
}

// Two clicks: the magazine out, then the slide home.
std::vector<double> Reload() {
  Noise noise(2);
  LowPass tone(4000);
  const auto click = [&](double t, double at, double pitch) {
    if (t < at) return 0.0;
    const double u = t - at;
    return (tone(noise.Next()) * 0.6 + std::sin(2 * kPi * pitch * u)) * Decay(u, 0.008);
  };
  return Render(0.35, [&](double t) { return click(t, 0.0, 2300) + 1.3 * click(t, 0.2, 1600); });
}

// Inharmonic partials that ring.
std::vector<double> ImpactMetal() {
  Noise noise(3);
  constexpr double kPartials[][2] = {{820, 0.5}, {1973, 0.35}, {3111, 0.25}, {4630, 0.15}};
  return Render(0.6, [&](double t) {
    double ring = 0;
    for (const auto& [frequency, decay] : kPartials) ring += std::sin(2 * kPi * frequency * t) * Decay(t, decay * 0.4);
    return ring + noise.Next() * Decay(t, 0.004);
  });
}

// A hollow knock: a low body resonance and a dull tap.
std::vector<double> ImpactWood() {
  Noise noise(4);
  LowPass tap(1800);
  return Render(0.25, [&](double t) {
    const double body =
        std::sin(2 * kPi * 320 * t) * Decay(t, 0.035) + 0.5 * std::sin(2 * kPi * 740 * t) * Decay(t, 0.02);
    return body + tap(noise.Next()) * 2.0 * Decay(t, 0.012);
  });
}

// Grit: short, bright noise with a low thud and no ring.
std::vector<double> ImpactConcrete() {
  Noise noise(5);
  LowPass grit(5000), thud(250);
  return Render(
      0.22, [&](double t) { return grit(noise.Next()) * Decay(t, 0.025) + thud(noise.Next()) * 5.0 * Decay(t, 0.04); });
}

// A soft heel and a scuff of the sole.
std::vector<double> Footstep() {
  Noise noise(6);
  LowPass heel(300), scuff(1200);
  return Render(0.28, [&](double t) {
    const double first = heel(noise.Next()) * 6.0 * Decay(t, 0.03);
    const double second = t < 0.06 ? 0.0 : scuff(noise.Next()) * Decay(t - 0.06, 0.05);
    return first + second;
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "assets/sounds";
  const struct {
    const char* name;
    std::vector<double> (*make)();
    double peak;
  } sounds[] = {
      {"shot", Shot, 0.9},
      {"reload", Reload, 0.6},
      {"impact_metal", ImpactMetal, 0.6},
      {"impact_wood", ImpactWood, 0.6},
      {"impact_concrete", ImpactConcrete, 0.6},
      {"footstep", Footstep, 0.5},
  };
  for (const auto& sound : sounds) {
    const std::string path = folder + "/" + sound.name + ".wav";
    if (!WriteWav(path, Finish(sound.make(), sound.peak))) {
      std::fprintf(stderr, "synth_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
