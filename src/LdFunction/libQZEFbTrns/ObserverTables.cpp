// SPDX-License-Identifier: MIT
// The tables view: every table of the call as public rows, each with the
// place of its section, handed to the observer once the tables are
// developed. The rows point at the tables' own texts, which live until the
// tables are released, after the callback.
#include <stdlib.h>
#include <string.h>

#include "HostFileSet.h"
#include "Observer.h"

namespace {

// The rows of every table in one block of the C heap, each table's rows
// aligned for any of them, in this order.
enum { ROWS_DEVICES, ROWS_BLOCKS, ROWS_BLOCK_PARAMS, ROWS_TERMINALS, ROWS_VCR_USAGES, ROWS_VIEWS,
       // The order of these kinds is also the order of the sizes in LayOut, which are given by
       // position; a kind added or moved here has to be added or moved there too.
       ROWS_VIEW_PARAMS, ROWS_DEVICE_SLOTS, ROWS_WRITTEN_DEVICES, ROWS_WRITTEN_BLOCKS,
       ROWS_WRITTEN_BLOCK_PARAMS, ROWS_WRITTEN_TERMINALS, ROWS_WRITTEN_VCR_USAGES, ROWS_PARAM_BLOCK_TAGS,
       // Stays last, as its value is the number of kinds and sizes the arrays indexed by them.
       ROWS_KINDS };

// Byte offsets from the start of the block, one for each kind, and the size of the whole block
// with its padding.
struct RowLayout {
    size_t at[ROWS_KINDS];
    size_t total;
};

// Skips views without a params array, just as FillViews gives them no rows, so the room laid out
// and the rows written agree. The caller makes sure that set->views is not null.
unsigned int ViewParamCount(const HostFileSet *set) {
    unsigned int count = 0;
    for (unsigned int i = 0; i < set->viewCount; ++i) {
        if (set->views[i].params != nullptr) count += set->views[i].paramCount;
    }
    return count;
}

RowLayout LayOut(const HostFileSet *set, unsigned int viewParams) {
    const size_t bytes[ROWS_KINDS] = {
        set->deviceCount * sizeof(QZEFbDeviceRow),         set->blockCount * sizeof(QZEFbBlockRow),
        set->blockParamCount * sizeof(QZEFbBlockParamRow), set->terminalCount * sizeof(QZEFbTerminalRow),
        set->vcrUsageCount * sizeof(QZEFbVcrUsageRow),     set->viewCount * sizeof(QZEFbViewRow),
        viewParams * sizeof(QZEFbViewParamRow),   set->deviceCount * sizeof(unsigned int),
        set->deviceCount * sizeof(QZEFbWrittenNames),     set->blockCount * sizeof(QZEFbWrittenNames),
        set->blockParamCount * sizeof(QZEFbWrittenNames), set->terminalCount * sizeof(QZEFbWrittenNames),
        set->vcrUsageCount * sizeof(QZEFbWrittenNames),   set->blockParamCount * sizeof(const char *),
    };
    // The stricter of the two sizes serves as the alignment for every kind, so a kind's rows can
    // follow any other's.
    const size_t kAlign = sizeof(void *) > sizeof(size_t) ? sizeof(void *) : sizeof(size_t);
    RowLayout layout;
    layout.total = 0;
    for (int kind = 0; kind < ROWS_KINDS; ++kind) {
        // The offset is taken before the total grows. Sizes are rounded up to the alignment: 20
        // bytes at an alignment of 8 take (20 + 7) / 8 * 8 = 24. A kind without rows takes no
        // bytes and shares its offset with the next one.
        layout.at[kind] = layout.total;
        layout.total += (bytes[kind] + kAlign - 1) / kAlign * kAlign;
    }
    return layout;
}

// Turns a pointer into the set's parameter array into its row number, so that public rows link to
// each other by number. The pointer has to be null or point into set->blockParams.
unsigned int ParamRow(const HostFileSet *set, const HfsBlockParam *param) {
    return param != nullptr ? (unsigned int)(param - set->blockParams) : QZEFB_NO_ROW;
}

// Works in two passes: the first copies each parameter and leaves its block open, the second walks
// the blocks' lists to fill the blocks in. The caller has checked that set->blockParams is not
// null.
void FillBlockParams(const HfsObservation *o, QZEFbBlockParamRow *rows) {
    const HostFileSet *set = o->set;
    for (unsigned int i = 0; i < set->blockParamCount; ++i) {
        const HfsBlockParam *param = &set->blockParams[i];
        rows[i].at = RowPlace(o, QZEFB_RECORD_BLOCK_PARAM, i);
        rows[i].ParameterName = param->ParameterName;
        rows[i].ParameterIndex = param->ParameterIndex;
        // A parameter that no block's list reaches keeps this value.
        rows[i].block = QZEFB_NO_ROW;
        rows[i].nextParam = ParamRow(set, param->nextParam);
    }
    // Each block's list names its block; the lists share no parameter, so
    // the walk passes each once (and at most that often, whatever they hold).
    unsigned int steps = set->blockParamCount;
    // A block 2 whose list runs through rows 4 and 5 sets the block of both to 2. The steps are
    // shared by all blocks, so even a list that ran in a circle would end the walk after
    // blockParamCount rows.
    for (unsigned int b = 0; b < set->blockCount; ++b) {
        for (const HfsBlockParam *p = set->blocks[b].firstParam; p != nullptr && steps > 0;
             p = p->nextParam, --steps)
            rows[ParamRow(set, p)].block = b;
    }
}

// Packs the parameter rows of all views back to back, with paramRows as the moving write position.
// Parameter counts of 2, 0 and 3 put the views' first parameters at rows 0, 2 and 2.
void FillViews(const HfsObservation *o, QZEFbViewRow *rows, QZEFbViewParamRow *paramRows) {
    const HostFileSet *set = o->set;
    size_t start = 0;  // where the places of view i's parameters are looked for
    // Views have to be taken in rising order, since ViewParamPlace only moves start forward; it is
    // kept across views for the same reason.
    for (unsigned int i = 0; i < set->viewCount; ++i) {
        const HfsView *view = &set->views[i];
        QZEFbViewRow *row = &rows[i];
        row->at = RowPlace(o, QZEFB_RECORD_VIEW, i);
        row->sectionNumber = view->sectionNumber;
        row->ViewType = view->ViewType;
        row->viewTypeIndex = view->viewTypeIndex;
        row->BlockTag = view->BlockTag;
        row->PdTag = view->PdTag;
        row->BlockType = view->BlockType;
        // A count of 0 for a missing array keeps the loop below from reading through the null
        // pointer.
        row->paramCount = view->params != nullptr ? view->paramCount : 0;
        // Set for a view without parameters too, where it points to the place the next view's rows
        // would begin; paramCount says whether there is anything to read.
        row->params = paramRows;
        for (unsigned int j = 0; j < row->paramCount; ++j) {
            const HfsViewParam *param = &view->params[j];
            QZEFbViewParamRow *paramRow = &paramRows[j];
            paramRow->ParameterName = param->ParameterName;
            paramRow->DataSize = param->DataSize;
            paramRow->at = ViewParamPlace(o, i, j, &start);
        }
        paramRows += row->paramCount;
    }
}

// The names of each row of a table as written, where the readers kept them
// all; else none. heldNames(row, i) gives the names the tables compare.
template <typename Row, typename Names>
const QZEFbWrittenNames *FillWritten(const HfsObservation *o, int kind, const Row *rows, unsigned int count,
                                     Names heldNames, QZEFbWrittenNames *written) {
    // The table is given as a whole or not at all: a null result leaves the table's written names
    // absent, instead of some rows having them and others not.
    if (rows == nullptr || !WrittenNamesKept(o, kind, count)) return nullptr;
    for (unsigned int i = 0; i < count; ++i) {
        // The held names go to WrittenName along with the row and the name's role; a name this
        // kind of row doesn't have is passed as null.
        const QZEFbWrittenNames held = heldNames(rows[i], i);
        written[i] = {WrittenName(o, kind, i, HFS_WRITTEN_BLOCK_TAG, held.BlockTag),
                      WrittenName(o, kind, i, HFS_WRITTEN_PD_TAG, held.PdTag),
                      WrittenName(o, kind, i, HFS_WRITTEN_PARAMETER_NAME, held.ParameterName)};
    }
    return written;
}

// Each block parameter row's BlockTag as compared, where the readers kept
// them all.
void FillParamBlockTags(const HfsObservation *o, const char **tags, QZEFbTables *tables) {
    const unsigned int rows = tables->blockParamCount;
    // Row 0 answers for the whole table: when its tag is null, blockParamTags stays null. An empty
    // table skips this test and gets a pointer with no tags behind it.
    if (rows != 0 && ParamBlockTag(o, rows, 0) == nullptr) return;
    for (unsigned int i = 0; i < rows; ++i) tags[i] = ParamBlockTag(o, rows, i);
    tables->blockParamTags = tags;
}

// Needs the row counts already set in tables, as they bound the loops of the helpers. The block
// parameters' tags come first, because the written names of the block parameters read them from
// tables.
void FillAllWritten(const HfsObservation *o, unsigned char *memory, const RowLayout &layout,
                    QZEFbTables *tables) {
    const HostFileSet *set = o->set;
    QZEFbWrittenNames *at[ROWS_KINDS];
    FillParamBlockTags(o, (const char **)(memory + layout.at[ROWS_PARAM_BLOCK_TAGS]), tables);
    // Offsets of all kinds are cast here for short indexing, but only those of the written kinds
    // are used through this array.
    for (int kind = 0; kind < ROWS_KINDS; ++kind) at[kind] = (QZEFbWrittenNames *)(memory + layout.at[kind]);
    tables->writtenDevices = FillWritten(
        o, QZEFB_RECORD_DEVICE, set->devices, tables->deviceCount,
        [](const HfsDevice &r, unsigned int) { return QZEFbWrittenNames{nullptr, r.PdTag, nullptr}; },
        at[ROWS_WRITTEN_DEVICES]);
    tables->writtenBlocks = FillWritten(
        o, QZEFB_RECORD_BLOCK, set->blocks, tables->blockCount,
        [](const HfsBlock &r, unsigned int) { return QZEFbWrittenNames{r.BlockTag, r.PdTag, nullptr}; },
        at[ROWS_WRITTEN_BLOCKS]);
    tables->writtenBlockParams = FillWritten(
        o, QZEFB_RECORD_BLOCK_PARAM, set->blockParams, tables->blockParamCount,
        [tables](const HfsBlockParam &r, unsigned int i) {
            // The tags run parallel to the parameter rows, so the same index fits both; a
            // parameter itself is not asked for its block's tag.
            const char *blockTag = tables->blockParamTags != nullptr ? tables->blockParamTags[i] : nullptr;
            return QZEFbWrittenNames{blockTag, nullptr, r.ParameterName};
        },
        at[ROWS_WRITTEN_BLOCK_PARAMS]);
    tables->writtenTerminals = FillWritten(
        o, QZEFB_RECORD_HOST_TERMINAL, set->terminals, tables->terminalCount,
        [](const HfsTerminal &r, unsigned int) { return QZEFbWrittenNames{r.BlockTag, nullptr, r.ParameterName}; },
        at[ROWS_WRITTEN_TERMINALS]);
    tables->writtenVcrUsages = FillWritten(
        o, QZEFB_RECORD_VCR_USAGE, set->vcrUsages, tables->vcrUsageCount,
        [](const HfsVcrUsage &r, unsigned int) { return QZEFbWrittenNames{nullptr, r.PdTag, nullptr}; },
        at[ROWS_WRITTEN_VCR_USAGES]);
}

}  // namespace

// Measures the tables, takes one block for all rows, fills it and makes one call to the observer.
// False means that nothing was shown: there is no set, no callback for tables, or no memory. The
// rows are gone once this returns, so a client that wants to keep them has to copy them during the
// callback.
bool ShowObservedTables(HfsObservation *o) {
    const HostFileSet *set = o->set;
    if (set == nullptr || o->tables == nullptr) return false;
    // Counted before the layout, since parameters are held per view and the set is not asked for a
    // total.
    const unsigned int viewParams = set->views != nullptr ? ViewParamCount(set) : 0;
    const RowLayout layout = LayOut(set, viewParams);
    HfsScratch<unsigned char> held;  // released however the callback ends
    if (!held.Allocate(layout.total)) return false;
    unsigned char *memory = &held[0];

    QZEFbTables tables;
    // Leaves counts at 0 and pointers null for whatever is not filled below; the size is set after
    // it, as it would be wiped otherwise.
    memset(&tables, 0, sizeof tables);
    tables.size = sizeof tables;
    QZEFbDeviceRow *devices = (QZEFbDeviceRow *)(memory + layout.at[ROWS_DEVICES]);
    // A table missing from the set ends the loop at once and leaves its count 0. The row pointer
    // is set all the same, so clients have to go by the count.
    for (unsigned int i = 0; set->devices != nullptr && i < set->deviceCount; ++i) {
        const HfsDevice *device = &set->devices[i];
        devices[i] = {RowPlace(o, QZEFB_RECORD_DEVICE, i), device->deviceNumber, device->PdTag,
                      device->NodeAddress, device->DeviceClass};
        tables.deviceCount = i + 1;
    }
    tables.devices = devices;
    // Device development fills slot d from device row d.
    unsigned int *slots = (unsigned int *)(memory + layout.at[ROWS_DEVICE_SLOTS]);
    // Slots are numbered from 1, with 0 for a device row that has none: three rows and two
    // developed devices give 1, 2, 0.
    for (unsigned int i = 0; i < tables.deviceCount; ++i)
        slots[i] = set->fbusData != nullptr && i < set->fbusData->deviceCount ? i + 1 : 0;
    tables.deviceSlots = slots;
    // These come from the observation itself and need no room in the block.
    tables.wiredCount = o->wiredCount;
    tables.wired = o->wired;
    tables.emptiedViews = o->emptiedViews;

    QZEFbBlockRow *blocks = (QZEFbBlockRow *)(memory + layout.at[ROWS_BLOCKS]);
    for (unsigned int i = 0; set->blocks != nullptr && i < set->blockCount; ++i) {
        const HfsBlock *block = &set->blocks[i];
        // The four view indexes become one array, View1Index at position 0, and the head of the
        // parameter list becomes a row number, or QZEFB_NO_ROW for a block without parameters.
        blocks[i] = {RowPlace(o, QZEFB_RECORD_BLOCK, i),
                     block->BlockTag,
                     block->BlockType,
                     block->BlockIndex,
                     block->PdTag,
                     {block->View1Index, block->View2Index, block->View3Index, block->View4Index},
                     ParamRow(set, block->firstParam)};
        tables.blockCount = i + 1;
    }
    tables.blocks = blocks;

    QZEFbBlockParamRow *blockParams = (QZEFbBlockParamRow *)(memory + layout.at[ROWS_BLOCK_PARAMS]);
    // FillBlockParams reads the array without a null test of its own, so the test is made here and
    // the count is set only once the rows are filled.
    if (set->blockParams != nullptr) {
        FillBlockParams(o, blockParams);
        tables.blockParamCount = set->blockParamCount;
    }
    tables.blockParams = blockParams;

    QZEFbTerminalRow *terminals = (QZEFbTerminalRow *)(memory + layout.at[ROWS_TERMINALS]);
    // Host and pair terminals share this table, and RowPlace finds both under the host terminal
    // kind.
    for (unsigned int i = 0; set->terminals != nullptr && i < set->terminalCount; ++i) {
        const HfsTerminal *terminal = &set->terminals[i];
        terminals[i] = {RowPlace(o, QZEFB_RECORD_HOST_TERMINAL, i), terminal->sectionNumber,
                        terminal->BlockTag, terminal->ParameterName, terminal->Access,
                        terminal->VcrNumber, terminal->PairTerminalNumber, terminal->Index};
        tables.terminalCount = i + 1;
    }
    tables.terminals = terminals;

    QZEFbVcrUsageRow *vcrUsages = (QZEFbVcrUsageRow *)(memory + layout.at[ROWS_VCR_USAGES]);
    for (unsigned int i = 0; set->vcrUsages != nullptr && i < set->vcrUsageCount; ++i) {
        const HfsVcrUsage *usage = &set->vcrUsages[i];
        vcrUsages[i] = {RowPlace(o, QZEFB_RECORD_VCR_USAGE, i), usage->sectionNumber,
                        usage->PdTag, usage->VcrUsage};
        tables.vcrUsageCount = i + 1;
    }
    tables.vcrUsages = vcrUsages;

    QZEFbViewRow *views = (QZEFbViewRow *)(memory + layout.at[ROWS_VIEWS]);
    // The same null test decided whether parameter rows were counted above, so there is room for
    // what FillViews writes.
    if (set->views != nullptr) {
        FillViews(o, views, (QZEFbViewParamRow *)(memory + layout.at[ROWS_VIEW_PARAMS]));
        tables.viewCount = set->viewCount;
    }
    tables.views = views;
    // Comes after all the tables, as it takes its row counts from the finished structure.
    FillAllWritten(o, memory, layout, &tables);

    // Told last, when no row is left to fill; the block is still held here and is released only
    // when the function ends.
    Tell(o, o->tables, &tables);
    return true;
}
