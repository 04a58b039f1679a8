/*
 * Keeps undo and redo as deques capped at limit_, with the oldest units at the front. Record
 * clears redo, then either folds the edit into the last unit or appends it and trims. A unit is
 * folded only while the stack is unsealed and the edit is of the same typing, backspace or delete
 * kind. TakeUndo, TakeRedo, SetLimit and Clear all seal, so the next recorded edit starts its own
 * unit.
 */
#include "runtime/textengine/UndoStack.h"

#include <algorithm>

namespace orvane::textengine {

// A negative limit counts as 0, and Trim then empties both deques.
int UndoStack::SetLimit(int limit) {
    limit_ = std::max(limit, 0);
    Trim();
    sealed_ = true;
    return limit_;
}

void UndoStack::Clear() {
    undo_.clear();
    redo_.clear();
    sealed_ = true;
}

void UndoStack::Trim() {
    while (int(undo_.size()) > limit_) undo_.pop_front();
    while (int(redo_.size()) > limit_) redo_.pop_front();
}

void UndoStack::Record(UndoUnit unit) {
    if (limit_ == 0) return;
    redo_.clear();
    // A merged unit keeps the first edit's selectionBefore and anchorBefore, so undoing it puts
    // the caret back where the whole run began.
    if (!sealed_ && !undo_.empty() && undo_.back().kind == unit.kind && unit.kind != UndoKind::kOther) {
        UndoUnit& last = undo_.back();
        // Example: if the last unit typed "ab" at 10, it ends at 12; typing at 12 is appended,
        // while typing at 11 starts a new unit.
        std::int32_t lastEnd = last.cp + std::int32_t(last.inserted.text.size());
        if (unit.kind == UndoKind::kTyping && unit.removed.text.empty() && unit.cp == lastEnd) {
            last.inserted.text += unit.inserted.text;
            last.inserted.runs.insert(last.inserted.runs.end(), unit.inserted.runs.begin(),
                                      unit.inserted.runs.end());
            last.inserted.marks.insert(last.inserted.marks.end(), unit.inserted.marks.begin(),
                                       unit.inserted.marks.end());
            return;
        }
        // Example: if the last backspace removed one unit at 5, a backspace removing one unit at 4
        // ends at 5. The new unit's text then goes in front of the old text, and cp moves to 4.
        if (unit.kind == UndoKind::kBackspace && unit.inserted.text.empty() &&
            unit.cp + std::int32_t(unit.removed.text.size()) == last.cp) {
            Fragment joined = unit.removed;
            joined.text += last.removed.text;
            joined.runs.insert(joined.runs.end(), last.removed.runs.begin(), last.removed.runs.end());
            joined.marks.insert(joined.marks.end(), last.removed.marks.begin(), last.removed.marks.end());
            last.removed = std::move(joined);
            last.cp = unit.cp;
            return;
        }
        if (unit.kind == UndoKind::kDelete && unit.inserted.text.empty() && unit.cp == last.cp) {
            last.removed.text += unit.removed.text;
            last.removed.runs.insert(last.removed.runs.end(), unit.removed.runs.begin(),
                                     unit.removed.runs.end());
            last.removed.marks.insert(last.removed.marks.end(), unit.removed.marks.begin(),
                                      unit.removed.marks.end());
            return;
        }
    }
    // A kOther unit seals at once, so nothing merges into it; the other kinds stay open for the
    // next matching edit.
    sealed_ = unit.kind == UndoKind::kOther;
    undo_.push_back(std::move(unit));
    Trim();
}

std::optional<UndoUnit> UndoStack::TakeUndo() {
    sealed_ = true;
    if (undo_.empty()) return std::nullopt;
    UndoUnit u = std::move(undo_.back());
    undo_.pop_back();
    return u;
}

std::optional<UndoUnit> UndoStack::TakeRedo() {
    sealed_ = true;
    if (redo_.empty()) return std::nullopt;
    UndoUnit u = std::move(redo_.back());
    redo_.pop_back();
    return u;
}

// Unlike Record, this never merges, never clears redo and leaves the sealed flag alone.
void UndoStack::PushUndoKeepingRedo(UndoUnit unit) {
    undo_.push_back(std::move(unit));
    Trim();
}

}  // namespace orvane::textengine
