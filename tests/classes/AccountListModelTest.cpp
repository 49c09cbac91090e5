// The remembered-accounts list: four accounts at most plus the back row, and a
// delete that rewrites the account file and forgets the stored password.
#include "Classes/AccountListModel.h"

#include "FzClient/data/AccountInfo.h"
#include "Platform/services/CMemoryCredentialStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace {

// The store is declared before the accounts that are given its address, so it is destroyed after
// them. Each add goes through memory, file and store, which lets a test check the three
// separately.
class AccountList : public ::testing::Test {
protected:
    void SetUp() override { accounts.setCredentialStore(&store); }
    void add(const std::string& name, e_act_sysyem_type system = ACT_SYS_OWN) {
        ASSERT_TRUE(accounts.pushNewAccount(Account(name, "pw-" + name, 1, 1), system));
        ASSERT_TRUE(accounts.writeAccount(dir.path().c_str(), system));
    }
    bool stored(const std::string& name, int system = ACT_SYS_OWN) {
        std::string got;
        return store.loadPassword(system, name, got);
    }

    CMemoryCredentialStore store;
    AccountInfo accounts;
    tillora::test::TempDir dir;
};

} // namespace

TEST_F(AccountList, RowsByCount) {
    AccountListModel list(accounts, 10001);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.rowText(0), "返回");
    const char* names[] = {"a1", "a2", "a3", "a4", "a5", "a6"};
    // The expected count is the number of accounts, capped at four, plus one for the back row: the
    // third add gives 3 + 1 = 4, and the fifth and sixth both stay at 4 + 1 = 5.
    const int rows[] = {2, 3, 4, 5, 5, 5};
    for (int i = 0; i < 6; ++i) {
        add(names[i]);
        EXPECT_EQ(list.rowCount(), rows[i]) << i;
    }
    // Newest first; four accounts, then the back row.
    EXPECT_EQ(list.rowText(0), "a6");
    EXPECT_EQ(list.rowText(3), "a3");
    EXPECT_EQ(list.rowText(4), "返回");
    EXPECT_TRUE(list.isBackRow(4));
    EXPECT_EQ(list.rowText(5), "");
    // Each add above went to ACT_SYS_OWN, so the list for 10003 has no account and shows just its
    // back row.
    EXPECT_EQ(AccountListModel(accounts, 10003).rowCount(), 1) << "the microblog's own list";
}

TEST_F(AccountList, DeleteRewritesTheFileAndForgetsThePassword) {
    add("alice");
    add("bob");
    add("carol");
    add("weibo", ACT_SYS_SINA);
    ASSERT_TRUE(stored("bob"));
    AccountListModel list(accounts, 10001);
    ASSERT_EQ(list.rowText(1), "bob");
    // Newest first puts carol in row 0, bob in row 1 and alice in row 2, so row 1 removes the
    // middle account.
    ASSERT_TRUE(list.deleteRow(1, dir.path()));
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_FALSE(stored("bob"));
    EXPECT_TRUE(stored("alice"));

    // A second AccountInfo knows just what is on disk, so it tells a rewritten file from a change
    // made in memory alone.
    AccountInfo reread;
    reread.setCredentialStore(&store);
    reread.readAccount(dir.path().c_str());
    ASSERT_EQ(reread.size(ACT_SYS_OWN), 2);
    EXPECT_EQ(reread.getAccount(0, ACT_SYS_OWN)->strName, "carol");
    EXPECT_EQ(reread.getAccount(1, ACT_SYS_OWN)->strName, "alice");
    EXPECT_EQ(reread.size(ACT_SYS_SINA), 1) << "the other list is untouched";

    // After the delete the rows are carol, alice and back, so 2 is the back row while 7 and -1 lie
    // outside the list. A refused delete leaves the row count as it was.
    EXPECT_FALSE(list.deleteRow(2, dir.path())) << "the back row";
    EXPECT_FALSE(list.deleteRow(7, dir.path()));
    EXPECT_FALSE(list.deleteRow(-1, dir.path()));
    EXPECT_EQ(list.rowCount(), 3);
}
