// Undo and redo of the engine's edits. One unit replaces `removed` at `cp` with `inserted`;
// typing continues the unit it extends, so a typed word undoes at once.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "runtime/textengine/Document.h"

namespace orvane::textengine {

enum class UndoKind { kOther, kTyping, kBackspace, kDelete };

struct UndoUnit {
    UndoKind kind = UndoKind::kOther;
    std::int32_t cp = 0;
    Fragment removed;
    Fragment inserted;
    std::int32_t selectionBefore = 0;  // where the caret was before (active end)
    std::int32_t anchorBefore = 0;
};

class UndoStack {
  public:
    // The rich-edit default: 100 units.
    static constexpr int kDefaultLimit = 100;

    int Limit() const { return limit_; }
    // Answers the limit now in force; 0 turns undo off and empties the history.
    int SetLimit(int limit);
    void Clear();
    // Ends the current typing unit, so the next edit starts a new one.
    void Seal() { sealed_ = true; }
    void Record(UndoUnit unit);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::optional<UndoUnit> TakeUndo();
    std::optional<UndoUnit> TakeRedo();
    void PushRedo(UndoUnit unit) { redo_.push_back(std::move(unit)); }
    void PushUndoKeepingRedo(UndoUnit unit);

  private:
    void Trim();

    std::deque<UndoUnit> undo_;
    std::deque<UndoUnit> redo_;
    int limit_ = kDefaultLimit;
    bool sealed_ = true;
};

}  // namespace orvane::textengine
