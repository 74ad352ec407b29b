// SPDX-License-Identifier: MIT
// The three forwarding members: the tag file manager's size, the commit of all
// tuning data files, and the default construction of the question dialog.
#include <string.h>

#include <gtest/gtest.h>

#include "libqzeeda.h"

TEST(Forwarding, TagFileManagerSize) {
    CQZEEdaOdtTagFileMng manager;
    EXPECT_EQ(manager.GetSize(), 0u);
    manager.size = 4096;
    EXPECT_EQ(manager.GetSize(), 4096u);
}

TEST(Forwarding, CommitAllFilesReturnsCommitAllsResult) {
    CQZEEdaTFDATA data;
    EXPECT_EQ(data.CommitAllFiles(), 0u);
    data.commitResult = 0x2000010Au;
    EXPECT_EQ(data.CommitAllFiles(), 0x2000010Au);
    EXPECT_EQ(data.commitCount, 2u);
}

TEST(Forwarding, AskDialogDefaultConstructionHasNoParent) {
    alignas(CQZEEdaAskDlg) unsigned char storage[sizeof(CQZEEdaAskDlg)];
    memset(storage, 0xA5, sizeof storage);
    CQZEEdaAskDlg *dialog = reinterpret_cast<CQZEEdaAskDlg *>(storage);
    QZEEdaAskDlgDefaultConstruct(dialog);
    EXPECT_EQ(dialog->parent, nullptr);
    dialog->~CQZEEdaAskDlg();
}
