#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/:
the example sets of examples/ and a few generated sets. Run from anywhere;
the seeds are kept in the repository, so run it again only when the examples
change."""
import hashlib
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
HOST_FILES = ["Device", "Blkinfo", "Blkparam", "Terminal", "Vcrusage", "View"]
SEPARATOR = b"\n%%\n"


def crlf(text):
    return text.replace("\n", "\r\n").encode("latin-1")


# A small complete segment: one device, a resource block and an AI with its
# parameters, a subscribed and a published terminal, VCRs and two views.
GENERATED = {
    "Device": "[Device 1]\nPdTag=FT-1\nNodeAddress=0x14\nDeviceClass=BASIC\n"
              "[Device 2]\nPdTag=HOST\nNodeAddress=16\nDeviceClass=HOSTINTERFACE\n",
    "Blkinfo": "[Block 1]\nBlockTag=RS-1\nBlockType=RESOURCE\nBlockIndex=400\nPdTag=FT-1\n"
               "View1Index=500\nView2Index=501\nView3Index=502\nView4Index=503\n"
               "[Block 2]\nBlockTag=fic100\nBlockType=AI\nBlockIndex=1000\nPdTag=FT-1\n"
               "View1Index=2000\nView2Index=2001\nView3Index=2002\nView4Index=2003\n",
    "Blkparam": "[Parameter 1]\nBlockTag=FIC100\nParameterName=PV\nParameterIndex=7\n"
                "[Parameter 2]\nBlockTag=FIC100\nParameterName=OUT\nParameterIndex=8\n"
                "[Parameter 3]\nBlockTag=FIC100\nParameterName=SP\nParameterIndex=9\n"
                "[Parameter 4]\nBlockTag=FIC100\nParameterName=MODE_BLK\nParameterIndex=5\n",
    "Terminal": "[Terminal 1]\nBlockTag=FIC100\nParameterName=PV\nAccess=SUB\nVcrNumber=5\n"
                "PairTerminalNumber=0\nIndex=300\n"
                "[Terminal 2]\nBlockTag=FIC100\nParameterName=OUT\nAccess=PUB\nVcrNumber=6\n"
                "PairTerminalNumber=1\nIndex=301\n",
    "Vcrusage": "[VCR Usage 1]\nPdTag=FT-1\nVcrUsage=FM\n"
                "[VCR Usage 2]\nPdTag=FT-1\nVcrUsage=ON_DEMAND\n"
                "[VCR Usage 5]\nPdTag=FT-1\nVcrUsage=FIC100.PV_SUB\n"
                "[VCR Usage 6]\nPdTag=FT-1\nVcrUsage=FIC100.OUT_PUB\n",
    "View": "[View 1]\nViewType=VIEW1\nBlockType=AI\n"
            "[View 1 Parameter 1]\nParameterName=MODE_BLK\nDataSize=4\n"
            "[View 1 Parameter 2]\nParameterName=SP\nDataSize=5\n"
            "[View 2]\nViewType=VIEW4_2\nBlockType=AI\nBlockTag=fic100\nPdTag=FT-1\n"
            "[View 2 Parameter 1]\nParameterName=SP\nDataSize=5\n",
}
GENERATED_WIRING = ("terminal,block_tag,parameter,direction\n"
                    "1,fic100,PV,in\n2,FIC100,OUT,out\n3,FIC100,SP,in\n4,FIC100,MODE_BLK,out\n"
                    "5,RS-1,PV,7\n6,NOSUCH,PV,in\n")

# Lines of the scanner's edge cases, each a seed of its own.
SCANNER_SNIPPETS = [
    "[ Device 3 ]\nPdTag = FT100\nNodeAddress=0x10 ; primary\n[Device3]\nNodeAddress=17;\n[Device]\n",
    "[device 3]\n[Devices 3]\n[Device 3\nPdTag=X\n",
    "[VCR Usage 2]\nVcrUsage=FM\n[VCRUsage2]\n[VCR 2]\n",
    "[View 5 Parameter 1]\nDataSize=1\n[View 5]\nViewType=VIEW5\n",
    "[Device 1234567890]\nPdTag=A\n[Device 12345678901]\nPdTag=B\n",
    ";PdTag=FT100\n[Device 1]\nPdTag\nX=1\nPdTag=\nPdTagX=FT100\n[Block 1]\nBlockTag=B\n[Type 1]\nDS=1\n",
    "\xef\xbb\xbf[Device 1]\nPdTag=BOM\n",
]


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def example_sets():
    for folder in sorted((ROOT / "examples").iterdir()):
        hfs = folder / "Hfs"
        if not hfs.is_dir():
            continue
        files = {}
        for base in HOST_FILES:
            path = hfs / (base + ".hfs")
            files[base] = path.read_bytes() if path.exists() else None
        wiring = folder / "wiring.csv"
        yield folder.name, files, wiring.read_bytes() if wiring.exists() else None


def call_input(files, wiring):
    parts = []
    for base in HOST_FILES:
        if files[base] is None:
            break  # this file and the ones behind it are missing
        parts.append(files[base])
    if wiring is not None and len(parts) == len(HOST_FILES):
        parts.append(wiring)
    return SEPARATOR.join(parts)


def main():
    sets = list(example_sets())
    generated = {base: crlf(text) for base, text in GENERATED.items()}
    sets.append(("generated", generated, GENERATED_WIRING.encode()))
    sets.append(("generated-lf", {b: t.encode() for b, t in GENERATED.items()}, None))

    for name, files, wiring in sets:
        write("call", name, call_input(files, wiring))
        for base, data in files.items():
            if data is not None:
                write("scanner", "%s-%s" % (name, base), data)
        if wiring is not None:
            write("wiring", name, wiring)
    for text in SCANNER_SNIPPETS:
        data = crlf(text)
        write("scanner", "edge-" + hashlib.sha1(data).hexdigest()[:12], data)
    write("wiring", "quoted", b'terminal,block_tag,parameter,direction\r\n'
                              b'1,"FI-101",  OUT ,IN\r\n2,"A""B",PV,-7\r\n\r\n32,X,Y,out\r\n')
    # Lines ended by CR alone, the header in other letter cases and blanks.
    write("wiring", "cr-only", b' Terminal ,BLOCK_TAG,Parameter , direction\r'
                               b'1,FI-101,OUT,in\r\r2,TI-102,PV,out\r')


if __name__ == "__main__":
    main()
