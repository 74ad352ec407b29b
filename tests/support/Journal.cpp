// SPDX-License-Identifier: MIT
#include "Journal.h"

#include "QZEEnvObserve.h"

std::vector<std::string> Journal() {
    std::vector<std::string> lines;
    size_t count = QZEEnvJournalCount();
    for (size_t i = 0; i < count; ++i) {
        // The first call, without a buffer, only gets the length. The second fills a buffer one
        // longer, for the closing null, which resize then drops.
        size_t length = QZEEnvJournalLine(i, nullptr, 0);
        std::string line(length + 1, '\0');
        QZEEnvJournalLine(i, &line[0], line.size());
        line.resize(length);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> JournalLines(const std::string &prefix) {
    std::vector<std::string> lines;
    for (const std::string &line : Journal())
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    return lines;
}

std::vector<std::string> ErrorTexts() {
    // ERR <module> <file> <line> 0x<code> <text>
    std::vector<std::string> texts;
    for (const std::string &line : JournalLines("ERR ")) {
        size_t at = 0;
        // Five spaces are passed, one after each field before the text: "ERR m f 12 0x5 READ_FILE
        // Device" gives "READ_FILE Device", inner spaces kept. A line with fewer spaces gives an
        // empty text, so the result still has one entry per ERR line.
        for (int field = 0; field < 5 && at != std::string::npos; ++field) {
            at = line.find(' ', at);
            if (at != std::string::npos) ++at;
        }
        texts.push_back(at == std::string::npos ? std::string() : line.substr(at));
    }
    return texts;
}

std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    // 4 is the length of "MSG ", which JournalLines has already matched.
    for (const std::string &line : JournalLines("MSG ")) texts.push_back(line.substr(4));
    return texts;
}

std::string JournalText() {
    std::string text;
    for (const std::string &line : Journal()) text += line + "\n";
    return text;
}
