// Every icon the screens ask for by name is drawn: an unknown name would leave an empty face.
#include "art/icons/Icons.h"

#include <gtest/gtest.h>

namespace {

// The names are listed by hand, so a name that a screen starts to use is covered only once it is
// added here as well.
TEST(IconsTest, EveryNamedIconHasAPicture) {
  for (const char* name : {"coins",
                           "fuel",
                           "passengers",
                           "clock",
                           "lock",
                           "star",
                           "star_empty",
                           "gear",
                           "music",
                           "sound",
                           "sound_off",
                           "pause",
                           "play",
                           "home",
                           "restart",
                           "next",
                           "prev",
                           "video",
                           "gift",
                           "door",
                           "door_open",
                           "horn",
                           "camera",
                           "info",
                           "close",
                           "back",
                           "calendar",
                           "trophy",
                           "check",
                           "share",
                           "rate",
                           "games",
                           "exit",
                           "privacy",
                           "bus",
                           "modes",
                           "brake",
                           "gas",
                           "left",
                           "right",
                           "stop",
                           "rating_star",
                           "promo_citytaxi",
                           "promo_truckhaul"}) {
    // An unknown name still gives an icon that can be dereferenced, only without shapes, as the
    // check after the loop shows. A missing picture is therefore found by looking at the shapes,
    // not at the pointer.
    EXPECT_FALSE(art::icons::Icon(name)->shapes.empty()) << name;
    // The icon must also carry the name it was asked for by, which catches a lookup that answers
    // with some other icon's picture.
    EXPECT_EQ(art::icons::Icon(name)->name, name);
  }
  EXPECT_TRUE(art::icons::Icon("no_such_icon")->shapes.empty());
  // The wheel has a slice and a label per prize.
  EXPECT_GE(art::icons::GiftWheel({100, 200, 300})->shapes.size(), 6u);
}

}  // namespace
