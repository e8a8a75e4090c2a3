// A fingerprint of the state a drive leaves behind (the bus's pose, motion and tank, the coins
// and the passengers on board), taken every few seconds while recording and while replaying, so
// a replay that parts from its recording says where.
#pragma once

#include <cstdint>

namespace platform {
class Engine;
}

std::uint64_t StateChecksum(platform::Engine& engine);
