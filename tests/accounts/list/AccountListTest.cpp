// The account record: rows appended, removed and read back with all of their own entries, the
// 999 cap, and how each kind of row looks.
#include <gtest/gtest.h>

#include <thread>

#include "accounts/AccountList.h"

namespace orvane {
namespace {

// Reads column1 of each row's look from one snapshot: the profile name, the offline name or the
// external kind text.
std::vector<std::string> Names(const AccountList& list) {
    std::vector<std::string> names;
    for (const Account& account : list.Snapshot()) names.push_back(LookOf(account).column1);
    return names;
}

// An official, an offline and an external account, in this order.
void FillThree(AccountList& list) {
    list.Append(OfficialAccount("a@example.com", "pw", "Alex", "uuid-a", "token-a"));
    list.Append(OfflineAccount("Steve"));
    // The external account's column1 shows this kind text, not the URL.
    list.Append(ExternalAccount("https://skins.example", std::string(kUnifiedCodeKindText)));
}

// Rows are numbered from 1; Remove(0) or a row past the end fails, and At past the end gives
// nothing.
TEST(AccountList, AppendRemoveAndRead) {
    AccountList list;
    FillThree(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Alex", "Steve", "统一码"}));

    // Removing the first row moves the later rows up with their own entries.
    ASSERT_TRUE(list.Remove(1));
    // The former row 2 is now row 1.
    EXPECT_EQ(list.At(1)->offlineName, "Steve");
    EXPECT_EQ(list.At(2)->externalUrl, "https://skins.example");
    EXPECT_EQ(list.At(2)->Mode(), LoginMode::kExternal);
    EXPECT_FALSE(list.At(3));

    // Removing the last row leaves the others alone; rows out of range change nothing.
    ASSERT_TRUE(list.Remove(2));
    // After the list shrank to one row, row 2 no longer exists.
    EXPECT_FALSE(list.Remove(2));
    EXPECT_FALSE(list.Remove(0));
    EXPECT_EQ(Names(list), std::vector<std::string>{"Steve"});
    // Update on a missing row returns false.
    EXPECT_FALSE(list.Update(5, [](Account&) {}));
}

TEST(AccountList, HoldsAtMost999) {
    AccountList list;
    for (int i = 1; i <= kMaxAccounts; ++i)
        ASSERT_EQ(list.Append(OfflineAccount("p" + std::to_string(i))), i);
    EXPECT_TRUE(list.Full());
    EXPECT_EQ(list.Append(OfflineAccount("one too many")), 0);
    EXPECT_EQ(list.Count(), kMaxAccounts);
    list.Remove(1);
    // After one removal the next append lands at row 999.
    EXPECT_EQ(list.Append(OfflineAccount("room again")), kMaxAccounts);
}

// Loaded rows get text alpha C8 instead of FF and a fully transparent background; a loaded
// external row also loses both pictures.
TEST(AccountList, RowLooks) {
    Account addedOfficial = OfficialAccount("e", "p", "Alex", "u", "t");
    Account loadedOffline = OfflineAccount("Steve");
    loadedOffline.origin = AccountOrigin::kLoaded;
    Account addedExternal = ExternalAccount("https://x", std::string(kSkinSiteKindText));
    Account loadedExternal = addedExternal;
    loadedExternal.origin = AccountOrigin::kLoaded;
    struct Case {
        const char* what;
        Account account;
        AccountRowLook look;
    };
    const Case cases[] = {
        {"added official",
         addedOfficial,
         {"Alex", "正版登录", 0xFF0088FF, 0x96FFFFFF, AccountPicture::kFace, AccountPicture::kOfficial}},
        {"loaded offline",
         loadedOffline,
         {"Steve", "离线登录", 0xC80088FF, 0x00FFFFFF, AccountPicture::kFace, AccountPicture::kOther}},
        {"added external shows its kind",
         addedExternal,
         {"皮肤站", "外置登录", 0xFF0088FF, 0x96FFFFFF, AccountPicture::kFace, AccountPicture::kOther}},
        {"loaded external has no pictures",
         loadedExternal,
         {"皮肤站", "外置登录", 0xC80088FF, 0x00FFFFFF, AccountPicture::kNone, AccountPicture::kNone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AccountRowLook look = LookOf(c.account);
        EXPECT_EQ(look.column1, c.look.column1);
        EXPECT_EQ(look.column2, c.look.column2);
        EXPECT_EQ(look.textColour, c.look.textColour);
        EXPECT_EQ(look.backgroundColour, c.look.backgroundColour);
        EXPECT_EQ(look.column1Picture, c.look.column1Picture);
        EXPECT_EQ(look.column2Picture, c.look.column2Picture);
    }
}

TEST(AccountList, ModeTexts) {
    EXPECT_EQ(ModeOfText("正版登录"), LoginMode::kOfficial);
    EXPECT_EQ(ModeOfText("离线登录"), LoginMode::kOffline);
    EXPECT_EQ(ModeOfText("外置登录"), LoginMode::kExternal);
    // Matching is exact: a trailing space gives kNone.
    EXPECT_EQ(ModeOfText("外置登录 "), LoginMode::kNone);
    EXPECT_EQ(ModeOfText(""), LoginMode::kNone);
    EXPECT_EQ(ModeText(LoginMode::kOffline), "离线登录");
    EXPECT_EQ(ModeText(LoginMode::kNone), "");
}

// The launch reads rows from its own thread while the page changes them.
TEST(AccountList, ReadersSeeWholeRows) {
    // Every row has offlineName equal to email, so a row read half-written fails the reader's
    // check. Removing row 1 every third step keeps rows shifting; the list reaches the 999 cap
    // partway, after which appends fail until a removal frees a row.
    AccountList list;
    std::atomic<bool> stop = false;
    std::thread reader([&] {
        while (!stop) {
            for (const Account& account : list.Snapshot()) ASSERT_EQ(account.offlineName, account.email);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        Account account = OfflineAccount("player" + std::to_string(i));
        account.email = account.offlineName;
        list.Append(std::move(account));
        if (i % 3 == 0) list.Remove(1);
    }
    stop = true;
    reader.join();
}

}  // namespace
}  // namespace orvane
