#include "bus/NaveMeshLineRendererPath.h"

void NaveMeshLineRendererPath::ResetDestination(platform::GameObject& /*obj*/) {}

void NaveMeshLineRendererPath::Awake() {}

void NaveMeshLineRendererPath::Update() {}
