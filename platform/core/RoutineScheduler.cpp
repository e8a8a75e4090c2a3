/*
 * Runs coroutines and delayed calls for components, resuming each when its clock, frame, physics
 * tick or predicate allows. Both live in reusable slots, linked into a list per owner so that one
 * owner's work can be stopped together. A wait is queued as a ticket and slot, and the ticket
 * tells a live entry from one whose routine or call has ended, so stopping need not search the
 * queues. Resume runs a routine to its next wait, then either queues it again or finishes it. The
 * frame phase and the delayed calls share batch_, so neither may be run from inside a routine or
 * call.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Component.h"

namespace platform {
namespace {

// Forgives rounding in summed frame times: a wait due at 0.5 is let through at 0.4999995.
constexpr double kTimeEpsilon = 1e-6;

// Later deadlines sink; equal ones keep the order in which they began waiting.
bool Later(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.ticket > b.ticket;
}

// The owner's list of routines or calls, linked through the slots.
template <class Slots>
void Link(Slots& slots, std::uint32_t& head, std::uint32_t slot) {
  slots[slot].prev = RoutineScheduler::kNone;
  slots[slot].next = head;
  if (head != RoutineScheduler::kNone) slots[head].prev = slot;
  head = slot;
}
template <class Slots>
void Unlink(Slots& slots, std::uint32_t& head, std::uint32_t slot) {
  auto& s = slots[slot];
  if (s.prev != RoutineScheduler::kNone)
    slots[s.prev].next = s.next;
  else
    head = s.next;
  if (s.next != RoutineScheduler::kNone) slots[s.next].prev = s.prev;
  s.prev = s.next = RoutineScheduler::kNone;
}
// Reuses the slot freed last, or appends a new one. Slots are indices, so links and queued entries
// stay valid when the storage grows.
template <class Slots>
std::uint32_t Take(Slots& slots, std::vector<std::uint32_t>& free) {
  if (free.empty()) {
    slots.emplace_back();
    return static_cast<std::uint32_t>(slots.size() - 1);
  }
  std::uint32_t slot = free.back();
  free.pop_back();
  return slot;
}

}  // namespace

// An id of 0 marks a free slot, whose coroutine frame Finish has already destroyed.
RoutineScheduler::~RoutineScheduler() {
  for (Record& r : records_)
    if (r.id != 0) r.handle.destroy();
}

// ---- Routines ----

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  const std::uint32_t slot = Take(records_, freeRecords_);
  Record& r = records_[slot];
  r.owner = &owner;
  r.handle = routine.Release();
  // The serial fills the high 32 bits and the slot the low ones: serial 5 in slot 3 gives
  // 21474836483. A later routine in the same slot gets another serial, so an old id does not match
  // it.
  r.id = (nextSerial_++ << 32) | slot;
  r.stopped = false;
  Link(records_, owner.routines_, slot);
  // Copied before the first run, because a routine that ends without waiting has its record
  // cleared by Finish.
  const RoutineId id{r.id};
  Resume(slot);
  return id;
}

void RoutineScheduler::Resume(std::uint32_t slot) {
  Record& r = records_[slot];
  // While this is set, StopRecord only marks the record: destroying a coroutine frame that is
  // still executing is undefined.
  r.running = true;
  r.handle.resume();
  r.running = false;
  if (r.stopped || r.handle.done())
    Finish(slot);
  else
    Enqueue(slot);
}

void RoutineScheduler::Enqueue(std::uint32_t slot) {
  Record& r = records_[slot];
  r.ticket = nextTicket_++;
  const Wait& w = r.handle.promise().wait;
  switch (w.kind) {
    case Wait::Kind::Scaled:
      PushWait(scaled_, time_.time, w.seconds, r.ticket, slot);
      break;
    case Wait::Kind::Unscaled:
      PushWait(unscaled_, time_.unscaledTime, w.seconds, r.ticket, slot);
      break;
    case Wait::Kind::NextFrame:
      // Without the mark, a routine resumed from the timed batch could wait for the next frame and
      // be resumed again in the same phase. A wait begun in frame 10 resumes in frame 11.
      r.mark = time_.frameCount;
      frameWaits_.push_back({r.ticket, slot});
      break;
    case Wait::Kind::NextPhysicsTick:
      r.mark = time_.physicsTicks;
      physicsWaits_.push_back({r.ticket, slot});
      break;
    case Wait::Kind::Until:
    case Wait::Kind::Resume:
      frameWaits_.push_back({r.ticket, slot});
      break;
  }
}

void RoutineScheduler::Finish(std::uint32_t slot) {
  Record& r = records_[slot];
  // Read before destroy, since the promise lives in the coroutine frame. Only timed waits count as
  // stale; ResumeQueued drops dead entries from the other queues on its next pass.
  const Wait::Kind kind = r.handle.promise().wait.kind;
  if (!r.handle.done() && (kind == Wait::Kind::Scaled || kind == Wait::Kind::Unscaled)) ++stale_;
  r.handle.destroy();
  Unlink(records_, r.owner->routines_, slot);
  r.id = 0;
  r.ticket = 0;
  r.owner = nullptr;
  freeRecords_.push_back(slot);
  DropStale();
}

void RoutineScheduler::StopRecord(std::uint32_t slot) {
  Record& r = records_[slot];
  if (r.running)
    r.stopped = true;  // it is running now: ends at its next wait
  else
    Finish(slot);
}

void RoutineScheduler::Stop(RoutineId id) {
  const auto slot = static_cast<std::uint32_t>(id.value & 0xffffffffu);
  // Comparing the whole id, not just the slot, makes stopping a finished routine do nothing even
  // after its slot is reused.
  if (id && slot < records_.size() && records_[slot].id == id.value) StopRecord(slot);
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (std::uint32_t slot = owner.routines_; slot != kNone;) {
    // Read first, because Finish unlinks the slot and clears its next link.
    const std::uint32_t next = records_[slot].next;
    StopRecord(slot);
    slot = next;
  }
}

// A routine that was stopped while executing counts as not running, though its record lasts until
// its next wait.
bool RoutineScheduler::Running(RoutineId id) const {
  const auto slot = static_cast<std::uint32_t>(id.value & 0xffffffffu);
  return id && slot < records_.size() && records_[slot].id == id.value && !records_[slot].stopped;
}

// ---- Phases ----

void RoutineScheduler::PushTimed(std::vector<Timed>& heap, double due, std::uint64_t ticket,
                                 std::uint32_t slot) {
  heap.push_back({due, ticket, slot});
  std::push_heap(heap.begin(), heap.end(),
                 [](const Timed& a, const Timed& b) { return Later(a, b); });
}

void RoutineScheduler::PushWait(Clock& clock, double now, double seconds, std::uint64_t ticket,
                                std::uint32_t slot) {
  constexpr std::size_t kLanes = 32;
  const Timed entry{now + seconds, ticket, slot};
  // Waits of equal length come due in the order they began, so a lane stays sorted by appending
  // alone: 0.5 second waits begun at 2.0 and 2.1 are due at 2.5 and 2.6. Once there are 32 lanes,
  // waits of other lengths go to the heap.
  for (Clock::Lane& lane : clock.lanes)
    if (lane.seconds == seconds) return lane.waits.push_back(entry);
  if (clock.lanes.size() < kLanes) {
    clock.lanes.push_back({seconds, {}});
    return clock.lanes.back().waits.push_back(entry);
  }
  PushTimed(clock.heap, entry.due, ticket, slot);
}

void RoutineScheduler::PopDue(Clock& clock, double now) {
  // Merging starts here, so entries already in the batch from another clock keep their place ahead
  // of this clock's.
  const std::size_t first = batch_.size();
  for (Clock::Lane& lane : clock.lanes) {
    const std::size_t run = batch_.size();
    while (!lane.waits.empty() && now + kTimeEpsilon >= lane.waits.front().due) {
      batch_.push_back(lane.waits.front());
      lane.waits.pop_front();
    }
    MergeRun(first, run);
  }
  const std::size_t run = batch_.size();
  PopDue(clock.heap, now);
  MergeRun(first, run);
}

// Each lane, and the heap, gives its due waits in order: merging the runs as they come is all
// the batch needs.
void RoutineScheduler::MergeRun(std::size_t first, std::size_t run) {
  if (run == first || run == batch_.size()) return;
  auto earlier = [](const Timed& a, const Timed& b) { return Later(b, a); };
  if (!earlier(batch_[run], batch_[run - 1])) return;  // the new run starts after the old ends
  const auto begin = batch_.begin() + static_cast<std::ptrdiff_t>(first);
  const auto middle = batch_.begin() + static_cast<std::ptrdiff_t>(run);
  // std::merge may not write over its own input, so the result goes through a scratch buffer.
  merged_.clear();
  std::merge(begin, middle, middle, batch_.end(), std::back_inserter(merged_), earlier);
  std::copy(merged_.begin(), merged_.end(), begin);
}

void RoutineScheduler::PopDue(std::vector<Timed>& heap, double now) {
  auto later = [](const Timed& a, const Timed& b) { return Later(a, b); };
  while (!heap.empty() && now + kTimeEpsilon >= heap.front().due) {
    std::pop_heap(heap.begin(), heap.end(), later);
    batch_.push_back(heap.back());
    heap.pop_back();
  }
}

// Compacts the list in place while resuming. Entries added meanwhile land past count and wait for
// the next pass. With A, B, C queued and only B due, B waiting again makes the list A, C, B.
template <class Due>
void RoutineScheduler::ResumeQueued(std::vector<Queued>& list, Due due) {
  const std::size_t count = list.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Queued e = list[i];  // a copy: resuming may grow the list
    if (!Current(e)) continue;
    if (due(records_[e.slot]))
      Resume(e.slot);
    else
      list[kept++] = e;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
             list.begin() + static_cast<std::ptrdiff_t>(count));
}

void RoutineScheduler::ResumeFramePhase() {
  batch_.clear();
  PopDue(scaled_, time_.time);
  PopDue(unscaled_, time_.unscaledTime);
  // A copy of the batch: a resumed routine may stop others, never start one in it.
  for (std::size_t i = 0; i < batch_.size(); ++i)
    if (Current(batch_[i])) Resume(batch_[i].slot);
  ResumeQueued(frameWaits_, [this](const Record& r) {
    const Wait& w = r.handle.promise().wait;
    switch (w.kind) {
      case Wait::Kind::NextFrame:
        return time_.frameCount > r.mark;
      case Wait::Kind::Until:
        // An empty predicate counts as holding.
        return !w.until || w.until();
      default:
        return true;
    }
  });
}

void RoutineScheduler::ResumePhysicsPhase() {
  ResumeQueued(physicsWaits_, [this](const Record& r) { return time_.physicsTicks > r.mark; });
}

// Stopped routines leave their entries waiting until those come due; a long wait that is
// stopped and started over and over would pile them up.
void RoutineScheduler::DropStale() {
  if (stale_ < 64) return;
  std::size_t waiting = 0;
  for (const Clock* clock : {&scaled_, &unscaled_}) {
    waiting += clock->heap.size();
    for (const Clock::Lane& lane : clock->lanes) waiting += lane.waits.size();
  }
  // Sweeps only once the stale count reaches half of all timed waits: 64 stale among 200 waiting
  // are left, 100 are swept. The sweep leaves batch_ and the frame and physics queues alone, so
  // Finish can call it in the middle of a phase.
  if (stale_ * 2 < waiting) return;
  auto stale = [this](const Timed& e) { return !Current(e); };
  auto later = [](const Timed& a, const Timed& b) { return Later(a, b); };
  for (Clock* clock : {&scaled_, &unscaled_}) {
    std::erase_if(clock->heap, stale);
    // Erasing breaks the heap order, which must be rebuilt; lanes stay sorted.
    std::make_heap(clock->heap.begin(), clock->heap.end(), later);
    for (Clock::Lane& lane : clock->lanes) std::erase_if(lane.waits, stale);
  }
  stale_ = 0;
}

// ---- Delayed calls ----

void RoutineScheduler::AddCall(Component& owner, std::function<void()> call, float delay,
                               float interval) {
  const std::uint32_t slot = Take(calls_, freeCalls_);
  Call& c = calls_[slot];
  c.owner = &owner;
  c.call = std::move(call);
  c.due = time_.time + delay;
  c.interval = interval;
  c.ticket = nextTicket_++;
  Link(calls_, owner.calls_, slot);
  PushTimed(callsDue_, c.due, c.ticket, slot);
}

// Clearing the ticket cancels the entry still in callsDue_, which RunDueCalls skips when it comes
// due. Clearing the function releases what it captured.
void RoutineScheduler::FinishCall(std::uint32_t slot) {
  Call& c = calls_[slot];
  Unlink(calls_, c.owner->calls_, slot);
  c.call = nullptr;
  c.ticket = 0;
  c.owner = nullptr;
  freeCalls_.push_back(slot);
}

void RoutineScheduler::RunDueCalls() {
  batch_.clear();
  PopDue(callsDue_, time_.time);
  for (std::size_t i = 0; i < batch_.size(); ++i) {
    const Timed e = batch_[i];
    Call& c = calls_[e.slot];
    if (c.ticket != e.ticket) continue;  // cancelled
    // A negative interval means the call runs once. Its slot is freed before it runs, so it may
    // add or cancel calls, and HasCalls no longer counts it.
    if (c.interval < 0) {
      std::function<void()> call = std::move(c.call);
      FinishCall(e.slot);
      call();
      continue;
    }
    // Steps from the old deadline, not from now, so repeats do not drift. A late call runs once
    // per pass: due at 1.0 with interval 0.1, at time 1.35 it runs and is next due at 1.1. The
    // floor keeps an interval of 0 moving forward.
    c.due += std::max(c.interval, 1e-4f);
    c.ticket = nextTicket_++;
    PushTimed(callsDue_, c.due, c.ticket, e.slot);
    auto call = c.call;  // the call may cancel itself
    call();
  }
}

void RoutineScheduler::CancelCalls(const Component& owner) {
  while (owner.calls_ != kNone) FinishCall(owner.calls_);
}

bool RoutineScheduler::HasCalls(const Component& owner) const {
  return owner.calls_ != kNone;
}

}  // namespace platform
