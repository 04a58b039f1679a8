// The settings store's value table: a whole round trip, what the loader skips and keeps, what a
// save leaves behind, and that a save is all or nothing.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SettingsTestSupport.h"
#include "app/settings/PasswordForms.h"
#include "app/settings/SettingsStore.h"
#include "platform/registry/Registry.h"

namespace orvane {
namespace {

using registry::Root;
using SettingsStore = testing::StoreFolder;

std::string Stored(std::string_view name) {
    return registry::ReadString(Root::CurrentUser, kSettingsKeyPath, name);
}
bool HasStored(std::string_view name) {
    return registry::ReadValue(Root::CurrentUser, kSettingsKeyPath, name).has_value();
}
void Store(std::string_view name, std::string_view text) {
    ASSERT_TRUE(registry::WriteString(Root::CurrentUser, kSettingsKeyPath, name, text));
}

LaunchSettingTexts SomeLaunchTexts(const std::string& tag) {
    return {"2048" + tag,       "-Xss1m " + tag,  "前置" + tag, "后置" + tag,
            "mc.example:25565", "我的世界" + tag, "480",        "854"};
}

std::vector<Account> ThreeAccounts() {
    return {OfficialAccount("玩家@example.com", "密码pw", "Alex", "uuid", "token"), OfflineAccount("史蒂夫"),
            ExternalAccount("https://皮肤.example/api/yggdrasil", std::string(kSkinSiteKindText))};
}

TEST_F(SettingsStore, RoundTripOfEveryValue) {
    Store("zdybj", "/home/玩家/背景.gif");
    Store("zt", "主题一");
    Store("zdyyy", "/home/玩家/音乐.mp3");
    Store("xzy", "bmclapi");
    ASSERT_TRUE(WriteSettings(SomeLaunchTexts("甲"), ThreeAccounts()));

    const StoredSettings read = ReadStoredSettings();
    EXPECT_EQ(read.customBackground, "/home/玩家/背景.gif");
    EXPECT_EQ(read.theme, "主题一");
    EXPECT_EQ(read.customMusic, "/home/玩家/音乐.mp3");
    EXPECT_EQ(read.downloadSource, "bmclapi");
    EXPECT_EQ(read.launch, SomeLaunchTexts("甲"));
    ASSERT_EQ(read.accounts.size(), 3u);
    const Account& official = read.accounts[0];
    EXPECT_EQ(official.modeText, "正版登录");
    EXPECT_EQ(official.email, "玩家@example.com");
    EXPECT_EQ(official.password, "密码pw");
    EXPECT_EQ(official.userName, "Alex");
    EXPECT_EQ(official.accessToken, "");  // tokens and profile ids are never stored
    EXPECT_EQ(official.uuid, "");
    EXPECT_EQ(official.origin, AccountOrigin::kLoaded);
    EXPECT_EQ(read.accounts[1].offlineName, "史蒂夫");
    EXPECT_EQ(read.accounts[2].externalUrl, "https://皮肤.example/api/yggdrasil");
    EXPECT_EQ(read.accounts[2].externalKind, "皮肤站");

    // What the store holds, by name: the password only in its protected form.
    EXPECT_EQ(registry::ReadDword(Root::CurrentUser, kSettingsKeyPath, "zhs"), 3u);
    EXPECT_EQ(Stored("nc"), "2048甲");
    EXPECT_EQ(Stored("kuan"), "854");
    EXPECT_EQ(Stored("dllx2"), "离线登录");
    EXPECT_EQ(Stored("lxyhm2"), "史蒂夫");
    EXPECT_FALSE(HasStored("yx2"));  // an offline account has dllx and lxyhm only
    EXPECT_NE(Stored("mm1"), "");
    EXPECT_EQ(Stored("mm1").find("密码"), std::string::npos);
    const std::string file = *files::ReadFile(registry::HiveFilePath(Root::CurrentUser));
    EXPECT_EQ(file.find("密码pw"), std::string::npos);
}

TEST_F(SettingsStore, NothingStored) {
    const StoredSettings read = ReadStoredSettings();
    EXPECT_EQ(read.launch, LaunchSettingTexts{});
    EXPECT_TRUE(read.accounts.empty());
    EXPECT_EQ(read.downloadSource, "");
}

TEST_F(SettingsStore, LoaderKeepsEveryAccountItCanRead) {
    registry::WriteDword(Root::CurrentUser, kSettingsKeyPath, "zhs", 4);
    Store("dllx1", "abc");  // names no mode: skipped, and the later ones still load
    Store("dllx2", "离线登录");
    Store("lxyhm2", "Steve");
    Store("dllx3", "正版登录");
    Store("yx3", "a@b.c");
    Store("yhm3", "Alex");
    Store("mm3", "4C4B" + LegacyMarker("1234567"));
    // Account 4 has no mode value at all; values of account 5 lie above the count.
    Store("dllx5", "离线登录");
    Store("lxyhm5", "ghost");

    const StoredSettings read = ReadStoredSettings();
    ASSERT_EQ(read.accounts.size(), 2u);
    EXPECT_EQ(read.accounts[0].offlineName, "Steve");
    EXPECT_EQ(read.accounts[1].userName, "Alex");
    EXPECT_EQ(read.accounts[1].email, "a@b.c");
    EXPECT_EQ(read.accounts[1].password, "pw");
}

TEST_F(SettingsStore, CountAbove999IsClamped) {
    registry::WriteDword(Root::CurrentUser, kSettingsKeyPath, "zhs", 5000);
    for (int n = 998; n <= 1001; ++n) {
        Store("dllx" + std::to_string(n), "离线登录");
        Store("lxyhm" + std::to_string(n), "p" + std::to_string(n));
    }
    const StoredSettings read = ReadStoredSettings();
    ASSERT_EQ(read.accounts.size(), 2u);
    EXPECT_EQ(read.accounts[1].offlineName, "p999");
}

TEST_F(SettingsStore, SavingFewerAccounts) {
    ASSERT_TRUE(WriteSettings(SomeLaunchTexts(""), ThreeAccounts()));
    std::vector<Account> two = ThreeAccounts();
    two.erase(two.begin());  // the official account was deleted
    ASSERT_TRUE(WriteSettings(LaunchSettingTexts{}, two));

    EXPECT_EQ(registry::ReadDword(Root::CurrentUser, kSettingsKeyPath, "zhs"), 2u);
    // Its e-mail and password are gone from the store; other values above the count stay and
    // are never read.
    EXPECT_FALSE(HasStored("yx1"));
    EXPECT_FALSE(HasStored("mm1"));
    EXPECT_EQ(Stored("dllx3"), "外置登录");
    EXPECT_EQ(ReadStoredSettings().accounts.size(), 2u);
    EXPECT_EQ(ReadStoredSettings().accounts[0].offlineName, "史蒂夫");
    // The launch settings were written as empty texts.
    EXPECT_TRUE(HasStored("jvm"));
    EXPECT_EQ(Stored("jvm"), "");
}

TEST_F(SettingsStore, UnreadablePasswordIsWrittenBackUnchanged) {
    std::vector<Account> accounts = {OfficialAccount("a@b.c", "secret", "Alex", "", "")};
    ASSERT_TRUE(WriteSettings(LaunchSettingTexts{}, accounts));
    const std::string sealed = Stored("mm1");
    // The same settings file read with another user's key.
    setenv("XDG_DATA_HOME", files::JoinPath(folder, "user2", "data").c_str(), 1);
    StoredSettings read = ReadStoredSettings();
    ASSERT_EQ(read.accounts.size(), 1u);
    EXPECT_EQ(read.accounts[0].password, "");
    ASSERT_TRUE(WriteSettings(read.launch, read.accounts));
    EXPECT_EQ(Stored("mm1"), sealed);
}

// A write that fails keeps the file as it was, every value of it.
TEST_F(SettingsStore, FailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(WriteSettings(SomeLaunchTexts("old"), ThreeAccounts()));
    const std::string path = registry::HiveFilePath(Root::CurrentUser);
    const std::string before = *files::ReadFile(path);

    // A file size limit makes the new copy's write fail part-way (also for root).
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = before.size() / 2;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool written = WriteSettings(SomeLaunchTexts("new"), ThreeAccounts());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_FALSE(written);
    EXPECT_EQ(*files::ReadFile(path), before);
    EXPECT_EQ(ReadStoredSettings().launch, SomeLaunchTexts("old"));
}

// A process killed while it saves leaves the old settings or the new ones, whole.
TEST_F(SettingsStore, KilledSaveLeavesOldOrNew) {
    ASSERT_TRUE(WriteSettings(SomeLaunchTexts("A"), ThreeAccounts()));
    const std::string path = registry::HiveFilePath(Root::CurrentUser);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int i = 0;; ++i) WriteSettings(SomeLaunchTexts(i % 2 ? "A" : "B"), ThreeAccounts());
    }
    // Let the child save a few times, then kill it wherever it is.
    int changes = 0;
    std::string last = *files::ReadFile(path);
    while (changes < 5) {
        const std::string now = files::ReadFile(path).value_or("");
        if (now != last) ++changes;
        last = now;
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const StoredSettings read = ReadStoredSettings();
    EXPECT_TRUE(read.launch == SomeLaunchTexts("A") || read.launch == SomeLaunchTexts("B"));
    EXPECT_EQ(read.accounts.size(), 3u);
    EXPECT_EQ(read.accounts[0].password, "密码pw");
}

}  // namespace
}  // namespace orvane
