// The account record and the list control that shows it, changed together (a view of both that
// is cheap to copy): a row added, loaded
// or removed here is added to or removed from both at the same row number. UI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "accounts/AccountList.h"

namespace orvane {

class ListBox;

// The entries of the list's picture list for the row pictures.
struct AccountPictures {
    std::int32_t face = 0;
    std::int32_t official = 0;
    std::int32_t other = 0;
};

class AccountListView {
  public:
    AccountListView(ListBox& list, AccountList& record, AccountPictures pictures = {})
        : list_(&list), record_(&record), pictures_(pictures) {}

    ListBox& List() const { return *list_; }
    AccountList& Record() const { return *record_; }

    // Appends the two columns "账户" and "登录模式" (400 wide, near) when the list has none.
    void EnsureColumns() const;
    // Appends the account at the end of the record and the list (columns made first when
    // missing); its row number, or 0 when the list already holds kMaxAccounts.
    int Append(Account account) const;
    // Appends each account in order (stopping at kMaxAccounts); the rows appended.
    int AppendAll(std::vector<Account> accounts) const;
    // Removes the row from both; later rows move up with all of their entries.
    bool Remove(int row) const;

  private:
    std::int32_t PictureIndex(AccountPicture picture) const;

    ListBox* list_;
    AccountList* record_;
    AccountPictures pictures_;
};

}  // namespace orvane
