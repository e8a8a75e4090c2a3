// The 2D physics world on Box2D: one-step torque, angular drag, coming to rest at exactly zero,
// pinned bodies, poses written back to objects, and trigger entries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/Rigidbody2D.h"

using namespace platform;

namespace {

struct EntryProbe : Component {
  std::vector<std::string> entered;
  bool removeOther = false;
  void OnTriggerEnter2D(Collider2D& other) override {
    entered.push_back(other.gameObject().name());
    if (removeOther) engine().Destroy(other.gameObject());
  }
};

class Physics2DTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    return engine.activeScene().CreateObject(name, parent);
  }
  Rigidbody2D& Wheel(float inertia, float drag) {
    Rigidbody2D* body = nullptr;
    engine.Build([&] {
      auto& wheel = Make("Wheel");
      wheel.transform().SetPosition({2, 3, 0});
      body = &wheel.AddComponent<Rigidbody2D>();
      body->inertia = inertia;
      body->angularDrag = drag;
      body->freezePosition = true;
      body->gravityScale = 0;
      auto& rim = Make("Rim", &wheel);
      rim.transform().SetLocalPosition({1, 0, 0});
      rim.AddComponent<Collider2D>().size = {0.4f, 0.4f};
    });
    return *body;
  }
};

TEST_F(Physics2DTest, TorqueActsForOneStepAndDragBringsTheWheelToAnExactStop) {
  Rigidbody2D& wheel = Wheel(0.5f, 1.0f);
  engine.Step(0.02f);
  wheel.AddTorque(-100);
  engine.Step(0.02f);
  const float first = wheel.angularVelocity();
  // One step of torque about the axle: the rim's 1 kg sits 1 m out, so 0.5 + 1 kg m^2 resist
  // -100 N m for 0.02 s; then one step of drag.
  EXPECT_NEAR(first, -100 * 0.02f / 1.5f / (1 + 0.02f) * kRadToDeg, 1.0f);
  engine.Step(0.02f);
  // No torque left: only drag acts (less than on a wheel balanced on its axle).
  EXPECT_LT(std::fabs(wheel.angularVelocity()), std::fabs(first));
  EXPECT_GT(std::fabs(wheel.angularVelocity()), std::fabs(first) * 0.97f);

  int ticks = 0;
  while (wheel.angularVelocity() != 0 && ticks < 5000) {
    engine.Step(0.02f);
    ++ticks;
  }
  EXPECT_EQ(wheel.angularVelocity(), 0.0f);
  EXPECT_GT(ticks, 100);
  // Pinned at its centre, and the object shows the body's turn.
  Transform& t = wheel.transform();
  EXPECT_NEAR(t.position().x, 2, 1e-3);
  EXPECT_NEAR(t.position().y, 3, 1e-3);
  float z = t.eulerAngles().z;
  float body = std::remainder(wheel.rotation(), 360.0f);
  EXPECT_NEAR(std::remainder(z - body, 360.0f), 0, 0.01f);
  EXPECT_LT(wheel.rotation(), -90);  // clockwise, well past a quarter turn
}

TEST_F(Physics2DTest, ABodyPassingThroughATriggerIsReportedOnceToBothObjects) {
  EntryProbe* gate = nullptr;
  EntryProbe* ball = nullptr;
  engine.Build([&] {
    auto& g = Make("Gate");
    auto& trigger = g.AddComponent<Collider2D>();
    trigger.isTrigger = true;
    trigger.size = {4, 0.2f};
    gate = &g.AddComponent<EntryProbe>();
    auto& b = Make("Ball");
    b.transform().SetPosition({0, 3, 0});
    b.AddComponent<Rigidbody2D>();
    auto& shape = b.AddComponent<Collider2D>();
    shape.shape = Shape2D::Circle;
    shape.radius = 0.25f;
    ball = &b.AddComponent<EntryProbe>();
  });
  engine.RunFor(3);  // falls through the gate under gravity
  EXPECT_EQ(gate->entered, std::vector<std::string>{"Ball"});
  EXPECT_EQ(ball->entered, std::vector<std::string>{"Gate"});
  EXPECT_LT(ball->transform().position().y, -3);  // a trigger does not hold it up
}

TEST_F(Physics2DTest, AHandlerMayRemoveTheObjectThatEntered) {
  EntryProbe* gate = nullptr;
  engine.Build([&] {
    auto& g = Make("Gate");
    g.AddComponent<Collider2D>().isTrigger = true;
    gate = &g.AddComponent<EntryProbe>();
    gate->removeOther = true;
    for (int i = 0; i < 2; ++i) {
      auto& b = Make("Ball" + std::to_string(i));
      b.transform().SetPosition({0.1f * static_cast<float>(i), 2, 0});
      b.AddComponent<Rigidbody2D>();
      b.AddComponent<Collider2D>().size = {0.2f, 0.2f};
    }
  });
  engine.RunFor(2);
  EXPECT_EQ(gate->entered.size(), 2u);
  EXPECT_EQ(engine.activeScene().Find("Ball0"), nullptr);
  EXPECT_EQ(engine.system<Physics2DWorld>().bodyCount(), 0);
}

}  // namespace
