// SPDX-License-Identifier: MIT
// Copies of the engineering records: the plain ones whole, bit for bit; the
// FCS reference with a name of its own, also when copying it fails.
#include <string.h>

#include <new>

#include <gtest/gtest.h>

#include "QZEEdaTrace.h"
#include "libqzeeda.h"

namespace {

// The fixture holds nothing; it lets the typed test run once for each type in PlainRecords. Fill
// overwrites whatever a constructor set, so a record that owns memory, as CQZEEdaRefFCS does
// through its name, must stay out of that list.
template <typename Record>
class PlainRecordCopy : public ::testing::Test {};

using PlainRecords = ::testing::Types<CQZEEdaTbl, CQZEEdaRDBFile, CQZEEdaRefCom, CQZEEdaRefTag,
                                      CQZEEdaRefHIS, CQZEEdaRefEng, CQZEEdaRefFB>;
TYPED_TEST_SUITE(PlainRecordCopy, PlainRecords);

// Every byte of the record set to a pattern that no member starts with.
template <typename Record>
void Fill(Record &record) {
    unsigned char *bytes = reinterpret_cast<unsigned char *>(static_cast<void *>(&record));
    // The bytes run 0x41, 0x48, 0x4F and so on, cut to eight bits. As 7 is odd, the pattern
    // repeats only after 256 bytes, so bytes copied to a shifted place show up.
    for (size_t i = 0; i < sizeof record; i++) bytes[i] = (unsigned char)(0x41 + i * 7);
}

}  // namespace

TYPED_TEST(PlainRecordCopy, AssignmentCopiesTheWholeRecord) {
    TypeParam source;
    Fill(source);
    TypeParam target;
    TypeParam &result = (target = source);
    EXPECT_EQ(&result, &target);
    // Padding was filled too and is compared here, so an assignment that skipped it would fail.
    EXPECT_EQ(memcmp(static_cast<void *>(&target), static_cast<void *>(&source), sizeof source), 0);
}

namespace {

class RefFCSCopy : public ::testing::Test {
protected:
    // The numbers all differ, so a copy that mixes up two members is noticed.
    void SetUp() override {
        QZEEdaTraceReset();
        strcpy(source.fileName, "FCS0101.rdb");
        source.fileId = 11;
        source.recordCount = 12;
        source.stationName = "FCS0101";
        source.domainNo = 1;
        source.stationNo = 2;
        source.stationType = 3;
        source.revision = 4;
    }
    // Runs after a failed test as well, so that no pending fault reaches the next one.
    void TearDown() override { QZPlatformFailAllocation(0); }

    void ExpectCopied(const CQZEEdaRefFCS &copy) {
        EXPECT_STREQ(copy.fileName, "FCS0101.rdb");
        EXPECT_EQ(copy.fileId, 11u);
        EXPECT_EQ(copy.recordCount, 12u);
        EXPECT_STREQ(copy.stationName, "FCS0101");
        EXPECT_EQ(copy.domainNo, 1u);
        EXPECT_EQ(copy.stationNo, 2u);
        EXPECT_EQ(copy.stationType, 3u);
        EXPECT_EQ(copy.revision, 4u);
    }

    CQZEEdaRefFCS source;
};

}  // namespace

TEST_F(RefFCSCopy, ConstructedCopyOwnsItsName) {
    CQZEEdaRefFCS copy(source);
    ExpectCopied(copy);
    copy.stationName += "X";
    EXPECT_STREQ(source.stationName, "FCS0101");
    // Looked at after the append, so a string that shares its text until it is written would pass
    // too.
    EXPECT_NE(copy.stationName.GetString(), source.stationName.GetString());
}

TEST_F(RefFCSCopy, AssignedCopyOwnsItsName) {
    CQZEEdaRefFCS copy;
    // The target already has a name, so the assignment has to replace a text, not just fill an
    // empty one.
    copy.stationName = "OLDNAME";
    CQZEEdaRefFCS &result = (copy = source);
    EXPECT_EQ(&result, &copy);
    ExpectCopied(copy);
    copy.stationName = "FCS0202";
    EXPECT_STREQ(source.stationName, "FCS0101");
}

TEST_F(RefFCSCopy, FailedNameCopyDestroysTheCopiedFilePart) {
    unsigned long destroyedBefore = QZEEdaRDBFileDestructions();
    // Raw storage takes no allocation for the object, which leaves the first one to the name. It
    // also runs no destructor at the end of the scope, which would upset the count.
    alignas(CQZEEdaRefFCS) unsigned char storage[sizeof(CQZEEdaRefFCS)];
    QZPlatformFailAllocation(1);  // the name's text
    EXPECT_THROW(new (storage) CQZEEdaRefFCS(source), std::bad_alloc);
    QZPlatformFailAllocation(0);
    // When a constructor throws, the language destroys just the parts already built: the file part
    // once, and not the whole record.
    EXPECT_EQ(QZEEdaRDBFileDestructions(), destroyedBefore + 1);
    EXPECT_STREQ(source.stationName, "FCS0101");
}
