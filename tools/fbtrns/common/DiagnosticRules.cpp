// SPDX-License-Identifier: MIT
#include "DiagnosticRules.h"

namespace {

// Turns the id of a diagnostic into the fixed texts that describe it, by a search through one
// constant table. Each entry fills the fields of DiagnosticRule in their order, and RuleOf
// compares the first of them and hands back the whole entry. Nothing changes at run time, so no
// call has to come before another. Limits spelt out in the prose, such as 31 devices or 34 blocks,
// are plain text that does not follow QZE_FB_MAX_DEVICES or QZE_FB_MAX_BLOCKS. Neighbouring
// literals join into one, so a comma lost between brief and full would merge them and leave full
// null.
const DiagnosticRule kRules[] = {
    {"NO_MEMORY", "NoMemory", "A host file's table could not be allocated.",
     "The library could not allocate the table of a host file or a view's parameter list; the "
     "call ends with this code."},
    {"NO_DIRECTORY", "NoDirectory", "The project folder has no Hfs folder.",
     "The folder given is not an existing directory of host files; the call ends with this code."},
    {"OPEN_FILE", "OpenFile", "A host file cannot be opened.",
     "A host file could not be opened or read; the call ends with this code, except for "
     "View.hfs, without which the call goes on with no views."},
    {"READ_FILE", "ReadFile", "A section lacks a required key or holds an invalid value.",
     "A section of a host file has no valid value for a required key; the library leaves its "
     "record out (for a view parameter, its view's whole parameter list) and goes on."},
    {"INV_ARG", "InvalidArgument", "An argument of the call is invalid.",
     "A null pointer or an argument out of range, or a wired terminal whose direction is "
     "neither in (1) nor out (2); the call ends with this code."},
    {"DEVICE_OVER", "DeviceOver", "More than 31 devices.",
     "The record holds 31 devices; the device records after the 31st are left out."},
    {"BLOCK_OVER", "BlockOver", "A device has more than 34 blocks.",
     "The record holds 34 blocks per device; each block beyond them is left out."},
    {"VCR_OVER", "VcrOver", "A device has more than 36 VCRs.",
     "The record holds 36 VCRs per device; the device's remaining VCR usage records are left out."},
    {"NO_DEVICE", "NoDevice", "A terminal's block names a device that was not read.",
     "The device tag of a wired terminal's block is not in the device table; the terminal's "
     "VCR lookup fails next."},
    {"NO_VCR", "NoVcr", "A terminal's device has no VCR of the terminal's VCR number.",
     "The block's device has no VCR with the host terminal's VcrNumber; the terminal is left out."},
    {"NO_ON_DEMAND_VCR", "NoOnDemandVcr", "A terminal's device has no ON_DEMAND VCR.",
     "Reading or writing on demand needs a VCR of kind ON_DEMAND on the block's device; the "
     "terminal is left out."},
    {"INDEX_OVER", "IndexOver", "BlockIndex plus ParameterIndex exceeds 65535.",
     "The object index of the terminal's parameter does not fit in 16 bits; the terminal is "
     "left out."},
    {"DATA_SIZE_OVER", "DataSizeOver", "A view's parameters before the terminal's exceed 255 bytes.",
     "The DataSize values of the view parameters before this one add up to more than 255; the "
     "terminal is left out."},
    {"NO_PAIR_TERMINAL", "NoPairTerminal", "A host terminal names a pair terminal that is not there.",
     "No host terminal has the PairTerminalNumber as its section number; the terminal is left out."},
    {"NO_TAG", "NoTag", "A wired terminal's block tag is not among the blocks read.",
     "The block tag of a wired terminal is not in the block table; the terminal is left out."},
    {"NO_PARAM", "NoParam", "A terminal's parameter is not among its block's parameters.",
     "The parameter of a wired terminal, or of its pair terminal, is not among the block's "
     "parameters; the terminal is left out."},
    {"INV_TAG", "InvalidTag", "A tag or name is longer than its field.",
     "A PdTag or BlockTag longer than 16 characters (its first 16 are kept), a BlockType longer "
     "than 32 (the line is ignored), or a pair terminal's parameter name longer than 32 (the "
     "terminal is left out)."},
    {"7710", "ViewFileMissing", "The View file cannot be opened.",
     "Warning 7710: View.hfs cannot be opened; the blocks have no views."},
    {"7711", "DeviceTagLong", "A PdTag is longer than 16 characters.",
     "Warning 7711, before INV_TAG: the device's PdTag is longer than 16 characters."},
    {"7712", "DeviceOverWarning", "More than 31 devices.",
     "Warning 7712, before DEVICE_OVER."},
    {"7713", "BlockTagLong", "A BlockTag is longer than 16 characters.",
     "Warning 7713, before INV_TAG: the block's BlockTag is longer than 16 characters."},
    {"7714", "BlockOverWarning", "A device has more than 34 blocks.",
     "Warning 7714, once per device before its first BLOCK_OVER."},
    {"7715", "BlockDropped", "A block is left out.",
     "Warning 7715, before each BLOCK_OVER."},
    {"7716", "TerminalNoTag", "A terminal's block tag is not among the blocks.",
     "Warning 7716, before NO_TAG."},
    {"7717", "TerminalNoParam", "A terminal's parameter is not among its block's.",
     "Warning 7717, before NO_PARAM."},
    {"7718", "VcrOverWarning", "A device has more than 36 VCRs.",
     "Warning 7718, before VCR_OVER."},
    {"7719", "CheckFailed", "A check of the library failed.",
     "Warning 7719, with the detail number of the check, before a READ_FILE or a terminal "
     "development error."},
    {"EMPTY_TABLE", "EmptyTable", "A host file holds no section of its kind.",
     "fbtrns check: no section of the host file's kind was read, so its table is empty."},
    {"REPEATED_PDTAG", "RepeatedPdTag", "Two devices have the same PdTag.",
     "fbtrns check: a PdTag that an earlier device record has too; lookups by tag find one."},
    {"REPEATED_BLOCKTAG", "RepeatedBlockTag", "Two blocks have the same BlockTag.",
     "fbtrns check: a BlockTag that an earlier block record has too; lookups by tag find one."},
    {"UNKNOWN_DEVICE", "UnknownDevice", "A record names a device that was not read.",
     "fbtrns check: a block, VCR usage or view names a PdTag that is not among the devices read."},
    {"UNKNOWN_BLOCK", "UnknownBlock", "A record names a block that was not read.",
     "fbtrns check: a block parameter or view names a BlockTag that is not among the blocks read."},
    {"VIEW_ACCESS_LOST", "ViewAccessLost", "A terminal has object access where view access was planned.",
     "fbtrns check: a view of the terminal's block held its parameter, but one bad parameter section "
     "left the view's whole parameter list out, so the record reaches the parameter's own object."},
    {"BLOCK_NOT_IN_RECORD", "BlockNotInRecord", "A terminal is developed on a block that no device of the record holds.",
     "fbtrns check: the library found the terminal's block in its table and developed the terminal, "
     "but the block was left out of its device in the record, which holds 34 blocks of a device."},
    {"UNKNOWN_KEY", "UnknownKey", "A key that its section does not take.",
     "fbtrns check: the library took no key from this line: its section takes no key of this "
     "name (a misspelt key, or another section's)."},
    {"UNREAD_LINE", "UnreadLine", "A line that no reader took.",
     "fbtrns check: the library read nothing of this line: it holds no '=', stands before the "
     "file's first section, is no header of a known form, or is in a section no reader takes."},
};

}  // namespace

// The pointer leads into kRules itself, so it stays valid for the whole run and the caller must
// not free it. Ids are text even where they look like numbers: warning 7711 is found as "7711". A
// warning and the error that follows it are separate rules with separate ids: "7712" and
// "DEVICE_OVER" both tell of more than 31 devices, yet each gets its own entry and texts, so a
// caller that lists the rules in use has to look up both.
const DiagnosticRule *RuleOf(const std::string &id) {
    // The loop variable has to stay a reference: with a copy, the address returned below would be
    // that of a local that is gone after the return. The comparison is of the characters, not of
    // pointers, and takes the whole id with its case: "NO_TAG" passes fourteen entries and stops
    // at the fifteenth, while "no_tag" matches none. The first match ends the search, so a second
    // entry with an id already in the table would never be found; a new rule needs an id of its
    // own.
    for (const DiagnosticRule &rule : kRules)
        if (id == rule.id) return &rule;
    // Reached when the whole table was passed without a match, as for "7720" or an empty id. No
    // general entry stands in for an unknown one, so a caller has to test for null before it reads
    // a field. A diagnostic with a new id gets its texts only once an entry for it is added above.
    return nullptr;
}
