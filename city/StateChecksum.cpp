/*
 * Folds the frame count, coins, passenger registry size and the bus's position, rotation, fuel and
 * velocity into one 64-bit number. Order counts: adding, dropping or swapping values changes the
 * result, so checksums in existing recordings would no longer match.
 */
#include "city/StateChecksum.h"

#include <bit>
#include <initializer_list>

#include "bus/RCC_Modifier.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "state/GameConfiguration.h"

namespace {

// FNV-1a over the values' bits: exact, and the same on every machine.
class Fingerprint {
 public:
  // Shifting takes the low byte first whatever the machine's byte order: 0x01020304 goes in as 04,
  // 03, 02, 01.
  void Add(std::uint32_t bits) {
    for (int i = 0; i < 4; ++i) {
      hash_ ^= (bits >> (8 * i)) & 0xff;
      hash_ *= 0x100000001b3ull;
    }
  }
  // Bits, not values: 0.0 and -0.0 compare equal but give different sums.
  void Add(float v) { Add(std::bit_cast<std::uint32_t>(v)); }
  void Add(int v) { Add(static_cast<std::uint32_t>(v)); }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t StateChecksum(platform::Engine& engine) {
  Fingerprint print;
  print.Add(static_cast<int>(engine.time().frameCount));
  print.Add(GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey));
  // A missing hub, bus or body adds nothing, not even a zero.
  if (auto* hub = RCC_Modifier::Instance.get())
    print.Add(static_cast<int>(hub->PassengerRegistry.size()));
  if (auto* bus = platform::VehicleController::activePlayerVehicle.get()) {
    const platform::Transform& t = bus->transform();
    const platform::Vec3 p = t.position();
    const platform::Quat q = t.rotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, bus->fuelTank}) print.Add(v);
    if (auto* body = bus->gameObject().GetComponent<platform::Rigidbody>()) {
      const platform::Vec3 v = body->velocity();
      for (float c : {v.x, v.y, v.z}) print.Add(c);
    }
  }
  return print.value();
}
