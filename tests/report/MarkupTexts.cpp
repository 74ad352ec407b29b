// SPDX-License-Identifier: MIT
#include "MarkupTexts.h"

// Writes a one-block segment from fixed awkward tags and returns the route expected for it. Each
// \xE9 must be followed by a character that is no hex digit, or the escape would swallow it.
const char kMarkupDevice[] = "<D&\"'\xE9>";
const char kMarkupBlock[] = "<B&\"'\xE9>";
const char kMarkupWiredTag[] = "<b&\"'\xE9>";
// The inner double quote is doubled, so the CSV field reads back as kMarkupWiredTag.
const char kMarkupTerminal[] = "1,\"<b&\"\"'\xE9>\",PV,in";

ExpectedRoute WriteMarkupTexts(const ProjectFolder &folder) {
    const std::string device = kMarkupDevice, block = kMarkupBlock;
    folder.Write("Device.hfs", "[Device 1]\nPdTag=" + device + "\nNodeAddress=0x14\nDeviceClass=BASIC\n");
    folder.Write("Blkinfo.hfs", "[Block 1]\nBlockTag=" + block + "\nBlockType=AI\nBlockIndex=1000\nPdTag=" +
                                    device + "\nView1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n");
    folder.Write("Blkparam.hfs", "[Parameter 1]\nBlockTag=" + block + "\nParameterName=PV\nParameterIndex=7\n");
    folder.Write("Terminal.hfs", "");
    folder.Write("Vcrusage.hfs", "[VCR Usage 3]\nPdTag=" + device + "\nVcrUsage=ON_DEMAND\n");
    folder.Write("View.hfs", "");
    return {1, 4, device, block};
}
