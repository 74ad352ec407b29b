// SPDX-License-Identifier: MIT
// A callback that leaves by an exception: the exception stops at the
// library's boundary, the observer is told nothing more in that call, and the
// call is the entry's, with nothing of it left behind (the sanitizer build
// checks every block for leaks). A callback that leaves by longjmp is not
// supported: the call's memory is lost, but the thread calls on.
#include <gtest/gtest.h>
#include <setjmp.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HostFileFixture.h"
#include "ObserverSupport.h"

namespace {

enum Callback { CALLBACK_REPORT, CALLBACK_TABLES, CALLBACK_DROPPED, CALLBACK_UNREAD, CALLBACKS };

const char *const kCallbackNames[CALLBACKS] = {"report", "tables", "dropped", "unread"};

// Counts every callback; throws from the first call of one of them.
struct Thrower {
    Callback throwing;
    bool plainInt;   // an int rather than a std::exception
    int calls[CALLBACKS] = {};
    int afterThrow = 0;

    void Called(Callback callback) {
        if (calls[throwing] != 0) ++afterThrow;
        ++calls[callback];
        if (callback != throwing) return;
        if (plainInt) throw 7;
        throw std::runtime_error(std::string(kCallbackNames[callback]) + " gave up");
    }
};

void OnReport(void *context, const QZEFbReport *) { ((Thrower *)context)->Called(CALLBACK_REPORT); }
void OnTables(void *context, const QZEFbTables *) { ((Thrower *)context)->Called(CALLBACK_TABLES); }
void OnDrop(void *context, const QZEFbDrop *) { ((Thrower *)context)->Called(CALLBACK_DROPPED); }
void OnUnread(void *context, const QZEFbUnreadLine *) { ((Thrower *)context)->Called(CALLBACK_UNREAD); }

// A set that gives every callback something to tell: a misspelt key leaves
// a device out, the Blkinfo file is missing (a report with a path, before
// which the tables view is not shown), or it is there.
void WriteSet(const ProjectFolder &folder, bool blkinfo) {
    folder.WriteMinimalSet();
    folder.Write("Device.hfs", "[Device 1]\nPdTag=FT-1\nNodeAdress=0x14\nDeviceClass=BASIC\n"
                               "[Device 2]\nPdTag=FT-2\nNodeAddress=0x15\nDeviceClass=BASIC\n");
    if (!blkinfo) folder.Remove("Blkinfo.hfs");
}

TEST(CallbackExitTest, AnExceptionStopsTheObserverAndTheCallGoesOnAsTheEntry) {
    for (bool blkinfo : {true, false}) {
        ProjectFolder folder;
        WriteSet(folder, blkinfo);
        const std::vector<WiringRow> wiring = Wiring({"1,FIC100,PV,in"});
        const CallSeen entry = RunCall(CALL_ENTRY, folder.path(), wiring, nullptr);
        for (int c = 0; c < CALLBACKS; ++c) {
            if (!blkinfo && c == CALLBACK_TABLES) continue;  // the call ends before the tables
            for (bool plainInt : {false, true}) {
                SCOPED_TRACE(std::string(kCallbackNames[c]) + (plainInt ? ", an int" : ", an exception") +
                             (blkinfo ? "" : ", no Blkinfo.hfs"));
                Thrower thrower{(Callback)c, plainInt};
                const QZEFbObserver observer = {sizeof observer, &thrower, OnReport, OnTables, OnDrop, OnUnread};
                EXPECT_EQ(CallDifference(entry, RunCall(CALL_OBSERVED, folder.path(), wiring, &observer)), "");
                EXPECT_EQ(thrower.calls[c], 1);
                EXPECT_EQ(thrower.afterThrow, 0);
            }
        }
    }
}

jmp_buf g_out;

void JumpOut(void *, const QZEFbReport *) { longjmp(g_out, 1); }

// A call left by a jump from its first report, then the same call again
// through both entries; exits at once, with 0 when both are the entry's.
void JumpThenCallAgain(const std::string &folder, const std::vector<WiringRow> &wiring,
                       const CallSeen &entry) {
    const QZEFbObserver jumping = {sizeof jumping, nullptr, JumpOut, nullptr, nullptr, nullptr};
    if (setjmp(g_out) == 0) RunCall(CALL_OBSERVED, folder, wiring, &jumping);
    KeepingObserver keeping;
    const bool same = CallDifference(entry, RunCall(CALL_OBSERVED, folder, wiring, keeping.get())) == "" &&
                      CallDifference(entry, RunCall(CALL_ENTRY, folder, wiring, nullptr)) == "" &&
                      !keeping.reports.empty();
    // Quick exit: the jump's loss is the documented one, not a leak to find.
    _Exit(same ? 0 : 1);
}

// Not supported, and why: what the call holds is released by the frames the
// jump passes over, and is lost. The library keeps nothing else of the call,
// so the thread's next call is the entry's.
TEST(CallbackExitTest, AfterALongjmpOutOfACallbackTheThreadCallsOn) {
    ProjectFolder folder;
    WriteSet(folder, true);
    const std::vector<WiringRow> wiring = Wiring({"1,FIC100,PV,in"});
    const CallSeen entry = RunCall(CALL_ENTRY, folder.path(), wiring, nullptr);
    EXPECT_EXIT(JumpThenCallAgain(folder.path(), wiring, entry), ::testing::ExitedWithCode(0), "");
}

}  // namespace
