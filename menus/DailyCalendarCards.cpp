/*
 * Asks the calendar for its state every frame and repaints each card from it, so a claim shows
 * without any event being subscribed to.
 */
#include "menus/DailyCalendarCards.h"

#include "platform/core/GameObject.h"

// With next at 3 and a claim due, days 1 and 2 are Claimed, 3 is Today and 4 is Ahead. Until the
// claim is due, day 3 is Ahead too.
DailyCalendarCards::State DailyCalendarCards::StateOf(int day, int next, bool claimable) {
  if (day < next) return State::Claimed;
  if (day == next && claimable) return State::Today;
  return State::Ahead;
}

void DailyCalendarCards::Update() {
  if (!calendar) return;
  const int next = calendar->availableDay();
  const bool claimable = calendar->CanClaim();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const State state = StateOf(static_cast<int>(i) + 1, next, claimable);
    const Card& card = cards[i];
    if (card.face)
      card.face->color = state == State::Claimed ? claimedFace
                         : state == State::Today ? todayFace
                                                 : aheadFace;
    if (card.tick) card.tick->gameObject().SetActive(state == State::Claimed);
    for (const auto& label : {card.day, card.amount})
      if (label) label->color = state == State::Today ? todayInk : ink;
  }
}
