#include "bus/PathVizualizer.h"

void PathVizualizer::RemoveFromList(platform::GameObject& /*obj*/) {}

void PathVizualizer::Update() {}
