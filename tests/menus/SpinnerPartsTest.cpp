// The spinner's small helpers: the constant rotator and the tag-filtered trigger relay.
#include "MenuFixture.h"
#include "menus/Spinner/AutoRotate.h"
#include "menus/Spinner/ItemTrigger.h"
#include "platform/physics/BoxCollider.h"

namespace {

// Checks two components that work separately. The rotator tests let the engine run physics ticks
// and compare the resulting directions and angles. The trigger tests call the handlers directly
// with colliders, so no real contact is simulated, and record which listener lists fire. Both the
// rotation and the delayed removal depend on the engine's clock being advanced.
class SpinnerPartsTest : public MenuFixture {};

TEST_F(SpinnerPartsTest, AutoRotateTurnsAboutItsOwnOrTheWorldAxesInPhysicsTicks) {
  Spinner::AutoRotate* self = nullptr;
  Spinner::AutoRotate* world = nullptr;
  Spinner::AutoRotate* still = nullptr;
  engine.Build([&] {
    auto& parent = Make("Tilted");
    // The tilt makes the parent's z axis point along world -y. Without it, own and world z would
    // coincide and the two modes could not be told apart.
    parent.transform().SetEulerAngles({90, 0, 0});
    self = &Make("Self", &parent).AddComponent<Spinner::AutoRotate>();
    world = &Make("World", &parent).AddComponent<Spinner::AutoRotate>();
    world->_RotSpace = Spinner::RotationalSpace::World;
    still = &Make("Still").AddComponent<Spinner::AutoRotate>();
    // With the mode forced to 7 the rotator is expected to do nothing, hence the exact identity
    // check below.
    still->_RotSpace = static_cast<Spinner::RotationalSpace>(7);
    for (auto* r : {self, world, still}) r->Axis = {0, 0, 1};
  });
  engine.RunFor(1);  // 50 ticks of 5 degrees per second of frame time
  const auto forwardOf = [](Spinner::AutoRotate* r) { return r->transform().forward(); };
  // About its own z: its forward (own z) does not move. About world z: its forward (pointing
  // down the world y axis under the tilted parent) swings round.
  EXPECT_NEAR(forwardOf(self).y, -1, 1e-4);
  // A turn of about 4.17 degrees moves the forward's x by sin(4.17°), about 0.073, which clears
  // 0.05. The absolute value leaves the direction of the turn open.
  EXPECT_GT(std::fabs(forwardOf(world).x), 0.05f);
  // 50 ticks of 5/60 degree come to about 4.17 degrees. The tolerance of 0.2 allows for two ticks
  // more or fewer.
  EXPECT_NEAR(self->transform().localRotation().EulerAngles().z, 50 * 5 / 60.0f, 0.2f);
  EXPECT_EQ(still->transform().rotation(), platform::Quat::Identity());

  const auto before = self->transform().localRotation();
  // At a time scale of 0 a whole second must leave the rotation exactly as it was.
  engine.time().timeScale = 0;
  engine.RunFor(1);
  EXPECT_EQ(self->transform().localRotation(), before);
}

TEST_F(SpinnerPartsTest, ItemTriggerRaisesItsListsForTheTargetTagOnly) {
  Spinner::ItemTrigger* trigger = nullptr;
  platform::BoxCollider* player = nullptr;
  platform::BoxCollider* other = nullptr;
  engine.Build([&] {
    trigger = &Make("Trigger").AddComponent<Spinner::ItemTrigger>();
    auto& p = Make("Bus");
    p.SetTag("Player");
    player = &p.AddComponent<platform::BoxCollider>();
    other = &Make("Car").AddComponent<platform::BoxCollider>();
  });
  std::string heard;
  trigger->onTriggerEnter.AddListener([&] { heard += "enter "; });
  trigger->onTriggerStay.AddListener([&] { heard += "stay "; });
  trigger->onTriggerExit.AddListener([&] { heard += "exit "; });
  // The car has the wrong tag and must add nothing, so the text starts with the bus's enter.
  trigger->OnTriggerEnter(*other);
  trigger->OnTriggerEnter(*player);
  trigger->OnTriggerStay(*player);
  trigger->OnTriggerExit(*player);
  EXPECT_EQ(heard, "enter stay exit ");
  // The car was never given a tag, so this matches the default one and the same collider now gets
  // through.
  trigger->SetTargetTag("Untagged");
  trigger->OnTriggerEnter(*other);
  EXPECT_EQ(heard, "enter stay exit enter ");
}

TEST_F(SpinnerPartsTest, ItemTriggerRemovesAnObjectHalfASecondLater) {
  Spinner::ItemTrigger* trigger = nullptr;
  engine.Build([&] { trigger = &Make("Trigger").AddComponent<Spinner::ItemTrigger>(); });
  // A handle turns false once its object is destroyed, so it can still be tested afterwards, where
  // a plain reference would dangle.
  platform::Handle<platform::GameObject> prize = Make("Prize");
  trigger->DestroyObject(*prize);
  RunSeconds(0.45);
  EXPECT_TRUE(prize);
  // Brings the total to 0.55 s, just past the half second; the check before it stood at 0.45 s.
  RunSeconds(0.1);
  EXPECT_FALSE(prize);
}

}  // namespace
