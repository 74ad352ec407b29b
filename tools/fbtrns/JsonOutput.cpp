/*
 * Writes the outcome of a read call as JSON text straight to the stream, with the layout fixed by
 * the literals. WriteJson walks the record from devices to terminals, then adds the events and the
 * memory figures; WriteDevice, WriteTerminal and WriteAccess each write one object. Text from the
 * record or the journal goes through JsonString, which makes any byte fit a JSON literal, while
 * the separators are chosen by position, so an empty list closes as [].
 */
#include "JsonOutput.h"

#include <stdio.h>

#include "Names.h"

std::string JsonString(const std::string &bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escape[8];
                snprintf(escape, sizeof escape, "\\u%04x", (unsigned int)c);
                out += escape;
            } else if (c >= 0x80) {   // the byte as U+0080..U+00FF in UTF-8
                out += (char)(0xC0 | (c >> 6));
                out += (char)(0x80 | (c & 0x3F));
            } else {
                out += (char)c;
            }
        }
    }
    return out + "\"";
}

namespace {

template <size_t N>
std::string Text(const char (&field)[N]) {
    // N is deduced from the array, so a field that is full and has no closing zero is still
    // bounded by its own size.
    return JsonString(FieldText(field, N));
}

void WriteAccess(const QZEEdtIOMFbusAccess &access, std::ostream &out) {
    // The casts print offset and vcrNumber as numbers even where the field is of a character-sized
    // type.
    out << "{\"index\": " << access.index << ", \"indexKind\": " << access.indexKind
        << ", \"offset\": " << (unsigned)access.offset << ", \"vcrNumber\": "
        << (unsigned)access.vcrNumber << "}";
}

void WriteDevice(const QZEEdtIOMFbusDevice &device, std::ostream &out) {
    // blockCount and vcrCount are printed as the record holds them, even where the arrays below
    // are cut at their limits.
    out << "      {\"deviceNumber\": " << (unsigned)device.deviceNumber
        << ", \"PdTag\": " << Text(device.PdTag)
        << ", \"NodeAddress\": " << (unsigned)device.NodeAddress
        << ", \"blockCount\": " << (unsigned)device.blockCount
        << ", \"vcrCount\": " << (unsigned)device.vcrCount << ",\n        \"blocks\": [";
    // A count above the record's room would be a fault of the library; the
    // entries shown never leave the record.
    unsigned blocks = device.blockCount < QZE_FB_MAX_BLOCKS ? device.blockCount : QZE_FB_MAX_BLOCKS;
    for (unsigned k = 0; k < blocks; ++k) {
        const QZEEdtIOMFbusFuncBlock &block = device.blocks[k];
        out << (k ? ",\n          " : "\n          ") << "{\"blockNumber\": "
            << (unsigned)block.blockNumber << ", \"BlockIndex\": " << block.BlockIndex
            << ", \"BlockTag\": " << Text(block.BlockTag)
            << ", \"BlockType\": " << Text(block.BlockType) << "}";
    }
    out << (blocks ? "\n        ]" : "]") << ",\n        \"vcrs\": [";
    unsigned vcrs = device.vcrCount < QZE_FB_MAX_VCRS ? device.vcrCount : QZE_FB_MAX_VCRS;
    for (unsigned m = 0; m < vcrs; ++m) {
        out << (m ? ", " : "") << "{\"vcrNumber\": " << (unsigned)device.vcrs[m].vcrNumber
            << ", \"vcrKind\": " << (unsigned)device.vcrs[m].vcrKind << "}";
    }
    out << "]}";
}

void WriteTerminal(int number, const QZEEdtIOMFbusTerminal &t, std::ostream &out) {
    out << "      {\"terminal\": " << number << ", \"BlockTag\": " << Text(t.BlockTag)
        << ", \"ParameterName\": " << Text(t.ParameterName) << ", \"direction\": " << t.direction
        << ",\n       \"readbackParameter\": " << Text(t.readbackParameter)
        << ", \"ViewType\": " << t.ViewType << ", \"accessMethod\": " << t.accessMethod
        << ",\n       \"readAccess\": ";
    WriteAccess(t.readAccess, out);
    out << ",\n       \"writeAccess\": ";
    WriteAccess(t.writeAccess, out);
    out << "}";
}

}  // namespace

// outcome.record must not be null, as it is dereferenced at once.
void WriteJson(const ReadOutcome &outcome, std::ostream &out) {
    const QZEEdtIOMFbusData &record = *outcome.record;
    out << "{\n  \"result\": " << outcome.result << ",\n  \"record\": {\n    \"deviceCount\": "
        << (unsigned)record.deviceCount << ",\n    \"devices\": [";
    unsigned devices = record.deviceCount < QZE_FB_MAX_DEVICE_SLOTS ? record.deviceCount
                                                                    : QZE_FB_MAX_DEVICE_SLOTS;
    for (unsigned d = 0; d < devices; ++d) {
        out << (d ? ",\n" : "\n");
        WriteDevice(record.devices[d], out);
    }
    out << (devices ? "\n    ]" : "]") << ",\n    \"terminals\": [";
    // Terminals are numbered from 1 but stored from 0, so terminal 1 is terminals[0]. Unwired ones
    // are written too, which keeps the array at QZE_FB_TERMINALS entries.
    for (int t = 1; t <= QZE_FB_TERMINALS; ++t) {
        out << (t > 1 ? ",\n" : "\n");
        WriteTerminal(t, record.terminals[t - 1], out);
    }
    out << "\n    ]\n  },\n  \"events\": [";
    for (size_t i = 0; i < outcome.events.size(); ++i)
        out << (i ? ",\n    " : "\n    ") << JsonString(outcome.events[i]);
    out << (outcome.events.empty() ? "]" : "\n  ]") << ",\n  \"memory\": {\"allocations\": "
        << outcome.allocations << ", \"live\": " << outcome.live << "}\n}\n";
}
