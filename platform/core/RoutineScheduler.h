// The engine's timed routines and delayed calls, kept by what they wait for: timed waits and
// calls in deadline order, next-frame waits, predicates and physics-tick waits in the order
// they began waiting. A phase touches only what is due, however many routines wait.
//
// Order within the frame phase: scaled waits that are due, earliest deadline first, then
// unscaled ones, then next-frame waits and predicates; equal deadlines in the order the waits
// began. What starts waiting during a phase is looked at from the next phase on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace platform {

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  // Frees the routines still waiting; their components are gone or going.
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine now up to its first wait.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool Running(RoutineId id) const;
  // After the frame ticks, and after each physics step.
  void ResumeFramePhase();
  void ResumePhysicsPhase();

  void AddCall(Component& owner, std::function<void()> call, float delay, float interval);
  void RunDueCalls();
  void CancelCalls(const Component& owner);
  bool HasCalls(const Component& owner) const;

  static constexpr std::uint32_t kNone = ~std::uint32_t{0};

 private:
  struct Record {
    Component* owner = nullptr;
    Routine::handle_type handle;
    std::uint64_t id = 0;      // 0: a free slot
    std::uint64_t ticket = 0;  // of the wait it is in; queue entries of older waits are stale
    long mark = 0;             // frame or physics tick at suspension
    std::uint32_t prev = kNone, next = kNone;  // the owner's other routines
    bool running = false;
    bool stopped = false;
  };
  struct Call {
    Component* owner = nullptr;
    std::function<void()> call;
    double due = 0;
    float interval = -1;       // < 0: once
    std::uint64_t ticket = 0;  // 0: a free slot
    std::uint32_t prev = kNone, next = kNone;
  };
  struct Timed {
    double due;
    std::uint64_t ticket;
    std::uint32_t slot;
  };
  struct Queued {
    std::uint64_t ticket;
    std::uint32_t slot;
  };

  void Resume(std::uint32_t slot);
  void Enqueue(std::uint32_t slot);
  void Finish(std::uint32_t slot);
  void StopRecord(std::uint32_t slot);
  void FinishCall(std::uint32_t slot);
  // Routines waiting the same number of seconds on one clock come due in the order they began
  // to wait: each such lane is a queue kept in deadline order for nothing. Waits of lengths
  // beyond the first few lanes go to the clock's heap.
  struct Clock {
    struct Lane {
      double seconds;
      std::deque<Timed> waits;
    };
    std::vector<Lane> lanes;
    std::vector<Timed> heap;
  };
  void PushWait(Clock& clock, double now, double seconds, std::uint64_t ticket, std::uint32_t slot);
  void PushTimed(std::vector<Timed>& heap, double due, std::uint64_t ticket, std::uint32_t slot);
  // Moves the due entries into batch_, earliest first.
  void PopDue(std::vector<Timed>& heap, double now);
  void PopDue(Clock& clock, double now);
  // batch_[first, run) and batch_[run, end) are each in deadline order; makes them one.
  void MergeRun(std::size_t first, std::size_t run);
  // Resumes the waits of the list that `due` accepts; keeps the others in their order.
  template <class Due>
  void ResumeQueued(std::vector<Queued>& list, Due due);
  bool Current(const Queued& e) const {
    return records_[e.slot].id != 0 && records_[e.slot].ticket == e.ticket;
  }
  bool Current(const Timed& e) const { return Current(Queued{e.ticket, e.slot}); }
  void DropStale();

  const Time& time_;
  std::deque<Record> records_;  // a deque, so a record stays put while its routine starts others
  std::vector<std::uint32_t> freeRecords_;
  std::deque<Call> calls_;
  std::vector<std::uint32_t> freeCalls_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t nextTicket_ = 1;

  Clock scaled_, unscaled_;
  std::vector<Timed> callsDue_;  // a heap, earliest deadline on top
  std::vector<Queued> frameWaits_, physicsWaits_;
  std::vector<Timed> batch_, merged_;
  std::size_t stale_ = 0;  // entries of stopped routines still in the heaps
};

}  // namespace platform
