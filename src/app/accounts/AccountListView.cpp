/*
 * Keeps a list control and an account record in step. A row goes into the list first and is then
 * recorded, and both must give the same row number. A row number of 0 means failure throughout.
 */
#include "app/accounts/AccountListView.h"

#include "ui/controls/ListBox.h"

namespace orvane {

// Adds the columns only when the list has none, so later appends do not add them twice.
void AccountListView::EnsureColumns() const {
    if (list_->ColumnCount() > 0) return;
    list_->InsertColumnA(0, kAccountColumnTitle, kAccountColumnWidth, 0);
    list_->InsertColumnA(0, kModeColumnTitle, kAccountColumnWidth, 0);
}

std::int32_t AccountListView::PictureIndex(AccountPicture picture) const {
    switch (picture) {
        case AccountPicture::kFace:
            return pictures_.face;
        case AccountPicture::kOfficial:
            return pictures_.official;
        case AccountPicture::kOther:
            return pictures_.other;
        case AccountPicture::kNone:
            break;
    }
    // kNone, and any value the switch does not name, gives picture index 0.
    return 0;
}

int AccountListView::Append(Account account) const {
    if (record_->Full()) return 0;
    EnsureColumns();
    const AccountRowLook look = LookOf(account);
    InsertRowOptions options;
    options.textColour = look.textColour;
    options.backgroundColour = look.backgroundColour;
    const std::int32_t row = list_->InsertRowA(0, look.column1, options);
    if (row == 0) return 0;
    const int recorded = record_->Append(std::move(account));
    // For example, the list answers row 3 but the record answers 4: list row 3 is deleted, record
    // entry 4 is removed and 0 is answered.
    if (recorded != row) {
        // The list and the record went apart (a row put in by someone else): undo this one.
        list_->DeleteRow(row);
        if (recorded) record_->Remove(recorded);
        return 0;
    }
    list_->SetCellA(row, 1, look.column1, PictureIndex(look.column1Picture));
    list_->SetCellA(row, 2, look.column2, PictureIndex(look.column2Picture), true);
    return row;
}

int AccountListView::AppendAll(std::vector<Account> accounts) const {
    int appended = 0;
    for (Account& account : accounts) {
        // Stops at the first failure and drops the accounts after it. The answer counts only those
        // that went in.
        if (Append(std::move(account)) == 0) break;
        ++appended;
    }
    return appended;
}

bool AccountListView::Remove(int row) const {
    // Rows are numbered from 1 and checked against the list's count, not the record's.
    if (row < 1 || row > list_->RowCount()) return false;
    list_->DeleteRow(row);
    record_->Remove(row);
    return true;
}

}  // namespace orvane
