// SPDX-License-Identifier: MIT
// The two project CSV file classes: built on the CSV file base, each with its
// own virtual table, allocated and freed by the class library.
#include <stdio.h>

#include <new>

#include <gtest/gtest.h>

#include "libqzeeda.h"

namespace {

CQZEEdaRefCom Record(const char *name, const char *text, unsigned int number) {
    CQZEEdaRefCom record;
    snprintf(record.name, sizeof record.name, "%s", name);
    snprintf(record.text, sizeof record.text, "%s", text);
    record.number = number;
    return record;
}

}  // namespace

TEST(CSVFile, EachClassWritesThroughItsOwnVirtualFunctions) {
    CQZEEdaRefCom record = Record("SW0001", "PUMP RUN", 7);

    CQZEEdaPjtCSVFileBase *labels = new CQZEEdaSWLabelCSVFile;
    ASSERT_EQ(labels->Open("SWLabel.csv"), 0u);
    EXPECT_EQ(labels->Write(&record), 0u);
    labels->Close();
    EXPECT_STREQ(labels->text, "SWLABEL,TEXT\r\nSW0001,PUMP RUN\r\n");

    CQZEEdaPjtCSVFileBase *units = new CQZEEdaEngUnitCSVFile;
    ASSERT_EQ(units->Open("EngUnit.csv"), 0u);
    EXPECT_EQ(units->Write(&record), 0u);
    EXPECT_STREQ(units->text, "NO,UNIT,TEXT\r\n7,SW0001,PUMP RUN\r\n");
    EXPECT_EQ(units->Write(nullptr), 1u);

    delete labels;
    delete units;
}

TEST(CSVFile, ClassLibrarySlotsStayCObjects) {
    CQZEEdaSWLabelCSVFile labels;
    CObject &object = labels;
    EXPECT_EQ(object.GetRuntimeClass(), &CObject::classCObject);
    EXPECT_NE(dynamic_cast<CQZEEdaSWLabelCSVFile *>(&object), nullptr);
    EXPECT_EQ(dynamic_cast<CQZEEdaEngUnitCSVFile *>(&object), nullptr);
}

TEST(CSVFile, DeletedThroughCObjectWithTheClassLibrarysAllocator) {
    QZPlatformFailAllocation(1);
    EXPECT_THROW(new CQZEEdaEngUnitCSVFile, std::bad_alloc);  // CObject's operator new
    QZPlatformFailAllocation(0);

    CObject *object = new CQZEEdaEngUnitCSVFile;
    delete object;  // virtual destructor, CObject's operator delete

    CQZEEdaSWLabelCSVFile *array = new CQZEEdaSWLabelCSVFile[3];
    EXPECT_EQ(array[2].Open("x.csv"), 0u);
    delete[] array;
}
