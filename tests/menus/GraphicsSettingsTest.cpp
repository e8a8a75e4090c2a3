// The graphics and controls settings: stored choices applied at first activation, every change
// stored at once, the camera-effect toggle, and the banners that go with the screen.
#include "menus/GraphicsSettingScript.h"

#include "MenuFixture.h"
#include "platform/quality/QualitySettings.h"
#include "platform/vehicle/VehicleControls.h"
#include "services/AdmobNativeBanner.h"
#include "services/AdsManager.h"

namespace {

// Asked for and neither hidden nor destroyed since.
bool Shown(const AdmobNativeBanner& banner) {
  // A banner that was never asked for has no view, so the null test must come first; the later
  // calls would otherwise go through a null pointer.
  return banner.view() && !banner.view()->hidden() && !banner.view()->destroyed();
}

// Tests store their preferences first and call Build afterwards, because the script reads them at
// first activation. The pointers below are null until Build has run.
class GraphicsSettingsTest : public MenuFixture {
 protected:
  GraphicsSettingScript* settings = nullptr;
  // Stays null when Build gets withEffect = false.
  platform::ColorGrading* effect = nullptr;
  platform::ui::Label* toggleLabel = nullptr;
  platform::ui::SpriteRef normal = platform::ui::MakeSprite("normal");
  platform::ui::SpriteRef lit = platform::ui::MakeSprite("highlighted");

  // Creates and wires the whole screen inside one engine build, then steps a frame so that checks
  // see the state after activation. With authoredOn the toggle starts with the lit picture,
  // otherwise with no override at all.
  void Build(bool withEffect = true, bool authoredOn = false) {
    engine.Build([&] {
      MakeSoundsController();
      auto& screen = Make("Settings");
      settings = &screen.AddComponent<GraphicsSettingScript>();
      settings->SettingsScreen = screen;
      settings->normal = normal;
      settings->highlighted = lit;
      for (int i = 0; i < 3; ++i) {
        settings->QualityButtons.emplace_back(
            &MakeButton("Quality" + std::to_string(i), &screen).gameObject());
        settings->ControlsButtons.emplace_back(
            &MakeButton("Control" + std::to_string(i), &screen).gameObject());
      }
      auto& toggle = Make("Effect", &screen);
      settings->CameraEffectButton = toggle.AddComponent<platform::ui::Image>();
      settings->CameraEffectButton->overrideSprite = authoredOn ? lit : nullptr;
      toggleLabel = &MakeLabel("Label", &toggle);
      // Differs from both "ON" and "OFF", so a test can tell whether the script has written the
      // label.
      toggleLabel->text = "as authored";
      if (withEffect) {
        effect = &Make("Camera").AddComponent<platform::ColorGrading>();
        settings->camEffect = *effect;
      }
    });
    engine.Step();
  }
  // 'H' highlighted, '.' normal, for each button of a row.
  static std::string Row(const std::vector<platform::Handle<platform::GameObject>>& row,
                         const platform::ui::SpriteRef& lit) {
    // Anything but the lit picture counts as '.', a missing override included. With three buttons
    // and the second one lit the result is ".H.".
    std::string out;
    for (auto& b : row)
      out += b->GetComponent<platform::ui::Image>()->overrideSprite == lit ? 'H' : '.';
    return out;
  }
};

TEST_F(GraphicsSettingsTest, FirstRunAppliesLowestQualityTheWheelAndEffectOff) {
  Build();
  EXPECT_EQ(engine.system<platform::QualitySettings>().qualityLevel(), 0);
  EXPECT_EQ(engine.system<platform::VehicleControls>().scheme,
            platform::InputScheme::SteeringWheel);
  EXPECT_EQ(Row(settings->QualityButtons, lit), "H..");
  EXPECT_EQ(Row(settings->ControlsButtons, lit), "H..");
  // With no stored value the toggle is still written: the label leaves "as authored" and the
  // override goes from null to the normal picture.
  EXPECT_FALSE(effect->enabled());
  EXPECT_EQ(toggleLabel->text, "OFF");
  EXPECT_EQ(settings->CameraEffectButton->overrideSprite, normal);
  EXPECT_EQ(Clicks(), 2);  // once for the quality level, once for the control scheme
}

TEST_F(GraphicsSettingsTest, StoredChoicesAreAppliedAtStartAndChangesStoredAtOnce) {
  // These must be stored before Build, since only the first activation applies them.
  prefs().SetInt("Qualitylevel", 2);
  prefs().SetInt("ControlType", 1);
  prefs().SetInt("CameraEffect", 1);
  Build();
  EXPECT_EQ(engine.system<platform::QualitySettings>().qualityLevel(), 2);
  EXPECT_EQ(engine.system<platform::VehicleControls>().scheme, platform::InputScheme::TouchButtons);
  // The stored number is the index of the button: 1 lights the second one and stands for
  // TouchButtons, as 0 does for SteeringWheel and 2 for Tilt.
  EXPECT_EQ(Row(settings->ControlsButtons, lit), ".H.");
  EXPECT_TRUE(effect->enabled());
  EXPECT_EQ(toggleLabel->text, "ON");

  settings->SetControllsType(2);
  EXPECT_EQ(engine.system<platform::VehicleControls>().scheme, platform::InputScheme::Tilt);
  // The default of -1 is no valid choice, so a value that was never stored fails the check.
  EXPECT_EQ(prefs().GetInt("ControlType", -1), 2);
  settings->SetQuality(1);
  EXPECT_EQ(prefs().GetInt("Qualitylevel", -1), 1);
  EXPECT_EQ(Row(settings->QualityButtons, lit), ".H.");
  // The effect was on from the stored 1, so one press turns it off and stores 0.
  settings->PostProcessing();
  EXPECT_FALSE(effect->enabled());
  EXPECT_EQ(prefs().GetInt("CameraEffect", -1), 0);
}

TEST_F(GraphicsSettingsTest, AnOddStoredEffectLeavesTheToggleAsAuthoredUntilPressed) {
  // 5 is neither off (0) nor on (1), so activation changes neither the label nor the effect.
  prefs().SetInt("CameraEffect", 5);
  Build(true, /*authoredOn=*/true);
  EXPECT_EQ(toggleLabel->text, "as authored");
  EXPECT_TRUE(effect->enabled());
  // The toggle was authored lit, so the press counts as switching off, and the 0 it stores
  // replaces the odd 5.
  settings->PostProcessing();
  EXPECT_EQ(toggleLabel->text, "OFF");
  EXPECT_EQ(prefs().GetInt("CameraEffect", -1), 0);
  EXPECT_FALSE(effect->enabled());
}

TEST_F(GraphicsSettingsTest, WithoutTheEffectTheToggleStillFlipsAndStores) {
  Build(/*withEffect=*/false);
  // Nothing is stored, so the toggle starts off and a single press brings it to on; the empty
  // camEffect handle must not stop that.
  settings->PostProcessing();
  EXPECT_EQ(toggleLabel->text, "ON");
  EXPECT_EQ(settings->CameraEffectButton->overrideSprite, lit);
  EXPECT_EQ(prefs().GetInt("CameraEffect", -1), 1);
}

TEST_F(GraphicsSettingsTest, OpeningShowsTheBigBannerClosingHidesItAndNotTheSmallOne) {
  AdmobNativeBanner* big = nullptr;
  AdmobNativeBanner* small = nullptr;
  engine.Build([&] {
    auto& ads = Make("Ads");
    auto& manager = ads.AddComponent<AdsManager>();
    // Leaves the banners to the calls made below.
    manager.BannerOnStart = false;
    big = &Make("Big", &ads).AddComponent<AdmobNativeBanner>();
    small = &Make("Small", &ads).AddComponent<AdmobNativeBanner>();
    manager.BigBanner = *big;
    manager.SmallBanner = *small;
  });
  // The ads objects come from an earlier build, so they already exist when the settings screen is
  // opened.
  Build();
  // Shown first, so that opening the settings has a small banner to take down.
  small->ShowBanner();
  settings->GameSettings(true);
  EXPECT_TRUE(settings->SettingsScreen->activeSelf());
  EXPECT_TRUE(Shown(*big));
  EXPECT_FALSE(Shown(*small));
  settings->GameSettings(false);
  EXPECT_FALSE(settings->SettingsScreen->activeSelf());
  EXPECT_FALSE(Shown(*big));
  // Closing does not bring back the small banner that opening took down.
  EXPECT_FALSE(Shown(*small));
  // One special sound for opening and one for closing.
  EXPECT_EQ(Specials(), 2);
}

}  // namespace
