// The bus controller: the fuel-parking offer, refill and decline, the empty-tank stop, driver
// warnings, mud, the soap wash and the return to driving, level parking, horn and coins.
#include "bus/BusHandler.h"

#include <gtest/gtest.h>

#include "BusFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

using namespace platform;

namespace bustest {
namespace {

// Moves a bus between trigger zones laid out along the x axis and checks what its handler does to
// the panels, the controls, the body and the coins. SetUp builds the level and puts the bus well
// away from the zones; a test then enters a zone, runs simulated time and reads the result. Timed
// behaviour is checked twice, just before and just after the moment it is due. The fuel cases also
// read and set static flags of the handler, which belong to no single instance.
constexpr Vec3 kAway{0, 0, -100};

class BusHandlerTest : public BusFixture {
 protected:
  BusHandler* handler = nullptr;
  GameObject *controls = nullptr, *fuelBuy = nullptr, *tankFull = nullptr, *help = nullptr;
  GameObject *refill = nullptr, *lowBalance = nullptr, *mudWater = nullptr, *clear = nullptr;
  GameObject *wheels = nullptr, *station = nullptr;
  Camera *driving = nullptr, *washView = nullptr;
  TextureRef mud = MakeTexture("mud"), soap = MakeTexture("soap");

  void SetUp() override {
    BuildLevel([&] { Wire(); }, true);
    body->useGravity = false;  // no street here: the bus floats where it is put
    // With consumption off, a tank level set by a test stays exact, so the refill test can still
    // compare it with 50 after several seconds.
    vehicle->useFuelConsumption = false;
    PlaceBus(kAway);
  }

  // Passed to BuildLevel as its callback, so the handler gets its references while the level is
  // being built. The pointers are kept in the fixture as well, which lets tests read the same
  // objects directly.
  void Wire() {
    handler = &bus->AddComponent<BusHandler>();
    auto& horn = bus->AddComponent<AudioSource>();
    horn.clip = MakeClip("horn", 1);
    handler->Controls = controls = &Make("Controls");
    handler->fuelBuyPanel = fuelBuy = &Panel("fuelBuyPanel");
    handler->fuelTankFullPanel = tankFull = &Panel("fuelTankFullPanel");
    handler->helpButton = help = &Panel("helpButton");
    handler->LowFuelPanel = &Panel("LowFuelPanel");
    handler->refillImage = refill = &Panel("refillImage");
    handler->lowAmoutWatchadPanel = lowBalance = &Panel("lowAmoutWatchadPanel");
    handler->NoInternetConnection = &Panel("NoInternetConnection");
    handler->MudWater = mudWater = &Panel("MudWater");
    handler->clearWater = clear = &Panel("clearWater");
    handler->WheelCollider = wheels = &Make("WheelCollider", bus);
    handler->coinsTxt = &Make("Coins").AddComponent<ui::Label>();
    handler->Message = &Make("Message").AddComponent<ui::Label>();
    // A known text and a disabled label let a test tell an untouched message from one the handler
    // has written.
    handler->Message->text = "authored";
    handler->Message->SetEnabled(false);
    handler->busBodyMaterial = MakeMaterial("body", MakeTexture("clean"));
    handler->mudTexture = mud;
    handler->soapTexture = soap;
    driving = &Make("RccCamera").AddComponent<Camera>();
    washView = &Make("WashCamera").AddComponent<Camera>();
    washView->SetEnabled(false);
    handler->rccCamera = driving;
    handler->WashCamera = washView;
    station = &Make("Station");
    // Height 2 and z 40 match no zone, so finding the bus at exactly this position proves that the
    // wash moved it.
    station->transform().SetPosition({40, 2, 40});
    handler->busPositionInStation = station;
    // The zones stand 40 m apart, so Enter with 0, 40, 80, 120 or 160 picks one of them. Negative
    // x values serve as places outside them all.
    for (auto [name, at] :
         {std::pair{"FuelParking", Vec3{0, 0, 0}}, std::pair{"MudPoint", Vec3{40, 0, 0}},
          std::pair{"MudOn", Vec3{80, 0, 0}}, std::pair{"SoapPoint", Vec3{120, 0, 0}},
          std::pair{"LevelParking", Vec3{160, 0, 0}}})
      Zone(name, at);
  }

  void Enter(float x) { PlaceBus({x, 0, 0}); }
  // A frozen bus is one whose body is kinematic; the tests use this for the fuel stop and the wash
  // alike.
  bool Frozen() const { return body->isKinematic; }
  bool Shown(const GameObject* o) const { return o->activeSelf(); }
  ui::Label& Message() const { return *handler->Message; }
};

// The balance equals the price, so this also covers the lower limit for paying: 100 - 100 leaves
// 0.
TEST_F(BusHandlerTest, FuelParkingOfferFreezesAfterTwoSecondsAndAPaidRefillReleases) {
  vehicle->fuelTank = 50;
  SetCoins(100);
  Enter(0);
  EXPECT_FALSE(BusHandler::isFuelingAtStation);
  // 1.9 s and then 0.2 s more bracket the 2 s delay of the offer.
  engine.RunFor(1.9);
  EXPECT_FALSE(Shown(fuelBuy));
  engine.RunFor(0.2);
  EXPECT_TRUE(Frozen());
  EXPECT_TRUE(Shown(fuelBuy));
  EXPECT_FALSE(Shown(controls));

  handler->FuelRefil();
  EXPECT_FALSE(Shown(fuelBuy));
  EXPECT_TRUE(Shown(refill));
  EXPECT_EQ(Coins(), 0);  // charged with the check, at the press
  // The refill takes 3 s, bracketed by 2.9 and 3.1. The tank jumps to 100 at the end and does not
  // rise gradually.
  engine.RunFor(2.9);
  EXPECT_FLOAT_EQ(vehicle->fuelTank, 50);
  engine.RunFor(0.2);
  EXPECT_EQ(Coins(), 0);
  EXPECT_FLOAT_EQ(vehicle->fuelTank, 100);
  EXPECT_FALSE(Shown(refill));
  EXPECT_FALSE(Frozen());
  EXPECT_TRUE(Shown(controls));
  // Entering cleared isFuelingAtStation; the finished refill leaves all three flags set, ready for
  // another visit.
  EXPECT_TRUE(BusHandler::isFuelingAtStation && BusHandler::Fuel && BusHandler::Fuelfull);
}

// Coins spent while the refill runs are the player's: the refill took its charge at the press.
TEST_F(BusHandlerTest, CoinsSpentDuringTheRefillWaitNeverTakeTheBalanceBelowZero) {
  vehicle->fuelTank = 0;
  SetCoins(150);
  handler->FuelRefil();
  EXPECT_EQ(Coins(), 50);
  SetCoins(Coins() - 50);  // a wash paid meanwhile
  // The balance goes from 150 to 50 at the press and to 0 with the wash. Another charge of 100
  // when the wait ends would leave -100.
  engine.RunFor(3.1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_FLOAT_EQ(vehicle->fuelTank, 100);
}

// The offer comes 2 s after the bus entered; a bus that drove on by then is not stopped dead.
TEST_F(BusHandlerTest, FuelOfferDoesNotFreezeABusThatHasLeftTheZone) {
  vehicle->fuelTank = 50;
  SetCoins(100);
  Enter(0);
  engine.RunFor(1);
  Enter(-40);
  // 1 s inside and 1.5 s outside add up to 2.5 s, so the moment of the offer passes while the bus
  // is away.
  engine.RunFor(1.5);
  EXPECT_FALSE(Frozen());
  EXPECT_FALSE(Shown(fuelBuy));
  EXPECT_TRUE(Shown(controls));
  Enter(0);  // the next visit makes the offer again
  engine.RunFor(2.1);
  EXPECT_TRUE(Frozen());
  EXPECT_TRUE(Shown(fuelBuy));
}

TEST_F(BusHandlerTest, FuelParkingDependsOnTheFuelLevelAndTheArmedFlags) {
  struct Case {
    float fuel;
    bool armed;
    bool offer, tankFullNotice;
  };
  // The limit is 90: below it comes the offer, above it the tank-full notice, and at exactly 90
  // neither. The last case has fuel low enough for an offer, but the cleared flag suppresses it.
  for (const Case& c : {Case{89, true, true, false}, Case{90, true, false, false},
                        Case{91, true, false, true}, Case{50, false, false, false}}) {
    SCOPED_TRACE(c.fuel);
    // All cases share one handler, so each starts by leaving the zone, setting the flags,
    // releasing the bus and hiding both panels. Without this, the freeze or a panel of the
    // previous case would be counted for the next.
    Enter(-40);
    BusHandler::isFuelingAtStation = c.armed;
    BusHandler::Fuelfull = true;
    handler->NoFuelRefil();
    fuelBuy->SetActive(false);
    tankFull->SetActive(false);
    engine.RunFrames(2);
    vehicle->fuelTank = c.fuel;
    Enter(0);
    engine.RunFor(2.1);
    EXPECT_EQ(Shown(fuelBuy), c.offer);
    EXPECT_EQ(Shown(tankFull), c.tankFullNotice);
    EXPECT_EQ(Frozen(), c.offer || c.tankFullNotice);
    // Both outcomes freeze the bus, but only the offer takes the controls away.
    EXPECT_EQ(Shown(controls), !c.offer);
  }
}

TEST_F(BusHandlerTest, ShortBalanceOnlyShowsTheWatchVideoPanel) {
  vehicle->fuelTank = 50;
  // One coin less than the price of 100.
  SetCoins(99);
  Enter(0);
  engine.RunFor(2.1);
  handler->FuelRefil();
  // Longer than the 3 s refill, so a charge or a filling at the end of that wait would show up
  // here too.
  engine.RunFor(4);
  EXPECT_TRUE(Shown(lowBalance));
  EXPECT_TRUE(Shown(fuelBuy));
  EXPECT_TRUE(Frozen());
  EXPECT_EQ(Coins(), 99);
  EXPECT_FLOAT_EQ(vehicle->fuelTank, 50);
}

TEST_F(BusHandlerTest, EmptyTankStopsTheBusAndDecliningReleasesItUntilTheRearm) {
  // Only a tank at 0 stops the bus; 0.01 must leave the Fuel flag set.
  vehicle->fuelTank = 0.01f;
  engine.Step();
  EXPECT_TRUE(BusHandler::Fuel);  // only near empty
  vehicle->fuelTank = 0;
  engine.Step();
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(Shown(controls));
  EXPECT_TRUE(Shown(help));
  EXPECT_FALSE(BusHandler::Fuel);

  handler->NoFuelRefil();
  // Declining starts a 5 s pause, bracketed by 4.9 and 5.1. The tank is still empty afterwards, so
  // the re-armed check stops the bus once more.
  engine.RunFor(4.9);
  EXPECT_FALSE(Frozen());
  EXPECT_TRUE(Shown(controls));
  engine.RunFor(0.2);  // re-armed, and the next frame stops the bus again
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(Shown(controls));
}

TEST_F(BusHandlerTest, WarningTextByContactSpeed) {
  struct Case {
    float kmh;
    const char* text;  // null: the last text stays
  };
  // The first text covers 0 to 30 inclusive, and 30.5 already gets the second. At 60, 90, 120 and
  // from 150 up there is no text of their own, and the function returns null.
  for (const Case& c :
       {Case{0, "Easy! Easy! Drive carefully"}, Case{30, "Easy! Easy! Drive carefully"},
        Case{30.5f, "Ahhhh... who gave you license to drive?"}, Case{60, nullptr},
        Case{75, "Hey Mister! do you want to kill us?"}, Case{90, nullptr},
        Case{119, "Is police chasing you? why are you driving so carelessly"}, Case{120, nullptr},
        Case{149.9f, "Have you broken any jail or what? Please drive carefully"},
        Case{150, nullptr}, Case{200, nullptr}}) {
    // Null is replaced by a marker on both sides, because a std::string must not be built from a
    // null pointer.
    const char* text = BusHandler::WarningFor(c.kmh);
    EXPECT_EQ(text ? std::string(text) : "(unchanged)",
              c.text ? std::string(c.text) : "(unchanged)")
        << c.kmh;
  }
}

// A 45 km/h crash into a wall: the bus stops dead in the tick of contact, yet the warning is
// for the speed it hit at.
TEST_F(BusHandlerTest, WarningReadsTheSpeedAtTheMomentOfContact) {
  engine.Build([&] {
    auto& wall = Make("Wall");
    wall.SetTag("Hit");
    wall.transform().SetPosition({-60, 1.5f, 20});
    wall.AddComponent<BoxCollider>().size = {20, 4, 1};
  });
  Enter(-60);
  // The speed is in metres per second: 45 / 3.6 is 12.5, which reaches the wall's near face at z
  // 19.5 in under two seconds.
  body->SetVelocity({0, 0, 45 / 3.6f});
  // Stops at the first step that shows the message, so the speed read next is the one just after
  // contact.
  for (int i = 0; i < 120 && !Message().enabled(); ++i) engine.Step();
  ASSERT_TRUE(Message().enabled());
  EXPECT_LT(vehicle->speed(), 30);  // what is left after the crash would read "Easy!"
  EXPECT_EQ(Message().text, "Ahhhh... who gave you license to drive?");
}

TEST_F(BusHandlerTest, ContactWithTrafficShowsAWarningForTwoSeconds) {
  for (const char* tag : {"Untagged", "Pedestrian", "TrafficCar", "Hit"}) {
    SCOPED_TRACE(tag);
    engine.Build([&] {
      auto& car = Make(tag);
      car.SetTag(tag);
      car.AddComponent<BoxCollider>().size = {2, 2, 4};
      car.transform().SetPosition({-60, 1.5f, 0});
    });
    // The bus is put onto the car without any speed, which is why the text expected is the one for
    // 0 km/h.
    Enter(-60);
    const bool warned = std::string(tag) == "TrafficCar" || std::string(tag) == "Hit";
    EXPECT_EQ(Message().enabled(), warned);
    EXPECT_EQ(Message().text, warned ? "Easy! Easy! Drive carefully" : "authored");
    // The message is shown and hidden through the label component; its game object stays active
    // throughout.
    EXPECT_TRUE(Message().gameObject().activeSelf());
    Enter(-100);
    engine.RunFor(2.1);
    EXPECT_FALSE(Message().enabled());
    // Hiding leaves the last warning in the label, so the text is put back before the next tag is
    // tried.
    Message().text = "authored";
    engine.Destroy(*engine.Find(tag));
  }
}

TEST_F(BusHandlerTest, MudDirtiesTheBodyAndMudWaterFollowsTheZone) {
  Enter(40);
  EXPECT_EQ(handler->busBodyMaterial->mainTexture, mud);
  EXPECT_EQ(Message().text, "Ooopppssss Bus got Dirty");
  EXPECT_TRUE(Message().enabled());
  // Dirt and water belong to separate zones: the one at 40 changes the texture, the one at 80
  // shows the water while the bus is inside.
  Enter(80);
  EXPECT_TRUE(Shown(mudWater));
  Enter(-40);
  EXPECT_FALSE(Shown(mudWater));
  mudWater->SetActive(true);  // shown by something else: leaving still hides it
  Enter(80);
  Enter(-40);
  EXPECT_FALSE(Shown(mudWater));
}

TEST_F(BusHandlerTest, SoapWashRunsOnceThenReturnsToDrivingWithTheCleanTexture) {
  GameObject* soapPoint = engine.Find("SoapPoint");
  // A turned bus shows that the move to the station sets the position but keeps the heading.
  bus->transform().SetEulerAngles({0, 90, 0});
  Enter(120);
  // The zone is switched off on entry, so the same soap point cannot start a second wash.
  EXPECT_FALSE(soapPoint->activeSelf());
  EXPECT_FALSE(vehicle->engineRunning);
  EXPECT_TRUE(Frozen());
  EXPECT_EQ(bus->transform().position(), station->transform().position());
  EXPECT_NEAR(bus->transform().eulerAngles().y, 90, 0.01);
  EXPECT_FALSE(wheels->activeSelf());
  EXPECT_FALSE(driving->enabled());
  EXPECT_TRUE(washView->enabled());
  EXPECT_FALSE(Shown(controls));
  EXPECT_TRUE(Shown(clear));

  // The wash has two stages of about 6 s: the texture changes after the first, and cameras,
  // wheels, controls and engine come back after the second, at about 12 s.
  engine.RunFor(6.1);
  EXPECT_EQ(handler->busBodyMaterial->mainTexture, soap);
  EXPECT_TRUE(Shown(clear));
  engine.RunFor(6);
  EXPECT_FALSE(Shown(clear));
  EXPECT_TRUE(driving->enabled());
  EXPECT_FALSE(washView->enabled());
  EXPECT_TRUE(wheels->activeSelf());
  EXPECT_TRUE(Shown(controls));
  EXPECT_TRUE(vehicle->engineRunning);
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(handler->busBodyMaterial->mainTexture, soap);
}

TEST_F(BusHandlerTest, LevelParkingCompletesTwoSecondsLaterUnlessTheLevelIsOver) {
  Enter(160);
  engine.RunFor(1.9);
  EXPECT_FALSE(GameManager::GameOver);
  engine.RunFor(0.2);
  EXPECT_TRUE(GameManager::GameOver);
  EXPECT_TRUE(level->CompleteScreen->activeSelf());
  // Taken after the first completion and compared after a second visit longer than the 2 s delay,
  // so any repeated completion would raise it.
  const int completions = log.Count("Unlocked Level !");
  Enter(-40);
  Enter(160);
  engine.RunFor(2.5);
  EXPECT_EQ(log.Count("Unlocked Level !"), completions);
}

TEST_F(BusHandlerTest, HornCoinsAndNetworkPanel) {
  auto* horn = bus->GetComponent<AudioSource>();
  handler->HornOn();
  EXPECT_TRUE(horn->isPlaying());
  handler->HornOff();
  EXPECT_FALSE(horn->isPlaying());

  SetCoins(20);
  handler->PurchaseCoinsVideoComplete();
  EXPECT_EQ(Coins(), 120);
  EXPECT_TRUE(log.Contains("PurchaseCoinsVideoComplete"));
  // The coin label follows the stored balance on the next step: 20 + 100 shows as 120.
  engine.Step();
  EXPECT_EQ(handler->coinsTxt->text, "120");

  // The reachable case comes first, while the panel is still hidden; once shown, it could no
  // longer prove that nothing opened it.
  engine.application().SetInternetReachability(Reachability::ViaLocalArea);
  handler->PurchacseCoins();
  EXPECT_FALSE(handler->NoInternetConnection->activeSelf());
  engine.application().SetInternetReachability(Reachability::NotReachable);
  handler->PurchacseCoins();
  EXPECT_TRUE(handler->NoInternetConnection->activeSelf());
}

}  // namespace
}  // namespace bustest
