#include "bus/PathVizualizer.h"

#include <algorithm>

#include "platform/render/LineRenderer.h"
#include "state/GameConfiguration.h"

namespace {
const std::string kPathIndexKey = "PathIndex";
}

void PathVizualizer::Update() {
  if (!Player) return;
  // The bus, then every checkpoint ahead but the last.
  const std::size_t n = pathMain.size();
  darawPoints.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const platform::GameObject* at = i == 0 ? Player.get() : pathMain[i - 1].get();
    if (!at) continue;
    const platform::Vec3 p = at->transform().position();
    darawPoints[i] = {p.x, kLineHeight, p.z};
  }
  if (lineRenderer) lineRenderer->SetPositions(darawPoints);
}

void PathVizualizer::RemoveFromList(platform::GameObject& obj) {
  auto found = std::find_if(pathMain.begin(), pathMain.end(),
                            [&](const auto& entry) { return entry.get() == &obj; });
  // A checkpoint that is not ahead removes nothing: the index stored by an earlier pass (of
  // this level, an earlier one or an earlier run) says nothing about this line.
  if (found != pathMain.end()) {
    GameConfiguration::SetIntegerKeyValue(kPathIndexKey,
                                          static_cast<int>(found - pathMain.begin()));
    const int passed = GameConfiguration::GetIntegerKeyValue(kPathIndexKey);
    for (int i = 0; i <= passed && !pathMain.empty(); ++i) {
      if (pathMain.front()) pathMain.front()->SetActive(false);
      pathMain.erase(pathMain.begin());
    }
  }
  if (pathMain.empty()) gameObject().SetActive(false);
}
