// The daily reward window's seven day cards: days already claimed show a tick, today's card
// stands out in gold while it can be claimed, and the days ahead stay plain.
#pragma once

#include <vector>

#include "menus/DailyRewards.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class DailyCalendarCards : public platform::Component {
 public:
  struct Card {
    platform::Handle<platform::ui::Image> face, tick;
    platform::Handle<platform::ui::Label> day, amount;
  };
  enum class State { Claimed, Today, Ahead };

  platform::Handle<DailyRewards> calendar;
  std::vector<Card> cards;  // element 0 is day 1
  platform::ui::Color claimedFace, todayFace, aheadFace, todayInk, ink;

  void Update() override;

  // A 1-based day's state, with `next` the next day to claim.
  static State StateOf(int day, int next, bool claimable);
};
