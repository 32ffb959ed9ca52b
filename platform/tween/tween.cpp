/*
 * Steps tweens and sequences to a position on their own timeline, and implements the handle
 * methods that configure them and lay out sequences. Advance picks the leaf or the sequence path;
 * a sequence calls Advance on its children with a position counted from each item's start, so
 * nested sequences recurse. Both paths wait out the delay, check that target and link still live,
 * run the start hooks once, do their work and then finish. Callbacks may stop the tween being
 * stepped: a kill sets done, which the step tests again afterwards, while a complete request
 * during the step is only noted and handled by that step.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <limits>

#include "platform/log/log.h"
#include "platform/tween/tween_core.h"

namespace af {
namespace detail {
namespace {

constexpr double kEps = kTweenTimeEpsilon;

void Stop(TweenCore& c) {
    c.MarkDone(false);
}

// Marks the tween done before the callback runs, so the callback sees a completed handle and a
// Kill on it returns at once.
void Finish(TweenCore& c) {
    c.MarkDone(true);
    if (c.onComplete) {
        auto fn = c.onComplete;  // the callback may replace itself
        fn();
    }
}

// Runs the start hooks once. Returns false if the tween stopped meanwhile.
bool StartOnce(TweenCore& c) {
    if (c.started) return true;
    // Set before the hooks, so they cannot run twice. begin takes the start value ahead of
    // onStart, and reads relative only now, which is why SetRelative still counts during the
    // delay.
    c.started = true;
    if (c.begin) c.begin(c.relative);
    if (c.onStart) c.onStart();
    return !c.done;
}

bool AdvanceLeaf(TweenCore& c, double position, bool forceEnd) {
    // Stored before any early return, because MarkDone copies it into the status as the elapsed
    // time.
    c.position = position;
    if (position < c.delay - kEps) return false;
    if (!c.TargetsAlive()) {
        Stop(c);
        return true;
    }
    // While this is set, CompleteNow only raises completeRequested instead of stepping the same
    // tween again from inside its own callback.
    c.advancing = true;
    bool alive = StartOnce(c);
    if (alive) {
        double local = position - c.delay;
        // With delay 0.5, duration 2 and position 1.5, local is 1 and the linear progress 0.5. A
        // zero duration counts as ended as soon as the delay is over, so the division below never
        // sees it.
        bool end = forceEnd || local >= c.duration - kEps;
        float e = end ? 1.0f : EvaluateEase(c.ease, static_cast<float>(local / c.duration));
        if (c.apply) c.apply(e);
        // apply runs outside code that may kill the tween, so done is tested again before
        // onUpdate.
        if (c.onUpdate && !c.done) c.onUpdate();
        c.advancing = false;
        if (c.done) return true;
        if (!end && c.completeRequested) {  // a callback asked for Complete meanwhile
            if (c.apply) c.apply(1.0f);
            end = true;
        }
        if (end) {
            c.completeRequested = false;
            Finish(c);
            return true;
        }
        return false;
    }
    c.advancing = false;
    return true;
}

bool AdvanceSequence(TweenCore& c, double position, bool forceEnd) {
    c.position = position;
    if (position < c.delay - kEps) return false;
    if (!c.TargetsAlive()) {
        Stop(c);
        return true;
    }
    c.advancing = true;
    if (!c.started) {
        // Refuses new items from here on: the loop below holds references into the vector, and the
        // sort happens only once. The sort is stable so that items with equal starts keep the
        // order in which they were added.
        c.locked = true;
        std::stable_sort(c.items.begin(), c.items.end(),
                         [](const TweenCore::Item& a, const TweenCore::Item& b) { return a.at < b.at; });
    }
    if (!StartOnce(c)) {
        c.advancing = false;
        return true;
    }
    double local = position - c.delay;
    bool end = forceEnd || local >= c.duration - kEps;
    for (auto& item : c.items) {
        if (c.done) break;  // a callback killed the sequence
        if (c.completeRequested) end = true;
        if (item.done) continue;
        // A long frame can make several items due. If local jumps from 0.5 to 3, items at 1 and 2
        // both run in this pass, in timeline order, and their tweens are stepped to 2 and 1
        // seconds.
        if (!end && local < item.at - kEps) break;  // items are sorted: nothing later is due
        if (!item.tween) {
            item.done = true;
            if (item.callback) item.callback();
            continue;
        }
        TweenCore& child = *item.tween;
        // The child may have been killed through its own handle; the item is then ticked off
        // without stepping it.
        if (child.done) {
            item.done = true;
            continue;
        }
        double childPos = local - item.at;
        // The child tests its delay before it looks at forceEnd, so its position must reach its
        // full length. Completing at local 1 with an item at 2, delay 0.5 and duration 1 gives -1,
        // raised to 1.5.
        if (end) childPos = std::max(childPos, child.totalLength());
        if (Advance(child, childPos, end)) item.done = true;
    }
    c.advancing = false;
    if (c.done) return true;
    // Items stepped before the request may be only part way, so a second pass forces them to their
    // end; those already done are skipped. The flag is cleared first, or the repeat would call
    // itself without end.
    if (c.completeRequested) {  // a callback asked for Complete: run what is left
        c.completeRequested = false;
        return AdvanceSequence(c, std::max(position, c.totalLength()), true);
    }
    if (c.onUpdate) c.onUpdate();
    if (c.done) return true;
    if (end) {
        Finish(c);
        return true;
    }
    return false;
}

}  // namespace

bool Advance(TweenCore& c, double position, bool forceEnd) {
    if (c.done) return true;
    return c.isSequence ? AdvanceSequence(c, position, forceEnd) : AdvanceLeaf(c, position, forceEnd);
}

// Completes a paused tween too, since pausing is only tested by the system's update. The position
// is raised to at least the full length so that the delay test passes.
void CompleteNow(TweenCore& c) {
    if (c.done) return;
    if (c.advancing) {
        c.completeRequested = true;
        return;
    }
    Advance(c, std::max(c.position, c.totalLength()), true);
}

}  // namespace detail

using detail::TweenCore;

namespace {
std::shared_ptr<af::log::Logger> Log() {
    static auto log = log::Get("tween");
    return log;
}
const std::string kNoId;
}  // namespace

// The core can vanish without being marked done, for instance when the system owning it is
// destroyed, so both are tested.
bool Tween::IsActive() const {
    return status_ && !status_->done && !core_.expired();
}

bool Tween::IsPlaying() const {
    auto c = core();
    return c && !c->done && !c->paused;
}

Tween::Tween(const std::shared_ptr<detail::TweenCore>& core)
    : core_(core), status_(core ? core->status : nullptr) {}

bool Tween::IsComplete() const {
    return status_ && status_->completed;
}

float Tween::Duration() const {
    auto c = core();
    return c ? static_cast<float>(c->duration) : 0.0f;
}

// Once the core is gone this reads the position MarkDone saved.
float Tween::Elapsed() const {
    if (auto c = core()) return static_cast<float>(c->position);
    return status_ ? status_->elapsed : 0.0f;
}

// The reference points into the core, so it is valid only while the core exists; kNoId stands in
// when there is none.
const std::string& Tween::id() const {
    auto c = core();
    return c ? c->id : kNoId;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = core(); c && !c->isSequence) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto c = core()) {
        // Progress is position minus delay, so a new delay would shift a child already running on
        // its sequence's timeline.
        if (c->nested && c->started) return *this;
        c->delay = seconds > 0 ? seconds : 0;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = core()) c->relative = relative;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto c = core()) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLink(Object& owner) {
    if (auto c = core()) {
        // A dead reference looks the same as one never set; the flag lets TargetsAlive tell them
        // apart.
        c->hasLink = true;
        c->link = Ref<Object>(&owner);
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto c = core()) c->id = std::move(id);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto c = core()) c->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = core()) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = core()) c->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    auto c = core();
    if (!c || c->done) return;
    if (complete) {
        detail::CompleteNow(*c);
    } else {
        c->MarkDone(false);
    }
}

void Tween::Pause() {
    if (auto c = core()) c->paused = true;
}

void Tween::Play() {
    if (auto c = core()) c->paused = false;
}

// --- sequences ---

namespace {

// Why a tween cannot join a sequence, or null when it can.
const char* RefuseChild(const TweenCore& seq, const std::shared_ptr<TweenCore>& child) {
    if (!child) return "the tween no longer exists";
    if (child.get() == &seq) return "a sequence cannot contain itself";
    if (child->done) return "the tween already finished or was killed";
    if (child->nested) return "the tween already belongs to a sequence";
    if (child->started) return "the tween already started";
    return nullptr;
}

// A sequence that no longer exists is refused silently; the other refusals are logged.
bool Editable(const std::shared_ptr<TweenCore>& seq) {
    if (!seq) return false;
    if (!seq->isSequence) {
        Log()->warn("sequence call on a tween that is not a sequence");
        return false;
    }
    if (seq->locked || seq->started || seq->done) {
        Log()->warn("sequence '{}' already runs; items can only be added before its first frame", seq->id);
        return false;
    }
    return true;
}

void AddTween(TweenCore& seq, double at, const std::shared_ptr<TweenCore>& child) {
    // The flag makes the system skip this tween and drop it at its next sweep; the item's shared
    // pointer then keeps it alive.
    child->nested = true;
    child->position = 0;
    seq.items.push_back({at, child, {}, false});
    seq.lastStart = at;
    // The child's delay counts. A child with delay 0.5 and duration 1 placed at 1 ends at 2.5,
    // stretching a timeline of 2 to 2.5.
    seq.duration = std::max(seq.duration, at + child->totalLength());
}

// Adds `t` to `seq` at the start `startOf(*seq)` picks, once both have been checked; a refusal is
// logged and changes nothing.
template <class StartOf>
void AddChecked(const std::shared_ptr<TweenCore>& seq, const Tween& t, StartOf startOf) {
    if (!Editable(seq)) return;
    auto child = t.core();
    if (const char* why = RefuseChild(*seq, child)) {
        Log()->warn("cannot add to sequence '{}': {}", seq->id, why);
        return;
    }
    AddTween(*seq, startOf(*seq), child);
}

}  // namespace

Sequence& Sequence::Append(const Tween& t) {
    AddChecked(core(), t, [](const TweenCore& seq) { return seq.duration; });
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    AddChecked(core(), t, [](const TweenCore& seq) { return seq.lastStart; });
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
    AddChecked(core(), t, [atSeconds](const TweenCore&) { return atSeconds > 0 ? atSeconds : 0.0; });
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto seq = core();
    if (!Editable(seq)) return *this;
    // Join then lands at the start of the gap and Append after it: with a timeline of 2 and an
    // interval of 1, at 2 and 3.
    seq->lastStart = seq->duration;
    if (seconds > 0) seq->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto seq = core();
    if (!Editable(seq) || seconds <= 0) return *this;
    for (auto& item : seq->items)
        item.at += seconds;
    // Moves along with the items, so a following Join still lines up with the item added last.
    seq->lastStart += seconds;
    seq->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto seq = core();
    if (!Editable(seq)) return *this;
    // A callback takes no time, so the timeline does not grow and a tween appended next starts at
    // the same moment.
    seq->items.push_back({seq->duration, nullptr, std::move(fn), false});
    seq->lastStart = seq->duration;
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    auto seq = core();
    if (!Editable(seq)) return *this;
    double at = atSeconds > 0 ? atSeconds : 0;
    seq->items.push_back({at, nullptr, std::move(fn), false});
    seq->lastStart = at;
    seq->duration = std::max(seq->duration, at);
    return *this;
}

}  // namespace af
